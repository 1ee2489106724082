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

// Makes a file writable by its owner (the "normal" attribute). False when it does not exist.
bool MakeWritable(const std::filesystem::path& file);

// The whole file, or nothing (with the reason in why, when given) when it is no regular file,
// cannot be read, or is larger than maxBytes: each reader caps its files at a size no real file of
// its kind reaches, so a hostile file is refused before anything is allocated for it.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file, uint64_t maxBytes,
                                                  std::string* why = nullptr);

// Writes to a temporary name beside the file and renames it over the old one, so a crash
// mid-write never leaves a half-written file. False on any failure.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

} // namespace platform
