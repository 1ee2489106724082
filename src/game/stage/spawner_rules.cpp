/*
 * Turns one firing of a wave spawner into CreateEnemy calls, choosing position, entry side and
 * number of enemies by kind. Spawn arguments travel through the shared Enemies state, so they are
 * set before the CreateEnemy they belong to, and a rule that sets none leaves them as they were.
 * One firing may create several enemies, so a spawner's count is a count of firings.
 */
#include "game/stage/spawner_rules.h"

#include "game/enemies/enemies.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"

#include <cmath>

namespace md {

namespace {

// The side of alternating spawners: left on the first, third ... firing, right on the others.
int32_t AlternateSide(int32_t fired) {
    // Relies on EntryRight being EntryLeft + 1: fired 0 gives left, 1 right, 2 left.
    return EntryLeft + fired % 2;
}

// Variant 1 places a pair at the same x, told apart by SpawnArg1 0 and 1; a = 3 gives x = 180.
// Other variants create one enemy at a random x and ignore a.
void WeaverWave(int32_t variant, float a) {
    EnemyState& e = Enemies;
    if (variant == 1) {
        e.SpawnArg2 = 90;
        e.SpawnArg3 = 1.5f;
        for (int32_t side = 0; side < 2; ++side) {
            e.SpawnArg1 = static_cast<float>(side);
            CreateEnemy(-93, variant, a * 45.0f + 45.0f, 0, EntryTop);
        }
        return;
    }
    const float r1 = Rnd();
    const float r2 = Rnd();
    e.SpawnArg1 = static_cast<float>(IntFloor(r1 + r2));
    e.SpawnArg2 = Rnd() * 90.0f;
    e.SpawnArg3 = Rnd() + 2.0f;
    CreateEnemy(-93, variant, Rnd() * 270.0f + 45.0f, 0, EntryTop);
}

// The first three firings use the fixed points (90, 96), (270, 96) and (180, 144); later ones draw
// theirs at random. Each firing puts 15 enemies on one point, with SpawnArg1 running from 0 to 336
// in steps of 24.
void RingWave(int32_t variant, int32_t fired) {
    EnemyState& e = Enemies;
    float x = 180, y = 144;
    e.SpawnArg2 = 4;
    if (fired == 0) {
        x = 90;
        y = 96;
    } else if (fired == 1) {
        x = 270;
        y = 96;
    } else if (fired >= 3) {
        x = Rnd() * 232.0f + 64.0f;
        y = Rnd() * 112.0f + 64.0f;
        e.SpawnArg2 = Rnd() + 2.0f;
    }
    for (int32_t k = 0; k < 15; ++k) {
        e.SpawnArg1 = static_cast<float>(24 * k);
        CreateEnemy(-76, variant, x, y, EntryTop);
    }
}

} // namespace

void RunSpawnerRule(int32_t kind, int32_t variant, int32_t fired, float a, float b) {
    EnemyState& e = Enemies;
    switch (kind) {
    case -93: WeaverWave(variant, a); return;
    case -92: {
        e.SpawnArg1 = Rnd() * 3.0f + 4.0f;
        e.SpawnArg2 = static_cast<float>(IntFloor(Rnd() * 20.0f) + 60);
        CreateEnemy(kind, variant, 45.0f * static_cast<float>(IntFloor(Rnd() * 7.0f)) + 45.0f, 0, EntryTop);
        return;
    }
    case -91: CreateEnemy(kind, variant, (Rnd() * 8.0f) * 45.0f, 0, EntryTop); return;
    case -89: {
        e.SpawnArg1 = Rnd() * 4.0f;
        CreateEnemy(kind, variant, Rnd() * 360.0f, 0, EntryTop);
        return;
    }
    case -87: CreateEnemy(kind, variant, 0, a, RoundEven(b)); return;
    case -85: CreateEnemy(kind, variant, 0, 144.0f * Rnd(), AlternateSide(fired)); return;
    case -80: CreateEnemy(kind, variant, 0, 160.0f * Rnd(), AlternateSide(fired)); return;
    case -84: {
        e.SpawnArg1 = 100;
        // With a at zero each firing sends in a pair, one from each side; otherwise single enemies
        // alternate sides.
        if (a != 0.0f) {
            CreateEnemy(kind, variant, 0, 160.0f * Rnd(), AlternateSide(fired));
            return;
        }
        CreateEnemy(kind, variant, 0, 160.0f * Rnd(), EntryLeft);
        CreateEnemy(kind, variant, 0, 160.0f * Rnd(), EntryRight);
        return;
    }
    case -83: {
        e.SpawnArg1 = Rnd() * 7.0f + 2.0f;
        e.SpawnArg2 = static_cast<float>(IntFloor(Rnd() * 50.0f) + 70);
        CreateEnemy(kind, variant, 0, 64.0f + 192.0f * Rnd(), RoundEven(a));
        return;
    }
    case -79:
        for (int32_t j = 0; j < 3; ++j) {
            for (int32_t n = 0; n < 5; ++n) {
                // Three groups of five: 0 to 60, 120 to 180 and 240 to 300, in steps of 15.
                e.SpawnArg1 = static_cast<float>(120 * j + 15 * n);
                CreateEnemy(kind, variant, 0, 0, EntryTop);
            }
        }
        return;
    case -78: CreateEnemy(kind, variant, a == 0.0f ? 12.0f : 348.0f, 0, EntryBottom); return;
    case -77:
        // Integer division makes the wave grow: one enemy for firings 0 to 39, two for 40 to 79,
        // three for 80 to 119.
        for (int32_t k = 0; k < fired / 40 + 1; ++k)
            CreateEnemy(kind, variant, Rnd() * 360.0f, 0, EntryBottom);
        return;
    case -76: RingWave(variant, fired); return;
    case -72: CreateEnemy(kind, variant, Rnd() * 360.0f, 0, EntryTop); return;
    default: return; // no rule: the spawner creates nothing
    }
}

} // namespace md
