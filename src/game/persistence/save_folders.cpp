#include "game/persistence/save_folders.h"

#include "platform/files.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace md {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> chosenRoot;

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const fs::path base = xdg != nullptr && xdg[0] == '/' ? fs::path(xdg) : HomeFolder() / ".local" / "share";
    return base / "moonlite-drift";
}

// The portable Data folder can be written when it is (or can be made) a folder we may write in.
bool CanWriteIn(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec)) return false;
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

void Fail(const std::string& what, const fs::path& path, const std::error_code& ec) {
    platform::Fatal(what + " " + path.string() + ": " + ec.message());
}

} // namespace

std::string VersionTag() {
    std::string tag;
    for (const char c : std::string(MD_VERSION))
        if (c != '.') tag += c;
    return tag;
}

fs::path SaveRoot() {
    if (chosenRoot) return *chosenRoot;
    if (!platform::IsInstalledCopy() && CanWriteIn(platform::DataDir())) {
        chosenRoot = platform::DataDir();
    } else {
        chosenRoot = UserDataFolder();
        std::fprintf(stderr, "moonlite-drift: settings, ranking and replays are kept in %s\n",
                     chosenRoot->c_str());
    }
    return *chosenRoot;
}

void ForgetSaveRootForTests() {
    chosenRoot.reset();
}

fs::path LogFolder() {
    return SaveRoot() / "Log";
}

fs::path ReplayFolder() {
    return SaveRoot() / "Replay";
}

std::string PositionFolderName(int32_t position) {
    char name[16];
    std::snprintf(name, sizeof name, "No%02d", static_cast<int>(position + 1));
    return name;
}

std::string HeaderFileName() {
    return "MD_R" + VersionTag();
}

std::string StageFileName(int32_t lap, int32_t stage) {
    return HeaderFileName() + std::to_string(lap + 1) + std::to_string(stage + 1);
}

void EnsureFolder(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return;
    fs::create_directories(path, ec);
    if (ec) Fail("cannot create the folder", path, ec);
}

int32_t FolderStepsBeforeInterruptForTests = -1;

namespace {

// Tests cut a sequence of folder steps short as a kill would.
void CountFolderStep() {
    if (FolderStepsBeforeInterruptForTests < 0) return;
    if (FolderStepsBeforeInterruptForTests == 0) platform::Fatal("interrupted between folder steps");
    FolderStepsBeforeInterruptForTests -= 1;
}

} // namespace

void DeleteReplayFolder(const std::string& name) {
    CountFolderStep();
    const fs::path dir = ReplayFolder() / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ec) Fail("cannot delete the folder", dir, ec);
}

void MoveReplayFolder(const std::string& from, const std::string& to) {
    DeleteReplayFolder(to);
    const fs::path a = ReplayFolder() / from, b = ReplayFolder() / to;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(a, ec))) return; // nothing to move: to stays free
    CountFolderStep();
    fs::rename(a, b, ec);
    if (ec) Fail("cannot rename the folder", a, ec);
}

void SwapReplayFolders(const std::string& a, const std::string& b) {
    DeleteReplayFolder("Temp");
    std::error_code ec;
    if (fs::is_directory(ReplayFolder() / a, ec) && fs::is_directory(ReplayFolder() / b, ec)) {
        MoveReplayFolder(a, "Temp");
        MoveReplayFolder(b, a);
        MoveReplayFolder("Temp", b);
    }
    DeleteReplayFolder("Temp");
}

void ClearFileAttributes(const fs::path& path) {
    platform::MakeWritable(path);
}

} // namespace md
