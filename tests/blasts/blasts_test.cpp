/*
 * Checks three pools of short-lived effects (explosions, flashes and debris) and Explode, which
 * fills them. The small helpers at the top map a Pool value to its list, creator and update
 * function, so one table can drive the three kinds. Expected random values come from a copy of the
 * game generator taken before the call under test, and DrawCounter confirms how many numbers the
 * call used. The Explode tests go through CheckExplosion, which clears the pools and screen
 * effects, runs one explosion and compares counts, draws, sounds, shake and flash with a table
 * row. One SoundProbe serves a whole test, so the order of its rows matters where a sound
 * alternates.
 */
#include "effect_probes.h"
#include "game_state_reset.h"

#include "game/blasts/blasts.h"
#include "game/blasts/explode.h"
#include "game/items/items.h"
#include "game/objects/animation.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/session/game_flow.h"
#include "game/session/screen_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace md;
using effecttest::DrawCounter;
using effecttest::PanAt;
using effecttest::PlayedSound;
using effecttest::SoundProbe;

namespace {

class BlastsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testfix::ResetGameState();
        LoadCharacterTemplates();
        BuildItemPrototype();
        // A fixed seed makes the draws the same on each run, whatever test ran before.
        ReseedRandom(-12345);
    }
    void TearDown() override { ResetPools(); }
};

enum class Pool { Blasts, Flashes, Debris };

// Returns a reference to the live list, so a test can overwrite fields such as Blink or VY in
// place and the next update sees the change.
std::vector<CharacterRecord>& PoolOf(Pool p) {
    switch (p) {
    case Pool::Blasts: return Pools.BlastList;
    case Pool::Flashes: return Pools.FlashList;
    default: return Pools.DebrisList;
    }
}

void UpdatePool(Pool p) {
    switch (p) {
    case Pool::Blasts: UpdateBlasts(); break;
    case Pool::Flashes: UpdateFlashes(); break;
    default: UpdateDebris(); break;
    }
}

// One effect of the pool at (100, 50) flying down at 3 px a frame with template 36.
void CreateIn(Pool p, int32_t delayOrLife) {
    // CreateFlash takes neither a delay nor a life, so delayOrLife has no effect for flashes.
    // Callers that need another flash delay must write FrameDelay themselves.
    switch (p) {
    case Pool::Blasts: CreateBlast(100, 50, 36, 3, 90, delayOrLife); break;
    case Pool::Flashes: CreateFlash(100, 50, 36, 3, 90); break;
    default: CreateDebris(100, 50, 36, 3, 90, delayOrLife); break;
    }
}

} // namespace

// The position passed in is the centre and the record stores its top-left corner: 100 - 16 = 84
// and 50 - 16 = 34. Heading 90 points down the screen, so speed 3 becomes VX 0 and VY 3.
TEST_F(BlastsTest, CreatorsCentreTheRecordAndDrawOneBlinkPhase) {
    struct Case {
        Pool Kind;
        int32_t DelayOrLife;
        int32_t FrameDelay;
        float BlinkRange;
    };
    // A flash keeps its own delay of 1 although the row passes 4. Debris holds its life of 30 in
    // FrameDelay, the field that holds the animation delay for the other two. BlinkRange 5 gives
    // phases 0 to 4, and 2 gives 0 or 1.
    const Case cases[] = {
        {Pool::Blasts,  4,  4,  5},
        {Pool::Flashes, 4,  1,  5},
        {Pool::Debris,  30, 30, 2},
    };
    for (const Case& c : cases) {
        ResetPools();
        // The copy has to be taken before CreateIn. Drawing from it leaves Random.Game alone, so
        // the creator then draws the same number and DrawCounter still counts just one.
        RandomGenerator next = Random.Game;
        const float blink = std::floor(NextFloat(next) * c.BlinkRange);
        const DrawCounter draws;
        CreateIn(c.Kind, c.DelayOrLife);
        ASSERT_EQ(PoolOf(c.Kind).size(), 1u);
        const CharacterRecord& r = PoolOf(c.Kind)[0];
        EXPECT_EQ(draws.Draws(), 1);
        EXPECT_EQ(r.Blink, blink);
        EXPECT_EQ(r.TemplateId, 36);
        EXPECT_EQ(r.FrameDelay, c.FrameDelay);
        EXPECT_EQ(r.X, 84);
        EXPECT_EQ(r.Y, 34);
        EXPECT_EQ(r.Speed, 3);
        EXPECT_EQ(r.Heading, 90);
        EXPECT_NEAR(r.VX, 0, 1e-6);
        EXPECT_FLOAT_EQ(r.VY, 3);
    }
}

// Blink goes up by one per update and wraps at 5 for explosions and flashes, at 2 for debris: from
// 4 an explosion goes to 0, while debris at 1 is already back at 0.
TEST_F(BlastsTest, BlinkPhasesHideOneFrameInFiveOrEveryOther) {
    struct Case {
        Pool Kind;
        float Start;
        std::vector<float> After; // Blink after each update
    };
    const Case cases[] = {
        {Pool::Blasts,  4, {0, 1, 2, 3, 4, 0}},
        {Pool::Blasts,  0, {1, 2, 3, 4, 0, 1}},
        {Pool::Flashes, 2, {3, 4, 0, 1, 2, 3}},
        {Pool::Debris,  0, {1, 0, 1, 0}      },
        {Pool::Debris,  1, {0, 1, 0, 1}      },
    };
    for (const Case& c : cases) {
        ResetPools();
        // A life of 40 outlasts the longest debris row of 4 updates, so the piece cannot end while
        // its phase is being followed.
        CreateIn(c.Kind, 40);
        PoolOf(c.Kind)[0].VY = 0;
        PoolOf(c.Kind)[0].Blink = c.Start;
        for (size_t i = 0; i < c.After.size(); ++i) {
            UpdatePool(c.Kind);
            EXPECT_EQ(PoolOf(c.Kind)[0].Blink, c.After[i])
                << "pool " << static_cast<int>(c.Kind) << " from " << c.Start << " update " << i + 1;
        }
    }
}

TEST_F(BlastsTest, ExplosionsAndFlashesLastUntilTheirStripHasBeenShown) {
    // Frame k of the 8-frame strip is reached after 1 + k (d + 1) animation steps; the update
    // after frame 7 has been held for d steps ends the effect.
    struct Case {
        int32_t Delay;
        int32_t LastUpdate;
    };
    // Update n sees the result of n - 1 animation steps. With delay 0, frame 7 appears after 8
    // steps and update 9 ends the effect. From delay 1 on the last update is 8 x (delay + 1): 16,
    // 24 and 32.
    const Case cases[] = {
        {0, 9 },
        {1, 16},
        {2, 24},
        {3, 32},
    };
    for (const Case& c : cases) {
        ResetPools();
        CreateBlast(180, 240, 37, 0, 0, c.Delay);
        CreateFlash(180, 240, 36, 0, 0);
        // The creator gives flashes a delay of 1, so it is replaced here to let both effects run
        // through their strips at the same pace.
        Pools.FlashList[0].FrameDelay = c.Delay;
        int32_t updates = 0;
        // The limit of 100 lets the test fail on the count instead of hanging if the explosion
        // never ends. A dead record stays in its list after the update, which is why index 0 can
        // still be read.
        while (!IsTrue(Pools.BlastList[0].Dead) && updates < 100) {
            UpdateBlasts();
            UpdateFlashes();
            ++updates;
            // The steps come after both updates. Swapping the order would let an update see one
            // step more and shift the expected counts by one.
            StepAnimation(Pools.BlastList[0]);
            StepAnimation(Pools.FlashList[0]);
        }
        EXPECT_EQ(updates, c.LastUpdate) << "delay " << c.Delay;
        EXPECT_TRUE(IsTrue(Pools.FlashList[0].Dead)) << "delay " << c.Delay;
    }
}

TEST_F(BlastsTest, LeavingThePlayfieldEndsExplosionsAndDebrisButNotFlashes) {
    // Centred at y 495 and 16 px tall: the top edge is at 479, then 481 after one step.
    CreateBlast(180, 495, 38, 2, 90, 5);
    CreateFlash(180, 495, 38, 2, 90);
    CreateDebris(180, 495, 38, 2, 90, 30);
    // This second explosion has speed 0 and becomes index 1 of the same list, behind the moving
    // one at index 0.
    CreateBlast(180, 493, 38, 0, 90, 5); // touching the bottom edge stays
    UpdateBlasts();
    UpdateFlashes();
    UpdateDebris();
    EXPECT_TRUE(IsTrue(Pools.BlastList[0].Dead));
    EXPECT_FALSE(IsTrue(Pools.BlastList[1].Dead));
    EXPECT_FALSE(IsTrue(Pools.FlashList[0].Dead));
    EXPECT_TRUE(IsTrue(Pools.DebrisList[0].Dead));
}

TEST_F(BlastsTest, DebrisEndsOnTheUpdateThatUsesUpItsLife) {
    for (const int32_t life : {1, 2, 7}) {
        ResetPools();
        CreateDebris(180, 240, 35, 0, 0, life);
        for (int32_t u = 1; u <= life; ++u) {
            UpdateDebris();
            // Checked after each update, so ending too early fails as well as ending too late:
            // with life 7, updates 1 to 6 must leave the piece alive and update 7 must end it.
            EXPECT_EQ(IsTrue(Pools.DebrisList[0].Dead), u == life) << "life " << life << " update " << u;
        }
    }
}

namespace {

// One row of expected results for Explode. Lap and Stage are inputs that the item count can depend
// on. SoundX is the x the pan is worked out from, which need not be the explosion's own x, and it
// is unused when SoundIds is empty.
struct ExplodeCase {
    int32_t Kind;
    int32_t Lap, Stage;
    int32_t Blasts, Debris, Items;
    int32_t Draws;
    std::vector<int> SoundIds; // effect ids, before the pan check
    float SoundX;
    int32_t Shake;
    bool ScreenFlash;
};

// Records a table row at (200, 150): what each kind created, drew and played.
void CheckExplosion(const ExplodeCase& c, SoundProbe& sounds) {
    ResetPools();
    // Explosions only raise the shake, so a value left by the row before would hide a smaller one
    // expected here.
    ScreenEffects = ScreenEffectsState{};
    GameFlow.Lap = c.Lap;
    GameFlow.StageIndex = c.Stage;
    const DrawCounter draws;
    Explode(200, 150, c.Kind);
    EXPECT_EQ(BlastCount(), c.Blasts);
    EXPECT_EQ(DebrisCount(), c.Debris);
    EXPECT_EQ(ItemCount(), c.Items);
    EXPECT_EQ(FlashCount(), 0);
    EXPECT_EQ(EnemyBulletCount(), 0);
    EXPECT_EQ(draws.Draws(), c.Draws);
    std::vector<PlayedSound> expected;
    for (const int id : c.SoundIds) expected.push_back({id, PanAt(c.SoundX)});
    // Played empties the mixer's log, so a row sees just its own sounds although the probe lives
    // on through the table.
    EXPECT_EQ(sounds.Played(), expected);
    EXPECT_EQ(ScreenEffects.ShakeCounter, c.Shake);
    EXPECT_EQ(IsTrue(ScreenEffects.ScreenFlash), c.ScreenFlash);
}

} // namespace

TEST_F(BlastsTest, EveryExplosionKindCreatesDrawsAndPlaysItsOwnSet) {
    // Draws: a cloud explosion 4 + 1 for its blink, a debris piece 4 + 1, an item 2 + 3, a ring
    // heading 1, a ring explosion its own delay or speed draws + 1.
    SoundProbe sounds;
    // The first two rows are the same explosion and must stay in this order, because its sound
    // alternates between effects 11 and 10. Their 363 draws are 25 x 5 + 1 + 12 + 30 x 5 + 15 x 5.
    // Kind 5 pans its sound from x 320 although the explosion is at 200. Kinds 0, 8 and -1 do
    // nothing at all, not even a draw.
    const ExplodeCase cases[] = {
  // kind 1: 25 clouds, 12 ring, 30 debris, 15 items; pair B starts on its second buffer
        {1,  0, 0, 37,  30,  15, 125 + 1 + 12 + 150 + 75, {11}, 200, 0,  false},
        {1,  0, 0, 37,  30,  15, 363,                     {10}, 200, 0,  false},
 // kind 3: 36 headings x 2 rings, a delay draw each
        {3,  0, 0, 72,  0,   0,  1 + 72 * 2,              {},   0,   10, false},
        {4,  0, 0, 12,  0,   0,  1 + 12 * 2,              {},   0,   10, false},
 // kind 5: 200 debris, 6 directions x 5 x 3, 15 clouds
        {5,  0, 0, 105, 200, 0,  1000 + 90 * 2 + 75,      {12}, 320, 70, false},
 // kind 6: 20 large and 30 sparks, two draws each beside the blink
        {6,  0, 0, 50,  0,   0,  1 + 20 * 3 + 1 + 30 * 3, {7},  200, 20, true },
        {7,  0, 0, 40,  0,   0,  2 + 40,                  {},   0,   0,  false},
        {0,  0, 0, 0,   0,   0,  0,                       {},   0,   0,  false},
        {8,  1, 4, 0,   0,   0,  0,                       {},   0,   0,  false},
        {-1, 0, 0, 0,   0,   0,  0,                       {},   0,   0,  false},
    };
    for (const ExplodeCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.Kind));
        CheckExplosion(c, sounds);
    }
}

TEST_F(BlastsTest, MediumExplosionScattersDebrisOnAThirdOfItsDrawsAndDropsItemsByLapAndStage) {
    // Items: 3 x lap + stage + 3. The first draw decides the debris (Int(3 R) = 0): with it
    // 40 pieces (200 draws) and a shake of at least 5.
    SoundProbe sounds;
    // Both outcomes of the debris draw must turn up. The search stops at the first seed that
    // completes the pair, and the final check fails if no seed below 200 does.
    bool seen[2] = {false, false};
    for (int32_t seed = 1; seed < 200 && !(seen[0] && seen[1]); ++seed) {
        ReseedRandom(-seed);
        RandomGenerator next = Random.Game;
        const bool debris = std::floor(3 * NextFloat(next)) == 0;
        for (const auto& [lap, stage, items] : {
                 std::tuple{0, 0, 3 },
                 std::tuple{1, 4, 10},
                 std::tuple{0, 2, 5 }
        }) {
            // The seed is set again for each lap and stage, so the first draw matches the
            // prediction in debris every time.
            ReseedRandom(-seed);
            // Lap 1, stage 4 gives 3 + 4 + 3 = 10 items, so the draws are 1 + 200 + 10 + 50 = 261
            // with debris and 61 without. The expected sound is read from the toggle before
            // Explode runs, since playing it changes which one comes next.
            CheckExplosion({2,
                            lap,
                            stage,
                            2,
                            debris ? 40 : 0,
                            items,
                            1 + (debris ? 200 : 0) + 10 + 5 * items,
                            {SoundEffects.ExplosionSoundToggle == 0 ? 11 : 10},
                            200,
                            debris ? 5 : 0,
                            false},
                           sounds);
        }
        seen[debris ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(BlastsTest, ExplosionsOnlyRaiseTheShake) {
    // Kind 4 asks for a shake of 10 and kind 5 for 70, so 50 lies between them: the first must
    // leave it alone and the second must replace it, not add to it.
    ScreenEffects.ShakeCounter = 50;
    Explode(100, 100, 4);
    EXPECT_EQ(ScreenEffects.ShakeCounter, 50);
    Explode(100, 100, 5);
    EXPECT_EQ(ScreenEffects.ShakeCounter, 70);
}
