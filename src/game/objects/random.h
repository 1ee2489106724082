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
};

extern RandomState Random;

// The game generator's next number in [0, 1).
float Rnd();
// Restarts the game generator (callers pass the negated seed).
void ReseedRandom(int32_t value);

} // namespace md
