// PAGESAIDAI and PAGEH as a user runs them: the view fitted to the page at
// its centre, and the navigator's buttons moving between pages.
#include <gtest/gtest.h>

#include "main/host/table/float_bar_record.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using namespace pageimage;
using pageimage_test::PageimageTest;
using plugin_test::panel_cell;
using plugin_test::seen;

class PageNavigation : public PageimageTest {};

// The view shows the whole paper of page k (extended 3 mm below) and is
// centred on it.
void expect_view_on_paper(const ZumenRecord* z, const PageGrid& g, int k)
{
    const Box p = paper_box(g, k, 1, 1);
    const double bottom = p.y1 - 3;
    EXPECT_LE(z->dwxmin, p.x1 + 0.5);
    EXPECT_GE(z->dwxmax, p.x2 - 0.5);
    EXPECT_LE(z->dwymin, bottom + 0.5);
    EXPECT_GE(z->dwymax, p.y2 - 0.5);
    EXPECT_NEAR((z->dwxmin + z->dwxmax) / 2, (p.x1 + p.x2) / 2, 1.0);
    EXPECT_NEAR((z->dwymin + z->dwymax) / 2, (bottom + p.y2) / 2, 1.0);
    // Fitted: the paper fills the view one way.
    EXPECT_TRUE(std::abs((z->dwymax - z->dwymin) - (p.y2 - bottom)) < 2 ||
                std::abs((z->dwxmax - z->dwxmin) - (p.x2 - p.x1)) < 2);
}

TEST_F(PageNavigation, PageSaidaiFitsThePageAtTheViewCentre)
{
    const PageGrid g = pageimage_test::a4_book(10, 0, 0);
    add_grid_text(g);
    const Box c3 = cell_box(g, 3);
    host_xproc()->host_set_view_window(z, c3.x1, c3.y1 + 100, c3.x2, c3.y1 + 1000, 5);
    run_page_command("PAGESAIDAI");
    expect_view_on_paper(z, g, 3);
    // The pan distances are one cell each way, in millimetres.
    EXPECT_EQ(x->setbl[8], 1680);
    EXPECT_EQ(x->setbl[9], 1680);
    // The grid settings are kept for drawings without frames.
    EXPECT_EQ(setting("pageimage", "PAGEING", "flame_height", -1), 1680);
    EXPECT_EQ(setting("pageimage", "PAGEING", "page_max_size", -1), 10);
}

TEST_F(PageNavigation, PageSaidaiWithoutFramesUsesTheSettingsAtTheDefaultOrigin)
{
    write_settings("pageimage",
                   "[PAGEING]\r\nflame_width=1680\r\nflame_height=1680\r\npage_max_size=4\r\npage_width=210\r\n"
                   "page_height=297\r\npage_offset_x=735\r\npage_offset_y=692\r\npage_max_j=4\r\npage_max_i=1\r\n");
    run_page_command("PAGESAIDAI");
    // The view (near y 0) lies far above the default origin: the last page.
    PageGrid g = pageimage_test::a4_book(4, kDefaultOriginX, kDefaultOriginY);
    g.offset_x = 735;
    g.offset_y = 692;
    expect_view_on_paper(z, g, 3);
}

TEST_F(PageNavigation, PageSaidaiWithoutAnyGridOnlyWarns)
{
    const double before = z->dwymin;
    const int warnings = seen().warnings;
    run_page_command("PAGESAIDAI");
    EXPECT_EQ(z->dwymin, before);
    EXPECT_EQ(seen().warnings, warnings + 1);
}

TEST_F(PageNavigation, UnusableGridTextFallsBackToTheSettingsWithAWarning)
{
    add_text("<~PAGEING=1680,1680,10,210,297,735,692,0,0,5,A4,0,0,0,10,1", 0, 0, kFrameLayer);
    const int warnings = seen().warnings;
    run_page_command("PAGESAIDAI");
    EXPECT_GE(seen().warnings, warnings + 1);
    // The scale of the text did not reach the drawing.
    EXPECT_EQ(z->print_scale, 1);
}

// The default view (y 0..479) lies on page 2 of a book of six pages
// starting lower; a button of PAGEH, then the right button beside the
// panel ends: the page the view shows.
class PageHButtons : public PageNavigation {
protected:
    int page_after(double column)
    {
        const PageGrid g = pageimage_test::a4_book(6, 0, -3600);
        add_grid_text(g);
        EXPECT_EQ(page_at_y(g, view_centre_y()), 2);
        const auto button = panel_cell(2, column, 0);
        s.click(button.x, button.y).right_click();
        run_page_command("PAGEH");
        return page_at_y(g, view_centre_y());
    }
};

TEST_F(PageHButtons, StartGoesToTheFirstPage) { EXPECT_EQ(page_after(15), 0); }

TEST_F(PageHButtons, TheLastPagesButtonGoesToIt) { EXPECT_EQ(page_after(19), 5); }

TEST_F(PageHButtons, LargestFitsTheCurrentPage)
{
    EXPECT_EQ(page_after(24), 2);
    expect_view_on_paper(z, pageimage_test::a4_book(6, 0, -3600), 2);
}

TEST_F(PageNavigation, PageHWhileAPanelIsShownOnlyBeeps)
{
    ASSERT_NE(x->panel_bar, nullptr);
    const PageGrid g = pageimage_test::a4_book(6, 0, -3600);
    add_grid_text(g);
    x->panel_bar->shown = 1;
    const int warnings = seen().warnings;
    const double before = view_centre_y();
    run_page_command("PAGEH");
    x->panel_bar->shown = 0;
    EXPECT_EQ(seen().warnings, warnings + 1);
    EXPECT_EQ(view_centre_y(), before);
}

}  // namespace
