#include "game/persistence/persistence_values.h"

#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

namespace md {

void ResetPersistenceValues() {
    Ranking = RankingState{};
    ReplayFiles = ReplayFileState{};
    FolderStepsBeforeInterruptForTests = -1;
}

} // namespace md
