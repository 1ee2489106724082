// The MT exports: thin C wrappers over the one player the library holds while it is loaded.
#include "warble/warble.h"

#include "warble/midi/engine.h"
#include "warble/midi/reader.h"
#include "warble/midi/synth_output.h"
#include "warble/midi/timer.h"

namespace {

using namespace warble::midi;

// Created when the library is loaded (the synthesizer starts loading its soundfont on a worker
// right away), destroyed when it is unloaded: the player stops and waits for a running tick,
// then the timer thread ends, then the synthesizer goes.
struct MidiLibrary {
    // Members are built in this order and destroyed in reverse. Song is constructed from the other
    // two, so it has to stay last.
    SynthOutput Output{SynthOutput::Options::System()};
    ThreadTimer Timer;
    Player Song{Output, Timer};
};
MidiLibrary Library;

// Nothing is thrown across the boundary.
template <class F> auto Guarded(F&& f, decltype(f()) fallback) noexcept -> decltype(f()) {
    // The fallback has the type of the call's own result, so each export chooses what its caller
    // sees after an exception. In several exports that value is also an ordinary result, and the
    // caller can't tell the two apart.
    try {
        return f();
    } catch (...) {
        return fallback;
    }
}

} // namespace

extern "C" {

int32_t MTReadFile(const char* path) {
    return Guarded([&] { return Library.Song.ReadFile(path); }, 0);
}
// The caller passes no length, so the size comes from the image's own bytes and the buffer must
// really hold that much. A null image is given size 0 without being read. An exception gives 1
// here, while MTReadFile gives 0.
int32_t MTReadBytes(const void* image) {
    return Guarded(
        [&] {
            const auto* bytes = static_cast<const uint8_t*>(image);
            return Library.Song.ReadBytes(bytes, bytes ? AnnouncedImageSize(bytes) : 0);
        },
        1);
}
int32_t MTPlay(void) {
    return Guarded([] { return Library.Song.Play(); }, 0);
}
int32_t MTCont(void) {
    return Guarded([] { return Library.Song.Cont(); }, 0);
}
int32_t MTStop(void) {
    return Guarded([] { return Library.Song.Stop(); }, 0);
}
int32_t MTFadeIn(int32_t ms) {
    return Guarded([&] { return Library.Song.FadeIn(ms); }, 0);
}
int32_t MTFadeOut(int32_t ms) {
    return Guarded([&] { return Library.Song.FadeOut(ms); }, 0);
}
int32_t MTSetLoop(int32_t flag) {
    // The comma drops whatever the setter yields, so this and the setters below return 0 whether
    // the call succeeded or threw.
    return Guarded([&] { return Library.Song.SetLoop(flag), 0; }, 0);
}
int32_t MTSetLoopTop(int32_t fileTicks) {
    return Guarded([&] { return Library.Song.SetLoopTop(fileTicks), 0; }, 0);
}
int32_t MTSetLoopLast(int32_t fileTicks) {
    return Guarded([&] { return Library.Song.SetLoopLast(fileTicks), 0; }, 0);
}
int32_t MTSetTempo(int32_t percent) {
    return Guarded([&] { return Library.Song.SetTempo(percent), 0; }, 0);
}
int32_t MTSetKey(int32_t semitones) {
    return Guarded([&] { return Library.Song.SetKey(semitones), 0; }, 0);
}
int32_t MTSetVolume(int32_t percent) {
    return Guarded([&] { return Library.Song.SetVolume(percent), 0; }, 0);
}
int32_t MTSetPlayCount(int32_t fileTicks) {
    return Guarded([&] { return Library.Song.SetPlayCount(fileTicks), 0; }, 0);
}
int32_t MTGetPlayCount(void) {
    return Guarded([] { return Library.Song.GetPlayCount(); }, 0);
}
int32_t MTGetLength(void) {
    return Guarded([] { return Library.Song.GetLength(); }, 0);
}
int32_t MTGetTempo(void) {
    return Guarded([] { return Library.Song.GetTempo(); }, 0);
}
// Returns the caller's own pointer even after an exception, so the result says nothing about
// whether the buffer was filled. MTGetHeader does the same.
void* MTGetPlayInfo(int32_t channel, void* info24) {
    return Guarded([&] { return Library.Song.GetPlayInfo(channel, static_cast<uint8_t*>(info24)), info24; },
                   info24);
}
int32_t MTGetTitle(void* buffer256) {
    return Guarded([&] { return Library.Song.GetTitle(static_cast<uint8_t*>(buffer256)); }, 0);
}
void* MTGetHeader(void* header10) {
    return Guarded([&] { return Library.Song.GetHeader(static_cast<uint8_t*>(header10)), header10; },
                   header10);
}
int32_t MTIsPlay(void) {
    return Library.Song.IsPlay();
}
int32_t MTSendShortMsg(int32_t message) {
    // The cast keeps all 32 bits of the message, even when the signed value is negative. An
    // exception gives 1, in contrast to the 0 of MTSendLongMsg.
    return Guarded([&] { return Library.Song.SendShortMsg(static_cast<uint32_t>(message)); }, 1);
}
int32_t MTSendLongMsg(const void* bytes, int32_t length) {
    return Guarded([&] { return Library.Song.SendLongMsg(static_cast<const uint8_t*>(bytes), length); }, 0);
}

} // extern "C"
