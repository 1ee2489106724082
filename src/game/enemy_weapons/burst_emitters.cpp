/*
 * Turns a row of numbers into a burst and hands it on as a pattern record: what to fire, the first
 * heading, the turn, the number of shots and the interval. Heading and turn are settled once, at
 * registration, from random draws, the gun's parity, the aim at the player or the last loop count.
 * The lap level picks between two sets of numbers. No bullet is created here.
 */
#include "game/enemy_weapons/burst_emitters.h"

#include "game/enemy_weapons/enemy_weapons.h"
#include "game/objects/geometry.h"
#include "game/objects/pattern_records.h"
#include "game/objects/random.h"
#include "game/session/game_flow.h"

#include <cmath>

namespace md {

namespace {

// Start heading: Fixed is Base + Random x R (R drawn only when Random is not 0); Aim is the
// heading to the player; ByGun is Base for an even gun and -Base for an odd one; PlusLoop adds
// the PatternLoop value found to Base + Random x R.
enum class From : uint8_t { Fixed, Aim, ByGun, PlusLoop };
// Step: Fixed as written; ByGun +s for an even gun, -s for an odd one; Random draws R (after the
// start heading's) and is +s when Int(R x 2) = 1, -s when 0.
enum class Turn : uint8_t { Fixed, ByGun, Random };

// Rows are found by position, so the row for pattern n must stand at index n - 1. The lookup does
// not read Pattern, and the assertion after the table checks the count but not the order.
struct EmitterRow {
    int32_t Pattern;
    // The number the burst fires. Row 4 names 5, itself an emitter's number; the other rows name
    // bullet patterns.
    int32_t Fires;
    From Start;
    float Base, Random;
    Turn Step;
    float By, ByL1; // first lap, later laps
    int32_t Shots, ShotsL1;
    int32_t Every, EveryL1;
};

// clang-format off
constexpr EmitterRow Emitters[] = {
    {1,  38,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  3,  2,  2 },
    {2,  39,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  5,  5,  5 },
    {3,  40,  From::Aim,      0,   0,   Turn::Fixed,  0,  0,    5,  5,  3,  3 },
    {4,  5,   From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  3,  20, 20},
    {5,  52,  From::Aim,      0,   0,   Turn::Fixed,  0,  0,    3,  3,  3,  3 },
    {6,  53,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    5,  5,  3,  3 },
    {7,  50,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  3,  5,  5 },
    {8,  54,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    7,  7,  2,  2 },
    {9,  56,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    5,  5,  20, 20},
    {10, 57,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    12, 12, 7,  7 },
    {11, 61,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    13, 15, 15, 12},
    {12, 61,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    6,  8,  15, 13},
    {13, 63,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    10, 10, 12, 12},
    {14, 64,  From::Fixed,    0,   360, Turn::ByGun,  7,  7,    5,  5,  1,  1 },
    {15, 67,  From::Aim,      0,   0,   Turn::Fixed,  0,  0,    15, 15, 1,  1 },
    {16, 68,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    5,  6,  2,  2 },
    {17, 71,  From::Fixed,    270, 0,   Turn::ByGun,  13, 11.3f, 28, 32, 3,  3 },
    {18, 72,  From::Fixed,    270, 0,   Turn::ByGun,  10, 10,   63, 63, 2,  2 },
    {19, 73,  From::Fixed,    270, 0,   Turn::ByGun,  13, 13,   82, 82, 1,  1 },
    {20, 74,  From::Fixed,    270, 0,   Turn::Random, 18, 18,   60, 60, 2,  2 },
    {21, 75,  From::ByGun,    -90, 0,   Turn::ByGun,  35, 35,   40, 40, 2,  2 },
    {22, 76,  From::Fixed,    0,   360, Turn::Random, 8,  8,    5,  10, 3,  3 },
    {23, 77,  From::Fixed,    0,   0,   Turn::Fixed,  9,  9,    41, 41, 2,  2 },
    {24, 78,  From::Fixed,    0,   360, Turn::Random, 10, 10,   36, 36, 6,  6 },
    {25, 79,  From::Fixed,    0,   360, Turn::Fixed,  0,  0,    4,  4,  3,  3 },
    {26, 82,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    6,  6,  10, 10},
    {27, 90,  From::Fixed,    0,   360, Turn::Random, 15, 15,   15, 15, 5,  5 },
    {28, 94,  From::Fixed,    0,   360, Turn::Fixed,  2,  2,    3,  3,  4,  4 },
    {29, 95,  From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  4,  5,  5 },
    {30, 96,  From::PlusLoop, 0,   360, Turn::Fixed,  0,  0,    5,  5,  2,  2 },
    {31, 97,  From::Fixed,    0,   360, Turn::Fixed,  0,  0,    3,  3,  3,  3 },
    {32, 98,  From::Fixed,    0,   360, Turn::Random, 2,  2,    5,  5,  3,  3 },
    {33, 99,  From::Fixed,    75,  30,  Turn::Fixed,  0,  0,    7,  7,  3,  3 },
    {34, 100, From::Fixed,    0,   0,   Turn::Fixed,  0,  0,    3,  3,  5,  5 },
    {35, 102, From::Fixed,    0,   360, Turn::Fixed,  0,  0,    32, 32, 3,  3 },
};
// clang-format on

static_assert(std::size(Emitters) == 35);

bool EvenGun() {
    return static_cast<int32_t>(FireContext.FireGun) % 2 == 0;
}

float StartHeading(const EmitterRow& e, float x, float y) {
    switch (e.Start) {
    case From::Aim: return AngleToPlayer(x, y);
    case From::ByGun: return EvenGun() ? e.Base : -e.Base;
    // Draws even when Random is 0, unlike the default below. PatternLoop holds what the last
    // counted loop left, for instance 4 after Pattern51, so this heading depends on what fired
    // before.
    case From::PlusLoop: return e.Base + e.Random * Rnd() + static_cast<float>(FireContext.PatternLoop);
    default: return e.Random != 0 ? e.Base + e.Random * Rnd() : e.Base;
    }
}

float HeadingStep(const EmitterRow& e, bool later) {
    const float s = later ? e.ByL1 : e.By;
    switch (e.Step) {
    case Turn::ByGun: return EvenGun() ? s : -s;
    // With Rnd at least 0 and below 1, the floor is 0 or 1, so each direction covers half of the
    // range.
    case Turn::Random: return std::floor(Rnd() * 2) == 1 ? s : -s;
    default: return s;
    }
}

} // namespace

void RegisterEmitter(int32_t pattern, float x, float y) {
    // Needs a pattern from 1 to 35: 1 reads the first row, 35 the last.
    const EmitterRow& e = Emitters[pattern - 1];
    // Only a level of exactly 1 selects the later-lap columns; other levels take the first ones.
    const bool later = GameFlow.LapLevel == 1;
    // Has to come before the step, because both may draw from Rnd: row 22 uses one draw for its
    // start within 360 and the next for the sign of its 8.
    const float start = StartHeading(e, x, y);
    const float step = HeadingStep(e, later);
    // Row 17 at LapLevel 1 with an odd gun registers pattern 71 from 270, with a step of -11.3, 32
    // shots and an interval of 3.
    RegisterBurst(e.Fires, start, step, later ? e.ShotsL1 : e.Shots, later ? e.EveryL1 : e.Every);
}

void RegisterBurst(int32_t subPattern, float startHeading, float step, int32_t shots, int32_t interval) {
    // The whole numbers are stored as floats, which hold them exactly up to 16777216.
    AddPattern(PatternBurstEmitter, FireContext.FireSerial, FireContext.FireGun,
               static_cast<float>(subPattern), startHeading, step, static_cast<float>(shots),
               static_cast<float>(interval));
}

} // namespace md
