#include "platform/headless/headless_platform.h"
#include "platform/single_instance.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(Fatal, WritesOneLineShowsTheBoxAndExitsNonZero) {
    EXPECT_EXIT(
        {
            static platform::HeadlessPlatform plat;
            platform::InstallPlatform(&plat);
            platform::Fatal("cannot read Data/Graphics/Font.bmp");
        },
        ::testing::ExitedWithCode(1), "^moonlite-drift: cannot read Data/Graphics/Font.bmp\n$");
}

// The error box may run in a forked child that outlives the program: the single-instance lock is
// let go before the box shows, so a later start is never kept out by a box left on screen.
TEST(Fatal, TheErrorBoxNeverHoldsTheSingleInstanceLock) {
    struct BoxThatTriesTheLock : platform::HeadlessPlatform {
        void ShowErrorBox(const std::string&, const std::string&) override {
            const platform::SingleInstanceLock next("md-fatal-test-" + std::to_string(::getpid()));
            std::fputs(next.Acquired() ? "a start during the box gets the lock\n" : "the lock is held\n",
                       stderr);
        }
    };
    EXPECT_EXIT(
        {
            static BoxThatTriesTheLock plat;
            static platform::SingleInstanceLock lock("md-fatal-test-" + std::to_string(::getpid()));
            if (!lock.Acquired()) std::exit(3);
            platform::InstallPlatform(&plat);
            platform::Fatal("cannot read Data/Graphics/Font.bmp");
        },
        ::testing::ExitedWithCode(1), "\na start during the box gets the lock\n$");
}

TEST(Fatal, ThrowsInsteadWhenATestAsks) {
    platform::HeadlessPlatform plat;
    platform::InstallPlatform(&plat);
    platform::SetFatalThrowsForTests(true);
    try {
        platform::Fatal("bad file");
        ADD_FAILURE() << "Fatal returned";
    } catch (const platform::FatalError& e) {
        EXPECT_EQ(e.What, "bad file");
    }
    platform::SetFatalThrowsForTests(false);
    platform::InstallPlatform(nullptr);
    EXPECT_TRUE(plat.ErrorBoxes.empty()) << "no box when the error is caught";
}

} // namespace
