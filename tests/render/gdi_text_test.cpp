#include "render_fixtures.h"

#include "game/render/display.h"
#include "game/render/gdi_text.h"
#include "platform/fonts/system_fonts.h"

#include <gtest/gtest.h>

#include <string>

using namespace md;

namespace {

class GdiTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rendertest::UseScreenMode(true);
        CreateGameFonts();
    }
    void TearDown() override {
        ReleaseGameFonts();
        Display = DisplayState{};
    }

    struct Box {
        int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
        int Changed = 0;
        bool OnlyColour = true; // every changed pixel a shade of the text colour over black
    };
    static Box Scan(uint32_t bgr) {
        Box b;
        const platform::Surface& s = Display.BackSurface;
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x) {
                const uint32_t p = platform::UnmapColour(s.BitsPerPixel, platform::GetPixel(s, x, y));
                if (p == 0) continue;
                ++b.Changed;
                b.Left = std::min(b.Left, x);
                b.Top = std::min(b.Top, y);
                b.Right = std::max(b.Right, x + 1);
                b.Bottom = std::max(b.Bottom, y + 1);
                for (int shift : {0, 8, 16})
                    if (((p >> shift) & 0xFF) > ((bgr >> shift) & 0xFF)) b.OnlyColour = false;
            }
        return b;
    }
};

} // namespace

TEST_F(GdiTextTest, TheThreeFacesResolveToTheStandInFamilies) {
    for (const char* family : {"IPAPGothic", "IPAPMincho", "IPAMincho"}) {
        std::string matched;
        EXPECT_FALSE(platform::ResolveFontFile(family, false, &matched).empty()) << family;
        EXPECT_EQ(matched, family);
    }
    EXPECT_GE(GdiFonts.MenuFont.Handle, 0);
    EXPECT_GE(GdiFonts.TitleFont.Handle, 0);
    EXPECT_GE(GdiFonts.GameOverFont.Handle, 0);
    EXPECT_LT(CreateGdiFont("Unknown Face", 12, false).Handle, 0);
}

// Bold is synthesised only for a face without a bold weight of its own (the stand-in gothic);
// a face that has one is not emboldened twice.
TEST_F(GdiTextTest, SyntheticBoldOnlyWhereTheFaceHasNoBold) {
    struct Case {
        const char* Family;
        bool Bold, Embolden;
    };
    const Case cases[] = {
        {"IPAPGothic",  true,  true },
        {"IPAPGothic",  false, false},
        {"DejaVu Sans", true,  false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Family << (c.Bold ? " bold" : ""));
        std::string matched;
        bool embolden = !c.Embolden;
        ASSERT_FALSE(platform::ResolveFontFile(c.Family, c.Bold, &matched, &embolden).empty());
        if (matched != c.Family) GTEST_SKIP() << c.Family << " is not installed";
        EXPECT_EQ(embolden, c.Embolden);
    }
}

TEST_F(GdiTextTest, DrawsInItsColourAtItsPlaceWithATransparentBackground) {
    // Cyan: red 0, green 255, blue 255 (0xFFFF00 with red in the low byte).
    DrawGdiText(10, 20, " [決定]：戻る", 0xFFFF00, GdiFonts.MenuFont);
    const Box b = Scan(0xFFFF00);
    ASSERT_GT(b.Changed, 50);
    EXPECT_TRUE(b.OnlyColour);
    EXPECT_GE(b.Left, 10);
    EXPECT_GE(b.Top, 20);
    EXPECT_LE(b.Bottom, 20 + 20); // a 16-pixel font fits its row
    // Red stays 0 everywhere: the colour's low byte is red.
    for (uint32_t p : Display.BackSurface.Pixels32) EXPECT_EQ(p & 0xFF0000, 0u);

    // Size steps: the 42-point title face is taller than the 12-point menu face.
    platform::FillSurface(Display.BackSurface, 0);
    DrawGdiText(15, 96, "ＭＯＯＮ", 0xFFFFFF, GdiFonts.TitleFont);
    const Box title = Scan(0xFFFFFF);
    EXPECT_GT(title.Bottom - title.Top, 40);
    EXPECT_LE(title.Bottom - title.Top, 60);

    // The background stays where no glyph is.
    platform::FillSurface(Display.BackSurface, 0x404040);
    DrawGdiText(0, 0, "I", 0x000000, GdiFonts.GameOverFont);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 300, 300), 0x404040u);
}

TEST_F(GdiTextTest, FullScreenShiftsBy140AndFailuresAreSilent) {
    rendertest::UseScreenMode(false);
    DrawGdiText(0, 0, "MENU", 0xFFFFFF, GdiFonts.MenuFont);
    const Box b = Scan(0xFFFFFF);
    ASSERT_GT(b.Changed, 0);
    EXPECT_GE(b.Left, 140);
    EXPECT_LT(b.Left, 150);

    platform::FillSurface(Display.BackSurface, 0);
    DrawGdiText(0, 0, "MENU", 0xFFFFFF, GdiFont{});             // a font that was never created
    DrawGdiText(0, 0, "", 0xFFFFFF, GdiFonts.MenuFont);         // nothing to draw
    DrawGdiText(900, 900, "MENU", 0xFFFFFF, GdiFonts.MenuFont); // wholly off the surface
    EXPECT_EQ(Scan(0xFFFFFF).Changed, 0);
}

// In full screen the frame's band holds every pixel the text changed, and text inside the
// playfield leaves the band at the playfield with its border bars.
TEST_F(GdiTextTest, FullScreenBandHoldsTheDrawnGlyphsAndNoMore) {
    rendertest::UseScreenMode(false);
    struct Case {
        int32_t X;
        const char* Text;
        bool Title;
        bool Inside; // wholly inside the playfield
    };
    const Case cases[] = {
        {15,   "ＭＯＯＮＬＩＴＥ",                                  true,  true },
        {300,  " [決定]：ﾌﾟﾚｲ開始 [ｷｬﾝｾﾙ]：戻る", false, false},
        {-130, "MENU",                                                      false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        platform::FillSurface(Display.BackSurface, 0);
        TakeLitColumns();
        DrawGdiText(c.X, 100, c.Text, 0xFFFFFF, c.Title ? GdiFonts.TitleFont : GdiFonts.MenuFont);
        const Box b = Scan(0xFFFFFF);
        ASSERT_GT(b.Changed, 0);
        const platform::ColumnBand band = TakeLitColumns();
        EXPECT_LE(band.Left, b.Left);
        EXPECT_GE(band.Right, b.Right);
        if (c.Inside) {
            EXPECT_EQ(band.Right, 504);
        }
    }
}
