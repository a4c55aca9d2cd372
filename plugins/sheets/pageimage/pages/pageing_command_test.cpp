// PAGEING as a user runs it: frames laid out from the creation panel, then
// pages inserted, deleted, cut and pasted, layers picked, numbering kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/host/table/plugin_abi.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using namespace pageimage;
using pageimage_test::BookRow;
using pageimage_test::PageimageTest;
using pageimage_test::rows_on;
using plugin_test::panel_cell;
using plugin_test::seen;

class Pageing : public PageimageTest {
protected:
    // Settings of an A4 portrait book of `count` pages.
    void a4_settings(int count)
    {
        write_settings("pageimage", "[PAGEING]\r\nsize_code=5\r\ntateyoko=0\r\npage_max_size=" + std::to_string(count) +
                                        "\r\npage_max_j=" + std::to_string(count) + "\r\npage_max_i=1\r\n");
    }
    // "作成" on the creation panel, a left click to confirm, then the right
    // button beside the full panel ends.
    void create_book()
    {
        const auto create = panel_cell(11, 2, 1);
        s.click(create.x, create.y).click(100, 100).right_click(100, 100);
        run("PAGEING", "pageimage.DLL");
    }
    std::vector<BookRow> rows() { return pageimage_test::book_rows(s.dump()); }
};

TEST_F(Pageing, CreatesTheFramesOfANewBook)
{
    a4_settings(3);
    create_book();
    const auto all = rows();
    const auto frame_texts = rows_on(all, "text", kFrameLayer);
    const auto frame_lines = rows_on(all, "line", kFrameLayer);
    const auto page_texts = rows_on(all, "text", kPageTextLayer);
    EXPECT_EQ(frame_lines.size(), 2u + 4u + 3u * 4u);
    EXPECT_EQ(page_texts.size(), 3u);
    ASSERT_EQ(frame_texts.size(), 7u);  // page labels twice each, the grid text
    EXPECT_EQ(frame_texts.back().text, "<~PAGEING=1680,1680,3,210,297,735,692,1,0,5,A4,0,0,0,3,1");
    for (const BookRow& t : page_texts) EXPECT_EQ(t.text, "C");
    // One group for all of it, one not used before.
    for (const BookRow& r : all) EXPECT_EQ(r.group, frame_lines[0].group);
    // The pan distances are a cell each way.
    EXPECT_EQ(x->setbl[9], 1680);
    // Both panels show their labels whole.
    ASSERT_FALSE(seen().panel_polls.empty());
    for (const auto& p : seen().panel_polls) EXPECT_EQ(plugin_test::labels_cut(p.controls, 32), "") << p.rows;
}

// A book of four A4 pages with its frames at (0, y0) and the view on the
// page whose cell holds y 0..1680 (page -y0 / 1680).
class PageingBook : public Pageing {
protected:
    void book(int count, double y0)
    {
        g = pageimage_test::a4_book(count, 0, y0);
        add_grid_text(g);
    }
    // A content line inside page k's cell (layer, a height within it).
    int line_on(int k, int layer, double height)
    {
        const Box c = cell_box(g, k);
        return host_xproc()->host_add_line(z, nullptr, 0, 100, c.y1 + height, 300, c.y1 + height, layer, 1, 1, 1);
    }
    int page_text_on(int k, const char* text)
    {
        const Box p = paper_box(g, k, 1, 1);
        return add_text(text, p.x1, p.y1, kPageTextLayer);
    }
    // The pages holding lines of a layer, in order of their height.
    std::vector<int> pages_of_lines(int layer)
    {
        std::vector<int> pages;
        for (const BookRow& r : rows_on(rows(), "line", layer)) pages.push_back(page_at_y(g, r.y1));
        std::sort(pages.begin(), pages.end());
        return pages;
    }
    // The control text of each page ("" none).
    std::vector<std::string> page_texts()
    {
        std::vector<std::string> t(g.count);
        for (const BookRow& r : rows_on(rows(), "text", kPageTextLayer)) {
            const int k = page_at_y(g, r.y1);
            if (k < g.count) t[k] = r.text;
        }
        return t;
    }
    // A button of the full panel, confirmed by a left click, then the
    // right button beside the panel ends.
    void full_panel_button(double column, int row)
    {
        const auto b = panel_cell(20, column, row);
        s.click(b.x, b.y).click(600, 470).right_click(0, 0);
        run("PAGEING", "pageimage.DLL");
    }
    PageGrid g;
};

TEST_F(PageingBook, CreatingFramesAgainKeepsEveryPagesFlags)
{
    book(4, -3 * 1680);
    page_text_on(1, "C,H1,L185");
    page_text_on(2, "C,L181,L194");
    full_panel_button(15, 4);  // "作成"
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"C", "C,H1,L185", "C,L181,L194", "C"}));
    EXPECT_EQ(rows_on(rows(), "text", kFrameLayer).size(), 4u * 2 + 1);
}

TEST_F(PageingBook, CreatingFramesCopiesPageZerosPageLayers)
{
    book(4, -3 * 1680);
    line_on(0, 181, 500);
    line_on(2, 182, 600);  // a page layer of page 2: replaced
    line_on(2, 5, 700);    // content: kept
    full_panel_button(15, 4);
    EXPECT_EQ(pages_of_lines(181), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(pages_of_lines(182).empty());
    EXPECT_EQ(pages_of_lines(5), (std::vector<int>{2}));
    // The copies stand where page 0's line stands on their page, each in a
    // group of its own.
    std::vector<int> groups;
    for (const BookRow& r : rows_on(rows(), "line", 181)) {
        EXPECT_EQ(r.x1, 100);
        EXPECT_EQ(r.y1 - cell_box(g, page_at_y(g, r.y1)).y1, 500);
        groups.push_back(r.group);
    }
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(std::unique(groups.begin(), groups.end()), groups.end());
}

TEST_F(PageingBook, InsertingMovesTheLastPageAboveTheLastFrame)
{
    book(4, -1680);  // the view on page 1
    line_on(0, 181, 500);
    line_on(1, 5, 100);
    line_on(3, 5, 200);
    page_text_on(1, "C,H1");
    full_panel_button(5, 2);  // "挿入"
    EXPECT_EQ(pages_of_lines(5), (std::vector<int>{2, 4}));
    // The new page 1 has page 0's template and no control text.
    EXPECT_EQ(pages_of_lines(181), (std::vector<int>{0, 1}));
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"", "", "C,H1", ""}));
    // No frame was added.
    EXPECT_EQ(rows_on(rows(), "text", kFrameLayer).size(), 1u);
}

TEST_F(PageingBook, DeletingLeavesTheLastCellEmpty)
{
    book(4, -1680);
    line_on(1, 5, 100);
    line_on(2, 5, 200);
    line_on(3, 6, 300);
    full_panel_button(1, 2);  // "削除"
    EXPECT_EQ(pages_of_lines(5), (std::vector<int>{1}));
    EXPECT_EQ(pages_of_lines(6), (std::vector<int>{2}));
}

TEST_F(PageingBook, CuttingTwiceKeepsOnlyTheSecondPageInTheBuffer)
{
    book(4, -1680);
    line_on(1, 5, 100);
    line_on(2, 6, 200);
    full_panel_button(10, 2);  // "切取"
    full_panel_button(10, 2);
    const auto in_buffer = [&](int layer) {
        int n = 0;
        for (const BookRow& r : rows_on(rows(), "line", layer)) n += r.x1 >= g.cell_width ? 1 : 0;
        return n;
    };
    EXPECT_EQ(in_buffer(5), 0);
    EXPECT_EQ(in_buffer(6), 1);
    EXPECT_TRUE(pages_of_lines(5).empty());
    // Pasting it back puts it on page 1 and moves nothing else.
    full_panel_button(15, 2);  // "切取挿入"
    EXPECT_EQ(in_buffer(6), 0);
    EXPECT_EQ(pages_of_lines(6), (std::vector<int>{1}));
}

TEST_F(PageingBook, PastingAnEmptyBufferStillShiftsThePagesUp)
{
    book(4, -1680);
    line_on(0, 5, 100);
    line_on(1, 6, 100);
    line_on(2, 7, 100);
    full_panel_button(15, 2);  // "切取挿入"
    EXPECT_EQ(pages_of_lines(5), (std::vector<int>{0}));
    EXPECT_EQ(pages_of_lines(6), (std::vector<int>{2}));
    EXPECT_EQ(pages_of_lines(7), (std::vector<int>{3}));
}

TEST_F(PageingBook, AnswersOtherThanALeftClickChangeNothing)
{
    book(4, -1680);
    line_on(1, 5, 100);
    const std::string before = s.dump();
    const auto b = panel_cell(20, 1, 2);  // "削除"
    s.click(b.x, b.y).right_click(600, 470).right_click(0, 0);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(s.dump(), before);
}

TEST_F(Pageing, FramesLeavingThe32BitRangeChangeNothing)
{
    z->plot_scale = 0.001;
    z->print_scale = 100;
    a4_settings(300);
    const std::string before = s.dump();
    const int warnings = seen().warnings;
    // "作成", confirmed, the message waits for a click, then the right
    // button beside the creation panel ends.
    const auto create = panel_cell(11, 2, 1);
    s.click(create.x, create.y).click(100, 100).click(100, 100).right_click(100, 100);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, warnings + 1);
    ASSERT_FALSE(seen().messages.empty());
    EXPECT_EQ(seen().messages.back(), "\x96\x87\x90\x94\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xE9\x82\xA9\x81""C"
                                 "\x90\xB8\x93x\x82\xAA\x8D\x82\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81""B");
}

TEST_F(PageingBook, HidingALayerOnAPageWritesItsControlText)
{
    book(4, -3 * 1680);  // the view (0..639, 0..479) on page 3
    line_on(3, 181, 100);
    const auto hide = panel_cell(20, 5, 15);  // "いらないレイヤ"
    s.click(hide.x, hide.y).click(200, 100).right_click(200, 100).right_click(200, 100);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"", "", "", "C,L181"}));
}

TEST_F(PageingBook, PickingOutsideThePageLayersWarns)
{
    book(4, -3 * 1680);
    line_on(3, 5, 100);
    const int warnings = seen().warnings;
    const auto hide = panel_cell(20, 5, 15);
    s.click(hide.x, hide.y).click(200, 100).right_click(200, 100).right_click(200, 100);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(seen().warnings, warnings + 1);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"", "", "", ""}));
}

// "Tp180-194" with layers 180..last_used holding lines: the active layer.
class PageLayerButton : public PageingBook {
protected:
    int active_after(int last_used)
    {
        book(4, 0);
        for (int n = 180; n <= last_used; ++n) line_on(0, n, 100 + n);
        const auto b = panel_cell(20, 10, 6);
        s.click(b.x, b.y);
        run("PAGEING", "pageimage.DLL");
        return z->active_layer;
    }
};

TEST_F(PageLayerButton, SkipsTheNumberLayer) { EXPECT_EQ(active_after(189), 180); }

TEST_F(PageLayerButton, TakesTheFirstFreeAboveIt) { EXPECT_EQ(active_after(190), 191); }

TEST_F(PageLayerButton, TakesTheFirstFree) { EXPECT_EQ(active_after(182), 183); }

TEST_F(PageingBook, NumberAndRuleButtonsChooseTheirLayers)
{
    book(4, 0);
    const auto b = panel_cell(20, 18, 6);  // "Pg190"
    s.click(b.x, b.y);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(z->active_layer, kNumberLayer);
}

}  // namespace

namespace {

using pageimage_test::PageimageTest;

class PageingVersion : public PageimageTest {};

// The runner gives every command the program's own version, which is
// above 2.310: "合本" stays on.
TEST_F(PageingVersion, ACurrentHostKeepsIt)
{
    add_grid_text(pageimage_test::a4_book(4, 0, 0));
    write_settings("pageimage", "[PAGEING]\r\nprint_page_type=1\r\n");
    x->host_version = QV_HOST_VERSION;
    s.right_click(600, 470);
    run("PAGEING", "pageimage.DLL");
    EXPECT_EQ(setting("pageimage", "PAGEING", "print_page_type", -1), 1);
}

}  // namespace
