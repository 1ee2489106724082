// The firing step of the ship and its options: the six records of a firing frame, the order the
// option swing gives, the fan of the spread options and the rhythm of every second frame.
#include "playfield_fixture.h"

#include "game/audio/sound_effects.h"
#include "game/input/scan_codes.h"
#include "game/player/player_guns.h"
#include "game/player/player_shots.h"
#include "platform/mixer/mixer.h"

#include <array>
#include <memory>
#include <string>

namespace {

using namespace md;
using playtest::PlayfieldTest;

class PlayerGuns : public PlayfieldTest {
  protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        PlaceOption(1, 130, 412);
        PlaceOption(2, 230, 412);
        for (int i = 0; i < 3; ++i) Pools.MyShipList[static_cast<size_t>(i)].GunOn[0] = True16;
    }
    static void PlaceOption(int index, float cx, float cy) {
        ShipRecord& o = Pools.MyShipList[static_cast<size_t>(index)];
        o.X = cx - 14;
        o.Y = cy - 14;
        o.State[0] = OptionSpread;
    }
    static void Swing(float angle) {
        for (int i = 1; i <= 2; ++i) {
            Pools.MyShipList[static_cast<size_t>(i)].State[0] = OptionSwinging;
            Pools.MyShipList[static_cast<size_t>(i)].Work[0] = angle;
        }
    }
};

struct Shot {
    int32_t Template;
    float X, Y, Heading;
    int32_t Behaviour, Damage;
};

// Ship centre (180, 400), options (130, 412) and (230, 412): a straight shot 30 (options) or 40
// (ship) above the centre and a point-blank shot 10 or 20 above it, each placed by its centre.
// clang-format off
constexpr Shot Option2Spread[2] = {{25, 214, 358, 276, ShotStraight,   2}, {39, 214, 386, 0, ShotPointBlank, 1}};
constexpr Shot Option1Spread[2] = {{25, 114, 358, 264, ShotStraight,   2}, {39, 114, 386, 0, ShotPointBlank, 1}};
constexpr Shot Option2Swing[2]  = {{25, 214, 358, 270, ShotStraight,   2}, {39, 214, 386, 0, ShotPointBlank, 1}};
constexpr Shot Option1Swing[2]  = {{25, 114, 358, 270, ShotStraight,   2}, {39, 114, 386, 0, ShotPointBlank, 1}};
constexpr Shot ShipShots[2]     = {{24, 164, 336, 270, ShotStraight,   3}, {39, 164, 364, 0, ShotPointBlank, 2}};
// clang-format on

void ExpectShots(const std::array<const Shot*, 3>& parts) {
    ASSERT_EQ(MyWeaponCount(), 6);
    for (size_t i = 0; i < 6; ++i) {
        const Shot& want = parts[i / 2][i % 2];
        const CharacterRecord& s = Pools.MyWeaponList[i];
        EXPECT_EQ(s.TemplateId, want.Template) << i;
        EXPECT_FLOAT_EQ(s.X, want.X) << i;
        EXPECT_FLOAT_EQ(s.Y, want.Y) << i;
        EXPECT_FLOAT_EQ(s.Heading, want.Heading) << i;
        EXPECT_EQ(s.Behaviour, want.Behaviour) << i;
        EXPECT_EQ(s.Damage, want.Damage) << i;
        EXPECT_FLOAT_EQ(s.Speed, want.Behaviour == ShotStraight ? 32.0f : 0.0f) << i;
    }
}

TEST_F(PlayerGuns, SpreadOptionsFireRightToLeftAndFanTheirShotsOutwards) {
    FirePlayerGuns();
    ExpectShots({Option2Spread, Option1Spread, ShipShots});
    // The ship's straight shot flies straight up with its template's hit box.
    const CharacterRecord& s = Pools.MyWeaponList[4];
    EXPECT_NEAR(s.VX, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s.VY, -32.0f);
    EXPECT_EQ(s.HitLeft, 8);
    EXPECT_EQ(s.HitTop, 8);
    EXPECT_EQ(s.HitWidth, 16);
    EXPECT_EQ(s.HitHeight, 32);
}

TEST_F(PlayerGuns, SwingingOptionsGiveTheOrderFromOptionOnesAngle) {
    // Option 1 stands at 180 + its angle: from 180 on the order is 2, 0, 1.
    Swing(0);
    FirePlayerGuns();
    ExpectShots({Option2Swing, ShipShots, Option1Swing});

    // Below 180 it is 1, 0, 2 (the swing itself never sets a negative angle).
    Pools.MyWeaponList.clear();
    Swing(-12);
    for (int i = 0; i < 3; ++i) Pools.MyShipList[static_cast<size_t>(i)].GunCounter[0] = 2;
    FirePlayerGuns();
    ExpectShots({Option1Swing, ShipShots, Option2Swing});
}

TEST_F(PlayerGuns, FireOnEverySecondCallAndNotWhileAShipIsPending) {
    const int expected[] = {6, 6, 12, 12, 18};
    for (int call = 0; call < 5; ++call) {
        FirePlayerGuns();
        EXPECT_EQ(MyWeaponCount(), expected[call]) << call;
    }
    // The counters stand still while a ship flies in or is lost.
    Pools.MyWeaponList.clear();
    const int32_t counter = Pools.MyShipList[0].GunCounter[0];
    Player.PlayerEntering = True16;
    FirePlayerGuns();
    Player.PlayerEntering = False16;
    Player.RespawnPending = True16;
    FirePlayerGuns();
    EXPECT_EQ(MyWeaponCount(), 0);
    EXPECT_EQ(Pools.MyShipList[0].GunCounter[0], counter);
    // A part whose gun is off keeps counting without firing.
    Player.RespawnPending = False16;
    Pools.MyShipList[0].GunOn[0] = False16;
    FirePartGun(0);
    EXPECT_EQ(MyWeaponCount(), 0);
    EXPECT_EQ(Pools.MyShipList[0].GunCounter[0], counter + 1);
}

TEST_F(PlayerGuns, WeaponPatternsOutsideTheTableAndDuringALostShipCreateNothing) {
    FirePlayerWeapon(180, 400, 5);
    Player.GameOverPending = True16;
    FirePlayerWeapon(180, 400, ShipWeapon);
    FirePlayerWeapon(180, 400, BombRingWeapon);
    EXPECT_EQ(MyWeaponCount(), 0);
}

// Real frames: from the arrival on, holding shot button 1 gives six records on the first frame
// and on every second frame after it, each with the ship's shot sound; the point-blank shots
// last exactly one frame.
class PlayerGunsInPlay : public gametest::GameTest {
  protected:
    int shotSound = -1;
    void SetUp() override {
        GameTest::SetUp();
        platform::Mixer& mixer = EffectsMixer();
        mixer.OpenManual(22050);
        auto data = std::make_shared<platform::SampleData>();
        data->Samples.assign(200, 0);
        shotSound = mixer.CreateBuffer({data, 22050, 4, 400});
        SoundEffects.SoundBuffers[2] = shotSound;
        mixer.SetCallLog(true);
    }
    void TearDown() override {
        EffectsMixer().SetCallLog(false);
        EffectsMixer().Close();
        SoundEffects = SoundEffectsState{};
        GameTest::TearDown();
    }
    // How often this frame restarted the shot sound.
    int ShotSoundsPlayed() {
        int n = 0;
        for (const std::string& call : EffectsMixer().TakeCallLog())
            n += call == "play " + std::to_string(shotSound) + " once";
        return n;
    }
};

TEST_F(PlayerGunsInPlay, HoldingAShotButtonFiresSixRecordsAndTheSoundEveryOtherFrame) {
    ASSERT_GE(shotSound, 0);
    BeginGame(PlaybackLive);
    Hold(static_cast<uint8_t>(Settings.KeyShot1));
    int frames = 0;
    while (IsTrue(Player.PlayerEntering) && frames < 200) {
        ASSERT_TRUE(Frames(1));
        ++frames;
        EXPECT_EQ(ShotSoundsPlayed(), 0);
    }
    ASSERT_FALSE(IsTrue(Player.PlayerEntering));
    // The arrival frame read no input (the ship was still flying in then): the guns start on
    // the frame after it.
    EXPECT_EQ(MyWeaponCount(), 0);
    int straight = 0;
    for (int f = 0; f < 7; ++f) {
        ASSERT_TRUE(Frames(1));
        const bool firing = f % 2 == 0;
        if (firing) straight += 3;
        int pointBlank = 0, straightNow = 0;
        for (const CharacterRecord& s : Pools.MyWeaponList) {
            pointBlank += s.Behaviour == ShotPointBlank;
            straightNow += s.Behaviour == ShotStraight;
        }
        EXPECT_EQ(pointBlank, firing ? 3 : 0) << f;
        EXPECT_EQ(straightNow, straight) << f;
        EXPECT_EQ(ShotSoundsPlayed(), firing ? 1 : 0) << f;
    }
    // Released: no more shots and no sound.
    Hold(static_cast<uint8_t>(Settings.KeyShot1), false);
    ASSERT_TRUE(Frames(4));
    EXPECT_EQ(ShotSoundsPlayed(), 0);
}

} // namespace
