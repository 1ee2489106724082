#include "game/session/input_state.h"

namespace md {

InputState Input;
ReplayStreamState ReplayStream;

void ClearFrameInput() {
    Input.InputUp = Input.InputDown = Input.InputLeft = Input.InputRight = False16;
    Input.InputShot1 = Input.InputShot2 = Input.InputBomb = False16;
}

void ClearReplayStream() {
    ReplayStream = ReplayStreamState{};
}

} // namespace md
