#include "game/items/items_pending.h"

namespace md {

void UpdateItems() {} // the item update is not built yet

} // namespace md
