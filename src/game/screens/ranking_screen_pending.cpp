#include "game/screens/ranking_screen_pending.h"

namespace md {

void RankingLoop(bool entryMode) {} // the ranking screen is not built yet: choosing it returns at once

} // namespace md
