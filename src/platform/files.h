// File-system services: the program's own folder, writability, whole-file reads and safe writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder that holds the running program (its Data folder sits beside it).
std::filesystem::path ProgramDir();
// Tests and tools point the game at another folder.
void SetProgramDirForTests(const std::filesystem::path& dir);

// Where the game's Data folder and its music library are: beside the program in the portable
// folder; otherwise where an installation puts them relative to the program (share/moonlite-drift
// and lib/ beside its bin/). An installed copy never writes to its Data folder.
std::filesystem::path DataDir();
std::filesystem::path LibraryDir();
// The message catalogs (LANG/locale/LC_MESSAGES/moonlite-drift.mo): locale/ beside Data/ in the
// portable folder, the system's share/locale beside bin/ for an installation.
std::filesystem::path LocaleDir();
bool IsInstalledCopy();

// Makes a file writable by its owner (the "normal" attribute). Only a regular file reached without
// a link (neither the file nor its folder is one) is changed; false for anything else.
bool MakeWritable(const std::filesystem::path& file);

// The whole file, or nothing (with the reason in why, when given) when it is no regular file,
// cannot be read, or is larger than maxBytes: each reader caps its files at a size no real file of
// its kind reaches, so a hostile file is refused before anything is allocated for it.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file, uint64_t maxBytes,
                                                  std::string* why = nullptr);

// The first maxBytes of a regular file (all of a shorter one), refused as ReadWholeFile refuses.
std::optional<std::vector<uint8_t>> ReadFileStart(const std::filesystem::path& file, uint64_t maxBytes,
                                                  std::string* why = nullptr);

// Writes to a temporary name beside the file (file + ".tmp" + the process id), syncs it, renames it
// over the old one and syncs the folder, so neither a kill nor a power loss leaves a half-written
// file. A link at the file's name is replaced, never written through. False on any failure, with
// the reason in why when given.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                         std::string* why = nullptr);

// The steps that change the disk, each counted by the interruption hook below. All of them work
// on the name itself and never follow a link at it. False on failure, with the reason in why.
bool MakeFolder(const std::filesystem::path& dir, std::string* why = nullptr);
bool RenamePath(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* why = nullptr);
// Removes a file, a link (not its target) or an empty folder.
bool RemovePath(const std::filesystem::path& path, std::string* why = nullptr);
// Removes a folder and everything below it; links inside are removed, never followed.
bool RemoveTree(const std::filesystem::path& dir, std::string* why = nullptr);
// Makes the names in a folder durable (after renames and new files).
void SyncFolder(const std::filesystem::path& dir);

// Removes the temporary files a killed write of this program left in the folder: regular files
// named "MD_" + a letter + digits + ".tmp" + digits.
void RemoveStaleTemporaries(const std::filesystem::path& dir);

// Tests: the number of steps that change the disk (folder made, rename, delete, open for writing,
// write, sync, mode change) allowed before the next one is fatal, as a kill just before it would
// be; -1 (the default) never interrupts. FileStepsTakenForTests counts every step taken.
extern int32_t FileStepsBeforeInterruptForTests;
extern int64_t FileStepsTakenForTests;
// Tests that run thousands of writes turn the syncing itself off (its steps still count).
extern bool SyncToDiskForTests;

} // namespace platform
