#include "game/persistence/replay_files.h"

#include "platform/files.h"

namespace md {

ReplayFileState ReplayFiles;

bool WriteStageFile(const std::filesystem::path& file, const StageRecording& r, std::string* why) {
    return platform::WriteFileAtomically(file, EncodeStageFile(r), why);
}

StageFileRead ReadStageFile(const std::filesystem::path& file, StageRecording& r) {
    r = StageRecording{};
    const auto bytes = platform::ReadWholeFile(file, StageFileMaxBytes);
    if (!bytes) return StageFileRead::Refused;
    return DecodeStageFile(*bytes, r);
}

} // namespace md
