// Items: the falling star, built from one prototype record.
#pragma once

#include "game/objects/records.h"

namespace md {

struct ItemState {
    CharacterRecord ItemPrototype; // every new item, and the menu cursor, start as a copy of it
};

extern ItemState Items;

// Builds ItemPrototype from template 34 (after LoadCharacterTemplates).
void BuildItemPrototype();

// A star centred on (cx, cy): a random frame, a sideways drift and a slow fall (three draws).
void CreateItem(float cx, float cy);

// Moves every item present when the pass starts: attracted items fly at 12 px per frame towards
// the player (or straight on once a new ship is flying in), the others fall ever faster.
void UpdateItems();

} // namespace md
