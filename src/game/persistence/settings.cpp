/*
 * Loads and saves the global Settings as one file. Loading also rebuilds the ranking, so replay
 * folders are repaired on the same path.
 */
#include "game/persistence/settings.h"

#include "game/persistence/ranking.h"
#include "game/persistence/save_folders.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <string>

namespace md {

namespace {

std::filesystem::path SettingsFile() {
    return LogFolder() / ("MD_L" + VersionTag());
}

} // namespace

void LoadSettings() {
    const std::filesystem::path file = SettingsFile();
    std::optional<SettingsState> stored;
    // stored stays empty when the file cannot be read or is rejected, so the defaults then replace
    // all values, never just some.
    if (auto bytes = platform::ReadWholeFile(file, 4096)) stored = DecodeSettings(*bytes);
    EnsureFolder(LogFolder());
    platform::RemoveStaleTemporaries(LogFolder()); // left by a write a kill cut short
    Settings = stored.value_or(SettingsState{});
    // Repeats what DecodeSettings does for a stored file, so that the defaults follow the same
    // rule.
    Settings.Windowed = Settings.WindowedNextStart;
    LoadRanking();
}

void SaveSettings() {
    const std::filesystem::path file = SettingsFile();
    EnsureFolder(LogFolder());
    ClearFileAttributes(file);
    const auto seed = static_cast<int32_t>(platform::Plat().NowMs());
    std::string why;
    if (!platform::WriteFileAtomically(file, EncodeSettings(Settings, seed), &why))
        platform::Fatal("cannot write the settings file " + file.string() + ": " + why);
}

} // namespace md
