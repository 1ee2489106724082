/*
 * Checks that reading an argument list yields the right run decision, exit status, output and
 * error text, and screen mode. A table pairs argument lists with expected results, and each row is
 * read afresh and compared field by field. The help text is then read once more to check its
 * contents and length.
 */
#include "game/shell/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, OptionsGiveExitStatusOutputAndScreenMode) {
    // Just the opening line of the usage: rows match it as a prefix, so the lines after it can
    // change without touching the table.
    const std::string usage = "Usage: moonlite-drift [--window | --fullscreen]\n";
    const std::string version = std::string("moonlite-drift ") + MD_TEST_VERSION + "\n";
    struct Row {
        std::vector<std::string> args;
        bool run;
        int status;
        std::string outStart, errStart;
        // 1 is window, 0 full screen, and the last option given wins; -1 means no choice, also
        // when a help request or a bad argument follows "--window".
        int32_t mode;
    };
    // clang-format off
    const Row rows[] = {
        {{},                           true,  0, "",      "",                                          -1},
        {{"--window"},                 true,  0, "",      "",                                           1},
        {{"--fullscreen"},             true,  0, "",      "",                                           0},
        {{"--window", "--fullscreen"}, true,  0, "",      "",                                           0},
        {{"--fullscreen", "--window"}, true,  0, "",      "",                                           1},
        {{"--help"},                   false, 0, usage,   "",                                          -1},
        {{"-h"},                       false, 0, usage,   "",                                          -1},
        {{"--window", "--help"},       false, 0, usage,   "",                                          -1},
        {{"--version"},                false, 0, version, "",                                          -1},
        {{"--windowed"},               false, 2, "",      "moonlite-drift: unknown argument '--windowed'\n" + usage, -1},
        {{"--window", "stage2"},       false, 2, "",      "moonlite-drift: unknown argument 'stage2'\n" + usage,     -1},
        {{""},                         false, 2, "",      "moonlite-drift: unknown argument ''\n" + usage,           -1},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Quoting each argument keeps an empty one visible in a failure message, as ''.
        std::string where;
        for (const std::string& a : r.args) where += " '" + a + "'";
        const md::CommandLine c = md::ReadCommandLine(r.args);
        EXPECT_EQ(c.Run, r.run) << where;
        EXPECT_EQ(c.ExitStatus, r.status) << where;
        EXPECT_EQ(c.Out.substr(0, r.outStart.size()), r.outStart) << where;
        // An empty expected start matches any text in the prefix check, so emptiness is compared
        // separately; otherwise stray output would pass.
        EXPECT_EQ(c.Out.empty(), r.outStart.empty()) << where;
        EXPECT_EQ(c.Err.substr(0, r.errStart.size()), r.errStart) << where;
        EXPECT_EQ(c.Err.empty(), r.errStart.empty()) << where;
        EXPECT_EQ(c.ScreenMode, r.mode) << where;
    }
    // The whole usage is on one screen and names every option.
    const std::string help = md::ReadCommandLine({"--help"}).Out;
    for (const char* option : {"--window", "--fullscreen", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_LE(std::count(help.begin(), help.end(), '\n'), 12);
}

} // namespace
