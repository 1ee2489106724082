// A fresh stage: empty pools and pattern list, templates built, the generator seeded.
#pragma once

#include "game/enemies/enemies.h"
#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/session/game_flow.h"
#include "game/stage/pattern_list.h"

#include <gtest/gtest.h>

namespace stagetest {

// The md globals outlive a test, so SetUp rebuilds them before each one and TearDown empties the
// pools and pattern list again.
class StageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        md::ResetPools();
        md::Patterns = md::PatternListState{};
        md::Enemies = md::EnemyState{};
        md::GameFlow = md::GameFlowState{};
        md::LoadCharacterTemplates();
        md::BuildItemPrototype();
        // The same seed every time makes random positions repeat from run to run.
        md::ReseedRandom(-1);
    }
    void TearDown() override {
        md::ResetPools();
        md::Patterns = md::PatternListState{};
    }

    // at() throws on a bad index instead of reading past the list.
    static md::ShipRecord& Enemy(int i) { return md::Pools.EnemyShipList.at(static_cast<size_t>(i)); }
};

} // namespace stagetest
