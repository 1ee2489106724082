// The menu screens drawn with the generated sheets and the system fonts, compared with a stored
// image: the title, stage select, the option screen on a button row, the retire confirmation.
// They are drawn with the Japanese catalog, whatever the machine's locale (DrawnScreenTest).
//
// Regenerate the stored image after an intended change of the drawing (or of the generated art):
//   MD_UPDATE_GOLDEN=1 build/tests/screens/screens_tests --gtest_filter='ScreensGolden.*'
// (it writes tests/screens/golden/screens.bmp: look at it before committing it).
#include "bmp_writer.h"
#include "golden_compare.h"
#include "screen_fixture.h"

#include "game/objects/random.h"
#include "game/render/bmp_decoder.h"
#include "game/render/gdi_text.h"
#include "game/render/images.h"
#include "game/shell/main_loop.h"

#include <filesystem>

namespace {

using namespace md;
namespace fs = std::filesystem;

class ScreensGolden : public screentest::DrawnScreenTest {
  protected:
    DecodedImage sheet;
    int shots = 0;
    static constexpr int Count = 4;

    void SetUp() override {
        DrawnScreenTest::SetUp();
        ReseedRandom(-5000); // the stars of the title
        sheet.Width = 360 * Count;
        sheet.Height = 480;
        sheet.Pixels.assign(static_cast<size_t>(sheet.Width) * 480, 0);
    }
    // The picture of the frame before frame f goes into the next column of the sheet.
    void Shoot(int f) {
        Then(f, [this] {
            std::vector<uint32_t> xrgb;
            platform::ConvertToXrgb(Display.BackSurface, xrgb);
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 360; ++x)
                    sheet.Pixels[static_cast<size_t>(y) * sheet.Width + 360 * shots + x] =
                        xrgb[static_cast<size_t>(y) * 360 + x];
            ++shots;
        });
    }
    void Taps(int& f, uint8_t key, int n) {
        for (int i = 0; i < n; ++i, f += 2) Tap(f, key);
    }
};

TEST_F(ScreensGolden, TitleStageSelectOptionAndRetire) {
    plat.Clock = 5000;
    Ranking.RankingTable[0].Score = 1234560;
    int f = 36;
    Shoot(f); // the title: the ring turned by 36 degrees, the logo shade rising
    Taps(f, KeyCursorDown, 2);
    Taps(f, KeyEnter, 1); // OPTION
    Taps(f, KeyCursorDown, 5);
    Shoot(f += 10); // the shot 2 row with its assignment help
    Taps(f, KeyEscape, 1);
    Taps(f, KeyCursorUp, 2);
    Taps(f, KeyEnter, 1); // START
    Taps(f, KeyCursorDown, 4);
    Shoot(f += 10); // stage select on STAGE 4
    Taps(f, KeyEnter, 1);
    f += 60;
    Taps(f, KeyEscape, 1);
    Taps(f, KeyCursorDown, 1);
    Taps(f, KeyEnter, 1);
    Shoot(f); // the retire confirmation over the frozen game
    Then(f, [this] { plat.PressKey(KeyF12); });
    MainLoop();
    ASSERT_EQ(shots, Count);
    bmptest::ExpectMatchesGolden(sheet, fs::path(MD_SCREENS_GOLDEN_DIR) / "screens.bmp");
}

} // namespace
