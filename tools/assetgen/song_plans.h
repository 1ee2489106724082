// The five stage songs as data: key, form, instruments, drum grooves, bass and accompaniment
// figures. Stage 1 is bright and even; each later stage is darker, faster and busier.
#pragma once

#include <array>
#include <cstdint>

namespace assetgen {

enum class Part { Intro, A, B, Bridge, Climax, Turn };
struct Section {
    Part Kind;
    int Bars; // 0 ends the form
};

// General MIDI percussion keys.
enum Drum {
    Kick2 = 35,
    Kick = 36,
    Rim = 37,
    Snare = 38,
    Clap = 39,
    FloorTom = 41,
    ClosedHat = 42,
    PedalHat = 44,
    LowTom = 45,
    OpenHat = 46,
    MidTom = 47,
    Crash = 49,
    HighTom = 50,
    Ride = 51,
    China = 52,
    Tambourine = 54,
    Cowbell = 56,
    Crash2 = 57,
    Shaker = 70,
};

// One instrument's 16 sixteenths over a bar: 'X' accent, 'x' normal, 'o' ghost, '.' rest.
struct Lane {
    int Key; // 0: no lane
    const char* Steps;
};
struct Groove {
    Lane Lanes[4];
};

// Figures are 16 sixteenths over a bar; '-' holds the note before, '.' rests.
// Bass: R root, O octave, F fifth, T the chord's third, S flat seventh, A a semitone below the
// next bar's root. Accompaniment: 0 1 2 root, third, fifth; 3 4 5 the same an octave up;
// c the triad; p a power chord (root and fifth, an octave down). Pad: x strikes the chord.
struct SongPlan {
    const char* Title;
    int Bpm;
    int Tonic; // MIDI key of the tonic in the lead's octave
    bool Minor;
    int KeySharps;                                     // the key signature: sharps, or flats as negative
    std::array<int, 8> ChordsA, ChordsB, ChordsBridge; // scale degrees 0..6, one chord a bar
    int Lead, Double, Pad, Bass, Comp;                 // General MIDI programs, 0-based; Double -1: none
    int LeadVolume, CompVolume;
    Section Form[10];
    Groove Intro, Main, Drive, Bridge, Fill; // Fill replaces the second half of a phrase's last bar
    int CrashKey;
    const char *BassMain, *BassBridge;
    const char *CompMain, *CompBridge;
    const char* PadRhythm; // when the pad strikes its chord; always on the downbeat
    uint64_t Seed;
};

// clang-format off
constexpr SongPlan Plans[] = {
    {"Moonrise Launch", 142, 74, false, 2,
     {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 4, 4}, {3, 3, 4, 4, 5, 5, 1, 4},
     80, 56, 89, 33, 4, 88, 100,
     {{Part::Intro, 4}, {Part::A, 16}, {Part::B, 8}, {Part::A, 8}, {Part::Bridge, 8}, {Part::B, 8},
      {Part::Climax, 8}, {Part::Turn, 4}},
     {{{Kick,      "X.......X......."}, {ClosedHat, "x.x.x.x.x.x.x.x."}, {Tambourine, "....x.......x..."}, {}}},
     {{{Kick,      "X.....x.X......."}, {Snare,     "....X.......X..."}, {ClosedHat,  "x.x.x.x.x.x.x.x."}, {}}},
     {{{Kick,      "X...X...X...X..."}, {Snare,     "....X.......X..."}, {OpenHat,    "..x...x...x...x."},
       {ClosedHat, "x...x...x...x..."}}},
     {{{Kick,      "X.........x....."}, {Snare,     "........X......."}, {Ride,       "x.x.x.x.x.x.x.x."}, {}}},
     {{{Snare,     "........X.x.x..."}, {HighTom,   "............x..."}, {MidTom,     ".............x.."},
       {LowTom,    "..............XX"}}},
     Crash,
     "R.R.O.R.R.F.O.R.", "R-------F---O---",
     "0.1.2.3.4.3.2.1.", "0---2---3---2---", "x---------------", 11},
    {"Tidal Wreckage", 150, 69, true, 0,
     {0, 5, 2, 6, 0, 5, 2, 6}, {3, 0, 5, 4, 3, 0, 5, 4}, {5, 5, 6, 6, 3, 3, 4, 4},
     62, -1, 95, 38, 27, 100, 96,
     {{Part::Intro, 8}, {Part::A, 16}, {Part::B, 16}, {Part::Bridge, 8}, {Part::Climax, 16}, {Part::Turn, 4}},
     {{{LowTom,    "X..x....X..x...."}, {ClosedHat, "..x...x...x...x."}, {Shaker,     "oooooooooooooooo"}, {}}},
     {{{Kick,      "X..x..X...x....."}, {Snare,     "....X.......X..o"}, {ClosedHat,  "x.xxx.xxx.xxx.xx"}, {}}},
     {{{Kick,      "X..x..x.X..x..x."}, {Snare,     "....X.......X..."}, {ClosedHat,  "xxxxxxxxxxxxxxxx"},
       {Clap,      "....x.......x..."}}},
     {{{Kick,      "X.....x........."}, {Rim,       "....x.......x..."}, {Ride,       "x..x..x.x..x..x."}, {}}},
     {{{Snare,     "........xoxoxxXX"}, {}, {}, {}}},
     Crash2,
     "R..R..R.O..R.F.A", "R.....R.F.....F.",
     "..c...c...c...c.", "c.......c...c...", "x-------x-------", 22},
    {"Ember Reef", 156, 76, true, 1,
     {0, 6, 5, 6, 0, 6, 5, 4}, {5, 6, 0, 0, 3, 6, 4, 4}, {5, 5, 6, 6, 3, 3, 4, 4},
     30, 61, 50, 34, 29, 100, 84,
     {{Part::Intro, 4}, {Part::A, 8}, {Part::B, 8}, {Part::A, 16}, {Part::Bridge, 8}, {Part::B, 8},
      {Part::Climax, 16}, {Part::Turn, 4}},
     {{{Kick,      "X...X...X...X..."}, {FloorTom,  "..x...x...x...xx"}, {ClosedHat,  "x.x.x.x.x.x.x.x."}, {}}},
     {{{Kick,      "X.X...X.X.X...X."}, {Snare,     "....X.......X..."}, {ClosedHat,  "x.x.x.x.x.x.x.x."},
       {Cowbell,   "x...x...x...x..."}}},
     {{{Kick,      "XxxxXxxxXxxxXxxx"}, {Snare,     "....X.......X..."}, {China,      "x...x...x...x..."}, {}}},
     {{{Kick,      "X.......x......."}, {Snare,     "........X......."}, {China,      "x...x...x...x..."},
       {PedalHat,  "..x...x...x...x."}}},
     {{{HighTom,   "........xx......"}, {MidTom,    "..........xx...."}, {LowTom,     "............xx.."},
       {FloorTom,  "..............XX"}}},
     Crash,
     "R.RRR.RRF.FFO.RR", "R---R---F---F---",
     "p.ppp...p.ppp.p.", "p-------p-------", "x-------x---x---", 33},
    {"Iron Nocturne", 162, 72, true, -3,
     {0, 6, 5, 4, 0, 6, 5, 4}, {3, 4, 5, 6, 3, 4, 5, 4}, {5, 5, 3, 3, 1, 1, 4, 4},
     63, 81, 91, 39, 17, 66, 92,
     {{Part::Intro, 8}, {Part::B, 8}, {Part::A, 16}, {Part::Bridge, 8}, {Part::Climax, 16}, {Part::B, 8},
      {Part::Turn, 4}},
     {{{Kick,      "X...X...X...X..."}, {Clap,      "....X.......X..."}, {PedalHat,   "..x...x...x...x."}, {}}},
     {{{Kick,      "X.....X...X....."}, {Snare,     "....X..o.o..X..."}, {ClosedHat,  "xoxoxoxoxoxoxoxo"},
       {Tambourine, "..x...x...x...x."}}},
     {{{Kick,      "X.x...X.X.x...X."}, {Snare,     "....X.......X..."}, {ClosedHat,  "xxxxxxxxxxxxxxxx"},
       {Clap,      "....X.......X..."}}},
     {{{Kick,      "X........X......"}, {Snare,     "....X.......X..."}, {Shaker,     "xxxxxxxxxxxxxxxx"}, {}}},
     {{{Clap,      "........x.x.x.x."}, {MidTom,    "........x...x..."}, {LowTom,     "..........x...x."},
       {Snare,     "...............X"}}},
     China,
     "R.RR.RO.R.RF.RS.", "R-----R-----O---",
     "c..c..c.c..c..c.", "c-----c-----c---", "x-----x-----x---", 44},
    {"Last Light Drift", 172, 67, true, -2,
     {0, 5, 3, 4, 0, 5, 3, 4}, {5, 6, 0, 3, 5, 6, 4, 4}, {3, 3, 5, 5, 6, 6, 4, 4},
     30, 29, 90, 39, 81, 92, 72,
     {{Part::Intro, 4}, {Part::A, 16}, {Part::Bridge, 8}, {Part::B, 16}, {Part::Climax, 24}, {Part::Turn, 4}},
     {{{Kick,      "X..............."}, {Snare,     "x...x...x.x.xxxx"}, {ClosedHat,  "x.x.x.x.x.x.x.x."}, {}}},
     {{{Kick,      "X.X.X.X.X.X.X.X."}, {Snare,     "....X.......X..."}, {ClosedHat,  "xxxxxxxxxxxxxxxx"}, {}}},
     {{{Kick,      "XxXxXxXxXxXxXxXx"}, {Snare,     "..X...X...X...X."}, {Ride,       "x.x.x.x.x.x.x.x."},
       {Kick2,     "x...x...x...x..."}}},
     {{{Kick,      "X...X...X...X..."}, {Snare,     "........X......."}, {Ride,       "x.xxx.xxx.xxx.xx"}, {}}},
     {{{Snare,     "........xxxxxxxx"}, {HighTom,   "........x...x..."}, {LowTom,     "..........x...X."}, {}}},
     Crash2,
     "RRORRRORRRORFFOF", "R.R.R.R.O.O.O.O.",
     "0102010201020102", "0..1..2..1..0...", "x---x---x---x---", 55},
};
// clang-format on

} // namespace assetgen
