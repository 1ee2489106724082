/*
 * Builds the enemies that consist of several records tied together by serial number. Each function
 * spawns the body first and copies its serial, then spawns the followers and stores that serial in
 * their Work[0]. The order matters twice: the serial must exist before it can be handed on, and
 * followers rely on their leader having the lower index. Links and triggers between the records
 * come last, when all the serials are known.
 */
#include "game/enemies/enemy_groups.h"

#include "game/bool16.h"
#include "game/enemies/enemies.h"
#include "game/objects/geometry.h"
#include "game/objects/pattern_records.h"
#include "game/objects/pools.h"
#include "game/objects/template_ids.h"

#include <array>
#include <cmath>

namespace md {

namespace {

using Slots16 = std::array<int16_t, 5>;
using Slots32 = std::array<int32_t, 5>;

constexpr Slots16 NoGunsOn{};
constexpr Slots32 NoGuns{};

// Meant for use straight after SpawnEnemy, since the next spawn makes another record the newest.
// Callers finish with the reference and copy the serial before they spawn again.
ShipRecord& Newest() {
    return Pools.EnemyShipList.back();
}

// Work slots and pattern arguments are floats, which hold whole numbers exactly up to 16777216.
float Serial(const ShipRecord& r) {
    return static_cast<float>(r.Serial);
}

// The leader and its satellites all start as this spawn.
void SpawnFormationCraft(float x, float y, int32_t entry) {
    SpawnEnemy(x, y, entry, SmallCraftTemplate, LeaderGroupType, -98, 60, 2, {True16, 0, 0, 0, 0},
               {83, 0, 0, 0, 0}, {400, 0, 0, 0, 0}, "R");
}

struct Offset {
    float X, Y;
};

// The satellites' places around the leader: two rings of the formation, angles in radians.
Offset Polar(float length, float radians) {
    return {length * static_cast<float>(std::cos(static_cast<double>(radians))),
            length * static_cast<float>(std::sin(static_cast<double>(radians)))};
}

std::array<Offset, 5> SatelliteOffsets() {
    constexpr float Back = -2.6179938f, Front = 2.6179938f, Down = 1.5707964f;
    // The fifth place is the sum of two vectors, about (0, 42) + (-72.7, -42) = (-72.7, 0), midway
    // between the two outer satellites.
    const Offset fifthA = Polar(42, Down), fifthB = Polar(84, Back);
    return {
        Polar(42, Back), Polar(42, Front), Polar(84, Back), Polar(84, Front),
        Offset{fifthA.X + fifthB.X, fifthA.Y + fifthB.Y}
    };
}

} // namespace

void CreateLeaderGroup(float x, float y, int32_t entry) {
    SpawnFormationCraft(x, y, entry);
    ShipRecord& leader = Newest();
    leader.HitPoints = leader.MaxHitPoints = 300;
    leader.DeathPattern = -97;
    leader.GunPattern[0] = 82;
    leader.GunPeriod[0] = 50;
    const float leaderSerial = Serial(leader);
    for (const Offset& o : SatelliteOffsets()) {
        SpawnFormationCraft(x, y, entry);
        ShipRecord& s = Newest();
        s.Speed = 1;
        // Replaces the leader's movement pattern, which the shared spawn has set.
        s.Pattern = -2;
        s.Work[0] = leaderSerial;
        // The place is stored as distance and angle because the satellite adds the leader's
        // heading to the angle, so the formation turns with it.
        s.Work[1] = Distance(0, 0, o.X, o.Y);
        s.Work[2] = AngleTo(0, 0, o.X, o.Y);
        s.Work[3] = 11;
        s.Work[4] = 1;
        s.Work[5] = 5;
        // The pattern a satellite changes to when its leader is destroyed; with 0 it would die
        // along with the leader.
        s.State[2] = -75;
        s.GunsHeld = True16;
    }
}

void CreateLargeShipGroup(float x, float y, int32_t entry) {
    SpawnEnemy(x, y, entry, LargeShipTemplate, LargeShipGroupType, -95, 2200, 0, {True16, 0, 0, 0, 0},
               {11, 0, 0, 0, 0}, {GunOnce, 0, 0, 0, 0}, "");
    ShipRecord& body = Newest();
    body.GunCounter[0] = body.GunPeriod[0] - 320;
    body.Work[1] = 8;
    body.Work[2] = 500;
    const float bodySerial = Serial(body);

    struct Part {
        int32_t TemplateId;
        Slots32 Pattern;
        Slots32 CounterBelowPeriod; // GunCounter = period - value
        float OffsetX;
    };
    constexpr Slots16 PartGunsOn{0, True16, True16, True16, 0};
    constexpr Slots32 PartPeriods{0, GunOnce, GunOnce, GunOnce, 0};
    constexpr Part Parts[] = {
        {LargeShipLeftPartTemplate,  {0, 23, 21, 16, 0}, {0, 100, 200, 300, 0}, -42},
        {LargeShipRightPartTemplate, {0, 21, 35, 16, 0}, {0, 200, 0, 300, 0},   42 },
    };
    std::array<float, 2> partSerial{};
    for (std::size_t p = 0; p < 2; ++p) {
        const Part& part = Parts[p];
        SpawnEnemy(x, y, entry, part.TemplateId, -1, -99, 9999999, 0, PartGunsOn, part.Pattern, PartPeriods,
                   "");
        ShipRecord& r = Newest();
        // Slots 1 to 3 are the ones switched on. The left part gets 9999899, 9999799 and 9999699,
        // so its guns go off 100 counts apart.
        for (std::size_t i = 1; i < 4; ++i) r.GunCounter[i] = r.GunPeriod[i] - part.CounterBelowPeriod[i];
        r.Work[0] = bodySerial;
        r.Work[1] = part.OffsetX;
        r.Work[2] = -5;
        // At 0 the part copies the body's Intangible on each step.
        r.Work[3] = 0;
        r.StayOffscreen = True16;
        r.ScoreValue = 0;
        partSerial[p] = Serial(r);
    }
    // Three links join every pair among the body and its two parts.
    AddPattern(PatternHitPointLink, bodySerial, partSerial[0]);
    AddPattern(PatternHitPointLink, bodySerial, partSerial[1]);
    AddPattern(PatternHitPointLink, partSerial[0], partSerial[1]);
}

void CreateBossGroup(float x, float y, int32_t entry) {
    SpawnEnemy(x, y, entry, BossTemplate, BossGroupType, -94, 70, 0, NoGunsOn, NoGuns, NoGuns, "");
    ShipRecord& body = Newest();
    body.IsBoss = True16;
    const float bodySerial = Serial(body);
    std::array<float, 2> armSerial{};
    constexpr int32_t ArmTemplate[2] = {BossLeftArmTemplate, BossRightArmTemplate};
    constexpr float ArmOffsetX[2] = {-30, 30};
    for (std::size_t a = 0; a < 2; ++a) {
        SpawnEnemy(x, y, entry, ArmTemplate[a], -3, -97, 1, 0, NoGunsOn, NoGuns, NoGuns, "");
        ShipRecord& arm = Newest();
        arm.Work[0] = bodySerial;
        arm.Work[1] = ArmOffsetX[a];
        arm.Work[2] = -5;
        arm.Work[3] = 1;
        arm.StayOffscreen = True16;
        arm.Intangible = True16;
        armSerial[a] = Serial(arm);
    }
    AddPattern(PatternGroupTrigger, bodySerial, 2, armSerial[0], armSerial[1]);
}

} // namespace md
