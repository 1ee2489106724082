// The settings file: its format, and its load and save at start-up and exit (the values are
// session/settings_state.h).
#pragma once

#include "game/session/settings_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace md {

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
