// The font sheet's areas: text glyphs, box and icon glyphs, curtain tiles, star and marker dots.
#include <gtest/gtest.h>

#include "generated.h"

namespace assetgen::testing {
namespace {

int Visible(const Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += img.At(x, y) != 0;
    return n;
}

// Cell of a character: styles 0 and 1 from code 32, glyph set 10 from "0".
int CellX(int code, int base) {
    return 12 * ((code - base) % 16);
}
int CellY(int code, int base, int top) {
    return top + 16 * ((code - base) / 16);
}

TEST(AssetgenFont, EveryPrintableCharacterHasAGlyphInBothStyles) {
    const Image font = Picture("Font.bmp");
    ASSERT_EQ(font.Width, 256);
    ASSERT_EQ(font.Height, 272);
    for (int style = 0; style < 2; ++style) {
        EXPECT_EQ(Visible(font, CellX(' ', 32), CellY(' ', 32, 96 * style), 12, 16), 0)
            << "space, style " << style;
        for (int code = '!'; code <= '~'; ++code)
            EXPECT_GT(Visible(font, CellX(code, 32), CellY(code, 32, 96 * style), 12, 16), 4)
                << "code " << code << ", style " << style;
    }
    // The two styles differ (colour), so style 1 is not a copy of style 0.
    int same = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x) same += font.At(x, y) != 0 && font.At(x, y) == font.At(x, y + 96);
    EXPECT_LT(same, 200);
}

TEST(AssetgenFont, BoxPiecesBarAndIconsAreDrawn) {
    const Image font = Picture("Font.bmp");
    for (int code = '0'; code <= ';'; ++code)
        EXPECT_GT(Visible(font, CellX(code, 48), CellY(code, 48, 192), 12, 16), 40)
            << static_cast<char>(code);
    // The interior fill covers its whole cell: no star shows through a box.
    EXPECT_EQ(Visible(font, CellX('8', 48), CellY('8', 48, 192), 12, 16), 12 * 16);
    // The edges meet their neighbours: the top edge's full top row, the left edge's full left column.
    EXPECT_EQ(Visible(font, CellX('6', 48), CellY('6', 48, 192), 12, 1), 12);
    EXPECT_EQ(Visible(font, CellX('4', 48), CellY('4', 48, 192), 1, 16), 16);
    for (const char* pair : {"PQ", "TU", "XY", "\\]"}) {
        const int code = static_cast<unsigned char>(pair[0]);
        EXPECT_GT(Visible(font, CellX(code, 48), CellY(code, 48, 192), 24, 16), 20) << pair;
        EXPECT_EQ(CellX(pair[1], 48), CellX(code, 48) + 12) << pair << " sits side by side";
    }
}

TEST(AssetgenFont, CurtainTilesDitherOneColourAtEightDensities) {
    const Image font = Picture("Font.bmp");
    uint32_t colour = 0;
    for (int t = 0; t < 8; ++t) {
        const int lit = Visible(font, 192, 16 * t, 60, 16);
        EXPECT_EQ(lit, 60 * 16 * 2 * (t + 1) / 16) << "level " << t;
        for (int y = 16 * t; y < 16 * t + 16; ++y)
            for (int x = 192; x < 252; ++x) {
                const uint32_t p = font.At(x, y);
                if (!p) continue;
                if (!colour) colour = p;
                EXPECT_EQ(p, colour);
                // Ordered dither: what a level lights stays lit at every denser level.
                if (t < 7) {
                    EXPECT_NE(font.At(x, y + 16), 0u) << x << "," << y;
                }
            }
    }
}

TEST(AssetgenFont, StarDotsAndTwoMarkerPhases) {
    const Image font = Picture("Font.bmp");
    for (int c = 0; c < 4; ++c) EXPECT_GT(Visible(font, 252, 3 * c, 3, 3), 0) << "star colour " << c;
    EXPECT_GT(Visible(font, 252, 12, 4, 4), 8);
    EXPECT_GT(Visible(font, 252, 16, 4, 4), 8);
    bool differ = false;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) differ |= font.At(252 + x, 12 + y) != font.At(252 + x, 16 + y);
    EXPECT_TRUE(differ) << "the marker must blink";
    // The marker's centre is high-contrast white in one phase.
    EXPECT_TRUE(font.At(253, 13) == 0xFFFFFF || font.At(253, 17) == 0xFFFFFF);
}

} // namespace
} // namespace assetgen::testing
