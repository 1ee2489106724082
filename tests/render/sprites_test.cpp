/*
 * Draws single sprites and the cursor onto the back surface and reads the pixels back to check
 * place, clipping, sheet cell and transparency. Most tests put a coordinate sheet, whose pixels
 * name their own position, into one slot of Display, fill in a record and call the draw function,
 * so that one pixel tells which part of the sheet arrived where. Switching the screen mode
 * replaces Display, so a test must place its sheets after the switch.
 */
#include "render_fixtures.h"

#include "game/render/cursor.h"
#include "game/render/display.h"
#include "game/render/sprites.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace md;
using rendertest::CoordinatePixel;

namespace {

// The slot the tests fill by hand. Slot 3 is left alone and serves as the empty sheet.
constexpr int Sheet = 7;

class SpritesTest : public ::testing::Test {
  protected:
    void SetUp() override { rendertest::UseScreenMode(true); }
    void TearDown() override { Display = DisplayState{}; }

    // A 32 x 32 cell at sheet (0, 0) of a 128 x 128 coordinate sheet with a flash half below.
    static CharacterRecord Sprite(float x, float y) {
        // The surface is twice as high as the recorded 128 rows, which makes rows 128 to 255 the
        // flash half.
        Display.SpriteSheets[Sheet] = rendertest::CoordinateSheet(128, 256);
        Display.SheetHeights[Sheet] = 128;
        CharacterRecord r{};
        r.SheetIndex = Sheet;
        // Four cells of 32 pixels fill the 128 columns, and frames 0 to 15 fill the 128 rows above
        // the flash half.
        r.FramesPerRow = 4;
        r.LastFrame = 15;
        r.Width = 32;
        r.Height = 32;
        r.X = x;
        r.Y = y;
        return r;
    }

    // Bounding box of the pixels drawn, and the sheet coordinate seen at its top-left.
    struct Drawn {
        // Left and Top start above any real column or row and Right and Bottom below, so the first
        // pixel found sets all four. Right and Bottom are exclusive: a 32-wide sprite at 100 ends
        // at 132.
        int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
        uint32_t TopLeftPixel = 0;
        bool Any() const { return Right >= 0; }
    };
    // Counts a pixel as drawn when it is not 0, so the back surface must be black beforehand.
    // Coordinate pixels are never 0 and cannot be missed.
    static Drawn Scan() {
        Drawn d;
        const platform::Surface& s = Display.BackSurface;
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x)
                if (platform::GetPixel(s, x, y) != 0) {
                    d.Left = std::min(d.Left, x);
                    d.Top = std::min(d.Top, y);
                    d.Right = std::max(d.Right, x + 1);
                    d.Bottom = std::max(d.Bottom, y + 1);
                }
        if (d.Any()) d.TopLeftPixel = platform::GetPixel(s, d.Left, d.Top);
        return d;
    }
};

} // namespace

TEST_F(SpritesTest, ClippingAgainstThePlayfield) {
    // At x -10 the first 10 columns are lost and 22 remain, starting at sheet column 10. At -0.5
    // rounding towards zero would show all 32 columns, while the floor, -1, shows 31 from sheet
    // column 1. The 1e30 case matters because converting a float that does not fit into an int is
    // undefined in C++.
    struct Case {
        const char* Name;
        float X, Y;
        bool Drawn;
        int Left, Top, Right, Bottom;
        int SrcX, SrcY; // sheet pixel at the drawn top-left
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                    100,    50,    true,  100, 50, 132, 82,  0,  0},
        {"x -10 shows 22 right columns", -10, 50,    true,    0, 50,  22, 82, 10,  0},
        {"right edge cut at 360",     340,    50,    true,  340, 50, 360, 82,  0,  0},
        {"wholly beyond the right",   360,    50,    false,   0,  0,   0,  0,  0,  0},
        {"wholly left",               -32,    50,    false,   0,  0,   0,  0,  0,  0},
        {"floor of 10.7 is 10",       10.7f,  50,    true,   10, 50,  42, 82,  0,  0},
        {"floor of -0.5 is -1",       -0.5f,  50,    true,    0, 50,  31, 82,  1,  0},
        {"top cut",                   100,   -20,    true,  100,  0, 132, 12,  0, 20},
        {"bottom cut at 480",         100,   470,    true,  100, 470, 132, 480, 0,  0},
        {"wholly below",              100,   480,    false,   0,  0,   0,  0,  0,  0},
        {"far beyond any integer", 1e30f, 50, false, 0, 0, 0, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::FillSurface(Display.BackSurface, 0);
        // Sprite also builds a new sheet for each case, so nothing carries over but the back
        // surface cleared above.
        DrawCharacterSprite(Sprite(c.X, c.Y));
        const Drawn d = Scan();
        ASSERT_EQ(d.Any(), c.Drawn);
        if (!c.Drawn) continue;
        EXPECT_EQ(d.Left, c.Left);
        EXPECT_EQ(d.Top, c.Top);
        EXPECT_EQ(d.Right, c.Right);
        EXPECT_EQ(d.Bottom, c.Bottom);
        // With y at -20 the first visible row is sheet row 20, so the pixel must be (21 << 12) | 1
        // = 86017.
        EXPECT_EQ(d.TopLeftPixel, CoordinatePixel(c.SrcX, c.SrcY));
    }
}

TEST_F(SpritesTest, FrameCellAndFlashHalf) {
    CharacterRecord r = Sprite(0, 0);
    // 9 % 4 = 1 and 9 / 4 = 2, so the cell starts at sheet pixel (32, 64).
    r.Frame = 9; // column 1, row 2 with four per row
    r.SrcX = 0;
    r.SrcY = 0;
    DrawCharacterSprite(r);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 0, 0), CoordinatePixel(32, 64));

    // A set flash moves the source down by the recorded sheet height, from row 64 to row 192. The
    // new cell covers the old one completely, so no clearing is needed in between.
    r.Flash = -1;
    DrawCharacterSprite(r);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 0, 0), CoordinatePixel(32, 64 + 128));

    // A cell outside its sheet, or on an empty sheet, draws nothing.
    platform::FillSurface(Display.BackSurface, 0);
    r.Frame = 15;
    r.Flash = -1; // row 3 of the flash half passes the sheet's bottom
    // The cell would start at row 96 + 40 + 128 = 264, beyond the 256 rows of the surface.
    r.SrcY = 40;
    DrawCharacterSprite(r);
    r.SheetIndex = 3;
    DrawCharacterSprite(r);
    EXPECT_FALSE(Scan().Any());

    // A sheet number no template has is a fault of the game: fatal in checked builds.
    platform::SetFatalThrowsForTests(true);
    // The two values lie just outside the valid range, one at either end.
    for (int32_t sheet : {-1, SpriteSheetCount}) {
        r.SheetIndex = sheet;
        EXPECT_THROW(DrawCharacterSprite(r), platform::FatalError) << sheet;
    }
    // The fixture does not reset this mode, so the test has to. EXPECT_THROW does not leave the
    // test on failure, so this line is still reached.
    platform::SetFatalThrowsForTests(false);
}

TEST_F(SpritesTest, FullScreenOffsetAndShake) {
    rendertest::UseScreenMode(false);
    Display.SpriteSheets[Sheet] = platform::CreateSurface(32, 32, 16);
    // One plain colour is enough here, since only the position is checked. It must not be 0, which
    // would be transparent.
    platform::FillSurface(Display.SpriteSheets[Sheet], 0x1234);
    ScreenEffects.ShakeOffset = {3, -2};
    ShipRecord s{};
    s.SheetIndex = Sheet;
    s.FramesPerRow = 1;
    s.Width = 32;
    s.Height = 32;
    s.X = 10.7f;
    s.Y = 40;
    DrawShipSprite(s);
    const platform::Surface& back = Display.BackSurface;
    // Column 10 + 140 + horizontal shake; row 40 + vertical shake.
    EXPECT_EQ(platform::GetPixel(back, 153, 38), 0x1234u);
    // With the column to the left and the row above still black, (153, 38) is proved to be the
    // corner: 10 + 140 + 3 and 40 - 2.
    EXPECT_EQ(platform::GetPixel(back, 152, 38), 0u);
    EXPECT_EQ(platform::GetPixel(back, 153, 37), 0u);

    // Clipping happens before the horizontal shake: a sprite at x -10 still starts at column 140 + shake.
    platform::FillSurface(Display.BackSurface, 0);
    s.X = -10;
    DrawShipSprite(s);
    EXPECT_EQ(platform::GetPixel(back, 143, 38), 0x1234u);
    EXPECT_EQ(platform::GetPixel(back, 142, 38), 0u);
    // 22 columns remain after clipping, so the last one is 164. Adding the shake before clipping
    // would put the sprite at -7 and leave 25 columns.
    EXPECT_EQ(platform::GetPixel(back, 143 + 21, 38), 0x1234u);
    EXPECT_EQ(platform::GetPixel(back, 143 + 22, 38), 0u);

    // No shake in a window.
    rendertest::UseScreenMode(true);
    // The mode switch emptied the slot and changed the depth, so the sheet is made again at 32
    // bits.
    Display.SpriteSheets[Sheet] = platform::CreateSurface(32, 32, 32);
    platform::FillSurface(Display.SpriteSheets[Sheet], 0x123456);
    ScreenEffects.ShakeOffset = {3, -2};
    s.X = 10;
    DrawShipSprite(s);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 10, 40), 0x123456u);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 9, 40), 0u);
}

TEST_F(SpritesTest, BlackIsTransparent) {
    Display.SpriteSheets[Sheet] = platform::CreateSurface(2, 1, 32);
    platform::PutPixel(Display.SpriteSheets[Sheet], 1, 0, 0xFFFFFF);
    // A background that is not black shows the difference between a skipped black pixel and one
    // that was copied.
    platform::FillSurface(Display.BackSurface, 0x00AA00);
    CharacterRecord r{};
    r.SheetIndex = Sheet;
    r.FramesPerRow = 1;
    r.Width = 2;
    r.Height = 1;
    DrawCharacterSprite(r);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 0, 0), 0x00AA00u);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 1, 0), 0xFFFFFFu);
}

TEST_F(SpritesTest, DrawCursorAnimatesOneStepPerCallAndDrawsAtItsPlace) {
    // 4 columns by 3 rows of 32-pixel cells, matching frames 0 to 11.
    Display.SpriteSheets[Sheet] = rendertest::CoordinateSheet(128, 96);
    // A reference to the global cursor, so the frame and position that DrawCursor writes can be
    // read back from it.
    CharacterRecord& c = Cursor.MenuCursor;
    c = CharacterRecord{};
    c.SheetIndex = Sheet;
    c.AnimType = 0;
    c.LastFrame = 11;
    c.FrameDelay = 1;
    c.FramesPerRow = 4;
    c.Width = 32;
    c.Height = 32;
    std::vector<int32_t> frames;
    for (int i = 0; i < 6; ++i) {
        DrawCursor(2, 120);
        frames.push_back(c.Frame);
    }
    // A delay of 1 keeps each frame for two calls, so six calls reach frame 2, whose cell starts
    // at column 2 x 32 = 64.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(c.X, 2.0f);
    EXPECT_EQ(c.Y, 120.0f);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 2, 120), CoordinatePixel(64, 0)); // frame 2

    // Full screen: column + 140, and a screen shake does not move the cursor.
    rendertest::UseScreenMode(false);
    Display.SpriteSheets[Sheet] = platform::CreateSurface(128, 96, 16);
    platform::FillSurface(Display.SpriteSheets[Sheet], 0x1234);
    ScreenEffects.ShakeOffset = {3, -2};
    DrawCursor(2, 120);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 142, 120), 0x1234u);
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 141, 120), 0u);
    // If the shake applied, the cursor would start at (145, 118): column 142 would be black.
    EXPECT_EQ(platform::GetPixel(Display.BackSurface, 142, 119), 0u);
    // TearDown resets only Display, so the global cursor is cleared here for the tests that
    // follow.
    Cursor = CursorState{};
}
