// A frame of play set up by hand: the ship in play at a known place, enemies, bullets and items
// placed by the test, and a copy of the game's random generator to tell which draws a step made.
#pragma once

#include "game_fixture.h"

#include "game/items/items.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/player/player_ship.h"

#include <vector>

namespace playtest {

// The ship's centre in every test of this fixture.
inline constexpr float ShipX = 180, ShipY = 400;

class PlayfieldTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        md::ReseedRandom(-12345);
        md::BuildItemPrototype();
        md::ResetPlayer();
        md::Player.PlayerEntering = md::False16;
        md::Player.PlayerHidden = md::False16;
        md::ShipRecord& ship = md::Pools.MyShipList[0];
        ship.X = ShipX - static_cast<float>(ship.Width) / 2;
        ship.Y = ShipY - static_cast<float>(ship.Height) / 2;
        ship.Work[0] = md::ArrivalInPlay;
        md::Player.EnemyFireHold = 0;
        // References to placed records stay valid while a test adds a few more.
        md::Pools.EnemyShipList.reserve(64);
        md::Pools.EnemyBulletList.reserve(64);
        md::Pools.ItemList.reserve(64);
    }

    // An enemy with its sprite's top-left at (x, y) and the template's hit box.
    static md::ShipRecord& AddEnemy(float x, float y, int32_t hitPoints, int32_t templateId = 6) {
        md::ShipRecord& e = md::AppendSlot(md::Pools.EnemyShipList);
        md::BindTemplate(e, templateId);
        md::BindDelayAndHitBox(e, templateId);
        e.X = x;
        e.Y = y;
        e.HitPoints = e.MaxHitPoints = hitPoints;
        e.ScoreValue = 10 * hitPoints;
        e.Serial = ++md::Pools.EnemySerial;
        return e;
    }

    // An enemy bullet centred on (cx, cy); template 28 has radius 7.
    static md::CharacterRecord& AddBullet(float cx, float cy, int32_t templateId = 28) {
        md::CharacterRecord& b = md::AppendSlot(md::Pools.EnemyBulletList);
        md::BindTemplate(b, templateId);
        b.HitRadius = md::Templates.CharacterTemplates[static_cast<size_t>(templateId)].HitLeft;
        b.X = cx - static_cast<float>(b.Width) / 2;
        b.Y = cy - static_cast<float>(b.Height) / 2;
        return b;
    }

    // An item whose centre is at (cx, cy), made without random draws.
    static md::CharacterRecord& AddItem(float cx, float cy) {
        md::CharacterRecord& item = md::AppendSlot(md::Pools.ItemList);
        item = md::Items.ItemPrototype;
        item.X = cx - 16;
        item.Y = cy - 16;
        return item;
    }

    // The next n numbers the game's generator will give, without drawing them.
    static std::vector<float> NextDraws(int n) {
        md::RandomGenerator copy = md::Random.Game;
        std::vector<float> draws;
        for (int i = 0; i < n; ++i) draws.push_back(md::NextFloat(copy));
        return draws;
    }

    // How many numbers were drawn since the generator was in state `before`.
    static int DrawsSince(md::RandomGenerator before) {
        for (int n = 0; n < 100000; ++n) {
            if (before.State == md::Random.Game.State) return n;
            md::NextFloat(before);
        }
        return -1;
    }
};

} // namespace playtest
