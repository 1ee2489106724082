#include "game/persistence/settings.h"

#include "game/persistence/ranking.h"
#include "game/persistence/save_folders.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace md {

namespace {

std::filesystem::path SettingsFile() {
    return LogFolder() / ("MD_L" + VersionTag());
}

} // namespace

void LoadSettings() {
    const std::filesystem::path file = SettingsFile();
    std::optional<SettingsState> stored;
    if (auto bytes = platform::ReadWholeFile(file, 4096)) stored = DecodeSettings(*bytes);
    EnsureFolder(LogFolder());
    Settings = stored.value_or(SettingsState{});
    Settings.Windowed = Settings.WindowedNextStart;
    LoadRanking();
}

void SaveSettings() {
    const std::filesystem::path file = SettingsFile();
    EnsureFolder(LogFolder());
    ClearFileAttributes(file);
    const auto seed = static_cast<int32_t>(platform::Plat().NowMs());
    if (!platform::WriteFileAtomically(file, EncodeSettings(Settings, seed)))
        platform::Fatal("cannot write the settings file " + file.string());
}

} // namespace md
