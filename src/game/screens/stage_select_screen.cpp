/*
 * Runs the stage menu with GameFlow.StartStage itself as the cursor, so the highlighted row is
 * already the chosen stage when StartLiveGame is called. Both ways out set StageSelectEnd, which
 * ends the loop; going back also sets PlayEnd, while starting a game does not. StageSelectLoop
 * sets the choice and the end flag before the first frame.
 */
#include "game/screens/stage_select_screen.h"

#include "game/flow/game_driver.h"
#include "game/player/bomb.h"
#include "game/render/cursor.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/gdi_text.h"
#include "game/render/stars.h"
#include "game/render/text.h"
#include "game/runtime/present.h"
#include "game/screens/cursor_repeat.h"
#include "game/screens/menu_input.h"
#include "game/screens/screen_loop.h"
#include "game/screens/screen_state.h"
#include "game/screens/select_sound.h"
#include "game/session/game_flow.h"
#include "game/session/loop_flags.h"
#include "game/session/screen_effects.h"
#include "platform/messages.h"

#include <string>

namespace md {

namespace {

constexpr uint32_t Cyan = 16776960;

int32_t& Choice() {
    return GameFlow.StartStage;
}

void Leave() {
    LoopFlags.StageSelectEnd = True16;
    LoopFlags.PlayEnd = True16;
}

void Move(int32_t step) {
    // A step the repeat counter refuses makes no sound and leaves the choice alone.
    if (!CursorRepeatStep(Screens.CursorRepeat)) return;
    PlaySelectSound();
    Choice() = WrapCursor(Choice(), step, StageSelectAll, StageSelectExit);
}

void Decide() {
    PlaySelectSound();
    // EXIT has to be caught before StartLiveGame, since the choice is stored in StartStage and
    // EXIT is not a stage.
    if (Choice() == StageSelectExit) {
        Leave();
        return;
    }
    StartLiveGame();
    LoopFlags.StageSelectEnd = True16;
}

void HandleInput() {
    const MenuInput in = ReadHeldMenuInput(true);
    if (IsTrue(LoopFlags.QuitRequested)) return;
    if (in.Sideways) {
        // Sideways only leads to EXIT; on EXIT it does nothing and stays silent.
        if (Choice() != StageSelectExit) {
            PlaySelectSound();
            Choice() = StageSelectExit;
        }
    } else if (in.Up)
        Move(-1);
    else if (in.Down)
        Move(1);
    else if (in.Decide)
        Decide();
    else if (in.Cancel) {
        PlaySelectSound();
        Leave();
    } else if (in.Release)
        Screens.CursorRepeat = 0;
}

void Draw() {
    DrawBackground();
    DrawTopBox();
    DrawText(180, 16, "SELECT", TextStyle1, AlignCentre);
    DrawText(0, 432, "666666666666666666666666666666", GlyphSet10, AlignLeft);
    DrawText(0, 448, "888888888888888888888888888888", GlyphSet10, AlignLeft);
    DrawText(0, 464, "222222222222222222222222222222", GlyphSet10, AlignLeft);
    const int32_t c = Choice();
    // Rows are 32 apart with stage index 0 at y 96: a choice of -1 gives 64, the ALL row, and 5
    // gives 256, the EXIT row.
    DrawText(180, 16 * (2 * c + 6), "9::::::::::::::::::::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(2, static_cast<float>(32 * c + 88));
    DrawText(36, 64, "STAGE", TextStyle1, AlignLeft);
    DrawText(108, 64, "ALL", TextStyle0, AlignLeft);
    // LastStageIndex is included. Indices up to 4 end at y 224; an index of 5 would land on the
    // EXIT row at 256.
    for (int32_t i = 0; i <= GameFlow.LastStageIndex; ++i) {
        DrawText(36, 96 + 32 * i, "STAGE", TextStyle1, AlignLeft);
        DrawText(108, 96 + 32 * i, std::to_string(i + 1), TextStyle0, AlignLeft);
    }
    DrawText(36, 256, "EXIT", TextStyle1, AlignLeft);
    DrawGdiText(0, 448,
                c == StageSelectExit ? platform::Tr(" [DECIDE] [CANCEL]: back")
                                     : platform::Tr(" [DECIDE]: start the game   [CANCEL]: back"),
                Cyan, GdiFonts.MenuFont);
    DrawFadeCurtain();
    PresentFrame();
}

} // namespace

void StageSelectLoop() {
    StartFadeOpen();
    LoopFlags.StageSelectEnd = False16;
    // Overwrites the stage of the previous game, so the menu opens on ALL each time.
    Choice() = StageSelectAll;
    Bomb.BombIsManual = 0;
    RunScreenLoop(StepMenuBackground, Draw, HandleInput, LoopFlags.StageSelectEnd);
}

} // namespace md
