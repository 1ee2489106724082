// libFuzzer target: up to 15 MT calls with any 32-bit arguments, then the song through the engine.
// Input: a count byte, then 5 bytes a call (which call, and its argument little-endian), then the
// song image. Each call is followed by one timer event; then the song plays for a bounded number
// of events. A call sequence that stalls the engine shows as a timeout.
#include "warble/midi/engine.h"
#include "warble/testing/manual_timer.h"
#include "warble/testing/recording_output.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace warble::midi;

namespace {

void Call(Player& player, uint8_t which, int32_t arg, const std::vector<uint8_t>& song) {
    uint8_t buffer[kSysExBufferSize] = {}; // room for any length the exports accept
    std::copy_n(song.begin(), std::min(song.size(), sizeof buffer), buffer);
    switch (which % 21) {
    case 0: player.Play(); break;
    case 1: player.Cont(); break;
    case 2: player.Stop(); break;
    case 3: player.FadeIn(arg); break;
    case 4: player.FadeOut(arg); break;
    case 5: player.SetLoop(arg); break;
    case 6: player.SetLoopTop(arg); break;
    case 7: player.SetLoopLast(arg); break;
    case 8: player.SetTempo(arg); break;
    case 9: player.SetKey(arg); break;
    case 10: player.SetVolume(arg); break;
    case 11: player.SetPlayCount(arg); break;
    case 12: player.GetPlayCount(); break;
    case 13: player.GetLength(); break;
    case 14: player.GetTempo(); break;
    case 15: player.GetPlayInfo(arg, buffer); break;
    case 16: player.GetTitle(buffer); break;
    case 17: player.GetHeader(buffer); break;
    case 18: player.SendShortMsg(static_cast<uint32_t>(arg)); break;
    case 19: player.SendLongMsg(buffer, arg); break;
    default: player.ReadBytes(song.data(), song.size()); break; // the same song again
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t calls = data[0] % 16;
    if (size < 1 + 5 * calls) return 0;
    const uint8_t* song = data + 1 + 5 * calls;
    // An exact-size copy, so that a read one past the end is caught.
    const std::vector<uint8_t> image(song, data + size);

    ManualTimer timer;
    RecordingOutput out([] { return int64_t{0}; }, 0);
    Player player(out, timer);
    player.ReadBytes(image.data(), image.size());
    for (size_t i = 0; i < calls; ++i) {
        const uint8_t* c = data + 1 + 5 * i;
        const auto arg = static_cast<int32_t>(uint32_t{c[1]} | (uint32_t{c[2]} << 8) |
                                              (uint32_t{c[3]} << 16) | (uint32_t{c[4]} << 24));
        Call(player, c[0], arg, image);
        timer.Fire();
        if (out.Log().size() > 4096) out.Clear();
    }
    if (!player.IsPlay()) player.Play();
    for (int i = 0; i < 64 && timer.Fire(); ++i) {
        if (out.Log().size() > 4096) out.Clear();
    }
    player.Stop();
    return 0;
}
