// One running copy per user: a lock held for the process's lifetime that creates no file.
#pragma once

#include <string>

namespace platform {

// The lock name of one installation: the program's name and a hash of its folder, so that two
// copies sharing one Data folder exclude each other while separate installations do not.
std::string InstallationLockName(const std::string& program, const std::string& folder);

class SingleInstanceLock {
  public:
    // Takes the lock named name (an abstract-namespace socket, scoped to the user).
    explicit SingleInstanceLock(const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process (or another lock in this one) already holds the name.
    bool Acquired() const { return fd_ >= 0; }

  private:
    friend void ReleaseInstanceLock();
    int fd_ = -1;
};

// Lets go of the lock this process holds, if any. The fatal error box calls it first: the box may
// run in a forked child that would otherwise keep the lock after this process is gone.
void ReleaseInstanceLock();

} // namespace platform
