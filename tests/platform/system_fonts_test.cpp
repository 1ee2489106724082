#include "platform/fonts/system_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct FontSpec {
    const char* Family;
    int Pixels;
    bool Bold;
};
constexpr FontSpec Title{"IPAPMincho", 56, false};
constexpr FontSpec Menu{"IPAPGothic", 16, true}; // emboldened: the face has no bold

// The same face opened straight through SDL_ttf, for the reference drawing.
TTF_Font* OpenReference(const FontSpec& f) {
    bool embolden = false;
    const std::string file = ResolveFontFile(f.Family, f.Bold, nullptr, &embolden);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), f.Pixels);
    if (font && embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

// The line rendered for this very call and blended pixel by pixel through the surface's colour
// mapping: what a draw must give, however it keeps lines between calls.
void ReferenceDraw(Surface& dst, int x, int y, const std::string& text, uint32_t bgr, TTF_Font* font) {
    const SDL_Color c{static_cast<Uint8>(bgr & 0xFF), static_cast<Uint8>(bgr >> 8 & 0xFF),
                      static_cast<Uint8>(bgr >> 16 & 0xFF), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    ASSERT_NE(rendered, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    ASSERT_NE(argb, nullptr);
    const auto blend = [](uint32_t under, uint32_t over, uint32_t a) {
        return (over * a + under * (255 - a) + 127) / 255;
    };
    for (int py = 0; py < argb->h; ++py)
        for (int px = 0; px < argb->w; ++px) {
            const int dx = x + px, dy = y + py;
            if (dx < 0 || dy < 0 || dx >= dst.Width || dy >= dst.Height) continue;
            const uint32_t src =
                static_cast<const uint32_t*>(argb->pixels)[static_cast<size_t>(py) * (argb->pitch / 4) + px];
            const uint32_t a = src >> 24;
            if (a == 0) continue;
            const uint32_t under = UnmapColour(dst.BitsPerPixel, GetPixel(dst, dx, dy));
            const uint32_t r = blend(under & 0xFF, src >> 16 & 0xFF, a);
            const uint32_t g = blend(under >> 8 & 0xFF, src >> 8 & 0xFF, a);
            const uint32_t b = blend(under >> 16 & 0xFF, src & 0xFF, a);
            PutPixel(dst, dx, dy, MapColour(dst.BitsPerPixel, r | g << 8 | b << 16));
        }
    SDL_FreeSurface(argb);
}

// A background of every kind of pixel: black, or a pseudo-random pattern at the surface's depth
// (at 32 bits with the unused byte set too).
Surface Background(int bits, bool pattern) {
    Surface s = CreateSurface(200, 120, bits);
    uint32_t v = 12345;
    for (int y = 0; y < s.Height && pattern; ++y)
        for (int x = 0; x < s.Width; ++x) {
            v = v * 1103515245u + 12345u;
            PutPixel(s, x, y, bits == 16 ? v >> 16 : v);
        }
    return s;
}

int Differing(const Surface& a, const Surface& b) {
    int n = 0;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) n += GetPixel(a, x, y) != GetPixel(b, x, y);
    return n;
}

class SystemTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        title_ = OpenSystemFont(Title.Family, Title.Pixels, Title.Bold);
        menu_ = OpenSystemFont(Menu.Family, Menu.Pixels, Menu.Bold);
        ASSERT_GE(title_, 0);
        ASSERT_GE(menu_, 0);
        refTitle_ = OpenReference(Title);
        refMenu_ = OpenReference(Menu);
        ASSERT_TRUE(refTitle_ && refMenu_);
    }
    void TearDown() override {
        CloseSystemFonts();
        for (TTF_Font* f : {refTitle_, refMenu_})
            if (f) TTF_CloseFont(f);
    }
    int title_ = -1, menu_ = -1;
    TTF_Font* refTitle_ = nullptr;
    TTF_Font* refMenu_ = nullptr;
};

} // namespace

// Every draw of a line, the first (which renders it) and the later ones (which reuse it, also after
// the same line in another colour), gives the pixels of a fresh render blended pixel by pixel: at
// both depths, over black and over every kind of pixel, inside the surface and clipped at each edge.
TEST_F(SystemTextTest, RepeatedDrawsGiveTheFreshlyRenderedPixels) {
    struct Case {
        bool TitleFace;
        const char* Text;
        int X, Y;
        uint32_t Bgr;
    };
    const Case cases[] = {
        {true,  "ＤＲＩＦＴ",                                           10,  10,  0xC1C1C1},
        {true,  "ＤＲＩＦＴ",                                           -23, -17, 0x404040},
        {true,  "ＭＯＯＮ",                                              120, 70,  0x3080F0},
        {false, " [決定]：ﾌﾟﾚｲ開始 [ｷｬﾝｾﾙ]：戻る", -40, 100, 0x00FFFF},
        {false, "【登録】",                                              5,   -6,  0xFFFFFF},
        {false, "MENU",                                                      170, 3,   0x102030},
    };
    for (int bits : {16, 32})
        for (bool pattern : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << bits << " bits, " << (pattern ? "pattern, " : "black, ")
                                                << c.Text << " at " << c.X << "," << c.Y);
                const int font = c.TitleFace ? title_ : menu_;
                const Surface under = Background(bits, pattern);
                Surface expected = under;
                ReferenceDraw(expected, c.X, c.Y, c.Text, c.Bgr, c.TitleFace ? refTitle_ : refMenu_);
                ASSERT_GT(Differing(expected, under), 20); // the line shows
                for (uint32_t other : {c.Bgr, c.Bgr ^ 0x0F0F0Fu, c.Bgr}) {
                    Surface drawn = under;
                    ASSERT_TRUE(DrawSystemText(drawn, c.X, c.Y, c.Text, other, font));
                    if (other != c.Bgr) continue;
                    EXPECT_EQ(Differing(drawn, expected), 0);
                }
            }
}

// Kept lines are bounded in size, a line drawn again after being dropped is rendered anew, and
// closing the fonts forgets their lines: a font opened later under a reused handle draws its own.
TEST_F(SystemTextTest, KeptLinesAreBoundedAndForgottenWithTheirFonts) {
    Surface first = Background(32, true), expected = first;
    ReferenceDraw(expected, 0, 0, "LINE 0", 0xFFFFFF, refTitle_);
    ASSERT_TRUE(DrawSystemText(first, 0, 0, "LINE 0", 0xFFFFFF, title_));
    EXPECT_EQ(Differing(first, expected), 0);
    Surface scratch = Background(32, false);
    for (int i = 1; i < 200; ++i) {
        ASSERT_TRUE(DrawSystemText(scratch, 0, 0, "LINE " + std::to_string(i) + " ＭＯＯＮＬＩＴＥ", 0xFFFFFF,
                                   title_));
        ASSERT_LE(SystemTextKeptBytesForTests(), SystemTextKeptBytesLimit);
    }
    Surface again = Background(32, true);
    ASSERT_TRUE(DrawSystemText(again, 0, 0, "LINE 0", 0xFFFFFF, title_));
    EXPECT_EQ(Differing(again, expected), 0);

    // The menu face reopened first takes the title face's old handle.
    ASSERT_TRUE(DrawSystemText(scratch, 0, 0, "MENU", 0xFFFFFF, title_));
    CloseSystemFonts();
    EXPECT_EQ(SystemTextKeptBytesForTests(), 0u);
    menu_ = OpenSystemFont(Menu.Family, Menu.Pixels, Menu.Bold);
    ASSERT_EQ(menu_, title_);
    Surface reopened = Background(16, true), menuExpected = reopened;
    ReferenceDraw(menuExpected, 0, 0, "MENU", 0xFFFFFF, refMenu_);
    ASSERT_TRUE(DrawSystemText(reopened, 0, 0, "MENU", 0xFFFFFF, menu_));
    EXPECT_EQ(Differing(reopened, menuExpected), 0);
}
