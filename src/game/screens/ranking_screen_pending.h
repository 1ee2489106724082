// The ranking and replay list screen, whose owner has not landed it yet.
#pragma once

namespace md {

// The ranking screen in list mode (entryMode false) or for a name entry.
void RankingLoop(bool entryMode);

} // namespace md
