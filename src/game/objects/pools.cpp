#include "game/objects/pools.h"

#include <cstddef>

namespace md {

PoolState Pools;

namespace {

// Stable in-place removal of the dead records; an emptied pool releases its memory.
template <typename Record> void CompactPool(std::vector<Record>& pool) {
    if (pool.empty()) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < pool.size(); ++r) {
        if (pool[r].Dead != 0) continue;
        if (w < r) pool[w] = pool[r];
        ++w;
    }
    pool.resize(w);
    if (w == 0) pool.shrink_to_fit();
}

} // namespace

void CompactPools() {
    CompactPool(Pools.EnemyShipList);
    CompactPool(Pools.MyWeaponList);
    CompactPool(Pools.EnemyBulletList);
    CompactPool(Pools.ItemList);
    CompactPool(Pools.BlastList);
    CompactPool(Pools.FlashList);
    CompactPool(Pools.DebrisList);
}

void ResetPools() {
    Pools = PoolState{};
}

} // namespace md
