/*
 * Spawns items as copies of one shared prototype and moves them each frame. The prototype has to
 * be built before the first item is created. An item's Attracted field picks its motion: it either
 * steers at the player's centre or falls with growing speed. Items that leave the playfield are
 * only marked Dead here and keep their slot in the pool.
 */
#include "game/items/items.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/template_ids.h"
#include "game/session/player_state.h"

#include <algorithm>
#include <cmath>

namespace md {

ItemState Items;

namespace {
constexpr float AttractedSpeed = 12;
constexpr float FallGrowth = 1.05f, MaxFall = 9;
} // namespace

void BuildItemPrototype() {
    CharacterRecord p{};
    BindTemplate(p, ItemStarTemplate);
    p.FrameDelay = Templates.CharacterTemplates[ItemStarTemplate].FrameDelay;
    Items.ItemPrototype = p;
}

void CreateItem(float cx, float cy) {
    CharacterRecord& item = AppendSlot(Pools.ItemList);
    item = Items.ItemPrototype;
    // Separate statements fix the order of the draws: frame, sideways speed, fall speed.
    // Reordering them changes which item a given random sequence produces.
    const float r1 = Rnd();
    const float r2 = Rnd();
    const float r3 = Rnd();
    // With LastFrame 7 a draw of 0.5 gives floor(0.5 * 8) = frame 4; a draw below 1 cannot pass
    // LastFrame.
    item.Frame = static_cast<int32_t>(std::floor(r1 * static_cast<float>(item.LastFrame + 1)));
    item.X = cx - 16.0f;
    item.Y = cy - 16.0f;
    item.VX = 3.0f * r2 - 1.5f;
    item.VY = 0.5f * r3 + 0.5f;
}

// Work(0) set: the player started a new arrival while the item was pulled in; it stops steering.
void UpdateItems() {
    const size_t n = Pools.ItemList.size();
    for (size_t i = 0; i < n; ++i) {
        CharacterRecord& item = Pools.ItemList[i];
        if (item.Attracted != 0) {
            // Work[0] is never cleared here, so the item keeps its last heading even after the
            // arrival is over.
            if (IsTrue(Player.PlayerEntering)) item.Work[0] = 1;
            if (item.Work[0] == 0)
                item.Heading = AngleTo(item.X + 16, item.Y + 16, PlayerCenterX(), PlayerCenterY());
            item.VX = AttractedSpeed * CosDeg(item.Heading);
            item.VY = AttractedSpeed * SinDeg(item.Heading);
        } else {
            // An item starting at 1.0 px per frame reaches the cap of 9 on its 46th update.
            item.VY = std::min(item.VY * FallGrowth, MaxFall);
        }
        item.X += item.VX;
        item.Y += item.VY;
        if (!IsTrue(item.Dead) && OutsidePlayfield(item)) item.Dead = True16;
    }
}

} // namespace md
