// The stage files of the replays: one per recorded stage, the seed and the player's counters at
// its start and one input byte per frame, run-length coded; after the runs, a record of state
// digests that lets a replay be checked against the live run (readers that stop after the runs
// never see it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace md {

// A digest of the game state after frame Frame of a stage (frames counted from 1).
struct StageDigest {
    int32_t Frame = 0;
    uint64_t Value = 0;
    bool operator==(const StageDigest&) const = default;
};

inline constexpr int32_t DigestInterval = 300; // frames between two digests of a stage
// A stage file never announces more frames than this (about 29 hours of play).
inline constexpr int32_t MaxReplayFrames = 1 << 22;
// No stage file is larger: a run for every frame, the counters and every digest.
inline constexpr uint64_t StageFileMaxBytes =
    8 * uint64_t(MaxReplayFrames) + 4096 + 12 * uint64_t(MaxReplayFrames / DigestInterval + 2);

struct StageRecording {
    int32_t Seed = 0;
    int32_t Score = 0;
    int32_t ItemPoints = 0;
    int32_t Lives = 0;
    int32_t BombStock = 0;
    int32_t ReplayFlag = 0;
    int32_t BombIsManual = 0;
    std::vector<uint8_t> Input; // one byte per frame
    std::vector<StageDigest> Digests;
    // Read from a file: its check value (after the digests; files of older writers have none),
    // whether it matches the bytes before it, and the bytes after the whole record.
    bool HasCheck = false;
    bool CheckMatches = false;
    uint64_t Check = 0;
    size_t BytesAfterRecord = 0;
};

enum class StageFileRead {
    Whole,   // every announced frame is there
    Cut,     // the counters are sound, the input ends early (a bad run or the file's end)
    Refused, // no usable counters: nothing of the file is used
};

std::vector<uint8_t> EncodeStageFile(const StageRecording& recording);
StageFileRead DecodeStageFile(const std::vector<uint8_t>& bytes, StageRecording& recording);

// Why a stage file read Whole cannot be checked in full, or empty when it can: its digests come
// every DigestInterval frames and the last after the stage's last frame (at or after the last
// recorded one), the check value (when the file has one) matches, and nothing follows the
// record. Every check of a stored stage calls this.
std::string StageRecordFault(const StageRecording& recording);

// Writes through a temporary file renamed over the old one; false on failure.
bool WriteStageFile(const std::filesystem::path& file, const StageRecording& recording,
                    std::string* why = nullptr);
// A missing or unreadable file is Refused.
StageFileRead ReadStageFile(const std::filesystem::path& file, StageRecording& recording);

struct ReplayFileState {
    int32_t ReplayFlag = 0; // carried unchanged through the replay files and the ranking
    // The stage in progress: frames completed, the digests taken so far and after the last frame.
    int32_t StageFrames = 0;
    std::vector<StageDigest> Digests;
    StageDigest LastDigest;
    // The digests of the stage file being played back (empty for a file without them).
    std::vector<StageDigest> LoadedDigests;
    // Live stage files are written (md-sim turns this off unless it records), into Temp or, when
    // set, RecordFolder (md-sim --record).
    bool SaveStageFiles = true;
    std::filesystem::path RecordFolder;
    // When set, playback reads its stage files from this folder instead of the ranking
    // position's (md-sim --verify).
    std::filesystem::path PlaybackFolder;
};
extern ReplayFileState ReplayFiles;

} // namespace md
