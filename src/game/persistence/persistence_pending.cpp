#include "game/persistence/persistence_pending.h"

namespace md {

ReplayFileState ReplayFiles;
RankingState Ranking;

// clang-format off
void SaveStageReplay(int32_t lap, int32_t stage) {} // replay files are not built yet
void LoadStageReplay(int32_t position) {}           // replay files are not built yet
void DeleteReplayFolder(const std::string& name) {} // replay files are not built yet
void InsertRanking() {}         // the ranking is not built yet
// clang-format on

int32_t StoredGameCount() {
    int32_t n = 0;
    for (const RankingEntry& entry : Ranking.RankingTable) {
        if (entry.Used == 0) break;
        ++n;
    }
    return n;
}

} // namespace md
