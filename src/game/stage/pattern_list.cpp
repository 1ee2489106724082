/*
 * Runs the jobs of the pattern list: spawners, bullet cancels, bursts and group triggers in
 * UpdatePatterns, links between two enemies in UpdateLinkedPairs. A job keeps its parameters in P,
 * whose meaning depends on Kind, and its progress in Age and Fired; it ends by setting Done, and
 * UpdatePatterns removes it at the end of a pass. Jobs name enemies by serial and look up the list
 * index afresh on each update.
 */
#include "game/stage/pattern_list.h"

#include "game/blasts/blasts.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/items/items.h"
#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/objects/pools.h"
#include "game/objects/rounding.h"
#include "game/objects/template_ids.h"
#include "game/stage/spawner_rules.h"

#include <algorithm>
#include <cstddef>

namespace md {

namespace {

constexpr int32_t Found = 1; // FindEnemyBySerial: found with HitPoints >= 1

ShipRecord& EnemyAt(int32_t index) {
    return Pools.EnemyShipList[static_cast<std::size_t>(index)];
}

// True when a job with this interval fires on this update. An interval below 1 (never
// scheduled) fires on every update instead of dividing by zero.
bool Due(int32_t age, float interval) {
    // With an interval of 20 a job fires at ages 0, 20 and 40.
    const int32_t n = RoundEven(interval);
    return n < 1 || age % n == 0;
}

// P holds variant, count, interval, A and B. The rule sees Fired before it is raised, so a first
// firing gets 0. Count 3 with interval 10 fires at ages 0, 10 and 20 and then ends; a count of 0
// still fires once, as the test comes after the firing.
void RunSpawner(PatternRecord& r) {
    Patterns.PatternKind = r.Kind;
    Patterns.PatternVariant = RoundEven(r.P[0]);
    if (!Due(r.Age, r.P[2])) return;
    RunSpawnerRule(r.Kind, Patterns.PatternVariant, r.Fired, r.P[3], r.P[4]);
    r.Fired += 1;
    if (static_cast<float>(r.Fired) >= r.P[1]) r.Done = True16;
}

// Enemy bullets strictly inside the circle (their own radius added) become items.
void RunBulletCancel(PatternRecord& r) {
    const int32_t n = EnemyBulletCount();
    for (int32_t i = 0; i < n; ++i) {
        CharacterRecord& b = Pools.EnemyBulletList[static_cast<std::size_t>(i)];
        if (IsTrue(b.Dead) || IsTrue(b.Uncancellable)) continue;
        const float bx = ShotCenterX(b), by = ShotCenterY(b);
        const float dx = bx - r.P[0], dy = by - r.P[1];
        // Squares are compared: with P[2] at 50 and a hit radius of 3, a bullet 52 away is taken
        // (2809 > 2704) and one exactly 53 away stays.
        const float radius = r.P[2] + static_cast<float>(b.HitRadius);
        if (!(radius * radius > dx * dx + dy * dy)) continue;
        CreateBlast(bx, by, SmallExplosionTemplate, b.Speed, b.Heading, 1);
        b.Dead = True16;
        CreateItem(bx, by);
    }
    r.Done = True16;
}

// P holds the owner's serial, gun, weapon, angle, angle step, shot count and interval. The burst
// ends early when its owner is gone. An angle of 90 with a step of 10 gives FireAngle 90, 100,
// 110.
void RunBurstEmitter(PatternRecord& r) {
    int32_t index = 0;
    if (FindEnemyBySerial(static_cast<int32_t>(r.P[0]), index) != Found) {
        r.Done = True16;
        return;
    }
    if (!Due(r.Age, r.P[6])) return;
    FireContextState& fire = FireContext;
    fire.FireAngle = r.P[3];
    fire.FireSerial = r.P[0];
    r.Fired += 1;
    fire.FireGun = r.P[1];
    fire.FireShotNumber = static_cast<float>(r.Fired);
    const ShipRecord& owner = EnemyAt(index);
    // The clamp keeps the index within gun offsets 0 to 4; FireGun above gets the raw number.
    const std::size_t g = static_cast<std::size_t>(std::clamp(RoundEven(r.P[1]), 0, 4));
    const CharacterTemplate& t = Templates.CharacterTemplates[static_cast<std::size_t>(owner.TemplateId)];
    const float gx = CenterX(owner) + static_cast<float>(t.GunX[g]);
    const float gy = CenterY(owner) + static_cast<float>(t.GunY[g]);
    FireEnemyWeapon(RoundEven(r.P[2]), gx, gy);
    r.P[3] += r.P[4];
    if (static_cast<float>(r.Fired) >= r.P[5]) r.Done = True16;
}

// Waits until none of the listed members is found, then sets State[3] of the leader and ends. If
// the leader goes first, nothing is set.
void RunGroupTrigger(PatternRecord& r) {
    int32_t leader = 0;
    if (FindEnemyBySerial(static_cast<int32_t>(r.P[0]), leader) != Found) {
        r.Done = True16;
        return;
    }
    const int32_t members = std::clamp(RoundEven(r.P[1]), 0, 6);
    for (int32_t k = 0; k < members; ++k) {
        int32_t index = 0;
        if (FindEnemyBySerial(static_cast<int32_t>(r.P[2 + static_cast<std::size_t>(k)]), index) == Found)
            return;
    }
    EnemyAt(leader).State[3] = 1;
    r.Done = True16;
}

} // namespace

void UpdatePatterns() {
    std::vector<PatternRecord>& list = Patterns.PatternList;
    // Taken once, so records added during the pass wait for the next update.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A job may append records (a spawned group, a burst), which can move the list: work on a copy.
        PatternRecord r = list[i];
        if (r.Kind < SpawnerKindLimit)
            RunSpawner(r);
        else if (r.Kind == PatternBulletCancel)
            RunBulletCancel(r);
        else if (r.Kind == PatternBurstEmitter)
            RunBurstEmitter(r);
        else if (r.Kind == PatternGroupTrigger)
            RunGroupTrigger(r);
        else if (r.Kind != PatternHitPointLink)
            r.Done = True16;
        r.Age += 1;
        // Stored by index, since a reference taken before the job could dangle once the list has
        // grown.
        list[i] = r;
    }
    std::erase_if(list, [](const PatternRecord& r) { return IsTrue(r.Done); });
}

// Linked enemies share the lower hit points: 30 and 45 become 30 and 30. When one is gone or below
// 1, the other drops to 0 in the same call and the link ends.
void UpdateLinkedPairs() {
    const std::size_t n = Patterns.PatternList.size();
    for (std::size_t i = 0; i < n; ++i) {
        PatternRecord& r = Patterns.PatternList[i];
        if (r.Kind != PatternHitPointLink) continue;
        int32_t ia = 0, ib = 0;
        const bool aliveA = FindEnemyBySerial(static_cast<int32_t>(r.P[0]), ia) == Found;
        const bool aliveB = FindEnemyBySerial(static_cast<int32_t>(r.P[1]), ib) == Found;
        if (aliveA && aliveB) {
            ShipRecord& a = EnemyAt(ia);
            ShipRecord& b = EnemyAt(ib);
            if (a.HitPoints < b.HitPoints)
                b.HitPoints = a.HitPoints;
            else
                a.HitPoints = b.HitPoints;
            if (IsTrue(a.Flash))
                b.Flash = True16;
            else if (IsTrue(b.Flash))
                a.Flash = True16;
            continue;
        }
        if (aliveA) EnemyAt(ia).HitPoints = 0;
        if (aliveB) EnemyAt(ib).HitPoints = 0;
        r.Done = True16;
    }
}

} // namespace md
