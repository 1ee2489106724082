/*
 * Decides once where the files are kept, derives the folder paths from that root and carries out
 * the folder operations of the replay store. Moves and swaps are built from DeleteReplayFolder and
 * Rename, so a target name is freed before a folder is renamed to it. Deletes share a single trash
 * name, which has to be free before the next folder can take it. Failures to create, rename or
 * delete a folder go to platform::Fatal.
 */
#include "game/persistence/save_folders.h"

#include "platform/files.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace md {

namespace fs = std::filesystem;

namespace {

// Empty until SaveRoot first decides; after that, changes to the environment or to permissions
// have no effect until it is reset.
std::optional<fs::path> chosenRoot;

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // A relative HOME is passed over, as it would make the save location depend on the working
    // directory.
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; when unset, empty or relative, the home
    // folder is used.
    const fs::path base = xdg != nullptr && xdg[0] == '/' ? fs::path(xdg) : HomeFolder() / ".local" / "share";
    return base / "moonlite-drift";
}

// The portable Data folder can be written when it is (or can be made) a folder we may write in.
bool CanWriteIn(const fs::path& dir) {
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so is_directory has to be
    // asked first.
    if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec)) return false;
    // Creating files in a folder takes search permission as well as write permission.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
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
    // The installed test comes first because CanWriteIn may create the Data folder as a side
    // effect.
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
    // With the tag "012", lap 1 and stage 4 give "MD_R01225".
    return HeaderFileName() + std::to_string(lap + 1) + std::to_string(stage + 1);
}

namespace {

// Something is at the path (a link counts as itself, never as what it points at).
bool Exists(const fs::path& path) {
    // Any lstat failure reads as absent, not only a missing entry.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRealFolder(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void FailWith(const std::string& what, const fs::path& path, const std::string& why) {
    platform::Fatal(what + " " + path.string() + ": " + why);
}

// Where a folder being deleted goes first: a rename is one step, so a kill never leaves a
// half-deleted ranking place; the next start finishes the delete.
constexpr const char* DeletingFolderName = "Deleting";

void FinishDelete() {
    const fs::path trash = ReplayFolder() / DeletingFolderName;
    std::string why;
    if (Exists(trash) && !platform::RemoveTree(trash, &why)) FailWith("cannot delete the folder", trash, why);
}

void Rename(const fs::path& from, const fs::path& to) {
    std::string why;
    if (!platform::RenamePath(from, to, &why)) FailWith("cannot rename the folder", from, why);
    platform::SyncFolder(to.parent_path());
}

} // namespace

void EnsureFolder(const fs::path& path) {
    if (Exists(path)) return;
    const fs::path parent = path.parent_path();
    // The root is its own parent, so comparing the two ends the recursion there.
    if (!parent.empty() && parent != path) EnsureFolder(parent);
    std::string why;
    // A failed creation is accepted if something is at the path by now, such as a folder another
    // process made in between.
    if (!platform::MakeFolder(path, &why) && !Exists(path)) FailWith("cannot create the folder", path, why);
}

void SetAsideReplayName(const std::string& name) {
    const fs::path from = ReplayFolder() / name;
    // Takes the first free number: if "Temp.aside1" exists, the entry becomes "Temp.aside2".
    for (int32_t n = 1;; ++n) {
        const fs::path to = ReplayFolder() / (name + ".aside" + std::to_string(n));
        if (Exists(to)) continue;
        std::fprintf(stderr, "moonlite-drift: %s is not a folder; it is kept as %s\n", from.c_str(),
                     to.c_str());
        Rename(from, to);
        return;
    }
}

void EnsureReplayPlace(const std::string& name) {
    const fs::path dir = ReplayFolder() / name;
    if (Exists(dir) && !IsRealFolder(dir)) SetAsideReplayName(name);
    EnsureFolder(dir);
}

void DeleteReplayFolder(const std::string& name) {
    const fs::path dir = ReplayFolder() / name;
    if (!Exists(dir)) return;
    if (!IsRealFolder(dir)) {
        SetAsideReplayName(name); // not ours to delete
        return;
    }
    // Removes trash left by an earlier delete, since the rename needs that name free; the second
    // call deletes the folder just renamed.
    FinishDelete();
    Rename(dir, ReplayFolder() / DeletingFolderName);
    FinishDelete();
}

void MoveReplayFolder(const std::string& from, const std::string& to) {
    // The two names must differ, or the folder would be deleted before it could be moved.
    DeleteReplayFolder(to);
    const fs::path a = ReplayFolder() / from;
    if (!Exists(a)) return; // nothing to move: to stays free
    if (!IsRealFolder(a)) {
        SetAsideReplayName(from);
        return;
    }
    Rename(a, ReplayFolder() / to);
}

void SwapReplayFolders(const std::string& a, const std::string& b) {
    // Temp is the spare slot, and a folder already there is lost. Once both places exist, each
    // move fills the name the previous one vacated. A kill after the first move leaves the game of
    // a in Temp, from where the repair in LoadRanking returns it to a free place.
    DeleteReplayFolder("Temp");
    EnsureReplayPlace(a);
    EnsureReplayPlace(b);
    MoveReplayFolder(a, "Temp");
    MoveReplayFolder(b, a);
    MoveReplayFolder("Temp", b);
}

void RemoveUnfinishedDeletes() {
    const fs::path trash = ReplayFolder() / DeletingFolderName;
    // A file or link under the trash name is no unfinished delete, so it is kept aside before the
    // removal.
    if (Exists(trash) && !IsRealFolder(trash)) SetAsideReplayName(DeletingFolderName);
    FinishDelete();
}

void ClearFileAttributes(const fs::path& path) {
    platform::MakeWritable(path);
}

} // namespace md
