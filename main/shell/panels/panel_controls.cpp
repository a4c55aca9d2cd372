/*
 * Keeps one table of control records and a count of those in use, and everything here works on
 * that pair. A command starts with panel_begin, which sizes and shows the bar and empties the
 * table, then adds controls. The row builders split a row into several controls, and every control
 * goes through panel_add_control, which fills the record at the count and then raises it.
 * Enabling, greying and redrawing walk the records below the count and paint by index. A record's
 * state is 1 when active, 2 when greyed and 0 when its row was removed.
 */
#include "main/shell/panels/panel_controls.h"

#include <cstring>
#include <string>

#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_texts.h"
#include "platform/text/cp932.h"

namespace {

// Whenever this is null g_count is 0, so loops bounded by the count need no null test of their
// own.
PanelControl* g_panel_controls_table = nullptr;
int g_count = 0;

constexpr int kPanelBar = 3;

void activate()
{
    if (Xval* x = host_xval()) x->panel_active = 1;
}

// Does nothing without a current drawing. With one, the flush switch is set even if there is no
// xtov_function to call.
void delete_pens()
{
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (z == nullptr) return;
    if (t != nullptr && t->xtov_function != nullptr) t->xtov_function(z, "delete_pen", 0.0, nullptr);
    z->pen_flush_sw = 1;
}

// Columns count from 0, so a 24 column panel ends at 23, which is also the answer without a host
// state.
int last_panel_column()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->panel_columns - 1 : 23;
}

bool has_text_label(const char* label) { return label != nullptr && label[0] != '\0'; }

// The two actions of enabling and disabling one control.
void enable_one(int i, int mode)
{
    g_panel_controls_table[i].state = 1;
    panel_draw_control(i, mode);
}

// The comparisons are strict, so controls that only share an edge do not overlap: one at x 0 with
// width 24 and one at x 24 fail on 24 < 24.
bool overlaps(const PanelControl& a, const PanelControl& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A greyed control's cells are blanked and drawn with the greyed look, but
// a command may lay two sets of controls on the same cells and grey one of
// them: the active controls there are drawn again over the blank, so that
// only what can be clicked shows.
void disable_one(int i, int mode)
{
    PanelControl& c = g_panel_controls_table[i];
    c.state = 2;
    // A mode of 0 or less changes only the state and leaves the picture as it was.
    if (mode <= 0) return;
    // The blanking has to come first, because it also wipes any active control lying on the same
    // cells, which the loop then restores.
    panel_fill_control_background(i, false);
    for (int j = 0; j < g_count; ++j) {
        if (j != i && g_panel_controls_table[j].state == 1 && overlaps(c, g_panel_controls_table[j])) panel_draw_control(j, mode);
    }
    // Modes above 1 are lowered to 1 for this drawing. For mode 2 the control's whole rectangle is
    // copied once afterwards, when blanking and drawing are both done.
    panel_draw_control(i, mode > 1 ? 1 : mode);
    if (mode == 2)
        panel_copy_rect(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                        static_cast<int>(c.height));
}

}  // namespace

PanelControl* panel_control_table() { return g_panel_controls_table; }
int panel_control_count() { return g_count; }

// Can be called again: an existing table is kept and only the count returns to 0. The parentheses
// after new zero the records, so labels start as null and states as 0.
void panel_controls_create()
{
    if (g_panel_controls_table == nullptr) g_panel_controls_table = new PanelControl[PANEL_CONTROL_CAPACITY]();
    g_count = 0;
}

void panel_controls_free()
{
    if (g_panel_controls_table == nullptr) return;
    // Runs over the full capacity and not the count, because records past the count can still own
    // labels from an earlier, longer panel.
    for (int i = 0; i < PANEL_CONTROL_CAPACITY; ++i) host_string_free(g_panel_controls_table[i].label);
    delete[] g_panel_controls_table;
    g_panel_controls_table = nullptr;
    g_count = 0;
}

// Falls back to 12 when there is no host state or the text style has no positive width, so the
// layout never multiplies by zero.
int panel_cell_width()
{
    const Xval* x = host_xval();
    return x != nullptr && x->txm_char_width[2] > 0 ? x->txm_char_width[2] : 12;
}

// Same rule as the cell width, with 24 as the fallback.
int panel_row_height()
{
    const Xval* x = host_xval();
    return x != nullptr && x->txm_hdist[2] > 0 ? x->txm_hdist[2] : 24;
}

void panel_begin(int rows, int columns, int x, int y)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return;
    // A request for 22 columns is widened to 24, as is any count below 1.
    if (columns < 1 || columns == 22) columns = 24;
    // The pointer replaces x and y separately, so one can be given while the other follows the
    // pointer.
    if (x == -1) x = static_cast<int>(xv->cursor_x);
    if (y == -1) y = static_cast<int>(xv->cursor_y);
    if (rows < 1) rows = 1;
    FloatBar* bar = xv->panel_bar;
    if (bar != nullptr) {
        host_resize_panel(bar, columns * panel_cell_width(), rows * panel_row_height(), 1);
        if (bar->image != nullptr) offscreen_clear(bar->image, bar->back_colour);
    }
    // Recorded even without a bar, since last_panel_column and panel_rebuild_in_place read these
    // values later.
    xv->panel_rows = rows;
    xv->panel_columns = columns;
    if (bar != nullptr) floatbar_show_at(kPanelBar, x + 2, y + 2, 1);
    panel_update_screen_rect();
    init_choice_labels();
    // This also zeroes the group keys and the active flag, so a command must set its group keys
    // after panel_begin, not before.
    panel_clear_controls();
    delete_pens();
}

// The 2 taken off here cancels the 2 that panel_begin adds: origin column 10 with 12 pixel cells
// gives 118, and the bar is shown at 120 again. The controls are cleared on the way and have to be
// added anew.
void panel_rebuild_in_place()
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    panel_begin(x->panel_rows, x->panel_columns, x->panel_origin[0] * panel_cell_width() - 2,
                x->panel_origin[1] * panel_row_height() - 2);
}

// Leaves the control table and its count alone; emptying them is the work of panel_clear_controls.
void panel_reset()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    FloatBar* bar = x->panel_bar;
    if (bar != nullptr) {
        floatbar_hide(kPanelBar);
        bar->shown = 0;
    }
    x->panel_columns = 24;
    if (bar != nullptr) {
        host_resize_panel(bar, 16, 16, 1);
        panel_free_text_masks();
    }
    delete_pens();
}

// Only the count is reset. The records keep their old contents, labels included, until
// panel_add_control overwrites them, so a pointer into the table must not be used after this.
void panel_clear_controls()
{
    Xval* x = host_xval();
    if (x != nullptr) {
        x->panel_active = 0;
        x->panel_group_keys[0] = x->panel_group_keys[1] = x->panel_group_keys[2] = 0;
    }
    g_count = 0;
}

void panel_activate() { activate(); }

void panel_deactivate()
{
    if (Xval* x = host_xval()) x->panel_active = 0;
}

int panel_add_control(int row, int first_column, int last_column, int type, int style,
                      const char* label, double number1, double number2, double low, double high,
                      int* int_var, int* int_ref, double* double_var, double* double_ref,
                      char** text_var, int key, double x, double y, double width, double height)
{
    if (g_panel_controls_table == nullptr) panel_controls_create();
    // With a full table the control is dropped, and the caller can tell only from the unchanged
    // count.
    if (g_count >= PANEL_CONTROL_CAPACITY) return g_count;
    const Xval* xv = host_xval();
    const int cw = panel_cell_width(), rh = panel_row_height();
    PanelControl& c = g_panel_controls_table[g_count];
    c.state = 1;
    // The group keys are copied at the moment of adding, so a later panel_set_group_keys affects
    // only controls added after it.
    for (int k = 0; k < 3; ++k) c.group_key[k] = xv != nullptr ? xv->panel_group_keys[k] : 0;
    c.row = row;
    c.first_column = first_column;
    c.last_column = last_column;
    c.x = first_column * cw;
    c.y = row * rh;
    // Both columns are included: columns 2 to 4 at 12 pixels per cell give x 24 and width 36.
    c.width = (last_column - first_column + 1) * cw;
    c.height = rh;
    c.list_position = 0;
    // For type 19 number2 is the height in rows and number1 the starting list position, with
    // negative positions taken as 0.
    if (type == 19) {
        c.height = rh * number2;
        c.list_position = number1 < 0 ? 0 : static_cast<int>(number1);
    }
    c.type = type;
    c.style = style;
    // The record may still hold a label from an earlier panel, so the old pointer goes through the
    // host string functions instead of being overwritten, which would leak it.
    c.label = label != nullptr ? host_string_assign(c.label, label, nullptr, 0)
                               : static_cast<char*>(host_string_free(c.label));
    c.number1 = number1;
    c.number2 = number2;
    c.low = low;
    c.high = high;
    c.int_var = int_var;
    c.int_ref = int_ref;
    c.double_var = double_var;
    c.double_ref = double_ref;
    c.text_var = text_var;
    c.key = key;
    // A pixel rectangle replaces the one computed from cells, and x alone decides: 0 already
    // counts as given, and a negative x ignores the other three. It also overrides the type 19
    // height.
    if (x >= 0) {
        c.x = x;
        c.y = y;
        c.width = width;
        c.height = height;
    }
    // Type 11 needs a variable that fits its subtype. These returns come after the record is
    // filled but before the count is raised, so a refused control stays outside the table and the
    // next add overwrites it. add_row passes no text variable, so with subtype 0, 11 or 12 its row
    // gets no value field.
    if (type == 11) {
        const int sub = static_cast<int>(number1);
        if ((sub == 0 || sub == 11 || sub == 12) && text_var == nullptr) return g_count;
        if (sub == 1 && int_var == nullptr && double_var == nullptr) return g_count;
        if ((sub == 2 || sub == 3) && double_var == nullptr) return g_count;
        // Subtypes 4 and 5 discard the caller's limits in favour of fixed ones, as types 16 and 17
        // do below.
        if (sub == 4) c.low = 1, c.high = 255;
        if (sub == 5) c.low = 1, c.high = 32000;
    }
    if (type == 16) c.low = 1, c.high = 15;
    if (type == 17) c.low = 1, c.high = 8;
    return ++g_count;
}

namespace {

// The row builders' common layout; `int_row` chooses the int form.
int add_row(int row, const char* label, double label_step, int* check_var, int a, int b,
            int* ivar, int* iref, double* dvar, double* dref, double low, double high, double step,
            double def, int subtype, int first, int last, int key, bool int_row)
{
    const Xval* x = host_xval();
    // From here c is the next free column. Each part placed moves it on, and a part left out takes
    // no space, so the parts always close up to the left.
    int c = first < 0 ? 0 : first;
    if (last < 0) last = last_panel_column();
    // A button spans columns c to c + s, which is s + 1 columns, hence the steps of s + 1 below.
    const int s = x != nullptr ? x->BTN_WIDTH : 0;
    // The parts share row and key, so enabling or disabling by key acts on the whole row. The x of
    // -1 keeps the cell layout.
    auto add = [&](int c0, int c1, int type, int style, const char* text, double n1, double n2,
                   double lo, double hi, int* iv, int* ir, double* dv, double* dr) {
        panel_add_control(row, c0, c1, type, style, text, n1, n2, lo, hi, iv, ir, dv, dr, nullptr,
                          key, -1, 0, 0, 0);
    };
    if (check_var != nullptr) {
        // A negative b means a single value: type 7 carries a alone in number1. Otherwise type 6
        // carries the pair a and b in low and high.
        if (b < 0) {
            add(c, c + 1, 7, 1, nullptr, a, 0, 0, 0, check_var, nullptr, nullptr, nullptr);
            add(c + 2, last, 7, 99, nullptr, a, 0, 0, 0, check_var, nullptr, nullptr, nullptr);
        } else {
            add(c, c + 1, 6, 1, nullptr, 0, 0, a, b, check_var, nullptr, nullptr, nullptr);
            // The wide control over the rest of the row gets -1 for a plain 0/1 box and -20 for
            // other pairs. The latter is added on int rows only, so a real row with the pair 0 and
            // 2 has just the box.
            const bool plain = a == 0 && b == 1;
            if (plain || int_row)
                add(c + 2, last, 15, 99, nullptr, plain ? -1 : -20, 1, 0, 0, check_var, nullptr,
                    nullptr, nullptr);
        }
        c += 2;
    }
    if (has_text_label(label)) {
        // The width is the byte count, one column per byte, so a double-byte CP932 character takes
        // two columns.
        const int n = static_cast<int>(std::strlen(label));
        add(c, c + n - 1, 1, 0, label, label_step, 0, low, high, ivar, nullptr, dvar, nullptr);
        c += n;
    }
    if (iref != nullptr || dref != nullptr) {
        add(c, c + s, 4, 1, nullptr, 0, 0, 0, 0, ivar, iref, dvar, dref);
        c += s + 1;
    }
    if (int_row && (subtype == 4 || subtype == 5)) {
        add(c, c + s, 3, 1, nullptr, subtype, 0, 0, 0, ivar, nullptr, nullptr, nullptr);
        c += s + 1;
    }
    if (step > 0) {
        add(c, c + s, 1, 1, nullptr, step, 0, low, high, ivar, nullptr, dvar, nullptr);
        c += s + 1;
    }
    // A default outside low to high suppresses this button, so a caller without a default passes,
    // for example, -1 with the range 0 to 9.
    if (def >= low && def <= high) {
        add(c, c + s, 5, 1, nullptr, 0, 0, def, 0, ivar, nullptr, dvar, nullptr);
        c += s + 1;
    }
    // The sign button makes sense only where negative values are allowed.
    if (low < 0) {
        add(c, c + s, 2, 1, nullptr, 0, 0, 0, 0, ivar, nullptr, dvar, nullptr);
        c += s + 1;
    }
    // The value field takes whatever columns are left up to last.
    add(c, last, 11, -1, nullptr, subtype, 0, low, high, ivar, nullptr, dvar, nullptr);
    return g_count;
}

}  // namespace

int panel_add_real_row_keyed(int row, const char* label, double label_step, int* check_var,
                             int check_a, int check_b, double* variable, double* reference,
                             double low, double high, double step, double default_value,
                             int subtype, int first_column, int last_column, int key)
{
    return add_row(row, label, label_step, check_var, check_a, check_b, nullptr, nullptr, variable,
                   reference, low, high, step, default_value, subtype, first_column, last_column,
                   key, false);
}

// Key 0 is an ordinary key, not a wildcard: disabling key 0 greys the rows added this way
// together.
int panel_add_real_row(int row, const char* label, double label_step, int* check_var, int check_a,
                       int check_b, double* variable, double* reference, double low, double high,
                       double step, double default_value, int subtype, int first_column,
                       int last_column)
{
    return panel_add_real_row_keyed(row, label, label_step, check_var, check_a, check_b, variable,
                                    reference, low, high, step, default_value, subtype,
                                    first_column, last_column, 0);
}

// The limits, step and default are doubles here too, because both kinds of row share add_row; only
// the variable and reference are int.
int panel_add_int_row_keyed(int row, const char* label, int label_step, int* check_var,
                            int check_a, int check_b, int* variable, int* reference, double low,
                            double high, double step, double default_value, int subtype,
                            int first_column, int last_column, int key)
{
    return add_row(row, label, label_step, check_var, check_a, check_b, variable, reference,
                   nullptr, nullptr, low, high, step, default_value, subtype, first_column,
                   last_column, key, true);
}

int panel_add_int_row(int row, const char* label, int label_step, int* check_var, int check_a,
                      int check_b, int* variable, int* reference, double low, double high,
                      double step, double default_value, int subtype, int first_column,
                      int last_column)
{
    return panel_add_int_row_keyed(row, label, label_step, check_var, check_a, check_b, variable,
                                   reference, low, high, step, default_value, subtype,
                                   first_column, last_column, 0);
}

int panel_add_option_buttons_list(int row, int first_column, int last_column, int* variable,
                                  int base, int key, const char* const* labels, int count)
{
    if (variable == nullptr) return g_count;
    int n = 0;
    while (n < count && n < 20 && labels[n] != nullptr) ++n;
    if (n == 0) return g_count;
    // Whole columns only, so a remainder stays empty at the right end. If there are more labels
    // than columns the width is 0 and no button is added.
    const int width = (last_column - first_column + 1) / n;
    if (width < 1) return g_count;
    for (int i = 0; i < n; ++i) {
        const int c0 = first_column + i * width;
        // The buttons share one variable, and button i stands for the value base + i.
        panel_add_control(row, c0, c0 + width - 1, 8, 1, labels[i], base + i, 0, 0, 0, variable,
                          nullptr, nullptr, nullptr, nullptr, key, -1, 0, 0, 0);
    }
    return g_count;
}

// Returns the n-th active control with the key, counting in the order of adding, and anything
// below 2 means the first. Greyed and removed controls are not counted. A negative key finds
// nothing, even though controls can be stored with one.
PanelControl* panel_find_control(int key, int n)
{
    if (g_panel_controls_table == nullptr || key < 0) return nullptr;
    if (n < 2) n = 1;
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].state == 1 && g_panel_controls_table[i].key == key && --n == 0) return &g_panel_controls_table[i];
    }
    return nullptr;
}

// A negative key selects all controls. Removed ones are skipped, otherwise this would bring them
// back. The result counts the matches, including those already active.
int panel_enable_controls(int key, int mode)
{
    activate();
    int n = 0;
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].state == 0 || (key >= 0 && g_panel_controls_table[i].key != key)) continue;
        enable_one(i, mode);
        ++n;
    }
    return n;
}

// Unlike enabling, a negative key is no wildcard here: -1 greys only the controls added with key
// -1.
int panel_disable_controls(int key, int mode)
{
    activate();
    int n = 0;
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].state == 0 || g_panel_controls_table[i].key != key) continue;
        disable_one(i, mode);
        ++n;
    }
    return n;
}

int panel_enable_keyed(int key) { return panel_enable_controls(key, 2); }
int panel_disable_keyed(int key) { return panel_disable_controls(key, 2); }

// The two branches treat a negative key differently, so switching off with -1 and on again with -1
// can touch different sets.
int panel_set_controls_enabled(int flag, int key, int mode)
{
    return flag != 0 ? panel_enable_controls(key, mode) : panel_disable_controls(key, mode);
}

// A negative group number matches anything, and the others must all agree: -1, 5, 3 takes a
// control with keys 1, 5, 3 but not one with 1, 2, 3.
int panel_set_controls_by_group(int flag, int mode, int g1, int g2, int g3)
{
    activate();
    const int given[3] = {g1, g2, g3};
    int n = 0;
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].state == 0) continue;
        bool match = true;
        for (int k = 0; k < 3; ++k) {
            if (given[k] >= 0 && g_panel_controls_table[i].group_key[k] != given[k]) match = false;
        }
        if (!match) continue;
        if (flag != 0) {
            enable_one(i, mode);
        } else {
            disable_one(i, mode);
        }
        ++n;
    }
    return n;
}

// A negative number leaves that key as it is, so one level can be changed alone. The result is 1
// in every case, even without a host state.
int panel_set_group_keys(int g1, int g2, int g3)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    const int given[3] = {g1, g2, g3};
    for (int k = 0; k < 3; ++k) {
        if (given[k] >= 0) x->panel_group_keys[k] = given[k];
    }
    return 1;
}

// Draws active controls only, with a negative key for all of them, while panel_redraw_all and
// panel_redraw_row pass on records of any state.
int panel_redraw_keyed(int key)
{
    activate();
    int n = 0;
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].state != 1 || (key >= 0 && g_panel_controls_table[i].key != key)) continue;
        panel_draw_control(i, 2);
        ++n;
    }
    return n;
}

void panel_redraw_all()
{
    activate();
    for (int i = 0; i < g_count; ++i) panel_draw_control(i, 2);
}

void panel_redraw_row(int row)
{
    activate();
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].row == row) panel_draw_control(i, 2);
    }
}

// The records stay in place with state 0, so the indexes of the others and the count do not
// change. Nothing is erased on the screen here.
void panel_remove_row(int row)
{
    for (int i = 0; i < g_count; ++i) {
        if (g_panel_controls_table[i].row == row) g_panel_controls_table[i].state = 0;
    }
}

void init_choice_labels()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    xval_set_text(x->value_labels[0], platform::utf8_to_cp932("えだ"));
    xval_set_text(x->value_labels[1], platform::utf8_to_cp932(" × "));
    xval_set_text(x->value_labels[2], platform::utf8_to_cp932(" ○ "));
    xval_set_text(x->value_labels[3], platform::utf8_to_cp932("個別"));
}

// The offset of 1 means label 0 is never shown from here: value 0 shows label 1 and value 14 shows
// label 15. The text cursor moves even when the value is out of range and nothing is written.
void show_choice_label()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    panel_set_text_cursor(x->panel_item_column, x->panel_item_row);
    const int n = static_cast<int>(x->snap_value);
    if (n >= 0 && n <= 14) panel_append_text_plain(x->value_labels[n + 1], -1);
}
