// Where the settings, the ranking and the replays live, the file names, and the folder operations
// of the replay store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace md {

// The program's version numbers one after the other ("012" for 0.1.2): part of every file name.
std::string VersionTag();

// The folder holding Log and Replay: the Data folder beside a portable program when it can be
// written, otherwise (and always for an installed copy) $XDG_DATA_HOME/moonlite-drift (default
// ~/.local/share/moonlite-drift). Decided once per run; a run that keeps its files outside Data says
// so once on stderr.
std::filesystem::path SaveRoot();
// Tests point the game at another program folder and decide again.
void ForgetSaveRootForTests();

std::filesystem::path LogFolder();    // SaveRoot()/Log
std::filesystem::path ReplayFolder(); // SaveRoot()/Replay

// The folder below ReplayFolder() that keeps the stage files of the last practice game.
inline constexpr const char* PracticeFolderName = "Practice";

// "No01" .. "No20" for positions 0..19.
std::string PositionFolderName(int32_t position);
// "MD_R" + VersionTag(): the header file of a ranking position.
std::string HeaderFileName();
// The header name + (lap + 1) + (stage + 1).
std::string StageFileName(int32_t lap, int32_t stage);

// Creates the folder (and the folders above it) when nothing is there; a failure is fatal.
void EnsureFolder(const std::filesystem::path& path);
// Folder names below are relative to ReplayFolder(). None of them follows, moves or deletes a
// link or another non-folder found at a folder's name: that is set aside instead (renamed to the
// name + ".aside" + a number, never deleted).
// Deletes the folder with its files, if there: renamed to "Deleting" first, so that a kill leaves
// either the whole folder or one the next start finishes deleting.
void DeleteReplayFolder(const std::string& name);
// DeleteReplayFolder(to), then renames from to to.
void MoveReplayFolder(const std::string& from, const std::string& to);
// Exchanges two folders through Temp (which must hold no game).
void SwapReplayFolders(const std::string& a, const std::string& b);
// A real folder at the name: a non-folder there is set aside, a missing folder made.
void EnsureReplayPlace(const std::string& name);
void SetAsideReplayName(const std::string& name);
// Finishes a delete a kill cut short.
void RemoveUnfinishedDeletes();

// Makes a file writable, if it is a regular file reached without a link.
void ClearFileAttributes(const std::filesystem::path& path);

} // namespace md
