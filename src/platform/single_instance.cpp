/*
 * Uses a bound socket as the lock: an abstract name can be bound once at a time, so a lock whose
 * bind fails keeps a descriptor of -1. A lock that succeeds also records itself in a pointer
 * private to this code, through which it can be let go without the object at hand.
 */
#include "platform/single_instance.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {
SingleInstanceLock* held = nullptr;
}

std::string InstallationLockName(const std::string& program, const std::string& folder) {
    uint64_t h = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : folder) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return program + "." + hex;
}

SingleInstanceLock::SingleInstanceLock(const std::string& name) {
    const std::string full = name + "." + std::to_string(::getuid());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Abstract namespace: a leading NUL, no file anywhere, released by the kernel at exit.
    const size_t n = std::min(full.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, full.data(), n);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // Zero bytes count in an abstract name, so the length ends right after the copied characters.
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    held = this;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (held == this) held = nullptr;
    if (fd_ >= 0) ::close(fd_);
}

void ReleaseInstanceLock() {
    if (held == nullptr) return;
    if (held->fd_ >= 0) ::close(held->fd_);
    // Keeps the destructor from closing the same descriptor number twice.
    held->fd_ = -1;
    held = nullptr;
}

} // namespace platform
