// A few frames of a stage start, drawn with the generated sheets, compared with stored images.
//
// Regenerate the stored image after an intended change of the drawing (or of the generated art):
//   MD_UPDATE_GOLDEN=1 build/tests/game/game_tests --gtest_filter='StageStartGolden.*'
// (it writes tests/game/golden/stage_start.bmp: look at it before committing it).
#include "bmp_writer.h"
#include "game_fixture.h"
#include "golden_compare.h"

#include "game/input/scan_codes.h"
#include "game/render/bmp_decoder.h"
#include "game/render/images.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace md;
namespace fs = std::filesystem;

class StageStartGolden : public gametest::GameTest {
  protected:
    fs::path data;
    void SetUp() override {
        GameTest::SetUp();
        data = gametest::CopyOfDistData();
        platform::SetProgramDirForTests(data);
        LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
        LoadSpriteSheets();
    }
    void TearDown() override {
        platform::SetProgramDirForTests({});
        fs::remove_all(data);
        GameTest::TearDown();
    }
};

// Frames side by side: the banner over the blinking ship flying in, the options spreading, the
// ship steered left with both shots held and the options swinging ahead.
TEST_F(StageStartGolden, FirstFramesOfAFullGame) {
    const int shots[] = {52, 66, 90};
    constexpr int count = sizeof shots / sizeof shots[0];
    DecodedImage actual;
    actual.Width = 360 * count;
    actual.Height = 480;
    actual.Pixels.assign(static_cast<size_t>(actual.Width) * 480, 0);

    plat.Clock = 5000;
    BeginGame(PlaybackLive);
    int frame = 0;
    std::vector<uint32_t> xrgb;
    for (int i = 0; i < count; ++i) {
        while (frame < shots[i]) {
            if (frame == 70) {
                Hold(KeyCursorLeft);
                Hold(44);
                Hold(45);
            }
            ASSERT_TRUE(Frames(1));
            ++frame;
        }
        platform::ConvertToXrgb(Display.BackSurface, xrgb);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 360; ++x)
                actual.Pixels[static_cast<size_t>(y) * actual.Width + 360 * i + x] =
                    xrgb[static_cast<size_t>(y) * 360 + x];
    }

    bmptest::ExpectMatchesGolden(actual, fs::path(MD_GAME_GOLDEN_DIR) / "stage_start.bmp");
}

} // namespace
