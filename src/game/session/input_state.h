// The input subsystem's state: the devices as last read, the seven inputs of the game frame,
// the player's steering and the replay stream of the current stage.
#pragma once

#include "game/bool16.h"

#include <array>
#include <cstdint>
#include <vector>

namespace md {

// Edge states of a pad button, relative to the previous ReadPad.
enum : int32_t { PadButtonUp = 0, PadButtonHeld = 1, PadButtonReleased = 2, PadButtonPressed = 3 };

// One joystick reading. Axis states: 0 centre; -1 pushed left/up this read, -2 still pushed;
// 1 pushed right/down this read, 2 still pushed.
struct PadStateRecord {
    int32_t X = 0;
    int32_t Y = 0;
    std::array<int32_t, 32> Button{}; // Button[0] is button 1
    int32_t Error = 0;                // non-zero when the joystick did not answer
};

// Error of a PadStateRecord whose joystick did not answer.
inline constexpr int32_t PadErrorNoAnswer = 1;

// Bits of the replay byte: one byte per recorded frame, stored before opposites are cancelled.
enum : uint8_t {
    ReplayBitUp = 1,
    ReplayBitDown = 2,
    ReplayBitLeft = 4,
    ReplayBitRight = 8,
    ReplayBitShot1 = 16,
    ReplayBitShot2 = 32,
    ReplayBitBomb = 64,
};

// One frame's seven inputs as a value. The input step reads it from the devices or plays it back,
// records it, then applies it: the shared booleans of InputState take it with opposites cancelled.
struct FrameInput {
    bool Up = false, Down = false, Left = false, Right = false;
    bool Shot1 = false, Shot2 = false, Bomb = false;

    // The replay byte of these inputs, opposites included.
    uint8_t ToReplayByte() const;
    // The inputs of a replay byte; its top bit means nothing.
    static FrameInput FromReplayByte(uint8_t b);
    bool operator==(const FrameInput&) const = default;
};

struct InputState {
    // Keyboard snapshot: a key is held when its byte is non-zero.
    std::array<uint8_t, 256> KeyState{};

    // Joystick, decided once by SetUpInput.
    int16_t JoystickPresent = False16;
    int32_t PadButtonCount = 0;
    PadStateRecord PadState;
    // Previous-read memory for the edge states.
    uint32_t PadPrevButtons = 0;
    int32_t PadPrevX = 0;
    int32_t PadPrevY = 0;

    // The game frame's inputs.
    int16_t InputUp = False16;
    int16_t InputDown = False16;
    int16_t InputLeft = False16;
    int16_t InputRight = False16;
    int16_t InputShot1 = False16;
    int16_t InputShot2 = False16;
    int16_t InputBomb = False16;

    // Steering: tilt -7 (full left) .. 7 (full right), and this frame's speed in px per frame.
    int32_t ShipBank = 0;
    float ShipSpeed = 0.0f;
};

extern InputState Input;

// The current stage's input stream, one byte per frame of play, index 0 first.
struct ReplayStreamState {
    std::vector<uint8_t> ReplayInput;
    int32_t ReplayLength = 0; // bytes in ReplayInput
    int32_t ReplayPos = 0;    // bytes already played back
};

extern ReplayStreamState ReplayStream;

// Clears the seven inputs of the game frame.
void ClearFrameInput();
// Empties the stream at the start of a stage.
void ClearReplayStream();

} // namespace md
