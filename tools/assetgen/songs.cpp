// Stage songs for a General MIDI synthesizer: lead, pad, bass, accompaniment and drums over a
// chord plan, each song in its own form, key, instruments, grooves and figures (song_plans.h).
// The melody is a seeded walk that lands on chord tones on the beats; within an 8-bar period
// phrases 1 and 3 share their shape, and a later A section restates the first A's theme. A
// turnaround closes every song and leads back to its intro.
#include "songs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "canvas.h"
#include "smf.h"
#include "song_plans.h"

namespace assetgen {

namespace {

constexpr uint32_t Beat = SongDivision, Bar = 4 * Beat, Eighth = Beat / 2, Sixteenth = Beat / 4;

constexpr int Major[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int Minor[7] = {0, 2, 3, 5, 7, 8, 10};

enum Channel { LeadCh = 0, PadCh = 1, BassCh = 2, CompCh = 3, DoubleCh = 4, DrumCh = 9 };

struct Harmony {
    const SongPlan& Plan;
    // Semitones above the tonic of scale step i (any integer, octaves included).
    int Step(int i) const {
        const int* s = Plan.Minor ? Minor : Major;
        const int oct = (i >= 0 ? i / 7 : (i - 6) / 7);
        return s[i - 7 * oct] + 12 * oct;
    }
    // The chord of a degree as three scale steps; in minor the dominant's third is raised.
    std::array<int, 3> ChordSemis(int degree) const {
        std::array<int, 3> c = {Step(degree), Step(degree + 2), Step(degree + 4)};
        if (Plan.Minor && degree == 4) c[1] += 1;
        return c;
    }
    bool IsChordStep(int step, int degree) const {
        const int d = ((step - degree) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }
};

// Onsets within two bars, one character per eighth: x starts a note, '-' holds it, '.' rests.
// clang-format off
constexpr const char* Rhythms[] = {
    "x-x-x.xxx---x-x.",
    "x--x--x-x-x-x---",
    "x.xxx-x.x-x-xx--",
    "x-x.x-xxx--.x-x-",
    "x--.x-x-x-xxx---",
};
constexpr const char* Cadence = "x-x-x-x-x-------";
// clang-format on

// One 2-bar phrase of the lead from bar `bar`, over chords[chordBar] and the one after, a walk
// over scale steps that starts near `pos`.
void LeadPhrase(MidiTrack& t, const Harmony& h, const std::array<int, 8>& chords, int bar, int chordBar,
                const char* rhythm, uint64_t seed, int& pos, int octaveUp, int velocity, int doubleCh) {
    Rng rng(seed);
    const int n = 16;
    int dir = rng.Below(2) ? 1 : -1; // the walk's heading, turned now and then and at the range's ends
    for (int i = 0; i < n; ++i) {
        if (rhythm[i] != 'x') continue;
        int len = 1;
        while (i + len < n && rhythm[i + len] == '-') ++len;
        const int degree = chords[static_cast<size_t>((chordBar + i / 8) % 8)];
        const bool strong = i % 2 == 0;
        if (rng.Uniform() < 0.3f) dir = -dir;
        const int step = 1 + rng.Below(2);
        if (pos + dir * step > 8 || pos + dir * step < -2) dir = -dir;
        int next = pos + dir * step;
        if (strong || len > 1) { // land on a chord tone, searching along the heading first
            for (int d = 0; d < 4; ++d) {
                if (h.IsChordStep(next + dir * d, degree) && next + dir * d != pos) {
                    next += dir * d;
                    break;
                }
                if (h.IsChordStep(next - dir * d, degree) && next - dir * d != pos) {
                    next -= dir * d;
                    break;
                }
            }
        }
        pos = std::clamp(next, -3, 9);
        int key = h.Plan.Tonic + h.Step(pos) + 12 * octaveUp;
        if (h.Plan.Minor && degree == 4 && ((pos % 7) + 7) % 7 == 6) key += 1; // leading tone over V
        const uint32_t at = static_cast<uint32_t>(bar) * Bar + static_cast<uint32_t>(i) * Eighth;
        const uint32_t dur = static_cast<uint32_t>(len) * Eighth - 24;
        const int vel = velocity + (strong ? 8 : 0) + (i % 8 == 0 ? 6 : 0);
        t.Note(at, dur, LeadCh, key, vel);
        if (doubleCh >= 0) t.Note(at, dur, doubleCh, key - 12, vel - 20);
    }
}

// The lead's part in one 8-bar period: four 2-bar phrases, each from its rhythm, its walk seed
// and the scale step it starts near (phrases 2 and 4 continue from where the previous one
// ended). Equal rhythm, seed and start play equal notes; a higher start replays the shape as a
// sequence.
struct Period {
    const char* Rhythms[4];
    uint64_t Seeds[4];
    int Starts[2] = {2, 2}; // phrases 1 and 3
};

// A period from bar `bar`, whose first bar has chords[0].
void PlayPeriod(MidiTrack& t, const Harmony& h, const std::array<int, 8>& chords, int bar,
                const Period& period, int octaveUp, int velocity, int doubleCh) {
    int pos = period.Starts[0];
    for (int phrase = 0; phrase < 4; ++phrase) {
        if (phrase == 2) pos = period.Starts[1];
        if (!period.Rhythms[phrase]) continue;
        LeadPhrase(t, h, chords, bar + 2 * phrase, 2 * phrase, period.Rhythms[phrase], period.Seeds[phrase],
                   pos, octaveUp, velocity, doubleCh);
    }
}

constexpr const char* Sustained[] = {"x---x---x---x---", "x-------x---x---", "x---x---x-------",
                                     "x-------x-------"};

// Each song's level in decibels, applied to all its channel volumes. Measured (scripts/check-songs,
// and the stage sound test against the stage's effects) so that at the default volumes every song
// sits 3 to 4 dB below its stage's effects, with its peak at full music volume below 0.95.
constexpr float SongTrimDb[5] = {1.9f, 2.3f, 1.9f, 2.0f, 0.2f};

// A channel volume raised or lowered by dB: the General MIDI volume curve is 40 log10(v / 127).
int Trimmed(int volume, float db) {
    return std::clamp(static_cast<int>(std::lround(volume * std::pow(10.0f, db / 40.0f))), 0, 127);
}

void SetUp(MidiTrack& t, int ch, int program, int volume, int pan, int reverb, float trimDb) {
    if (program >= 0) t.Program(0, ch, program);
    t.Control(0, ch, 7, Trimmed(volume, trimDb));
    t.Control(0, ch, 10, pan);
    t.Control(0, ch, 91, reverb);
}

int Velocity(char c) {
    return c == 'X' ? 112 : c == 'x' ? 86 : 56;
}

// One bar of a groove; in a fill bar the fill's lanes take over its second half.
void DrumBar(MidiTrack& t, uint32_t at, const Groove& g, const Groove* fill, int crashKey, bool crash) {
    // The steps first..end-1 of a groove, lane by lane.
    auto play = [&](const Groove& from, int first, int end) {
        for (const Lane& l : from.Lanes) {
            if (!l.Key) continue;
            for (int i = first; i < end; ++i)
                if (l.Steps[i] != '.')
                    t.Note(at + static_cast<uint32_t>(i) * Sixteenth, Sixteenth, DrumCh, l.Key,
                           Velocity(l.Steps[i]));
        }
    };
    play(g, 0, fill ? 8 : 16);
    if (fill) play(*fill, 8, 16);
    if (crash) t.Note(at, Beat, DrumCh, crashKey, 100);
}

// Calls play(step, length in sixteenths, symbol) for every note of a 16-step figure.
template <class Play> void EachNote(const char* figure, Play play) {
    for (int i = 0; i < 16; ++i) {
        if (figure[i] == '.' || figure[i] == '-') continue;
        int len = 1;
        while (i + len < 16 && figure[i + len] == '-') ++len;
        play(i, len, figure[i]);
    }
}

// The bass under one bar: rootKey the bar's root in the bass register, the chord as semitones
// above it, nextRoot the next bar's root.
void BassBar(MidiTrack& t, uint32_t at, const char* figure, int rootKey, const std::array<int, 3>& chord,
             int nextRoot, int velocity) {
    EachNote(figure, [&](int i, int len, char c) {
        int key = rootKey;
        switch (c) {
        case 'O': key += 12; break;
        case 'F': key += chord[2] - chord[0]; break;
        case 'T': key += chord[1] - chord[0]; break;
        case 'S': key += 10; break;
        case 'A': key = nextRoot - 1 < 31 ? nextRoot + 11 : nextRoot - 1; break;
        default: break;
        }
        t.Note(at + static_cast<uint32_t>(i) * Sixteenth, static_cast<uint32_t>(len) * Sixteenth - 20, BassCh,
               key, velocity + (i % 4 == 0 ? 12 : 0));
    });
}

// The accompaniment's bar: rootKey the chord's root in its register.
void CompBar(MidiTrack& t, uint32_t at, const char* figure, int rootKey, const std::array<int, 3>& chord,
             int velocity) {
    const int tones[3] = {0, chord[1] - chord[0], chord[2] - chord[0]};
    EachNote(figure, [&](int i, int len, char c) {
        const uint32_t on = at + static_cast<uint32_t>(i) * Sixteenth;
        const uint32_t dur = static_cast<uint32_t>(len) * Sixteenth - 15;
        const int vel = velocity + (i % 4 == 0 ? 10 : 0);
        if (c == 'c') {
            for (int k : tones) t.Note(on, dur, CompCh, rootKey + k, vel);
        } else if (c == 'p') {
            t.Note(on, dur, CompCh, rootKey - 12, vel);
            t.Note(on, dur, CompCh, rootKey - 12 + tones[2], vel);
        } else {
            const int n = c - '0';
            t.Note(on, dur, CompCh, rootKey + tones[n % 3] + 12 * (n / 3), vel);
        }
    });
}

} // namespace

int StageSongTempo(int stage) {
    return Plans[std::clamp(stage, 0, 4)].Bpm;
}

std::vector<uint8_t> ComposeStageSong(int stage) {
    const SongPlan& plan = Plans[std::clamp(stage, 0, 4)];
    const Harmony h{plan};
    Rng rng(plan.Seed);

    MidiTrack conductor, lead, pad, bass, comp, drums;
    conductor.Text(0, 0x03, std::string("Stage ") + std::to_string(stage + 1) + " - " + plan.Title);
    conductor.Meta(0, 0x58, {4, 2, 24, 8});
    conductor.Meta(
        0, 0x59,
        {static_cast<uint8_t>(static_cast<int8_t>(plan.KeySharps)), plan.Minor ? uint8_t{1} : uint8_t{0}});
    conductor.Tempo(0, plan.Bpm);
    const float trim = SongTrimDb[std::clamp(stage, 0, 4)];
    SetUp(lead, LeadCh, plan.Lead, plan.LeadVolume, 64, 40, trim);
    if (plan.Double >= 0) SetUp(lead, DoubleCh, plan.Double, 70, 72, 40, trim);
    SetUp(pad, PadCh, plan.Pad, 64, 44, 70, trim);
    SetUp(bass, BassCh, plan.Bass, 106, 64, 10, trim);
    SetUp(comp, CompCh, plan.Comp, plan.CompVolume, 90, 50, trim);
    SetUp(drums, DrumCh, -1, 110, 64, 20, trim);

    // The themes: A's two periods (the second answers the first), B's two, and the bridge's.
    auto pick = [&] { return Rhythms[rng.Below(static_cast<int>(std::size(Rhythms)))]; };
    const char *a1 = pick(), *a2 = pick(), *a3 = pick(), *b1 = pick(), *b2 = pick(), *b3 = pick();
    const uint64_t wa = rng.Next(), wb = rng.Next(), wc = rng.Next();
    const Period themeA[2] = {
        {{a1, a2, a1, Cadence},     {wa, wa + 1, wa, wa + 3}},
        { {a1, a3, a1, Cadence}, {wa, wa + 5, wa, wa + 7},                   {2, 4}}
    };
    const Period themeB[2] = {
        {{b1, b2, b1, Cadence},     {wb, wb + 1, wb, wb + 3}},
        { {b1, b3, b1, Cadence}, {wb, wb + 2, wb, wb + 4},                   {2, 0}}
    };
    const Period bridge = {
        {Sustained[0], Sustained[1], Sustained[2], Sustained[3]},
        {wc,           wc + 1,       wc + 2,       wc + 3      }
    };
    const Period turn = {
        {Cadence, nullptr, nullptr, nullptr},
        {wa + 3,  0,       0,       0      }
    };
    const bool doubled = plan.Double >= 0;
    // The lead's later sections go up an octave where that stays below C7; high tunes are
    // doubled an octave down instead.
    const int up = plan.Tonic <= 69 ? 1 : 0;
    const int lift = 3 * stage; // later stages play harder

    int bars = 0;
    for (const Section& sec : plan.Form) bars += sec.Bars;
    // The chord of every bar, so the bass can lead into the next one (the last into the first).
    auto chordsOf = [&](Part kind) -> const std::array<int, 8>& {
        return kind == Part::B || kind == Part::Climax ? plan.ChordsB
               : kind == Part::Bridge                  ? plan.ChordsBridge
                                                       : plan.ChordsA;
    };
    std::vector<int> degrees;
    for (const Section& sec : plan.Form)
        for (int b = 0; b < sec.Bars; ++b) // the turnaround plays the second half of A's chords
            degrees.push_back(
                chordsOf(sec.Kind)[static_cast<size_t>((b + (sec.Kind == Part::Turn ? 4 : 0)) % 8)]);
    const int bassBase = plan.Tonic - 36, compBase = plan.Tonic - 12;
    auto rootOf = [&](int degree) { return (h.ChordSemis(degree)[0] % 12 + 12) % 12; };

    int first = 0, passA = 0;
    for (const Section& sec : plan.Form) {
        if (!sec.Bars) break;
        const std::array<int, 8>& chords = chordsOf(sec.Kind);
        switch (sec.Kind) {
        case Part::A:
            for (int p = 0; p < sec.Bars / 8; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, themeA[p % 2], passA ? up : 0,
                           (passA ? 102 : 92) + lift, passA && doubled ? DoubleCh : -1);
            ++passA;
            break;
        case Part::B:
            for (int p = 0; p < sec.Bars / 8; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, themeB[p % 2], 0, 96 + lift,
                           p % 2 == 1 && doubled ? DoubleCh : -1);
            break;
        case Part::Bridge:
            for (int p = 0; p < sec.Bars / 8; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, bridge, 0, 84 + lift, -1);
            break;
        case Part::Climax:
            for (int p = 0; p < sec.Bars / 8; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, themeB[(p + 1) % 2], up, 104 + lift,
                           doubled ? DoubleCh : -1);
            break;
        case Part::Turn: {
            std::array<int, 8> tail{};
            for (int b = 0; b < 8; ++b)
                tail[static_cast<size_t>(b)] = chords[static_cast<size_t>((b + 4) % 8)];
            PlayPeriod(lead, h, tail, first, turn, 0, 88 + lift, -1);
            break;
        }
        case Part::Intro: break;
        }
        const bool quiet = sec.Kind == Part::Intro || sec.Kind == Part::Bridge;
        const Groove& groove = sec.Kind == Part::Intro                           ? plan.Intro
                               : sec.Kind == Part::Bridge                        ? plan.Bridge
                               : sec.Kind == Part::B || sec.Kind == Part::Climax ? plan.Drive
                                                                                 : plan.Main;
        for (int b = 0; b < sec.Bars; ++b) {
            const int bar = first + b;
            const uint32_t at = static_cast<uint32_t>(bar) * Bar;
            const int degree = degrees[static_cast<size_t>(bar)];
            const auto chord = h.ChordSemis(degree);
            const int root = rootOf(degree);
            const int nextRoot = bassBase + rootOf(degrees[static_cast<size_t>((bar + 1) % bars)]);
            EachNote(plan.PadRhythm, [&](int i, int len, char) {
                const uint32_t on = at + static_cast<uint32_t>(i) * Sixteenth;
                const uint32_t dur = static_cast<uint32_t>(len) * Sixteenth - (i + len < 16 ? 10 : 0);
                for (int s : chord)
                    pad.Note(on, dur, PadCh, plan.Tonic - 12 + (s % 12 + 12) % 12,
                             sec.Kind == Part::Bridge ? 64 : 52);
            });
            BassBar(bass, at, quiet ? plan.BassBridge : plan.BassMain, bassBase + root, chord, nextRoot,
                    92 + lift);
            CompBar(comp, at, quiet ? plan.CompBridge : plan.CompMain, compBase + root, chord, 70 + lift);
            const bool last = b == sec.Bars - 1;
            const bool crash = b % 8 == 0 || (sec.Kind == Part::Climax && b % 4 == 0);
            DrumBar(drums, at, groove, last || b % 8 == 7 ? &plan.Fill : nullptr, plan.CrashKey, crash);
        }
        first += sec.Bars;
    }
    return EncodeSmf(SongDivision, {conductor, lead, pad, bass, comp, drums},
                     static_cast<uint32_t>(bars) * Bar);
}

} // namespace assetgen
