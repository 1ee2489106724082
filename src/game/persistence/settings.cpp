#include "game/persistence/settings.h"

namespace md {

SettingsState Settings;

// The settings file format arrives with the persistence work; until then every run starts
// from the defaults and nothing is written.
void LoadSettings() {
    Settings = SettingsState{};
    Settings.Windowed = Settings.WindowedNextStart;
}

void SaveSettings() {}

} // namespace md
