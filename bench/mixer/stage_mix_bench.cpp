// The effects' final mix through a whole stage: every stage of the first lap played by the
// autopilot (the ship never lost, so each runs to its boss and the stage's end) with the generated
// effects on the manual mixer device, 1/40 s of sound mixed after each frame. Then the same stage
// again with every one of the thirteen buffers started together, at the centre, in the frame
// whose mix was loudest: more than the collision pass can start in one frame. For each: the peak
// sample, the loudest sum before the limiter, the samples it changed and the CPU time per mixed
// 512-frame buffer. Checks that the sound leaves the game's digest as it is.
//   stage_mix_bench [SE_VOLUME]   (default 5, the loudest setting; 3 is the game's default)
#include "game/audio/sound_effects.h"
#include "platform/files.h"
#include "sim_run.h"
#include "sim_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using sim::StageSound;
constexpr int kRate = sim::SoundRate;
constexpr int kGameFps = 40;

double Dbfs(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9) / 32768.0);
}

void Print(const char* what, int32_t stage, const StageSound& s) {
    std::printf("stage %d %-9s frames=%lld starts=%lld busiest_frame=%lld (%d starts) peak=%.2f dBFS "
                "loudest_sum=%.2f dBFS limited=%llu (%.4f%%) hard_clipped=%llu cpu_per_buffer=%.1f us\n",
                static_cast<int>(stage), what, static_cast<long long>(s.Frames),
                static_cast<long long>(s.Starts), static_cast<long long>(s.BusiestFrame), s.BusiestStarts,
                Dbfs(s.Peak), Dbfs(s.LoudestSum), static_cast<unsigned long long>(s.Limited),
                100.0 * static_cast<double>(s.Limited) /
                    (2.0 * static_cast<double>(s.Frames) * kRate / kGameFps),
                static_cast<unsigned long long>(s.HardClipped), s.NsPerBuffer / 1000.0);
    std::vector<float> w = s.WindowRmsDb;
    std::sort(w.begin(), w.end());
    if (!w.empty())
        std::printf("        5 s windows: RMS %.1f .. %.1f dBFS, median %.1f\n", w.front(), w.back(),
                    w[w.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    const int32_t seVolume = argc > 1 ? std::atoi(argv[1]) : 5;
    if (seVolume < 1 || seVolume > 5) {
        std::fprintf(stderr, "usage: stage_mix_bench [SE_VOLUME 1..5]\n");
        return 2;
    }
    platform::SetProgramDirForTests(MD_BENCH_DIST_DIR); // reads Data/Se only
    std::printf("effect volume %d (%d hundredths of a dB)\n", static_cast<int>(seVolume),
                static_cast<int>(md::EffectVolume(seVolume)));
    bool digestsKept = true;
    uint64_t clipped = 0;
    for (int32_t stage = 0; stage < 5; ++stage) {
        const sim::SimOptions o = sim::SoundStageOptions(stage);
        sim::SimResult silent;
        std::string error;
        sim::RunSimulation(o, silent, error);
        const StageSound played = sim::PlayStageWithSound(stage, seVolume, -1);
        Print("as played", stage, played);
        const StageSound all = sim::PlayStageWithSound(stage, seVolume, played.LoudestFrame);
        Print("+all 13", stage, all);
        digestsKept &= played.Digest == silent.Digest && all.Digest == silent.Digest;
        clipped += played.HardClipped + all.HardClipped;
    }
    std::printf("digests with sound %s the silent runs'; hard-clipped samples: %llu\n",
                digestsKept ? "equal" : "DIFFER FROM", static_cast<unsigned long long>(clipped));
    return digestsKept && clipped == 0 ? 0 : 1;
}
