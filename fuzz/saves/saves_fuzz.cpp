// One reader of the game's files (chosen at build time) on arbitrary bytes: it must never read
// past the end or crash, and whatever it accepts must write back to a file it reads the same.
#include "game/objects/checks.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/settings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

[[maybe_unused]] void CheckSettings(const std::vector<uint8_t>& bytes) {
    const auto s = md::DecodeSettings(bytes);
    if (!s) return;
    const auto again = md::DecodeSettings(md::EncodeSettings(*s, 1));
    if (!again || again->GamesStarted != s->GamesStarted || again->KeyBomb != s->KeyBomb) __builtin_trap();
}

[[maybe_unused]] void CheckHeader(const std::vector<uint8_t>& bytes) {
    const auto e = md::DecodeReplayHeader(bytes);
    if (!e) return;
    const auto again = md::DecodeReplayHeader(md::EncodeReplayHeader(*e, 7));
    if (!again || again->Name != e->Name || again->Score != e->Score || again->DisplayMode != e->DisplayMode)
        __builtin_trap();
}

[[maybe_unused]] void CheckStage(const std::vector<uint8_t>& bytes) {
    md::StageRecording r;
    const md::StageFileRead read = md::DecodeStageFile(bytes, r);
    if (read == md::StageFileRead::Refused) return;
    if (r.Input.size() > static_cast<size_t>(md::MaxReplayFrames)) __builtin_trap();
    md::StageRecording again;
    if (md::DecodeStageFile(md::EncodeStageFile(r), again) != md::StageFileRead::Whole) __builtin_trap();
    if (again.Input != r.Input || !(again.Digests == r.Digests) || again.Lives != r.Lives) __builtin_trap();
}

} // namespace

// The readers never draw from the game's generator, whose fault check is all random.cpp needs.
void md::GameFault(const char*) {
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
#if defined(MD_FUZZ_SETTINGS)
    CheckSettings(bytes);
#elif defined(MD_FUZZ_HEADER)
    CheckHeader(bytes);
#else
    CheckStage(bytes);
#endif
    return 0;
}
