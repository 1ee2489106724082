#include "game/render/fade.h"

#include "game/render/display.h"
#include "game/session/screen_effects.h"

namespace md {

namespace {

constexpr int32_t TileColumn = 192;
constexpr int32_t TileWidth = 60;
constexpr int32_t TileHeight = 16;

} // namespace

void DrawFadeCurtain() {
    ScreenEffectsState& fx = ScreenEffects;
    if (!IsTrue(fx.FadeActive)) return;
    const bool opening = fx.FadeOpening != 0;
    const int32_t row = opening ? fx.FadeLevel : fx.FadeLevel / 2;
    const platform::Rect tile{TileColumn, TileHeight * row, TileColumn + TileWidth,
                              TileHeight * row + TileHeight};
    const int32_t left = PlayfieldOffsetX() != 0 ? PlayfieldOffsetX() + Display.ShakeOffset.X : 0;
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 30; ++j)
            platform::CopyRect(Display.BackSurface, left + TileWidth * i, TileHeight * j, Display.FontSurface,
                               tile, true);
    if (opening) {
        fx.FadeLevel -= 1;
        if (fx.FadeLevel < 0) fx.FadeActive = False16;
    } else {
        fx.FadeLevel += 1;
        if (fx.FadeLevel >= 16) fx.FadeLevel = 15;
    }
}

} // namespace md
