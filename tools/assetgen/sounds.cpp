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
        const float env = std::min(1.0f, time / attack) * std::exp(-decay * u);
        t.S[a + i] += gain * env * Osc(w, phase);
    }
}

// Noise through a low-pass whose cut-off slides from c0 to c1 Hz; highpass keeps only what the
// filter removes.
void Noise(Track& t, float start, float length, float c0, float c1, float gain, float decay, uint64_t seed,
           bool highpass = false) {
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
        const float env = std::min(1.0f, static_cast<float>(i) / (0.002f * Rate)) * std::exp(-decay * u);
        t.S[a + i] += gain * env * v;
    }
}

// Peak to the given level, with 2 ms fades at both ends so no effect clicks.
std::vector<float> Finish(Track& t, float peak) {
    float top = 0;
    for (float v : t.S) top = std::max(top, std::abs(v));
    const float k = top > 0 ? peak / top : 0;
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
    Tone(t, 0, 0.03f, 1320, 1320, Wave::Square, 0.5f, 0.001f, 2);
    Tone(t, 0.03f, 0.04f, 1760, 1760, Wave::Square, 0.5f, 0.001f, 3);
    return Finish(t, 0.5f);
}

std::vector<float> Item() {
    Track t(0.32f);
    const float notes[] = {1568, 2093, 2637, 3136};
    for (int i = 0; i < 4; ++i)
        Tone(t, 0.025f * static_cast<float>(i), 0.3f - 0.025f * static_cast<float>(i), notes[i], notes[i],
             Wave::Sine, 0.4f, 0.001f, 5);
    Tone(t, 0, 0.3f, 4186, 4186, Wave::Triangle, 0.08f, 0.001f, 6);
    return Finish(t, 0.6f);
}

std::vector<float> PlayerShot() {
    Track t(0.05f);
    Tone(t, 0, 0.05f, 2400, 1500, Wave::Triangle, 0.5f, 0.002f, 5);
    Noise(t, 0, 0.03f, 6000, 3000, 0.15f, 6, 2);
    return Finish(t, 0.3f);
}

std::vector<float> Graze() {
    Track t(0.09f);
    Noise(t, 0, 0.09f, 5000, 8000, 0.6f, 4, 3, true);
    Tone(t, 0, 0.09f, 3520, 4200, Wave::Sine, 0.15f, 0.002f, 5, 40);
    return Finish(t, 0.35f);
}

std::vector<float> Bomb() {
    Track t(0.9f);
    Noise(t, 0, 0.9f, 6000, 200, 1.0f, 4, 4);
    Tone(t, 0, 0.8f, 160, 38, Wave::Sine, 0.9f, 0.004f, 3);
    Tone(t, 0, 0.25f, 900, 300, Wave::Saw, 0.2f, 0.002f, 6);
    return Finish(t, 0.8f);
}

std::vector<float> EnemyShotA() {
    Track t(0.07f);
    Tone(t, 0, 0.07f, 560, 320, Wave::Square, 0.5f, 0.001f, 4);
    return Finish(t, 0.4f);
}

std::vector<float> EnemyShotB() {
    Track t(0.1f);
    Tone(t, 0, 0.1f, 380, 190, Wave::Saw, 0.5f, 0.002f, 3, 30);
    Noise(t, 0, 0.04f, 2500, 800, 0.2f, 5, 6);
    return Finish(t, 0.4f);
}

std::vector<float> Explosion(float seconds, float body0, float body1, float bright, uint64_t seed) {
    Track t(seconds);
    Noise(t, 0, seconds, bright, 150, 1.0f, 4.5f, seed);
    Tone(t, 0, seconds * 0.8f, body0, body1, Wave::Sine, 0.8f, 0.003f, 3.5f);
    Tone(t, 0, seconds * 0.3f, body0 * 2, body1 * 2, Wave::Triangle, 0.25f, 0.002f, 5);
    return Finish(t, 0.8f);
}

// The largest explosion: the common blast over a long low rumble and a second, later burst.
std::vector<float> LargestExplosion() {
    Track t(1.95f);
    Noise(t, 0, 1.95f, 4500, 120, 1.0f, 4.0f, 10);
    Noise(t, 0.18f, 1.2f, 3000, 150, 0.6f, 4.5f, 11);
    Tone(t, 0, 1.7f, 110, 28, Wave::Sine, 0.8f, 0.003f, 3.0f);
    Tone(t, 0, 0.4f, 220, 60, Wave::Triangle, 0.25f, 0.002f, 5);
    return Finish(t, 0.8f);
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
    case 7: return Explosion(1.1f, 220, 35, 5000, 7);  // MS_Blast
    case 8: return Explosion(0.35f, 200, 70, 7000, 8); // ES_Blast_00
    case 9: return Explosion(0.65f, 150, 45, 6000, 9); // ES_Blast_01
    default: return LargestExplosion();                // ES_Blast_02
    }
}

} // namespace assetgen
