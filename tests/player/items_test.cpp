// Items between their creation and their collection: the fall that speeds up to 9 px a frame,
// the pull towards the player, and the straight flight of an item left behind by a lost ship.
#include "playfield_fixture.h"

#include "game/items/items.h"

namespace {

using namespace md;
using playtest::PlayfieldTest;

class ItemUpdate : public PlayfieldTest {};

TEST_F(ItemUpdate, AFallingItemSpeedsUpByFivePercentAFrameToNine) {
    CharacterRecord& item = AddItem(100, 0);
    item.VY = 0.5f;
    item.VX = 1;
    float y = item.Y, vy = 0.5f;
    for (int frame = 1; frame <= 60; ++frame) {
        UpdateItems();
        vy = std::min(vy * 1.05f, 9.0f);
        y += vy;
        EXPECT_FLOAT_EQ(item.VY, vy) << frame;
        EXPECT_FLOAT_EQ(item.Y, y) << frame;
        EXPECT_EQ(item.VY == 9.0f, frame == 60) << frame; // 0.5 x 1.05^60 is the first above 9
    }
    EXPECT_FLOAT_EQ(item.X, 84 + 60);
}

TEST_F(ItemUpdate, AnAttractedItemFliesAtTwelveTowardsThePlayerAndGoesStraightOnAfterALoss) {
    CharacterRecord& item = AddItem(playtest::ShipX, 200); // 200 px above the ship's centre
    item.Attracted = 1;
    UpdateItems();
    EXPECT_NEAR(item.Heading, 90, 1e-3);
    EXPECT_NEAR(item.VY, 12, 1e-4);
    EXPECT_NEAR(item.Y + 16, 212, 1e-4);
    // A new ship flies in: the item keeps its last heading even though the ship is elsewhere.
    Player.PlayerEntering = True16;
    Pools.MyShipList[0].X = 0;
    for (int i = 0; i < 30; ++i) UpdateItems();
    EXPECT_NEAR(item.Heading, 90, 1e-3);
    EXPECT_EQ(item.Work[0], 1);
    Player.PlayerEntering = False16;
    UpdateItems();
    EXPECT_NEAR(item.Heading, 90, 1e-3);
    EXPECT_TRUE(IsTrue(item.Dead)); // it left the playfield below
}

TEST_F(ItemUpdate, ItemsLeaveThePlayfieldOnlyWhenWhollyOutside) {
    struct Case {
        float X, Y;
        bool Dead;
    };
    const Case cases[] = {
        {-32,    100,    false},
        {-32.5f, 100,    true },
        {360,    100,    false},
        {360.5f, 100,    true },
        {100,    -32,    false},
        {100,    480,    false},
        {100,    480.5f, true }
    };
    for (const Case& c : cases) {
        Pools.ItemList.clear();
        CharacterRecord& item = AddItem(0, 0);
        item.X = c.X;
        item.Y = c.Y;
        UpdateItems(); // VX and VY 0
        EXPECT_EQ(IsTrue(item.Dead), c.Dead) << c.X << "," << c.Y;
    }
}

} // namespace
