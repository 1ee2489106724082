// The steps of a game frame, and the values they own, whose subsystems are not built yet. Each
// step is named as its subsystem will name it and does nothing until that subsystem lands; each
// value struct moves to its owner's header then, under the same name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace md {

// Stage timeline: the frame counter of the current stage (the HUD reads it too).
struct StageTimelineState {
    int32_t StageFrame = 0;
};
extern StageTimelineState StageTimeline;

// Enemy weapons: enemy bullet speed, 1 + 0.2 x Lap.
struct EnemyWeaponState {
    float BulletSpeedFactor = 1.0f;
};
extern EnemyWeaponState EnemyWeapons;

// Player bombs: frames left of the running bomb; 1 for a bomb fired with the button.
struct BombState {
    int32_t BombTimer = 0;
    int32_t BombIsManual = 0;
};
extern BombState Bomb;

// Replay files: a value carried unchanged through the replay files and the ranking.
struct ReplayFileState {
    int32_t ReplayFlag = 0;
};
extern ReplayFileState ReplayFiles;

// Ranking: the fields of an entry that the stage flow reads.
struct RankingEntry {
    int32_t Used = 0; // 1 when the position holds a game
    int32_t ReplayFlag = 0;
    int32_t BombIsManual = 0;
    int32_t StartStage = -1; // -1 a full game, else the stage chosen
    int32_t Lap = 0;         // last lap reached
    int32_t StageIndex = 0;  // last stage reached
};
struct RankingState {
    std::array<RankingEntry, 20> RankingTable{};
};
extern RankingState Ranking;

// Stage timeline.
void UpdateStageTimeline();
// Enemies, their guns and bullets.
void UpdateEnemyShips();
void UpdateEnemyBullets();
void FireEnemyGuns();
// Player shots and bombs.
void UpdatePlayerShots();
void FirePlayerGuns();
void UpdateBomb();
// Items.
void UpdateItems();
// Hits, damage, score, pick-ups, grazing and the player's death.
void UpdateCollisions();
// Replay files and the ranking.
void SaveStageReplay(int32_t lap, int32_t stage);
void LoadStageReplay(int32_t position);
void DeleteReplayFolder(const std::string& name);
void InsertRanking();
// The game-over screen; returns with PlayEnd set.
void GameOverLoop();

} // namespace md
