/*
 * Draws UTF-8 text in installed fonts onto 16- or 32-bit surfaces. Opening a font resolves a
 * family name to a file through fontconfig, loads it with SDL_ttf and hands back an index that
 * measuring and drawing take. A draw looks for the finished line in a cache and renders it to a
 * coverage map only on a miss; then it blends that map onto the surface, with SSE2 where the build
 * has it. Fonts and cache sit in one shared object without a lock, so calls must not overlap
 * between threads. Closing the fonts empties both.
 */
#include "platform/fonts/system_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <list>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// A line of text as rendered in one font and colour: the glyphs' coverage, and for each row the
// columns where it is above zero. Blended rendering gives every covered pixel the text's colour;
// should a pixel have another, Colours holds each pixel's colour (red in the low byte).
struct RenderedText {
    std::string Key;
    int Width = 0, Height = 0;
    // Width x Height bytes, row after row without padding.
    std::vector<uint8_t> Alpha;
    // The covered columns of a row are RowFirst up to but not including RowEnd; a blank row has 0
    // in both.
    std::vector<int> RowFirst, RowEnd;
    // Stays empty while every covered pixel has the text's colour, which is what lets BlendLine
    // take the SSE2 path.
    std::vector<uint32_t> Colours;
    // RowFirst and RowEnd have equal length, hence the 2. A 100 x 20 line with a 10-byte key
    // counts 2000 + 40 x 4 + 10 + 64 = 2234. The result must be the same when a line is added and
    // when it is dropped, so a cached line must not change.
    size_t Bytes() const {
        return Alpha.size() + (2 * RowFirst.size() + Colours.size()) * sizeof(int) + Key.size() + 64;
    }
};

// Rendered lines, the most recently drawn first; menus draw the same lines every frame.
struct TextCache {
    std::list<RenderedText> Lines;
    // The keys are views into the Key strings of the list's nodes. A list never moves its nodes,
    // so views and iterators hold until the node itself is removed; its index entry has to go
    // first.
    std::unordered_map<std::string_view, std::list<RenderedText>::iterator> Index;
    size_t Bytes = 0;

    void Clear() {
        Index.clear();
        Lines.clear();
        Bytes = 0;
    }
    // A hit moves the node to the front without copying it, so the back is always the line unused
    // for longest. The pointer is good until a later Add drops the line or Clear runs.
    const RenderedText* Find(const std::string& key) {
        const auto it = Index.find(key);
        if (it == Index.end()) return nullptr;
        Lines.splice(Lines.begin(), Lines, it->second);
        return &*it->second;
    }
    // Call this only after Find has missed: emplace would not replace an entry with the same key.
    const RenderedText* Add(RenderedText&& line) {
        Bytes += line.Bytes();
        Lines.push_front(std::move(line));
        // The view is taken from the stored node, not from the argument, whose string has been
        // moved from.
        Index.emplace(Lines.front().Key, Lines.begin());
        // The newest line stays even when it alone exceeds the limit, so the returned pointer is
        // valid.
        while (Bytes > SystemTextKeptBytesLimit && Lines.size() > 1) {
            Bytes -= Lines.back().Bytes();
            Index.erase(Lines.back().Key);
            Lines.pop_back();
        }
        return &Lines.front();
    }
};

struct FontService {
    bool Started = false;
    // A font's position here is the number callers hold, so entries are only appended until all
    // are closed together.
    std::vector<TTF_Font*> Fonts;
    TextCache Cache;
};

FontService& Service() {
    static FontService service;
    return service;
}

// Skips TTF_Init when the library is already running. A failure leaves Started false, so the next
// font opened tries again.
bool Start() {
    FontService& s = Service();
    if (s.Started) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    s.Started = true;
    return true;
}

// The 127 rounds to the nearest value: 200 over 100 at alpha 51 gives (10200 + 20400 + 127) / 255
// = 120. Alpha 0 returns under and alpha 255 returns over, both exactly.
uint32_t Blend(uint32_t under, uint32_t over, uint32_t alpha) {
    return (over * alpha + under * (255u - alpha) + 127u) / 255u;
}

// One native pixel with the colour bgr (red in the low byte) over it at coverage alpha.
template <typename Pixel> Pixel BlendPixel(Pixel under, uint32_t bgr, uint32_t alpha) {
    constexpr int bits = 8 * sizeof(Pixel);
    const uint32_t u = UnmapColour(bits, under);
    const uint32_t r = Blend(u & 0xFF, bgr & 0xFF, alpha);
    const uint32_t g = Blend((u >> 8) & 0xFF, (bgr >> 8) & 0xFF, alpha);
    const uint32_t b = Blend((u >> 16) & 0xFF, (bgr >> 16) & 0xFF, alpha);
    return static_cast<Pixel>(MapColour(bits, r | (g << 8) | (b << 16)));
}

#if defined(__SSE2__)
// Blend in 16-bit lanes: (over * alpha + under * (255 - alpha) + 127) / 255, exactly.
inline __m128i BlendLanes(__m128i under, __m128i overTimesAlpha, __m128i alpha) {
    // Adding 128 and folding the high byte back in replaces the division. The weighted sum is at
    // most 65025, so the largest intermediate is 65153 + 254 = 65407, which still fits an unsigned
    // 16-bit lane. For 30600: 30728 + 120 = 30848, and the shift by 8 gives 120, as Blend does.
    const __m128i t = _mm_add_epi16(
        _mm_add_epi16(overTimesAlpha, _mm_mullo_epi16(under, _mm_sub_epi16(_mm_set1_epi16(255), alpha))),
        _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// BlendPixel over the first of count pixels with their coverage, eight 16-bit pixels at a time; how
// many it did. A pixel without coverage comes out as it was.
int BlendSpan(uint16_t* out, const uint8_t* alpha, int count, uint32_t bgr) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i oR = _mm_set1_epi16(static_cast<int16_t>(bgr & 0xFF)),
                  oG = _mm_set1_epi16(static_cast<int16_t>(bgr >> 8 & 0xFF)),
                  oB = _mm_set1_epi16(static_cast<int16_t>(bgr >> 16 & 0xFF));
    const __m128i m5 = _mm_set1_epi16(0x1F), m6 = _mm_set1_epi16(0x3F);
    int px = 0;
    // Only whole groups of eight are done: of 19 pixels this handles 16 and the caller's scalar
    // loop the last 3.
    for (; px + 8 <= count; px += 8) {
        uint64_t a8 = 0;
        std::memcpy(&a8, alpha + px, 8);
        if (a8 == 0) continue;
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(a8)), zero);
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + px));
        // Red is the top five bits, green the middle six, blue the low five.
        const __m128i r5 = _mm_srli_epi16(p, 11), g6 = _mm_and_si128(_mm_srli_epi16(p, 5), m6),
                      b5 = _mm_and_si128(p, m5);
        // Repeating the top bits in the low ones widens 5 bits to the full range: 31 becomes 248 |
        // 7 = 255 and 16 becomes 128 | 4 = 132. Packing drops those low bits again, which is why
        // an uncovered pixel returns unchanged.
        const __m128i r =
            BlendLanes(_mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2)), _mm_mullo_epi16(oR, a), a);
        const __m128i g =
            BlendLanes(_mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4)), _mm_mullo_epi16(oG, a), a);
        const __m128i b =
            BlendLanes(_mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2)), _mm_mullo_epi16(oB, a), a);
        const __m128i q =
            _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11),
                         _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(g, 2), 5), _mm_srli_epi16(b, 3)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + px), q);
    }
    return px;
}

// The same for 32-bit pixels, four at a time; a pixel without coverage keeps even its unused byte.
int BlendSpan(uint32_t* out, const uint8_t* alpha, int count, uint32_t bgr) {
    const __m128i zero = _mm_setzero_si128();
    // Lanes b, g, r, x of two pixels.
    const __m128i over =
        _mm_set_epi16(0, static_cast<int16_t>(bgr & 0xFF), static_cast<int16_t>(bgr >> 8 & 0xFF),
                      static_cast<int16_t>(bgr >> 16 & 0xFF), 0, static_cast<int16_t>(bgr & 0xFF),
                      static_cast<int16_t>(bgr >> 8 & 0xFF), static_cast<int16_t>(bgr >> 16 & 0xFF));
    const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
    int px = 0;
    for (; px + 4 <= count; px += 4) {
        uint32_t a4 = 0;
        std::memcpy(&a4, alpha + px, 4);
        if (a4 == 0) continue;
        const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a4)), zero);
        // Each coverage value is doubled here and doubled again below, so all four lanes of a
        // pixel get its own alpha.
        const __m128i a32 = _mm_unpacklo_epi16(a16, a16);
        const __m128i aLo = _mm_unpacklo_epi32(a32, a32), aHi = _mm_unpackhi_epi32(a32, a32);
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + px));
        const __m128i lo = BlendLanes(_mm_unpacklo_epi8(p, zero), _mm_mullo_epi16(over, aLo), aLo);
        const __m128i hi = BlendLanes(_mm_unpackhi_epi8(p, zero), _mm_mullo_epi16(over, aHi), aHi);
        // Clears the fourth byte of the blended pixels.
        const __m128i blended = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
        // All ones for a pixel with zero coverage; the store below then picks the old pixel whole,
        // its fourth byte included.
        const __m128i bare = _mm_cmpeq_epi32(_mm_unpacklo_epi16(a16, zero), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + px),
                         _mm_or_si128(_mm_and_si128(bare, p), _mm_andnot_si128(bare, blended)));
    }
    return px;
}
#endif

// Blends a rendered line in colour bgr onto dst with its top-left at (x, y), clipped to dst.
template <typename Pixel>
void BlendLine(Pixel* pixels, int width, int height, int x, int y, const RenderedText& line, uint32_t bgr) {
    // With y = -5 the loop starts at surface row 0, which is row 5 of the line.
    const int y0 = std::max(0, y), y1 = std::min(height, y + line.Height);
    for (int py = y0; py < y1; ++py) {
        const auto row = static_cast<size_t>(py - y);
        // Clipping can leave x1 at or below x0; then neither the SSE2 call nor the loop touches
        // the row.
        const int x0 = std::max(0, x + line.RowFirst[row]), x1 = std::min(width, x + line.RowEnd[row]);
        const size_t start = row * static_cast<size_t>(line.Width);
        const uint8_t* alpha = line.Alpha.data() + start;
        const uint32_t* colours = line.Colours.empty() ? nullptr : line.Colours.data() + start;
        Pixel* out = pixels + static_cast<size_t>(py) * static_cast<size_t>(width);
        int px = x0;
#if defined(__SSE2__)
        // The vector code knows a single colour, so a line with Colours goes through the loop
        // below pixel by pixel.
        if (!colours && x1 > x0) px += BlendSpan(out + x0, alpha + (x0 - x), x1 - x0, bgr);
#endif
        for (; px < x1; ++px) {
            const uint32_t a = alpha[px - x];
            if (a != 0) out[px] = BlendPixel(out[px], colours ? colours[px - x] : bgr, a);
        }
    }
}

// The line as TTF renders it in colour bgr; false on failure.
bool RenderLine(TTF_Font* font, const std::string& utf8, uint32_t bgr, RenderedText& line) {
    const SDL_Color colour{static_cast<Uint8>(bgr & 0xFF), static_cast<Uint8>((bgr >> 8) & 0xFF),
                           static_cast<Uint8>((bgr >> 16) & 0xFF), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    if (!rendered) return false;
    // Fixes the layout to alpha in the top byte and red below it, which the shifts below rely on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    if (SDL_LockSurface(argb) != 0) {
        SDL_FreeSurface(argb);
        return false;
    }
    // The text's colour with red and blue swapped to match the surface: 0x112233 becomes 0x332211.
    const uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    line.Width = argb->w;
    line.Height = argb->h;
    line.Alpha.assign(static_cast<size_t>(line.Width) * static_cast<size_t>(line.Height), 0);
    line.RowFirst.assign(static_cast<size_t>(line.Height), 0);
    line.RowEnd.assign(static_cast<size_t>(line.Height), 0);
    for (int py = 0; py < line.Height; ++py) {
        // The pitch is in bytes and may include padding, so rows are stepped through a byte
        // pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(py) * argb->pitch);
        uint8_t* alpha = line.Alpha.data() + static_cast<size_t>(py) * static_cast<size_t>(line.Width);
        int first = line.Width, end = 0;
        for (int px = 0; px < line.Width; ++px) {
            alpha[px] = static_cast<uint8_t>(row[px] >> 24);
            if (alpha[px] == 0) continue;
            // The first differing pixel creates the array filled with bgr, so the pixels already
            // passed keep the right colour.
            if ((row[px] & 0xFFFFFF) != rgb && line.Colours.empty())
                line.Colours.assign(line.Alpha.size(), bgr);
            if (!line.Colours.empty())
                line.Colours[static_cast<size_t>(py) * static_cast<size_t>(line.Width) +
                             static_cast<size_t>(px)] =
                    (row[px] >> 16 & 0xFF) | (row[px] & 0xFF00) | (row[px] & 0xFF) << 16;
            first = std::min(first, px);
            end = px + 1;
        }
        // A blank row still has first at Width and end at 0; the minimum turns it into the empty
        // range 0 to 0.
        line.RowFirst[static_cast<size_t>(py)] = std::min(first, end);
        line.RowEnd[static_cast<size_t>(py)] = end;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace

// Returns an empty string when nothing is found. Fontconfig may answer with another family than
// the one asked for, which matchedFamily reveals; it is written only on a match. The two early
// returns leave both outputs untouched.
std::string ResolveFontFile(const std::string& family, bool bold, std::string* matchedFamily,
                            bool* embolden) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    FcChar8* name = nullptr;
    if (matchedFamily && match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        *matchedFamily = reinterpret_cast<const char*>(name);
    FcBool synthetic = FcFalse;
    if (embolden)
        *embolden =
            match && FcPatternGetBool(match, FC_EMBOLDEN, 0, &synthetic) == FcResultMatch && synthetic;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Returns the font's number, or -1 on any failure. Each successful call opens another font, even
// for the same family and size.
int OpenSystemFont(const std::string& family, int pixelSize, bool bold) {
    if (pixelSize <= 0 || !Start()) return -1;
    bool embolden = false;
    const std::string file = ResolveFontFile(family, bold, nullptr, &embolden);
    if (file.empty()) return -1;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return -1;
    if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD); // the face has no bold of its own
    Service().Fonts.push_back(font);
    return static_cast<int>(Service().Fonts.size()) - 1;
}

// The cached lines must go with the fonts: their keys contain font numbers, which start from 0
// again, so an old line could be drawn for a new font.
void CloseSystemFonts() {
    for (TTF_Font* f : Service().Fonts)
        if (f) TTF_CloseFont(f);
    Service().Fonts.clear();
    Service().Cache.Clear();
}

size_t SystemTextKeptBytesForTests() {
    return Service().Cache.Bytes;
}

// Gives -1 for an unknown font number or a failed measurement.
int SystemTextWidth(const std::string& utf8, int font) {
    FontService& s = Service();
    if (font < 0 || static_cast<size_t>(font) >= s.Fonts.size()) return -1;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(s.Fonts[static_cast<size_t>(font)], utf8.c_str(), &w, &h) != 0) return -1;
    return w;
}

// On false nothing has been drawn and width is left as it was.
bool DrawSystemText(Surface& dst, int x, int y, const std::string& utf8, uint32_t bgr, int font, int* width) {
    FontService& s = Service();
    if (font < 0 || static_cast<size_t>(font) >= s.Fonts.size() || utf8.empty() || dst.Empty()) return false;
    // Drops the top byte so that equal colours share one cached line.
    bgr &= 0xFFFFFF;
    std::string key;
    key.reserve(utf8.size() + 16);
    // Font 2, colour 255 and "Start" give "2 255 Start". The numbers contain no spaces, so
    // different requests cannot produce the same key, whatever the text holds.
    key.append(std::to_string(font)).append(1, ' ').append(std::to_string(bgr)).append(1, ' ').append(utf8);
    const RenderedText* line = s.Cache.Find(key);
    if (!line) {
        RenderedText fresh;
        fresh.Key = std::move(key);
        if (!RenderLine(s.Fonts[static_cast<size_t>(font)], utf8, bgr, fresh)) return false;
        line = s.Cache.Add(std::move(fresh));
    }
    // This is the full width of the line, even when part or all of it is clipped away.
    if (width) *width = line->Width;
    if (dst.BitsPerPixel == 16)
        BlendLine(dst.Pixels16.data(), dst.Width, dst.Height, x, y, *line, bgr);
    else
        BlendLine(dst.Pixels32.data(), dst.Width, dst.Height, x, y, *line, bgr);
    return true;
}

} // namespace platform
