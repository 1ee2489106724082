/*
 * Turns one frame of keyboard events, held keys and pad state into the flags of a MenuInput. Each
 * reader starts from an empty record, goes through the key events, then reads the pad through
 * ReadMenuPad, which leaves its state in Input.PadState for the button checks. Several flags can
 * be set in the same frame; choosing between them is left to the screen. F12 bypasses the record
 * and requests the quit directly.
 */
#include "game/screens/menu_input.h"

#include "game/input/game_input.h"
#include "game/input/scan_codes.h"
#include "game/screens/cursor_repeat.h"
#include "game/screens/select_sound.h"
#include "game/session/input_state.h"
#include "game/session/loop_flags.h"
#include "game/session/settings_state.h"

namespace md {

namespace {

bool IsSideways(int32_t code) {
    return code == KeyCursorLeft || code == KeyCursorRight;
}

bool IsVertical(int32_t code) {
    return code == KeyCursorUp || code == KeyCursorDown;
}

bool Pressed(int32_t button) {
    return PadButton(Input.PadState, button) == PadButtonPressed;
}

// Held cursor keys, then the pad's axes: pushed up or down moves, centred with neither releases,
// a new sideways push goes sideways.
void ReadHeldDirections(MenuInput& in, bool padRead) {
    ReadKeyState();
    if (KeyHeld(KeyCursorUp)) in.Up = true;
    if (KeyHeld(KeyCursorDown)) in.Down = true;
    // Without a fresh reading PadState may hold old values, so the axes are left alone.
    if (!padRead) return;
    const PadStateRecord& pad = Input.PadState;
    if (pad.Y < 0) in.Up = true;
    if (pad.Y > 0) in.Down = true;
    // A centred pad releases only when no cursor key is held; otherwise it would compete with the
    // keyboard's own movement.
    if (pad.Y == 0 && !in.Up && !in.Down) in.Release = true;
    // Only the exact values -1 and 1 count here, while Y above is tested by sign and so keeps
    // moving for as long as the pad is pushed.
    if (pad.X == -1 || pad.X == 1) in.Sideways = true;
}

} // namespace

bool IsDecideKey(int32_t code) {
    return code == KeySpace || code == KeyEnter || code == KeyPadEnter || code == Settings.KeyShot1;
}

bool ReadMenuPad() {
    if (!IsTrue(Input.JoystickPresent)) return false;
    Input.PadState = ReadPad(Input.PadButtonCount);
    return true;
}

MenuInput ReadHeldMenuInput(bool shot2Cancels) {
    MenuInput in;
    for (const platform::KeyEvent& e : ReadKeyEvents()) {
        // Events with code 0 carry no key and are skipped in every reader.
        if (e.Code == 0) continue;
        if (!e.Down) {
            if (IsVertical(e.Code)) in.Release = true;
            continue;
        }
        if (IsSideways(e.Code)) in.Sideways = true;
        if (IsDecideKey(e.Code)) in.Decide = true;
        if (e.Code == KeyEscape || (shot2Cancels && e.Code == Settings.KeyShot2)) in.Cancel = true;
        if (e.Code == KeyF12) RequestQuitAll();
    }
    // The pad is read once and the result is kept, so that the directions and the buttons come
    // from the same reading.
    const bool pad = ReadMenuPad();
    ReadHeldDirections(in, pad);
    if (pad) {
        if (Pressed(Settings.PadShot1)) in.Decide = true;
        if (shot2Cancels && Pressed(Settings.PadShot2)) in.Cancel = true;
    }
    return in;
}

// Decide keys and the shot-2 key are left out on purpose of the row: on an assignment row those
// same keys are to be assigned. The caller gets the batch and goes through it a second time.
MenuInput ReadOptionDirections(KeyEventBatch& events) {
    MenuInput in;
    events = ReadKeyEvents();
    for (const platform::KeyEvent& e : events) {
        if (e.Code == 0) continue;
        if (!e.Down) {
            if (IsVertical(e.Code)) in.Release = true;
            continue;
        }
        if (e.Code == KeyEscape) in.Cancel = true;
        if (e.Code == KeyF12) RequestQuitAll();
        if (IsSideways(e.Code)) in.Sideways = true;
    }
    ReadHeldDirections(in, ReadMenuPad());
    return in;
}

MenuInput ReadPauseInput() {
    MenuInput in;
    for (const platform::KeyEvent& e : ReadKeyEvents()) {
        if (e.Code == 0 || !e.Down) continue;
        if (e.Code == KeyCursorUp) in.Up = true;
        if (e.Code == KeyCursorDown) in.Down = true;
        if (IsSideways(e.Code)) in.Sideways = true;
        if (IsDecideKey(e.Code)) in.Decide = true;
        if (e.Code == KeyEscape || e.Code == Settings.KeyShot2) in.Cancel = true;
        if (e.Code == ReplayTakeOverKey) in.TakeOver = true;
        if (e.Code == KeyF12) RequestQuitAll();
    }
    if (ReadMenuPad()) {
        const PadStateRecord& pad = Input.PadState;
        // Unlike in the held menus, Y has to be exactly -1 or 1, so a push that is kept up does
        // not move the cursor again.
        if (pad.Y == -1) in.Up = true;
        if (pad.Y == 1) in.Down = true;
        if (pad.X == -1 || pad.X == 1) in.Sideways = true;
        if (Pressed(Settings.PadShot1)) in.Decide = true;
        if (Pressed(Settings.PadShot2)) in.Cancel = true;
    }
    return in;
}

MenuInput ReadGameOverInput() {
    MenuInput in;
    for (const platform::KeyEvent& e : ReadKeyEvents()) {
        if (e.Code == 0 || !e.Down) continue;
        if (e.Code == KeyEscape || IsDecideKey(e.Code) || e.Code == Settings.KeyShot2) in.Decide = true;
        if (e.Code == KeyF12) RequestQuitAll();
    }
    if (ReadMenuPad()) {
        // Pad buttons are numbered from 1, hence the inclusive upper bound.
        for (int32_t b = 1; b <= Input.PadButtonCount; ++b)
            if (Pressed(b)) in.Decide = true;
    }
    return in;
}

bool MoveTwoItemCursor(const MenuInput& in, int32_t& cursor) {
    if (in.Up || in.Down) {
        PlaySelectSound();
        // With two items either direction switches: up from 0 gives -1, which wraps to 1. If both
        // are set, up wins.
        cursor = WrapCursor(cursor, in.Up ? -1 : 1, 0, 1);
        return true;
    }
    if (!in.Sideways) return false;
    if (cursor == 0) {
        PlaySelectSound();
        cursor = 1;
    }
    // Sideways on item 1 makes no sound and moves nothing, yet still counts as a move, so the
    // caller skips its choices.
    return true;
}

} // namespace md
