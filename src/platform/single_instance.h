// One running copy per user: a lock held for the process's lifetime that creates no file.
#pragma once

#include <string>

namespace platform {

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
    int fd_ = -1;
};

} // namespace platform
