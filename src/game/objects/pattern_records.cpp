/*
 * Appends records to one global vector and clears it; an append may move the elements,
 * invalidating earlier references.
 */
#include "game/objects/pattern_records.h"

namespace md {

PatternListState Patterns;

void AddPattern(int32_t kind, float p0, float p1, float p2, float p3, float p4, float p5, float p6,
                float p7) {
    PatternRecord& r = Patterns.PatternList.emplace_back();
    r.Kind = kind;
    r.P = {p0, p1, p2, p3, p4, p5, p6, p7};
}

void EmptyPatternList() {
    Patterns.PatternList.clear();
}

} // namespace md
