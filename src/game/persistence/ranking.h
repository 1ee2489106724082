// The ranking of the twenty best games: the table in memory, the header file of each position,
// its rebuild from the replay folders and the folder moves that keep table and folders together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace md {

inline constexpr int32_t RankingSize = 20;
inline constexpr int32_t NameLength = 9;
// The name a game is stored with when the player left the name blank.
inline constexpr const char* UnnamedEntryName = "NO NAME  ";

struct RankingEntry {
    int32_t Used = 0; // 1 when the position holds a game
    std::string Name = " [empty] ";
    int32_t Score = 0;
    int32_t ReplayFlag = 0;
    int32_t BombIsManual = 0;
    int32_t AllCleared = 0;  // 1 when the game cleared the last stage
    int32_t StartStage = -1; // -1 a full game, else the stage chosen
    int32_t Lap = 0;         // last lap reached
    int32_t StageIndex = 0;  // last stage reached
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t GameNumber = 0;  // GamesStarted when the game ended
    int32_t PadUsed = 0;     // JoystickPresent then (-1 or 0)
    int32_t DisplayMode = 0; // 0 full screen; 1..5 windowed, size 0..4
};

struct RankingState {
    std::array<RankingEntry, RankingSize> RankingTable{};
    int32_t RankPosition = 0; // the entry of the game that just ended
};
extern RankingState Ranking;

// The header file's 104 bytes: the seed, the nine character codes of the name, the 16 fields from
// Score to DisplayMode, all masked.
std::vector<uint8_t> EncodeReplayHeader(const RankingEntry& entry, int32_t seed);
// The entry of a header file (Used set), or nothing when it is short or a value is out of range.
std::optional<RankingEntry> DecodeReplayHeader(const std::vector<uint8_t>& bytes);

// Rebuilds the table from the position folders (first putting back what a kill between two folder
// steps left, creating any that are missing) and sorts it by score, exchanging the folders to
// match.
void LoadRanking();
// Enters a finished game: the position it takes (RankPosition), its folder made free by moving the
// lower ones down, or -1 (and the live game's Temp folder deleted) when it does not rank. The
// game's header is in Temp from the start, named UnnamedEntryName until the name is stored.
int32_t InsertRankingEntry(const RankingEntry& game);
// Writes the header file of entry RankPosition into Temp (a blank name as UnnamedEntryName).
void SaveReplayHeader();
// Empties Temp for a live game: a stored game still waiting there goes to its place first.
void ClearLiveGameFolder();
// Any of positions 5..19 holds a game.
bool HasLowerRanks();
// Deletes the folders of positions 5..19 and rebuilds the table.
void EraseLowerRanks();
// The entries, counted from the first, that hold a game: the demo chooses among them.
int32_t StoredGameCount();

} // namespace md
