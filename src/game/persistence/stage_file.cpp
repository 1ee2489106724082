// The stage file's layout: the seed, the stage-start counters, the frame count and the input runs,
// then the digest record (a marker, the count, and frame and value of each digest) closed by a
// check value: a hash of every byte of the file before it, so that the seed, the counters, the
// carried values and the runs are all covered. Files written before the check value was added end
// after their digests.
#include "game/persistence/masking.h"
#include "game/persistence/replay_files.h"

namespace md {

namespace {

constexpr int32_t DigestMarker = 0x4744444D; // "MDDG"
constexpr int32_t CheckMarker = 0x4B43444D;  // "MDCK"

uint64_t BytesHash(const uint8_t* bytes, size_t n) {
    uint64_t h = 0xCBF29CE484222325ULL; // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ULL;
    return h;
}

} // namespace

std::vector<uint8_t> EncodeStageFile(const StageRecording& r) {
    MaskedWriter out(r.Seed);
    for (int32_t v : {r.Score, r.ItemPoints, r.Lives, r.BombStock, r.ReplayFlag, r.BombIsManual,
                      static_cast<int32_t>(r.Input.size())})
        out.Put(v);
    for (size_t i = 0; i < r.Input.size();) {
        size_t j = i + 1;
        while (j < r.Input.size() && r.Input[j] == r.Input[i]) ++j;
        out.Put(static_cast<int32_t>(j - i));
        out.Put(r.Input[i]);
        i = j;
    }
    if (!r.Digests.empty()) {
        out.Put(DigestMarker);
        out.Put(static_cast<int32_t>(r.Digests.size()));
        for (const StageDigest& d : r.Digests) {
            out.Put(d.Frame);
            out.Put(static_cast<int32_t>(static_cast<uint32_t>(d.Value)));
            out.Put(static_cast<int32_t>(static_cast<uint32_t>(d.Value >> 32)));
        }
        const uint64_t check = BytesHash(out.Bytes.data(), out.Bytes.size());
        out.Put(CheckMarker);
        out.Put(static_cast<int32_t>(static_cast<uint32_t>(check)));
        out.Put(static_cast<int32_t>(static_cast<uint32_t>(check >> 32)));
    }
    return out.Bytes;
}

StageFileRead DecodeStageFile(const std::vector<uint8_t>& bytes, StageRecording& r) {
    r = StageRecording{};
    MaskedReader in;
    if (!in.Begin(bytes.data(), bytes.size())) return StageFileRead::Refused;
    int32_t n = 0;
    StageRecording got;
    got.Seed = in.Seed;
    for (int32_t* v :
         {&got.Score, &got.ItemPoints, &got.Lives, &got.BombStock, &got.ReplayFlag, &got.BombIsManual, &n})
        if (!in.Get(*v)) return StageFileRead::Refused;
    if (got.Score < 0 || got.ItemPoints < 0 || got.Lives < 0 || got.BombStock < 0 || n < 0 ||
        n > MaxReplayFrames)
        return StageFileRead::Refused;
    r = got;
    // No more bytes are made than the file can describe: each run needs 8 bytes of it.
    while (static_cast<int32_t>(r.Input.size()) < n) {
        int32_t count = 0, value = 0;
        const int32_t left = n - static_cast<int32_t>(r.Input.size());
        if (!in.Get(count) || !in.Get(value) || count < 1 || count > left || value < 0 || value > 255)
            return StageFileRead::Cut;
        r.Input.insert(r.Input.end(), static_cast<size_t>(count), static_cast<uint8_t>(value));
    }
    int32_t marker = 0, k = 0;
    if (!in.Get(marker) || marker != DigestMarker || !in.Get(k) || k < 0 ||
        static_cast<size_t>(k) > in.ValuesLeft() / 3)
        return StageFileRead::Whole;
    std::vector<StageDigest> digests(static_cast<size_t>(k));
    for (StageDigest& d : digests) {
        int32_t lo = 0, hi = 0;
        in.Get(d.Frame);
        in.Get(lo);
        in.Get(hi);
        d.Value = static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32 | static_cast<uint32_t>(lo);
    }
    r.Digests = std::move(digests);
    const size_t checked = in.Pos;
    int32_t checkMarker = 0, lo = 0, hi = 0;
    if (in.ValuesLeft() >= 3 && in.Get(checkMarker) && checkMarker == CheckMarker && in.Get(lo) &&
        in.Get(hi)) {
        r.Check = static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32 | static_cast<uint32_t>(lo);
        r.CheckMatches = r.Check == BytesHash(bytes.data(), checked);
        r.HasCheck = true;
    } else {
        in.Pos = checked;
    }
    r.BytesAfterRecord = bytes.size() - in.Pos;
    return StageFileRead::Whole;
}

} // namespace md
