/*
 * Checks the name list of the host state: adding, finding, swapping into a requested place,
 * removing and growing. The tests read the list directly from the state record. With tracking on
 * they also count the host strings, so a name that was not freed shows up as a count above zero.
 */
#include "main/host/state/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"

namespace {

class NameList : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_allocate_state();
        host_xval()->alloc_tracking_on = 1;
    }
    void TearDown() override
    {
        // The list goes first, because host_free_name_list reaches it through the host state and
        // returns at once when there is none.
        host_free_name_list();
        host_release_state();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> v;
        const Xval* x = host_xval();
        for (int i = 0; i < x->name_list_count; ++i) v.push_back(x->name_list[i]);
        return v;
    }
};

TEST_F(NameList, LookupAddsAndSwapsIntoTheRequestedPlace)
{
    EXPECT_EQ(host_name_list_index("a", -1), 0);
    EXPECT_EQ(host_name_list_index("b", -1), 1);
    EXPECT_EQ(host_name_list_index("B", -1), 1);  // found ignoring case
    EXPECT_EQ(host_name_list_index("c", -1), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    // The new d is appended at 3 and then swapped with a at 0, so a ends up last.
    EXPECT_EQ(host_name_list_index("d", 0), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"d", "b", "c", "a"}));
    // b stands at 1, not at 0: a second b is added and swapped into place 0.
    EXPECT_EQ(host_name_list_index("b", 0), 0);
    // The second b went in at 4 and changed places with d.
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "b", "c", "a", "d"}));
    EXPECT_EQ(host_name_list_index("e", 99), 5);  // past the end: appended
    EXPECT_EQ(host_name_list_index(nullptr, -1), -1);
}

TEST_F(NameList, NamesAreHostStrings)
{
    host_name_list_index("x", -1);
    const Xval* x = host_xval();
    // Only the name counts here; the pointer array comes from realloc and is not a host string.
    EXPECT_EQ(x->alloc_table_count, 1);
    EXPECT_EQ(x->name_list_capacity, 100);
    EXPECT_EQ(host_name_list_remove("X"), 1);
    EXPECT_EQ(x->alloc_table_count, 0);
    // Removal also clears the slot that falls free at the end.
    EXPECT_EQ(x->name_list[0], nullptr);
}

TEST_F(NameList, RemovingMovesTheRestDown)
{
    for (const char* n : {"a", "b", "c"}) host_name_list_index(n, -1);
    EXPECT_EQ(host_name_list_remove("zz"), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(host_name_list_remove("B"), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(NameList, GrowsByHundredWhenFewerThanTenAreFree)
{
    // The first call finds capacity 0 below 0 + 10 and grows to 100; the last finds 89 names, and
    // 89 + 10 still fits.
    for (int i = 0; i < 90; ++i) host_name_list_index(std::to_string(i).c_str(), -1);
    EXPECT_EQ(host_xval()->name_list_capacity, 100);
    host_name_list_index("90", -1);  // 90 held, exactly 10 free: no growth before it
    EXPECT_EQ(host_xval()->name_list_capacity, 100);
    host_name_list_index("91", -1);  // 91 held, 9 free: grows
    EXPECT_EQ(host_xval()->name_list_capacity, 200);
    EXPECT_EQ(host_xval()->name_list_count, 92);
    host_free_name_list();
    EXPECT_EQ(host_xval()->name_list, nullptr);
    EXPECT_EQ(host_xval()->name_list_count, 0);
    EXPECT_EQ(host_xval()->name_list_capacity, 0);
    EXPECT_EQ(host_xval()->alloc_table_count, 0);
}

}  // namespace
