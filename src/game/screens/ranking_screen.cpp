/*
 * Runs one frame loop in two modes, told apart by NameEntryDone: while it is false the input edits
 * the name of the entry at RankPosition, afterwards the same loop shows the list, with the delete
 * confirmation as a state inside it. While a name is edited NameChars is the master copy, and each
 * change to it is written to the table through UpdateEntryName, from where Draw shows it.
 * StoreEnteredName ends the entry mode; RankingLoop calls it itself if the loop ended without it.
 * The two modes share the cursor repeat counter in Screens.
 */
#include "game/screens/ranking_screen.h"

#include "game/flow/game_driver.h"
#include "game/input/devices.h"
#include "game/input/scan_codes.h"
#include "game/persistence/ranking.h"
#include "game/persistence/save_folders.h"
#include "game/render/cursor.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/gdi_text.h"
#include "game/render/text.h"
#include "game/runtime/present.h"
#include "game/screens/cursor_repeat.h"
#include "game/screens/menu_colours.h"
#include "game/screens/menu_input.h"
#include "game/screens/screen_loop.h"
#include "game/screens/screen_state.h"
#include "game/screens/select_sound.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game/session/settings_state.h"
#include "platform/messages.h"

#include <algorithm>
#include <cstring>

namespace md {

RankingScreenState RankingScreen;

namespace {

// RankCursor takes this value below the rows 0..19, so it must be ruled out before RankCursor
// indexes RankingTable.
constexpr int32_t BottomLine = 20;
constexpr int32_t ListRepeatReload = 4;

// Typed must be a character of NameAlphabet, because NameKeyChar turns it into an index by
// searching there and does not handle a miss.
struct NameKey {
    int32_t Code;
    char Typed;
};

// The keys of the name entry and the character each types.
// clang-format off
constexpr NameKey NameKeys[] = {
    {Key1, '1'}, {Key2, '2'}, {Key3, '3'}, {Key4, '4'}, {Key5, '5'},
    {Key6, '6'}, {Key7, '7'}, {Key8, '8'}, {Key9, '9'}, {Key0, '0'},
    {KeyPad7, '7'}, {KeyPad8, '8'}, {KeyPad9, '9'}, {KeyPad4, '4'}, {KeyPad5, '5'},
    {KeyPad6, '6'}, {KeyPad1, '1'}, {KeyPad2, '2'}, {KeyPad3, '3'}, {KeyPad0, '0'},
    {KeyQ, 'Q'}, {KeyW, 'W'}, {KeyE, 'E'}, {KeyR, 'R'}, {KeyT, 'T'},
    {KeyY, 'Y'}, {KeyU, 'U'}, {KeyI, 'I'}, {KeyO, 'O'}, {KeyP, 'P'},
    {KeyA, 'A'}, {KeyS, 'S'}, {KeyD, 'D'}, {KeyF, 'F'}, {KeyG, 'G'},
    {KeyH, 'H'}, {KeyJ, 'J'}, {KeyK, 'K'}, {KeyL, 'L'},
    {KeyZ, 'Z'}, {KeyX, 'X'}, {KeyC, 'C'}, {KeyV, 'V'}, {KeyB, 'B'}, {KeyN, 'N'}, {KeyM, 'M'},
    {KeyComma, ','}, {KeyPeriod, '.'}, {KeyPadPeriod, '.'}, {KeySlash, '/'}, {KeyPadDivide, '/'},
    {KeyMinus, '-'}, {KeyPadMinus, '-'}, {KeyPadPlus, '+'}, {KeyPadMultiply, '*'},
    {KeySpace, ' '},
};
// clang-format on

RankingEntry& NamedEntry() {
    // Needs a RankPosition that is a valid table index, so it belongs to the entry mode only.
    return Ranking.RankingTable[static_cast<size_t>(Ranking.RankPosition)];
}

// Strips spaces at both ends: "  AB " has its first letter at 2 and its last at 3, which gives a
// length of 2. The early return is needed because substr throws when it starts at npos.
std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// --- Entry mode.

struct EntryInput {
    // The directions are levels, true in each frame the key or stick is held, while Decide comes
    // from a press. ActOnEntry passes the levels through the repeat counter to get single steps,
    // and Release clears that counter.
    bool Decide = false, Up = false, Down = false, Left = false, Right = false, Release = false;
};

// Characters from `from` to 8 move one place left; the last place becomes a space.
void ShiftLeftFrom(int32_t from) {
    auto& c = RankingScreen.NameChars;
    for (int32_t i = from; i < 8; ++i) c[static_cast<size_t>(i)] = c[static_cast<size_t>(i + 1)];
    // Index 0 is the space in NameAlphabet. With from at 8 the loop does not run and only this
    // place is blanked.
    c[8] = 0;
}

// Typing, Backspace, Insert and Delete act at once, event by event.
void EditName(int32_t code) {
    RankingScreenState& r = RankingScreen;
    auto& c = r.NameChars;
    const int32_t typed = NameKeyChar(code);
    // Zero is a valid result, the space; only -1 means that the key types nothing.
    if (typed >= 0) {
        PlaySelectSound();
        c[static_cast<size_t>(r.NameCharPos)] = typed;
        UpdateEntryName();
        // The position stops at 8, so further typing replaces the ninth character.
        r.NameCharPos = std::min(r.NameCharPos + 1, 8);
    } else if (code == KeyBackspace) {
        PlaySelectSound();
        if (r.NameCharPos < 1) return;
        // Removes the character before the position: "ABC" at position 3 becomes "AB" at position
        // 2.
        r.NameCharPos -= 1;
        ShiftLeftFrom(r.NameCharPos);
        UpdateEntryName();
    } else if (code == KeyInsert) {
        PlaySelectSound();
        // Copies from the end backwards so that no character is overwritten before it has moved.
        // "ABCD" at position 1 becomes "A BCD", and a character in the ninth place drops out.
        for (int32_t i = 8; i > r.NameCharPos; --i) c[static_cast<size_t>(i)] = c[static_cast<size_t>(i - 1)];
        c[static_cast<size_t>(r.NameCharPos)] = 0;
        UpdateEntryName();
    } else if (code == KeyDelete) {
        PlaySelectSound();
        ShiftLeftFrom(r.NameCharPos);
        UpdateEntryName();
    }
}

EntryInput ReadEntryInput() {
    EntryInput in;
    RankingScreenState& r = RankingScreen;
    for (const platform::KeyEvent& e : ReadKeyEvents()) {
        if (e.Code == 0) continue;
        const bool cursorKey = e.Code == KeyCursorUp || e.Code == KeyCursorDown || e.Code == KeyCursorLeft ||
                               e.Code == KeyCursorRight;
        if (!e.Down) {
            // Only the arrow keys run the repeat counter, so letting go of a letter key does not
            // count as a release.
            if (cursorKey) in.Release = true;
            continue;
        }
        if (e.Code == KeyEscape || e.Code == KeyEnter || e.Code == KeyPadEnter) {
            in.Decide = true;
        } else if (e.Code == KeyF12) {
            in.Decide = true;
            r.QuitAfterName = true;
        } else {
            // Edits while the events are still being read, whereas Decide waits for the caller: a
            // letter and Enter in one frame store the name with the letter.
            EditName(e.Code);
        }
    }
    ReadKeyState();
    // Taken from the held state and not from the events, so a held arrow goes on stepping at the
    // pace of the repeat counter.
    in.Up = KeyHeld(KeyCursorUp);
    in.Down = KeyHeld(KeyCursorDown);
    in.Left = KeyHeld(KeyCursorLeft);
    in.Right = KeyHeld(KeyCursorRight);
    if (ReadMenuPad()) {
        const PadStateRecord& pad = Input.PadState;
        in.Up = in.Up || pad.Y < 0;
        in.Down = in.Down || pad.Y > 0;
        in.Left = in.Left || pad.X < 0;
        in.Right = in.Right || pad.X > 0;
        // A centred stick counts as a release in each frame, but not while an arrow key is held,
        // which would otherwise lose its repeat count.
        if (!in.Up && !in.Down && !in.Left && !in.Right && pad.X == 0 && pad.Y == 0) in.Release = true;
        for (int32_t b : {Settings.PadShot1, Settings.PadShot2})
            if (PadButton(pad, b) == PadButtonPressed) in.Decide = true;
    }
    return in;
}

// The name left-aligned, or the placeholder when it is blank (F12 or a quit), stored with the game.
void StoreEnteredName() {
    const std::string name = Trimmed(NamedEntry().Name);
    // Pads on the right to NameLength, so " AB" is stored as "AB" and spaces. The subtraction is
    // unsigned, so the trimmed name must not be longer than NameLength.
    NamedEntry().Name = name.empty() ? std::string(UnnamedEntryName)
                                     : name + std::string(static_cast<size_t>(NameLength) - name.size(), ' ');
    SaveReplayHeader();
    MoveReplayFolder("Temp", PositionFolderName(Ranking.RankPosition));
    // Turns HandleInput and Draw over to the list from here on; NameStored keeps RankingLoop from
    // storing the game a second time.
    LoopFlags.NameEntryDone = True16;
    RankingScreen.NameStored = true;
}

void DecideName() {
    RankingScreenState& r = RankingScreen;
    PlaySelectSound();
    if (Trimmed(NamedEntry().Name).empty() && !r.QuitAfterName) return; // a blank name is refused
    StoreEnteredName();
    // Comes after the store, so the game already has its name and folder when the quit is
    // requested.
    if (r.QuitAfterName) RequestQuitAll();
    r.QuitAfterName = false;
}

void ActOnEntry(const EntryInput& in) {
    RankingScreenState& r = RankingScreen;
    int32_t& repeat = Screens.CursorRepeat;
    // A reference into NameChars: the alphabet step below changes the stored index itself, and
    // UpdateEntryName then picks it up.
    auto& c = r.NameChars[static_cast<size_t>(r.NameCharPos)];
    if (in.Decide) {
        DecideName();
    } else if (in.Up || in.Down) {
        if (!CursorRepeatStep(repeat, ListRepeatReload)) return;
        PlaySelectSound();
        // Up goes back through the alphabet: at B, index 2, it gives index 1, A.
        c = WrapCursor(c, in.Up ? -1 : 1, 0, NameAlphabetLast);
        UpdateEntryName();
    } else if (in.Left || in.Right) {
        if (!CursorRepeatStep(repeat, ListRepeatReload)) return;
        PlaySelectSound();
        r.NameCharPos = WrapCursor(r.NameCharPos, in.Left ? -1 : 1, 0, 8);
    } else if (in.Release) {
        // Reached only when no direction is held, so letting go of one arrow while holding another
        // keeps the count.
        repeat = 0;
    }
}

// --- List mode.

void ActOnList(const MenuInput& in) {
    RankingScreenState& r = RankingScreen;
    int32_t& repeat = Screens.CursorRepeat;
    if (in.Cancel) {
        PlaySelectSound();
        LoopFlags.RankingEnd = True16;
    } else if (in.Up || in.Down) {
        if (!CursorRepeatStep(repeat, ListRepeatReload)) return;
        // Moving up or down drops a DELETE choice, so the bottom line is entered on EXIT.
        r.ExitDeleteCursor = 0;
        PlaySelectSound();
        r.RankCursor = WrapCursor(r.RankCursor, in.Up ? -1 : 1, 0, BottomLine);
    } else if (in.Sideways) {
        PlaySelectSound();
        // The first sideways press on a row only jumps to the bottom line; once there, each press
        // swaps EXIT and DELETE.
        if (r.RankCursor != BottomLine)
            r.RankCursor = BottomLine;
        else
            r.ExitDeleteCursor = 1 - r.ExitDeleteCursor;
    } else if (in.Decide && r.RankCursor == BottomLine) {
        PlaySelectSound();
        if (r.ExitDeleteCursor == 0) {
            LoopFlags.RankingEnd = True16;
        } else if (HasLowerRanks()) {
            r.RankListMain = False16;
            // Set at each opening, so the confirmation starts on NO whatever was chosen last time.
            r.DeleteConfirmCursor = 1;
        }
    } else if (in.Decide) {
        // An empty row has no game to play back; the press is ignored without a sound.
        if (Ranking.RankingTable[static_cast<size_t>(r.RankCursor)].Used == 0) return;
        PlaySelectSound();
        StartReplay(r.RankCursor);
    } else if (in.Release) {
        repeat = 0;
    }
}

void ActOnConfirmation(const MenuInput& in) {
    RankingScreenState& r = RankingScreen;
    if (MoveTwoItemCursor(in, r.DeleteConfirmCursor)) return;
    if (in.Decide) {
        PlaySelectSound();
        if (r.DeleteConfirmCursor == 0) EraseLowerRanks();
        // Both answers lead back to the list, where the cursor still stands on the bottom line at
        // DELETE.
        r.RankListMain = True16;
    } else if (in.Cancel) {
        PlaySelectSound();
        r.RankListMain = True16;
    }
}

void HandleInput() {
    if (!IsTrue(LoopFlags.NameEntryDone)) {
        // The entry mode has its own reader because the letter keys must type here instead of
        // working as menu buttons.
        ActOnEntry(ReadEntryInput());
        return;
    }
    if (IsTrue(RankingScreen.RankListMain)) {
        const MenuInput in = ReadHeldMenuInput(true);
        // Tested after the read, so a quit raised while reading already stops the list from acting
        // on the same input.
        if (!IsTrue(LoopFlags.QuitRequested)) ActOnList(in);
        return;
    }
    const MenuInput in = ReadPauseInput();
    if (IsTrue(LoopFlags.QuitRequested)) {
        Player.Score = -1;
        return;
    }
    ActOnConfirmation(in);
}

// --- Drawing.

std::string PlaceLabel(int32_t place) {
    // Covers places 1 to 20, where 11, 12 and 13 rightly take "th"; a place 21 would come out as
    // "21th".
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

void DrawEntryHelp() {
    const RankingScreenState& r = RankingScreen;
    const GdiFont& font = GdiFonts.MenuFont;
    using platform::Tr;
    DrawGdiText(0, 416, Tr("[ NAME ENTRY ]"), MenuWhite, font);
    DrawGdiText(0, 432, Tr(" Type your name, or set it with [↑][↓][←][→]"), MenuWhite, font);
    DrawGdiText(0, 448, Tr(" [DECIDE] [CANCEL]: store the name"), MenuCyan, font);
    // Characters are 12 apart: position 0 puts the cursor at x 86 and position 8 at 182, ten left
    // of the character. RankCursor holds the row of the named entry during the name entry.
    DrawCursor(static_cast<float>(12 * r.NameCharPos + 86), static_cast<float>(16 * r.RankCursor + 56));
}

void DrawBottomLineHelp() {
    const RankingScreenState& r = RankingScreen;
    const GdiFont& font = GdiFonts.MenuFont;
    if (IsTrue(r.RankListMain)) {
        using platform::Tr;
        // The bar starts at x 12 for EXIT and at 12 + 168 = 180 for DELETE.
        DrawText(12 + 168 * r.ExitDeleteCursor, 384, "9::::::::::::;", GlyphSet10, AlignLeft);
        DrawCursor(static_cast<float>(2 + 168 * r.ExitDeleteCursor), 376);
        if (r.ExitDeleteCursor == 0) {
            DrawGdiText(0, 448, Tr(" [DECIDE] [CANCEL]: back"), MenuCyan, font);
        } else {
            DrawGdiText(0, 432, Tr(" Delete the records of places 6 to 20"), MenuWhite, font);
            DrawGdiText(0, 448, Tr(" [DECIDE]: delete   [CANCEL]: back"), MenuCyan, font);
        }
        return;
    }
    // The confirmation opens only from DELETE and leaves RankCursor on the bottom line, which is
    // why Draw still comes here while it is shown.
    const int32_t c = r.DeleteConfirmCursor;
    DrawText(180, 432 + 16 * c, "9::::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(98, static_cast<float>(424 + 16 * c));
    DrawText(180, 416, "REALLY?", TextStyle1, AlignCentre);
    DrawText(180, 432, "YES", TextStyle0, AlignCentre);
    DrawText(180, 448, "NO", TextStyle0, AlignCentre);
}

void DrawRowHelp() {
    const RankingScreenState& r = RankingScreen;
    const GdiFont& font = GdiFonts.MenuFont;
    DrawText(180, 16 * r.RankCursor + 64, "9::::::::::::::::::::::::::;", GlyphSet10, AlignCentre);
    DrawCursor(2, static_cast<float>(16 * r.RankCursor + 56));
    // Draw sends the bottom line elsewhere, so RankCursor is a row index here.
    const RankingEntry& e = Ranking.RankingTable[static_cast<size_t>(r.RankCursor)];
    if (e.Used == 0) {
        DrawGdiText(0, 432, "　　　　　　　　　＜＜　Ｎo Ｄａｔａ　＞＞", MenuWhite, font);
        return;
    }
    // A negative StartStage stands for all stages; the others count from zero, so 0 shows as
    // "<1>".
    const std::string start = e.StartStage < 0 ? "<ALL>" : "<" + std::to_string(e.StartStage + 1) + ">";
    // Lap and StageIndex count from zero as well: lap 0 with stage index 2 shows as "<1-3>".
    const std::string last =
        e.AllCleared != 0 ? "<CLEAR>"
                          : "<" + std::to_string(e.Lap + 1) + "-" + std::to_string(e.StageIndex + 1) + ">";
    DrawGdiText(0, 432, " STAGE SELECT" + start, MenuWhite, font);
    DrawGdiText(192, 432, "LAST" + last, MenuWhite, font);
    DrawGdiText(0, 448, platform::Tr(" [DECIDE]: watch the replay   [CANCEL]: back"), MenuCyan, font);
}

void Draw() {
    const bool listMode = IsTrue(LoopFlags.NameEntryDone);
    DrawBackground();
    DrawTopBox();
    DrawBottomPanel();
    DrawText(180, 16, listMode ? "REPLAY" : "ENTRY", TextStyle1, AlignCentre);
    if (!listMode)
        DrawEntryHelp();
    else if (RankingScreen.RankCursor == BottomLine)
        DrawBottomLineHelp();
    else
        DrawRowHelp();
    DrawText(36, 48, "RANK NAME          SCORE", TextStyle1, AlignLeft);
    for (int32_t i = 0; i < RankingSize; ++i) {
        const RankingEntry& e = Ranking.RankingTable[static_cast<size_t>(i)];
        const int32_t y = 64 + 16 * i;
        // Only the row being named is set apart; in list mode all rows share one style.
        const int32_t style = !listMode && i == Ranking.RankPosition ? TextStyle1 : TextStyle0;
        DrawText(84, y, PlaceLabel(i + 1), style, AlignRight);
        // Name and score are tested separately: the name, including one being typed, needs Used to
        // be set, and a score of zero is left blank.
        if (e.Used != 0) DrawText(96, y, e.Name, style, AlignLeft);
        if (e.Score != 0) DrawText(324, y, std::to_string(e.Score), style, AlignRight);
    }
    DrawText(72, 384, "EXIT         DELETE", TextStyle1, AlignLeft);
    // Goes over the finished picture, so it must stay after the other drawing and before
    // PresentFrame.
    DrawFadeCurtain();
    PresentFrame();
}

} // namespace

std::string BuildName() {
    std::string name;
    // Yields nine characters, spaces included. The clamp keeps a stray index inside NameAlphabet.
    for (int32_t i : RankingScreen.NameChars) name += NameAlphabet[std::clamp(i, 0, NameAlphabetLast)];
    return name;
}

void UpdateEntryName() {
    NamedEntry().Name = BuildName();
}

// Finds the key by a linear search and returns its character's place in NameAlphabet: KeySpace
// gives 0, KeyA 1 and Key0 27. Two keys may type the same character, as the number row and the
// keypad do.
int32_t NameKeyChar(int32_t scanCode) {
    for (const NameKey& k : NameKeys)
        if (k.Code == scanCode)
            return static_cast<int32_t>(std::strchr(NameAlphabet, k.Typed) - NameAlphabet);
    return -1;
}

void RankingLoop(bool entryMode) {
    StartFadeOpen();
    RankingScreenState& r = RankingScreen;
    LoopFlags.RankingEnd = False16;
    r.RankCursor = BottomLine;
    r.ExitDeleteCursor = 0;
    r.RankListMain = True16;
    r.DeleteConfirmCursor = 1;
    r.NameCharPos = 0;
    r.QuitAfterName = false;
    r.NameStored = false;
    Screens.CursorRepeat = 0;
    // Selects the mode for the loop: list mode starts as if the name entry were already done.
    LoopFlags.NameEntryDone = Bool16(!entryMode);
    if (entryMode) {
        // Replaces the bottom line set above. The cursor stays on this row after the name is
        // stored, so the list opens on the game just named.
        r.RankCursor = Ranking.RankPosition;
        r.NameChars.fill(0);
        // Matches the cleared NameChars, so the table shows a blank name before the first key is
        // pressed.
        NamedEntry().Name = std::string(NameLength, ' ');
    }
    RunScreenLoop(StepMenuBackground, Draw, HandleInput, LoopFlags.RankingEnd);
    // NameStored is still false if the loop ended before a name was accepted; what was typed so
    // far is then stored, or the placeholder if it is blank.
    if (entryMode && !r.NameStored) StoreEnteredName(); // a quit keeps the game
}

void NameEntryLoop() {
    RankingLoop(true);
}

} // namespace md
