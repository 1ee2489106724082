/*
 * Assigns fresh default structs to the global ranking and replay state and resets two platform
 * test switches; nothing on disk changes.
 */
#include "game/persistence/persistence_values.h"

#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "platform/files.h"

namespace md {

void ResetPersistenceValues() {
    Ranking = RankingState{};
    ReplayFiles = ReplayFileState{};
    platform::FileStepsBeforeInterruptForTests = -1;
    platform::SyncToDiskForTests = true;
}

} // namespace md
