/*
 * Runs the title menu frame by frame: the input step moves the cursor, opens a sub-screen or asks
 * to quit, the animation step advances the ring and the logo shade, and the draw step paints and
 * presents the result. The cursor, counters, angle and shade live in the shared Screens record, so
 * they persist between frames. Quitting goes through LoopFlags.QuitRequested, which the input step
 * checks before and after acting on the input.
 */
#include "game/screens/title_screen.h"

#include "game/flow/game_driver.h"
#include "game/input/devices.h"
#include "game/objects/geometry.h"
#include "game/persistence/ranking.h"
#include "game/render/cursor.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/gdi_text.h"
#include "game/render/sprites.h"
#include "game/render/stars.h"
#include "game/render/text.h"
#include "game/runtime/present.h"
#include "game/screens/cursor_repeat.h"
#include "game/screens/menu_input.h"
#include "game/screens/option_screen.h"
#include "game/screens/ranking_screen.h"
#include "game/screens/screen_loop.h"
#include "game/screens/screen_state.h"
#include "game/screens/select_sound.h"
#include "game/screens/stage_select_screen.h"
#include "game/session/loop_flags.h"
#include "game/session/screen_effects.h"

#include <cstdio>

namespace md {

namespace {

// Listed in cursor order: entry i is drawn at y = 336 + 16 * i, where the highlight bar lies when
// the cursor is i.
constexpr const char* TitleItems[] = {"START", "REPLAY", "OPTION", "END"};

void Decide() {
    ScreenState& s = Screens;
    switch (s.TitleCursor) {
    case TitleStart:
        PlaySelectSound();
        StageSelectLoop();
        // Reached once the sub-screen has returned, so the curtain opens on the title and keys
        // buffered meanwhile are dropped.
        StartFadeOpen();
        FlushKeyboardBuffer();
        break;
    case TitleReplay:
        PlaySelectSound();
        RankingLoop(false);
        StartFadeOpen();
        FlushKeyboardBuffer();
        break;
    case TitleOption:
        PlaySelectSound();
        OptionLoop();
        StartFadeOpen();
        break;
    default: LoopFlags.QuitRequested = True16; break;
    }
}

// A held direction calls this on each frame; the repeat counter decides which of those calls moves
// the cursor and sounds.
void Move(int32_t step) {
    if (!CursorRepeatStep(Screens.CursorRepeat)) return;
    PlaySelectSound();
    Screens.TitleCursor = WrapCursor(Screens.TitleCursor, step, TitleStart, TitleEnd);
}

void CountIdleFrame(const MenuInput& in) {
    ScreenState& s = Screens;
    // Up or down restarts the count even on frames where the repeat holds the cursor still.
    if (in.Decide || in.Up || in.Down) {
        s.IdleFrames = 0;
        return;
    }
    s.IdleFrames += 1;
    if (s.IdleFrames < TitleIdleFramesToDemo) return;
    s.IdleFrames = 0;
    StartDemo();
}

std::string NineDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09d", static_cast<int>(value));
    return text;
}

// The level must be 0..255 or it spills into the next channel; 64 gives 0x404040.
uint32_t Grey(int32_t level) {
    const auto v = static_cast<uint32_t>(level);
    return v | v << 8 | v << 16;
}

void DrawCursorRing() {
    CharacterRecord& ring = Cursor.MenuCursor;
    const float halfW = static_cast<float>(ring.Width) / 2, halfH = static_cast<float>(ring.Height) / 2;
    // One record is moved and drawn 24 times, 15 degrees apart, on an ellipse of radii 130 and 80
    // around (180, 150); at angle 0 the sprite's centre is (310, 150).
    for (int32_t k = 0; k < 360; k += 15) {
        const float a = Screens.TitleAngle + static_cast<float>(k);
        ring.X = 130 * CosDeg(a) + 180 - halfW;
        ring.Y = 80 * SinDeg(a) + 160 - halfH - 10;
        DrawCharacterSprite(ring);
    }
}

void DrawLogo() {
    const GdiFont& font = GdiFonts.TitleFont;
    const uint32_t shadow = Grey(64), face = Grey(Screens.LogoShade);
    // The shadow goes first, two pixels right and one down, so that the face is painted over it.
    DrawGdiText(17, 97, "ＭＯＯＮＬＩＴＥ", shadow, font);
    DrawGdiText(79, 145, "ＤＲＩＦＴ", shadow, font);
    DrawGdiText(15, 96, "ＭＯＯＮＬＩＴＥ", face, font);
    DrawGdiText(77, 144, "ＤＲＩＦＴ", face, font);
}

void DrawMenu() {
    DrawText(180, 320, "56666666666667", GlyphSet10, AlignCentre);
    for (int32_t y = 336; y <= 384; y += 16) DrawText(180, y, "48888888888880", GlyphSet10, AlignCentre);
    DrawText(180, 400, "32222222222221", GlyphSet10, AlignCentre);
    const int32_t c = Screens.TitleCursor;
    DrawText(180, 336 + 16 * c, "9:::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(110, static_cast<float>(328 + 16 * c));
    for (int32_t i = 0; i < 4; ++i) DrawText(180, 336 + 16 * i, TitleItems[i], TextStyle1, AlignCentre);
}

} // namespace

void ResetTitle() {
    Screens.TitleCursor = TitleStart;
    Screens.IdleFrames = 0;
    Screens.CursorRepeat = 0;
}

void HandleTitleInput() {
    const MenuInput in = ReadHeldMenuInput(false);
    if (IsTrue(LoopFlags.QuitRequested)) return;
    if (in.Decide)
        Decide();
    else if (in.Up)
        Move(-1);
    else if (in.Down)
        Move(1);
    else if (in.Sideways) {
        // Without this test a held sideways key would sound on every frame.
        if (Screens.TitleCursor != TitleEnd) {
            PlaySelectSound();
            Screens.TitleCursor = TitleEnd;
        }
    } else if (in.Cancel)
        LoopFlags.QuitRequested = True16;
    else if (in.Release)
        Screens.CursorRepeat = 0;
    // A sub-screen may have asked to quit, and then no demo may start.
    if (IsTrue(LoopFlags.QuitRequested)) return;
    CountIdleFrame(in);
}

void StepTitle() {
    ScreenState& s = Screens;
    s.TitleAngle += 1;
    if (s.TitleAngle > 360) s.TitleAngle -= 360;
    if (IsTrue(s.LogoShadeRising)) {
        s.LogoShade += 2;
        // From 191, 32 steps reach 255; the next gives 257, which is clamped and turns the
        // direction, so each end lasts two frames.
        if (s.LogoShade > 255) {
            s.LogoShade = 255;
            s.LogoShadeRising = False16;
        }
    } else {
        s.LogoShade -= 2;
        if (s.LogoShade < 191) {
            s.LogoShade = 191;
            s.LogoShadeRising = True16;
        }
    }
    StepMenuBackground();
}

void DrawTitle() {
    DrawBackground();
    DrawCursorRing();
    DrawLogo();
    DrawText(180, 0, "HIGH SCORE", TextStyle1, AlignCentre);
    DrawText(180, 16, NineDigits(Ranking.RankingTable[0].Score), TextStyle0, AlignCentre);
    DrawMenu();
    DrawText(180, 464, "PRESENTED BY QEL", TextStyle1, AlignCentre);
    DrawFadeCurtain();
    PresentFrame();
}

} // namespace md
