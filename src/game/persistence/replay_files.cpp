/*
 * Carries stage recordings between memory and disk, and judges whether a decoded one can be
 * checked in full. StageRecordFault expects a recording that was read Whole; it tests the digest
 * frames first, then the check value and trailing bytes, and returns the first fault it finds.
 */
#include "game/persistence/replay_files.h"

#include "platform/files.h"

#include <string>

namespace md {

ReplayFileState ReplayFiles;

bool WriteStageFile(const std::filesystem::path& file, const StageRecording& r, std::string* why) {
    return platform::WriteFileAtomically(file, EncodeStageFile(r), why);
}

StageFileRead ReadStageFile(const std::filesystem::path& file, StageRecording& r) {
    // Cleared first, so a file that cannot be read leaves no values of an earlier stage behind.
    r = StageRecording{};
    const auto bytes = platform::ReadWholeFile(file, StageFileMaxBytes);
    if (!bytes) return StageFileRead::Refused;
    return DecodeStageFile(*bytes, r);
}

std::string StageRecordFault(const StageRecording& r) {
    if (r.Digests.empty()) return "no digests to check";
    // One digest every DigestInterval frames and one after the stage's last frame, which is at or
    // after the last frame with recorded input.
    const size_t k = r.Digests.size();
    // The last digest is left out because it may fall between intervals: of three digests, the
    // first two must sit at 300 and 600.
    for (size_t i = 0; i + 1 < k; ++i)
        if (r.Digests[i].Frame != DigestInterval * static_cast<int32_t>(i + 1))
            return "damaged digest record (digest " + std::to_string(i + 1) + " is at frame " +
                   std::to_string(r.Digests[i].Frame) + ")";
    // With three digests the last must lie in 601..900 and not before the final input frame.
    const int32_t last = r.Digests.back().Frame;
    const auto frames = static_cast<int32_t>(r.Input.size());
    if (last <= DigestInterval * static_cast<int32_t>(k - 1) ||
        last > DigestInterval * static_cast<int32_t>(k) || last < frames)
        return "damaged digest record (it ends at frame " + std::to_string(last) + "; the recording has " +
               std::to_string(frames) + " frames)";
    if (r.HasCheck && !r.CheckMatches) return "damaged stage file (its check value differs)";
    if (r.BytesAfterRecord != 0)
        return "damaged stage file (" + std::to_string(r.BytesAfterRecord) + " bytes after its record)";
    return "";
}

} // namespace md
