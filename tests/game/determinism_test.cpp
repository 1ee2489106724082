// The game does not depend on its pictures: a scripted live stage played twice, once drawing and
// presenting every frame and once drawing none, goes through the same state on every frame.
#include "game_fixture.h"

#include "game/input/scan_codes.h"
#include "game/objects/random.h"
#include "game/render/images.h"
#include "game/session/simulator.h"

#include <bit>
#include <filesystem>
#include <vector>

namespace {

using namespace md;
namespace fs = std::filesystem;

constexpr int StageFrames = 1500;

// What the game holds after a frame: the generator, the score and counters, the effects, and a
// digest of every pool record's place and look.
struct FrameState {
    uint64_t Generator = 0;
    int32_t Score = 0, Lives = 0, BombStock = 0, ItemPoints = 0, StageFrame = 0;
    int32_t ShakeCounter = 0, ShakeX = 0, ShakeY = 0;
    float ScrollY = 0;
    std::vector<size_t> PoolSizes;
    uint64_t PoolDigest = 0;

    bool operator==(const FrameState&) const = default;
};

void Mix(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 1099511628211ULL;
}

template <typename Record> void Digest(uint64_t& h, const std::vector<Record>& pool) {
    for (const Record& r : pool) {
        Mix(h, std::bit_cast<uint32_t>(r.X));
        Mix(h, std::bit_cast<uint32_t>(r.Y));
        Mix(h, std::bit_cast<uint32_t>(r.Heading));
        Mix(h, static_cast<uint32_t>(r.TemplateId));
        Mix(h, static_cast<uint32_t>(r.Frame));
    }
}

FrameState Snapshot() {
    FrameState s;
    s.Generator = Random.Game.State;
    s.Score = Player.Score;
    s.Lives = Player.Lives;
    s.BombStock = Player.BombStock;
    s.ItemPoints = Player.ItemPoints;
    s.StageFrame = StageTimeline.StageFrame;
    s.ShakeCounter = ScreenEffects.ShakeCounter;
    s.ShakeX = ScreenEffects.ShakeOffset.X;
    s.ShakeY = ScreenEffects.ShakeOffset.Y;
    s.ScrollY = ScreenEffects.ScrollY;
    const PoolState& p = Pools;
    s.PoolSizes = {p.MyShipList.size(),      p.EnemyShipList.size(), p.MyWeaponList.size(),
                   p.EnemyBulletList.size(), p.ItemList.size(),      p.BlastList.size(),
                   p.FlashList.size(),       p.DebrisList.size()};
    uint64_t h = 14695981039346656037ULL;
    Digest(h, p.MyShipList);
    Digest(h, p.EnemyShipList);
    Digest(h, p.MyWeaponList);
    Digest(h, p.EnemyBulletList);
    Digest(h, p.ItemList);
    Digest(h, p.BlastList);
    Digest(h, p.FlashList);
    Digest(h, p.DebrisList);
    s.PoolDigest = h;
    return s;
}

class Determinism : public gametest::GameTest {
  protected:
    fs::path data;
    int FramesPresented = 0;
    void SetUp() override {
        GameTest::SetUp();
        data = gametest::CopyOfDistData();
        platform::SetProgramDirForTests(data);
    }
    void TearDown() override {
        Simulator = SimulatorState{};
        platform::SetProgramDirForTests({});
        fs::remove_all(data);
        GameTest::TearDown();
    }

    // The first stage in full screen with the real sheets: both shots held, the ship swept left
    // and right, a bomb now and then, a shake and a flash raised; lives enough to never end.
    std::vector<FrameState> PlayStage(bool drawing) {
        UseScreenMode(false);
        Settings.Windowed = 0;
        LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
        LoadSpriteSheets();
        Simulator.SimNoDrawing = Bool16(!drawing);
        plat.Clock = 5000;
        BeginGame(PlaybackLive);
        Player.Lives = 99;
        Hold(44);
        Hold(45);
        const int presentsBefore = plat.PresentCount;
        std::vector<FrameState> states;
        for (int frame = 1; frame <= StageFrames; ++frame) {
            if (frame % 80 == 1) {
                const bool left = frame % 160 == 1;
                Hold(KeyCursorLeft, left);
                Hold(KeyCursorRight, !left);
            }
            if (frame % 300 == 150) plat.PushKey(46, true); // a press of C bombs
            if (frame % 300 == 152) plat.PushKey(46, false);
            if (frame == 400) {
                ScreenEffects.ShakeCounter = 40;
                ScreenEffects.ScreenFlash = True16;
            }
            if (!Frames(1)) break;
            states.push_back(Snapshot());
        }
        FramesPresented = plat.PresentCount - presentsBefore;
        return states;
    }
};

TEST_F(Determinism, AStageDrawnEveryFrameAndOneNeverDrawnGoThroughTheSameStates) {
    const std::vector<FrameState> drawn = PlayStage(true);
    EXPECT_EQ(FramesPresented, StageFrames);
    TearDown();
    SetUp();
    const std::vector<FrameState> undrawn = PlayStage(false);
    EXPECT_EQ(FramesPresented, 0);

    ASSERT_EQ(drawn.size(), static_cast<size_t>(StageFrames));
    ASSERT_EQ(undrawn.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        ASSERT_TRUE(drawn[i] == undrawn[i]) << "the runs part at frame " << i + 1;

    // The stage was busy enough to mean something: enemies shot at, bullets flying, a shake.
    bool bullets = false, shaken = false;
    for (const FrameState& s : drawn) {
        bullets = bullets || s.PoolSizes[3] > 0;
        shaken = shaken || s.ShakeX != 0 || s.ShakeY != 0;
    }
    EXPECT_TRUE(bullets);
    EXPECT_TRUE(shaken);
    EXPECT_GT(drawn.back().Score, 0);
}

} // namespace
