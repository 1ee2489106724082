/*
 * Plays stage songs through a table of functions looked up in a shared library. Playing, stopping,
 * fading and seeking all give way to quiet audio first, then take the table from Music(), which
 * opens the library once and keeps the result in MusicBinding. Tests and silent runs fill that
 * table beforehand, so nothing is opened. Starting a song stops the old one, then loads, sets loop
 * and volume, and plays, in that order.
 */
#include "game/audio/music.h"

#include "game/audio/quiet_audio.h"
#include "game/session/settings_state.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace md {

MusicBindingState MusicBinding;

namespace {

// F is deduced from the slot, so the symbol is cast to the signature its field declares, which
// must agree with the library's.
template <class F> void BindExport(void* lib, const std::string& file, const char* name, F& slot) {
    void* symbol = dlsym(lib, name);
    if (!symbol) platform::Fatal("the music library " + file + " has no function " + name);
    slot = reinterpret_cast<F>(symbol);
}

// Opens the library at the first music call; a missing library ends the program here.
const MusicExports& Music() {
    if (MusicBinding.Bound) return MusicBinding.Exports;
    const std::string file = (platform::LibraryDir() /
                              (platform::IsInstalledCopy() ? InstalledMusicLibraryFile : MusicLibraryFile))
                                 .string();
    // The file type first: opening a FIFO would wait for a writer for ever, a folder says nothing.
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    // A missing file passes this test and is left to dlopen, whose error text then gives the
    // reason.
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
        platform::Fatal("cannot load the music library " + file + ": not a regular file");
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails at loading and
    // not in the middle of a song.
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        platform::Fatal("cannot load the music library " + file + (why ? std::string(": ") + why : ""));
    }
    MusicExports e;
    BindExport(lib, file, "MTReadFile", e.MTReadFile);
    BindExport(lib, file, "MTPlay", e.MTPlay);
    BindExport(lib, file, "MTStop", e.MTStop);
    BindExport(lib, file, "MTFadeOut", e.MTFadeOut);
    BindExport(lib, file, "MTSetLoop", e.MTSetLoop);
    BindExport(lib, file, "MTSetVolume", e.MTSetVolume);
    BindExport(lib, file, "MTIsPlay", e.MTIsPlay);
    BindExport(lib, file, "MTSetPlayCount", e.MTSetPlayCount);
    BindExport(lib, file, "MTGetLength", e.MTGetLength);
    BindExport(lib, file, "MTGetTempo", e.MTGetTempo);
    BindExport(lib, file, "MTGetHeader", e.MTGetHeader);
    MusicBinding.Library = lib;
    MusicBinding.Exports = e;
    MusicBinding.Bound = true;
    return MusicBinding.Exports;
}

} // namespace

void PrepareMusicEnvironment() {
    setenv("OMP_WAIT_POLICY", "passive", 0);
}

std::string StageMusicName(int32_t stageIndex) {
    char name[16];
    std::snprintf(name, sizeof name, "stg%02d", static_cast<int>(stageIndex + 1));
    return name;
}

void PlayStageMusic(const std::string& name, int16_t loopFlag) {
    if (AudioIsQuiet()) return;
    if (Settings.BgmVolume == 0) return; // no library function used: the library is not even opened
    const MusicExports& mt = Music();
    // Comes before the file check, so a stage without a song falls silent instead of keeping the
    // previous one.
    StopMusic();
    const std::filesystem::path path = platform::DataDir() / "Bgm" / (name + ".mid");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    mt.MTReadFile(path.string().c_str());
    mt.MTSetLoop(loopFlag);
    // A setting of 2 gives 50, and 4 gives 100.
    mt.MTSetVolume(25 * Settings.BgmVolume); // after the load, which resets the volume to 100
    mt.MTPlay();
}

void StopMusic() {
    if (AudioIsQuiet()) return;
    const MusicExports& mt = Music();
    if (mt.MTIsPlay() != 0) mt.MTStop();
}

void FadeOutMusic(int32_t milliseconds) {
    if (AudioIsQuiet()) return;
    const MusicExports& mt = Music();
    if (mt.MTIsPlay() != 0) mt.MTFadeOut(milliseconds);
}

void MoveMusicTo(int32_t milliseconds) {
    if (AudioIsQuiet() || Settings.BgmVolume == 0) return;
    const MusicExports& mt = Music();
    // The silent exports fill only the first seven fields, so these four can be null.
    if (mt.MTSetPlayCount == nullptr || mt.MTGetHeader == nullptr || mt.MTGetTempo == nullptr ||
        mt.MTGetLength == nullptr || mt.MTIsPlay() == 0)
        return;
    uint8_t header[10] = {};
    mt.MTGetHeader(header);
    // Low byte first: E0 01 is 480 ticks a quarter note. With bit 15 set, a MIDI division counts
    // time-code frames instead.
    const int64_t division = header[8] | (header[9] << 8);
    const int64_t bpm = mt.MTGetTempo();
    if ((division & 0x8000) != 0 || division <= 0 || bpm <= 0) return; // no beats to count in
    // Multiplying before dividing keeps the precision, and 64 bits hold the product. 10000 ms at
    // division 480 and 120 beats a minute is 9600 ticks; in a song of 7680 ticks that wraps to
    // 1920.
    int64_t ticks = int64_t{std::max(milliseconds, 0)} * division * bpm / 60000;
    const int64_t length = mt.MTGetLength();
    if (length > 0) ticks %= length; // the song loops from its start
    mt.MTSetPlayCount(static_cast<int32_t>(ticks));
}

namespace {
int32_t NoSong() {
    return 0;
}
int32_t NoSongFile(const char*) {
    return 0;
}
int32_t NoSongValue(int32_t) {
    return 0;
}
} // namespace

void UseSilentMusic() {
    UseMusicExportsForTests({NoSongFile, NoSong, NoSong, NoSongValue, NoSongValue, NoSongValue, NoSong});
}

void UseMusicExportsForTests(const MusicExports& exports) {
    // Closes a library opened earlier before its handle is lost.
    ResetMusicBindingForTests();
    MusicBinding.Exports = exports;
    MusicBinding.Bound = true;
}

void ResetMusicBindingForTests() {
    if (MusicBinding.Library) dlclose(MusicBinding.Library);
    // Clears the function pointers too, since they dangle once the library is closed.
    MusicBinding = MusicBindingState{};
}

} // namespace md
