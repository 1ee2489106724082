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

} // namespace

void LoadRanking() {
    EnsureFolder(ReplayFolder());
    for (int32_t p = 0; p < RankingSize; ++p) {
        EnsureFolder(PositionFolder(p));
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

// Each folder step leaves a readable ranking: a position whose folder is gone mid-move reads as
// empty at the next start, and the game being entered waits in Temp until its name is stored.
int32_t InsertRankingEntry(const RankingEntry& game) {
    auto& t = Ranking.RankingTable;
    int32_t p = 0;
    while (p < RankingSize && t[static_cast<size_t>(p)].Score >= game.Score) ++p;
    if (p == RankingSize || game.Score <= 0) {
        DeleteReplayFolder("Temp");
        return -1;
    }
    Ranking.RankPosition = p;
    DeleteReplayFolder(PositionFolderName(RankingSize - 1));
    for (int32_t j = RankingSize - 2; j >= p; --j) {
        t[static_cast<size_t>(j + 1)] = t[static_cast<size_t>(j)];
        MoveReplayFolder(PositionFolderName(j), PositionFolderName(j + 1));
    }
    t[static_cast<size_t>(p)] = game;
    t[static_cast<size_t>(p)].Used = 1;
    t[static_cast<size_t>(p)].Name = std::string(NameLength, ' ');
    return p;
}

void SaveReplayHeader() {
    const RankingEntry& e = Ranking.RankingTable[static_cast<size_t>(Ranking.RankPosition)];
    const std::filesystem::path temp = ReplayFolder() / "Temp";
    EnsureFolder(temp);
    const auto seed = static_cast<int32_t>(platform::Plat().NowMs());
    if (!platform::WriteFileAtomically(temp / HeaderFileName(), EncodeReplayHeader(e, seed)))
        platform::Fatal("cannot write the ranking file in " + temp.string());
    platform::Plat().FlushKeyboardBuffer();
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
