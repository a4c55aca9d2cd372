#include "platform/process/freed_memory.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/process/sanitizer_build.h"


namespace platform {
namespace {

// Sixteen megabytes taken in small blocks and freed again stay with the
// process: the heap does not shrink by them.
TEST(FreedMemory, StaysWithTheProcess)
{
#if !defined(__GLIBC__) || QV_ADDRESS_SANITIZER
    GTEST_SKIP() << "only the GNU C library's own allocator keeps its heap this way";
#else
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
    // Memory freed by the tests before may serve part of it.
    ASSERT_GE(grown, before + kBlocks * kBlock / 2);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    // Other threads of the test program may move a few pages of their own
    // meanwhile; handed back, the blocks would take the heap down by most
    // of their sixteen megabytes.
    EXPECT_GE(mallinfo2().arena + kBlocks * kBlock / 2, grown);
#endif
}

}  // namespace
}  // namespace platform
