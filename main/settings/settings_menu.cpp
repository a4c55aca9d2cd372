/*
 * Runs the settings menu as a loop over four page functions sharing one panel. Each turn clears
 * the panel, puts the page buttons on row 0 and hands control to the chosen page, which returns 1
 * for another turn or 0 to finish.
 */
#include "main/settings/settings_menu.h"

#include <cmath>

#include "main/host/input/input_source.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/view_services.h"
#include "main/settings/settings_page_kit.h"
#include "main/settings/settings_pages.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

void cmd_settings_menu()
{
    Xval* x = xv();
    if (x == nullptr || t() == nullptr) return;
    const double stored = t()->host_ini_read_double("c96tag", nullptr, nullptr, 3);
    // A fraction is cut off, so 2.9 opens page 2; nan or an infinite value opens page 3.
    int page = std::isfinite(stored) ? static_cast<int>(std::trunc(stored)) : 3;
    if (page < 0 || page > 3) page = 3;
    hw_panel_begin(kPanelRows, kPanelColumns, -1, -1);
    const std::string names[4] = {sj("画面ﾃﾞｻﾞｲﾝ"), sj("線の設定"), sj("文字設定"), sj("その他設定")};
    // Same order as the names, since the button's value is the index here.
    int (*const pages[4])(int*) = {cmd_screen_design, cmd_pen_settings, cmd_text_settings, cmd_other_settings};
    int again = 1;
    while (again == 1 && !host_exit_requested()) {
        t()->panel_clear_controls();
        const FloatBar* panel = x->panel_bar;
        // Read anew each turn because the screen design page can change this colour.
        hw_host_clear_panel_bitmaps(panel != nullptr ? panel->back_colour : 0);
        hw_panel_add_option_row(0, &page, 0, 2, names[0].c_str(), names[1].c_str(), names[2].c_str(),
                                names[3].c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        t()->panel_redraw_all();
        again = pages[page](&page);
        // The page can write this variable, which indexes the table next turn and is stored at the
        // end.
        if (page < 0 || page > 3) page = 3;
    }
    t()->panel_reset();
    t()->host_ini_write_double("c96tag", page, nullptr, nullptr);
    host_redraw_view();
    x->changed_flag = 1;
}

}  // namespace qv_settings
