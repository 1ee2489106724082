/*
 * Decodes each generated Graphics bitmap, enlarges it under a header band, draws outlines and
 * labels over it and encodes the result as PNG. ContactSheets drives the run, and
 * PaintContactSheet picks the layout by file name: the strips of CellStripTable for a sprite
 * sheet, a fixed grid for the font, or just the header. Every layout starts from WithHeader, which
 * creates the output image, so the annotations must follow it. Outlines are given in sheet pixels
 * and converted by Cell, while labels are placed in output pixels. Outlines, plates and text all
 * end in Fill, which clips to the image.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "png.h"
#include "sheets.h"

namespace assetgen {

namespace {

// 3 x 5 glyphs, top row first; '#' is a lit pixel.
struct TinyGlyph {
    char Ch;
    const char* Rows[5];
};
// clang-format off
constexpr TinyGlyph TinyFont[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'_', {"...", "...", "...", "...", "###"}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {':', {"...", ".#.", "...", ".#.", "..."}}, {'=', {"...", "###", "...", "###", "..."}},
    {'#', {"#.#", "###", "#.#", "###", "#.#"}},
};
// clang-format on

// The grid shade of a legend colour.
uint32_t Dim(uint32_t colour) {
    // Halves the three channels in one shift. The mask clears the low bit of red and green that
    // the shift pushes into the top of the channel below. 0x5A78C8 becomes 0x2D3C64.
    return (colour >> 1) & 0x7F7F7F;
}

// Lower case is folded to upper case before the search, as the table holds capitals only. A
// character without a glyph, such as a space, gives null, which the caller must check.
const TinyGlyph* GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const TinyGlyph& g : TinyFont)
        if (g.Ch == c) return &g;
    return nullptr;
}

// The far edges are exclusive and the loops are clamped to the image, so a rectangle may hang over
// any side, and one with no width or height draws nothing.
void Fill(Image& img, int x, int y, int w, int h, uint32_t colour) {
    for (int yy = std::max(0, y); yy < std::min(img.Height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.Width, x + w); ++xx) img.At(xx, yy) = colour;
}

// The one-pixel border lies inside the rectangle, hence the - 1 on the bottom and right bars.
// Frames of neighbouring cells therefore sit side by side and do not overwrite each other.
void Frame(Image& img, int x, int y, int w, int h, uint32_t colour) {
    Fill(img, x, y, w, 1, colour);
    Fill(img, x, y + h - 1, w, 1, colour);
    Fill(img, x, y, 1, h, colour);
    Fill(img, x + w - 1, y, 1, h, colour);
}

// A label on a dark plate, so it reads over the art.
void Label(Image& img, int x, int y, const std::string& text, uint32_t colour, int scale) {
    // The plate leaves one font pixel of margin around the five text rows, which makes seven. At
    // scale 2, "12" is 14 wide, so its plate is 18 x 14. The plate goes first or it would cover
    // the text.
    Fill(img, x, y, TinyTextWidth(text, scale) + 2 * scale, 7 * scale, 0x101018);
    DrawTinyText(img, x + scale, y + scale, text, colour, scale);
}

constexpr uint32_t HeaderBack = 0x1C1C28, TitleColour = 0xFFFFFF, GridColour = 0x46506E;
constexpr uint32_t IdColour = 0xFFE040, FrameColour = 0xA0A8C0;

// The sheet at twice its size under a header band; the picture starts at (0, ContactHeader).
Image Zoomed(const Image& sheet, int minWidth) {
    // A narrow sheet gets a wider image so that the header text fits; the picture stays at the
    // left edge.
    Image out(std::max(sheet.Width * ContactZoom, minWidth), ContactHeader + sheet.Height * ContactZoom);
    Fill(out, 0, 0, out.Width, ContactHeader, HeaderBack);
    // Integer division repeats each sheet pixel as a ContactZoom square, which keeps the pixel
    // edges sharp.
    for (int y = 0; y < sheet.Height * ContactZoom; ++y)
        for (int x = 0; x < sheet.Width * ContactZoom; ++x)
            out.At(x, ContactHeader + y) = sheet.At(x / ContactZoom, y / ContactZoom);
    return out;
}

// Takes sheet pixels. The outline covers the outermost output pixels of the cell, so a 3 x 3 cell
// becomes a 6 x 6 frame with a 4 x 4 interior.
void Cell(Image& out, int x, int y, int w, int h, uint32_t colour) {
    Frame(out, x * ContactZoom, ContactHeader + y * ContactZoom, w * ContactZoom, h * ContactZoom, colour);
}

// Text is borrowed, so the string must outlive the WithHeader call that draws it.
struct Legend {
    const char* Text;
    uint32_t Colour;
};

// Two header lines: the title, then the legend (each entry in its colour).
Image WithHeader(const Image& sheet, const std::string& title, const std::vector<Legend>& legend) {
    // The text is measured before the image exists because the image is sized once. The sum uses
    // the same 8-pixel gap as the drawing loop below, and the extra 8 leaves 4 pixels at either
    // side.
    int legendWidth = 0;
    for (const Legend& l : legend) legendWidth += TinyTextWidth(l.Text, 2) + 8;
    Image out = Zoomed(sheet, std::max(TinyTextWidth(title, 2), legendWidth) + 8);
    // At scale 2 a line is 10 rows high: the title takes rows 3 to 12 and the legend rows 16 to
    // 25, both inside the 28-row header.
    DrawTinyText(out, 4, 3, title, TitleColour, 2);
    int x = 4;
    for (const Legend& l : legend) x += DrawTinyText(out, x, 16, l.Text, l.Colour, 2) + 8;
    return out;
}

Image SpriteContactSheet(const SheetInfo& info, const Image& sheet) {
    char size[48];
    std::snprintf(size, sizeof size, "%dX%d #%d", sheet.Width, sheet.Height, info.Index);
    Image out = WithHeader(sheet, info.File,
                           {
                               {size, FrameColour}
    });
    for (const CellStrip& s : CellStripTable) {
        // The table covers all sprite sheets, so strips of the others are skipped. LastFrame is
        // inclusive, and frames run left to right, then down: with PerRow 8, frame 10 is in column
        // 2 of row 1.
        if (s.Sheet != info.Index) continue;
        for (int f = 0; f <= s.LastFrame; ++f)
            Cell(out, s.SrcX + s.Width * (f % s.PerRow), s.SrcY + s.Height * (f / s.PerRow), s.Width,
                 s.Height, GridColour);
    }
    // Labels after the whole grid, so no cell outline crosses one.
    for (const CellStrip& s : CellStripTable) {
        if (s.Sheet != info.Index) continue;
        for (int f = 0; f <= s.LastFrame; ++f) {
            // One pixel in from the cell corner, so the label leaves the top and left outline
            // visible.
            const int x = (s.SrcX + s.Width * (f % s.PerRow)) * ContactZoom + 1;
            const int y = ContactHeader + (s.SrcY + s.Height * (f / s.PerRow)) * ContactZoom + 1;
            const std::string id = std::to_string(s.Template), frame = std::to_string(f);
            // Frame 0 carries the template id in place of its frame number. Later frames are
            // numbered only if the cell is at least 20 output pixels wide.
            if (f == 0) {
                // The larger text needs a cell whose shorter side is at least 24 sheet pixels,
                // which is 48 after zooming.
                const int scale = std::min(s.Width, s.Height) * ContactZoom >= 48 ? 2 : 1;
                Label(out, x, y, id, IdColour, scale);
            } else if (s.Width * ContactZoom >= 20) {
                // The plate is 7 rows high and y is already one row down, so h - 9 ends it just
                // above the bottom outline.
                const int h = s.Height * ContactZoom;
                Label(out, x, y + h - 9, frame, FrameColour, 1);
            }
        }
    }
    return out;
}

Image FontContactSheet(const Image& sheet) {
    constexpr uint32_t Style0 = 0x5A78C8, Style1 = 0xC07838, Set10 = 0x48A060, Fade = 0xA050A8,
                       Dots = 0x909090;
    Image out = WithHeader(
        sheet, "FONT.BMP  256X272",
        {
            {"STYLE 0", Style0},
            {"STYLE 1", Style1},
            {"SET 10",  Set10 },
            {"FADE",    Fade  },
            {"DOTS",    Dots  }
    });
    // Rows 0 to 5 are style 0, 6 to 11 style 1 and 12 to 16 set 10, matching where PaintFontSheet
    // puts them. A change to that layout must be repeated here.
    for (int row = 0; row < 17; ++row) {
        const uint32_t colour = row < 6 ? Style0 : row < 12 ? Style1 : Set10;
        for (int col = 0; col < 16; ++col)
            Cell(out, col * GlyphWidth, row * GlyphHeight, GlyphWidth, GlyphHeight, Dim(colour));
    }
    // The remaining tiles lie outside the 16 glyph columns and are outlined at the positions the
    // font painter uses. The outlines are dimmed so they stay weaker than the legend text.
    for (int level = 0; level < FadeLevels; ++level)
        Cell(out, FadeTileX, level * FadeTileHeight, FadeTileWidth, FadeTileHeight, Dim(Fade));
    for (int c = 0; c < StarColours; ++c) Cell(out, StarDotX, 3 * c, 3, 3, Dim(Dots));
    Cell(out, MarkerX, MarkerY0, 4, 4, Dim(Dots));
    Cell(out, MarkerX, MarkerY1, 4, 4, Dim(Dots));
    return out;
}

} // namespace

// Each character takes four font columns, three lit and one gap, and the gap after the last is
// dropped: "ABC" at scale 1 is 11 wide. Empty text is handled apart, as the formula would give a
// negative width.
int TinyTextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

int DrawTinyText(Image& img, int x, int y, const std::string& text, uint32_t colour, int scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const TinyGlyph* g = GlyphOf(text[i]);
        // The position comes from the index i, so a skipped character still leaves its blank slot
        // and the returned width stays right.
        if (!g) continue;
        const int gx = x + static_cast<int>(i) * 4 * scale;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g->Rows[row][col] == '#')
                    Fill(img, gx + col * scale, y + row * scale, scale, scale, colour);
    }
    return TinyTextWidth(text, scale);
}

// Names are compared exactly, including case. A file that matches neither the table nor the font
// still gets its title and zoomed picture, but no grid.
Image PaintContactSheet(const std::string& sheetFile, const Image& sheet) {
    for (const SheetInfo& info : SpriteSheetTable)
        if (sheetFile == info.File) return SpriteContactSheet(info, sheet);
    if (sheetFile == "Font.bmp") return FontContactSheet(sheet);
    return WithHeader(sheet, sheetFile, {});
}

std::vector<Asset> ContactSheets(const std::vector<Asset>& generated, std::string* error) {
    std::vector<Asset> out;
    for (const Asset& a : generated) {
        const std::string prefix = "Graphics/";
        // rfind with position 0 can match only at the start, so this tests for the prefix without
        // searching the whole path.
        if (a.Path.rfind(prefix, 0) != 0 || a.Path == "Graphics/D.bmp") continue;
        const std::string file = a.Path.substr(prefix.size());
        std::string why;
        const std::optional<Image> sheet = DecodeBmp(a.Bytes, &why);
        // One unreadable file ends the run, and the sheets already painted are dropped, so a
        // caller never gets a partial set.
        if (!sheet) {
            if (error) *error = file + ": " + why;
            return {};
        }
        // Cuts the last four characters, so names must end in an extension such as ".bmp":
        // "MS_00.bmp" becomes "MS_00.png".
        out.push_back({file.substr(0, file.size() - 4) + ".png", EncodePng(PaintContactSheet(file, *sheet))});
    }
    return out;
}

} // namespace assetgen
