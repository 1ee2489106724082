#include "game/input/game_input.h"

#include "game/audio/sound_effects.h"
#include "game/input/devices.h"
#include "game/input/scan_codes.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/pacing_state.h"
#include "game/session/player_state.h"
#include "game/session/settings_state.h"

#include <algorithm>
#include <optional>

namespace md {

namespace {

constexpr int32_t SelectSound = 0;
constexpr float MenuSoundX = 320.0f;

// Ship speed in px per frame by the number of shot buttons held.
constexpr float ShipSpeedByShots[3] = {8.5f, 5.5f, 3.5f};

bool Playback() {
    return GameFlow.PlaybackMode != PlaybackLive;
}
bool Demo() {
    return GameFlow.PlaybackMode == PlaybackDemo;
}

// The select sound, then the demo ends or the pause screen opens.
void PauseOrEndDemo() {
    PlaySoundEffect(SelectSound, MenuSoundX);
    if (Demo())
        LoopFlags.PlayEnd = True16;
    else
        OpenPauseScreen();
}

bool IsPauseKey(int32_t code) {
    return code == KeyEscape || code == KeyEnter || code == KeyPadEnter;
}

bool EndsDemo(int32_t code) {
    return IsPauseKey(code) || code == KeySpace || code == Settings.KeyShot1 || code == Settings.KeyShot2 ||
           code == Settings.KeyBomb;
}

// Escape, Enter and keypad Enter pause (live and replay) or end the demo; F12 quits everything.
// The first such key-down acts and ends the scan.
void HandleSystemKeys(const KeyEventBatch& events) {
    for (const platform::KeyEvent& e : events) {
        if (!e.Down) continue;
        if (Demo() ? EndsDemo(e.Code) : IsPauseKey(e.Code)) {
            PauseOrEndDemo();
            return;
        }
        if (e.Code == KeyF12) {
            RequestQuitAll();
            return;
        }
    }
}

// A just-pressed pad button pauses or ends the demo; in live play the shot and bomb buttons do not.
void HandlePadSystemButtons() {
    if (!IsTrue(Input.JoystickPresent)) return;
    for (int32_t b = 1; b <= Input.PadButtonCount; ++b) {
        if (PadButton(Input.PadState, b) != PadButtonPressed) continue;
        if (!Playback() && (b == Settings.PadShot1 || b == Settings.PadShot2 || b == Settings.PadBomb))
            continue;
        PauseOrEndDemo();
        return;
    }
}

enum class ReplayCommand { None, NextStage, PrevStage, Fast, Normal, Seek, TakeOver };

struct ReplayKey {
    int32_t Key;
    ReplayCommand Command;
    int32_t Seek = SeekNone; // the seek of a Seek command
};

// The digit keys are never game buttons (the option screen assigns letters, Ctrl and Shift only).
// clang-format off
constexpr ReplayKey ReplayKeys[] = {
    {KeyCursorRight, ReplayCommand::NextStage},
    {KeyCursorLeft,  ReplayCommand::PrevStage},
    {KeyCursorUp,    ReplayCommand::Fast},
    {KeyCursorDown,  ReplayCommand::Normal},
    {Key1,           ReplayCommand::Seek, SeekToStageStart},
    {Key2,           ReplayCommand::Seek, SeekBack},
    {Key3,           ReplayCommand::Seek, SeekForward},
    {Key4,           ReplayCommand::Seek, SeekToBoss},
    {ReplayTakeOverKey, ReplayCommand::TakeOver},
};
// clang-format on

// The first key-down among the replay keys.
ReplayKey ReplayKeyOfEvents(const KeyEventBatch& events) {
    for (const platform::KeyEvent& e : events) {
        if (!e.Down) continue;
        for (const ReplayKey& k : ReplayKeys)
            if (e.Code == k.Key) return k;
    }
    return ReplayKey{0, ReplayCommand::None};
}

ReplayKey ReadReplayCommand(const KeyEventBatch& events) {
    ReplayKey key = ReplayKeyOfEvents(events);
    ReplayCommand& cmd = key.Command;
    // A new push of the pad overrides the keys.
    if (IsTrue(Input.JoystickPresent)) {
        const PadStateRecord& pad = Input.PadState;
        if (pad.X == 1)
            cmd = ReplayCommand::NextStage;
        else if (pad.X == -1)
            cmd = ReplayCommand::PrevStage;
        else if (pad.Y == -1)
            cmd = ReplayCommand::Fast;
        else if (pad.Y == 1)
            cmd = ReplayCommand::Normal;
    }
    return key;
}

// Replay playback: stage jumps, the speed, seeks and the take-over. True when a jump or a seek
// ended the frame's input; after a take-over the frame reads the devices as live play does.
bool HandleReplayControls(const KeyEventBatch& events) {
    const ReplayKey key = ReadReplayCommand(events);
    switch (key.Command) {
    case ReplayCommand::NextStage: JumpToNextReplayStage(); return true;
    case ReplayCommand::PrevStage: JumpToPrevReplayStage(); return true;
    case ReplayCommand::Fast: Pacing.SlowdownEnabled = False16; return false;
    case ReplayCommand::Normal: Pacing.SlowdownEnabled = True16; return false;
    case ReplayCommand::Seek: GameFlow.SeekRequest = key.Seek; return true;
    case ReplayCommand::TakeOver: TakeOverReplay(); return false;
    case ReplayCommand::None: return false;
    }
    return false;
}

// The button is down this read: just pressed or still held.
bool PadButtonDown(const PadStateRecord& pad, int32_t number) {
    const int32_t st = PadButton(pad, number);
    return st == PadButtonPressed || st == PadButtonHeld;
}

// Live play: the keys and the pad.
FrameInput ReadLiveInput(const KeyEventBatch& events) {
    ReadKeyState();
    FrameInput in;
    in.Up = KeyHeld(KeyCursorUp), in.Down = KeyHeld(KeyCursorDown);
    in.Left = KeyHeld(KeyCursorLeft), in.Right = KeyHeld(KeyCursorRight);
    in.Shot1 = KeyHeld(Settings.KeyShot1), in.Shot2 = KeyHeld(Settings.KeyShot2);
    in.Bomb = HasKeyDown(events, Settings.KeyBomb); // the press bombs, holding does not
    if (IsTrue(Input.JoystickPresent)) {
        const PadStateRecord& pad = Input.PadState;
        in.Up = in.Up || pad.Y < 0;
        in.Down = in.Down || pad.Y > 0;
        in.Left = in.Left || pad.X < 0;
        in.Right = in.Right || pad.X > 0;
        in.Shot1 = in.Shot1 || PadButtonDown(pad, Settings.PadShot1);
        in.Shot2 = in.Shot2 || PadButtonDown(pad, Settings.PadShot2);
        in.Bomb = in.Bomb || PadButton(pad, Settings.PadBomb) == PadButtonPressed;
    }
    return in;
}

// Live play: the inputs as read become the stream's next byte.
void RecordFrameInput(const FrameInput& in) {
    ReplayStreamState& s = ReplayStream;
    s.ReplayLength += 1;
    s.ReplayInput.resize(static_cast<size_t>(s.ReplayLength), 0);
    s.ReplayInput[static_cast<size_t>(s.ReplayLength - 1)] = in.ToReplayByte();
}

// Playback: the next byte of the stream. Nothing when the stream is used up.
std::optional<FrameInput> ReadPlaybackInput() {
    ReplayStreamState& s = ReplayStream;
    s.ReplayPos += 1;
    const int32_t available = std::min(s.ReplayLength, static_cast<int32_t>(s.ReplayInput.size()));
    if (s.ReplayPos > available) return std::nullopt;
    return FrameInput::FromReplayByte(s.ReplayInput[static_cast<size_t>(s.ReplayPos - 1)]);
}

float ShipHeading(int dx, int dy) {
    // clang-format off
    static constexpr float Headings[3][3] = {
        //        up      none    down
        /* left  */ {225.0f, 180.0f, 135.0f},
        /* none  */ {270.0f,   0.0f,  90.0f},
        /* right */ {315.0f,   0.0f,  45.0f},
    };
    // clang-format on
    return Headings[dx + 1][dy + 1];
}

// The shared inputs take the frame's, with opposite directions cancelled; then the guns, bank,
// animation frame, heading and velocity of the ship follow them.
void ApplyInputToPlayer(FrameInput in) {
    if (in.Left && in.Right) in.Left = in.Right = false;
    if (in.Up && in.Down) in.Up = in.Down = false;
    Input.InputUp = Bool16(in.Up);
    Input.InputDown = Bool16(in.Down);
    Input.InputLeft = Bool16(in.Left);
    Input.InputRight = Bool16(in.Right);
    Input.InputShot1 = Bool16(in.Shot1);
    Input.InputShot2 = Bool16(in.Shot2);
    Input.InputBomb = Bool16(in.Bomb);

    std::vector<ShipRecord>& parts = Pools.MyShipList;
    const bool shot1 = in.Shot1, shot2 = in.Shot2;
    for (size_t i = 0; i < parts.size() && i < 3; ++i) parts[i].GunOn[0] = Bool16(shot1 || shot2);

    const int dx = int(in.Right) - int(in.Left);
    const int dy = int(in.Down) - int(in.Up);

    int32_t& bank = Input.ShipBank;
    if (dx < 0)
        bank = std::max(bank - 1, -7);
    else if (dx > 0)
        bank = std::min(bank + 1, 7);
    else
        bank += bank > 0 ? -1 : bank < 0 ? 1 : 0;

    if (parts.empty()) return;
    ShipRecord& ship = parts[0];
    ship.Frame = (bank + 7) / 3;
    if (dx == 0 && dy == 0) {
        ship.VX = ship.VY = 0.0f;
        return;
    }
    ship.Heading = ShipHeading(dx, dy);
    Input.ShipSpeed = ShipSpeedByShots[int(shot1) + int(shot2)];
    ship.VX = Input.ShipSpeed * CosDeg(ship.Heading);
    ship.VY = Input.ShipSpeed * SinDeg(ship.Heading);
}

// The frame's seven inputs and the ship's steering.
void ReadFrameInput(const KeyEventBatch& events) {
    // Nothing is read, recorded or played back while the ship flies in or is lost.
    if (IsTrue(Player.PlayerEntering) || IsTrue(Player.RespawnPending) || IsTrue(Player.GameOverPending))
        return;

    FrameInput in;
    if (Playback()) {
        if (const std::optional<FrameInput> played = ReadPlaybackInput()) {
            ApplyInputToPlayer(*played);
            return;
        }
        // Past the end of the stream the ship stops and holds fire, so no stale input acts.
        OpenPauseScreen();
    }
    if (!Playback()) { // live play, or taken over on the pause screen: this frame is the player's
        in = ReadLiveInput(events);
        RecordFrameInput(in);
    }
    ApplyInputToPlayer(in);
}

} // namespace

void HandleGameInput() {
    const KeyEventBatch events = ReadKeyEvents();
    if (IsTrue(Input.JoystickPresent)) Input.PadState = ReadPad(Input.PadButtonCount);

    HandleSystemKeys(events);
    if (IsTrue(LoopFlags.PlayEnd)) return;
    HandlePadSystemButtons();
    if (IsTrue(LoopFlags.PlayEnd)) return;
    if (GameFlow.PlaybackMode == PlaybackReplay && HandleReplayControls(events)) return;
    ReadFrameInput(events);
}

void PlayBackFrameInput() {
    ReadFrameInput(KeyEventBatch{});
}

} // namespace md
