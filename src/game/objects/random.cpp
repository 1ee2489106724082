/*
 * Steps a 64-bit state once per draw and derives the output from it; seeding runs the same step
 * twice.
 */
#include "game/objects/random.h"

#include "game/objects/checks.h"

namespace md {

RandomState Random;

namespace {
constexpr uint64_t Multiplier = 6364136223846793005ULL;
constexpr uint64_t Stream = 0x4D6F6F6E44726966ULL; // fixed stream for every seed
} // namespace

uint32_t NextBits(RandomGenerator& g) {
    const uint64_t old = g.State;
    g.State = old * Multiplier + g.Increment;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a rotation by 0 into a left shift of 0, not an undefined shift of 32.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

void SeedGenerator(RandomGenerator& g, int32_t value) {
    g.State = 0;
    g.Increment = (Stream << 1u) | 1u;
    NextBits(g);
    g.State += static_cast<uint64_t>(static_cast<uint32_t>(value));
    NextBits(g);
}

float NextFloat(RandomGenerator& g) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216, still below 1.
    return static_cast<float>(NextBits(g) >> 8) * (1.0f / 16777216.0f);
}

float Rnd() {
    if (Random.DrawingDepth > 0) GameFault("a draw from the game's random generator while a frame is drawn");
    return NextFloat(Random.Game);
}

void ReseedRandom(int32_t value) {
    SeedGenerator(Random.Game, value);
}

} // namespace md
