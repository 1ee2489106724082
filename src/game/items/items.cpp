#include "game/items/items.h"

#include "game/objects/pools.h"
#include "game/objects/random.h"

#include <cmath>

namespace md {

ItemState Items;

namespace {
constexpr int32_t StarTemplate = 34;
} // namespace

void BuildItemPrototype() {
    CharacterRecord p{};
    BindTemplate(p, StarTemplate);
    p.FrameDelay = Templates.CharacterTemplates[StarTemplate].FrameDelay;
    Items.ItemPrototype = p;
}

void CreateItem(float cx, float cy) {
    CharacterRecord& item = AppendSlot(Pools.ItemList);
    item = Items.ItemPrototype;
    const float r1 = Rnd();
    const float r2 = Rnd();
    const float r3 = Rnd();
    item.Frame = static_cast<int32_t>(std::floor(r1 * static_cast<float>(item.LastFrame + 1)));
    item.X = cx - 16.0f;
    item.Y = cy - 16.0f;
    item.VX = 3.0f * r2 - 1.5f;
    item.VY = 0.5f * r3 + 0.5f;
}

} // namespace md
