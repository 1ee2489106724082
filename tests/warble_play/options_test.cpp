/*
 * Runs the command-line parser on short argument lists and checks its result, its message and the
 * values it stores. The first test walks a table of accepted and refused lines; the second reads
 * back the options of one wave file line.
 */
#include "tools/warble-play/options.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Args leaves out the program name, which the loop adds. Ok and Error are checked separately,
// because a request for help also returns false but gives no reason.
struct Case {
    std::vector<const char*> Args;
    bool Ok;
    const char* Error; // expected message, "" for --help
};

TEST(WarblePlayOptions, CommandLines) {
    const Case cases[] = {
        {{"song.mid"},                               true,  ""                                             },
        {{"song.mid", "--loop", "--tempo", "150"},   true,  ""                                             },
        {{"s.MID", "--key", "-12", "--seek", "480"}, true,  ""                                             },
        {{"--help"},                                 false, ""                                             },
        {{},                                         false, "no file given"                                },
        {{"a.mid", "b.mid"},                         false, "one file at a time"                           },
        {{"a.mid", "--tempo"},                       false, "--tempo needs a whole number from 1 to 100000"},
        {{"a.mid", "--tempo", "0"},                  false, "--tempo needs a whole number from 1 to 100000"},
        {{"a.mid", "--volume", "12x"},               false, "--volume needs a whole number from 0 to 200"  },
        {{"a.mid", "--key", "49"},                   false, "--key needs a whole number from -48 to 48"    },
        {{"a.mid", "--fast"},                        false, "unknown option --fast"                        },
        {{"boom.WAV", "--key", "2"},                 false, "--key and --seek apply to songs only"         },
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"warble-play"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        // Options and error text are new for each row, so a setting or message left by one line
        // cannot make the next one pass.
        warble_play::Options o;
        std::string error;
        const bool ok = warble_play::Parse(static_cast<int>(argv.size()), argv.data(), o, error);
        SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args[0]);
        EXPECT_EQ(ok, c.Ok);
        EXPECT_EQ(error, c.Error);
    }
}

TEST(WarblePlayOptions, ValuesAndKind) {
    const char* argv[] = {"warble-play", "x.wav", "--loop", "--tempo", "50", "--volume", "0"};
    warble_play::Options o;
    std::string error;
    // The 7 counts the entries of argv, program name included. Volume 0 is the lowest accepted
    // value and must arrive as 0.
    ASSERT_TRUE(warble_play::Parse(7, argv, o, error));
    EXPECT_TRUE(o.Wave);
    EXPECT_TRUE(o.Loop);
    EXPECT_EQ(o.TempoPercent, 50);
    EXPECT_EQ(o.VolumePercent, 0);
    EXPECT_EQ(o.Path, "x.wav");
}

} // namespace
