#include "game/persistence/ranking.h"

#include "game/persistence/save_folders.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace md {

RankingState Ranking;

namespace {

constexpr int32_t KeptPlaces = 5;
constexpr uint64_t HeaderFileMaxBytes = 4096;

std::filesystem::path PositionFolder(int32_t p) {
    return ReplayFolder() / PositionFolderName(p);
}

std::optional<RankingEntry> ReadHeader(int32_t p) {
    const auto bytes = platform::ReadWholeFile(PositionFolder(p) / HeaderFileName(), HeaderFileMaxBytes);
    if (!bytes) return std::nullopt;
    return DecodeReplayHeader(*bytes);
}

void ClearPositionAttributes(int32_t p) {
    const std::filesystem::path dir = PositionFolder(p);
    ClearFileAttributes(dir / HeaderFileName());
    for (int32_t lap = 0; lap < 2; ++lap)
        for (int32_t stage = 0; stage < 5; ++stage) ClearFileAttributes(dir / StageFileName(lap, stage));
}

std::optional<RankingEntry> ReadTempHeader() {
    const auto bytes =
        platform::ReadWholeFile(ReplayFolder() / "Temp" / HeaderFileName(), HeaderFileMaxBytes);
    if (!bytes) return std::nullopt;
    return DecodeReplayHeader(*bytes);
}

void WriteTempHeader(const RankingEntry& entry) {
    const std::filesystem::path temp = ReplayFolder() / "Temp";
    EnsureFolder(temp);
    RankingEntry named = entry;
    if (named.Name.find_first_not_of(' ') == std::string::npos) named.Name = UnnamedEntryName;
    const auto seed = static_cast<int32_t>(platform::Plat().NowMs());
    const std::filesystem::path file = temp / HeaderFileName();
    std::string why;
    if (!platform::WriteFileAtomically(file, EncodeReplayHeader(named, seed), &why))
        platform::Fatal("cannot write the ranking file " + file.string() + ": " + why);
}

// Puts back what a kill left between two steps, so that every stored game has a place: an
// unfinished delete is finished, a non-folder at a place is set aside, a missing place is made,
// and a complete game in Temp (one with its header) returns to a free place or, when every place
// holds a game, takes the lowest one's if it scores higher. Temp without a header is a live game
// that never ended.
void RepairReplayFolders() {
    EnsureFolder(ReplayFolder());
    RemoveUnfinishedDeletes();
    for (int32_t p = 0; p < RankingSize; ++p) {
        EnsureReplayPlace(PositionFolderName(p));
        platform::RemoveStaleTemporaries(PositionFolder(p));
    }
    const std::filesystem::path temp = ReplayFolder() / "Temp";
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) return;
    EnsureReplayPlace("Temp");
    platform::RemoveStaleTemporaries(temp);
    const std::optional<RankingEntry> waiting = ReadTempHeader();
    if (!waiting) {
        DeleteReplayFolder("Temp");
        return;
    }
    int32_t lowest = -1, lowestScore = 0;
    for (int32_t p = 0; p < RankingSize; ++p) {
        const std::optional<RankingEntry> held = ReadHeader(p);
        if (!held) {
            MoveReplayFolder("Temp", PositionFolderName(p));
            return;
        }
        if (lowest < 0 || held->Score <= lowestScore) {
            lowest = p;
            lowestScore = held->Score;
        }
    }
    if (waiting->Score > lowestScore)
        MoveReplayFolder("Temp", PositionFolderName(lowest));
    else
        DeleteReplayFolder("Temp");
}

} // namespace

void LoadRanking() {
    RepairReplayFolders();
    for (int32_t p = 0; p < RankingSize; ++p) {
        Ranking.RankingTable[static_cast<size_t>(p)] = ReadHeader(p).value_or(RankingEntry{});
        ClearPositionAttributes(p);
    }
    auto& t = Ranking.RankingTable;
    for (int32_t i = 0; i < RankingSize - 1; ++i) {
        int32_t best = -1;
        for (int32_t j = i + 1; j < RankingSize; ++j) {
            const int32_t above =
                best < 0 ? t[static_cast<size_t>(i)].Score : t[static_cast<size_t>(best)].Score;
            if (t[static_cast<size_t>(j)].Score > above) best = j;
        }
        if (best < 0) continue;
        std::swap(t[static_cast<size_t>(i)], t[static_cast<size_t>(best)]);
        SwapReplayFolders(PositionFolderName(i), PositionFolderName(best));
    }
}

// The game is complete in Temp (its header written, with a placeholder name) before any folder
// moves, so a kill at any later step leaves it for the next start to put in its place; the
// folders below move down one at a time, each a single rename.
int32_t InsertRankingEntry(const RankingEntry& game) {
    auto& t = Ranking.RankingTable;
    int32_t p = 0;
    while (p < RankingSize && t[static_cast<size_t>(p)].Score >= game.Score) ++p;
    if (p == RankingSize || game.Score <= 0) {
        DeleteReplayFolder("Temp");
        return -1;
    }
    Ranking.RankPosition = p;
    RankingEntry entry = game;
    entry.Used = 1;
    entry.Name = std::string(NameLength, ' ');
    WriteTempHeader(entry);
    DeleteReplayFolder(PositionFolderName(RankingSize - 1));
    for (int32_t j = RankingSize - 2; j >= p; --j) {
        t[static_cast<size_t>(j + 1)] = t[static_cast<size_t>(j)];
        MoveReplayFolder(PositionFolderName(j), PositionFolderName(j + 1));
    }
    t[static_cast<size_t>(p)] = entry;
    return p;
}

void SaveReplayHeader() {
    WriteTempHeader(Ranking.RankingTable[static_cast<size_t>(Ranking.RankPosition)]);
    platform::Plat().FlushKeyboardBuffer();
}

void ClearLiveGameFolder() {
    if (ReadTempHeader()) LoadRanking(); // a stored game waiting for its place is never deleted
    DeleteReplayFolder("Temp");
}

bool HasLowerRanks() {
    for (int32_t p = KeptPlaces; p < RankingSize; ++p)
        if (Ranking.RankingTable[static_cast<size_t>(p)].Used != 0) return true;
    return false;
}

void EraseLowerRanks() {
    for (int32_t p = KeptPlaces; p < RankingSize; ++p) DeleteReplayFolder(PositionFolderName(p));
    LoadRanking();
    platform::Plat().FlushKeyboardBuffer();
}

int32_t StoredGameCount() {
    int32_t n = 0;
    for (const RankingEntry& entry : Ranking.RankingTable) {
        if (entry.Used == 0) break;
        ++n;
    }
    return n;
}

} // namespace md
