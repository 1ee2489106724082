// A fresh weapons state: templates built, the player's centre at (200, 200), no fire hold, the
// game generator at a fixed seed.
#pragma once

#include "game/enemy_weapons/enemy_weapons.h"
#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/session/game_flow.h"
#include "game/session/player_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace weaponstest {

class WeaponsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        md::ResetPools();
        md::LoadCharacterTemplates();
        md::BuildItemPrototype();
        md::Player = md::PlayerState{};
        md::GameFlow = md::GameFlowState{};
        md::FireContext = md::FireContextState{};
        SetLap(0);
        md::ShipRecord player;
        player.X = 200;
        player.Y = 200;
        md::Pools.MyShipList.push_back(player);
        md::ReseedRandom(-777);
    }
    void TearDown() override { md::ResetPools(); }

    static void SetLap(int32_t lap) {
        md::GameFlow.Lap = lap;
        md::GameFlow.LapLevel = lap > 0 ? 1 : 0;
        md::EnemyWeapons.BulletSpeedFactor = 1 + 0.2f * static_cast<float>(lap);
    }

    // The next n numbers the game generator will give.
    static std::vector<float> NextDraws(int n) {
        md::RandomGenerator g = md::Random.Game;
        std::vector<float> r;
        for (int i = 0; i < n; ++i) r.push_back(md::NextFloat(g));
        return r;
    }
};

// The difference of two headings folded into -180..180.
inline float HeadingDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace weaponstest
