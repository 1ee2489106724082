/*
 * Assigns freshly constructed state to three globals, so each field returns to its default
 * initialiser.
 */
#include "game/objects/object_values.h"

#include "game/objects/pattern_records.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"

namespace md {

void ResetObjectValues() {
    Pools = PoolState{};
    Patterns = PatternListState{};
    Random = RandomState{};
}

} // namespace md
