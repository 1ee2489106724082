// A live stage recorded and played back: the replay reaches the live run's score, counters and
// state digests; a stage file cut short plays what it holds and then opens the pause screen.
#include "game_fixture.h"

#include "game/flow/stage_recording.h"
#include "game/input/scan_codes.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

namespace {

using namespace md;
using gametest::GameTest;

class Replay : public GameTest {
  protected:
    // Plays frames of a live stage 1 with shot 1 held and the ship swinging left and right, then
    // writes its recording, as a stage clear would, and moves it to ranking position 0.
    void RecordLiveStage(int frames) {
        plat.Clock = 424242;
        BeginGame(PlaybackLive, 0, 0, 0);
        Hold(static_cast<uint8_t>(Settings.KeyShot1));
        for (int f = 0; f < frames; ++f) {
            if (f % 90 == 0) Hold(KeyCursorLeft, (f / 90) % 2 == 0);
            if (f % 90 == 45) Hold(KeyCursorRight, (f / 90) % 2 == 0);
            ASSERT_TRUE(RunGameFrame());
        }
        SaveStageReplay(0, 0);
        MoveReplayFolder("Temp", PositionFolderName(0));
        Ranking.RankingTable[0] = gametest::StoredGame(0, 0, 0, 0, 0);
    }
    // Begins the playback of position 0's stage 1 after a fresh reset.
    void BeginPlayback() {
        gametest::ResetGameState();
        LoadCharacterTemplates();
        Ranking.RankingTable[0] = gametest::StoredGame(0, 0, 0, 0, 0);
        GameDriver.ReplaySlot = 0;
        Player.Score = 999; // whatever the stage before left: the file's counters replace it
        BeginGame(PlaybackReplay, 0, 0, 0);
    }
    // Plays back until the stream is used up: the frames the live run completed.
    int PlayBackStream() {
        int frames = 0;
        while (ReplayStream.ReplayPos < ReplayStream.ReplayLength && frames < 100000) {
            EXPECT_TRUE(RunGameFrame());
            ++frames;
        }
        return frames;
    }
};

TEST_F(Replay, APlaybackReachesTheLiveRunsScoreCountersAndDigests) {
    RecordLiveStage(1234);
    const int32_t score = Player.Score, lives = Player.Lives, bombs = Player.BombStock;
    const int32_t items = Player.ItemPoints;
    std::vector<StageDigest> live = ReplayFiles.Digests;
    live.push_back(ReplayFiles.LastDigest);
    ASSERT_EQ(live.size(), 5u) << "digests at 300, 600, 900, 1200 and the last frame";
    EXPECT_GT(score, 0) << "the stage scored";

    BeginPlayback();
    EXPECT_EQ(Player.Score, 0) << "the stage-start score";
    EXPECT_EQ(Player.Lives, 2);
    EXPECT_EQ(ReplayFiles.LoadedDigests, live);
    EXPECT_EQ(PlayBackStream(), 1234);
    std::vector<StageDigest> replayed = ReplayFiles.Digests;
    replayed.push_back(ReplayFiles.LastDigest);
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(Player.Score, score);
    EXPECT_EQ(Player.Lives, lives);
    EXPECT_EQ(Player.BombStock, bombs);
    EXPECT_EQ(Player.ItemPoints, items);
}

TEST_F(Replay, ACutStageFileEndsItsPlaybackAtThePauseScreen) {
    RecordLiveStage(400);
    const std::filesystem::path file = saveDir / "Data" / "Replay" / "No01" / StageFileName(0, 0);
    StageRecording whole;
    ASSERT_EQ(ReadStageFile(file, whole), StageFileRead::Whole);
    std::vector<uint8_t> bytes = platform::ReadWholeFile(file, 1 << 20).value();
    // Keep the counters and about half of the runs.
    bytes.resize(32 + ((bytes.size() - 32) / 16) * 8);
    ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));
    StageRecording cut;
    ASSERT_EQ(DecodeStageFile(bytes, cut), StageFileRead::Cut);
    ASSERT_LT(cut.Input.size(), whole.Input.size());

    BeginPlayback();
    EXPECT_EQ(ReplayStream.ReplayLength, static_cast<int32_t>(cut.Input.size()));
    EXPECT_TRUE(ReplayFiles.LoadedDigests.empty()) << "a cut file's digests are not trusted";
    int32_t pausedAt = -1;
    static int32_t* pausedAtPos = nullptr;
    pausedAtPos = &pausedAt;
    GameHooks.PauseLoop = [] {
        *pausedAtPos = ReplayStream.ReplayPos;
        LoopFlags.PlayEnd = True16;
    };
    while (RunGameFrame()) ASSERT_LT(ReplayStream.ReplayPos, 100000);
    EXPECT_EQ(pausedAt, static_cast<int32_t>(cut.Input.size()) + 1)
        << "paused on the first frame past the input";
}

TEST_F(Replay, AMissingStageFilePausesOnTheFirstFrame) {
    Ranking.RankingTable[0] = gametest::StoredGame(0, 0, -1, 1, 4);
    GameDriver.ReplaySlot = 0;
    BeginGame(PlaybackReplay, -1, 3, 1);
    EXPECT_EQ(ReplayStream.ReplayLength, 0);
    static bool paused = false;
    paused = false;
    GameHooks.PauseLoop = [] {
        paused = true;
        LoopFlags.PlayEnd = True16;
    };
    int frames = 0;
    while (RunGameFrame()) ASSERT_LT(++frames, 500) << "the ship's entry reads no input";
    EXPECT_TRUE(paused);
}

} // namespace
