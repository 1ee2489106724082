// The player's ship over real frames of play: the arrival, the blink, the clamp, the score-rate
// decay and the options' spread and swing.
#include "game_fixture.h"

#include "game/input/scan_codes.h"
#include "game/objects/geometry.h"
#include "game/player/player_ship.h"
#include "game/render/frame.h"

#include <vector>

namespace {

using namespace md;
using gametest::GameTest;

// Looks the ship up again on each call, so it stays valid after SetUp has rebuilt the pool. A
// stored reference would not be sure to.
ShipRecord& Ship() {
    return Pools.MyShipList[0];
}

class PlayerShip : public GameTest {
  protected:
    // Tests that loop over rows call this again themselves, so each row plays a new game counted
    // from its first frame.
    void SetUp() override {
        GameTest::SetUp();
        BeginGame(PlaybackLive);
    }
};

TEST_F(PlayerShip, BuildsFourPartsFromTheTable) {
    ASSERT_EQ(MyShipCount(), 4);
    const std::vector<ShipRecord>& p = Pools.MyShipList;
    // clang-format off
    struct Row { int32_t Template, Role, Explosion, Side, AnimType, GunPattern, GunPeriod, GunCounter; };
    // The row order is the pool order the other tests index by: 0 the ship, 1 and 2 the options, 3
    // the exhaust. The options share a template and differ only in side and AnimType.
    const Row rows[4] = {
        {0, ShipRole,    6, 0, 99,   0, 1, 2},
        {1, OptionRole,  7, 1, -1, 100, 1, 2},
        {1, OptionRole,  7, 2,  0, 100, 1, 2},
        {2, ExhaustRole, 0, 3,  0,   0, 0, 0},
    };
    // clang-format on
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].TemplateId, rows[i].Template) << i;
        EXPECT_EQ(p[i].Pattern, rows[i].Role) << i;
        EXPECT_EQ(p[i].DeathPattern, rows[i].Explosion) << i;
        EXPECT_EQ(p[i].Serial, rows[i].Side) << i;
        EXPECT_EQ(p[i].AnimType, rows[i].AnimType) << i;
        EXPECT_EQ(p[i].GunPattern[0], rows[i].GunPattern) << i;
        EXPECT_EQ(p[i].GunPeriod[0], rows[i].GunPeriod) << i;
        EXPECT_EQ(p[i].GunCounter[0], rows[i].GunCounter) << i;
    }
    // One pixel below the 480 line playfield, so the ship starts out of sight.
    EXPECT_EQ(Ship().Y, 481.0f);
    EXPECT_EQ(Ship().X, 150.0f);
    EXPECT_EQ(Ship().Frame, 2);
    EXPECT_EQ(Player.GrazeSparkLimit, 3);
    // A hold too long to run out during the arrival. Reaching the playfield replaces it with 80.
    EXPECT_EQ(Player.EnemyFireHold, 9999999);
}

// Frames 1 to 40 are hidden, 41 shows the ship without moving it, 42 starts the invincibility and
// 43 makes the first move.
TEST_F(PlayerShip, WaitsFortyFramesHiddenThenFliesInAtEightPixelsUntilTheCentrePasses384) {
    for (int frame = 1; frame <= 41; ++frame) {
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(IsTrue(Player.PlayerHidden), frame <= 40) << frame;
        EXPECT_TRUE(IsTrue(Player.PlayerEntering)) << frame;
        EXPECT_EQ(Ship().Y, 481.0f) << frame;
    }
    ASSERT_TRUE(Frames(1)); // frame 42: lives booked, invincibility started
    EXPECT_TRUE(IsTrue(Player.PlayerInvincible));
    float y = 481;
    // The loop needs no upper limit: y drops by 8 each time round or an assertion fails, so the
    // centre must pass 384. Frame 58 is the sixteenth move, 481 - 128 = 353.
    for (int frame = 43;; ++frame) {
        ASSERT_TRUE(Frames(1));
        y -= 8;
        ASSERT_EQ(Ship().Y, y) << frame;
        // The options sit on the ship while it flies in.
        EXPECT_EQ(Pools.MyShipList[1].Y, CenterY(Ship()) - 14 + 12) << frame;
        if (CenterY(Ship()) < 384) {
            EXPECT_FALSE(IsTrue(Player.PlayerEntering)) << frame;
            EXPECT_EQ(frame, 58);
            // 80 from the arrival, already counted down once by the bullets' update of this frame.
            EXPECT_EQ(Player.EnemyFireHold, 79);
            break;
        }
        ASSERT_TRUE(IsTrue(Player.PlayerEntering)) << frame;
    }
}

// The life is taken on frame 42, when the flight starts, and not when RespawnPending is set, so
// frame 41 still shows the old count.
TEST_F(PlayerShip, RespawnBooksALifeAndThreeBombsWhenTheFlightStarts) {
    Player.Lives = 1;
    Player.BombStock = 0;
    Player.RespawnPending = True16;
    ASSERT_TRUE(Frames(41));
    EXPECT_EQ(Player.Lives, 1);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Player.Lives, 0);
    EXPECT_EQ(Player.BombStock, 3);
}

// The ship stays hidden through frame 100 instead of 40, shows on 101, and frame 102 ends the game
// where a respawn would take a life.
TEST_F(PlayerShip, TheLastShipLostWaitsAHundredFramesThenTheGameEnds) {
    for (int32_t mode : {PlaybackLive, PlaybackDemo}) {
        SetUp();
        GameHooks.GameOverLoop = [] { LoopFlags.PlayEnd = True16; }; // the screen left at once
        // Replaces the live game that SetUp has just begun, so GameOverPending has to be set after
        // this call.
        BeginGame(mode, mode == PlaybackDemo ? 0 : -1);
        Player.GameOverPending = True16;
        ASSERT_TRUE(Frames(100));
        EXPECT_TRUE(IsTrue(Player.PlayerHidden)) << mode;
        ASSERT_TRUE(Frames(1));
        EXPECT_FALSE(IsTrue(Player.PlayerHidden)) << mode;
        EXPECT_FALSE(Frames(1)) << "the game ends on the frame the ship would start " << mode;
        EXPECT_TRUE(IsTrue(LoopFlags.PlayEnd));
    }
}

// Invincibility covers frames 42 to 163 and is gone on 164. FrameParity inverts from the first
// frame after the start, BlinkOn only from the second.
TEST_F(PlayerShip, InvincibilityEnds122FramesAfterItStartsAndTheBlinkInvertsEveryFrame) {
    ASSERT_TRUE(Frames(42)); // frame 42 starts it
    ASSERT_TRUE(IsTrue(Player.PlayerInvincible));
    int16_t previous = Player.BlinkOn;
    for (int after = 1; after <= 122; ++after) {
        const int16_t parity = Player.FrameParity;
        ASSERT_TRUE(Frames(1));
        EXPECT_NE(Player.FrameParity, parity) << "the marker's parity inverts every frame";
        EXPECT_EQ(IsTrue(Player.PlayerInvincible), after < 122) << after;
        if (after >= 2) {
            EXPECT_NE(Player.BlinkOn, previous) << "no inversion " << after << " frames after";
        } else {
            EXPECT_EQ(Player.BlinkOn, previous) << "the first frame only arms the blink";
        }
        // The ship and both options copy the blink, while the exhaust never flashes.
        for (int part = 0; part < 3; ++part) EXPECT_EQ(Pools.MyShipList[part].Flash, Player.BlinkOn) << after;
        EXPECT_EQ(Pools.MyShipList[3].Flash, 0);
        previous = Player.BlinkOn;
    }
    // Frames 2 to 122 make 121 inversions, an odd number, so a blink that was on at the start ends
    // off and the ship is left drawn normally.
    EXPECT_FALSE(IsTrue(Player.BlinkOn));
}

// The limits apply to the centre, 12 from the sides and 14 from the top and bottom. At the left
// limit a 60 wide ship has X -18 and a 40 wide one X -8. A -1 marks the axis a row does not check.
TEST_F(PlayerShip, ClampKeepsTheCentreInsideWhateverTheShipsWidth) {
    // clang-format off
    struct Row { uint8_t Key; int32_t Width; float CentreX, CentreY; };
    const Row rows[] = {
        {KeyCursorLeft,  60,  12, -1}, {KeyCursorLeft,  40,  12, -1},
        {KeyCursorRight, 60, 348, -1}, {KeyCursorRight, 40, 348, -1},
        {KeyCursorUp,    60,  -1, 14}, {KeyCursorDown,  60,  -1, 466},
    };
    // clang-format on
    for (const Row& row : rows) {
        SetUp();
        // The arrival ends on frame 58, and the keys can be tested against the clamp only after
        // it.
        ASSERT_TRUE(Frames(60));
        ASSERT_FALSE(IsTrue(Player.PlayerEntering));
        Ship().Width = row.Width;
        Hold(row.Key);
        ASSERT_TRUE(Frames(60));
        if (row.CentreX >= 0) {
            EXPECT_EQ(CenterX(Ship()), row.CentreX) << int(row.Key) << " w " << row.Width;
        }
        if (row.CentreY >= 0) {
            EXPECT_EQ(CenterY(Ship()), row.CentreY) << int(row.Key);
        }
        Hold(row.Key, false);
    }
}

// The interval is 20000 / rate + 1: rate 10000 gives 3 frames and rate 200 gives 101. Three decays
// 101 apart still fit in the 320 frames played.
TEST_F(PlayerShip, ScoreRateDecaysOnceEveryTwentyThousandOverTheRatePlusOneFrames) {
    struct Row {
        int32_t Rate;
        int Interval; // 0: no decay
    };
    for (const Row row : {
             Row{10000, 3  },
             Row{200,   101},
             Row{100,   0  }
    }) {
        SetUp();
        Player.ScoreRate = row.Rate;
        std::vector<int> decays;
        for (int frame = 1; frame <= 320; ++frame) {
            const int32_t before = Player.ScoreRate;
            ASSERT_TRUE(Frames(1));
            if (Player.ScoreRate != before) decays.push_back(frame);
        }
        // The formula would give 201 frames for rate 100, well inside the 320 played, so an empty
        // list shows that 100 is the floor and not that the run was too short.
        if (row.Interval == 0) {
            EXPECT_TRUE(decays.empty()) << row.Rate;
            EXPECT_EQ(Player.ScoreRate, 100);
            continue;
        }
        ASSERT_GE(decays.size(), 3u) << row.Rate;
        // Gaps between decays are compared, not the first decay's frame, because the counter's
        // starting phase is not under test.
        EXPECT_EQ(decays[1] - decays[0], row.Interval) << row.Rate;
        EXPECT_EQ(decays[2] - decays[1], row.Interval) << row.Rate;
    }
}

TEST_F(PlayerShip, OptionsSpreadThenSwingAheadWhileShotTwoIsHeldAndReturnAfterTheHalfTurn) {
    ASSERT_TRUE(Frames(58)); // arrived
    // These references hold only while the pool is neither rebuilt nor resized, so this test must
    // not call SetUp again.
    ShipRecord& left = Pools.MyShipList[1];
    ShipRecord& right = Pools.MyShipList[2];
    ASSERT_TRUE(Frames(25));
    EXPECT_EQ(left.State[0], OptionSpread);
    EXPECT_EQ(left.Work[1], 50.0f);
    EXPECT_EQ(left.X, CenterX(Ship()) - 14 - 50);
    EXPECT_EQ(right.X, CenterX(Ship()) - 14 + 50);

    Hold(KeyX);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(left.State[0], OptionSwinging);
    EXPECT_EQ(left.Work[2], 0.0f) << "the switch frame does not move";
    // clang-format off
    struct Step { float Shift, Distance, Angle; };
    // Each frame shifts the option 10 further ahead down to -50, draws it 3 closer from 50 down to
    // 32, and turns it by 12 degrees. The last row shows both limits holding while the angle goes
    // on.
    const Step steps[] = {{-10, 47, 12}, {-20, 44, 24}, {-30, 41, 36}, {-40, 38, 48}, {-50, 35, 60}, {-50, 32, 72},
                          {-50, 32, 84}};
    // clang-format on
    for (const Step& s : steps) {
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(left.Work[2], s.Shift);
        EXPECT_EQ(left.Work[1], s.Distance);
        EXPECT_EQ(left.Work[0], s.Angle);
        // The sine adds a sway of up to 5 pixels. At 84 degrees it is 5 x SinDeg(264), about
        // -4.97, which puts the option's Y about 57 above the ship's centre.
        EXPECT_EQ(left.Y, CenterY(Ship()) - 14 + 12 + s.Shift + 5 * SinDeg(180 + s.Angle));
    }
    // Shot 1 alone speeds the swing up to 20 degrees a frame; the half-turn then ends the swing.
    Hold(KeyX, false);
    Hold(KeyZ);
    int frames = 0;
    // The limit of 20 makes a swing that never ends fail the count below instead of hanging the
    // test.
    while (left.State[0] == OptionSwinging && frames < 20) {
        ASSERT_TRUE(Frames(1));
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "84 + 5 x 20 reaches 180";
    EXPECT_EQ(left.Work[0], 0.0f);
    // The table started the left option at -1 and the right at 0, so the two values have changed
    // places.
    EXPECT_EQ(left.AnimType, 0) << "the spin direction flips at every half-turn";
    EXPECT_EQ(right.AnimType, -1);
    ASSERT_TRUE(Frames(1));
    // The way back uses the same steps of 10 and 3: -50 becomes -40 and 32 becomes 35.
    EXPECT_EQ(left.Work[2], -40.0f);
    EXPECT_EQ(left.Work[1], 35.0f);
}

// Index lists the parts from back to front, so the last entry is drawn on top.
TEST_F(PlayerShip, SwingingPutsTheLeftOptionOverTheShip) {
    EXPECT_EQ(PlayerDrawOrder().Index[3], 0) << "normally the ship itself comes last";
    Pools.MyShipList[1].State[0] = OptionSwinging;
    // The angles span the half-turn, showing that the order depends on the state and not on the
    // angle.
    for (float angle : {0.0f, 90.0f, 179.0f}) {
        Pools.MyShipList[1].Work[0] = angle;
        const PartDrawOrder order = PlayerDrawOrder();
        EXPECT_EQ(std::vector<int>(order.Index, order.Index + 4), (std::vector<int>{3, 2, 0, 1})) << angle;
    }

    // On the surface: option 1 overlapping the ship is covered by it normally, on top while swinging.
    Display.SpriteSheets[0] = rendertest::CoordinateSheet(384, 112);
    Display.SheetHeights[0] = 56;
    Player.PlayerHidden = False16;
    Ship().X = 100;
    Ship().Y = 100;
    Ship().Frame = 0;
    ShipRecord& option = Pools.MyShipList[1];
    option.X = 110;
    option.Y = 110;
    option.Frame = 0;
    for (int32_t state : {OptionSpread, OptionSwinging}) {
        option.State[0] = state;
        // Without the clearing, pixels from the first state could pass for the second state's
        // drawing.
        platform::FillSurface(Display.BackSurface, 0);
        DrawObjects();
        const uint32_t v = platform::GetPixel(Display.BackSurface, 115, 115);
        // The low 12 bits hold the sheet column plus one. Pixel 115 is 15 into the ship at 100 and
        // 5 into the option at 110, so the column is 15 or 300 + 5. An undrawn pixel would give
        // -1.
        const int sourceX = static_cast<int>(v & 0xFFFu) - 1;
        EXPECT_EQ(sourceX, state == OptionSwinging ? 305 : 15) << "option cell at 300, ship cell at 0";
    }
}

} // namespace
