/*
 * Turns a type and variant into enemy records. CreateEnemy sends group types to their own creators
 * and looks the rest up as designs; a design is spread into arguments for SpawnEnemy, and the new
 * record is then adjusted. The spawn arguments are read from the shared Enemies state, so they
 * must be set before CreateEnemy is called.
 */
#include "game/enemies/enemies.h"

#include "game/bool16.h"
#include "game/enemies/enemy_designs.h"
#include "game/enemies/enemy_groups.h"
#include "game/objects/moves.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"
#include "game/session/game_flow.h"

#include <cstddef>

namespace md {

EnemyState Enemies;

namespace {

void PlaceByEntry(ShipRecord& r, float x, float y, int32_t entry) {
    const float w = static_cast<float>(r.Width), h = static_cast<float>(r.Height);
    // Centres on the point, rounded down to whole pixels: x = 180 with a width of 65 gives 147.
    const float left = static_cast<float>(IntFloor(x - w / 2.0f));
    const float top = static_cast<float>(IntFloor(y - h / 2.0f));
    // An edge entry puts the record just outside the 360 by 480 playfield and ignores the
    // coordinate across that edge.
    switch (entry) {
    case EntryTop: r.X = left, r.Y = -h; break;
    case EntryBottom: r.X = left, r.Y = 480; break;
    case EntryLeft: r.X = -w, r.Y = top; break;
    case EntryRight: r.X = 360, r.Y = top; break;
    default: r.X = left, r.Y = top; break;
    }
}

void CopyWork(ShipRecord& r, WorkFrom from, float x, float y) {
    const EnemyState& a = Enemies;
    switch (from) {
    case WorkFrom::None: break;
    case WorkFrom::Arg1: r.Work[0] = a.SpawnArg1; break;
    case WorkFrom::Arg1Arg2: r.Work[0] = a.SpawnArg1, r.Work[1] = a.SpawnArg2; break;
    case WorkFrom::Arg1Arg2Arg3:
        r.Work[0] = a.SpawnArg1, r.Work[1] = a.SpawnArg2, r.Work[2] = a.SpawnArg3;
        break;
    case WorkFrom::PointArgs:
        // Keeps the requested point, which an edge entry would otherwise lose.
        r.Work[0] = x, r.Work[1] = y, r.Work[2] = a.SpawnArg1, r.Work[3] = a.SpawnArg2;
        break;
    case WorkFrom::W1Arg1: r.Work[1] = a.SpawnArg1; break;
    case WorkFrom::W1Arg1W2N: r.Work[1] = a.SpawnArg1, r.Work[2] = static_cast<float>(a.SpawnArgN); break;
    }
}

void CreateFromDesign(const EnemyDesign& d, float x, float y, int32_t entry) {
    const int32_t lap = GameFlow.LapLevel;
    std::array<int16_t, 5> on{};
    std::array<int32_t, 5> pattern{}, period{};
    for (std::size_t i = 0; i < 5; ++i) {
        const GunSlotDesign& g = d.Guns[i];
        // On = 2 means the slot fires at LapLevel 1 only.
        on[i] = Bool16(g.On == 1 || (g.On == 2 && lap == 1));
        pattern[i] = g.Pattern;
        // A Period of 60 with a LapCut of 10 becomes 40 at LapLevel 2.
        period[i] = g.Period - g.LapCut * lap;
    }
    const char start[2] = {d.CounterStart, 0};
    SpawnEnemy(x, y, entry, d.TemplateId, d.Pattern, d.DeathPattern, d.HitPoints, d.Layer, on, pattern,
               period, start);
    // Taken after SpawnEnemy, because appending may move the pool's records; the new one is the
    // last.
    ShipRecord& r = Pools.EnemyShipList.back();
    r.VY = d.VY;
    CopyWork(r, d.Work, x, y);
    // Runs after CopyWork, so the constant wins over a spawn argument in the same slot; a negative
    // slot means none.
    if (d.ConstSlot >= 0) r.Work[static_cast<std::size_t>(d.ConstSlot)] = d.ConstValue;
    for (std::size_t i = 0; i < 5; ++i) {
        // Gives a counter from 9999960 to 9999989. These overrides must follow SpawnEnemy, which
        // sets up the guns; Keep leaves its result alone.
        if (d.Counters[i] == OnceInRnd30)
            r.GunCounter[i] = 9999989 - IntFloor(Rnd() * 30.0f);
        else if (d.Counters[i] != Keep)
            r.GunCounter[i] = d.Counters[i];
    }
    if (IsTrue(d.StayOffscreen)) r.StayOffscreen = True16;
    if (d.AnimType != Keep) r.AnimType = d.AnimType;
}

} // namespace

void SpawnEnemy(float x, float y, int32_t entry, int32_t templateId, int32_t pattern, int32_t deathPattern,
                int32_t hitPoints, int32_t layer, const std::array<int16_t, 5>& on,
                const std::array<int32_t, 5>& gunPattern, const std::array<int32_t, 5>& gunPeriod,
                std::string_view counterStart) {
    // A new number for each enemy, by which others can find it even after its index in the pool
    // changes.
    Pools.EnemySerial += 1;
    ShipRecord& r = AppendSlot(Pools.EnemyShipList);
    r.Serial = Pools.EnemySerial;
    // HitEnemies skips intangible enemies, so shots pass through until this is cleared.
    r.Intangible = True16;
    r.DeathPattern = deathPattern;
    r.HitPoints = r.MaxHitPoints = hitPoints;
    r.ScoreValue = 10 * hitPoints;
    r.Layer = layer;
    // Must come before PlaceByEntry, which reads the Width and Height bound here.
    BindTemplate(r, templateId);
    BindDelayAndHitBox(r, templateId);
    r.Pattern = pattern;
    PlaceByEntry(r, x, y, entry);
    SetGuns(r, on, gunPattern, gunPeriod, counterStart);
    r.GunsHeld = True16;
}

void CreateEnemy(int32_t type, int32_t variant, float x, float y, int32_t entry) {
    switch (type) {
    case LeaderGroupType: CreateLeaderGroup(x, y, entry); return;
    case BossGroupType: CreateBossGroup(x, y, entry); return;
    case LargeShipGroupType:
        if (variant == LargeShipGroupVariant) {
            CreateLargeShipGroup(x, y, entry);
            return;
        }
        // Other variants of this type go on to the design lookup.
        break;
    default: break;
    }
    // A pair without a design creates nothing.
    if (const EnemyDesign* d = FindEnemyDesign(type, variant)) CreateFromDesign(*d, x, y, entry);
}

} // namespace md
