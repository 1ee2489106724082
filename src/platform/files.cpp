/*
 * Locates the program's folders and does its file work on Linux: reading with a size limit,
 * replacing files whole, and removing files and trees. A failure that is reported comes back as
 * false or an empty optional, with the reason in why where a function takes it. CountFileStep
 * stands before the steps that change the disk, clean-up after a failed write apart, so a test can
 * stop a sequence between two of them.
 */
#include "platform/files.h"
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    // The link names the running executable; when it cannot be read, the current folder stands in.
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
    // A Data folder next to the program wins over the installed one; a failed check counts as no
    // folder.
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

// Negative means no limit; 2 lets two steps pass and calls Fatal before the third.
int32_t FileStepsBeforeInterruptForTests = -1;
int64_t FileStepsTakenForTests = 0;
bool SyncToDiskForTests = true;

namespace {

// Tests cut a sequence of file steps short as a kill would.
void CountFileStep() {
    FileStepsTakenForTests += 1;
    if (FileStepsBeforeInterruptForTests < 0) return;
    if (FileStepsBeforeInterruptForTests == 0) Fatal("interrupted before a file step");
    FileStepsBeforeInterruptForTests -= 1;
}

bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

bool RefuseErrno(std::string* why) {
    return Refuse(why, std::strerror(errno));
}

// Owns a descriptor and closes it when it goes out of scope; copying is barred because two owners
// would close it twice.
struct Fd {
    int Value = -1;
    explicit Fd(int v) : Value(v) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (Value >= 0) ::close(Value);
    }
};

fs::path ParentOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    // A bare name such as a.dat has an empty parent, which cannot be opened; the dot stands for
    // the current folder.
    return parent.empty() ? fs::path(".") : parent;
}

} // namespace

bool MakeWritable(const fs::path& file) {
    // The folder and the file are each opened without following a link; the mode is changed on
    // the file that was checked, through its descriptor.
    const Fd dir(::open(ParentOf(file).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Value < 0) return false;
    // With O_PATH and O_NOFOLLOW a link is opened as itself, so the regular-file check below is
    // what turns it away.
    const Fd fd(::openat(dir.Value, file.filename().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Value < 0) return false;
    struct stat st {};
    if (::fstat(fd.Value, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & S_IWUSR) != 0) return true;
    CountFileStep();
    // fchmod does not accept an O_PATH descriptor, so the change goes through its /proc entry. The
    // other mode bits stay: 0444 becomes 0644.
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Value);
    return ::chmod(self.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool MakeFolder(const fs::path& dir, std::string* why) {
    CountFileStep();
    // A folder that already exists is a failure too.
    if (::mkdir(dir.c_str(), 0777) != 0) return RefuseErrno(why);
    return true;
}

bool RenamePath(const fs::path& from, const fs::path& to, std::string* why) {
    CountFileStep();
    // An existing file at the target is replaced in one step; both paths must lie on the same file
    // system.
    if (::rename(from.c_str(), to.c_str()) != 0) return RefuseErrno(why);
    return true;
}

bool RemovePath(const fs::path& path, std::string* why) {
    struct stat st {};
    // lstat looks at a link itself, so the link is unlinked and its target stays.
    if (::lstat(path.c_str(), &st) != 0) return RefuseErrno(why);
    CountFileStep();
    if ((S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) != 0) return RefuseErrno(why);
    return true;
}

// Works depth first, since rmdir takes only empty folders. A path that is already gone counts as
// success; the first failure stops the walk and leaves the rest in place.
bool RemoveTree(const fs::path& dir, std::string* why) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return errno == ENOENT || RefuseErrno(why);
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        // Names are gathered first, so the folder does not change while it is being listed.
        std::vector<fs::path> names;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path());
        if (ec) return Refuse(why, ec.message());
        for (const fs::path& name : names)
            if (!RemoveTree(name, why)) return false;
    }
    return RemovePath(dir, why);
}

// Asks for a rename in the folder to reach the disk; a failure is not reported.
void SyncFolder(const fs::path& dir) {
    const Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Value < 0) return;
    CountFileStep();
    if (SyncToDiskForTests) ::fsync(fd.Value);
}

// Matches names such as MD_R12.tmp345: an upper-case letter, digits, then the ending
// WriteFileAtomically adds.
void RemoveStaleTemporaries(const fs::path& dir) {
    const auto isDigits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t tmp = name.rfind(".tmp");
        if (name.size() < 5 || name.compare(0, 3, "MD_") != 0 || tmp == std::string::npos) continue;
        // The letter test must come first: in MD_.tmp5 the ending starts at 3, so tmp - 4 would
        // wrap round, but the dot at name[3] has already failed.
        if (!std::isupper(static_cast<unsigned char>(name[3])) || !isDigits(name.substr(4, tmp - 4)) ||
            !isDigits(name.substr(tmp + 4)))
            continue;
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) stale.push_back(it->path());
    }
    for (const fs::path& file : stale) RemovePath(file);
}

namespace {

// A regular file's bytes: all of them (refused when there are more than maxBytes) or, for
// ReadFileStart, the first maxBytes.
std::optional<std::vector<uint8_t>> ReadRegularFile(const fs::path& file, uint64_t maxBytes, bool whole,
                                                    std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO is looked at without waiting for a writer, and refused.
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Value < 0) return refuse(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.Value, &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    auto size = static_cast<uint64_t>(st.st_size);
    // With maxBytes 16, a 100-byte file is refused when whole is set; otherwise its first 16 bytes
    // are read.
    if (size > maxBytes && whole) return refuse("file too large (" + std::to_string(size) + " bytes)");
    size = std::min(size, maxBytes);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return refuse("not enough memory for " + std::to_string(size) + " bytes");
    }
    size_t got = 0;
    // read may return less than asked, so the loop goes on until the size taken above is reached;
    // bytes added to the file meanwhile are left out.
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd.Value, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return refuse(std::strerror(errno));
        if (r == 0) return refuse("the file shrank while it was read");
        got += static_cast<size_t>(r);
    }
    return bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, uint64_t maxBytes, std::string* why) {
    return ReadRegularFile(file, maxBytes, true, why);
}

std::optional<std::vector<uint8_t>> ReadFileStart(const fs::path& file, uint64_t maxBytes, std::string* why) {
    return ReadRegularFile(file, maxBytes, false, why);
}

// The temporary file lies beside the target, as rename works only within one file system. The
// target's name keeps the old content until the rename puts the complete new file there.
bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes, std::string* why) {
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    CountFileStep();
    int raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (raw < 0 && errno == EEXIST) { // left by a killed run with this process id: the name only
        if (!RemovePath(tmp, why)) return false;
        CountFileStep();
        raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    if (raw < 0) return RefuseErrno(why);
    Fd fd(raw);
    // Callers build the reason from errno before this runs, so the close and unlink here cannot
    // change it.
    const auto fail = [&](const std::string& reason) {
        if (fd.Value >= 0) ::close(fd.Value);
        fd.Value = -1;
        ::unlink(tmp.c_str());
        return Refuse(why, reason);
    };
    for (size_t done = 0; done < bytes.size();) {
        CountFileStep();
        const ssize_t w = ::write(fd.Value, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return fail(std::strerror(errno));
        done += static_cast<size_t>(w);
    }
    CountFileStep();
    // Synced before the rename, or a power cut could leave the final name on incomplete data.
    if (SyncToDiskForTests && ::fsync(fd.Value) != 0) return fail(std::strerror(errno));
    const int closed = ::close(fd.Value);
    // Cleared before the result is checked, so neither fail nor the destructor closes the number
    // again.
    fd.Value = -1;
    if (closed != 0) return fail(std::strerror(errno));
    CountFileStep();
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(std::strerror(errno));
    SyncFolder(ParentOf(file));
    return true;
}

} // namespace platform
