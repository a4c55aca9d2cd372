// "A copy of the program runs": every running quorvel holds a shared lock on
// one file of the user's configuration folder; the updater asks for the
// exclusive lock without waiting, and holds it while it replaces files, so
// that no copy starts half-way through.  The lock goes with the process,
// however it ends.
#pragma once

#include <string>

namespace platform {

// platform::user_config_folder() + "running.lock".
std::string running_lock_path();

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The shared lock of a running program (not waiting); false when it
    // cannot be had, which a program starts without.
    bool hold_shared(const std::string& path);
    // The exclusive lock, not waiting: false while any program holds the
    // shared one (or the file cannot be opened).
    bool try_exclusive(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    bool take(const std::string& path, int how);
    int fd_ = -1;
};

}  // namespace platform
