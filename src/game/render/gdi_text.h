// Text in the system fonts: the three fonts of the menus, the title and the game-over words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace md {

struct GdiFont {
    int32_t Handle = -1; // -1: not created; drawing with it does nothing
};

struct GdiFontState {
    GdiFont MenuFont;     // help and caption lines, 12 pt bold
    GdiFont TitleFont;    // the title logo, 42 pt
    GdiFont GameOverFont; // the game-over words, 45 pt
};

extern GdiFontState GdiFonts;

// A font for one of the game's face names at a size in points (96 dpi); an unknown face gives a
// font that draws nothing, a stand-in family the system lacks fontconfig's nearest choice.
GdiFont CreateGdiFont(const std::string& face, int32_t points, bool bold);
// Creates the three fonts above; ReleaseGameFonts closes them.
void CreateGameFonts();
void ReleaseGameFonts();

// Draws UTF-8 text at playfield (x, y) (column + 140 in full screen) in colour (red in the low
// byte) with a transparent background. Any failure ends the call silently.
void DrawGdiText(int32_t x, int32_t y, const std::string& text, uint32_t colour, const GdiFont& font);

// For tests: every DrawGdiText call with a created font is appended to the log while one is set
// (nullptr stops it).
struct GdiTextCall {
    int32_t X = 0;
    int32_t Y = 0;
    std::string Text;
    uint32_t Colour = 0;
    int32_t Font = -1; // the font's handle
};
void SetGdiTextLog(std::vector<GdiTextCall>* log);

} // namespace md
