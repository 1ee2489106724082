// A fresh weapons state: templates built, the player's centre at (200, 200), no fire hold, the
// game generator at a fixed seed.
#pragma once

#include "game/enemy_weapons/enemy_weapons.h"
#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/session/game_flow.h"
#include "game/session/player_state.h"
#include "game/stage/pattern_list.h"
#include "game_state_reset.h"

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
        testfix::ResetGameState();
        SetLap(0);
        md::ShipRecord player;
        player.X = 200;
        player.Y = 200;
        md::Pools.MyShipList.push_back(player);
        md::ReseedRandom(-777);
    }
    void TearDown() override {
        md::ResetPools();
        md::Patterns = md::PatternListState{};
    }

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

// An enemy of template 6 (64 x 64, gun 0 at (0, 17) and gun 1 at (-22, 31) from the centre)
// centred on (cx, cy), heading 90, serial 7.
inline md::ShipRecord& AddGunship(float cx, float cy) {
    md::ShipRecord& e = md::AppendSlot(md::Pools.EnemyShipList);
    md::BindTemplate(e, 6);
    e.X = cx - 32;
    e.Y = cy - 32;
    e.Heading = 90;
    e.HitPoints = 10;
    e.Serial = 7;
    return e;
}

// The difference of two headings folded into -180..180.
inline float HeadingDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace weaponstest
