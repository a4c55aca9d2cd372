// PAGEINDEX as a user runs it: a table of contents made from the blue marks
// over the pages' titles and dragged into place, and an existing table
// updated through the groups of its marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using namespace pageimage;
using pageimage_test::BookRow;
using pageimage_test::PageimageTest;
using pageimage_test::rows_on;

class PageIndex : public PageimageTest {
protected:
    void book(int count)
    {
        g = pageimage_test::a4_book(count, 0, -1680);
        add_grid_text(g);
    }
    // A title text 20 units high on page k and a blue line over it (a
    // text stands on its point and reaches towards smaller y).
    void titled(int k, const char* title, double height, int group = 0)
    {
        const double y = cell_box(g, k).y1 + height;
        if (title != nullptr)
            host_xproc()->host_add_text(z, nullptr, 0, title, 5, 300, y, 20, 20, 0, 0, 0, 0, 5, 1, 1, 1);
        host_xproc()->host_add_line(z, nullptr, 0, 305, y - 8, 325, y - 8, kIndexMarkLayer, group, 1, 1);
    }
    // A click beside the panel makes the table; a click places it.
    void make_index(const std::string& settings)
    {
        write_settings("pageimage", "[PAGEINDEX]\r\n" + settings);
        s.click(600, 470).click(100, 100);
        run("PAGEINDEX", "pageimage.DLL");
    }
    PageGrid g;
};

TEST_F(PageIndex, MarksBecomeEntriesOrderedByTheirHeight)
{
    book(4);
    titled(1, "Plan", 800);
    titled(1, "Intro", 400);
    titled(2, nullptr, 300);  // a mark without a title
    titled(3, "Hidden", 300);
    add_text("C,H1", paper_box(g, 3, 1, 1).x1, paper_box(g, 3, 1, 1).y1, kPageTextLayer);
    make_index("index_mode=1\r\n");
    const auto all = pageimage_test::book_rows(s.dump());
    std::vector<std::string> titles, numbers;
    std::vector<BookRow> entries;
    for (const BookRow& r : rows_on(all, "text", 0)) entries.push_back(r);
    ASSERT_EQ(entries.size(), 6u);
    for (size_t i = 0; i < entries.size(); i += 2) {
        titles.push_back(entries[i].text);
        numbers.push_back(entries[i + 1].text);
        // Placed at the click, one line pitch (5 mm) apart.
        EXPECT_EQ(entries[i].x1, 100);
        EXPECT_EQ(entries[i].y1, 100 + 5 * static_cast<double>(i / 2));
        EXPECT_EQ(entries[i + 1].x1, 250);  // 150 mm to the right
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Intro", "Plan", "ノータイトル"}));  // the dump shows UTF-8
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1", "2"}));
    // Each entry's purple and red circles share its blue mark's group.
    const auto marks = rows_on(all, "line", kIndexMarkLayer);
    const auto circles = rows_on(all, "arc", kIndexMarkLayer);
    ASSERT_EQ(circles.size(), 6u);
    std::vector<int> blue_groups, circle_groups;
    for (const BookRow& m : marks)
        if (page_at_y(g, m.y1) != 3) blue_groups.push_back(m.group);
    for (const BookRow& c : circles) circle_groups.push_back(c.group);
    std::sort(blue_groups.begin(), blue_groups.end());
    std::sort(circle_groups.begin(), circle_groups.end());
    EXPECT_EQ(std::unique(blue_groups.begin(), blue_groups.end()), blue_groups.end());
    std::vector<int> twice;
    for (int b : blue_groups) twice.insert(twice.end(), {b, b});
    EXPECT_EQ(circle_groups, twice);
}

TEST_F(PageIndex, AnUpdateRewritesTitlesAndPageNumbers)
{
    book(5);
    titled(3, "Roof", 300, 50);
    // An old entry of group 50: a purple circle on its title, a red one on
    // its number.
    host_xproc()->host_add_text(z, nullptr, 0, "Old", 5, 1000, 100, 20, 20, 0, 0, 0, 0, 5, 1, 1, 1);
    host_xproc()->host_add_arc(z, nullptr, 0, 1010, 92, 5, 0, 360, kIndexMarkLayer, 50, 3, 1);
    host_xproc()->host_add_text(z, nullptr, 0, "9", 5, 1200, 100, 20, 20, 0, 0, 0, 0, 5, 1, 1, 1);
    host_xproc()->host_add_arc(z, nullptr, 0, 1208, 92, 5, 0, 360, kIndexMarkLayer, 50, 2, 1);
    // A red mark of another group without a blue mark stays as it is.
    host_xproc()->host_add_text(z, nullptr, 0, "7", 5, 1400, 100, 20, 20, 0, 0, 0, 0, 5, 1, 1, 1);
    host_xproc()->host_add_arc(z, nullptr, 0, 1408, 92, 5, 0, 360, kIndexMarkLayer, 51, 2, 1);
    write_settings("pageimage", "[PAGEINDEX]\r\nindex_mode=0\r\n");
    s.click(600, 470);
    run("PAGEINDEX", "pageimage.DLL");
    std::vector<std::string> texts;
    for (const BookRow& r : rows_on(pageimage_test::book_rows(s.dump()), "text", 5)) texts.push_back(r.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "7", "Roof", "Roof"}));
}

TEST_F(PageIndex, WithoutBlueMarksAnEmptyTableIsPlaced)
{
    book(4);
    const std::string before = s.dump();
    make_index("index_mode=1\r\n");
    EXPECT_EQ(s.dump(), before);
}

TEST_F(PageIndex, TheRightButtonChangesNothing)
{
    book(4);
    titled(1, "Intro", 400);
    const std::string before = s.dump();
    s.right_click(600, 470);
    run("PAGEINDEX", "pageimage.DLL");
    EXPECT_EQ(s.dump(), before);
}

}  // namespace
