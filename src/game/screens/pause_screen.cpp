/*
 * Runs a nested frame loop over the stopped game with two menus of two items, the pause menu and a
 * confirmation, which share one input path and one picture. PauseMainMenu picks which of the two
 * cursors is drawn, moved and decided on. The outcome leaves only as flags: PauseEnd closes this
 * loop, and PlayEnd set with it ends the game as well. PauseLoop resets the flag and both cursors
 * first, so no choice carries over from the last pause.
 */
#include "game/screens/pause_screen.h"

#include "game/render/cursor.h"
#include "game/render/frame.h"
#include "game/render/hud.h"
#include "game/render/text.h"
#include "game/runtime/present.h"
#include "game/screens/menu_input.h"
#include "game/screens/screen_loop.h"
#include "game/screens/screen_state.h"
#include "game/screens/select_sound.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"

namespace md {

namespace {

enum : int32_t { PauseContinue = 0, PauseLeave = 1, ConfirmYes = 0, ConfirmNo = 1 };

bool Live() {
    return GameFlow.PlaybackMode == PlaybackLive;
}

void DecideMenu() {
    ScreenState& s = Screens;
    PlaySelectSound();
    if (s.PauseCursor == PauseContinue) {
        LoopFlags.PauseEnd = True16;
    } else if (!Live()) {
        LoopFlags.PauseEnd = True16;
        LoopFlags.PlayEnd = True16;
    } else {
        // Live play sets no end flag yet; the next frame shows the confirmation.
        s.PauseMainMenu = False16;
    }
}

void DecideConfirmation() {
    ScreenState& s = Screens;
    PlaySelectSound();
    if (s.ConfirmCursor == ConfirmYes) {
        Player.Score = -1; // a retired game is not ranked
        LoopFlags.PauseEnd = True16;
        LoopFlags.PlayEnd = True16;
    }
    // Runs for both answers: NO returns to the pause menu, and after YES the loop ends before
    // another picture is drawn.
    s.PauseMainMenu = True16;
}

// Moves, jumps sideways to the second item, decides or cancels on one of the two menus.
void Act(const MenuInput& in) {
    ScreenState& s = Screens;
    const bool menu = IsTrue(s.PauseMainMenu);
    // Tested ahead of the cursor, and only for a replay; in live play and a demo the input goes on
    // to the menu.
    if (in.TakeOver && GameFlow.PlaybackMode == PlaybackReplay) {
        // The replay's frame goes on as the player's: the pause closes into a practice game.
        PlaySelectSound();
        TakeOverReplay();
        // PlayEnd stays as it is, so play continues after the pause.
        LoopFlags.PauseEnd = True16;
        return;
    }
    // A true result uses up this frame's input, so a decide in the same frame is not looked at.
    if (MoveTwoItemCursor(in, menu ? s.PauseCursor : s.ConfirmCursor)) return;
    if (in.Decide) {
        if (menu)
            DecideMenu();
        else
            DecideConfirmation();
    } else if (in.Cancel) {
        PlaySelectSound();
        if (menu)
            LoopFlags.PauseEnd = True16;
        else
            s.PauseMainMenu = True16;
    }
}

void HandleInput() {
    const MenuInput in = ReadPauseInput();
    // The flag is tested after the read, so a quit raised while reading already keeps the menu
    // from acting.
    if (!IsTrue(LoopFlags.QuitRequested)) Act(in);
}

// The picture's effects: the background, the DEMO/REPLAY label.
void Step() {
    StepBackground();
    StepLabelBlink();
}

void Draw() {
    const ScreenState& s = Screens;
    const bool menu = IsTrue(s.PauseMainMenu);
    const int32_t c = menu ? s.PauseCursor : s.ConfirmCursor;
    DrawBackground();
    DrawObjects();
    DrawHud();
    DrawMiddleBox();
    // The bar lies at y 224 for cursor 0 and 240 for cursor 1, the rows of the two labels drawn
    // after it.
    DrawText(180, 224 + 16 * c, "9::::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(98, static_cast<float>(216 + 16 * c));
    if (menu) {
        DrawText(180, 208, "PAUSE", TextStyle1, AlignCentre);
        DrawText(180, 224, "CONTINUE", TextStyle0, AlignCentre);
        DrawText(180, 240, Live() ? "RETIRE" : "EXIT", TextStyle0, AlignCentre);
    } else {
        DrawText(180, 208, "REALLY?", TextStyle1, AlignCentre);
        DrawText(180, 224, "YES", TextStyle0, AlignCentre);
        DrawText(180, 240, "NO", TextStyle0, AlignCentre);
    }
    PresentFrame();
}

} // namespace

void PauseLoop() {
    ScreenState& s = Screens;
    ScreenEffects.ScrollStopped = True16;
    LoopFlags.PauseEnd = False16;
    s.PauseCursor = PauseContinue;
    s.PauseMainMenu = True16;
    // Set only on entry: within one pause the confirmation reopens on the item it was left at.
    s.ConfirmCursor = ConfirmNo;
    RunScreenLoop(Step, Draw, HandleInput, LoopFlags.PauseEnd);
    ScreenEffects.ScrollStopped = False16;
}

} // namespace md
