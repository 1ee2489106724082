// Games recorded by md-sim --record, copied into a ranking position and replayed by the program's
// own replay starter: each opens at the stage and lap it was recorded from, with the recorded
// counters, agrees with every stored digest on the way and ends as md-sim's run ended.
#include "game_fixture.h"

#include "game/items/items.h"
#include "game/persistence/replay_files.h"
#include "game/session/simulator.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace md;
using gametest::GameTest;

// The key=value pairs of md-sim's last stdout line; empty when it fails.
std::map<std::string, std::string> RunSim(const std::string& args) {
    // Every failure path returns this map still empty, which is what the caller tests for.
    std::map<std::string, std::string> summary;
    FILE* p = ::popen((std::string(MD_SIM_PATH) + " " + args).c_str(), "r");
    if (p == nullptr) return summary;
    std::string out, line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    // The output is read to its end before closing, so md-sim cannot block on a full pipe. A
    // non-zero exit discards everything it printed.
    if (::pclose(p) != 0) return summary;
    std::istringstream lines(out), last;
    std::string lastLine;
    while (std::getline(lines, line))
        if (!line.empty()) lastLine = line;
    last.str(lastLine);
    std::string pair;
    while (last >> pair) {
        // Splits at the first equals sign, so score=1200 becomes the key score with the text 1200.
        // Words without one are ignored.
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) summary[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return summary;
}

// Filled by the hooks and the pump callback, which capture nothing and so need a global. The -1
// values mark what was never recorded, since 0 is a valid lap, stage or count.
struct Watch {
    bool Started = false;
    int32_t FirstLap = -1, FirstStage = -1, FirstLives = -1, FirstBombs = -1;
    int32_t DigestsMatched = 0, DigestsDiffering = 0;
    bool Paused = false, GameOver = false;
    int32_t EndScore = 0, EndLives = -1, EndBombs = -1, EndLap = -1, EndStage = -1;
};
Watch watch;

// Copies the counters at the moment play stops, before StartReplay returns, then sets PlayEnd to
// leave the loop. Both ways of ending come through here.
void RecordEnd() {
    watch.EndScore = Player.Score;
    watch.EndLives = Player.Lives;
    watch.EndBombs = Player.BombStock;
    watch.EndLap = GameFlow.Lap;
    watch.EndStage = GameFlow.StageIndex;
    LoopFlags.PlayEnd = True16;
}

class RecordedGame : public GameTest {};

TEST_F(RecordedGame, EveryGameMdSimRecordsReplaysInTheProgramAsItRan) {
    const struct {
        const char* Args;
        int32_t Lap, Stage; // where the recording begins
    } runs[] = {
        {"--stage 3 --lap 1",           1, 3}, // lap 2 alone: once opened at lap 1 with no lives or bombs
        {"--game --lap 1",              1, 0}, // a whole game from lap 2
        {"--stage 4 --lap 1 --seed 77", 1, 4},
        {"--stage 0 --lap 0",           0, 0},
        {"--game --lap 0",              0, 0},
        {"--stage 2 --lap 0 --seed 5",  0, 2},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Args);
        SetUp();
        BuildItemPrototype();
        // md-sim records straight into the folder of ranking position 0, so LoadRanking must run
        // after it to find the entry that StartReplay(0) plays.
        const std::filesystem::path folder = ReplayFolder() / PositionFolderName(0);
        const auto sim = RunSim(std::string(run.Args) + " --input autopilot --record " + folder.string());
        ASSERT_FALSE(sim.empty()) << "md-sim failed";
        LoadRanking();
        ASSERT_EQ(Ranking.RankingTable[0].Used, 1);

        // Cleared for each run, or Started would stay set and the opening values of the previous
        // run would be compared.
        watch = Watch{};
        Simulator.SimNoDrawing = True16;
        // Pausing means the recorded input ran out. The counters are still taken so that the
        // replay ends, and the flag fails the test below.
        GameHooks.PauseLoop = [] {
            watch.Paused = true;
            RecordEnd();
        };
        GameHooks.GameOverLoop = [] {
            watch.GameOver = true;
            RecordEnd();
        };
        plat.OnPump = [](platform::HeadlessPlatform&, int n) {
            ASSERT_LT(n, 40000) << "the replay did not end";
            // Only the first pump in replay mode is recorded, before play can change the lives or
            // bombs.
            if (!watch.Started && GameFlow.PlaybackMode == PlaybackReplay) {
                watch.Started = true;
                watch.FirstLap = GameFlow.Lap;
                watch.FirstStage = GameFlow.StageIndex;
                watch.FirstLives = Player.Lives;
                watch.FirstBombs = Player.BombStock;
            }
            // A stored digest is compared only when the stage has reached its frame. Other digests
            // are skipped and count neither way.
            for (const StageDigest& d : ReplayFiles.LoadedDigests) {
                if (d.Frame != ReplayFiles.StageFrames) continue;
                (d == ReplayFiles.LastDigest ? watch.DigestsMatched : watch.DigestsDiffering) += 1;
            }
        };
        StartReplay(0);

        EXPECT_EQ(watch.FirstLap, run.Lap);
        EXPECT_EQ(watch.FirstStage, run.Stage);
        // Every run must open with 2 lives and 3 bombs, including those that begin on a later
        // stage or lap.
        EXPECT_EQ(watch.FirstLives, 2);
        EXPECT_EQ(watch.FirstBombs, 3);
        // Guards the next check, since a replay that never compared a digest would also have none
        // differing.
        EXPECT_GT(watch.DigestsMatched, 5);
        EXPECT_EQ(watch.DigestsDiffering, 0);
        EXPECT_TRUE(watch.GameOver) << "the recorded run ended in a game over";
        EXPECT_FALSE(watch.Paused) << "the input ran out before the recorded end";
        // The summary holds text, so the numbers are converted before comparing. A missing key
        // makes at() throw and fails the test.
        EXPECT_EQ(std::to_string(watch.EndScore), sim.at("score"));
        EXPECT_EQ(std::to_string(watch.EndLives), sim.at("lives"));
        EXPECT_EQ(std::to_string(watch.EndBombs), sim.at("bombs"));
        EXPECT_EQ(std::to_string(watch.EndLap), sim.at("lap"));
        EXPECT_EQ(std::to_string(watch.EndStage), sim.at("stage"));
    }
}

} // namespace
