// md-sim --verify DIR --seek FRAME: each stage file of a stored game re-simulated to a frame by
// the program's own replay seek.
#include "sim_run.h"

#include "game/audio/music.h"
#include "game/flow/replay_seek.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "platform/headless/headless_platform.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace sim {

// Replays each stage of a stored game up to one frame and prints the state reached there. The
// start stage and stage list are read once; each stage then gets its own headless platform, is set
// up but not begun, and goes to the replay seek. The seek's result selects a difference line or a
// digest line, and only the latter counts towards success.
bool SeekStoredGame(const SimOptions& o) {
    using namespace md;
    const int32_t startStage = StoredStartStage(o.VerifyDir);
    const std::vector<StoredStage> stored = StoredStages(o.VerifyDir);
    int32_t sought = 0;
    for (const auto [lap, stage] : stored) {
        StageRecording recording;
        if (ReadStageFile(std::filesystem::path(o.VerifyDir) / StageFileName(lap, stage), recording) ==
            StageFileRead::Refused) {
            std::printf("stage=%d lap=%d: damaged stage file\n", stage, lap);
            continue;
        }
        auto plat = std::make_unique<platform::HeadlessPlatform>();
        SetUpStoredStage(o, *plat, startStage, lap, stage);
        const SeekResult r = SeekReplayStage(static_cast<int32_t>(o.SeekFrame));
        if (r.End == SeekEnd::Differs) {
            std::printf("stage=%d lap=%d: replay differs at frame %d\n", stage, lap, r.DiffersAt);
        } else {
            std::printf("stage=%d frame=%d digest=%016" PRIx64 " lap=%d\n", stage, r.Frame, r.Digest, lap);
            sought += 1;
        }
        // Uninstalled while plat is still alive, because the unique_ptr destroys the platform at
        // the end of this pass.
        ResetMusicBindingForTests();
        platform::InstallPlatform(nullptr);
    }
    // A skipped or differing stage leaves sought short of the list's size.
    return !stored.empty() && sought == static_cast<int32_t>(stored.size());
}

} // namespace sim
