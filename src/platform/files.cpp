#include "platform/files.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {
fs::path overrideDir;
}

fs::path ProgramDir() {
    if (!overrideDir.empty()) return overrideDir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

void SetProgramDirForTests(const fs::path& dir) {
    overrideDir = dir;
}

bool IsInstalledCopy() {
    std::error_code ec;
    return !fs::is_directory(ProgramDir() / "Data", ec) &&
           fs::is_directory(ProgramDir() / MD_BIN_TO_DATA / "moonlite-drift" / "Data", ec);
}

fs::path DataDir() {
    return IsInstalledCopy() ? (ProgramDir() / MD_BIN_TO_DATA / "moonlite-drift" / "Data").lexically_normal()
                             : ProgramDir() / "Data";
}

fs::path LibraryDir() {
    return IsInstalledCopy() ? (ProgramDir() / MD_BIN_TO_LIB).lexically_normal() : ProgramDir();
}

bool MakeWritable(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace platform
