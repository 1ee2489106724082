/*
 * Runs a bomb as a countdown in Bomb.BombTimer. UpdateBomb starts one through StartBomb when the
 * button is down, no bomb is running and stock remains; later calls fire the two shot rings, add
 * the random damage of a manual bomb and count down. StartBomb takes one from the stock without
 * testing it and plays no sound, so both are left to its caller.
 */
#include "game/player/bomb.h"

#include "game/audio/sound_effects.h"
#include "game/blasts/blasts.h"
#include "game/blasts/cancel_bullets.h"
#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"
#include "game/player/player_guns.h"
#include "game/session/input_state.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"

#include <algorithm>
#include <cmath>

namespace md {

BombState Bomb;

namespace {

constexpr int32_t BombSound = 4;
constexpr float BombSoundX = 320;
constexpr int32_t ManualShake = 30;
constexpr int32_t FireHoldFrames = 80;
constexpr int32_t RingFrames[2] = {40, 35};
constexpr int32_t DamageEnds = 30; // damage and explosions while BombTimer is above this

struct ScatterRow {
    int32_t Count, TemplateId;
    float Speed;
    int32_t BaseDelay; // delay = BaseDelay + 0 or 1
};

// clang-format off
constexpr ScatterRow Scatter[2] = {
    // count  template  speed  delay
    {   3,    37,       1,     3 }, // large explosions
    {  15,    36,       2,     1 }, // sparks
};
// clang-format on

// Every hittable enemy loses 0 to 6 hit points, then explosions land all over the playfield.
void ManualBombFrame() {
    const size_t n = Pools.EnemyShipList.size();
    for (size_t i = 0; i < n; ++i) {
        ShipRecord& e = Pools.EnemyShipList[i];
        if (IsTrue(e.Intangible) || e.HitPoints <= 0) continue;
        // The result is not held at zero: 5 hit points and a loss of 6 leave -1, and the test
        // above then skips that enemy on the next frame.
        e.HitPoints = RoundEven(static_cast<float>(e.HitPoints) - std::floor(Rnd() * 7));
    }
    for (const ScatterRow& row : Scatter) {
        for (int32_t k = 0; k < row.Count; ++k) {
            // C++ does not fix the order in which arguments are evaluated, so the four draws are
            // named first to keep the random sequence the same.
            const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd(), r4 = Rnd();
            CreateBlast(r1 * 360, r2 * 480, row.TemplateId, row.Speed, r3 * 360,
                        RoundEven(std::floor(r4 * 2) + static_cast<float>(row.BaseDelay)));
        }
    }
}

} // namespace

void StartBomb(int32_t manual, int32_t shakeFrames) {
    PlayerState& p = Player;
    p.BombStock -= 1;
    Bomb.BombTimer = BombFrames;
    Bomb.BombIsManual = manual;
    // The larger value wins, so a longer hold already running is not cut to 80.
    p.EnemyFireHold = std::max(p.EnemyFireHold, FireHoldFrames);
    CancelEnemyBullets(0);
    ScreenEffects.ScreenFlash = True16;
    ScreenEffects.ShakeCounter = std::max(ScreenEffects.ShakeCounter, shakeFrames);
}

void UpdateBomb() {
    if (IsTrue(Input.InputBomb) && Bomb.BombTimer == 0 && Player.BombStock > 0) {
        StartBomb(1, ManualShake);
        PlaySoundEffect(BombSound, BombSoundX);
        return;
    }
    if (Bomb.BombTimer <= 0) return;
    if (Bomb.BombTimer > DamageEnds) {
        // The starting call returns before the countdown, so the next call still sees 40 and fires
        // the first ring; the second follows five frames later.
        if (Bomb.BombTimer == RingFrames[0] || Bomb.BombTimer == RingFrames[1])
            FirePlayerWeapon(PlayerCenterX(), PlayerCenterY(), BombRingWeapon);
        if (Bomb.BombIsManual == 1) ManualBombFrame();
    }
    Bomb.BombTimer = std::max(Bomb.BombTimer - 1, 0);
}

} // namespace md
