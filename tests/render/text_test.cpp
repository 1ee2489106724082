#include "render_fixtures.h"

#include "game/render/display.h"
#include "game/render/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace md;

namespace {

// Each 12 x 16 cell of the font sheet is filled with a colour naming its cell: 1 + column + 32 x row.
uint32_t CellColour(int column, int row) {
    return static_cast<uint32_t>(1 + column + 32 * row);
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { UseMode(true); }
    void TearDown() override { Display = DisplayState{}; }

    static void UseMode(bool windowed) {
        rendertest::UseScreenMode(windowed);
        const int bpp = windowed ? 32 : 16;
        platform::Surface font = platform::CreateSurface(256, 272, bpp);
        for (int row = 0; row < 17; ++row)
            for (int column = 0; column < 21; ++column)
                platform::FillRect(font, {12 * column, 16 * row, 12 * column + 12, 16 * row + 16},
                                   CellColour(column, row));
        font.ColourKeyed = true;
        Display.FontSurface = font;
    }

    // The cell colours seen along row y at the glyph columns from x0, one per 12 pixels.
    static std::vector<uint32_t> Row(int x0, int y, int count) {
        std::vector<uint32_t> out;
        for (int i = 0; i < count; ++i)
            out.push_back(platform::GetPixel(Display.BackSurface, x0 + 12 * i, y));
        return out;
    }

    // First and last drawn column on row y.
    static std::pair<int, int> Span(int y) {
        int first = -1, last = -1;
        for (int x = 0; x < Display.BackSurface.Width; ++x)
            if (platform::GetPixel(Display.BackSurface, x, y) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

} // namespace

TEST_F(TextTest, AlignmentPlacesTheText) {
    struct Case {
        const char* Name;
        int32_t X;
        std::string Text;
        int32_t Align;
        int First, Last;
    };
    const Case cases[] = {
        {"left starts at x",                      20,  "ABCDE", 0, 20,  79 },
        {"centred: 5 glyphs on 180 start at 150", 180, "ABCDE", 1, 150, 209},
        {"centred even count",                    180, "AB",    1, 168, 191},
        {"right: last glyph covers 348..359",     360, "ABCDE", 2, 300, 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::FillSurface(Display.BackSurface, 0);
        DrawText(c.X, 100, c.Text, 0, c.Align);
        EXPECT_EQ(Span(100), std::make_pair(c.First, c.Last));
        EXPECT_EQ(Span(99), std::make_pair(-1, -1));
        EXPECT_EQ(Span(116), std::make_pair(-1, -1));
    }
}

TEST_F(TextTest, GlyphCellsOfTheThreeStyles) {
    // "A" is code 65 - 32 = 33: column 1, row 2; style 1 is 96 pixels (6 rows) lower.
    // Characters outside 32..127 draw the blank cell 0 and still take their width.
    DrawText(0, 0, std::string("A~") + '\x1F' + '\xE9' + " ", 0, 0);
    EXPECT_EQ(Row(0, 0, 5), (std::vector<uint32_t>{CellColour(1, 2), CellColour(14, 5), CellColour(0, 0),
                                                   CellColour(0, 0), CellColour(0, 0)}));
    DrawText(0, 20, "A", 1, 0);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 0, 20), CellColour(1, 8));
    // Glyph set 10 from "0": "5" is column 5 of row 12; "P" (code 80 - 48 = 32) column 0 of row 14.
    DrawText(0, 40, "5P;", 10, 0);
    EXPECT_EQ(Row(0, 40, 3),
              (std::vector<uint32_t>{CellColour(5, 12), CellColour(0, 14), CellColour(11, 12)}));
    // A glyph-set character below "0" has no cell on the sheet and is skipped; an unknown style
    // draws nothing.
    platform::FillSurface(Display.BackSurface, 0);
    DrawText(0, 60, "/", 10, 0);
    DrawText(0, 80, "A", 2, 0);
    EXPECT_EQ(Span(60).first + Span(80).first, -2);
}

TEST_F(TextTest, GlyphsOffTheSurfaceAreSkippedAndFullScreenShiftsBy140) {
    DrawText(-6, 0, "AB", 0, 0); // the first glyph would start at -6
    EXPECT_EQ(Span(0), std::make_pair(6, 17));
    platform::FillSurface(Display.BackSurface, 0);
    DrawText(0, 470, "A", 0, 0); // would pass the bottom
    EXPECT_EQ(Span(470).first, -1);

    UseMode(false);
    DrawText(-140, 0, "A", 0, 0); // the left margin of the full-screen surface
    EXPECT_EQ(Span(0), std::make_pair(0, 11));
    DrawText(488, 20, "A", 0, 0); // the right margin up to column 639
    EXPECT_EQ(Span(20), std::make_pair(628, 639));
    DrawText(489, 40, "A", 0, 0); // one column too far
    EXPECT_EQ(Span(40).first, -1);
}

TEST_F(TextTest, FrameBoxes) {
    struct Case {
        const char* Name;
        void (*Draw)();
        std::vector<int> Rows;
        int First, Last;
        std::vector<uint32_t> Corners; // colours of the first and last glyph of the top and bottom rows
    };
    const Case cases[] = {
        {"top box",
         DrawTopBox,      {0, 16, 32},
         114, 245,
         {CellColour(5, 12), CellColour(7, 12), CellColour(3, 12), CellColour(1, 12)}},
        {"bottom panel",
         DrawBottomPanel, {400, 416, 432, 448, 464},
         0,   359,
         {CellColour(6, 12), CellColour(6, 12), CellColour(2, 12), CellColour(2, 12)}},
        {"middle box",
         DrawMiddleBox,   {192, 208, 224, 240, 256},
         84,  275,
         {CellColour(5, 12), CellColour(7, 12), CellColour(3, 12), CellColour(1, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::FillSurface(Display.BackSurface, 0);
        c.Draw();
        for (int y : c.Rows) EXPECT_EQ(Span(y), std::make_pair(c.First, c.Last)) << "row " << y;
        EXPECT_EQ(Span(c.Rows.front() - 1).first, -1);
        EXPECT_EQ(Span(c.Rows.back() + 16).first, -1);
        const int top = c.Rows.front(), bottom = c.Rows.back();
        EXPECT_EQ((std::vector<uint32_t>{platform::GetPixel(Display.BackSurface, c.First, top),
                                         platform::GetPixel(Display.BackSurface, c.Last, top),
                                         platform::GetPixel(Display.BackSurface, c.First, bottom),
                                         platform::GetPixel(Display.BackSurface, c.Last, bottom)}),
                  c.Corners);
    }
}
