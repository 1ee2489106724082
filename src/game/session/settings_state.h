// The settings the game keeps between runs (persistence/settings.h reads and writes their file).
#pragma once

#include <cstdint>

namespace md {

struct SettingsState {
    int32_t Windowed = 0;          // screen mode of this run: 1 windowed, 0 full screen
    int32_t WindowedNextStart = 0; // screen mode for the next start
    int32_t WindowSizeIndex = 0;   // 0..4
    int32_t BgmVolume = 3;         // 0..5
    int32_t SeVolume = 3;          // 0..5
    int32_t KeyShot1 = 44;         // Z
    int32_t KeyShot2 = 45;         // X
    int32_t KeyBomb = 46;          // C
    int32_t PadShot1 = 1;
    int32_t PadShot2 = 2;
    int32_t PadBomb = 3;
    int32_t GamesStarted = 0;
};

extern SettingsState Settings;

} // namespace md
