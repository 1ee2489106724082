// Short dry effects built from a few oscillators, a noise source and one-pole filters.
#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "sheets.h"

namespace assetgen {

namespace {

constexpr float Rate = static_cast<float>(EffectRate);

enum class Wave { Sine, Triangle, Square, Saw };

struct Track {
    std::vector<float> S;
    explicit Track(float seconds) : S(static_cast<size_t>(seconds * Rate)) {}
};

float Osc(Wave w, float phase) {
    const float f = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * Pi * f);
    case Wave::Triangle: return 4 * std::abs(f - 0.5f) - 1;
    case Wave::Square: return f < 0.5f ? 0.8f : -0.8f;
    default: return 2 * f - 1;
    }
}

// Over the last 40 % of every voice its decay steepens gradually (a Gaussian roll-off, 50 dB
// down at the end), so a voice dies away instead of stopping.
float Release(float u) {
    return u < 0.6f ? 1.0f : std::exp(-36.0f * (u - 0.6f) * (u - 0.6f));
}

// A tone whose pitch slides exponentially from f0 to f1, with an attack and an exponential decay.
void Tone(Track& t, float start, float length, float f0, float f1, Wave w, float gain, float attack = 0.003f,
          float decay = 4.0f, float vibrato = 0) {
    const size_t a = static_cast<size_t>(start * Rate), n = static_cast<size_t>(length * Rate);
    float phase = 0;
    for (size_t i = 0; i < n && a + i < t.S.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float time = static_cast<float>(i) / Rate;
        float f = f0 * std::pow(f1 / f0, u);
        if (vibrato > 0) f *= 1.0f + 0.03f * std::sin(2 * Pi * vibrato * time);
        phase += f / Rate;
        const float env = std::min(1.0f, time / attack) * std::exp(-decay * u) * Release(u);
        t.S[a + i] += gain * env * Osc(w, phase);
    }
}

// Two sines at an inharmonic ratio multiplied together: a metallic clang, falling from f0 to f1.
void Clang(Track& t, float start, float length, float f0, float f1, float ratio, float gain, float decay) {
    const size_t a = static_cast<size_t>(start * Rate), n = static_cast<size_t>(length * Rate);
    float p1 = 0, p2 = 0;
    for (size_t i = 0; i < n && a + i < t.S.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float f = f0 * std::pow(f1 / f0, u);
        p1 += f / Rate;
        p2 += f * ratio / Rate;
        const float env =
            std::min(1.0f, static_cast<float>(i) / (0.002f * Rate)) * std::exp(-decay * u) * Release(u);
        t.S[a + i] += gain * env * std::sin(2 * Pi * p1) * std::sin(2 * Pi * p2);
    }
}

// Noise through a low-pass whose cut-off slides from c0 to c1 Hz; highpass keeps only what the
// filter removes. wobble > 0 swells the level at that many times a second (a rolling rumble).
void Noise(Track& t, float start, float length, float c0, float c1, float gain, float decay, uint64_t seed,
           bool highpass = false, float wobble = 0) {
    Rng rng(seed);
    const size_t a = static_cast<size_t>(start * Rate), n = static_cast<size_t>(length * Rate);
    float low = 0, low2 = 0;
    for (size_t i = 0; i < n && a + i < t.S.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float cut = c0 * std::pow(c1 / c0, u);
        const float k = 1.0f - std::exp(-2 * Pi * cut / Rate);
        const float x = rng.Uniform() * 2 - 1;
        low += k * (x - low);
        low2 += k * (low - low2);
        const float v = highpass ? x - low2 : low2;
        float env =
            std::min(1.0f, static_cast<float>(i) / (0.002f * Rate)) * std::exp(-decay * u) * Release(u);
        if (wobble > 0) {
            const float time = static_cast<float>(i) / Rate;
            env *=
                0.7f + 0.3f * std::sin(2 * Pi * wobble * time) * std::sin(2 * Pi * wobble * 0.37f * time + 1);
        }
        t.S[a + i] += gain * env * v;
    }
}

// Crackle: short bright clicks at random moments, thinning out over the length.
void Crackle(Track& t, float start, float length, float perSecond, float gain, uint64_t seed) {
    Rng rng(seed);
    const size_t a = static_cast<size_t>(start * Rate), n = static_cast<size_t>(length * Rate);
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        if (rng.Uniform() >= perSecond * (1 - u) * (1 - u) / Rate) continue;
        const float level = gain * (0.4f + 0.6f * rng.Uniform()) * std::exp(-7.0f * u) * Release(u);
        const size_t len = static_cast<size_t>(0.004f * Rate);
        for (size_t k = 0; k < len && a + i + k < t.S.size(); ++k)
            t.S[a + i + k] += level * std::exp(-static_cast<float>(k) / 12.0f) * (rng.Uniform() * 2 - 1);
    }
}

// Every effect's level below the one its Finish names: in play the effects overlap (the shots
// alone sound twenty times a second), and their sum sits this much nearer the music's level and
// further from full scale.
constexpr float MixTrimDb = -2.5f;

// Scales the effect to an RMS level in dB (full scale 1) plus MixTrimDb, never letting its peak
// pass `ceiling`, with 2 ms fades at both ends so no effect clicks.
std::vector<float> Finish(Track& t, float rmsDb, float ceiling = 0.9f) {
    rmsDb += MixTrimDb;
    double sum = 0;
    float top = 0;
    for (float v : t.S) sum += static_cast<double>(v) * v, top = std::max(top, std::abs(v));
    const float rms =
        static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, t.S.size()))));
    float k = rms > 0 ? std::pow(10.0f, rmsDb / 20.0f) / rms : 0;
    if (top * k > ceiling) k = ceiling / top;
    const size_t fade = static_cast<size_t>(0.002f * Rate);
    for (size_t i = 0; i < t.S.size(); ++i) {
        float g = k;
        if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
        if (t.S.size() - 1 - i < fade) g *= static_cast<float>(t.S.size() - 1 - i) / static_cast<float>(fade);
        t.S[i] *= g;
    }
    return t.S;
}

std::vector<float> Select() {
    Track t(0.07f);
    Tone(t, 0, 0.035f, 1320, 1320, Wave::Square, 0.5f, 0.001f, 1.5f);
    Tone(t, 0.03f, 0.04f, 1760, 1760, Wave::Square, 0.5f, 0.001f, 3);
    return Finish(t, -18);
}

std::vector<float> Item() {
    Track t(0.38f);
    const float notes[] = {1568, 2093, 2637, 3136};
    for (int i = 0; i < 4; ++i)
        Tone(t, 0.025f * static_cast<float>(i), 0.3f, notes[i], notes[i], Wave::Sine, 0.4f, 0.001f, 5);
    Tone(t, 0, 0.3f, 4186, 4186, Wave::Triangle, 0.08f, 0.001f, 6);
    return Finish(t, -17);
}

// Soft and high: a short falling triangle with a breath of noise, even in level so that it
// carries at twenty a second without a hard edge.
std::vector<float> PlayerShot() {
    Track t(0.05f);
    Tone(t, 0, 0.05f, 2400, 1500, Wave::Triangle, 0.5f, 0.004f, 1.5f);
    Noise(t, 0, 0.04f, 7000, 3500, 0.12f, 3, 2);
    return Finish(t, -19);
}

std::vector<float> Graze() {
    Track t(0.09f);
    Noise(t, 0, 0.09f, 5000, 8000, 0.6f, 2.5f, 3, true);
    Tone(t, 0, 0.09f, 3520, 4200, Wave::Sine, 0.25f, 0.002f, 3, 40);
    return Finish(t, -18.5f);
}

std::vector<float> Bomb() {
    Track t(0.9f);
    Noise(t, 0, 0.9f, 6000, 200, 1.0f, 4, 4);
    Tone(t, 0, 0.8f, 160, 38, Wave::Sine, 0.9f, 0.004f, 3);
    Tone(t, 0, 0.25f, 900, 300, Wave::Saw, 0.2f, 0.002f, 6);
    return Finish(t, -16);
}

std::vector<float> EnemyShotA() {
    Track t(0.07f);
    Tone(t, 0, 0.07f, 560, 320, Wave::Square, 0.5f, 0.001f, 4);
    return Finish(t, -17);
}

std::vector<float> EnemyShotB() {
    Track t(0.1f);
    Tone(t, 0, 0.1f, 380, 190, Wave::Saw, 0.5f, 0.002f, 3, 30);
    Noise(t, 0, 0.04f, 2500, 800, 0.2f, 5, 6);
    return Finish(t, -17.5f);
}

// The player's ship breaking up: a metallic crunch over a falling whine that powers down.
std::vector<float> PlayerExplosion() {
    Track t(1.1f);
    Noise(t, 0, 1.1f, 3500, 180, 0.8f, 4.0f, 7);
    Clang(t, 0, 0.7f, 700, 180, 1.414f, 0.45f, 4.0f);
    Tone(t, 0.02f, 1.05f, 1100, 70, Wave::Saw, 0.22f, 0.01f, 2.5f);
    Tone(t, 0, 0.8f, 140, 35, Wave::Sine, 0.7f, 0.003f, 3.0f);
    return Finish(t, -16);
}

// A small craft: a sharp pop with a spray of crackle.
std::vector<float> SmallExplosion() {
    Track t(0.35f);
    Noise(t, 0, 0.35f, 9000, 1200, 0.9f, 4.5f, 8, true);
    Tone(t, 0, 0.12f, 620, 110, Wave::Square, 0.35f, 0.001f, 4.0f);
    Crackle(t, 0.02f, 0.33f, 500, 0.5f, 88);
    return Finish(t, -17.5f);
}

// A large craft: a deep thud, its low body falling, with debris rattling after it.
std::vector<float> LargeExplosion() {
    Track t(0.65f);
    Noise(t, 0, 0.65f, 2500, 120, 1.0f, 4.5f, 9);
    Tone(t, 0, 0.6f, 130, 38, Wave::Sine, 1.0f, 0.003f, 3.0f);
    Tone(t, 0, 0.2f, 260, 76, Wave::Triangle, 0.3f, 0.002f, 5);
    Crackle(t, 0.08f, 0.55f, 160, 0.5f, 99);
    return Finish(t, -16);
}

// The largest explosion: three bursts that roll into a long, swelling rumble.
std::vector<float> LargestExplosion() {
    Track t(1.95f);
    Noise(t, 0, 1.95f, 1800, 90, 0.9f, 3.5f, 10, false, 5);
    for (int i = 0; i < 3; ++i) {
        const float at = 0.16f * static_cast<float>(i);
        Noise(t, at, 0.5f, 5000 - 1200 * static_cast<float>(i), 300, 0.7f - 0.15f * static_cast<float>(i),
              5.0f, 11 + static_cast<uint64_t>(i));
    }
    Tone(t, 0, 1.8f, 90, 26, Wave::Sine, 0.9f, 0.003f, 2.5f);
    Tone(t, 0.16f, 0.5f, 200, 60, Wave::Triangle, 0.25f, 0.002f, 5);
    return Finish(t, -16);
}

} // namespace

std::vector<float> SynthesiseEffect(int index) {
    switch (index) {
    case 0: return Select();
    case 1: return Item();
    case 2: return PlayerShot();
    case 3: return Graze();
    case 4: return Bomb();
    case 5: return EnemyShotA();
    case 6: return EnemyShotB();
    case 7: return PlayerExplosion();   // MS_Blast
    case 8: return SmallExplosion();    // ES_Blast_00
    case 9: return LargeExplosion();    // ES_Blast_01
    default: return LargestExplosion(); // ES_Blast_02
    }
}

} // namespace assetgen
