// md-sim --verify DIR --seek FRAME: the program's replay seek re-simulates each stage file to a
// frame and lands on the digest md-sim prints for the same stage played straight to that frame.
#include "sim_process.h"

#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using simtest::RunSim;
using simtest::SimRun;
using simtest::TempPath;
namespace fs = std::filesystem;

struct SeekLine {
    int Frame = -1;
    std::string Digest;
};

// The "stage=N frame=F digest=D lap=L" lines by (lap, stage); other lines under (-1, -1).
std::map<std::pair<int, int>, SeekLine> SeekLines(const std::string& out, std::vector<std::string>& others) {
    std::map<std::pair<int, int>, SeekLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        int stage = -1, frame = -1, lap = -1;
        char digest[17] = {};
        if (std::sscanf(line.c_str(), "stage=%d frame=%d digest=%16[0-9a-f] lap=%d", &stage, &frame, digest,
                        &lap) == 4)
            lines[{lap, stage}] = SeekLine{frame, digest};
        else
            others.push_back(line);
    }
    return lines;
}

std::string Args(int lap, int stage) {
    return "--stage " + std::to_string(stage) + " --lap " + std::to_string(lap) + " --seed " +
           std::to_string(stage * 7 + lap + 3) + " --input autopilot --invincible";
}

// Every stage of both laps recorded alone, the ten stage files gathered in one stored game.
class SeekStoredGame : public ::testing::Test {
  protected:
    static inline fs::path game;
    static inline std::map<std::pair<int, int>, int> lastFrame; // frames each stage played

    static void SetUpTestSuite() {
        game = TempPath("seek_game");
        fs::remove_all(game);
        for (int lap = 0; lap < 2; ++lap) {
            for (int stage = 0; stage < 5; ++stage) {
                const fs::path dir = TempPath("seek_one");
                fs::remove_all(dir);
                const SimRun r = RunSim(Args(lap, stage) + " --record " + dir.string());
                ASSERT_EQ(r.Status, 0);
                lastFrame[{lap, stage}] = std::stoi(r.Summary.at("frames"));
                fs::create_directories(game);
                for (const fs::directory_entry& f : fs::directory_iterator(dir))
                    fs::copy_file(f.path(), game / f.path().filename(), fs::copy_options::overwrite_existing);
                fs::remove_all(dir);
            }
        }
    }
    static void TearDownTestSuite() { fs::remove_all(game); }
};

TEST_F(SeekStoredGame, LandsOnTheStraightRunsDigestAtEveryTestedFrame) {
    // The start, the middle of the first digest span, around a digest, the middle, around the
    // boss's arrival, and past every stage's end.
    for (const int target : {0, 150, 299, 300, 301, 3750, 6999, 7000, 7001, 30000}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        const SimRun seek =
            RunSim("--verify " + game.string() + " --seek " + std::to_string(target) + " --invincible");
        EXPECT_EQ(seek.Status, 0) << seek.Out;
        std::vector<std::string> others;
        const auto lines = SeekLines(seek.Out, others);
        EXPECT_TRUE(others.empty()) << seek.Out;
        ASSERT_EQ(lines.size(), 10u) << seek.Out;
        for (const auto& [where, line] : lines) {
            const auto [lap, stage] = where;
            SCOPED_TRACE("lap " + std::to_string(lap) + " stage " + std::to_string(stage));
            EXPECT_EQ(line.Frame, std::min(target, lastFrame.at(where))) << "stops at the stage's last frame";
            const SimRun straight = RunSim(Args(lap, stage) + " --frames " + std::to_string(line.Frame));
            ASSERT_EQ(straight.Status, 0);
            EXPECT_EQ(line.Digest, straight.Summary.at("digest"));
        }
    }
}

TEST_F(SeekStoredGame, AFlippedInputByteStopsTheSeekAtItsDigest) {
    const fs::path damaged = TempPath("seek_damaged");
    fs::remove_all(damaged);
    fs::copy(game, damaged);
    // Frame 401 of lap 2, stage 4 presses the bomb (the stock is full then): the state leaves the
    // recorded one, and the digest of frame 600 tells.
    const fs::path file = damaged / md::StageFileName(1, 3);
    md::StageRecording recording;
    ASSERT_EQ(md::ReadStageFile(file, recording), md::StageFileRead::Whole);
    ASSERT_GT(recording.Input.size(), 400u);
    recording.Input[400] ^= 64;
    ASSERT_TRUE(md::WriteStageFile(file, recording));
    const SimRun seek = RunSim("--verify " + damaged.string() + " --seek 7000 --invincible");
    fs::remove_all(damaged);
    EXPECT_EQ(seek.Status, 1) << seek.Out;
    std::vector<std::string> others;
    const auto lines = SeekLines(seek.Out, others);
    EXPECT_EQ(lines.size(), 9u) << "the other stages are sought: " << seek.Out;
    ASSERT_EQ(others.size(), 1u) << seek.Out;
    EXPECT_EQ(others[0], "stage=3 lap=1: replay differs at frame 600");
}

// A whole two-lap game: every stage file starts from the counters the game reached, and each is
// sought to the boss without a difference; the first stage is the game's own start, so it lands
// on the straight game's digest.
TEST(SeekRecordedGame, EveryStageOfATwoLapGameSeeksWithoutADifference) {
    const fs::path game = TempPath("seek_two_laps");
    fs::remove_all(game);
    const std::string args = "--game --input autopilot --invincible";
    ASSERT_EQ(RunSim(args + " --record " + game.string()).Status, 0);
    for (const int target : {1234, 7000}) {
        const SimRun seek =
            RunSim("--verify " + game.string() + " --seek " + std::to_string(target) + " --invincible");
        EXPECT_EQ(seek.Status, 0) << seek.Out;
        std::vector<std::string> others;
        const auto lines = SeekLines(seek.Out, others);
        ASSERT_EQ(lines.size(), 10u) << seek.Out;
        for (const auto& [where, line] : lines)
            EXPECT_EQ(line.Frame, target) << where.first << "/" << where.second;
        const SimRun straight = RunSim(args + " --frames " + std::to_string(target));
        EXPECT_EQ(lines.at({0, 0}).Digest, straight.Summary.at("digest"));
    }
    fs::remove_all(game);
}

} // namespace
