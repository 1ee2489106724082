// One composed screen compared with a stored image of our own.
//
// Regenerate the stored image after an intended change of the drawing code:
//   MD_UPDATE_GOLDEN=1 build/tests/render/render_tests --gtest_filter='Golden.*'
// (it writes tests/render/golden/compose_windowed.bmp; look at it before committing it).
#include "bmp_writer.h"
#include "golden_compare.h"
#include "render_fixtures.h"

#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/render/bmp_decoder.h"
#include "game/render/cursor.h"
#include "game/render/display.h"
#include "game/render/gdi_text.h"
#include "game/render/images.h"
#include "game/render/sprites.h"
#include "game/render/text.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/window.h"
#include "game/shell/startup.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace md;
namespace fs = std::filesystem;

namespace {

DecodedImage Blank(int w, int h) {
    DecodedImage img;
    img.Width = w;
    img.Height = h;
    img.Pixels.assign(static_cast<size_t>(w) * h, 0);
    return img;
}

// The right and bottom edges are exclusive. Nothing is clipped, so the rectangle must lie inside
// the picture.
void Fill(DecodedImage& img, int x0, int y0, int x1, int y1, uint32_t rgb) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) img.Pixels[static_cast<size_t>(y) * img.Width + x] = rgb;
}

// A font sheet of blocky stand-in glyphs: a 5 x 7 pattern from the code's bits, doubled; the box
// pieces of glyph set 10 as real frame pieces.
DecodedImage FontSheet() {
    DecodedImage img = Blank(256, 272);
    for (int style = 0; style < 2; ++style)
        for (int code = 1; code < 96; ++code) {
            // Unsigned arithmetic wraps the same way everywhere, so a code has the same pattern in
            // every run, which the comparison with a stored image depends on.
            uint32_t bits = static_cast<uint32_t>(code) * 2654435761u;
            // Cells are 12 x 16, 16 to a row, with the second style 96 pixels lower: code 33 sits
            // at (12, 32) and (12, 128).
            const int cx = 12 * (code % 16), cy = 96 * style + 16 * (code / 16);
            // Each of the 35 dots tests bit 16 and then steps the number on. The last dot ends at
            // cx + 11, cy + 15, leaving a one-pixel margin in the cell.
            for (int i = 0; i < 35; ++i, bits = bits * 1103515245u + 12345u)
                if ((bits >> 16) & 1u)
                    Fill(img, cx + 1 + 2 * (i % 5), cy + 1 + 2 * (i / 5), cx + 3 + 2 * (i % 5),
                         cy + 3 + 2 * (i / 5), style == 0 ? 0xFFFFFF : 0xFFB040);
        }
    // Box pieces "0".."8" (columns 0..8 of row 12) and the highlight bar "9" ":" ";".
    const uint32_t edge = 0x80C0FF, fill = 0x102050, bar = 0x603000;
    // Fills the cells first, because the pieces below draw their two-pixel edges on top.
    for (int c = 0; c <= 11; ++c) Fill(img, 12 * c, 192, 12 * c + 12, 208, c <= 8 ? fill : bar);
    auto piece = [&](int c, bool left, bool right, bool top, bool bottom) {
        const int x = 12 * c, y = 192;
        if (left) Fill(img, x, y, x + 2, y + 16, edge);
        if (right) Fill(img, x + 10, y, x + 12, y + 16, edge);
        if (top) Fill(img, x, y, x + 12, y + 2, edge);
        if (bottom) Fill(img, x, y + 14, x + 12, y + 16, edge);
    };
    // Pieces 5, 6, 7 form the top of the frame, 4 and 0 its left and right sides, and 3, 2, 1 the
    // bottom. Column 8 gets no edge and stays plain interior.
    piece(5, true, false, true, false);
    piece(6, false, false, true, false);
    piece(7, false, true, true, false);
    piece(4, true, false, false, false);
    piece(0, false, true, false, false);
    piece(3, true, false, false, true);
    piece(2, false, false, false, true);
    piece(1, false, true, false, true);
    return img;
}

// A sheet of coloured discs in 32 x 32 cells, 4 per row.
DecodedImage DiscSheet(int w, int h) {
    DecodedImage img = Blank(w, h);
    for (int cell = 0; cell < (w / 32) * (h / 32); ++cell) {
        const int cx = 32 * (cell % (w / 32)) + 16, cy = 32 * (cell / (w / 32)) + 16;
        // The two remainders together repeat after 40 cells, so every cell of the small sheets
        // used here has its own colour and a wrong frame changes the picture.
        const uint32_t colour =
            0x200000u * static_cast<uint32_t>(cell % 8 + 1) + 0x001800u * (cell % 5) + 0x40;
        for (int y = cy - 16; y < cy + 16; ++y)
            for (int x = cx - 16; x < cx + 16; ++x) {
                // Squared distance from the cell's centre: below 36 is the white core, below 196
                // the coloured ring, and the rest stays 0.
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d < 14 * 14) img.Pixels[static_cast<size_t>(y) * w + x] = d < 6 * 6 ? 0xFFFFFF : colour;
            }
    }
    return img;
}

// Points the program directory at a temporary folder, so the game's loaders read the sheets a test
// stores there. TearDown undoes this and resets the fonts and display, which are global state.
class Golden : public ::testing::Test {
  protected:
    fs::path Dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; a leftover folder
        // with the same name is removed first.
        Dir = fs::temp_directory_path() / ("md_golden_" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        platform::SetProgramDirForTests(Dir);
        ResetPools();
    }
    void TearDown() override {
        platform::SetProgramDirForTests({});
        fs::remove_all(Dir);
        ReleaseGameFonts();
        Display = DisplayState{};
    }
    void Store(const std::string& name, const DecodedImage& img, bmptest::Layout layout) {
        std::vector<uint8_t> bytes = bmptest::EncodeBmp(img, layout);
        // Clears the "BM" signature. DecodeBmp refuses a file in this state, as its own tests
        // show, so these files are for the game's loaders; the golden image is written without
        // this step and keeps its signature.
        bytes[0] = bytes[1] = 0;
        bmptest::WriteFile(Dir / "Data" / "Graphics" / name, bytes);
    }
};

// FramesPerRow and the 32 x 32 size must agree with DiscSheet's cells; fields not set here are
// zero.
CharacterRecord Sprite(int32_t sheet, float x, float y, int32_t frame) {
    CharacterRecord r{};
    r.SheetIndex = sheet;
    r.FramesPerRow = 4;
    r.Width = 32;
    r.Height = 32;
    r.X = x;
    r.Y = y;
    r.Frame = frame;
    return r;
}

} // namespace

TEST_F(Golden, ComposedWindowedScreen) {
    rendertest::UseScreenMode(true);
    // The sheets must be stored before the loads below read them. The four files use four
    // different layouts, so the composed picture also depends on each of these being decoded
    // properly.
    Store("Font.bmp", FontSheet(), bmptest::Layout::Palette8);
    Store("MS_00.bmp", DiscSheet(128, 64), bmptest::Layout::Rgb24);
    Store("ES_00.bmp", DiscSheet(128, 64), bmptest::Layout::Bitfields32V5);
    Store("Item_Star.bmp", DiscSheet(128, 96), bmptest::Layout::Rgb32);
    LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
    // The slot numbers 0, 5 and 15 are what the Sprite calls below refer to, and the sizes repeat
    // those of the stored sheets.
    LoadSpriteSheet(0, "MS_00.bmp", 128, 64, WhiteSilhouette);
    LoadSpriteSheet(5, "ES_00.bmp", 128, 64, BlueTint);
    LoadSpriteSheet(15, "Item_Star.bmp", 128, 96, NoFlash);
    LoadCharacterTemplates();
    PrepareMenuCursor();
    CreateGameFonts();

    // The ground is not black, so black cell margins that got painted by mistake would show. Later
    // drawing covers earlier drawing, which makes the order of the calls below part of the
    // expected image.
    platform::FillSurface(Display.BackSurface, platform::MapColour(32, 0x201010));
    DrawTopBox();
    DrawText(180, 16, "SELECT", TextStyle1, AlignCentre);
    DrawMiddleBox();
    DrawText(180, 216, "STAGE 3", TextStyle0, AlignCentre);
    DrawText(276, 232, "RIGHT", TextStyle1, AlignRight);
    DrawText(36, 96, "STAGE", TextStyle1, AlignLeft);
    DrawText(108, 96, "ALL", TextStyle0, AlignLeft);
    DrawText(180, 128, "9::::::::::::::::::::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(2, 120);
    for (int i = 0; i < 6; ++i) {
        // Even sprites use sheet 0 and odd ones sheet 5, at x = 40, 88 and so on to 280. The half
        // pixel in y brings the rounding of positions into the picture.
        CharacterRecord r = Sprite(i % 2 == 0 ? 0 : 5, 40.0f + 48.0f * i, 300.5f, i);
        // Sprites 3, 4 and 5 flash, which covers both sheets and so both of their flash settings.
        r.Flash = i >= 3 ? -1 : 0;
        DrawCharacterSprite(r);
    }
    // Of 32 columns, 20 remain at x = -12 and 15 at x = 345 in the 360-pixel width; at y = -9, 23
    // rows remain.
    DrawCharacterSprite(Sprite(5, -12.0f, 350, 2));    // clipped at the left
    DrawCharacterSprite(Sprite(0, 345.0f, 350, 1));    // clipped at the right
    DrawCharacterSprite(Sprite(15, 160.0f, -9.0f, 7)); // clipped at the top, over the box
    DrawBottomPanel();
    DrawGdiText(0, 416, "【登録】", 0xFFFFFF, GdiFonts.MenuFont);
    DrawGdiText(0, 448, " [決定]：ﾌﾟﾚｲ開始 [ｷｬﾝｾﾙ]：戻る", 0xFFFF00, GdiFonts.MenuFont);
    DrawGdiText(15, 140, "ＤＲＩＦＴ", 0x808080, GdiFonts.TitleFont);

    DecodedImage actual = Blank(360, 480);
    std::vector<uint32_t> xrgb;
    platform::ConvertToXrgb(Display.BackSurface, xrgb);
    // Replaces the blank pixels, so Blank supplies just the size. The surface must hold exactly
    // 360 x 480 pixels, and their top bytes must be 0, because the comparison takes whole values
    // against decoded 0x00RRGGBB ones.
    actual.Pixels = xrgb;

    bmptest::ExpectMatchesGolden(actual, fs::path(MD_RENDER_GOLDEN_DIR) / "compose_windowed.bmp");
}
