// PAGEH, a page navigator on a two-row panel, and PAGESAIDAI, the view
// fitted to the page at its centre.  Both may run inside another command:
// each makes its own grid the active one for its run and puts the one it
// found back at the end, so an interrupted PAGEING follows the view again.
#include <cstdio>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

constexpr const char* kNavPageLabel = "\xCD\xDF\xB0\xBC\xDE";  // ﾍﾟｰｼﾞ
constexpr const char* kNavStartLabel = "START";
constexpr const char* kNavLargestLabel = "\x8D\xC5\x91\xE5";  // 最大

// One run of a navigation command: its grid, active while it lives.
class NavigationRun {
public:
    NavigationRun() : previous_(active_grid())
    {
        set_active_grid(&grid_);
        grid_.selection.clear();
        grid_.bound_print = read_bound_print_setting();
        open_grid(grid_);
        grid_.current = page_at_view(grid_);
    }
    ~NavigationRun()
    {
        set_pan_distances(grid_);
        save_grid_settings(grid_);
        set_active_grid(previous_);
    }
    NavigationRun(const NavigationRun&) = delete;
    NavigationRun& operator=(const NavigationRun&) = delete;
    PageGrid& grid() { return grid_; }

private:
    PageGrid grid_;
    PageGrid* previous_;
};

void nav_build_panel(PageGrid& g, char* last_label, size_t size)
{
    plugkit::panel_open(2, 28);
    plugkit::add_int_row(0, kNavPageLabel, 0, nullptr, 0, 0, &g.current, nullptr, 0, kMaxPages - 1, 1, 0,
                         plugkit::kPlainNumber, 0, 12, 104);
    plugkit::add_control(0, 13, 17, plugkit::kPushButton, 0, kNavStartLabel, 0, 0, 0, 0, nullptr, nullptr, 111);
    std::snprintf(last_label, size, "%d", g.count - 1);
    plugkit::add_control(0, 18, 20, plugkit::kPushButton, 0, last_label, 0, 0, 0, 0, nullptr, nullptr, 112);
    plugkit::add_control(0, 23, 26, plugkit::kPushButton, 0, kNavLargestLabel, 0, 0, 0, 0, nullptr, nullptr, 109);
    const std::string paper_line = paper_description(g);
    plugkit::host<&Xproc::set_panel_text_cursor>(0.0, 1.0);
    plugkit::host<&Xproc::panel_append_text_plain>(paper_line.c_str(), 28);
    plugkit::panel_show();
}

}  // namespace

std::string paper_description(const PageGrid& g)
{
    // "%s%s%s×%s縮尺1/%s精度%s"
    return std::string(paper_name(g.paper)) + (g.orientation == 1 ? "\x89\xA1" /* 横 */ : "\x8F""c" /* 縦 */) +
           host_number(g.paper_width) + "\x81~" + host_number(g.paper_height) + "\x8Fk\x8E\xDA""1/" +
           host_number(book_scale()) + "\x90\xB8\x93x" + host_number(book_unit_factor());
}

void run_pageh()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar != nullptr && bar->shown != 0) {
        plugkit::warning_sound();
        return;
    }
    book_default_scale();
    NavigationRun run;
    PageGrid& g = run.grid();
    const PaperSize shown = paper_size(g.paper, g.orientation);
    g.paper_width = shown.width;
    g.paper_height = shown.height;
    char last_label[16] = {};
    nav_build_panel(g, last_label, sizeof last_label);
    while (plugkit::panel_input("") && !plugkit::host_closing()) {
        switch (plugkit::panel_key()) {
        case 104:
            go_to_page(g, g.current);
            plugkit::host<&Xproc::host_redraw_view>();
            break;
        case 109:
            show_page_layers(g, g.current, false);
            zoom_to_page(g, g.current);
            plugkit::host<&Xproc::host_redraw_view>();
            break;
        case 111:
            go_to_page(g, 0);
            plugkit::host<&Xproc::host_redraw_view>();
            break;
        case 112:
            go_to_page(g, g.count - 1);
            plugkit::host<&Xproc::host_redraw_view>();
            break;
        default:
            break;
        }
    }
    plugkit::panel_close();
}

void run_pagesaidai()
{
    NavigationRun run;
    PageGrid& g = run.grid();
    zoom_to_page(g, g.current);
    plugkit::host<&Xproc::host_redraw_view>();
}

}  // namespace pageimage
