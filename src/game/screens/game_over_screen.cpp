/*
 * Runs the game-over screen: the scroll stops, the music fades and the curtain closes over the
 * last picture while RunScreenLoop works with the three local functions. Input counts only once
 * the curtain is closed; it then ends this loop and the play loop together. The scroll flag is
 * released on the way out.
 */
#include "game/screens/game_over_screen.h"

#include "game/audio/music.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/gdi_text.h"
#include "game/render/hud.h"
#include "game/runtime/present.h"
#include "game/screens/menu_input.h"
#include "game/screens/screen_loop.h"
#include "game/screens/select_sound.h"
#include "game/session/loop_flags.h"
#include "game/session/screen_effects.h"

namespace md {

namespace {

constexpr int32_t GameOverMusicFadeMs = 5000;
// The closing curtain holds at 15 once it has covered the playfield.
constexpr int32_t CurtainClosedAbove = 14;

void HandleInput() {
    const MenuInput in = ReadGameOverInput();
    // Reading the input can itself request the quit through F12, so the flag is checked after the
    // read.
    if (IsTrue(LoopFlags.QuitRequested)) return;
    if (!in.Decide || ScreenEffects.FadeLevel <= CurtainClosedAbove) return;
    PlaySelectSound();
    LoopFlags.GameOverEnd = True16;
    LoopFlags.PlayEnd = True16;
}

// The picture's effects: the background, the DEMO/REPLAY label, the curtain.
void Step() {
    StepBackground();
    StepLabelBlink();
    StepFade();
}

void Draw() {
    DrawBackground();
    DrawObjects();
    DrawHud();
    // The curtain is drawn over the game but under the two words, which therefore stay readable
    // once it has closed.
    DrawFadeCurtain();
    DrawGdiText(61, 176, "ＧＡＭＥ", 0, GdiFonts.GameOverFont);
    DrawGdiText(61, 224, "ＯＶＥＲ", 0, GdiFonts.GameOverFont);
    PresentFrame();
}

} // namespace

void GameOverLoop() {
    ScreenEffects.ScrollStopped = True16;
    FadeOutMusic(GameOverMusicFadeMs);
    StartFadeClose();
    // The flag is cleared before the loop starts, since a value left from an earlier game over
    // would count as its end.
    LoopFlags.GameOverEnd = False16;
    RunScreenLoop(Step, Draw, HandleInput, LoopFlags.GameOverEnd);
    ScreenEffects.ScrollStopped = False16;
}

} // namespace md
