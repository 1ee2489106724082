// The WB exports: each one calls the library's wave player and never lets an exception out.
// They run one at a time: a caller using them from two threads waits instead of corrupting the
// slots. The audio callback never takes this lock (it mixes under the mixer's own), so it is never
// held up by an export.
#include "warble/warble_wave.h"
#include "warble/wave/wave_player.h"

#include <mutex>

using warble::wave::Player;

namespace {

std::mutex Callers;

template <typename F> int32_t Guarded(F&& f) noexcept {
    try {
        const std::lock_guard<std::mutex> one(Callers);
        return f();
    } catch (...) {
        return 0;
    }
}

bool OpenSoundDevice(platform::Mixer& mixer) {
    return mixer.OpenSdl();
}

} // namespace

extern "C" {

int32_t WBInit(void* window, int32_t) {
    return Guarded([&] { return Player().Init(window, OpenSoundDevice); });
}
int32_t WBEnd(void) {
    return Guarded([] { return Player().End(); });
}
int32_t WBReadFile(int32_t slot, const char* path, int32_t copies) {
    return Guarded([&] { return Player().ReadFile(slot, path, copies); });
}
int32_t WBReadBytes(int32_t slot, const void* image, int32_t copies) {
    return Guarded([&] { return Player().ReadBytes(slot, image, copies); });
}
int32_t WBPlay(int32_t slot) {
    return Guarded([&] { return Player().Play(slot); });
}
int32_t WBPlayEx(int32_t slot, int32_t pan, int32_t volume, int32_t flags) {
    return Guarded([&] { return Player().PlayEx(slot, pan, volume, flags); });
}
int32_t WBLoop(int32_t slot) {
    return Guarded([&] { return Player().Loop(slot); });
}
int32_t WBStop(int32_t slot, int32_t mode) {
    return Guarded([&] { return Player().Stop(slot, mode); });
}
int32_t WBPitch(int32_t slot, int32_t change) {
    return Guarded([&] { return Player().Pitch(slot, change); });
}
int32_t WBSetPitch(int32_t slot, int32_t rate) {
    return Guarded([&] { return Player().SetPitch(slot, rate); });
}
int32_t WBGetPitch(int32_t slot) {
    return Guarded([&] { return Player().GetPitch(slot); });
}
int32_t WBPan(int32_t slot, int32_t change) {
    return Guarded([&] { return Player().PanBy(slot, change); });
}
int32_t WBSetPan(int32_t slot, int32_t pan) {
    return Guarded([&] { return Player().SetPan(slot, pan); });
}
int32_t WBVolume(int32_t slot, int32_t change) {
    return Guarded([&] { return Player().VolumeBy(slot, change); });
}
int32_t WBSetVolume(int32_t slot, int32_t volume) {
    return Guarded([&] { return Player().SetVolume(slot, volume); });
}
int32_t WBGetPosition(int32_t slot) {
    return Guarded([&] { return Player().GetPosition(slot); });
}
int32_t WBSetPosition(int32_t slot, int32_t position) {
    return Guarded([&] { return Player().SetPosition(slot, position); });
}
int32_t WBGetBufferSize(int32_t slot) {
    return Guarded([&] { return Player().GetBufferSize(slot); });
}

} // extern "C"
