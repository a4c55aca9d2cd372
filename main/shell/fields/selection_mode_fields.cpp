/*
 * Adds the rows of buttons that choose the selection type and its options, with the host state's
 * own ints as control variables, so a click changes that state directly. Both pages of the
 * selection-type row are built over the same cells, and the key of each page then decides which
 * one is enabled. Nothing is built when there is no host state.
 */
#include "main/shell/fields/selection_mode_fields.h"

#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/state/host_texts.h"
#include "main/shell/panels/panel_controls.h"

namespace {

// Options of one row share a variable: each stores its own value, so the row acts as a set of
// exclusive choices.
void option(int row, int first, int width, const char* label, int value, int* variable, int key)
{
    panel_add_control(row, first, first + width - 1, 8, 1, label, value, 0, 0, 0, variable, nullptr, nullptr,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

// Unlike an option, each switch has its own variable, running from 0 to 1.
void switch_box(int row, int first, int width, const char* label, int* variable, int key)
{
    panel_add_control(row, first, first + width - 1, 6, 1, label, 1, 0, 0, 1, variable, nullptr, nullptr,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

}  // namespace

int panel_width_in_columns()
{
    const Xval* x = host_xval();
    const int cw = panel_cell_width();
    // A missing piece gives 0, which panel_add_selection_modes treats as a narrow panel.
    if (x == nullptr || x->panel_bar == nullptr || x->panel_bar->image == nullptr || cw <= 0) return 0;
    return x->panel_bar->image->width / cw;
}

void panel_add_selection_modes(int packed_place)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // A place of 5003 means column 5, row 3.
    const int r = packed_place % 1000, c = packed_place / 1000;
    const bool narrow = panel_width_in_columns() < 22;
    int* type = &x->TAGMD;
    // The basic row.
    const int w = narrow ? 4 : 5;
    // The narrow row takes 4 + 4 + 5 + 5 = 18 columns, the wide one 4 x 5 = 20. The extended row
    // adds up to the same widths, so the step button fits directly after either page.
    int at = c;
    option(r, at, w, "Line ", 0, type, SELECTION_BASIC_KEY);
    at += w;
    option(r, at, w, "Area ", 1, type, SELECTION_BASIC_KEY);
    at += w;
    option(r, at, 5, "Group", 2, type, SELECTION_BASIC_KEY);
    at += 5;
    option(r, at, 5, "Layer", 6, type, SELECTION_BASIC_KEY);
    // The extended row over the same cells.
    static const struct { const char* label; int value; } kExtended[] = {
        {"Ln", 0}, {"Aa", 1}, {"Gp", 2}, {"Ly", 6}, {"CL", 4}, {"CA", 5}};
    at = c;
    for (const auto& e : kExtended) {
        option(r, at, 2, e.label, e.value, type, SELECTION_EXTENDED_KEY);
        at += 2;
    }
    switch_box(r, at, 2, host_text("層").c_str(), &x->TAG_L, SELECTION_EXTENDED_KEY);
    at += 2;
    switch_box(r, at, 2, host_text("色").c_str(), &x->TAG_C, SELECTION_EXTENDED_KEY);
    at += 2;
    const int sw = narrow ? 1 : 2;
    switch_box(r, at, sw, narrow ? "S" : host_text("線").c_str(), &x->TAG_S, SELECTION_EXTENDED_KEY);
    at += sw;
    switch_box(r, at, sw, narrow ? "O" : host_text("オ").c_str(), &x->TAG_O, SELECTION_EXTENDED_KEY);
    at += sw;
    // The step button that pages between the rows.
    panel_add_control(r, at, at + 1, 1, 1, nullptr, 1, 1, 0, 1, &x->TAGEXT, nullptr, nullptr, nullptr, nullptr, 0,
                      -1, 0, 0, 0);
    // Both pages are disabled first, then the key 110000 + TAGEXT is enabled, so TAGEXT must be 0
    // or 1 to match a page.
    panel_disable_controls(SELECTION_BASIC_KEY, 0);
    panel_disable_controls(SELECTION_EXTENDED_KEY, 0);
    panel_enable_controls(SELECTION_BASIC_KEY + x->TAGEXT, 0);
}

void panel_add_selection_modes_numbered(int packed_place)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const int r = packed_place % 1000, c = packed_place / 1000;
    int* type = &x->TAGMD;
    // This row has its own key, so the enabling and disabling of the two pages does not touch it.
    const int key = SELECTION_NUMBERED_KEY;
    option(r, c, 5, "CLine", 4, type, key);
    option(r, c + 5, 5, "CArea", 5, type, key);
    option(r, c + 10, 2, "G", 3, type, key);
    panel_add_control(r, c + 12, c + 16, 11, -1, "%5d", 5, 0, 1, 32000, &x->TAGSEG, nullptr, nullptr, nullptr,
                      nullptr, key, -1, 0, 0, 0);
    option(r, c + 17, 2, "L", 7, type, key);
    panel_add_control(r, c + 19, c + 23, 11, -1, "%5d", 4, 0, 1, 255, &x->TAGLAY, nullptr, nullptr, nullptr,
                      nullptr, key, -1, 0, 0, 0);
}
