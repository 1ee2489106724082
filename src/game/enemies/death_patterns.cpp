// The death patterns of destroyed enemies: explosions, debris, dropped items, a bullet cancel and
// a sound around the enemy's centre. All but -95 end in one frame.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/audio/sound_effects.h"
#include "game/blasts/blasts.h"
#include "game/blasts/cancel_bullets.h"
#include "game/items/items.h"
#include "game/objects/pattern_records.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"
#include "game/objects/template_ids.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"

#include <algorithm>

namespace md {

namespace {

// A piece of debris within radius of (cx, cy) flying outwards: distance, angle, speed and life are
// drawn in that order.
void Debris(float cx, float cy, float radius, float speedRange) {
    // The distance is drawn evenly along the radius, not over the area, so pieces lie denser near
    // the centre. The same angle places a piece and steers it, which makes it fly straight out.
    const float r = Rnd() * radius;
    const float a = Rnd() * 360;
    const float speed = 3 + Rnd() * speedRange;
    const int32_t life = IntFloor(Rnd() * 30) + 30;
    CreateDebris(cx + r * CosDeg(a), cy + r * SinDeg(a), DebrisTemplate, speed, a, life);
}

// An item at (cx, cy) + (Rnd x 2 half - half, Rnd x 2 half - half).
void ScatteredItem(float cx, float cy, float half) {
    const float dx = Rnd() * (2 * half) - half;
    const float dy = Rnd() * (2 * half) - half;
    CreateItem(cx + dx, cy + dy);
}

// The numbers by which -97 and -96 differ. Both callers fill it by position, so the order of the
// fields is part of the contract.
struct LargerDeath {
    float CancelRadius;
    int32_t DebrisCount;
    float DebrisRadius;
    int32_t RingCount; // large clouds on a ring, 360 / RingCount apart
    int32_t RingDelay;
    int32_t CloudCount; // small clouds
    int32_t CloudDelay;
    int32_t ItemCount;
    float ItemHalf;
};

// Shared body of -97 and -96. It sets Dead in its only call, and the bullet cancel is handed to a
// pattern record instead of being done here.
void LargerExplosion(ShipRecord& s, const LargerDeath& d) {
    s.Dead = True16;
    const float cx = CenterX(s), cy = CenterY(s);
    AddPattern(PatternBulletCancel, cx, cy, d.CancelRadius);
    for (int32_t i = 0; i < d.DebrisCount; ++i) Debris(cx, cy, d.DebrisRadius, 7);
    // Five clouds stand 72 degrees apart, eight stand 45 apart.
    const float step = 360.0f / static_cast<float>(d.RingCount);
    for (int32_t k = 0; k < d.RingCount; ++k) {
        const float a = step * static_cast<float>(k);
        // The radius can be negative: a draw of 0.25 gives 32 - 44 = -12, so that cloud starts
        // across the centre and flies back through it along a.
        const float r = Rnd() * 128 - 44;
        CreateBlast(cx + r * CosDeg(a), cy + r * SinDeg(a), LargeExplosionTemplate, 2, a, d.RingDelay);
    }
    for (int32_t k = 0; k < d.CloudCount; ++k) {
        // Each draw gets its own variable because C++ leaves the evaluation order of call
        // arguments open; drawing inside the call could change the random sequence.
        const float speed = 5 + 2 * Rnd();
        const float heading = Rnd() * 360;
        const float dx = Rnd() * 128 - 64;
        const float dy = Rnd() * 128 - 64;
        CreateBlast(cx + dx, cy + dy, SparkTemplate, speed, heading, d.CloudDelay);
    }
    for (int32_t k = 0; k < d.ItemCount; ++k) ScatteredItem(cx, cy, d.ItemHalf);
    PlayPairedEffect(SoundPair::B, cx);
}

void RaiseFireHold() {
    // Taking the maximum keeps a longer hold and stops repeated calls from adding up: 50 becomes
    // 80, 120 stays 120.
    Player.EnemyFireHold = std::max(Player.EnemyFireHold, 80);
}

// One of the eight bursts of -95 around a random point near the centre.
void Burst(ShipRecord& s) {
    const float cx = CenterX(s), cy = CenterY(s);
    const float px = cx + (Rnd() * 128 - 64);
    const float py = cy + (Rnd() * 128 - 64);
    for (int32_t i = 0; i < 30; ++i) Debris(px, py, 128, 12);
    for (int32_t k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k);
        const float r = Rnd() * 160 - 60;
        CreateBlast(px + r * CosDeg(a), py + r * SinDeg(a), LargeExplosionTemplate, 3, a, 2);
    }
    for (int32_t k = 0; k < 5; ++k) {
        const float speed = 8 + Rnd() * 4;
        const float heading = Rnd() * 360;
        const float dx = Rnd() * 160 - 80;
        const float dy = Rnd() * 160 - 80;
        CreateBlast(px + dx, py + dy, SparkTemplate, speed, heading, 3);
    }
    for (int32_t k = 0; k < 7; ++k) ScatteredItem(px, py, 48);
    PlayPairedEffect(SoundPair::B, px);
    // Work[1] is the burst count kept by DeathBursts and is still 0 during the first burst, so
    // later bursts neither cancel bullets nor renew the hold.
    if (s.Work[1] == 0) {
        CancelEnemyBullets(1);
        RaiseFireHold();
    }
}

// The last burst of -95: three rings of large clouds, six spokes, five speeds.
void FinalBlast(ShipRecord& s) {
    const float cx = CenterX(s), cy = CenterY(s);
    struct Ring {
        float Radius, Twist;
    };
    // Twist turns the heading by one more step for each faster cloud, bending every spoke. On the
    // inner ring the speeds 6, 9, 12, 15 and 18 leave at a + 0, 40, 80, 120 and 160 degrees.
    constexpr Ring Rings[] = {
        {32,  40},
        {64,  25},
        {128, 10}
    };
    for (int32_t k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k);
        for (int32_t n = 0; n < 5; ++n) {
            const float speed = static_cast<float>(3 * n + 6);
            for (const Ring& ring : Rings) {
                const int32_t delay = IntFloor(Rnd() * 3);
                CreateBlast(cx + ring.Radius * CosDeg(a), cy + ring.Radius * SinDeg(a),
                            LargeExplosionTemplate, speed, a + ring.Twist * static_cast<float>(n), delay);
            }
            RaiseFireHold();
            ScreenEffects.ShakeCounter = std::max(ScreenEffects.ShakeCounter, 20);
        }
    }
    // Dead is set here and not in Burst, since the record must live through the earlier bursts.
    s.Dead = True16;
    ScreenEffects.ScreenFlash = True16;
}

} // namespace

void DeathSmall(ShipRecord& s) {
    s.Dead = True16;
    const float cx = CenterX(s), cy = CenterY(s);
    CreateBlast(cx, cy, LargeExplosionTemplate, 1, Rnd() * 360, 0);
    for (int32_t k = 0; k < 5; ++k) {
        const float heading = Rnd() * 360;
        const float dx = 40 - Rnd() * 80;
        const float dy = 40 - Rnd() * 80;
        CreateBlast(cx + dx, cy + dy, SparkTemplate, 1, heading, 1);
    }
    PlayPairedEffect(SoundPair::A, cx);
}

void DeathMedium(ShipRecord& s) {
    s.Dead = True16;
    const float cx = CenterX(s), cy = CenterY(s);
    CreateBlast(cx, cy, LargeExplosionTemplate, 1, Rnd() * 360, 2);
    for (int32_t k = 0; k < 8; ++k) {
        const float speed = 2 + Rnd() * 8;
        const float heading = Rnd() * 360 + static_cast<float>(k);
        CreateBlast(cx, cy, SparkTemplate, speed, heading, 1);
    }
    const float base = Rnd() * 360;
    // Speed and heading grow together, so the six clouds open into a curved arm: k = 1 flies at
    // speed 2 along base, k = 6 at speed 12 along base + 50.
    for (int32_t k = 1; k <= 6; ++k)
        CreateBlast(cx, cy, SparkTemplate, static_cast<float>(2 * k), base + static_cast<float>(10 * (k - 1)),
                    1);
    CreateItem(cx + 5, cy);
    CreateItem(cx - 5, cy);
    PlayPairedEffect(SoundPair::A, cx);
}

void DeathLarger(ShipRecord& s) {
    LargerExplosion(s, {42, 40, 64, 5, 2, 15, 2, 5, 32});
}

void DeathLarge(ShipRecord& s) {
    LargerExplosion(s, {64, 100, 128, 8, 3, 20, 3, 10, 48});
}

// Runs once per frame. Work[0] is the phase 0 to 4 and Work[1] the number of bursts done; both
// must start at 0 to give eight bursts, five frames apart.
void DeathBursts(ShipRecord& s) {
    auto& w = s.Work;
    if (w[0] == 0) {
        Burst(s);
        // The count is raised only after this test, so 7 means that the eighth burst has just gone
        // off, 35 frames after the first.
        if (w[1] >= 7) FinalBlast(s);
        w[1] += 1;
    }
    // The wreck keeps drifting between bursts, and Y has grown by 17.5 when the eighth one starts.
    s.Y += 0.5f;
    // Work slots are floats, so the phase is rounded to an integer before the remainder is taken:
    // 4 becomes 5 and wraps to 0.
    w[0] = static_cast<float>(RoundEven(w[0] + 1) % 5);
}

} // namespace md
