// Writes one sound file of each kind the game reads into the folder given, as starting points
// for the fuzzers: settings/, header/ and stage/ below it.
#include "game/objects/checks.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The parent folders are made first, since an output stream creates the file but not its
// directory.
void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// The linked game code reports faults here; this tool has nothing to recover, so it ends at once.
void md::GameFault(const char*) {
    std::abort();
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path dir = argv[1];
    Write(dir / "settings" / "seed", md::EncodeSettings(md::SettingsState{}, 12345));
    md::RankingEntry e;
    e.Name = "SEED 1.-*";
    e.Score = 123456;
    e.StartStage = 2;
    Write(dir / "header" / "seed", md::EncodeReplayHeader(e, 99));
    md::StageRecording r;
    r.Seed = 5;
    r.Lives = 2;
    r.BombStock = 3;
    // Each input value is held for 13 frames and steps through 0, 16, 32, 48, 64: frame 13 gives
    // 16, frame 65 gives 0 again. The last digest, at 700, matches the number of inputs.
    for (int i = 0; i < 700; ++i) r.Input.push_back(static_cast<uint8_t>((i / 13) % 5 * 16));
    r.Digests = {
        {300, 0x1234},
        {600, 0x5678},
        {700, 0x9ABC}
    };
    Write(dir / "stage" / "seed", md::EncodeStageFile(r));
    // The same recording again without digests, so the stage reader gets both forms.
    r.Digests.clear();
    Write(dir / "stage" / "seed_plain", md::EncodeStageFile(r));
    return 0;
}
