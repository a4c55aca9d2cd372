#include "main/base/result_ring.h"

#include <gtest/gtest.h>

#include <string>

#include "main/base/basic_utils.h"

namespace {

TEST(ResultRing, TextsStayValidFor251Results)
{
    host_ring_free_all();
    const char* first = host_ring_store("first");
    std::string kept[HOST_RING_LAST_USED];
    const char* ptrs[HOST_RING_LAST_USED];
    for (int i = 0; i < HOST_RING_LAST_USED; ++i) {
        kept[i] = std::to_string(i);
        kept[i].insert(0, 1, 't');
        ptrs[i] = host_ring_store(kept[i].c_str());
    }
    // 250 further results: the first is still intact, as are all others.
    EXPECT_STREQ(first, "first");
    for (int i = 0; i < HOST_RING_LAST_USED; ++i) EXPECT_STREQ(ptrs[i], kept[i].c_str());
    // The 251st further result reuses the first entry.
    const char* again = host_ring_store("reused");
    EXPECT_STREQ(again, "reused");
    EXPECT_STREQ(ptrs[0], "t0");
    host_ring_free_all();
}

TEST(ResultRing, StoringARingTextAndNull)
{
    host_ring_free_all();
    const char* a = host_ring_store("abc");
    const char* b = host_ring_store(a);
    EXPECT_STREQ(b, "abc");
    EXPECT_STREQ(host_ring_store(nullptr), "");
    // A text stored into the entry it came from (after a full turn).
    const char* x = host_ring_store("turn");
    for (int i = 0; i < HOST_RING_LAST_USED; ++i) host_ring_store("-");
    EXPECT_STREQ(host_ring_store(x), "turn");
    host_ring_free_all();
}

}  // namespace
