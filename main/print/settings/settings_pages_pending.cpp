// Pages of the settings menu that are not there yet: a notice row, and the
// page waits like the others.
#include "main/print/settings/settings_page_kit.h"
#include "main/print/settings/settings_pages.h"

namespace qv_settings {

namespace {

int pending_page(int* page)
{
    const int start = *page;
    page_label(2, 0, kPanelColumns - 1, "この機能はまだ使用できません");
    builtin_cmd::t()->panel_redraw_all();
    for (;;) {
        const PageInput in = page_input(page, start);
        if (in == PageInput::Outside) return 0;
        if (in == PageInput::PageChanged) return 1;
    }
}

}  // namespace

int cmd_screen_design(int* page) { return pending_page(page); }

}  // namespace qv_settings
