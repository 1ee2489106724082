// The object pools, the character template table and the life of a pool slot.
//
// A pool is a std::vector of records by value; its count is its size (MyShipCount() and friends),
// so the two can never disagree. A pass over a pool takes its upper bound once at the start and
// indexes the pool (records appended during the pass are first visited by the next pass), because
// appending may move the elements.
#pragma once

#include "game/objects/records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace md {

inline constexpr int32_t CharacterTemplateCount = 41;

struct PoolState {
    std::vector<ShipRecord> MyShipList; // 0 ship, 1 and 2 options, 3 exhaust; never compacted
    std::vector<ShipRecord> EnemyShipList;
    std::vector<CharacterRecord> MyWeaponList;
    std::vector<CharacterRecord> EnemyBulletList;
    std::vector<CharacterRecord> ItemList;
    std::vector<CharacterRecord> BlastList;
    std::vector<CharacterRecord> FlashList;
    std::vector<CharacterRecord> DebrisList;
    int32_t EnemySerial = 0; // the last serial number handed to an enemy
};

extern PoolState Pools;

struct TemplateState {
    std::array<CharacterTemplate, CharacterTemplateCount> CharacterTemplates{};
};

extern TemplateState Templates;

template <typename Record> int32_t PoolCount(const std::vector<Record>& pool) {
    return static_cast<int32_t>(pool.size());
}
inline int32_t MyShipCount() {
    return PoolCount(Pools.MyShipList);
}
inline int32_t EnemyShipCount() {
    return PoolCount(Pools.EnemyShipList);
}
inline int32_t MyWeaponCount() {
    return PoolCount(Pools.MyWeaponList);
}
inline int32_t EnemyBulletCount() {
    return PoolCount(Pools.EnemyBulletList);
}
inline int32_t ItemCount() {
    return PoolCount(Pools.ItemList);
}
inline int32_t BlastCount() {
    return PoolCount(Pools.BlastList);
}
inline int32_t FlashCount() {
    return PoolCount(Pools.FlashList);
}
inline int32_t DebrisCount() {
    return PoolCount(Pools.DebrisList);
}

// The one way a record enters a pool: a zeroed record at the end. The reference is valid until
// the pool next grows or is compacted.
template <typename Record> Record& AppendSlot(std::vector<Record>& pool) {
    pool.push_back({});
    return pool.back();
}

// Builds the 41 rows of CharacterTemplates (ids 0..40).
void LoadCharacterTemplates();
// Stores one row; used by LoadCharacterTemplates.
void SetTemplate(int32_t id, const CharacterTemplate& row);

// Copies SheetIndex, TemplateId (= id), AnimType, LastFrame, FramesPerRow, SrcX, SrcY, Width and
// Height of row id into the record. Creators copy anything else themselves.
void BindTemplate(ShipRecord& record, int32_t id);
void BindTemplate(CharacterRecord& record, int32_t id);
// Copies FrameDelay and the hit box (HitLeft, HitTop, HitWidth, HitHeight) of row id.
void BindDelayAndHitBox(ShipRecord& record, int32_t id);
void BindDelayAndHitBox(CharacterRecord& record, int32_t id);

// Removes dead records (stable) from every pool except MyShipList.
void CompactPools();
// Empties every pool, MyShipList included, and sets EnemySerial to 0 (start of a stage).
void ResetPools();

} // namespace md
