// The game's random numbers. One generator instance serves every random choice of the game; its
// draws are part of every behaviour, because a replay stores only the seed and the input. Other
// users (the value masking of the files) keep their own RandomGenerator so they never shift the
// game's draws.
#pragma once

#include <cstdint>

namespace md {

// PCG32 (XSH RR): 64-bit state, 32-bit output.
struct RandomGenerator {
    uint64_t State = 0x853C49E6748FEA9BULL;
    uint64_t Increment = 0xDA3E39CB94B95BDBULL;
};

// Restarts a generator from a signed 32-bit value; the same value always gives the same draws.
void SeedGenerator(RandomGenerator& g, int32_t value);
uint32_t NextBits(RandomGenerator& g);
// A float uniform in [0, 1) built from 24 random bits.
float NextFloat(RandomGenerator& g);

struct RandomState {
    RandomGenerator Game;
    int32_t DrawingDepth = 0; // NoGameDraws scopes open: a frame is being drawn
};

extern RandomState Random;

// The game generator's next number in [0, 1).
float Rnd();
// Restarts the game generator (callers pass the negated seed).
void ReseedRandom(int32_t value);

// Marks the drawing of a frame: a draw from the game generator meanwhile is a fault (fatal in
// checked builds), because a run that draws no frames would then play a different game.
class NoGameDraws {
  public:
    NoGameDraws() { Random.DrawingDepth += 1; }
    ~NoGameDraws() { Random.DrawingDepth -= 1; }
    NoGameDraws(const NoGameDraws&) = delete;
    NoGameDraws& operator=(const NoGameDraws&) = delete;
};

// The game seeds with the negated clock or stage seed; this negation wraps at the most negative
// value instead of overflowing.
constexpr int32_t NegatedSeed(int32_t seed) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(seed));
}

} // namespace md
