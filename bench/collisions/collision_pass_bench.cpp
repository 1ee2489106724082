// One collision pass over a crowded frame: 300 player shots, 100 enemies and 2000 enemy bullets
// (target: under 0.5 ms). One iteration is one pass.
//   collision_pass_bench [--benchmark_filter=...]
// Quiet: the shots fly below the enemies and no bullet comes near the ship, so every shot is
// tested against every enemy and every bullet against the ship, and the frame's state is left as
// it was. Busy: a third of the shots are inside an enemy (hits, explosions, destruction and
// score) and a few bullets graze; the pools are restored between passes, outside the timing.
#include "game/collisions/collisions.h"
#include "game/items/items.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/player/player_ship.h"
#include "game/player/player_shots.h"
#include "game/session/player_state.h"
#include "game/shell/headless_game.h"
#include "platform/headless/headless_platform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace md;

constexpr int Shots = 300, Enemies = 100, Bullets = 2000;
constexpr float ShipX = 180, ShipY = 440;

platform::HeadlessPlatform plat;

// Layout draws come from a generator of their own, so the game's draws are the pass's alone.
RandomGenerator layout;
float Uniform(float lo, float hi) {
    return lo + (hi - lo) * NextFloat(layout);
}

void SetUpFrame(bool busy) {
    StartHeadlessGame(plat);
    SeedGenerator(layout, 7);
    ReseedRandom(-7);
    ResetPlayer();
    Player.PlayerEntering = False16;
    ShipRecord& ship = Pools.MyShipList[0];
    ship.X = ShipX - static_cast<float>(ship.Width) / 2;
    ship.Y = ShipY - static_cast<float>(ship.Height) / 2;

    // Ten rows of ten 42 x 42 enemies in the upper 240 pixels.
    for (int i = 0; i < Enemies; ++i) {
        ShipRecord& e = AppendSlot(Pools.EnemyShipList);
        BindTemplate(e, 4);
        e.HitWidth = e.HitHeight = 42;
        const int column = i % 10, row = i / 10;
        e.X = 36.0f * static_cast<float>(column);
        e.Y = 24.0f * static_cast<float>(row);
        e.HitPoints = e.MaxHitPoints = 3; // one hit destroys
        e.ScoreValue = 30;
    }
    for (int i = 0; i < Shots; ++i) {
        const bool hits = busy && i % 3 == 0;
        CreatePlayerShot(Uniform(0, 360), hits ? Uniform(30, 230) : Uniform(300, 420), 24, ShotStraight, 32,
                         270, 3);
    }
    for (int i = 0; i < Bullets; ++i) {
        CharacterRecord& b = AppendSlot(Pools.EnemyBulletList);
        BindTemplate(b, 28);
        b.HitRadius = 7;
        float x = 0, y = 0;
        do {
            x = Uniform(0, 360);
            y = Uniform(0, 480);
        } while (std::hypot(x - ShipX, y - ShipY) < 60);
        if (busy && i % 500 == 0) {
            x = ShipX + 20;
            y = ShipY;
        }
        b.X = x - 8;
        b.Y = y - 8;
    }
    Player.PlayerInvincible = Bool16(busy); // grazes, but no hit that would empty the bullets
}

void BM_CollisionPassQuiet(benchmark::State& state) {
    SetUpFrame(false);
    for (auto _ : state) {
        UpdateCollisions();
        benchmark::DoNotOptimize(Player.Score);
    }
}
BENCHMARK(BM_CollisionPassQuiet)->Unit(benchmark::kMicrosecond);

void BM_CollisionPassBusy(benchmark::State& state) {
    SetUpFrame(true);
    const PoolState start = Pools;
    const PlayerState player = Player;
    int32_t destroyed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pools = start;
        Player = player;
        Collisions.EnemiesDestroyed = 0;
        state.ResumeTiming();
        UpdateCollisions();
        destroyed = Collisions.EnemiesDestroyed;
    }
    state.counters["enemies_destroyed"] = destroyed;
    state.counters["blasts"] = static_cast<double>(BlastCount());
    state.counters["homing_shots"] = static_cast<double>(MyWeaponCount() - Shots);
}
BENCHMARK(BM_CollisionPassBusy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
