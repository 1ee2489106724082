// md-sim as a program: its summary line, its status on bad arguments, every stage reaching its
// boss, and the per-frame enemy count of one stage kept as a golden trace
// (MD_UPDATE_GOLDEN=1 rewrites it).
#include "sim_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

using simtest::ReadFile;
using simtest::RunSim;
using simtest::SimRun;
using simtest::TempPath;

TEST(MdSim, SummaryLineHasEveryKeyInOrder) {
    const SimRun r = RunSim("--stage 0 --frames 10");
    ASSERT_EQ(r.Status, 0);
    const std::string keys[] = {
        "frames",    "stage",  "lap",   "enemies_spawned", "enemies_destroyed",    "enemy_bullets_fired",
        "score",     "lives",  "bombs", "boss_frame",      "boss_destroyed_frame", "stages_cleared",
        "game_over", "digest", "fps"};
    std::size_t at = 0;
    for (const std::string& k : keys) {
        const std::size_t found = r.Out.find(k + "=", at);
        ASSERT_NE(found, std::string::npos) << k;
        at = found + 1;
    }
    EXPECT_EQ(r.Summary.at("frames"), "10");
    EXPECT_EQ(r.Summary.at("boss_frame"), "-1");
    EXPECT_EQ(r.Summary.at("digest").size(), 16u);
}

TEST(MdSim, BadArgumentsPrintTheUsageAndExitWithTwo) {
    for (const char* args : {"", "--stage 9", "--stage 0 --what"}) {
        const SimRun r = RunSim(args);
        EXPECT_EQ(r.Status, 2) << args;
        EXPECT_NE(ReadFile(TempPath("stderr")).find("usage: md-sim"), std::string::npos) << args;
    }
}

// --input takes a regular file and reads no more of it than the run plays; anything else ends the
// run at once with one line on stderr and status 2.
TEST(MdSim, TheInputFileIsARegularFileReadOnlyAsFarAsItPlays) {
    const std::string dir = TempPath("inputs");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/folder");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    struct Case {
        const char* Name;
        std::string Path;
    };
    const Case refused[] = {
        {"a missing file",          dir + "/missing"},
        {"an endless device",       "/dev/zero"     },
        {"a folder",                dir + "/folder" },
        {"a FIFO without a writer", dir + "/fifo"   },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        const SimRun r = RunSim("--stage 0 --frames 5 --input " + c.Path);
        EXPECT_EQ(r.Status, 2);
        const std::string err = ReadFile(TempPath("stderr"));
        EXPECT_EQ(err.rfind("md-sim: cannot read the input file " + c.Path + ": ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // A file longer than the run: its first frames are played, as with a file of just those.
    std::ofstream(dir + "/long", std::ios::binary) << std::string(5000, '\x10');
    std::ofstream(dir + "/short", std::ios::binary) << std::string(40, '\x10');
    const SimRun longRun = RunSim("--stage 0 --frames 40 --input " + dir + "/long");
    const SimRun shortRun = RunSim("--stage 0 --frames 40 --input " + dir + "/short");
    ASSERT_EQ(longRun.Status, 0);
    EXPECT_EQ(longRun.Summary.at("digest"), shortRun.Summary.at("digest"));
    std::filesystem::remove_all(dir);
}

TEST(MdSim, HelpPrintsTheUsageOnStdoutAndExitsWithZero) {
    for (const char* args : {"--help", "-h", "--stage 0 --help", "-h --stage 9"}) {
        SimRun r = RunSim(args);
        EXPECT_EQ(r.Status, 0) << args;
        EXPECT_EQ(r.Out.rfind("usage: md-sim", 0), 0u) << args << ": " << r.Out;
        EXPECT_NE(r.Out.find("--verify DIR"), std::string::npos) << args;
        // The usage names the summary's keys without values; a run would give frames a count.
        EXPECT_EQ(r.Summary["frames"], "") << args << ": nothing ran";
        EXPECT_EQ(ReadFile(TempPath("stderr")), "") << args;
    }
}

// The picture of the last frame: a binary PPM of the 360 x 480 playfield with the HUD drawn, and
// the same game as a run that draws nothing.
TEST(MdSim, ScreenshotWritesTheLastFramesPictureAndLeavesTheGameAlone) {
    const std::string shot = TempPath("shot.ppm");
    const SimRun drawn = RunSim("--stage 1 --input autopilot --frames 300 --screenshot " + shot);
    const SimRun plain = RunSim("--stage 1 --input autopilot --frames 300");
    ASSERT_EQ(drawn.Status, 0);
    EXPECT_EQ(drawn.Summary.at("digest"), plain.Summary.at("digest"));
    const std::string ppm = ReadFile(shot);
    const std::string header = "P6\n360 480\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 360u * 480u * 3u);
    ASSERT_EQ(ppm.substr(0, header.size()), header);
    // Rows 0..15 from column 97 on hold "SCORE" and its digits; somewhere below, the ship and stars.
    const auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t at = header.size() + (static_cast<size_t>(y) * 360 + x) * 3;
                n += (ppm[at] | ppm[at + 1] | ppm[at + 2]) != 0;
            }
        return n;
    };
    EXPECT_GT(lit(97, 0, 260, 16), 100) << "the score line";
    EXPECT_GT(lit(0, 16, 360, 480), 1000) << "the playfield";
    std::remove(shot.c_str());
    EXPECT_EQ(RunSim("--stage 0 --frames 1 --screenshot /no/such/folder/shot.ppm").Status, 2);
}

TEST(MdSim, EveryStageReachesItsBossAtFrameSevenThousand) {
    for (int stage = 0; stage < 5; ++stage) {
        const SimRun r =
            RunSim("--stage " + std::to_string(stage) + " --input none --invincible --frames 7001");
        ASSERT_EQ(r.Status, 0) << stage;
        EXPECT_EQ(r.Summary.at("boss_frame"), "7000") << stage;
        EXPECT_EQ(r.Summary.at("lives"), "2") << stage;
        EXPECT_NE(r.Summary.at("enemies_spawned"), "0") << stage;
    }
}

TEST(MdSim, SameArgumentsGiveTheSameDigest) {
    const SimRun a = RunSim("--stage 3 --lap 1 --seed 77 --input autopilot --frames 3000");
    const SimRun b = RunSim("--stage 3 --lap 1 --seed 77 --input autopilot --frames 3000");
    const SimRun c = RunSim("--stage 3 --lap 1 --seed 78 --input autopilot --frames 3000");
    ASSERT_EQ(a.Status, 0);
    EXPECT_EQ(a.Summary.at("digest"), b.Summary.at("digest"));
    EXPECT_NE(a.Summary.at("digest"), c.Summary.at("digest")) << "another seed, another game";
}

TEST(MdSim, StageZeroEnemyCountPerFrameMatchesItsGoldenTrace) {
    const std::string trace = TempPath("trace.csv");
    const SimRun r = RunSim("--stage 0 --input none --invincible --frames 7200 --trace " + trace);
    ASSERT_EQ(r.Status, 0);
    std::ifstream in(trace);
    std::string line, counts;
    int lines = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f;
        for (int i = 0; i < 4; ++i) std::getline(fields, f, ',');
        counts += f + "\n";
        ++lines;
    }
    EXPECT_EQ(lines, 7200);
    const std::string golden = std::string(MD_SIM_GOLDEN_DIR) + "/stage0_enemies.txt";
    if (const char* update = std::getenv("MD_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(golden) << counts;
        GTEST_SKIP() << "golden trace rewritten";
    }
    const std::string expected = ReadFile(golden);
    ASSERT_FALSE(expected.empty()) << "no golden trace: run with MD_UPDATE_GOLDEN=1";
    if (counts != expected) {
        std::istringstream got(counts), want(expected);
        std::string g, w;
        for (int frame = 1; std::getline(want, w); ++frame) {
            std::getline(got, g);
            ASSERT_EQ(g, w) << "enemies at frame " << frame;
        }
    }
}
