// Stage songs for a General MIDI synthesizer: lead, pad, bass, arpeggio and drums over a chord
// plan, in sections: intro, A, B, bridge, A again (higher or doubled), climax and a turnaround
// that leads back to the intro. The melody is a seeded walk that lands on chord tones on the
// beats; within an 8-bar period phrases 1 and 3 share their shape, and the second A restates
// the first A's theme.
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
    {"Moonrise Launch",   142, 74, false, {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 4, 4}, 80, 62, 89, 38, 81, false, 11},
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

// How a section plays its drums.
enum class Groove { Intro, Basic, Driving, HalfTime };

void DrumBar(MidiTrack& t, uint32_t at, Groove g, bool sixteenths, bool fill, bool crash) {
    constexpr int Ride = 51;
    for (int i = 0; i < 8; ++i) {
        const uint32_t s = at + static_cast<uint32_t>(i) * Eighth;
        if (fill && i >= 6) continue;
        switch (g) {
        case Groove::Intro: // four on the floor, no backbeat yet
            if (i % 2 == 0) t.Note(s, Sixteenth, DrumCh, Kick, i == 0 ? 110 : 92);
            t.Note(s, Sixteenth, DrumCh, i % 2 ? OpenHat : ClosedHat, i % 2 ? 58 : 70);
            break;
        case Groove::HalfTime: // kick on one, snare on three, ride eighths
            if (i == 0 || i == 5) t.Note(s, Sixteenth, DrumCh, Kick, i == 0 ? 108 : 84);
            if (i == 4) t.Note(s, Sixteenth, DrumCh, Snare, 104);
            t.Note(s, Sixteenth, DrumCh, Ride, i % 2 ? 60 : 78);
            break;
        default: {
            const bool driving = g == Groove::Driving;
            if (i == 0 || i == 4 || (driving && (i == 3 || i == 7)))
                t.Note(s, Sixteenth, DrumCh, Kick, i % 4 ? 90 : 110);
            if (i == 2 || i == 6) t.Note(s, Sixteenth, DrumCh, Snare, 108);
            const int hat = i == 7 && !driving ? OpenHat : ClosedHat;
            t.Note(s, Sixteenth, DrumCh, hat, i % 2 ? 64 : 84);
            if (sixteenths) t.Note(s + Sixteenth, Sixteenth, DrumCh, ClosedHat, 52);
        }
        }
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

namespace {

enum class Part { Intro, A, B, Bridge, Climax, Turn };
struct Section {
    Part Kind;
    int Bars;
};
constexpr Section Form[] = {
    {Part::Intro,  4 },
    {Part::A,      16},
    {Part::B,      16},
    {Part::Bridge, 8 },
    {Part::A,      16},
    {Part::Climax, 8 },
    {Part::Turn,   4 }
};
static_assert([] {
    int n = 0;
    for (const Section& s : Form) n += s.Bars;
    return n;
}() == SongBars);

// clang-format off
constexpr std::array<int, 8> BridgeMajor = {3, 3, 4, 4, 5, 5, 1, 4};
constexpr std::array<int, 8> BridgeMinor = {5, 5, 6, 6, 3, 3, 4, 4};
constexpr const char* Sustained[] = {"x---x---x---x---", "x-------x---x---", "x---x---x-------", "x-------x-------"};
// clang-format on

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

void BassBar(MidiTrack& t, const SongPlan& plan, uint32_t at, int rootKey, Part kind) {
    constexpr int shape[8] = {0, 0, 12, 0, 0, 7, 12, 0};
    switch (kind) {
    case Part::Intro:
        for (int i = 0; i < 4; ++i)
            t.Note(at + static_cast<uint32_t>(i) * Beat, Beat - 40, BassCh, rootKey + (i == 3 ? 12 : 0),
                   i == 0 ? 110 : 96);
        return;
    case Part::Bridge:
        t.Note(at, 2 * Beat - 30, BassCh, rootKey, 108);
        t.Note(at + 2 * Beat, Beat - 30, BassCh, rootKey + 7, 96);
        t.Note(at + 3 * Beat, Beat - 30, BassCh, rootKey + 12, 96);
        return;
    default: {
        // Driving eighths on the root with octave and fifth pushes; sixteenths in the climax.
        const bool busy = kind == Part::Climax && plan.SixteenthHats;
        const uint32_t step = busy ? Sixteenth : Eighth;
        for (int i = 0; i < (busy ? 16 : 8); ++i) {
            const int k = busy ? shape[(i / 2) % 8] : shape[i];
            t.Note(at + static_cast<uint32_t>(i) * step, step - 20, BassCh, rootKey + k,
                   i % 4 == 0 ? 112 : 96);
        }
    }
    }
}

void ArpBar(MidiTrack& t, const SongPlan& plan, uint32_t at, const std::array<int, 3>& chord, bool eighths) {
    const int base = plan.Tonic >= 72 ? plan.Tonic - 12 : plan.Tonic; // two octaves up from here
    const int n = eighths ? 8 : 16;
    const uint32_t step = eighths ? Eighth : Sixteenth;
    for (int i = 0; i < n; ++i) {
        const int s = chord[static_cast<size_t>(i % 3)] + 12 * ((i / 3) % 2);
        t.Note(at + static_cast<uint32_t>(i) * step, step - 10, ArpCh, base + s % 24, i % 4 == 0 ? 70 : 56);
    }
}

} // namespace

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
    const bool driving = stage >= 2;

    int first = 0, passA = 0;
    for (const Section& sec : Form) {
        const std::array<int, 8>& chords = sec.Kind == Part::B || sec.Kind == Part::Climax ? plan.ChordsB
                                           : sec.Kind == Part::Bridge
                                               ? (plan.Minor ? BridgeMinor : BridgeMajor)
                                               : plan.ChordsA;
        // The turnaround plays the second half of A's chords, ending on the chord before the top.
        const int chordOffset = sec.Kind == Part::Turn ? 4 : 0;
        switch (sec.Kind) {
        case Part::A:
            for (int p = 0; p < 2; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, themeA[p], passA * up, passA ? 102 : 92,
                           passA && doubled ? DoubleCh : -1);
            ++passA;
            break;
        case Part::B:
            for (int p = 0; p < 2; ++p)
                PlayPeriod(lead, h, chords, first + 8 * p, themeB[p], 0, 96,
                           p == 1 && doubled ? DoubleCh : -1);
            break;
        case Part::Bridge: PlayPeriod(lead, h, chords, first, bridge, 0, 84, -1); break;
        case Part::Climax:
            PlayPeriod(lead, h, chords, first, themeB[1], up, 106, doubled ? DoubleCh : -1);
            break;
        case Part::Turn: {
            std::array<int, 8> tail{};
            for (int b = 0; b < 8; ++b)
                tail[static_cast<size_t>(b)] = chords[static_cast<size_t>((b + 4) % 8)];
            PlayPeriod(lead, h, tail, first, turn, 0, 88, -1);
            break;
        }
        case Part::Intro: break;
        }
        for (int b = 0; b < sec.Bars; ++b) {
            const uint32_t at = static_cast<uint32_t>(first + b) * Bar;
            const int degree = chords[static_cast<size_t>((b + chordOffset) % 8)];
            const auto chord = h.ChordSemis(degree);
            const int padVelocity = sec.Kind == Part::Bridge ? 64 : 52;
            for (int s : chord) pad.Note(at, Bar, PadCh, plan.Tonic - 12 + (s % 12 + 12) % 12, padVelocity);
            BassBar(bass, plan, at, plan.Tonic - 36 + (chord[0] % 12 + 12) % 12, sec.Kind);
            const bool arpOn = sec.Kind != Part::A || passA == 2 || b >= 8;
            if (arpOn) ArpBar(arp, plan, at, chord, sec.Kind == Part::Bridge || sec.Kind == Part::Intro);
            const bool last = b == sec.Bars - 1;
            const Groove groove = sec.Kind == Part::Intro    ? Groove::Intro
                                  : sec.Kind == Part::Bridge ? Groove::HalfTime
                                  : driving || sec.Kind == Part::Climax || passA == 2 || sec.Kind == Part::B
                                      ? Groove::Driving
                                      : Groove::Basic;
            const bool sixteenths =
                plan.SixteenthHats || sec.Kind == Part::Climax || (sec.Kind == Part::A && passA == 2);
            const bool crash = b % 8 == 0 || (sec.Kind == Part::Climax && b % 4 == 0);
            DrumBar(drums, at, groove, sixteenths, last || b % 8 == 7, crash);
        }
        first += sec.Bars;
    }
    return EncodeSmf(SongDivision, {conductor, lead, pad, bass, arp, drums}, SongTicks);
}

} // namespace assetgen
