// Font.bmp: two text styles rendered from system faces, the box and icon glyphs, the fade
// curtain tiles, the star dots and the player marker.
#include "font_sheet.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "canvas.h"
#include "sheets.h"

namespace assetgen {

namespace {

std::string FindFontFile(FcConfig* config, const char* pattern) {
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return file;
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

struct TextStyle {
    const char* Pattern;
    int PixelSize;
    Rgb Top, Bottom, Outline;
};
// clang-format off
constexpr TextStyle TextStyles[] = {
    {"DejaVu Sans Mono:style=Book", 13, Hex(0xFFFFFF), Hex(0xB8C0D0), Hex(0x202840)},
    {"DejaVu Sans Mono:style=Bold", 13, Hex(0xFFE070), Hex(0xFF8020), Hex(0x402010)},
};
// clang-format on
constexpr int Baseline = 12; // row of the baseline inside a 16-row cell

Rgb Lerp(Rgb a, Rgb b, float t) {
    return Mix(a, b, std::clamp(t, 0.0f, 1.0f));
}
uint32_t Pack(Rgb c) {
    // Clamped to 0..255 first, so adding a half rounds.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (q(c.R) << 16) | (q(c.G) << 8) | q(c.B);
}

// One glyph: coverage from the face, a top-to-bottom gradient and a one-pixel dark outline.
void PaintGlyph(Image& sheet, int cellX, int cellY, TTF_Font* font, const TextStyle& st, uint16_t ch) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderGlyph_Blended(font, ch, white);
    if (!raw) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    float cover[GlyphHeight][GlyphWidth] = {};
    const int ox = (GlyphWidth - s->w) / 2, oy = Baseline - TTF_FontAscent(font);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int cx = x + ox, cy = y + oy;
            // Keep the outer ring free for the outline.
            if (cx < 1 || cy < 0 || cx >= GlyphWidth - 1 || cy >= GlyphHeight) continue;
            cover[cy][cx] = static_cast<float>(row[x] >> 24) / 255.0f;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    for (int y = 0; y < GlyphHeight; ++y) {
        for (int x = 0; x < GlyphWidth; ++x) {
            float near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < GlyphWidth && ny < GlyphHeight)
                        near = std::max(near, cover[ny][nx]);
                }
            const float a = cover[y][x];
            uint32_t px = 0;
            if (a >= 0.3f) {
                const Rgb body = Lerp(st.Top, st.Bottom, static_cast<float>(y - 2) / 10.0f);
                px = Pack(Lerp(st.Outline, body, (a - 0.3f) / 0.5f));
            } else if (near >= 0.4f) {
                px = Pack(st.Outline);
            }
            sheet.At(cellX + x, cellY + y) = px;
        }
    }
}

constexpr Rgb BoxFill = Hex(0x18244C);
constexpr Rgb BoxLight = Hex(0x98B0E8);
constexpr Rgb BoxDark = Hex(0x3C4C88);

// A box glyph: fill plus the border on the sides named (left, top, right, bottom).
Image BoxGlyph(bool l, bool t, bool r, bool b) {
    Image g(GlyphWidth, GlyphHeight);
    for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x) {
            const int dl = l ? x : 99, dt = t ? y : 99, dr = r ? GlyphWidth - 1 - x : 99,
                      db = b ? GlyphHeight - 1 - y : 99;
            const int d = std::min({dl, dt, dr, db});
            Rgb c = BoxFill;
            if (d == 0 || d == 2)
                c = BoxDark;
            else if (d == 1)
                c = BoxLight;
            // Round the outer corners.
            const bool corner = (l && t && x + y < 2) || (r && t && (GlyphWidth - 1 - x) + y < 2) ||
                                (l && b && x + (GlyphHeight - 1 - y) < 2) ||
                                (r && b && (GlyphWidth - 1 - x) + (GlyphHeight - 1 - y) < 2);
            g.At(x, y) = corner ? 0 : Pack(c);
        }
    return g;
}

// The highlight bar under a selected line: 0 left end, 1 middle, 2 right end.
Image BarGlyph(int part) {
    Image g(GlyphWidth, GlyphHeight);
    for (int y = 2; y < GlyphHeight - 2; ++y) {
        const float v = 1.0f - std::abs(static_cast<float>(y) - 7.5f) / 6.0f;
        const Rgb c = Lerp(Hex(0x2850A8), Hex(0x70B0FF), v);
        for (int x = 0; x < GlyphWidth; ++x) {
            const float edge = part == 0   ? static_cast<float>(x)
                               : part == 2 ? static_cast<float>(GlyphWidth - 1 - x)
                                           : 99;
            const float dy = std::abs(static_cast<float>(y) - 7.5f);
            if (edge < 5 &&
                (5 - edge) * (5 - edge) + std::max(0.0f, dy - 1.5f) * std::max(0.0f, dy - 1.5f) > 25)
                continue;
            g.At(x, y) = Pack(c);
        }
    }
    return g;
}

// The two-cell icons of the in-game display, each 24 x 16.
Image Icon(int which) {
    Canvas c(2 * GlyphWidth, GlyphHeight);
    Painter p{
        c, {12, 8}
    };
    switch (which) {
    case 0: // score rate: a rising chevron pair
        for (float y : {2.0f, -3.0f})
            p.Poly(
                {
                    {-7, y + 3},
                    {0,  y - 3},
                    {7,  y + 3},
                    {7,  y + 6},
                    {0,  y    },
                    {-7, y + 6}
            },
                Hex(0x60F0A0), {0, -1}, 0.3f);
        break;
    case 1: { // item points: a small gold star
        std::vector<Vec> star;
        for (int i = 0; i < 10; ++i) {
            const float a = (-90.0f + 36.0f * static_cast<float>(i)) * Deg, r = i % 2 ? 3.0f : 7.0f;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        p.Poly(star, Hex(0xF0C030), {-0.5f, -0.5f}, 0.4f);
        break;
    }
    case 2: // lives: a tiny ship
        p.Poly(
            {
                {0,  -7},
                {3,  -1},
                {9,  5 },
                {2,  4 },
                {0,  6 },
                {-2, 4 },
                {-9, 5 },
                {-3, -1}
        },
            Hex(0xC0D0E8), {-0.5f, -0.5f});
        p.Ellipse({0, -1}, 1.5f, 2.5f, Hex(0x80D0F8), {}, 0);
        break;
    default: // bombs: a blue orb with a spark
        p.Ellipse({-1, 1}, 6, 6, Hex(0x4870D0), {-0.6f, -0.6f}, 0.6f);
        p.Ellipse({-3, -1}, 2, 2, Hex(0xC8E0FF), {}, 0);
        p.Line({4, -4}, {7, -7}, 1.5f, Hex(0xFFD060));
        p.Glow({7, -7}, 3, Hex(0xFFFFFF), Hex(0xFFA020), 1.0f);
        break;
    }
    return c.ToImage();
}

// Ordered 4 x 4 dither; level t (0..7) lights 2 (t + 1) of every 16 pixels.
constexpr int Bayer[4][4] = {
    {0,  8,  2,  10},
    {12, 4,  14, 6 },
    {3,  11, 1,  9 },
    {15, 7,  13, 5 }
};
constexpr uint32_t CurtainColour = 0xE0E8F8;

constexpr uint32_t StarColourTable[StarColours][2] = {
    {0xFFFFFF, 0x8088A0},
    {0xB0D0FF, 0x506090},
    {0xFFE8A0, 0x887048},
    {0x8090B0, 0x404860}
};

} // namespace

std::optional<Image> PaintFontSheet(std::string* error) {
    Image sheet(FontWidth, FontHeight);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return std::nullopt;
    }
    // A configuration of our own, released with the faces, so the process keeps no font state.
    std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config) {
        if (error) *error = "cannot load the font configuration";
        return std::nullopt;
    }
    for (int style = 0; style < 2; ++style) {
        const TextStyle& st = TextStyles[style];
        const std::string file = FindFontFile(config.get(), st.Pattern);
        std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(
            file.empty() ? nullptr : TTF_OpenFont(file.c_str(), st.PixelSize), TTF_CloseFont);
        if (!font) {
            if (error) *error = std::string("cannot open a font for ") + st.Pattern;
            return std::nullopt;
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
        for (int code = 33; code < 127; ++code) {
            const int i = code - 32;
            PaintGlyph(sheet, GlyphWidth * (i % 16), 96 * style + GlyphHeight * (i / 16), font.get(), st,
                       static_cast<uint16_t>(code));
        }
    }

    // Glyph set 10, row 0: "0".."8" box pieces, "9" ":" ";" the highlight bar.
    const int set10 = 192;
    // clang-format off
    const Image pieces[] = {
        BoxGlyph(false, false, true,  false), // 0 right edge
        BoxGlyph(false, false, true,  true),  // 1 bottom-right
        BoxGlyph(false, false, false, true),  // 2 bottom edge
        BoxGlyph(true,  false, false, true),  // 3 bottom-left
        BoxGlyph(true,  false, false, false), // 4 left edge
        BoxGlyph(true,  true,  false, false), // 5 top-left
        BoxGlyph(false, true,  false, false), // 6 top edge
        BoxGlyph(false, true,  true,  false), // 7 top-right
        BoxGlyph(false, false, false, false), // 8 fill
        BarGlyph(0), BarGlyph(1), BarGlyph(2),
    };
    // clang-format on
    for (int i = 0; i < 12; ++i) Blit(sheet, GlyphWidth * i, set10, pieces[i]);
    // Row 2: the icon pairs PQ, TU, XY and \].
    for (int k = 0; k < 4; ++k) Blit(sheet, GlyphWidth * 4 * k, set10 + 2 * GlyphHeight, Icon(k));

    for (int t = 0; t < FadeLevels; ++t)
        for (int y = 0; y < FadeTileHeight; ++y)
            for (int x = 0; x < FadeTileWidth; ++x)
                if (Bayer[y % 4][x % 4] < 2 * (t + 1))
                    sheet.At(FadeTileX + x, FadeTileHeight * t + y) = CurtainColour;

    for (int c = 0; c < StarColours; ++c) {
        const int y = 3 * c;
        sheet.At(StarDotX + 1, y + 1) = StarColourTable[c][0];
        sheet.At(StarDotX + 1, y) = sheet.At(StarDotX + 1, y + 2) = StarColourTable[c][1];
        sheet.At(StarDotX, y + 1) = sheet.At(StarDotX + 2, y + 1) = StarColourTable[c][1];
    }
    // The marker: a white centre in a red ring, then the colours swapped.
    for (int phase = 0; phase < 2; ++phase) {
        const int y0 = phase == 0 ? MarkerY0 : MarkerY1;
        const uint32_t inner = phase == 0 ? 0xFFFFFF : 0xFF2040, outer = phase == 0 ? 0xFF2040 : 0xFFFFFF;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool centre = (x == 1 || x == 2) && (y == 1 || y == 2);
                const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
                if (!corner) sheet.At(MarkerX + x, y0 + y) = centre ? inner : outer;
            }
    }
    return sheet;
}

} // namespace assetgen
