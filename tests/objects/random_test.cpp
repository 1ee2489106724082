/*
 * Reseeds the game's shared generator and checks that its draws depend on the seed alone, are not
 * shifted by other generators, and spread evenly over [0, 1).
 */
#include "game/objects/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace md;

TEST(Random, SameSeedSameDrawsDifferentSeedDifferentDraws) {
    auto draws = [](int32_t seed) {
        ReseedRandom(seed);
        std::vector<float> v;
        for (int i = 0; i < 16; ++i) v.push_back(Rnd());
        return v;
    };
    EXPECT_EQ(draws(-42), draws(-42));
    EXPECT_NE(draws(-42), draws(-43));
    EXPECT_NE(draws(0), draws(INT32_MIN));
}

TEST(Random, SeparateGeneratorsDoNotShiftTheGameDraws) {
    ReseedRandom(7);
    const float first = Rnd();
    ReseedRandom(7);
    RandomGenerator other;
    // Same seed on purpose: if both shared one state, the Rnd below would return the third number
    // instead of the first.
    SeedGenerator(other, 7);
    NextFloat(other);
    NextFloat(other);
    EXPECT_EQ(Rnd(), first);
}

TEST(Random, UniformOnTwentyFourBits) {
    ReseedRandom(-987654);
    std::array<int, 10> buckets{};
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Every value is a multiple of 2^-24.
        ASSERT_EQ(std::ldexp(r, 24), std::floor(std::ldexp(r, 24)));
        // The largest draw, 1 - 2^-24, times 10 still rounds below 10, so the index stays within 0
        // to 9.
        ++buckets[static_cast<size_t>(std::floor(r * 10))];
    }
    for (int b : buckets) {
        EXPECT_GT(b, n / 10 - 600);
        EXPECT_LT(b, n / 10 + 600);
    }
}
