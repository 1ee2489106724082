/*
 * Builds composite explosions from single blasts, debris pieces and items. Explode picks one
 * recipe by kind, and the recipe runs shared helpers that append to the effect and item pools,
 * then may ask for a sound, a shake or a screen flash. All of them draw from the same Rnd
 * sequence, so reordering helper calls changes what every later draw produces.
 */
#include "game/blasts/explode.h"

#include "game/audio/sound_effects.h"
#include "game/blasts/blasts.h"
#include "game/bool16.h"
#include "game/items/items.h"
#include "game/objects/geometry.h"
#include "game/objects/random.h"
#include "game/objects/template_ids.h"
#include "game/session/game_flow.h"
#include "game/session/screen_effects.h"

#include <algorithm>
#include <cmath>

namespace md {

namespace {

// Every random value is drawn into a named local before use, so the draws keep their written
// order whatever order the compiler evaluates arguments in.

int32_t RandomDelay(float spread, int32_t base) {
    // A spread of 3 with base 3 gives a delay of 3, 4 or 5.
    const float r = Rnd();
    return static_cast<int32_t>(std::floor(r * spread)) + base;
}

// A large explosion anywhere within 80 px of the centre, drifting slowly: four draws.
void CloudExplosion(float x, float y, int32_t delay) {
    const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd(), r4 = Rnd();
    // Each axis has its own offset, so the cloud fills a square and not a circle: r1 = 0.25 gives
    // x - 40.
    CreateBlast(x - 80 + 160 * r1, y - 80 + 160 * r2, LargeExplosionTemplate, 2 * r3, 360 * r4, delay);
}
void CloudExplosions(float x, float y, int32_t count, int32_t delay) {
    for (int32_t i = 0; i < count; ++i) CloudExplosion(x, y, delay);
}

// A piece of debris within distance of the centre, flying outwards: four draws. Speed and life
// are speedScale r3 + speedBase and Int(lifeScale r4) + lifeBase.
struct DebrisSpread {
    float Distance;
    float SpeedScale, SpeedBase;
    float LifeScale;
    int32_t LifeBase;
};
void DebrisPieces(float x, float y, int32_t count, const DebrisSpread& s) {
    for (int32_t i = 0; i < count; ++i) {
        const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd(), r4 = Rnd();
        // One heading both places the piece and sends it off, which is what makes it fly straight
        // away from the centre.
        const float heading = 360 * r2;
        const int32_t life = static_cast<int32_t>(std::floor(s.LifeScale * r4)) + s.LifeBase;
        CreateDebris(x + s.Distance * r1 * CosDeg(heading), y + s.Distance * r1 * SinDeg(heading),
                     DebrisTemplate, s.SpeedScale * r3 + s.SpeedBase, heading, life);
    }
}

// Starts up to 128 px out with a speed from 3 to 10 and a life of 30 to 59 frames: r4 = 0.5 gives
// 15 + 30 = 45.
constexpr DebrisSpread LargeDebris{128, 7, 3, 30, 30};
constexpr DebrisSpread MediumDebris{160, 7, 3, 30, 30};
// Slower and longer lived than the others: speed 2 to 5, life 50 to 99 frames.
constexpr DebrisSpread BossDebris{160, 3, 2, 50, 50};

// Items within 64 px of the centre: two draws each, then the item's own.
void DropItems(float x, float y, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const float r1 = Rnd(), r2 = Rnd();
        CreateItem(x - 64 + 128 * r1, y - 64 + 128 * r2);
    }
}

void ShakeAtLeast(int32_t frames) {
    // Taking the larger value keeps a weak explosion from cutting a strong shake short: with 70
    // frames left, a request for 5 changes nothing.
    ScreenEffects.ShakeCounter = std::max(ScreenEffects.ShakeCounter, frames);
}

void LargeDestruction(float x, float y) {
    CloudExplosions(x, y, 25, 2);
    // One draw turns the whole ring; the 12 blasts stay 30 degrees apart.
    const float h = 360 * Rnd();
    for (int32_t a = 0; a <= 330; a += 30)
        CreateBlast(x, y, LargeExplosionTemplate, 3, h + static_cast<float>(a), 2);
    DebrisPieces(x, y, 30, LargeDebris);
    DropItems(x, y, 15);
    PlayPairedEffect(SoundPair::B, x);
}

void MediumDestruction(float x, float y) {
    const float r = Rnd();
    // True for about one call in three. The debris draws happen only then, so the number of draws
    // per call varies.
    if (std::floor(3 * r) == 0) {
        DebrisPieces(x, y, 40, MediumDebris);
        ShakeAtLeast(5);
    }
    CloudExplosions(x, y, 2, 3);
    // The drop grows with progress: Lap 1 and StageIndex 2 give 3 + 2 + 3 = 8 items.
    DropItems(x, y, 3 * GameFlow.Lap + GameFlow.StageIndex + 3);
    PlayPairedEffect(SoundPair::B, x);
}

void RingBurst(float x, float y) {
    const float h = 360 * Rnd();
    // 36 headings with two blasts each make 72. The second is 0.5 faster and turned by 5 degrees,
    // so it flies through the gap between two headings.
    for (int32_t a = 0; a <= 350; a += 10)
        for (int32_t k = 0; k <= 1; ++k) {
            const int32_t delay = RandomDelay(3, 3);
            CreateBlast(x, y, LargeExplosionTemplate, 4 + 0.5f * static_cast<float>(k),
                        h + static_cast<float>(a) + 5 * static_cast<float>(k), delay);
        }
    ShakeAtLeast(10);
}

void SmallRing(float x, float y) {
    const float h = 360 * Rnd();
    for (int32_t a = 0; a <= 330; a += 30) {
        const int32_t delay = RandomDelay(4, 3);
        CreateBlast(x, y, LargeExplosionTemplate, 4, h + static_cast<float>(a), delay);
    }
    ShakeAtLeast(10);
}

void BossDestruction(float x, float y) {
    DebrisPieces(x, y, 200, BossDebris);
    // Six arms, five steps and three distances make 90 blasts. Each step of c adds 2 to the speed
    // and 20 degrees to the heading, which bends the arms into a swirl: arm 60 with c = 2 flies at
    // speed 8 along 100.
    for (int32_t a = 0; a <= 300; a += 60) {
        const float fa = static_cast<float>(a);
        for (int32_t c = 0; c <= 4; ++c) {
            const float fc = static_cast<float>(c);
            for (const float d : {20.0f, 60.0f, 100.0f}) {
                const int32_t delay = RandomDelay(3, 3);
                CreateBlast(x + d * CosDeg(fa), y + d * SinDeg(fa), LargeExplosionTemplate, 2 * fc + 4,
                            fa + 20 * fc, delay);
            }
        }
    }
    CloudExplosions(x, y, 15, 3);
    ShakeAtLeast(70);
    // The pan position is fixed, so this sound does not follow x.
    PlaySoundEffect(12, 320);
}

// A ring of count explosions starting at a random heading; each draws r1 for its speed and r2
// for its delay.
void RandomRing(float x, float y, int32_t templateId, int32_t step, float speedScale, float speedBase) {
    const float h = 360 * Rnd();
    // A step of 18 gives 20 blasts and 12 gives 30. The step must be positive or the loop would
    // not end.
    for (int32_t a = 0; a < 360; a += step) {
        const float r1 = Rnd();
        const int32_t delay = RandomDelay(2, 3);
        CreateBlast(x, y, templateId, speedScale * r1 + speedBase, h + static_cast<float>(a), delay);
    }
}

void ShipLost(float x, float y) {
    RandomRing(x, y, LargeExplosionTemplate, 18, 5, 1);
    RandomRing(x, y, SparkTemplate, 12, 6, 3);
    ScreenEffects.ScreenFlash = True16;
    ShakeAtLeast(20);
    PlaySoundEffect(7, x);
}

void OptionLost(float x, float y) {
    // Two rings of 20 sparks; each draws its own start heading, so the faster ring is not lined up
    // with the slower one.
    for (const float speed : {2.0f, 2.5f}) {
        const float h = 360 * Rnd();
        for (int32_t a = 0; a <= 342; a += 18)
            CreateBlast(x, y, SparkTemplate, speed, h + static_cast<float>(a), 2);
    }
}

} // namespace

void Explode(float x, float y, int32_t kind) {
    switch (kind) {
    case 1: LargeDestruction(x, y); break;
    case 2: MediumDestruction(x, y); break;
    case 3: RingBurst(x, y); break;
    case 4: SmallRing(x, y); break;
    case 5: BossDestruction(x, y); break;
    case 6: ShipLost(x, y); break;
    case 7: OptionLost(x, y); break;
    default: break;
    }
}

} // namespace md
