#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

char* make(const char* text) { return host_string_build(nullptr, text, nullptr, 0); }

bool all_zero(const void* p, size_t n)
{
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

TEST(StringBuild, Contract)
{
    // No block, text and suffix: a new block holding both.
    char* s = host_string_build(nullptr, "ab", "cd", 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "abcd");
    // Appending in place: block = text.
    s = host_string_build(s, s, "ef", 0);
    EXPECT_STREQ(s, "abcdef");
    // Assigning another text.
    s = host_string_build(s, "x", nullptr, 0);
    EXPECT_STREQ(s, "x");
    // An empty suffix changes nothing.
    s = host_string_build(s, s, "", 0);
    EXPECT_STREQ(s, "x");
    // An empty text makes an empty string, not null.
    s = host_string_build(s, "", nullptr, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    // Text null, size > 0: a zeroed buffer of that size; the suffix is ignored.
    s = host_string_build(s, nullptr, "ignored", 40);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(all_zero(s, 40));
    // Block, no text, a suffix and size 0: freed, null.
    EXPECT_EQ(host_string_build(s, nullptr, "cd", 0), nullptr);
    // Nothing at all: null.
    EXPECT_EQ(host_string_build(nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(host_string_build(nullptr, nullptr, "cd", -5), nullptr);
    // No block, text null, size > 0: a new zeroed block.
    char* z = host_string_build(nullptr, nullptr, nullptr, 8);
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(all_zero(z, 8));
    host_free(z);
}

TEST(StringBuild, TextOrSuffixInsideTheBlockIsReadSafely)
{
    char* s = make("abcdef");
    s = host_string_build(s, s + 3, nullptr, 0);  // a tail of the block itself
    EXPECT_STREQ(s, "def");
    s = host_string_build(s, s, s, 0);  // append the text to itself
    EXPECT_STREQ(s, "defdef");
    s = host_string_build(s, "x", s + 4, 0);
    EXPECT_STREQ(s, "xef");
    host_free(s);
}

TEST(HeapBlocks, AllocFreeAndRealloc)
{
    // host_free_checked and host_free return null and skip null; the fill
    // pattern counts as never set.
    EXPECT_EQ(host_free_checked(nullptr), nullptr);
    EXPECT_EQ(host_free_checked(HOST_UNSET_BLOCK), nullptr);
    EXPECT_EQ(host_free(nullptr), nullptr);

    void* b = host_alloc_zeroed(HOST_UNSET_BLOCK, 64);  // the pattern is not freed
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(all_zero(b, 64));
    std::memset(b, 0x55, 64);
    b = host_alloc_zeroed(b, 16);  // the old block is freed
    EXPECT_TRUE(all_zero(b, 16));
    EXPECT_EQ(host_free_checked(b), nullptr);

    void* r = host_realloc_zeroed(nullptr, 10);  // n + 1 bytes
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(all_zero(r, 11));
    std::memset(r, 0x55, 11);
    r = host_realloc_zeroed(r, 100);
    EXPECT_TRUE(all_zero(r, 101));
    std::memset(r, 0x55, 101);
    r = host_realloc_zeroed(r, -7);  // one byte
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(static_cast<char*>(r)[0], 0);
    host_free(r);
}

}  // namespace
