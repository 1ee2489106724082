// libFuzzer target: any bytes as a song image. Parses it, scans length and title, and plays a
// bounded number of timer events (with a seek and a key change) on a recording output.
#include "warble/midi/engine.h"
#include "warble/testing/manual_timer.h"
#include "warble/testing/recording_output.h"

#include <cstddef>
#include <cstdint>

using namespace warble::midi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ManualTimer timer;
    RecordingOutput out([] { return int64_t{0}; }, 0);
    Player player(out, timer);
    player.ReadBytes(data, size);
    uint8_t title[kTitleMax];
    player.GetTitle(title);
    const int32_t length = player.GetLength();
    if (player.Play()) {
        for (int i = 0; i < 64 && timer.Fire(); ++i) {
            if (out.Log().size() > 4096) out.Clear();
        }
        player.SetKey(size % 5 == 0 ? 3 : 0);
        player.SetPlayCount(length / 2);
        for (int i = 0; i < 64 && timer.Fire(); ++i) {
            if (out.Log().size() > 4096) out.Clear();
        }
        uint8_t info[24];
        for (int c = 0; c < 32; ++c) player.GetPlayInfo(c, info);
    }
    player.Stop();
    return 0;
}
