// Books for the pageimage tests: a drawing at unit factor 1 and scale 1
// (so A4 cells are 1680 units and its paper 210 x 297), frames and page
// texts written through the host as the plug-in writes them.
#pragma once

#include <string>

#include "main/base/basic_utils.h"
#include "main/host/table/xproc.h"
#include "plugins/sheets/pageimage/page_grid.h"
#include "plugins/sheets/pageimage/page_texts.h"
#include "plugins/sheets/sheets_test_support.h"

namespace pageimage_test {

inline std::string book_number(double v)
{
    char out[512];
    host_format_number_into(v, 1, out);
    std::string t = out;
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

// An A4 portrait grid of `count` pages at (x, y), unit factor 1, scale 1.
inline pageimage::PageGrid a4_book(int count, double x, double y)
{
    pageimage::PageGrid g;
    g.paper = 5;
    g.count = count;
    g.rows = count;
    g.columns = 1;
    g.origin_x = x;
    g.origin_y = y;
    pageimage::lay_out_cells(g, 1, 1);
    return g;
}

class PageimageTest : public sheets_test::SheetsTest {
protected:
    PageimageTest() : SheetsTest({"pageimage"}) {}
    void SetUp() override
    {
        SheetsTest::SetUp();
        z->plot_scale = 1;
        z->print_scale = 1;
    }
    // A text on a layer, as the plug-in's control texts are written.
    int add_text(const std::string& text, double x, double y, int layer, int group = 1)
    {
        return host_xproc()->host_add_text(z, nullptr, 0, text.c_str(), 5, x, y, 3, 3, 0, 0, 0, 0, layer, group, 7,
                                           1);
    }
    int add_grid_text(const pageimage::PageGrid& g)
    {
        return add_text(pageimage::grid_text(g, z->print_scale, book_number), g.origin_x, g.origin_y,
                        pageimage::kFrameLayer);
    }
    void run_page_command(const char* command) { run(command, "pageimage.DLL"); }
    // The view window's centre.
    double view_centre_x() const { return (z->dwxmin + z->dwxmax) / 2; }
    double view_centre_y() const { return (z->dwymin + z->dwymax) / 2; }
};

}  // namespace pageimage_test
