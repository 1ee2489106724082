/*
 * Composes one game picture on the back surface from the object pools, the stars and the screen
 * effects. DrawGameFrame runs the steps from back to front, each painting over the one before, so
 * their order decides what hides what. The shake is looked up through AppliedShake, which gives
 * zero in a window, so the drawing code can add it without asking for the mode again.
 */
#include "game/render/frame.h"

#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/player/player_ship.h"
#include "game/render/display.h"
#include "game/render/fade.h"
#include "game/render/hud.h"
#include "game/render/sprites.h"
#include "game/render/stars.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"

#include <cmath>

namespace md {

namespace {

constexpr int32_t FontDotColumn = 252;
// Star colours 0 to 3 take rows 0 to 11 of the dot column (colour 2 is rows 6 to 8); the marker
// cells follow at rows 12 and 16.
constexpr int32_t StarSize = 3;
constexpr int32_t MarkerSize = 4;

bool FullScreen() {
    return PlayfieldOffsetX() != 0;
}

// The shake offsets that apply: none in a window.
PixelOffset AppliedShake() {
    return FullScreen() ? ScreenEffects.ShakeOffset : PixelOffset{};
}

void FillColumns(int32_t left, int32_t right, uint32_t pixel) {
    platform::FillRect(Display.BackSurface, platform::Rect{left, 0, right, 480}, pixel);
}

// A 3 x 3 star dot, clipped against the playfield like a sprite.
void DrawStar(const Star& star, PixelOffset shake) {
    const platform::Rect src{FontDotColumn, StarSize * star.Colour, FontDotColumn + StarSize,
                             StarSize * star.Colour + StarSize};
    // The vertical shake goes in before clipping, while the horizontal one is passed on and added
    // after it, so sideways shaking moves the clipped picture as a whole.
    DrawClippedToPlayfield(Display.FontSurface, src, static_cast<int32_t>(std::floor(star.X)),
                           static_cast<int32_t>(std::floor(star.Y)) + shake.Y, shake.X);
}

void DrawPlayerMarker(PixelOffset shake) {
    // The centre is taken from the player's ship, so with an empty list there is nothing to mark.
    if (Pools.MyShipList.empty()) return;
    const int32_t top = IsTrue(Player.FrameParity) ? 16 : 12;
    // Half the marker size is taken off to centre it: a centre of 180.7 gives columns 178 to 181.
    int32_t x = static_cast<int32_t>(std::floor(PlayerCenterX())) - 2;
    const int32_t y = static_cast<int32_t>(std::floor(PlayerCenterY())) - 2;
    if (FullScreen()) x += PlayfieldOffsetX() + shake.X;
    platform::CopyRect(Display.BackSurface, x, y, Display.FontSurface,
                       platform::Rect{FontDotColumn, top, FontDotColumn + MarkerSize, top + MarkerSize},
                       true);
}

// Draws the records whose Blink is non-zero in this picture; the others stay in the pool unseen.
void DrawBlinking(const std::vector<CharacterRecord>& pool) {
    for (const CharacterRecord& r : pool)
        if (r.Blink != 0) DrawCharacterSprite(r);
}

void DrawAll(const std::vector<CharacterRecord>& pool) {
    for (const CharacterRecord& r : pool) DrawCharacterSprite(r);
}

} // namespace

// Gives the order from back to front. While the options swing, the angle decides which of parts 1
// and 2 goes behind part 0 and which in front of it; part 3 is at the back in each case.
PartDrawOrder PlayerDrawOrder() {
    const std::vector<ShipRecord>& parts = Pools.MyShipList;
    if (parts.size() > 1 && parts[1].State[0] == OptionSwinging) {
        // Serial 1 shifts the angle by half a turn: 30 becomes 210 and gives 3, 2, 0, 1, while 30
        // with another serial gives 3, 1, 0, 2.
        const float a = parts[1].Work[0] + (parts[1].Serial == 1 ? 180.0f : 0.0f);
        return a >= 180 ? PartDrawOrder{{3, 2, 0, 1}} : PartDrawOrder{{3, 1, 0, 2}};
    }
    return PartDrawOrder{
        {3, 2, 1, 0}
    };
}

void DrawGameFrame() {
    const NoGameDraws drawing;
    DrawBackground();
    DrawObjects();
    DrawHud();
    DrawFadeCurtain();
}

void DrawBackground() {
    const NoGameDraws drawing;
    platform::Surface& s = Display.BackSurface;
    const ScreenEffectsState& fx = ScreenEffects;
    const uint32_t white = platform::MapColour(s.BitsPerPixel, 0xFFFFFF);
    const PixelOffset shake = AppliedShake();
    // The whole surface is blackened first, because the bars move with the shake and would leave
    // their old columns behind.
    platform::FillSurface(s, 0);
    if (!FullScreen()) {
        if (IsTrue(fx.FlashShown)) platform::FillRect(s, Display.PlayfieldRect, white);
    } else {
        FillColumns(136 + shake.X, 140 + shake.X, white);
        FillColumns(500 + shake.X, 504 + shake.X, white);
        // The flash goes in before the stars and objects, so it whitens the background and leaves
        // them visible on top.
        if (IsTrue(fx.FlashShown)) FillColumns(140 + shake.X, 500 + shake.X, white);
    }
    for (const Star& star : Stars.StarList) DrawStar(star, shake);
}

void DrawObjects() {
    const NoGameDraws drawing;
    // One pass for each layer puts layer 0 at the back and keeps list order within a layer. A ship
    // with a layer outside 0 to 2 is not drawn.
    for (int32_t layer = 0; layer <= 2; ++layer)
        for (const ShipRecord& e : Pools.EnemyShipList)
            if (e.Layer == layer) DrawShipSprite(e);
    DrawBlinking(Pools.BlastList);
    DrawAll(Pools.ItemList);
    DrawBlinking(Pools.DebrisList);
    DrawAll(Pools.MyWeaponList);
    if (!IsTrue(Player.PlayerHidden)) {
        const std::vector<ShipRecord>& parts = Pools.MyShipList;
        // The order names four parts even when fewer exist; with a single part, indices 3, 2 and 1
        // are skipped and 0 is drawn.
        for (int i : PlayerDrawOrder().Index)
            if (static_cast<size_t>(i) < parts.size()) DrawShipSprite(parts[static_cast<size_t>(i)]);
    }
    DrawAll(Pools.EnemyBulletList);
    DrawBlinking(Pools.FlashList);
    // Comes last so that bullets and flashes cannot cover the marker.
    if (!IsTrue(Player.PlayerInvincible)) DrawPlayerMarker(AppliedShake());
}

} // namespace md
