// The boss: the body (-71) flies by from below, pauses above the playfield, enters from the top
// and fights in two gun phases; the arms (-3) follow it and are lost at half its hit points; the
// wreck (-94) drifts and explodes before it is removed.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/blasts/explode.h"
#include "game/objects/moves.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"
#include "game/session/screen_effects.h"
#include "game/session/stage_timeline_state.h"

#include <algorithm>
#include <cstddef>

namespace md {

namespace {

// Values of the body's State[0]. The arms read it too and hold their guns until it is Fight.
enum : int32_t { BossEntering = 0, FlyBy = 1, Pause = 2, Entry = 3, Fight = 4 };

constexpr int16_t T = True16;

// Phase A: slots 1 and 2 every 80 frames.
void InstallPhaseA(ShipRecord& s) {
    SetGuns(s, {0, T, T, 0, 0}, {0, 48, 48, 0, 0}, {0, 80, 80, 0, 0}, "S");
}

// Phase B: slot 0 every 60 frames from its 60th frame, slots 3 and 4 once at its start.
void InstallPhaseB(ShipRecord& s) {
    SetGuns(s, {T, 0, 0, T, T}, {55, 0, 0, 19, 19}, {60, 0, 0, 99999, 99999}, "S");
    s.GunCounter[0] = 0;
}

// The guns once both arms are gone.
void InstallArmsGone(ShipRecord& s) {
    SetGuns(s, {T, 0, 0, T, T}, {84, 0, 0, 31, 31}, {200, 0, 0, 15, 15}, "");
    s.GunCounter[0] = 20;
    // Counters below zero postpone the first shot: slots 3 and 4 have 95 counts to go to their
    // period of 15, slot 0 has 180 to go to 200.
    s.GunCounter[3] = -80;
    s.GunCounter[4] = -80;
}

// Moves the body by two waves, then chooses its guns from the clock in Work[2]. State[4] tells the
// arms which phase is on, and State[2] limits each phase to one install, since installing again
// every frame would keep restarting the guns.
void Fighting(ShipRecord& s) {
    auto& w = s.Work;
    auto& st = s.State;
    // 90 and 3690 lie ten full turns apart, as do 0 and 3600, so restarting a wave keeps its angle
    // and the sway does not jump.
    if (IsTrue(WaveStep(s, 0, 1, 3690, 1, 1, 1))) w[1] = 90;
    if (IsTrue(WaveStep(s, 270, 0, 3600, 3, 0.5f, 2))) w[0] = 0;
    w[2] += 1;
    // State[3] is a one-time request, cleared as it is taken. State[1] then stays set, and the
    // return below ends the cycle of phases A and B.
    if (st[3] == 1) {
        st[3] = 0;
        st[1] = 1;
        InstallArmsGone(s);
    }
    if (st[1] != 0) return;
    if (w[2] < 300) {
        st[4] = 0;
        if (st[2] == 0) {
            st[2] = 1;
            InstallPhaseA(s);
        }
    } else if (w[2] < 600) {
        st[4] = 1;
        if (st[2] == 1) {
            st[2] = 0;
            InstallPhaseB(s);
        }
    } else {
        // Count 600 only restarts the clock. State[2] is 0 after phase B, so the next call
        // installs phase A again.
        w[2] = 0;
    }
}

} // namespace

void PatternBossBody(ShipRecord& s) {
    auto& w = s.Work;
    auto& st = s.State;
    switch (st[0]) {
    case BossEntering:
        st[0] = FlyBy;
        s.Y = 481;
        s.X = 180 - static_cast<float>(s.Width) / 2;
        s.Speed = 0;
        s.Heading = 0;
        s.StayOffscreen = True16;
        st[3] = 0;
        return;
    case FlyBy:
        // From 481, a body 96 px high has left the top after 13 of these steps.
        s.Y -= 48;
        if (s.Y + static_cast<float>(s.Height) < 0) st[0] = Pause;
        return;
    case Pause:
        w[0] += 1;
        if (w[0] >= 80) {
            st[0] = Entry;
            st[1] = 0;
        }
        return;
    case Entry:
        if (st[1] == 0) {
            w[0] = 90;
            st[1] = 1;
        }
        if (IsTrue(WaveStep(s, 90, 0, -50, -3, 15, 2))) {
            w[0] = 0;
            w[1] = 90;
            w[2] = 0;
            st[0] = Fight;
            // State[1] changes meaning here: the first-call flag of Entry becomes the arms-gone
            // flag of Fighting. Left at 1, it would keep phases A and B from being installed.
            st[1] = 0;
            Release(s);
        }
        return;
    default: Fighting(s); return;
    }
}

// Work[0] holds the body's serial, Work[1] and Work[2] the arm's offset from the body's centre,
// and Work[3] an extra sideways spread. The sign of Work[1] tells the right arm from the left.
void PatternBossArm(ShipRecord& s) {
    auto& w = s.Work;
    int32_t index = 0;
    const int32_t found = FindEnemyBySerial(static_cast<int32_t>(w[0]), index);
    if (found == 0) {
        s.Dead = True16;
        return;
    }
    const ShipRecord& body = Pools.EnemyShipList[static_cast<std::size_t>(index)];
    const bool right = w[1] >= 0;
    s.GunsHeld = Bool16(body.State[0] != Fight);
    if (body.State[4] == 1) {
        // The arms open by 2 px a frame and reach 42 px after 21 frames; the other branch closes
        // them at the same pace.
        w[3] = right ? std::min(w[3] + 2, 42.0f) : std::max(w[3] - 2, -42.0f);
        if (s.State[2] == 1) {
            s.State[2] = 0;
            if (right) {
                SetGuns(s, {0, T, 0, 0, 0}, {0, 26, 0, 0, 0}, {0, 200, 0, 0, 0}, "");
                s.GunCounter[1] = 99;
            } else {
                SetGuns(s, {}, {}, {}, "");
                s.GunCounter[1] = 199;
            }
        }
    } else if (body.State[4] == 0) {
        w[3] = right ? std::max(w[3] - 2, 0.0f) : std::min(w[3] + 2, 0.0f);
        if (s.State[2] == 0) {
            s.State[2] = 1;
            const int16_t left = Bool16(w[1] < 0), rightGun = Bool16(w[1] > 0);
            SetGuns(s, {0, left, rightGun, 0, 0}, {0, 56, 56, 0, 0}, {0, 30, 30, 0, 0}, "");
        }
    }
    // The place is worked out afresh from the body's centre on each call, so the arm cannot drift
    // away from it.
    PlaceCentre(s, CenterX(body) + w[1] + w[3], CenterY(body) + w[2]);
    const float half = static_cast<float>(body.MaxHitPoints) / 2;
    if (half >= static_cast<float>(body.HitPoints) || found != 1) {
        // Zero hit points make DestroyEnemies start the arm's death pattern, and the zero score
        // value makes that worth nothing. A body with 1000 hit points loses its arms at 500.
        s.HitPoints = 0;
        s.ScoreValue = 0;
    }
}

void PatternBossWreck(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) {
        s.State[0] = 1;
        s.StayOffscreen = True16;
        s.Speed = 0.2f;
        Explode(CenterX(s), CenterY(s), 1);
        w[0] = 1;
        w[2] = 1;
        return;
    }
    // A new target is picked when the last chase step reported 1 or on stage frames divisible by
    // 20: x from 30 to 329, y from 30 to 209. Setting Work[2] to 1 on the first call forces a pick
    // on the second.
    if (w[2] == 1 || StageTimeline.StageFrame % 20 == 0) {
        w[3] = static_cast<float>(IntFloor(Rnd() * 300) + 30);
        w[4] = static_cast<float>(IntFloor(Rnd() * 180) + 30);
    }
    s.Heading = AngleToPlayerShip(s);
    w[2] = AsWork(ChaseStep(s, w[3], w[4], 2));
    // One burst every fifth call. Work[6] counts 50 medium ones, and the 51st turn brings the boss
    // explosion and the removal, 255 calls after the first.
    w[5] += 1;
    if (w[5] >= 5) {
        w[5] = 0;
        if (w[6] >= 50) {
            Explode(CenterX(s), CenterY(s), 5);
            s.Dead = True16;
            StartFadeOpen();
        } else {
            Explode(CenterX(s), CenterY(s), 2);
            w[6] += 1;
            if (w[6] == 40) Explode(CenterX(s), CenterY(s), 3);
            if (w[6] == 45) Explode(CenterX(s), CenterY(s), 4);
        }
    }
    // Drawn on each of these calls, even when the late flashing makes it irrelevant, so the number
    // of draws stays the same.
    const bool flicker = IntFloor(Rnd() * 30) == 0;
    if (flicker || w[6] >= 45) ScreenEffects.ScreenFlash = True16;
}

} // namespace md
