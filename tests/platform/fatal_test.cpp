#include "platform/headless/headless_platform.h"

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
