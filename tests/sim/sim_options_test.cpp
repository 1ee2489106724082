/*
 * Checks how a command line becomes a SimOptions, without running a simulation. Split turns a
 * literal line into the argument list, ParseSimOptions fills the options or returns false with an
 * error text, and the tests inspect both. Accepted lines are checked field by field, while refused
 * ones need only a false result and a non-empty message.
 */
#include "sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sim::InputKind;
using sim::ParseSimOptions;
using sim::SimOptions;

namespace {

// Breaks only at spaces and has no quoting, so no argument in these tests can contain a space.
// Runs of spaces yield no empty words, and "" yields an empty list, which stands for a program
// started without arguments.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it to push it out.
    if (!word.empty()) out.push_back(word);
    return out;
}

} // namespace

TEST(SimOptions, ReadsEveryOption) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(
        ParseSimOptions(Split("--stage 3 --lap 1 --seed -7 --frames 100 --input fire --invincible --draw "
                              "--trace t.csv"),
                        o, error))
        << error;
    EXPECT_FALSE(o.WholeGame);
    EXPECT_EQ(o.Stage, 3);
    EXPECT_EQ(o.Lap, 1);
    EXPECT_EQ(o.Seed, -7);
    EXPECT_EQ(o.Frames, 100);
    EXPECT_EQ(o.Input, InputKind::Fire);
    EXPECT_TRUE(o.Invincible);
    EXPECT_TRUE(o.Draw);
    EXPECT_EQ(o.TracePath, "t.csv");

    // Reuses the o filled above on purpose: the seed going from -7 back to 1 and the frames from
    // 100 to -1 show that each parse starts from the defaults.
    ASSERT_TRUE(ParseSimOptions(Split("--game --input replay.bin"), o, error));
    EXPECT_TRUE(o.WholeGame);
    EXPECT_EQ(o.Seed, 1) << "the default seed";
    EXPECT_EQ(o.Frames, -1);
    EXPECT_EQ(o.Input, InputKind::File);
    EXPECT_EQ(o.InputFile, "replay.bin");
    ASSERT_TRUE(ParseSimOptions(Split("--input autopilot --stage 0"), o, error));
    EXPECT_EQ(o.Input, InputKind::Autopilot);
    EXPECT_EQ(o.SeekFrame, -1);
    ASSERT_TRUE(ParseSimOptions(Split("--verify game --seek 7000 --invincible"), o, error)) << error;
    EXPECT_EQ(o.VerifyDir, "game");
    EXPECT_EQ(o.SeekFrame, 7000);
}

TEST(SimOptions, ScreenshotDrawsEveryFrame) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions(Split("--stage 1 --screenshot shot.ppm"), o, error)) << error;
    EXPECT_EQ(o.ScreenshotPath, "shot.ppm");
    EXPECT_TRUE(o.Draw) << "the picture is composed only when frames are drawn";
}

TEST(SimOptions, HelpEndsTheReading) {
    for (const char* line : {"--help", "-h", "--game --help", "--help --stage 9 --what"}) {
        SimOptions o;
        std::string error;
        ASSERT_TRUE(ParseSimOptions(Split(line), o, error)) << "'" << line << "': " << error;
        EXPECT_TRUE(o.Help) << "'" << line << "'";
        EXPECT_FALSE(o.WholeGame) << "'" << line << "': the options before it are dropped";
    }
    SimOptions o;
    std::string error;
    // Arguments are read left to right, so the bad stage is met before the help option; with
    // --help first, the same stage 9 is never looked at.
    EXPECT_FALSE(ParseSimOptions(Split("--stage 9 --help"), o, error))
        << "a bad argument before it is still refused";
}

TEST(SimOptions, RefusesBadArguments) {
    const char* bad[] = {
        "",
        "--stage 5",
        "--stage -1",
        "--stage two",
        "--stage 1 --game",
        "--stage",
        "--game --lap 2",
        "--game --seed 99999999999",
        "--game --frames -3",
        "--game --frames 10x",
        "--game --trace",
        "--game --input",
        "--game --fast",
        "--game --screenshot",
        "--verify stored --screenshot shot.ppm",
        "game",
        "--stage 0 --seek 10", // --seek only with --verify
        "--verify game --seek",
        "--verify game --seek -1",
        "--verify game --seek 3000000000",
    };
    for (const char* line : bad) {
        SimOptions o;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(Split(line), o, error)) << "'" << line << "'";
        EXPECT_FALSE(error.empty()) << "'" << line << "'";
    }
}
