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

namespace sim {

bool SeekStoredGame(const SimOptions& o) {
    using namespace md;
    const int32_t startStage = StoredStartStage(o.VerifyDir);
    int32_t stages = 0, sought = 0;
    for (int32_t lap = 0; lap < 2; ++lap) {
        for (int32_t stage = 0; stage < 5; ++stage) {
            const std::filesystem::path file = std::filesystem::path(o.VerifyDir) / StageFileName(lap, stage);
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            stages += 1;
            StageRecording recording;
            if (ReadStageFile(file, recording) == StageFileRead::Refused) {
                std::printf("stage=%d lap=%d: damaged stage file\n", stage, lap);
                continue;
            }
            auto plat = std::make_unique<platform::HeadlessPlatform>();
            SetUpStoredStage(o, *plat, startStage, lap, stage);
            const SeekResult r = SeekReplayStage(static_cast<int32_t>(o.SeekFrame));
            if (r.End == SeekEnd::Differs) {
                std::printf("stage=%d lap=%d: replay differs at frame %d\n", stage, lap, r.DiffersAt);
            } else {
                std::printf("stage=%d frame=%d digest=%016" PRIx64 " lap=%d\n", stage, r.Frame, r.Digest,
                            lap);
                sought += 1;
            }
            ResetMusicBindingForTests();
            platform::InstallPlatform(nullptr);
        }
    }
    return stages > 0 && sought == stages;
}

} // namespace sim
