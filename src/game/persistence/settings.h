// The settings the game keeps between runs, and their load and save at start-up and exit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// The settings file's 48 bytes: the seed, then WindowedNextStart .. GamesStarted masked.
std::vector<uint8_t> EncodeSettings(const SettingsState& settings, int32_t seed);
// The settings of a file, or nothing when it is short or holds a value out of range (the stored
// next-start mode becomes both Windowed and WindowedNextStart).
std::optional<SettingsState> DecodeSettings(const std::vector<uint8_t>& bytes);

// Reads the settings file (a missing or damaged one gives the defaults above), then rebuilds the
// ranking from the replay folders.
void LoadSettings();
// Writes the settings file.
void SaveSettings();

} // namespace md
