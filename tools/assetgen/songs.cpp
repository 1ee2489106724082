// Stage songs for a General MIDI synthesizer: lead, pad, bass, arpeggio and drums over a chord
// plan, in four 8-bar sections (A, A with arpeggio, B, climax). The melody is a seeded walk that
// lands on chord tones on the beats; phrases 1 and 3 of a section share their shape.
#include "songs.h"

#include <algorithm>
#include <array>
#include <string>

#include "canvas.h"
#include "smf.h"

namespace assetgen {

namespace {

constexpr uint32_t Beat = SongDivision, Bar = 4 * Beat, Eighth = Beat / 2, Sixteenth = Beat / 4;

struct SongPlan {
    const char* Title;
    int Bpm;
    int Tonic; // MIDI key of the tonic in the lead's octave
    bool Minor;
    std::array<int, 8> ChordsA, ChordsB; // scale degrees 0..6, one chord a bar
    int Lead, Double, Pad, Bass, Arp;    // General MIDI programs, 0-based; Double -1 for none
    bool SixteenthHats;
    uint64_t Seed;
};

// clang-format off
constexpr SongPlan Plans[] = {
    {"Moonrise Launch",   142, 74, false, {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 4, 4}, 80, -1, 89, 38, 81, false, 11},
    {"Tidal Wreckage",    150, 69, true,  {0, 5, 2, 6, 0, 5, 2, 6}, {3, 0, 5, 4, 3, 0, 5, 4}, 62, -1, 90, 38, 81, false, 22},
    {"Ember Reef",        156, 76, true,  {0, 6, 5, 6, 0, 6, 5, 4}, {5, 6, 0, 0, 3, 6, 4, 4}, 30, 62, 91, 39, 81, true,  33},
    {"Iron Nocturne",     162, 72, true,  {0, 6, 5, 4, 0, 6, 5, 4}, {3, 4, 5, 6, 3, 4, 5, 4}, 80, 61, 89, 38, 81, true,  44},
    {"Last Light Drift",  172, 67, true,  {0, 5, 3, 4, 0, 5, 3, 4}, {5, 6, 0, 3, 5, 6, 4, 4}, 30, 62, 90, 39, 81, true,  55},
};
// clang-format on

constexpr int Major[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int Minor[7] = {0, 2, 3, 5, 7, 8, 10};

enum Channel { LeadCh = 0, PadCh = 1, BassCh = 2, ArpCh = 3, DoubleCh = 4, DrumCh = 9 };
enum Drum {
    Kick = 36,
    Snare = 38,
    ClosedHat = 42,
    OpenHat = 46,
    Crash = 49,
    LowTom = 45,
    MidTom = 47,
    HighTom = 50
};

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

// One 2-bar phrase of the lead from bar `bar`, a walk over scale steps that starts near `pos`.
void LeadPhrase(MidiTrack& t, const Harmony& h, const std::array<int, 8>& chords, int bar, const char* rhythm,
                uint64_t seed, int& pos, int octaveUp, int velocity, int doubleCh) {
    Rng rng(seed);
    const int n = 16;
    int dir = rng.Below(2) ? 1 : -1; // the walk's heading, turned now and then and at the range's ends
    for (int i = 0; i < n; ++i) {
        if (rhythm[i] != 'x') continue;
        int len = 1;
        while (i + len < n && rhythm[i + len] == '-') ++len;
        const int b = bar + i / 8;
        const int degree = chords[static_cast<size_t>(b % 8)];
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

void DrumBar(MidiTrack& t, uint32_t at, bool sixteenths, bool fill, bool crash, bool driving) {
    for (int i = 0; i < 8; ++i) {
        const uint32_t s = at + static_cast<uint32_t>(i) * Eighth;
        if (fill && i >= 6) continue;
        if (i == 0 || i == 4 || (driving && (i == 3 || i == 7)))
            t.Note(s, Sixteenth, DrumCh, Kick, i % 4 ? 90 : 110);
        if (i == 2 || i == 6) t.Note(s, Sixteenth, DrumCh, Snare, 108);
        const int hat = i == 7 && !driving ? OpenHat : ClosedHat;
        t.Note(s, Sixteenth, DrumCh, hat, i % 2 ? 64 : 84);
        if (sixteenths) t.Note(s + Sixteenth, Sixteenth, DrumCh, ClosedHat, 52);
    }
    if (crash) t.Note(at, Beat, DrumCh, Crash, 100);
    if (fill) {
        constexpr int toms[8] = {Snare, Snare, HighTom, HighTom, MidTom, MidTom, LowTom, Snare};
        for (int k = 0; k < 8; ++k)
            t.Note(at + 3 * Eighth * 2 + static_cast<uint32_t>(k) * Sixteenth, Sixteenth, DrumCh, toms[k],
                   80 + 4 * k);
    }
}

void SetUp(MidiTrack& t, int ch, int program, int volume, int pan, int reverb) {
    if (program >= 0) t.Program(0, ch, program);
    t.Control(0, ch, 7, volume);
    t.Control(0, ch, 10, pan);
    t.Control(0, ch, 91, reverb);
}

} // namespace

int StageSongTempo(int stage) {
    return Plans[std::clamp(stage, 0, 4)].Bpm;
}

std::vector<uint8_t> ComposeStageSong(int stage) {
    const SongPlan& plan = Plans[std::clamp(stage, 0, 4)];
    const Harmony h{plan};
    Rng rng(plan.Seed);

    MidiTrack conductor, lead, pad, bass, arp, drums;
    conductor.Text(0, 0x03, std::string("Stage ") + std::to_string(stage + 1) + " - " + plan.Title);
    conductor.Meta(0, 0x58, {4, 2, 24, 8});
    conductor.Tempo(0, plan.Bpm);
    SetUp(lead, LeadCh, plan.Lead, 100, 64, 40);
    if (plan.Double >= 0) SetUp(lead, DoubleCh, plan.Double, 70, 72, 40);
    SetUp(pad, PadCh, plan.Pad, 64, 44, 70);
    SetUp(bass, BassCh, plan.Bass, 108, 64, 10);
    SetUp(arp, ArpCh, plan.Arp, 56, 90, 50);
    SetUp(drums, DrumCh, -1, 110, 64, 20);

    int pos = 2;
    for (int section = 0; section < 4; ++section) {
        const auto& chords = section == 2 ? plan.ChordsB : plan.ChordsA;
        const int first = section * 8;
        const int octaveUp = section == 3 ? 1 : 0;
        // Phrases 1 and 3 share a rhythm and a walk; phrase 4 closes on a long note.
        const int rhythmA = rng.Below(5), rhythmB = (rhythmA + 1 + rng.Below(4)) % 5;
        const uint64_t walk = rng.Next();
        for (int phrase = 0; phrase < 4; ++phrase) {
            const char* rhythm = phrase == 3 ? Cadence : Rhythms[phrase == 1 ? rhythmB : rhythmA];
            const uint64_t seed = phrase == 1 ? walk + 1 : phrase == 3 ? walk + 3 : walk;
            if (phrase == 2) pos = 2;
            LeadPhrase(lead, h, chords, first + 2 * phrase, rhythm, seed, pos, octaveUp,
                       section == 3 ? 104 : 92, section >= 2 && plan.Double >= 0 ? DoubleCh : -1);
        }
        for (int b = 0; b < 8; ++b) {
            const uint32_t at = static_cast<uint32_t>(first + b) * Bar;
            const int degree = chords[static_cast<size_t>(b)];
            const auto chord = h.ChordSemis(degree);
            for (int s : chord) pad.Note(at, Bar, PadCh, plan.Tonic - 12 + (s % 12 + 12) % 12, 52);
            // Bass: driving eighths on the root, with octave and fifth pushes.
            const int root = plan.Tonic - 36 + (chord[0] % 12 + 12) % 12;
            constexpr int shape[8] = {0, 0, 12, 0, 0, 7, 12, 0};
            const bool busy = section == 3 && plan.SixteenthHats;
            for (int i = 0; i < (busy ? 16 : 8); ++i) {
                const uint32_t step = busy ? Sixteenth : Eighth;
                const int k = busy ? shape[(i / 2) % 8] : shape[i];
                bass.Note(at + static_cast<uint32_t>(i) * step, step - 20, BassCh, root + k,
                          i % 4 == 0 ? 112 : 96);
            }
            if (section == 1 || section == 3)
                for (int i = 0; i < 16; ++i) {
                    const int s = chord[static_cast<size_t>(i % 3)] + 12 * ((i / 3) % 2);
                    arp.Note(at + static_cast<uint32_t>(i) * Sixteenth, Sixteenth - 10, ArpCh,
                             plan.Tonic + s % 24, i % 4 == 0 ? 70 : 56);
                }
            DrumBar(drums, at, plan.SixteenthHats || section == 3, b == 7, b == 0,
                    stage >= 2 || section == 3);
        }
    }
    return EncodeSmf(SongDivision, {conductor, lead, pad, bass, arp, drums}, SongTicks);
}

} // namespace assetgen
