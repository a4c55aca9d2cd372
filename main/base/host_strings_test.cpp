#include "main/base/host_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "main/base/basic_utils.h"

namespace {

void* fake(uintptr_t address) { return reinterpret_cast<void*>(address); }

class Registry : public ::testing::Test {
protected:
    int32_t on = 1;
    int32_t count = 0;
    int32_t capacity = 0;
    void** table = nullptr;

    void SetUp() override
    {
        HostStringRegistry r{&on, &count, &capacity, &table};
        host_bind_string_registry(&r);
    }
    void TearDown() override
    {
        host_free_all_tracked();
        host_bind_string_registry(nullptr);
    }
    std::vector<uintptr_t> entries() const
    {
        std::vector<uintptr_t> v;
        for (int32_t i = 0; i < count; ++i) v.push_back(reinterpret_cast<uintptr_t>(table[i]));
        return v;
    }
    void untrack_all_fakes(std::initializer_list<uintptr_t> addresses)
    {
        for (uintptr_t a : addresses) host_untrack_block(fake(a));
    }
};

TEST_F(Registry, SameBlockTwiceKeepsOneEntry)
{
    host_track_block(fake(100));
    host_track_block(fake(100));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host_untrack_block(fake(100)), 1);
    EXPECT_EQ(host_untrack_block(fake(100)), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host_untrack_block(nullptr), 1);
    host_track_block(nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(Registry, KeptSortedByAddress)
{
    host_track_block(fake(300));
    host_track_block(fake(100));
    host_track_block(fake(200));
    EXPECT_EQ(entries(), (std::vector<uintptr_t>{100, 200, 300}));
    host_track_block(fake(150));
    host_track_block(fake(400));
    host_track_block(fake(50));
    host_track_block(fake(200));
    EXPECT_EQ(entries(), (std::vector<uintptr_t>{50, 100, 150, 200, 300, 400}));
    // Removing from the middle, the front and the back; a miss between
    // entries gives 0.
    EXPECT_EQ(host_untrack_block(fake(250)), 0);
    EXPECT_EQ(host_untrack_block(fake(10)), 0);
    EXPECT_EQ(host_untrack_block(fake(500)), 0);
    EXPECT_EQ(host_untrack_block(fake(150)), 1);
    EXPECT_EQ(host_untrack_block(fake(50)), 1);
    EXPECT_EQ(host_untrack_block(fake(400)), 1);
    EXPECT_EQ(entries(), (std::vector<uintptr_t>{100, 200, 300}));
    EXPECT_EQ(table[3], nullptr);  // entries past the count are zero
    untrack_all_fakes({100, 200, 300});
}

TEST_F(Registry, ManyAddressesGrowTheTableInSteps)
{
    std::mt19937 rng(7);
    std::vector<uintptr_t> added;
    for (int i = 0; i < 2500; ++i) {
        uintptr_t a = (rng() % 100000 + 1) * 16;
        host_track_block(fake(a));
        added.push_back(a);
    }
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    EXPECT_EQ(entries(), added);
    EXPECT_EQ(capacity % 1000, 0);
    EXPECT_GE(capacity, count + 100);
    for (int32_t i = count; i < capacity; ++i) ASSERT_EQ(table[i], nullptr);
    for (uintptr_t a : added) ASSERT_EQ(host_untrack_block(fake(a)), 1);
    EXPECT_EQ(count, 0);
}

TEST_F(Registry, GrowthOnlyWhenFewerThanHundredFree)
{
    host_grow_tracking_table();
    EXPECT_EQ(capacity, 1000);
    host_grow_tracking_table();
    EXPECT_EQ(capacity, 1000);
    count = 900;  // exactly 100 free: no growth
    host_grow_tracking_table();
    EXPECT_EQ(capacity, 1000);
    count = 901;
    host_grow_tracking_table();
    EXPECT_EQ(capacity, 2000);
    count = 0;
}

TEST_F(Registry, AssignAndFree)
{
    char* s = host_string_assign(nullptr, "abc", nullptr, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(count, 1);
    s = host_string_assign(s, s, "def", 0);  // append in place
    EXPECT_STREQ(s, "abcdef");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table[0], s);
    char* z = host_string_assign(nullptr, nullptr, nullptr, 16);  // a zeroed block
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(count, 2);
    // Freeing through assign: removed and null.
    EXPECT_EQ(host_string_assign(z, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host_string_free(s), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host_string_free(nullptr), nullptr);
}

TEST_F(Registry, BlocksMadeElsewhereAreNeverFreed)
{
    char* host = host_string_assign(nullptr, "host", nullptr, 0);  // the table exists
    char* own = static_cast<char*>(std::malloc(8));
    std::strcpy(own, "mine");
    EXPECT_EQ(host_string_free(own), nullptr);
    EXPECT_STREQ(own, "mine");  // still allocated and intact
    // Assigning over a block that is not registered leaves it alone: the
    // result is a fresh registered block.
    char* s = host_string_assign(own, "taken over", nullptr, 0);
    EXPECT_STREQ(s, "taken over");
    EXPECT_NE(s, own);
    EXPECT_STREQ(own, "mine");
    EXPECT_EQ(count, 2);
    // Appending to it copies; freeing through assign frees nothing.
    char* t = host_string_assign(own, own, "!", 0);
    EXPECT_STREQ(t, "mine!");
    EXPECT_EQ(host_string_assign(own, nullptr, nullptr, 0), nullptr);
    EXPECT_STREQ(own, "mine");
    EXPECT_EQ(count, 3);
    std::free(own);
    host_string_free(t);
    host_string_free(s);
    host_string_free(host);
    EXPECT_EQ(count, 0);
}

TEST_F(Registry, AssignOverAStaticBufferLeavesItAlone)
{
    char* host = host_string_assign(nullptr, "host", nullptr, 0);  // the table exists
    static char fixed[16] = "fixed";
    char* s = host_string_assign(fixed, "new", nullptr, 0);  // no realloc of a static block
    EXPECT_STREQ(s, "new");
    EXPECT_STREQ(fixed, "fixed");
    host_string_free(s);
    host_string_free(host);
}

TEST_F(Registry, BeforeAnyTableExistsFreeingFreesAnyBlock)
{
    char* own = static_cast<char*>(std::malloc(8));
    EXPECT_EQ(host_string_free(own), nullptr);  // LeakSanitizer: really freed
    EXPECT_EQ(table, nullptr);
}

TEST_F(Registry, FreeAllReleasesEverything)
{
    for (int i = 0; i < 50; ++i) host_string_assign(nullptr, "x", nullptr, 0);
    EXPECT_EQ(count, 50);
    host_free_all_tracked();  // LeakSanitizer checks the blocks really went
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capacity, 0);
    EXPECT_EQ(table, nullptr);
}

TEST_F(Registry, TrackingOffRegistersNothingAndFreesAnything)
{
    on = 0;
    char* s = host_string_assign(nullptr, "abc", nullptr, 0);
    EXPECT_EQ(count, 0);
    host_track_block(s);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host_string_free(s), nullptr);  // freed although not registered
}

TEST(RegistryUnbound, TrackingIsOff)
{
    host_bind_string_registry(nullptr);
    char* s = host_string_assign(nullptr, "abc", nullptr, 0);
    ASSERT_NE(s, nullptr);
    host_track_block(s);
    EXPECT_EQ(host_untrack_block(s), 0);
    EXPECT_EQ(host_untrack_block(nullptr), 1);
    EXPECT_EQ(host_string_free(s), nullptr);  // frees it
    host_grow_tracking_table();
    host_free_all_tracked();
}

}  // namespace
