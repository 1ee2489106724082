/*
 * Keeps the ship, its two options and the exhaust as records in MyShipList and moves them once per
 * frame. ResetPlayer empties the list before CreatePlayerParts fills it, so the fixed indices
 * hold. UpdatePlayer settles the blink and score rate, then walks the list and picks the update by
 * role. The ship's Work[0] steps through waiting, starting, flying in and in play; PlayerEntering
 * stays set until the last of these, and meanwhile the options are held at the player's centre and
 * FirePlayerGuns does nothing.
 */
#include "game/player/player_ship.h"

#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/player/bomb.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/input_state.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"

#include <algorithm>

namespace md {

namespace {

struct PartRow {
    int32_t TemplateId, Pattern, DeathKind, Side;
    int32_t GunPattern; // slot 0, period 1 and counter 2 when the part has a gun
    bool HasGun;
};

// clang-format off
constexpr PartRow PlayerParts[4] = {
    // template  role         explosion  side  gun pattern  gun
    {  0,        ShipRole,    6,         0,      0,         true },
    {  1,        OptionRole,  7,         1,    100,         true },
    {  1,        OptionRole,  7,         2,    100,         true },
    {  2,        ExhaustRole, 0,         3,      0,         false},
};
// clang-format on

constexpr int32_t LeftOption = 1;

float HalfWidth(const ShipRecord& r) {
    return static_cast<float>(r.Width) / 2.0f;
}
float HalfHeight(const ShipRecord& r) {
    return static_cast<float>(r.Height) / 2.0f;
}

// After StartInvincibility the first call only raises BlinkTick to 1; from then on each call
// toggles BlinkOn. The toggle that finds BlinkSteps at 120 ends the invincibility, which is the
// 122nd call, and forces the blink off whichever way it had just turned.
void UpdateBlink() {
    PlayerState& p = Player;
    if (!IsTrue(p.PlayerInvincible)) return;
    if (p.BlinkTick >= 1) {
        p.BlinkOn = Bool16(!IsTrue(p.BlinkOn));
        if (p.BlinkSteps >= 120) {
            p.PlayerInvincible = False16;
            p.BlinkOn = False16;
        }
        p.BlinkSteps += 1;
        p.BlinkTick = 0;
    }
    p.BlinkTick += 1;
}

void DecayScoreRate() {
    PlayerState& p = Player;
    p.ScoreRateTimer -= 1;
    if (p.ScoreRateTimer >= 0) return;
    // The wait is taken from the rate before it drops, so high rates decay faster: 1000 reloads 20
    // and 100 reloads 200. The lower bound of 1 prevents a division by zero.
    p.ScoreRateTimer = 20000 / std::max(p.ScoreRate, 1);
    p.ScoreRate = std::max(p.ScoreRate - 1, 100);
}

void UpdateShip(ShipRecord& ship) {
    PlayerState& p = Player;
    float& arrival = ship.Work[0];
    if (arrival == ArrivalWaiting) {
        ship.Work[1] += 1;
        // Counted from zero, the wait ends on the 41st call, or on the 101st after the last ship
        // was lost.
        if (ship.Work[1] > (IsTrue(p.GameOverPending) ? 100.0f : 40.0f)) {
            arrival = ArrivalStarting;
            p.PlayerHidden = False16;
        }
    } else if (arrival == ArrivalStarting) {
        // A lost ship is paid for here, when its replacement starts, and not at the moment of the
        // loss. With neither flag set, as at a plain start, Lives and BombStock stay as they are.
        if (IsTrue(p.GameOverPending)) {
            if (GameFlow.PlaybackMode == PlaybackDemo)
                LoopFlags.PlayEnd = True16;
            else
                OpenGameOverScreen();
        } else if (IsTrue(p.RespawnPending)) {
            p.BombStock = 3;
            p.Lives -= 1;
        }
        StartInvincibility();
        arrival = ArrivalFlyingIn;
    } else if (arrival == ArrivalFlyingIn) {
        ship.Y -= 8;
        // Y is the top edge, so the test is whether the centre has risen above 384. A ship 48 high
        // that starts at 481 gets there on the 16th step, at Y 353.
        if (ship.Y < 384 - HalfHeight(ship)) {
            p.GameOverPending = False16;
            p.RespawnPending = False16;
            p.PlayerEntering = False16;
            p.EnemyFireHold = 80;
            arrival = ArrivalInPlay;
        }
    } else if (arrival == ArrivalInPlay) {
        ship.X += ship.VX;
        ship.Y += ship.VY;
        // The centre stays within x 12..348 and y 14..466.
        const float w = static_cast<float>(ship.Width), h = static_cast<float>(ship.Height);
        // The limits are for the left edge and depend on the width: a ship 40 wide may have X from
        // -8 to 328, which puts its centre at 12 to 348.
        ship.X = std::min(std::max(ship.X, (24 - w) / 2), 336 - (w - 24) / 2);
        ship.Y = std::min(std::max(ship.Y, (28 - h) / 2), 452 - (h - 28) / 2);
    }
}

// Work(0) swing angle, Work(1) distance from the ship, Work(2) vertical shift.
void UpdateOption(ShipRecord& option) {
    const float cx = PlayerCenterX(), cy = PlayerCenterY();
    // While the ship flies in, the option sits on its centre line, and the state is set again each
    // frame so that the spread begins as soon as PlayerEntering clears.
    if (IsTrue(Player.PlayerEntering)) {
        option.X = cx - HalfWidth(option);
        option.Y = cy - HalfHeight(option) + 12;
        option.State[0] = OptionSpreading;
        return;
    }
    float& angle = option.Work[0];
    float& distance = option.Work[1];
    float& shift = option.Work[2];
    const bool shot1 = IsTrue(Input.InputShot1), shot2 = IsTrue(Input.InputShot2);
    if (option.State[0] == OptionSpreading) {
        // From a distance of zero the spread takes 25 frames.
        distance += 2;
        if (distance >= 50) {
            distance = 50;
            option.State[0] = OptionSpread;
        }
    } else if (option.State[0] == OptionSwinging) {
        shift = std::max(shift - 10, -50.0f);
        distance = std::max(distance - 3, 32.0f);
        // A half turn takes 15 frames at 12 degrees, or 9 at 20 degrees once shot 2 is released
        // with shot 1 still held. The state changes only at the end of a half turn, so a swing is
        // always completed.
        angle += shot1 && !shot2 ? 20 : 12;
        if (angle >= 180) {
            // After a half turn each option stands where the other began. Going back to angle 0
            // swaps them, and AnimType changes along with it so that the spin seen at each place
            // carries on.
            angle = 0;
            option.AnimType = option.AnimType == 0 ? -1 : 0;
            if (!shot2) option.State[0] = OptionSpread;
        }
    } else if (shot2) {
        option.State[0] = OptionSwinging;
    } else {
        shift = std::min(shift + 10, 0.0f);
        distance = std::min(distance + 3, 50.0f);
    }
    // The left option runs half a turn ahead of the right one. The sine term moves it by at most
    // 5, so the path is a flat ellipse.
    const float base = option.Serial == LeftOption ? 180.0f : 0.0f;
    option.X = cx - HalfWidth(option) + distance * CosDeg(base + angle);
    option.Y = cy - HalfHeight(option) + 12 + shift + 5 * SinDeg(base + angle);
}

void UpdateExhaust(ShipRecord& exhaust) {
    exhaust.X = PlayerCenterX() - 4;
    exhaust.Y = PlayerCenterY();
}

} // namespace

void CreatePlayerPart(int32_t templateId, int32_t pattern, int32_t deathKind, int32_t side) {
    ShipRecord& part = AppendSlot(Pools.MyShipList);
    BindTemplate(part, templateId);
    part.FrameDelay = Templates.CharacterTemplates[static_cast<size_t>(templateId)].FrameDelay;
    part.Pattern = pattern;
    part.DeathPattern = deathKind;
    part.Serial = side;
}

void CreatePlayerParts() {
    for (const PartRow& row : PlayerParts) {
        CreatePlayerPart(row.TemplateId, row.Pattern, row.DeathKind, row.Side);
        if (!row.HasGun) continue;
        ShipRecord& part = Pools.MyShipList.back();
        part.GunPattern[0] = row.GunPattern;
        part.GunPeriod[0] = 1;
        // Counter 2 is already past period 1, so the gun can fire the first time it is on.
        part.GunCounter[0] = 2;
    }
    Pools.MyShipList[LeftOption].AnimType = -1; // spins the other way
    Player.GrazeSparkLimit = 3;
}

// RespawnPending and GameOverPending are left untouched, because UpdateShip reads them at the end
// of the wait to decide what the new ship costs.
void ResetPlayer() {
    PlayerState& p = Player;
    Pools.MyShipList.clear();
    CreatePlayerParts();
    p.PlayerInvincible = False16;
    p.PlayerHidden = True16;
    p.BlinkOn = False16;
    p.BlinkTick = p.BlinkSteps = 0;
    p.PlayerEntering = True16;
    // Holds enemy fire for practically the whole wait; UpdateShip replaces it with 80 when the
    // ship is in play.
    p.EnemyFireHold = 9999999;
    ShipRecord& ship = Pools.MyShipList[0];
    ship.Y = 481;
    ship.VX = 0;
    ship.Heading = 90;
    ship.X = 180 - HalfWidth(ship);
    ship.Frame = 2;
    ClearFrameInput();
    Bomb.BombTimer = 0;
    Input.ShipBank = 0;
    p.GrazeParity = False16;
    p.GrazeCount = 0;
}

void StartInvincibility() {
    Player.PlayerInvincible = True16;
    Player.BlinkOn = True16;
    Player.BlinkTick = 0;
    Player.BlinkSteps = 0;
}

void UpdatePlayer() {
    std::vector<ShipRecord>& parts = Pools.MyShipList;
    UpdateBlink();
    // Runs after UpdateBlink so that the ship and options show this frame's blink; the exhaust at
    // index 3 is left out.
    for (size_t i = 0; i < parts.size() && i < 3; ++i) parts[i].Flash = Player.BlinkOn;
    Player.FrameParity = Bool16(!IsTrue(Player.FrameParity));
    DecayScoreRate();
    for (size_t i = 0; i < parts.size(); ++i) {
        ShipRecord& part = parts[i];
        if (part.Pattern == ShipRole)
            UpdateShip(part);
        else if (part.Pattern == OptionRole)
            UpdateOption(part);
        else if (part.Pattern == ExhaustRole)
            UpdateExhaust(part);
    }
}

} // namespace md
