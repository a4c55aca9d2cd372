/*
 * Checks with a recording sink that the file reaches the drawing's record and that a title is set
 * only while a sink is installed.
 */
#include "main/shell/view/view_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/store/scoped_drawing.h"

namespace {

std::vector<std::pair<std::string, int>> g_titles;
void record_title(const char* path, int modified) { g_titles.push_back({path, modified}); }

TEST(ViewTitle, RecordsTheFileAndSetsTheTitleWhenThereIsAView)
{
    ScopedDrawing d;
    g_titles.clear();
    set_view_title_sink(nullptr);
    EXPECT_EQ(set_open_file_and_title(d.get(), "C:\\work\\plan.gyw", nullptr, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_STREQ(d->file_path, "C:\\work\\plan.gyw");
    EXPECT_TRUE(g_titles.empty());

    set_view_title_sink(record_title);
    // Only a name is given, so the title must come from the record's path; flag 5 arrives as 1.
    EXPECT_EQ(set_open_file_and_title(d.get(), nullptr, nullptr, nullptr, "next", nullptr, 5), 1);
    EXPECT_STREQ(d->file_name, "next");
    ASSERT_EQ(g_titles.size(), 1u);
    EXPECT_EQ(g_titles[0].first, d->file_path);
    EXPECT_EQ(g_titles[0].second, 1);
    EXPECT_EQ(set_open_file_and_title(nullptr, "x", nullptr, nullptr, nullptr, nullptr, 0), 0);
    // The null drawing returned before the sink was reached.
    EXPECT_EQ(g_titles.size(), 1u);
    set_view_title_sink(nullptr);
}

}  // namespace
