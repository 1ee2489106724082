/*
 * Maps the game's face names to installed families, opens them at pixel sizes and draws text with
 * them on BackSurface. CreateGameFonts must run before GdiFonts can draw; until then, and after
 * release, its handles are -1 and draws return early.
 */
#include "game/render/gdi_text.h"

#include "game/render/display.h"
#include "platform/fonts/system_fonts.h"

namespace md {

GdiFontState GdiFonts;

namespace {

struct FaceRow {
    const char* Face;   // the face name the game asks for
    const char* Family; // the installed family that stands in for it
};

// clang-format off
constexpr FaceRow FaceTable[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ Ｐ明朝",     "IPAPMincho"},
    {"ＭＳ 明朝",       "IPAMincho"},
};
// clang-format on

std::vector<GdiTextCall>* textLog = nullptr;

} // namespace

void SetGdiTextLog(std::vector<GdiTextCall>* log) {
    textLog = log;
}

GdiFont CreateGdiFont(const std::string& face, int32_t points, bool bold) {
    for (const FaceRow& row : FaceTable) {
        if (face != row.Face) continue;
        // Adding 36, half of 72, rounds to the nearest pixel: 11 points give 1092 / 72 = 15.
        const int pixels = static_cast<int>((points * 96 + 36) / 72);
        return GdiFont{platform::OpenSystemFont(row.Family, pixels, bold)};
    }
    return GdiFont{};
}

void CreateGameFonts() {
    GdiFonts.MenuFont = CreateGdiFont("ＭＳ Ｐゴシック", 12, true);
    GdiFonts.TitleFont = CreateGdiFont("ＭＳ Ｐ明朝", 42, false);
    GdiFonts.GameOverFont = CreateGdiFont("ＭＳ 明朝", 45, false);
}

void ReleaseGameFonts() {
    platform::CloseSystemFonts();
    // Back to -1, so a later draw cannot use a closed handle.
    GdiFonts = GdiFontState{};
}

void DrawGdiText(int32_t x, int32_t y, const std::string& text, uint32_t colour, const GdiFont& font) {
    if (font.Handle < 0) return;
    // Logged before drawing, with the unshifted x and unmasked colour, even if the draw then
    // fails.
    if (textLog) textLog->push_back(GdiTextCall{x, y, text, colour, font.Handle});
    const int32_t left = x + PlayfieldOffsetX();
    int width = 0;
    if (platform::DrawSystemText(Display.BackSurface, left, y, text, colour & 0xFFFFFF, font.Handle, &width))
        WidenLitColumns(left, left + width);
}

} // namespace md
