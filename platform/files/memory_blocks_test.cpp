#include "platform/files/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(MemoryBlocks, AllocateZeroFilledAndLockCounts)
{
    MemHandle h = mem_alloc(100);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(mem_is_handle(h));
    EXPECT_EQ(mem_size(h), 100u);
    EXPECT_EQ(mem_lock_count(h), 0);

    auto* p = static_cast<unsigned char*>(mem_lock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), static_cast<void*>(h));  // handle is not the address
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(mem_lock_count(h), 1);
    EXPECT_EQ(mem_lock(h), p);  // locked blocks do not move
    EXPECT_EQ(mem_lock_count(h), 2);
    EXPECT_EQ(mem_unlock(h), 1);
    EXPECT_EQ(mem_unlock(h), 0);
    EXPECT_EQ(mem_unlock(h), 0);  // more unlocks than locks: stays 0
    EXPECT_EQ(mem_lock_count(h), 0);
    EXPECT_EQ(mem_free(h), nullptr);
    EXPECT_FALSE(mem_is_handle(h));
}

TEST(MemoryBlocks, ReallocRefusedWhileLockedNewBytesZero)
{
    MemHandle h = mem_alloc(4);
    auto* p = static_cast<unsigned char*>(mem_lock(h));
    std::memset(p, 0xAB, 4);
    EXPECT_EQ(mem_realloc(h, 1000), nullptr);  // locked: refused
    EXPECT_EQ(mem_size(h), 4u);
    EXPECT_EQ(p[3], 0xAB);
    mem_unlock(h);

    ASSERT_EQ(mem_realloc(h, 100000), h);  // the handle stays the same
    EXPECT_EQ(mem_size(h), 100000u);
    p = static_cast<unsigned char*>(mem_lock(h));
    EXPECT_EQ(p[0], 0xAB);
    EXPECT_EQ(p[3], 0xAB);
    for (std::size_t i = 4; i < 100000; ++i) ASSERT_EQ(p[i], 0) << i;
    mem_unlock(h);

    // Shrink, then grow again: the bytes past the shrink point come back zero.
    ASSERT_EQ(mem_realloc(h, 2), h);
    ASSERT_EQ(mem_realloc(h, 8), h);
    p = static_cast<unsigned char*>(mem_lock(h));
    EXPECT_EQ(p[1], 0xAB);
    for (int i = 2; i < 8; ++i) EXPECT_EQ(p[i], 0) << i;
    mem_unlock(h);
    mem_free(h);
}

TEST(MemoryBlocks, ZeroSizeAndFreeWhileLocked)
{
    MemHandle h = mem_alloc(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mem_size(h), 0u);
    EXPECT_NE(mem_lock(h), nullptr);  // a valid pointer even for zero bytes
    EXPECT_EQ(mem_free(h), nullptr);  // freeing a locked block is allowed
    EXPECT_FALSE(mem_is_handle(h));
}

TEST(MemoryBlocks, NullAndUnknownHandlesAreRefused)
{
    EXPECT_EQ(mem_free(nullptr), nullptr);
    EXPECT_EQ(mem_lock(nullptr), nullptr);
    EXPECT_EQ(mem_unlock(nullptr), 0);
    EXPECT_EQ(mem_size(nullptr), 0u);
    EXPECT_EQ(mem_realloc(nullptr, 10), nullptr);

    // Something that is not a handle of the table (and is never touched).
    alignas(16) unsigned char fake[64] = {};
    auto bogus = reinterpret_cast<MemHandle>(fake);
    EXPECT_FALSE(mem_is_handle(bogus));
    EXPECT_EQ(mem_lock(bogus), nullptr);
    EXPECT_EQ(mem_unlock(bogus), 0);
    EXPECT_EQ(mem_lock_count(bogus), 0);
    EXPECT_EQ(mem_size(bogus), 0u);
    EXPECT_EQ(mem_realloc(bogus, 10), nullptr);
    EXPECT_EQ(mem_free(bogus), bogus);  // refused: returned

    // A freed handle is unknown from then on.
    MemHandle h = mem_alloc(8);
    mem_free(h);
    EXPECT_EQ(mem_lock(h), nullptr);
    EXPECT_EQ(mem_free(h), h);
}

TEST(MemoryBlocks, TableIsSafeAcrossThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                MemHandle h = mem_alloc(16);
                static_cast<char*>(mem_lock(h))[0] = 1;
                mem_unlock(h);
                mem_realloc(h, 32);
                mem_free(h);
            }
        });
    for (std::thread& t : threads) t.join();
}

}  // namespace
}  // namespace platform
