// Background music: one Standard MIDI File per stage, played looped by the Warble library, which
// is opened from the program's folder at the first music call and bound by name.
#pragma once

#include <cstdint>
#include <string>

namespace md {

// The library functions the game calls.
struct MusicExports {
    int32_t (*MTReadFile)(const char* path) = nullptr;
    int32_t (*MTPlay)() = nullptr;
    int32_t (*MTStop)() = nullptr;
    int32_t (*MTFadeOut)(int32_t ms) = nullptr;
    int32_t (*MTSetLoop)(int32_t flag) = nullptr;
    int32_t (*MTSetVolume)(int32_t percent) = nullptr;
    int32_t (*MTIsPlay)() = nullptr;
    int32_t (*MTSetPlayCount)(int32_t fileTicks) = nullptr;
    int32_t (*MTGetLength)() = nullptr;
    int32_t (*MTGetTempo)() = nullptr;
    void* (*MTGetHeader)(void* header10) = nullptr;
};

struct MusicBindingState {
    void* Library = nullptr; // dlopen handle; null for exports installed by a test
    bool Bound = false;
    MusicExports Exports;
};
extern MusicBindingState MusicBinding;

inline constexpr const char* MusicLibraryFile = "libwarble.so";
// An installed copy opens the library by its versioned name in the installation's lib folder.
inline constexpr const char* InstalledMusicLibraryFile = "libwarble.so.0";

// Sets the environment the library's threads read when it is opened; called at start-up, before
// the sound starts its threads. The synthesizer's OpenMP workers then wait asleep
// (OMP_WAIT_POLICY=passive) instead of spinning on a core. A value the user set is kept.
void PrepareMusicEnvironment();

// "stg" and the two-digit stage number: stage index 0 gives "stg01".
std::string StageMusicName(int32_t stageIndex);

// Loads and starts one song from Data/Bgm (name without ".mid"), looping when loopFlag is true.
// Nothing when the music volume is 0 or the file does not exist.
void PlayStageMusic(const std::string& name, int16_t loopFlag);
// Stops the song if one is playing.
void StopMusic();
// Fades the playing song out; it stops by itself at the end of the fade.
void FadeOutMusic(int32_t milliseconds);
// Moves the playing song to where it is that many milliseconds after its start, counted in its
// beats and looped over its length (a replay seek). Nothing without a song or with music off.
void MoveMusicTo(int32_t milliseconds);

// Tests: the calls go to these functions instead of the library.
// Exports that play nothing and never open the library (the simulator, benchmarks).
void UseSilentMusic();
void UseMusicExportsForTests(const MusicExports& exports);
// Tests: forgets the binding (and closes the library), so the next call binds again.
void ResetMusicBindingForTests();

} // namespace md
