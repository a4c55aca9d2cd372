// The hw_ wrappers: each calls its slot of the module's table with its own
// arguments and returns the slot's result unchanged.
#include "main/host/table/host_wrappers.h"

#include <gtest/gtest.h>

#include "main/host/state/host_state.h"

namespace {

struct HostWrappersSeen {
    int key = 0;
    const int32_t* words = nullptr;
    int start = 0;
};
HostWrappersSeen g_host_wrappers_seen;

class Wrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_host_wrappers_seen = HostWrappersSeen{};
        hw_set_table(&table);
    }
    void TearDown() override { hw_set_table(nullptr); }
    Xproc table{};
};

TEST_F(Wrappers, TheWordSearchKeyIsNarrowedTo16Bits)
{
    table.host_find_word_in_primitive_array = [](const int32_t* words, int key, int start) {
        g_host_wrappers_seen = HostWrappersSeen{key, words, start};
        return 42;
    };
    const int32_t words[2] = {1, 2};
    EXPECT_EQ(hw_host_find_word_in_primitive_array(words, static_cast<uint16_t>(0x12345), 7), 42);
    EXPECT_EQ(g_host_wrappers_seen.key, 0x2345);
    EXPECT_EQ(g_host_wrappers_seen.words, words);
    EXPECT_EQ(g_host_wrappers_seen.start, 7);
}

TEST_F(Wrappers, DoubleServicesComeBackUnchanged)
{
    table.xtov_function = [](ZumenRecord*, const char*, double v, const char*) { return v * 3; };
    table.host_ini_read_double = [](const char*, const char*, const char*, double d) { return d; };
    table.host_atan_degrees = [](double y, double x) { return y - x; };
    table.host_random = [](int) { return 0.1234567890123; };
    EXPECT_EQ(hw_xtov_function(nullptr, "k", 1.5, nullptr), 4.5);
    EXPECT_EQ(hw_host_ini_read_double("k", nullptr, nullptr, -1e-300), -1e-300);
    EXPECT_EQ(hw_host_atan_degrees(10.25, 0.25), 10.0);
    EXPECT_EQ(hw_host_random(0), 0.1234567890123);
}

TEST_F(Wrappers, ArgumentsGoThroughInOrder)
{
    table.host_access_user_ints = [](int a, int b, int c, int d) { return a * 1000 + b * 100 + c * 10 + d; };
    table.host_draw_box_in_view = [](double x1, double y1, double x2, double y2, int c,
                                     const char* kind, int second) {
        return static_cast<int>(x1 + y1 * 2 + x2 * 4 + y2 * 8) + c * 100 + kind[0] + second;
    };
    EXPECT_EQ(hw_host_access_user_ints(1, 2, 3, 4), 1234);
    EXPECT_EQ(hw_host_draw_box_in_view(1, 1, 1, 1, 2, "\x01", 3), 15 + 200 + 1 + 3);
}

TEST(WrappersInTheProgram, WithoutATableOfTheirOwnTheyUseTheHostsTable)
{
    hw_set_table(nullptr);
    EXPECT_EQ(hw_table(), host_xproc());
}

}  // namespace
