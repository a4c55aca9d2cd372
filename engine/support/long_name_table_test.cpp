#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/support/long_name_table.h"

namespace {

std::vector<std::string> long_name_table_test_shorts(const LongNameTable& table)
{
    std::vector<std::string> out;
    for (const LongNamePair& pair : table) out.emplace_back(pair.shortName.GetString());
    return out;
}

// The table against an array doing the same: pairs put in and taken out
// at any place, thousands of them (so that its runs are cut and emptied),
// stand where the array has them and are reached by their places.
TEST(LongNameTable, PairsStandWhereAnArrayWouldHoldThem)
{
    LongNameTable table;
    std::vector<std::string> model;
    std::mt19937 random(11);
    for (int step = 0; step < 6000; ++step) {
        const bool add = model.size() < 50 || random() % 3 != 0;
        if (add) {
            const std::size_t at = random() % (model.size() + 1);
            const std::string name = "n" + std::to_string(step);
            table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), {platform::CString(name.c_str()), "long"});
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), name);
        } else {
            const std::size_t at = random() % model.size();
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(table.size(), model.size()) << step;
    }
    EXPECT_EQ(long_name_table_test_shorts(table), model);
    for (std::size_t i = 0; i < model.size(); i += 97) EXPECT_EQ(std::string(table[i].shortName.GetString()), model[i]);
    EXPECT_EQ(std::string((table.end() - 1)->shortName.GetString()), model.back());

    // Taking away by a test keeps the order of the rest.
    const std::size_t gone = table.erase_if([](const LongNamePair& p) { return p.shortName.GetString()[1] == '1'; });
    const auto kept = std::erase_if(model, [](const std::string& s) { return s[1] == '1'; });
    EXPECT_EQ(gone, kept);
    EXPECT_EQ(long_name_table_test_shorts(table), model);

    // A copy is a table of its own.
    LongNameTable copy = table;
    copy.push_back({"last", "long"});
    EXPECT_EQ(copy.size(), table.size() + 1);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_EQ(std::string(copy[copy.size() - 1].shortName.GetString()), "last");
}

// Pairs added in any order keep both tables sorted, and each is found by
// its short and its long name.
TEST(LongNameTable, InsertedPairsAreFoundByBothNames)
{
    LongNameTable byShort, byLong;
    std::vector<int> order(3000);
    for (int i = 0; i < 3000; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    for (int i : order) {
        const std::string s = "s" + std::to_string(i), l = "l" + std::to_string(2999 - i);
        InsertNamePair(byShort, byLong, {platform::CString(s.c_str()), platform::CString(l.c_str())});
    }
    auto sorted = [](const LongNameTable& t, bool byLongName) {
        return std::is_sorted(t.begin(), t.end(), [byLongName](const LongNamePair& a, const LongNamePair& b) {
            return byLongName ? CompareMbcs(a.longName, b.longName) < 0 : CompareMbcs(a.shortName, b.shortName) < 0;
        });
    };
    EXPECT_TRUE(sorted(byShort, false));
    EXPECT_TRUE(sorted(byLong, true));
    for (int i = 0; i < 3000; i += 7) {
        const std::string s = "s" + std::to_string(i), l = "l" + std::to_string(2999 - i);
        const int at = SearchNamePairs(byShort, s.c_str(), false, -1);
        ASSERT_GE(at, 0) << s;
        EXPECT_EQ(std::string(byShort[static_cast<std::size_t>(at)].longName.GetString()), l);
        const int back = SearchNamePairs(byLong, l.c_str(), true, at);
        ASSERT_GE(back, 0) << l;
        EXPECT_EQ(std::string(byLong[static_cast<std::size_t>(back)].shortName.GetString()), s);
    }
    EXPECT_EQ(SearchNamePairs(byShort, "s3000", false, -1), -1);
}

}  // namespace
