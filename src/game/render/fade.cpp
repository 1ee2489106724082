/*
 * Tiles the playfield with one cell of the font sheet, picked by the curtain row; a negative row
 * means no curtain.
 */
#include "game/render/fade.h"

#include "game/objects/random.h"
#include "game/render/display.h"
#include "game/session/screen_effects.h"

namespace md {

namespace {

constexpr int32_t TileColumn = 192;
constexpr int32_t TileWidth = 60;
constexpr int32_t TileHeight = 16;

} // namespace

void DrawFadeCurtain() {
    const int32_t row = ScreenEffects.CurtainRow;
    if (row < 0) return;
    const NoGameDraws drawing;
    const platform::Rect tile{TileColumn, TileHeight * row, TileColumn + TileWidth,
                              TileHeight * row + TileHeight};
    // Six tiles of 60 across and thirty of 16 down fill exactly 360 x 480. An offset of 0 means a
    // window, where the shake is left out.
    const int32_t left = PlayfieldOffsetX() != 0 ? PlayfieldOffsetX() + ScreenEffects.ShakeOffset.X : 0;
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 30; ++j)
            platform::CopyRect(Display.BackSurface, left + TileWidth * i, TileHeight * j, Display.FontSurface,
                               tile, true);
}

} // namespace md
