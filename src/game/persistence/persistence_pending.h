// Replay files and the ranking: the values the stage flow reads and the steps it calls, not
// built yet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace md {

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
    int32_t Score = 0;       // final score
};
struct RankingState {
    std::array<RankingEntry, 20> RankingTable{};
};
extern RankingState Ranking;

void SaveStageReplay(int32_t lap, int32_t stage);
void LoadStageReplay(int32_t position);
void DeleteReplayFolder(const std::string& name);
void InsertRanking();
// The ranking entries, counted from the first, that hold a stored game: the demo chooses among them.
int32_t StoredGameCount();

} // namespace md
