// Books for the pageimage tests: a drawing at unit factor 1 and scale 1
// (so A4 cells are 1680 units and its paper 210 x 297), frames and page
// texts written through the host as the plug-in writes them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/table/xproc.h"
#include "plugins/sheets/pageimage/pages/page_grid.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"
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

// A line, arc or text of a drawing dump.
struct BookRow {
    std::string kind;  // "line", "arc", "text"
    int layer = 0, group = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends, a text's point
    std::string text;
};

inline int book_field(const std::string& line, const char* name)
{
    const size_t at = line.find(std::string(" ") + name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + std::strlen(name) + 2);
}

inline std::vector<BookRow> book_rows(const std::string& dump)
{
    std::vector<BookRow> rows;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        BookRow r;
        r.kind = line.substr(0, line.find(' '));
        if (r.kind == "ktext") r.kind = "text";
        if (r.kind != "line" && r.kind != "text" && r.kind != "arc") continue;
        r.layer = book_field(line, "layer");
        r.group = book_field(line, "group");
        if (r.kind == "line") {
            const size_t p = line.find(") (") != std::string::npos ? line.find(") (") + 2 : line.rfind(" (") + 1;
            std::sscanf(line.c_str() + p, "(%lf,%lf)-(%lf,%lf)", &r.x1, &r.y1, &r.x2, &r.y2);
        } else if (r.kind == "text") {
            std::sscanf(line.c_str() + line.find("at=("), "at=(%lf,%lf)", &r.x1, &r.y1);
            const size_t q = line.find('"');
            if (q != std::string::npos) r.text = line.substr(q + 1, line.rfind('"') - q - 1);
        }
        rows.push_back(r);
    }
    return rows;
}

// The rows of a kind on a layer.
inline std::vector<BookRow> rows_on(const std::vector<BookRow>& rows, const char* kind, int layer)
{
    std::vector<BookRow> out;
    for (const BookRow& r : rows)
        if (r.kind == kind && r.layer == layer) out.push_back(r);
    return out;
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
