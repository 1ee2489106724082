/*
 * Finds a font file for a family through fontconfig, opens it with SDL_ttf and blends its text
 * onto the program's own surfaces. The open fonts sit in one list behind Service(), and a handle
 * is an index into it, so handles hold until CloseSystemFonts empties the list. Opening a font
 * starts SDL_ttf when needed; measuring and drawing only check the handle against the list and
 * fail when it is out of range.
 */
#include "platform/fonts/system_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct FontService {
    bool Started = false;
    std::vector<TTF_Font*> Fonts;
};

FontService& Service() {
    static FontService service;
    return service;
}

// SDL_ttf counts its initialisations, so one that is already up is used as it is. A failure leaves
// Started false, and the next open tries again.
bool Start() {
    FontService& s = Service();
    if (s.Started) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    s.Started = true;
    return true;
}

// Adding 127 before the division rounds to the nearest value. Alpha 255 gives exactly over and
// alpha 0 exactly under; 255 over 0 at alpha 128 gives 32767 / 255 = 128.
uint32_t Blend(uint32_t under, uint32_t over, uint32_t alpha) {
    return (over * alpha + under * (255u - alpha) + 127u) / 255u;
}

} // namespace

std::string ResolveFontFile(const std::string& family, bool bold, std::string* matchedFamily,
                            bool* embolden) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before the match: they add the user's font rules and fill in
    // the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The string belongs to match, so it is copied before match is destroyed below.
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

int OpenSystemFont(const std::string& family, int pixelSize, bool bold) {
    if (pixelSize <= 0 || !Start()) return -1;
    bool embolden = false;
    const std::string file = ResolveFontFile(family, bold, nullptr, &embolden);
    if (file.empty()) return -1;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return -1;
    if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD); // the face has no bold of its own
    // Fonts are only appended, never removed singly, which keeps earlier indices valid.
    Service().Fonts.push_back(font);
    return static_cast<int>(Service().Fonts.size()) - 1;
}

// SDL_ttf itself stays up, and the next font opened gets handle 0 again.
void CloseSystemFonts() {
    for (TTF_Font* f : Service().Fonts)
        if (f) TTF_CloseFont(f);
    Service().Fonts.clear();
}

int SystemTextWidth(const std::string& utf8, int font) {
    FontService& s = Service();
    if (font < 0 || static_cast<size_t>(font) >= s.Fonts.size()) return -1;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(s.Fonts[static_cast<size_t>(font)], utf8.c_str(), &w, &h) != 0) return -1;
    return w;
}

bool DrawSystemText(Surface& dst, int x, int y, const std::string& utf8, uint32_t bgr, int font) {
    FontService& s = Service();
    if (font < 0 || static_cast<size_t>(font) >= s.Fonts.size() || utf8.empty() || dst.Empty()) return false;
    const SDL_Color colour{static_cast<Uint8>(bgr & 0xFF), static_cast<Uint8>((bgr >> 8) & 0xFF),
                           static_cast<Uint8>((bgr >> 16) & 0xFF), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(s.Fonts[static_cast<size_t>(font)], utf8.c_str(), colour);
    if (!rendered) return false;
    // In ARGB8888 each pixel reads as one 32-bit value with alpha in the top byte, as the loop
    // below expects.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    if (SDL_LockSurface(argb) != 0) {
        SDL_FreeSurface(argb);
        return false;
    }
    // Clips the text to dst. With x = -3 drawing starts at px = 0, which reads row[3], so the
    // hidden columns are skipped.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.Width, x + argb->w), y1 = std::min(dst.Height, y + argb->h);
    for (int py = y0; py < y1; ++py) {
        // The pitch is in bytes and may exceed the width, so the row is found by byte address.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(py - y) * argb->pitch);
        for (int px = x0; px < x1; ++px) {
            const uint32_t src = row[px - x];
            const uint32_t alpha = src >> 24;
            if (alpha == 0) continue;
            // The unmapped colour has red in its low byte while src has red in bits 16 to 23,
            // hence the crossed shifts below.
            const uint32_t under = UnmapColour(dst.BitsPerPixel, GetPixel(dst, px, py));
            const uint32_t r = Blend(under & 0xFF, (src >> 16) & 0xFF, alpha);
            const uint32_t g = Blend((under >> 8) & 0xFF, (src >> 8) & 0xFF, alpha);
            const uint32_t b = Blend((under >> 16) & 0xFF, src & 0xFF, alpha);
            PutPixel(dst, px, py, MapColour(dst.BitsPerPixel, r | (g << 8) | (b << 16)));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace platform
