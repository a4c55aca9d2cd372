/*
 * Plays several running programs and an updater with separate lock objects in one process, which
 * works because flock treats separately opened descriptors as separate holders. A forked child
 * then covers the end of a process.
 */
#include "platform/system/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

TEST(InstanceLock, SharedHoldersBlockTheExclusiveOne)
{
    const std::string path = std::filesystem::temp_directory_path().string() + "/qv-running-lock-" +
                             std::to_string(::getpid());
    InstanceLock first, second, updater;
    ASSERT_TRUE(first.hold_shared(path));
    EXPECT_TRUE(second.hold_shared(path));
    EXPECT_FALSE(updater.try_exclusive(path));
    first.release();
    EXPECT_FALSE(updater.try_exclusive(path));
    second.release();
    EXPECT_TRUE(updater.try_exclusive(path));
    // While the updater holds it, a starting program runs without the lock.
    InstanceLock late;
    EXPECT_FALSE(late.hold_shared(path));
    // Must come before the fork: the child would inherit the open descriptor, the exclusive lock
    // would stay in force and its own shared request would fail.
    updater.release();

    // A program that ended (however) holds nothing.
    const pid_t child = fork();
    if (child == 0) {
        InstanceLock held;
        // _exit skips the destructor of held, so the kernel drops the lock.
        _exit(held.hold_shared(path) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(updater.try_exclusive(path));
    updater.release();
    std::remove(path.c_str());
}

}  // namespace
}  // namespace platform
