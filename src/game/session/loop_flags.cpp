/*
 * Ends the nested screen loops together by raising their flags in one call, whichever of them is
 * running.
 */
#include "game/session/loop_flags.h"

#include "game/session/player_state.h"

namespace md {

LoopFlagsState LoopFlags;

void RequestQuitAll() {
    LoopFlags.QuitRequested = True16;
    LoopFlags.PlayEnd = True16;
    LoopFlags.PauseEnd = True16;
    LoopFlags.GameOverEnd = True16;
    LoopFlags.StageSelectEnd = True16;
    LoopFlags.OptionEnd = True16;
    LoopFlags.RankingEnd = True16;
    LoopFlags.NameEntryDone = True16;
    // This overwrites the score reached so far.
    Player.Score = -1;
}

} // namespace md
