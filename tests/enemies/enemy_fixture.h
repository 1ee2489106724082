// A fresh stage for enemy and pattern tests: the session reset, empty pools and pattern list,
// templates built, the generator seeded, no player ship.
#pragma once

#include "game/enemies/enemies.h"
#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/session/game_state.h"
#include "game/stage/pattern_list.h"
#include "game/stage/stage_timeline.h"
#include "game_state_reset.h"

#include <gtest/gtest.h>

namespace enemytest {

class EnemyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testfix::ResetGameState();
        md::LoadCharacterTemplates();
        md::BuildItemPrototype();
        md::ReseedRandom(-1);
    }
    void TearDown() override {
        md::ResetPools();
        md::Patterns = md::PatternListState{};
    }

    static md::ShipRecord& Enemy(int i) { return md::Pools.EnemyShipList.at(static_cast<size_t>(i)); }

    // n updates of every enemy (no other step of the frame).
    static void Updates(int n) {
        for (int i = 0; i < n; ++i) md::UpdateEnemyShips();
    }
};

} // namespace enemytest
