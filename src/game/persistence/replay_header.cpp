// The header file of a ranking position: the seed, the nine character codes of the name and the
// sixteen fields from Score to DisplayMode, masked, each checked against the range a sound
// header holds.
#include "game/persistence/masking.h"
#include "game/persistence/ranking.h"

#include <cstdint>

namespace md {

namespace {

struct HeaderField {
    int32_t RankingEntry::*Field;
    int32_t Low;
    int32_t High;
};

// The stored fields after the name, in file order, with the range a sound header holds.
// clang-format off
constexpr HeaderField HeaderFields[] = {
    {&RankingEntry::Score,        0,         INT32_MAX},
    {&RankingEntry::ReplayFlag,   INT32_MIN, INT32_MAX},
    {&RankingEntry::BombIsManual, INT32_MIN, INT32_MAX},
    {&RankingEntry::AllCleared,   0,         1},
    {&RankingEntry::StartStage,   -1,        4},
    {&RankingEntry::Lap,          0,         1},
    {&RankingEntry::StageIndex,   0,         4},
    {&RankingEntry::Year,         INT32_MIN, INT32_MAX},
    {&RankingEntry::Month,        INT32_MIN, INT32_MAX},
    {&RankingEntry::Day,          INT32_MIN, INT32_MAX},
    {&RankingEntry::Hour,         INT32_MIN, INT32_MAX},
    {&RankingEntry::Minute,       INT32_MIN, INT32_MAX},
    {&RankingEntry::Second,       INT32_MIN, INT32_MAX},
    {&RankingEntry::GameNumber,   INT32_MIN, INT32_MAX},
    {&RankingEntry::PadUsed,      -1,        0},
    {&RankingEntry::DisplayMode,  0,         5},
};
// clang-format on

} // namespace

std::vector<uint8_t> EncodeReplayHeader(const RankingEntry& e, int32_t seed) {
    MaskedWriter out(seed);
    for (int32_t i = 0; i < NameLength; ++i) {
        const char c = i < static_cast<int32_t>(e.Name.size()) ? e.Name[static_cast<size_t>(i)] : ' ';
        out.Put(static_cast<int16_t>(static_cast<signed char>(c)));
    }
    for (const HeaderField& f : HeaderFields) out.Put(e.*f.Field);
    return out.Bytes;
}

std::optional<RankingEntry> DecodeReplayHeader(const std::vector<uint8_t>& bytes) {
    MaskedReader in;
    if (!in.Begin(bytes.data(), bytes.size())) return std::nullopt;
    RankingEntry e;
    e.Used = 1;
    e.Name.clear();
    for (int32_t i = 0; i < NameLength; ++i) {
        int32_t code = 0;
        if (!in.Get(code) || code < 32 || code > 126) return std::nullopt; // printable ASCII only
        e.Name += static_cast<char>(code);
    }
    for (const HeaderField& f : HeaderFields) {
        int32_t v = 0;
        if (!in.Get(v) || v < f.Low || v > f.High) return std::nullopt;
        e.*f.Field = v;
    }
    return e;
}

} // namespace md
