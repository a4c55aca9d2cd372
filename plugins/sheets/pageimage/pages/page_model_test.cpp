// The page model of pageimage without a host: paper sizes and cells, the
// grid and page control texts written and read back, numbering, and the
// print selection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/library_strings.h"
#include "plugins/sheets/pageimage/pages/page_grid.h"
#include "plugins/sheets/pageimage/pages/page_selection.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"

namespace {

using namespace pageimage;

// The host's number formatter in its width-1 mode, as the plug-in uses it.
std::string model_number(double v)
{
    char out[512];
    // Does what host_number does with the host's string, including the removal of leading blanks,
    // so that grid texts compare character by character.
    host_format_number_into(v, 1, out);
    std::string t = out;
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

PageGrid a4_portrait_book()
{
    PageGrid g;
    g.paper = 5;
    g.orientation = 0;
    g.count = 10;
    g.rows = 10;
    g.columns = 1;
    // These values give the round cell of 168000000 units that the tests below quote.
    lay_out_cells(g, 0.001, 100);
    return g;
}

TEST(PageModel, PaperTableKeepsItsListedValues)
{
    EXPECT_STREQ(paper_name(0), "Free");
    EXPECT_STREQ(paper_name(1), "A0");
    EXPECT_STREQ(paper_name(20), "B9");
    EXPECT_EQ(paper_long_side(1), 1188);
    EXPECT_EQ(paper_long_side(11), 1455);
    EXPECT_EQ(paper_long_side(12), 1028);
    EXPECT_EQ(pdf_paper_long_side(0), 502);
    EXPECT_EQ(pdf_paper_long_side(1), 1188);
    // The loop starts at 0 so that "Free" is held to the same rule as the named papers.
    for (int i = 0; i < kPaperCount; ++i) {
        const PaperSize p = paper_size(i, 0);
        EXPECT_EQ(p.height, paper_long_side(i));
        EXPECT_EQ(p.width, round_half_away(paper_long_side(i) / std::sqrt(2.0))) << i;
        const PaperSize l = paper_size(i, 1);
        EXPECT_EQ(l.width, p.height);
        EXPECT_EQ(l.height, p.width);
    }
    // A known A4 width checks the result apart from the formula repeated in the loop.
    EXPECT_EQ(paper_size(5, 0).width, 210);  // A4
    EXPECT_EQ(checked_paper(0), 2);
    EXPECT_EQ(checked_paper(21), 2);
    EXPECT_EQ(checked_paper(-3), 2);
    EXPECT_EQ(checked_paper(20), 20);
}

TEST(PageModel, CellsOfA4PortraitAndA0Landscape)
{
    const PageGrid g = a4_portrait_book();
    EXPECT_EQ(g.paper_width, 210);
    EXPECT_EQ(g.paper_height, 297);
    EXPECT_EQ(g.cell_width, 168000000.0);
    EXPECT_EQ(g.cell_height, 168000000.0);
    EXPECT_EQ(g.offset_x, 73500000.0);  // (168e6 - 21e6) / 2
    EXPECT_EQ(g.offset_y, 69150000.0);  // (168e6 - 29.7e6) / 2
    PageGrid a0;
    a0.paper = 1;
    a0.orientation = 1;
    lay_out_cells(a0, 0.001, 100);
    EXPECT_EQ(a0.paper_width, 1188);
    // 3 x 1188 = 3564 mm is more than two steps of 1680, so the width takes three, 5040.
    EXPECT_EQ(a0.cell_width, 5040 / 0.001 * 100);
    EXPECT_EQ(a0.cell_height, 3360 / 0.001 * 100);  // 3 x 840 = 2520: two steps
}

TEST(PageModel, PagesOfTheirCells)
{
    PageGrid g = a4_portrait_book();
    // An origin other than 0 shows up any function that leaves it out.
    g.origin_y = 1000;
    const Box c3 = cell_box(g, 3);
    EXPECT_EQ(c3.y1, 1000 + 3 * g.cell_height);
    // One unit inside each edge, because a point on the upper edge already belongs to the next
    // page.
    EXPECT_EQ(page_at_y(g, c3.y1 + 1), 3);
    EXPECT_EQ(page_at_y(g, c3.y2 - 1), 3);
    EXPECT_EQ(page_at_y(g, -1e12), 0);
    // 1e12 lies thousands of cells up, so the limit to the last index, 9, decides the result.
    EXPECT_EQ(page_at_y_limited(g, 1e12), 9);
    const Box paper = paper_box(g, 2, 0.001, 100);
    // origin_x keeps its default of 0, so the offset alone remains.
    EXPECT_EQ(paper.x1, g.offset_x);
    EXPECT_EQ(paper.y1, 1000 + 2 * g.cell_height + g.offset_y);
    EXPECT_EQ(paper.x2 - paper.x1, 21000000.0);
    EXPECT_EQ(paper.y2 - paper.y1, 29700000.0);
    const Box buffer = buffer_box(g);
    EXPECT_EQ(buffer.x1, g.cell_width);
    EXPECT_EQ(buffer.y1, 1000);
}

TEST(PageModel, GridTextWrittenAndReadBack)
{
    const PageGrid g = a4_portrait_book();
    const std::string t = grid_text(g, 100, model_number);
    // The order is cell size, page count, paper size, offsets, scale, orientation, paper index and
    // name, first and last of the range, start number, rows, columns. Drawings hold this text, so
    // a change here affects reading existing ones.
    EXPECT_EQ(t, "<~PAGEING=168000000,168000000,10,210,297,73500000,69150000,100,0,5,A4,0,0,0,10,1");
    GridFields f;
    ASSERT_TRUE(read_grid_text(t, xtov_split_token, f));
    PageGrid back;
    apply_grid_fields(back, f);
    // Writing the copied grid again compares all the fields the text carries at once.
    EXPECT_EQ(grid_text(back, f.scale, model_number), t);
    EXPECT_EQ(f.scale, 100);
    // Letters of the prefix in any case; rows or columns 0; paper 0.
    ASSERT_TRUE(read_grid_text("<~pageing=10,20,4,210,297,1,2,50,1,0,Free,1,3,5,0,0", xtov_split_token, f));
    EXPECT_EQ(f.paper, 2);
    // Rows and columns of 0 are replaced by the page count in a single column, 4 by 1.
    EXPECT_EQ(f.rows, 4);
    EXPECT_EQ(f.columns, 1);
    EXPECT_EQ(f.orientation, 1);
    EXPECT_EQ(f.range_first, 1);
    EXPECT_EQ(f.range_last, 3);
    EXPECT_EQ(f.start_number, 5);
    EXPECT_EQ(f.scale, 50);
}

TEST(PageModel, UnusableGridTextsAreNoGrid)
{
    GridFields f;
    // Apart from the last three, each text spoils one field of an otherwise complete one, so a
    // failure points to a single check. 1e999 is too large for a double.
    for (const char* bad : {
             "<~PAGEING=10,20,4,210,297,1,2,0,0,5,A4,0,0,0,4,1",      // scale 0
             "<~PAGEING=10,20,4,210,297,1,2,-100,0,5,A4,0,0,0,4,1",   // scale below 0
             "<~PAGEING=10,20,0,210,297,1,2,100,0,5,A4,0,0,0,4,1",    // no page
             "<~PAGEING=10,20,301,210,297,1,2,100,0,5,A4,0,0,0,4,1",  // too many
             "<~PAGEING=nan,20,4,210,297,1,2,100,0,5,A4,0,0,0,4,1",
             "<~PAGEING=10,inf,4,210,297,1,2,100,0,5,A4,0,0,0,4,1",
             "<~PAGEING=10,20,4,210,297,1e999,2,100,0,5,A4,0,0,0,4,1",
             "<~PAGEING=0,20,4,210,297,1,2,100,0,5,A4,0,0,0,4,1",  // no cell
             "<~PAGEING=",
             "<~PAGEIN=10,20,4,210,297,1,2,100,0,5,A4,0,0,0,4,1",
             "",
         })
        EXPECT_FALSE(read_grid_text(bad, xtov_split_token, f)) << bad;
}

TEST(PageModel, PageTextsReadAndWritten)
{
    PageRecord p;
    // p was never reset and starts with all layers hidden, so the reader itself has to show the
    // layers that the text does not name.
    read_page_text("C,H1,L181,L194", xtov_split_token, p);
    EXPECT_EQ(p.not_printed, 1);
    for (int n = kFirstPageLayer; n <= kLastPageLayer; ++n) EXPECT_EQ(p.shows(n), n != 181 && n != 194) << n;
    EXPECT_EQ(page_text(p), "C,H1,L181,L194");
    // Layers 179 and 195 lie just outside the page layers, X3 is no known field and the last L has
    // no number: all are ignored. The missing H1 also shows that the earlier state is cleared.
    read_page_text("C,L179,L195,X3,L", xtov_split_token, p);
    EXPECT_EQ(p.not_printed, 0);
    EXPECT_EQ(page_text(p), "C");
    PageRecord q;
    reset_page(q);
    q.not_printed = 1;
    q.layer_shown[185] = 0;
    EXPECT_EQ(page_text(q), "C,H1,L185");
    // A page without a text prints and shows all.
    read_page_text("", xtov_split_token, q);
    EXPECT_EQ(page_text(q), "C");
}

TEST(PageModel, Numbering)
{
    PageGrid g;
    g.count = 5;
    g.start_number = 1;
    // The page left out takes no number, so the page after it continues with 3.
    g.pages[2].not_printed = 1;
    number_pages(g);
    const int expected[] = {1, 2, kNotPrintedNumber, 3, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.pages[i].printed_number, expected[i]) << i;
    g.pages[2].not_printed = 0;
    // The page at range_first gets the start number: page 2 prints 1 - 2 + 2 = 1, and the pages
    // before it count down to 0 and -1.
    g.range_first = 2;
    number_pages(g);
    EXPECT_EQ(g.pages[0].printed_number, -1);
    EXPECT_EQ(g.pages[1].printed_number, 0);
    EXPECT_EQ(g.pages[2].printed_number, 1);
}

TEST(PageModel, NumbersFromAnyGridTextStayWithinTheIntRange)
{
    // A hand-edited grid text may hold any ints in its numbering fields:
    // the printed numbers saturate instead of wrapping.
    struct Case {
        const char* fields;  // range first, range last, start number
        int first, second;   // the printed numbers of pages 0 and 1
    };
    // The first case gives 0 + 2147483648, one above the largest int. In the fourth, page 0 falls
    // one below the smallest int and is held there, while page 1 reaches it exactly. In the last
    // the two large values cancel to 0 and 1, so only the final sum may be limited, not its parts.
    const Case cases[] = {
        {"-2147483648,0,0", 2147483647, 2147483647},
        {"-9999999999,0,2147483647", 2147483647, 2147483647},
        {"2147483647,0,-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"1,5,-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483647,0,2147483647", 0, 1},
    };
    for (const Case& c : cases) {
        GridFields f;
        // The page count of 2 is there so that pages 0 and 1 are both numbered.
        ASSERT_TRUE(read_grid_text(std::string("<~PAGEING=10,20,2,210,297,1,2,50,0,5,A4,") + c.fields + ",0,0",
                                   xtov_split_token, f))
            << c.fields;
        PageGrid g;
        apply_grid_fields(g, f);
        number_pages(g);
        EXPECT_EQ(g.pages[0].printed_number, c.first) << c.fields;
        EXPECT_EQ(g.pages[1].printed_number, c.second) << c.fields;
    }
}

// A book of six pages numbered 1..6 with the page at index 4 not printed:
// numbers 1, 2, 3, 4, -99, 5.
PageGrid numbered_book()
{
    PageGrid g;
    g.count = 6;
    g.start_number = 1;
    g.pages[4].not_printed = 1;
    // Has to follow the not_printed change, since plain numbers in a selection are matched against
    // the printed numbers.
    number_pages(g);
    return g;
}

// Character i stands for the page at index i, so a failed comparison shows which pages differ.
std::string selected_of(const PageGrid& g)
{
    std::string s;
    for (int i = 0; i < g.count; ++i) s += g.pages[i].selected ? '1' : '0';
    return s;
}

TEST(PageModel, SelectionTexts)
{
    struct Case {
        const char* text;
        int count;
        const char* selected;
        int smallest, largest;
    };
    // A plain number means a printed number and a starred one a page index: "3" picks index 2,
    // "*3" picks index 3, which prints as 4. Smallest and largest are printed numbers, 9999 and -1
    // when nothing is selected. "1-1000000" leaves out the page not printed, while "*0-*99999"
    // takes it and so has -99 as its smallest. The reversed "5-2" selects only 5.
    const Case cases[] = {
        {"3", 1, "001000", 3, 3},
        {"*3", 1, "000100", 4, 4},
        {"2-4,*0", 4, "111100", 1, 4},
        {"5-2", 1, "000001", 5, 5},
        {"", 0, "000000", 9999, -1},
        {" , ,", 0, "000000", 9999, -1},
        {"\"2\" - \"3\"", 2, "011000", 2, 3},
        {"1-1000000", 5, "111101", 1, 5},
        {"*0-*99999", 6, "111111", kNotPrintedNumber, 5},
        {"*-5-*2", 3, "111000", 1, 3},
        {"7", 0, "000000", 9999, -1},
        {"0", 0, "000000", 9999, -1},
    };
    for (const Case& c : cases) {
        // A new book for each case, so no selection carries over from the one before.
        PageGrid g = numbered_book();
        EXPECT_EQ(parse_selection(c.text, g), c.count) << c.text;
        EXPECT_EQ(selected_of(g), c.selected) << c.text;
        EXPECT_EQ(g.smallest_selected, c.smallest) << c.text;
        EXPECT_EQ(g.largest_selected, c.largest) << c.text;
    }
}

TEST(PageModel, SelectionPicksTheLastPageOfANumber)
{
    PageGrid g;
    g.count = 4;
    g.start_number = 1;
    g.range_first = 2;  // numbers -1, 0, 1, 2
    number_pages(g);
    // Set by hand after the numbering, as number_pages gives printed pages rising numbers. Indexes
    // 2 and 3 now both carry 1, and only index 3 may be selected.
    g.pages[3].printed_number = 1;  // two pages carry 1
    EXPECT_EQ(parse_selection("1", g), 1);
    EXPECT_EQ(selected_of(g), "0001");
}

TEST(PageModel, BoundPdfNames)
{
    EXPECT_EQ(bound_pdf_name("plan", 2, 3), "plan(2-3).pdf");
    // When both ends are equal the name carries one number instead of a range.
    EXPECT_EQ(bound_pdf_name("plan", 2, 2), "plan(2).pdf");
}

}  // namespace
