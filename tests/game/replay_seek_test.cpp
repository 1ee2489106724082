// Seeking and taking over in the program's replay playback of a stored game (recorded by md-sim):
// the seek keys land on the straight playback's state, the song follows, a damaged recording ends
// the playback with its line, and a take-over plays on as a practice game whose stage files
// verify and which leaves the ranking's files as they were.
#include "game_fixture.h"

#include "game/flow/replay_seek.h"
#include "game/flow/stage_recording.h"
#include "game/input/game_input.h"
#include "game/input/scan_codes.h"
#include "game/items/items.h"
#include "game/persistence/replay_files.h"
#include "game/render/text.h"
#include "game/screens/pause_screen.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace md;
using gametest::GameTest;
using gametest::MusicLog;
namespace fs = std::filesystem;

// Lap 2, stage 4 flown by md-sim's autopilot until its game over (about 2200 frames).
constexpr const char* RecordArgs = "--stage 3 --lap 1 --seed 5 --input autopilot";

fs::path Recording() {
    return fs::temp_directory_path() / ("md_seek_recording_" + std::to_string(::getpid()));
}

int RunSim(const std::string& args) {
    const std::string command = std::string(MD_SIM_PATH) + " " + args + " >/dev/null";
    return std::system(command.c_str()); // NOLINT(cert-env33-c): the test's own program
}

std::map<std::string, std::vector<char>> FilesBelow(const fs::path& dir, const std::string& skip) {
    std::map<std::string, std::vector<char>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        const std::string rel = fs::relative(e.path(), dir).string();
        if (rel.rfind(skip, 0) == 0 || !e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[rel] = std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// What a test's pump callback and hooks see of the playback.
struct Seen {
    std::vector<uint64_t> StateAt; // the state digest after each frame of the straight playback
    int32_t GameOverAtFrame = -1;  // StageFrames when the game-over screen opened
    bool Paused = false;
    int32_t EndScore = 0;
};
Seen seen;

class ReplaySeek : public GameTest {
  protected:
    static void SetUpTestSuite() {
        fs::remove_all(Recording());
        ASSERT_EQ(RunSim(std::string(RecordArgs) + " --record " + Recording().string()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(Recording()); }

    fs::path Position() const { return ReplayFolder() / PositionFolderName(0); }
    fs::path StageFile() const { return Position() / StageFileName(1, 3); }

    void SetUp() override {
        GameTest::SetUp();
        BuildItemPrototype();
        fs::create_directories(ReplayFolder());
        fs::copy(Recording(), Position(), fs::copy_options::recursive);
        fs::create_directories(saveDir / "Data" / "Bgm");
        std::ofstream(saveDir / "Data" / "Bgm" / "stg04.mid") << "MThd";
        LoadRanking();
        seen = Seen{};
        GameHooks.GameOverLoop = [] {
            seen.GameOverAtFrame = ReplayFiles.StageFrames;
            seen.EndScore = Player.Score;
            LoopFlags.PlayEnd = True16;
        };
        GameHooks.PauseLoop = [] {
            seen.Paused = true;
            LoopFlags.PlayEnd = True16;
        };
    }

    // The stored digests of the recording.
    std::vector<StageDigest> StoredDigests() const {
        StageRecording r;
        EXPECT_EQ(ReadStageFile(Recording() / StageFileName(1, 3), r), StageFileRead::Whole);
        return r.Digests;
    }

    // The state after every frame of the playback left alone.
    std::vector<uint64_t> StraightStates() {
        seen.StateAt.clear();
        plat.OnPump = [](platform::HeadlessPlatform&, int n) {
            ASSERT_LT(n, 20000);
            if (GameFlow.PlaybackMode == PlaybackReplay &&
                ReplayFiles.StageFrames == std::ssize(seen.StateAt))
                seen.StateAt.push_back(GameStateDigest());
        };
        StartReplay(0);
        return seen.StateAt;
    }
};

TEST_F(ReplaySeek, TheSeekKeysLandOnTheStraightPlaybacksStateAndTheSongFollows) {
    const std::vector<uint64_t> straight = StraightStates();
    const int32_t straightEnd = seen.GameOverAtFrame, straightScore = seen.EndScore;
    ASSERT_GT(straightEnd, 2000);
    // clang-format off
    const struct { int32_t PressAt; uint8_t Key; int32_t Lands; } rows[] = {
        {1000, Key2, 600},                  // back 10 s
        { 500, Key3, 900},                  // forward 10 s
        {1000, Key1, 0},                    // the stage's start
        { 300, Key4, straightEnd},          // the boss: the recording ends first, on its last frame
        {straightEnd - 100, Key3, straightEnd}, // forward past the end
        {  20, Key2, 0},                    // back from the start's first seconds
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE("key " + std::to_string(row.Key) + " at frame " + std::to_string(row.PressAt));
        SetUp();
        static int32_t pressAt, landed;
        static uint64_t landedState;
        static bool pressed;
        pressAt = row.PressAt, landed = -1, landedState = 0, pressed = false;
        static uint8_t key;
        key = row.Key;
        static size_t callsAtPress;
        callsAtPress = 0;
        plat.OnPump = [](platform::HeadlessPlatform& p, int n) {
            ASSERT_LT(n, 20000);
            if (!pressed && ReplayFiles.StageFrames == pressAt) {
                p.PressKey(key);
                pressed = true;
                callsAtPress = MusicLog::Calls.size();
            } else if (pressed && landed < 0) {
                landed = ReplayFiles.StageFrames; // the seek's frame drew the target
                landedState = GameStateDigest();
            }
        };
        StartReplay(0);
        ASSERT_TRUE(pressed);
        EXPECT_EQ(landed, row.Lands);
        EXPECT_EQ(landedState, straight.at(static_cast<size_t>(row.Lands)));
        EXPECT_EQ(seen.GameOverAtFrame, straightEnd) << "played on to the recorded end";
        EXPECT_EQ(seen.EndScore, straightScore);
        EXPECT_FALSE(seen.Paused);
        // The song starts again at the place: 25 ms a frame, 480 ticks a beat, 150 beats a minute.
        const std::vector<std::string> after(
            MusicLog::Calls.begin() + static_cast<std::ptrdiff_t>(callsAtPress), MusicLog::Calls.end());
        const std::string count =
            "MTSetPlayCount " + std::to_string(int64_t{row.Lands} * 25 * 480 * 150 / 60000);
        ASSERT_GE(after.size(), 6u);
        EXPECT_EQ(after[1], "MTReadFile stg04.mid");
        EXPECT_EQ(after[4], "MTPlay");
        EXPECT_EQ(after[5], count);
    }
}

// No stage file holds the miss count its stage began with, but the digests count it: a replay
// watched after a live game with misses, or a stage begun from a miss count of its own (a jump
// after misses), still seeks onto the recorded state.
TEST_F(ReplaySeek, ASeekFindsTheMissCountTheRecordedStageBeganWith) {
    const std::vector<uint64_t> straight = StraightStates();
    for (const int32_t misses : {3, 40}) {
        SCOPED_TRACE(misses);
        SetUp();
        Player.MissCount = misses; // left by a live game before the replay
        static int32_t startMisses, landed;
        static uint64_t landedState;
        startMisses = misses, landed = -1, landedState = 0;
        plat.OnPump = [](platform::HeadlessPlatform& p, int n) {
            ASSERT_LT(n, 20000);
            if (ReplayFiles.StageFrames == 700 && landed < 0) {
                GameDriver.StageStartMissCount = startMisses; // as a jump after misses leaves it
                p.PressKey(Key2);
                landed = 0;
            } else if (landed == 0 && ReplayFiles.StageFrames != 700) {
                landed = ReplayFiles.StageFrames;
                landedState = GameStateDigest();
            }
        };
        StartReplay(0);
        EXPECT_EQ(landed, 300);
        EXPECT_EQ(landedState, straight.at(300));
        EXPECT_GT(seen.GameOverAtFrame, 2000) << "played on to the recorded end";
    }
}

TEST_F(ReplaySeek, ASeekThroughADamagedRecordingShowsItsLineAndEndsThePlayback) {
    // Frame 401 now presses the bomb: the state leaves the recorded one before frame 600.
    StageRecording r;
    ASSERT_EQ(ReadStageFile(StageFile(), r), StageFileRead::Whole);
    r.Input[400] ^= 64;
    ASSERT_TRUE(WriteStageFile(StageFile(), r));
    static bool pressed;
    pressed = false;
    plat.OnPump = [](platform::HeadlessPlatform& p, int n) {
        ASSERT_LT(n, 20000);
        if (!pressed && ReplayFiles.StageFrames == 10) {
            p.PressKey(Key4);
            pressed = true;
        }
    };
    const int presents = plat.PresentCount;
    StartReplay(0);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(gametest::CentredTextShown(180, 232, "replay differs at frame 600", TextStyle1));
    EXPECT_GE(plat.PresentCount - presents, 80) << "the line stays for two seconds";
    EXPECT_EQ(seen.GameOverAtFrame, -1) << "nothing played on from the wrong state";
    EXPECT_FALSE(seen.Paused);
    EXPECT_EQ(MyShipCount(), 0) << "the game state is cleared";
    EXPECT_EQ(GameFlow.PlaybackMode, PlaybackReplay);
}

TEST_F(ReplaySeek, ATakeOverPlaysOnAsAPracticeGameThatLeavesTheRankingAlone) {
    const std::vector<uint64_t> straight = StraightStates();
    const std::vector<StageDigest> stored = StoredDigests();
    StageRecording original;
    ASSERT_EQ(ReadStageFile(Recording() / StageFileName(1, 3), original), StageFileRead::Whole);
    for (const int32_t at : {1, 450, 1200, 1500}) {
        SCOPED_TRACE("take over after frame " + std::to_string(at));
        SetUp();
        const auto before = FilesBelow(saveDir / "Data", "Replay/Practice");
        static int32_t takeAt, streamAt;
        static uint64_t stateAtTakeOver;
        static bool pressed, practiceShown, live;
        takeAt = at, streamAt = -1, stateAtTakeOver = 0, pressed = false, practiceShown = false, live = false;
        plat.OnPump = [](platform::HeadlessPlatform& p, int n) {
            ASSERT_LT(n, 20000);
            if (!pressed && ReplayFiles.StageFrames == takeAt) {
                p.PressKey(Key5);
                pressed = true;
                stateAtTakeOver = GameStateDigest();
                streamAt = ReplayStream.ReplayPos;
            } else if (pressed && !live) {
                live = GameFlow.PlaybackMode == PlaybackLive && IsTrue(GameFlow.Practice);
            }
            if (live && gametest::TextAt(264, 64, 8, TextStyle1) == "PRACTICE") practiceShown = true;
        };
        StartReplay(0);
        ASSERT_TRUE(pressed);
        EXPECT_EQ(stateAtTakeOver, straight.at(static_cast<size_t>(at)));
        EXPECT_TRUE(live) << "the next frame was live";
        EXPECT_TRUE(practiceShown);
        EXPECT_GT(seen.GameOverAtFrame, at) << "the practice game ended in its game over";
        EXPECT_EQ(GameFlow.Practice, False16);
        EXPECT_EQ(GameFlow.PlaybackMode, PlaybackReplay) << "back to the replay list";
        EXPECT_TRUE(ReplayFiles.RecordFolder.empty());

        EXPECT_EQ(FilesBelow(saveDir / "Data", "Replay/Practice"), before)
            << "the ranking's files are untouched";
        const fs::path practice = ReplayFolder() / PracticeFolderName;
        StageRecording kept;
        ASSERT_EQ(ReadStageFile(practice / StageFileName(1, 3), kept), StageFileRead::Whole);
        ASSERT_GE(kept.Input.size(), static_cast<size_t>(streamAt));
        EXPECT_TRUE(std::equal(kept.Input.begin(), kept.Input.begin() + streamAt, original.Input.begin()))
            << "the replay's input up to the take-over";
        EXPECT_EQ(std::count(kept.Input.begin() + streamAt, kept.Input.end(), 0),
                  std::ssize(kept.Input) - streamAt)
            << "the player's after it: no key was held";
        EXPECT_EQ(kept.Score, original.Score);
        EXPECT_EQ(kept.Lives, original.Lives);
        EXPECT_EQ(kept.BombStock, original.BombStock);
        EXPECT_EQ(kept.Seed, original.Seed);
        for (const StageDigest& d : stored) {
            if (d.Frame <= at) {
                EXPECT_EQ(std::count(kept.Digests.begin(), kept.Digests.end(), d), 1) << d.Frame;
            }
        }
        EXPECT_TRUE(fs::exists(practice / HeaderFileName()));
        EXPECT_EQ(RunSim("--verify " + practice.string()), 0) << "the practice game's stage files verify";
    }
}

} // namespace

namespace {

// A recording cut off while the ship still flies (md-sim --frames): the seek to the boss stops on
// its last frame, the replay pauses there, and the take-over key on the pause screen plays on.
TEST_F(ReplaySeek, AtTheRecordingsEndThePauseScreenTakesOver) {
    const fs::path cut = fs::temp_directory_path() / ("md_seek_cut_" + std::to_string(::getpid()));
    fs::remove_all(cut);
    ASSERT_EQ(RunSim("--stage 0 --seed 4 --input autopilot --frames 1500 --record " + cut.string()), 0);
    fs::remove_all(Position());
    fs::copy(cut, Position(), fs::copy_options::recursive);
    LoadRanking();
    StageRecording original;
    ASSERT_EQ(ReadStageFile(cut / StageFileName(0, 0), original), StageFileRead::Whole);
    fs::remove_all(cut);
    GameHooks.PauseLoop = PauseLoop; // the real pause screen
    static int seekPump, landed;
    static bool practice;
    seekPump = -1, landed = -1, practice = false;
    plat.OnPump = [](platform::HeadlessPlatform& p, int n) {
        ASSERT_LT(n, 20000);
        if (seekPump < 0 && ReplayFiles.StageFrames == 100) {
            p.PressKey(Key4);
            seekPump = n;
        } else if (seekPump >= 0 && n == seekPump + 1) {
            landed = ReplayFiles.StageFrames;
        } else if (seekPump >= 0 && n == seekPump + 2) {
            p.PressKey(ReplayTakeOverKey); // read by the pause screen the next frame opened
        } else if (seekPump >= 0 && n == seekPump + 3) {
            practice = IsTrue(GameFlow.Practice);
        }
    };
    StartReplay(0);
    EXPECT_EQ(landed, 1500) << "the last recorded frame";
    EXPECT_TRUE(practice);
    EXPECT_GT(seen.GameOverAtFrame, 1500) << "played on past the recording, to a game over";
    const fs::path practiceDir = ReplayFolder() / PracticeFolderName;
    StageRecording kept;
    ASSERT_EQ(ReadStageFile(practiceDir / StageFileName(0, 0), kept), StageFileRead::Whole);
    ASSERT_GT(kept.Input.size(), original.Input.size());
    EXPECT_TRUE(std::equal(original.Input.begin(), original.Input.end(), kept.Input.begin()));
    EXPECT_EQ(kept.Input[original.Input.size()], 0) << "the first live frame: nothing held";
    EXPECT_EQ(RunSim("--verify " + practiceDir.string()), 0);
}

} // namespace

namespace {

// A live stage begun after two misses: its digests count them, its file does not hold them, and
// md-sim's verify and seek still find the state it was played in.
TEST_F(ReplaySeek, AStageBegunAfterMissesVerifiesAndSeeks) {
    plat.Clock = 4242;
    Player.MissCount = 2;
    BeginGame(PlaybackLive, -1, 1, 0);
    Hold(static_cast<uint8_t>(Settings.KeyShot1));
    for (int f = 0; f < 700; ++f) ASSERT_TRUE(RunGameFrame());
    SaveStageReplay(0, 1);
    const fs::path temp = ReplayFolder() / "Temp";
    EXPECT_EQ(RunSim("--verify " + temp.string()), 0);
    EXPECT_EQ(RunSim("--verify " + temp.string() + " --seek 650"), 0);
}

} // namespace
