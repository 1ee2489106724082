#include "game/shell/game_steps_pending.h"

#include "game/shell/loop_flags.h"

namespace md {

StageTimelineState StageTimeline;
EnemyWeaponState EnemyWeapons;
BombState Bomb;
ReplayFileState ReplayFiles;
RankingState Ranking;

// clang-format off
void UpdateStageTimeline() { StageTimeline.StageFrame += 1; } // only the frame count: the wave schedule is not built yet
void UpdateEnemyShips() {}      // enemies are not built yet
void UpdateEnemyBullets() {}    // enemy weapons are not built yet
void FireEnemyGuns() {}         // enemy weapons are not built yet
void UpdatePlayerShots() {}     // player weapons are not built yet
void FirePlayerGuns() {}        // player weapons are not built yet
void UpdateBomb() {}            // player bombs are not built yet
void UpdateItems() {}           // the item update is not built yet
void UpdateCollisions() {}      // the collision pass is not built yet
void SaveStageReplay(int32_t lap, int32_t stage) {} // replay files are not built yet
void LoadStageReplay(int32_t position) {}           // replay files are not built yet
void DeleteReplayFolder(const std::string& name) {} // replay files are not built yet
void InsertRanking() {}         // the ranking is not built yet
void GameOverLoop() { LoopFlags.PlayEnd = True16; } // the game-over screen is not built yet: the game just ends
// clang-format on

} // namespace md
