#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <sys/stat.h>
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

namespace {
// Where an installed program's Data lies, relative to its folder.
fs::path InstalledDataDir(const fs::path& program) {
    return program / MD_BIN_TO_DATA / "moonlite-drift" / "Data";
}

bool IsInstalledLayout(const fs::path& program) {
    std::error_code ec;
    return !fs::is_directory(program / "Data", ec) && fs::is_directory(InstalledDataDir(program), ec);
}
} // namespace

bool IsInstalledCopy() {
    return IsInstalledLayout(ProgramDir());
}

fs::path DataDir() {
    const fs::path program = ProgramDir();
    return IsInstalledLayout(program) ? InstalledDataDir(program).lexically_normal() : program / "Data";
}

fs::path LocaleDir() {
    const fs::path program = ProgramDir();
    return IsInstalledLayout(program) ? (program / MD_BIN_TO_LOCALE).lexically_normal() : program / "locale";
}

fs::path LibraryDir() {
    const fs::path program = ProgramDir();
    return IsInstalledLayout(program) ? (program / MD_BIN_TO_LIB).lexically_normal() : program;
}

bool MakeWritable(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, uint64_t maxBytes, std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO is looked at without waiting for a writer, and refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return refuse(std::strerror(errno));
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes) return refuse("file too large (" + std::to_string(size) + " bytes)");
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return refuse("not enough memory for " + std::to_string(size) + " bytes");
    }
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return refuse(std::strerror(errno));
        if (r == 0) return refuse("the file shrank while it was read");
        got += static_cast<size_t>(r);
    }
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
