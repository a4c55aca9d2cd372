#include "platform/process/freed_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/process/sanitizer_build.h"


namespace platform {
namespace {

constexpr const char* kFreedMemoryChildOut = "QV_FREED_MEMORY_CHILD_OUT";

// The measure of the test below, in a process of its own (started by it):
// a fresh heap, which no block freed by earlier tests can serve.  Writes
// "before grown after" (the heap's size in bytes at each step) to the file
// the environment names and ends the process.
TEST(FreedMemory, DISABLED_StaysWithTheProcessChild)
{
#if defined(__GLIBC__)
    const char* out = std::getenv(kFreedMemoryChildOut);
    if (!out) return;
    keep_freed_memory();
    constexpr std::size_t kBlocks = 4096, kBlock = 4096;
    const std::size_t before = mallinfo2().arena;
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        static_cast<char*>(blocks.back())[0] = 1;
    }
    const std::size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    const std::size_t after = mallinfo2().arena;
    std::ofstream(out) << before << ' ' << grown << ' ' << after << '\n';
    std::_Exit(0);
#endif
}

// Sixteen megabytes taken in small blocks and freed again stay with the
// process: the heap does not shrink by them (handed back, the blocks at
// its top would take it down by all of them at once).
TEST(FreedMemory, StaysWithTheProcess)
{
#if !defined(__GLIBC__) || QV_ADDRESS_SANITIZER
    GTEST_SKIP() << "only the GNU C library's own allocator keeps its heap this way";
#else
    char name[] = "/tmp/qv_freed_memory_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv(kFreedMemoryChildOut, name, 1);
        // The child runs the one case named below, whatever shard ran us,
        // and writes no test report of its own.
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        unsetenv("GTEST_OUTPUT");
        execl("/proc/self/exe", "qv_platform_tests", "--gtest_also_run_disabled_tests",
              "--gtest_filter=FreedMemory.DISABLED_StaysWithTheProcessChild", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::stringstream measured;
    measured << std::ifstream(name).rdbuf();
    std::remove(name);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the measuring child failed";
    std::size_t before = 0, grown = 0, after = 0;
    ASSERT_TRUE(measured >> before >> grown >> after) << "the child wrote no measure";
    constexpr std::size_t kTaken = 4096 * 4096;
    // The fresh heap grew by the blocks (a few of its own free pages may
    // serve some)...
    EXPECT_GE(grown, before + kTaken * 3 / 4) << before << " -> " << grown;
    // ... and kept them when they were freed.
    EXPECT_GE(after + kTaken / 4, grown) << grown << " -> " << after;
#endif
}

}  // namespace
}  // namespace platform
