/*
 * Holds the shared input and replay stream and converts a frame's seven inputs to and from one
 * byte, so that recording and playback agree bit for bit.
 */
#include "game/session/input_state.h"

namespace md {

InputState Input;
ReplayStreamState ReplayStream;

uint8_t FrameInput::ToReplayByte() const {
    // Up with Shot1 gives 1 | 16 = 17.
    uint8_t b = 0;
    if (Up) b |= ReplayBitUp;
    if (Down) b |= ReplayBitDown;
    if (Left) b |= ReplayBitLeft;
    if (Right) b |= ReplayBitRight;
    if (Shot1) b |= ReplayBitShot1;
    if (Shot2) b |= ReplayBitShot2;
    if (Bomb) b |= ReplayBitBomb;
    return b;
}

FrameInput FrameInput::FromReplayByte(uint8_t b) {
    FrameInput in;
    in.Up = (b & ReplayBitUp) != 0;
    in.Down = (b & ReplayBitDown) != 0;
    in.Left = (b & ReplayBitLeft) != 0;
    in.Right = (b & ReplayBitRight) != 0;
    in.Shot1 = (b & ReplayBitShot1) != 0;
    in.Shot2 = (b & ReplayBitShot2) != 0;
    in.Bomb = (b & ReplayBitBomb) != 0;
    return in;
}

void ClearFrameInput() {
    Input.InputUp = Input.InputDown = Input.InputLeft = Input.InputRight = False16;
    Input.InputShot1 = Input.InputShot2 = Input.InputBomb = False16;
}

void ClearReplayStream() {
    // Replacing the whole struct keeps the bytes, the length and the position in step.
    ReplayStream = ReplayStreamState{};
}

} // namespace md
