/*
 * Checks the functions that create items and blasts, and the one that turns enemy bullets into
 * either. The random draws are part of what is checked: a test seeds the generator, calls the
 * creator, seeds again with the same value and redraws by hand, which pins the order and number of
 * draws as well as the results. The item prototype takes its values from the templates, so the
 * fixture loads those before building it.
 */
#include "game/blasts/blasts.h"
#include "game/blasts/cancel_bullets.h"
#include "game/items/items.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/render/cursor.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/window.h"
#include "game/shell/startup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace md;

namespace {

class SpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPools();
        LoadCharacterTemplates();
        BuildItemPrototype();
    }
    // The pools are global, so they are left empty for tests that do not use this fixture.
    void TearDown() override { ResetPools(); }
};

} // namespace

TEST_F(SpawnTest, ItemPrototypeAndCursorComeFromTheStarTemplate) {
    const CharacterRecord& p = Items.ItemPrototype;
    EXPECT_EQ(p.TemplateId, 34);
    EXPECT_EQ(p.SheetIndex, 15);
    EXPECT_EQ(p.FrameDelay, 1);
    EXPECT_EQ(p.LastFrame, 11);
    EXPECT_EQ(p.FramesPerRow, 4);
    EXPECT_EQ(p.Width, 32);
    EXPECT_EQ(p.AnimType, 0);
    PrepareMenuCursor();
    EXPECT_EQ(Cursor.MenuCursor.TemplateId, 34);
    EXPECT_EQ(Cursor.MenuCursor.FrameDelay, 1);
}

TEST_F(SpawnTest, CreateItemDrawsFrameDriftAndFallInOrder) {
    ReseedRandom(-77);
    CreateItem(100, 50);
    ReseedRandom(-77);
    // Declarators in one declaration are evaluated from left to right, so r1, r2 and r3 hold the
    // draws in sequence order.
    const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
    ASSERT_EQ(ItemCount(), 1);
    const CharacterRecord& item = Pools.ItemList[0];
    // LastFrame is 11, so the factor 12 gives each frame from 0 to 11 a chance.
    EXPECT_EQ(item.Frame, static_cast<int32_t>(std::floor(r1 * 12)));
    // The position passed in is the centre: 100 less half the width of 32 gives 84, and 50 - 16
    // gives 34.
    EXPECT_EQ(item.X, 84.0f);
    EXPECT_EQ(item.Y, 34.0f);
    // The drift runs from -1.5 up to, but not including, 1.5; the fall below runs from 0.5 up to
    // 1, so an item always starts downwards.
    EXPECT_EQ(item.VX, 3 * r2 - 1.5f);
    EXPECT_EQ(item.VY, 0.5f * r3 + 0.5f);
    EXPECT_EQ(item.TemplateId, 34);
    EXPECT_EQ(item.FrameDelay, 1);
    EXPECT_EQ(item.Attracted, 0);
    // Exactly three draws: the next number is the fourth of the sequence.
    const float r4 = Rnd();
    ReseedRandom(-77);
    CreateItem(0, 0);
    EXPECT_EQ(Rnd(), r4);
}

TEST_F(SpawnTest, CreateBlastCentresAndFliesAlongItsHeading) {
    ReseedRandom(5);
    CreateBlast(100, 100, 37, 2, 90, 3);
    // Taken right after the creation, this must equal the second number of the sequence; an extra
    // draw inside CreateBlast would shift it.
    const float next = Rnd();
    ReseedRandom(5);
    const float r = Rnd();
    EXPECT_EQ(Rnd(), next); // exactly one draw
    ASSERT_EQ(BlastCount(), 1);
    const CharacterRecord& b = Pools.BlastList[0];
    // 100 - 68 is 32 on both axes, half the size of the picture of template 37.
    EXPECT_EQ(b.X, 68.0f);
    EXPECT_EQ(b.Y, 68.0f);
    EXPECT_EQ(b.FrameDelay, 3);
    EXPECT_EQ(b.Speed, 2.0f);
    EXPECT_EQ(b.Heading, 90.0f);
    EXPECT_EQ(b.VX, 2 * CosDeg(90));
    EXPECT_EQ(b.VY, 2 * SinDeg(90));
    EXPECT_EQ(b.Blink, std::floor(r * 5));
    EXPECT_EQ(b.Frame, 0);
    EXPECT_EQ(b.TemplateId, 37);
}

TEST_F(SpawnTest, CancelEnemyBulletsTurnsEveryBulletIntoAnItemOrAnExplosion) {
    CancelEnemyBullets(-1); // empty pool: nothing happens
    EXPECT_EQ(ItemCount() + BlastCount(), 0);

    auto addBullets = [] {
        // Each bullet gets its own X and heading, so a result can be matched to the bullet it came
        // from.
        for (int i = 0; i < 3; ++i) {
            CharacterRecord& b = AppendSlot(Pools.EnemyBulletList);
            BindTemplate(b, 28); // 16 x 16
            b.X = 10.0f * i;
            b.Y = 20;
            b.Speed = 3;
            b.Heading = 45.0f * i;
        }
        Pools.EnemyBulletList[1].Dead = -1; // dead bullets are turned too
    };
    addBullets();
    ReseedRandom(-9);
    CancelEnemyBullets(-1);
    EXPECT_EQ(EnemyBulletCount(), 0);
    ASSERT_EQ(ItemCount(), 3);
    // Three draws per item, bullet after bullet in pool order.
    ReseedRandom(-9);
    for (const CharacterRecord& item : Pools.ItemList) {
        const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
        EXPECT_EQ(item.Frame, static_cast<int32_t>(std::floor(r1 * 12)));
        EXPECT_EQ(item.VX, 3 * r2 - 1.5f);
        EXPECT_EQ(item.VY, 0.5f * r3 + 0.5f);
    }
    // The third bullet starts at X 20 and is 16 wide, so its centre is 28; half an item's width
    // less gives 12.
    EXPECT_EQ(Pools.ItemList[2].X, 20 + 8 - 16.0f);
    EXPECT_EQ(Pools.ItemList[2].Y, 20 + 8 - 16.0f);

    // The first cancel emptied the pool, so the new bullets take indexes 0 to 2 again and the
    // helper's index 1 is once more the middle one.
    addBullets();
    CancelEnemyBullets(0);
    EXPECT_EQ(EnemyBulletCount(), 0);
    ASSERT_EQ(BlastCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CharacterRecord& b = Pools.BlastList[static_cast<size_t>(i)];
        EXPECT_EQ(b.TemplateId, 38);
        EXPECT_EQ(b.FrameDelay, 2);
        EXPECT_EQ(b.Speed, 3.0f);
        EXPECT_EQ(b.Heading, 45.0f * i);
        EXPECT_EQ(b.X, 10.0f * i + 8 - 16); // centred on the bullet's centre
    }
}
