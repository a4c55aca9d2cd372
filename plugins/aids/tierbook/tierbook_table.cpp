/*
 * Runs two interactive panels over a list of layers: one edits the drawing's layer table, the
 * other renumbers layers by the names in a file. Both keep their state in a BookRun, bind panel
 * controls to its fields, and loop on panel_input, acting on panel_key. Table edits reach the
 * drawing through apply_layer_table, except that sorting and name conversion also write to it at
 * once. The display order must be rebuilt after the table or the order field changes. A run ends
 * by writing the settings, which frees its path strings.
 */
#include "plugins/aids/tierbook/tierbook_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/aids/tierbook/layer_table.h"
#include "plugins/aids/tierbook/list_view.h"
#include "plugins/aids/tierbook/table_drawing.h"
#include "plugins/aids/tierbook/table_files.h"
#include "plugins/aids/tierbook/table_settings.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace tierbook {

namespace {

using plugkit::drawing;
using plugkit::host;

constexpr const char* kBookTitle = "\x83\x8C\x83" "C\x83\x84\x96\xBC\x8F\xCC\x8A\xC7\x97\x9D" /* レイヤ名称管理 */;
constexpr const char* kBookReadFilter =
    "\x83\x8C\x83" "C\x83\x84\x96\xBC\x8F\xCC(LNF,LAT)|*.LNF;*.LAT|ALL(*.*)|*.*||" /* レイヤ名称(LNF,LAT)|... */;
constexpr const char* kBookWriteFilter = "\x83\x8C\x83" "C\x83\x84\x96\xBC\x8F\xCC(.LNF)|*.LNF|ALL(*.*)|*.*||" /* レイヤ名称(.LNF)|... */;

// Keys of the panel.
constexpr int kBookListKey = 101;
constexpr int kBookOrderKey = 301;
constexpr int kBookReadKey = 501;
constexpr int kBookWriteKey = 502;
constexpr int kBookResetKey = 504;
constexpr int kBookSortKey = 505;
constexpr int kBookKanjiKey = 506;
constexpr int kBookShowKey = 810;
constexpr int kBookActiveKey = 820;
constexpr int kBookResizeKey = -2;
constexpr int kBookMoveKey = -1;
constexpr int kBookGroupKey = 302;
constexpr int kBookColourKey = 303;
constexpr int kBookStyleKey = 304;

// The state of one run of either command. Panel controls hold addresses of its members, so it must
// stay in place, neither moved nor destroyed, while the panel is open.
struct BookRun {
    TableSettings s;
    LayerNameTable table;
    ListView list;
    // Set when the table may differ from the drawing. It makes the end of the run apply the table
    // even when the panel is not left with the left button.
    bool changed = false;
    int32_t active_box = 0;
    // -1 until the panel is moved or resized; from then on a rebuilt panel opens where the old one
    // stood.
    int panel_x = -1, panel_y = -1;
};

// Only `ext` is raised to capitals, so `want` must already be in capitals: ".lat" matches ".LAT".
bool book_same_ext(const std::string& ext, const char* want)
{
    if (ext.size() != std::strlen(want)) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        char c = ext[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != want[i]) return false;
    }
    return true;
}

// The control receives the address of the host string pointer, not a copy of the text, so typing
// changes the settings directly and the pointer must stay valid while the panel is open.
void book_text_field(int row, int first, int last, char** text, int key)
{
    host<&Xproc::panel_add_control>(row, first, last, 11, 1, static_cast<const char*>(nullptr), 11.0, 0.0, 0.0, 0.0,
                                    static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                    static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, key, -1.0,
                                    -1.0, -1.0, -1.0);
}

// A control whose last column is cut to the panel's width; none when it
// would start beyond it.
void book_control(int columns, int row, int first, int last, int type, const char* label, double n1, double n2,
                  double low, double high, int32_t* value, int key)
{
    // On a panel of 24 columns, a control from 22 to 27 ends at 23, and one starting at 28 is left
    // out.
    if (first >= columns) return;
    plugkit::add_control(row, first, std::min(last, columns - 1), type, 1, label, n1, n2, low, high, value, nullptr,
                         key);
}

// Keeps the selection on the same layer rather than the same row. The layer must be read before
// display_order overwrites `order`: if layer 12 stood at place 3 and now stands at place 12,
// `selected` becomes 12.
void book_rebuild_order(BookRun& r)
{
    const int layer = selected_layer(r.list);
    display_order(r.table, drawing()->layer_exist, r.s.field, r.list.order);
    r.list.selected = layer >= 0 ? place_of(r.list, layer) : -1;
}

void book_draw(BookRun& r) { draw_list(r.list, r.table, drawing()); }

// The grey view with the selected layer in yellow.
void book_grey_view(BookRun& r)
{
    // Grey comes first because it redraws the whole view, which would cover a yellow layer drawn
    // earlier.
    grey_display(drawing(), true);
    draw_layer_in(drawing(), selected_layer(r.list), kYellowColour);
}

// Also called to rebuild the panel after a resize, so it takes size, position and values from the
// run and leaves the selection and the first row shown to what the run holds.
void build_book_panel(BookRun& r)
{
    const int rows = r.s.menu_ih, columns = r.s.menu_iw;
    host<&Xproc::panel_begin>(rows, columns, r.panel_x, r.panel_y);
    book_control(columns, 0, 0, 13, plugkit::kStepper, kBookTitle, 0, 0, 0, 0, nullptr, 0);
    book_control(columns, 0, 14, 19, plugkit::kCheckBox, "\x95\x5C\x8E\xA6" /* 表示 */, 0, 0, 0, 1, &r.s.m_disp_mode,
                 kBookShowKey);
    book_control(columns, 0, 20, 27, plugkit::kCheckBox, "active", 0, 0, 0, 1, &r.active_box, kBookActiveKey);
    // The column heads over the list's columns.
    book_control(columns, 1, 0, 4, plugkit::kOptionButton, "\x92\xCA\x94\xD4" /* 通番 */, 0, 0, 0, 0, &r.s.field,
                 kBookOrderKey);
    book_control(columns, 1, 5, 9, plugkit::kOptionButton, "\xDA\xB2\xD4" /* ﾚｲﾔ */, 1, 0, 0, 0, &r.s.field,
                 kBookOrderKey);
    book_control(columns, 1, 10, 16, plugkit::kOptionButton, "\xB8\xDE\xD9\xB0\xCC\xDF" /* ｸﾞﾙｰﾌﾟ */, 1, 1, 0, 0,
                 &r.s.group_on, kBookGroupKey);
    book_control(columns, 1, 17, 21, plugkit::kCheckBox, "\x90" "F" /* 色 */, 0, 0, 0, 1, &r.s.color_on,
                 kBookColourKey);
    book_control(columns, 1, 22, 27, plugkit::kCheckBox, "\x90\xFC" /* 線 */, 0, 0, 0, 1, &r.s.style_on,
                 kBookStyleKey);
    book_control(columns, 1, 28, columns - 3, plugkit::kOptionButton, "\x96\xBC\x8F\xCC" /* 名称 */, 2, 0, 0, 0,
                 &r.s.field, kBookOrderKey);
    // The list with its scroll bar, drawn by the command.
    const int list_rows = std::max(1, rows - 5);
    // With 20 panel rows the list gets 15, rows 2 to 16. That leaves row 17 for the buttons, 18
    // for the folder and 19 for the file name.
    place_list(r.list, 2, list_rows, columns);
    // One unlabelled button covers both the rows and the scroll bar. book_list_click tells them
    // apart by the click position.
    plugkit::add_control(2, 0, columns - 1, plugkit::kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr,
                         kBookListKey, r.list.x, r.list.y, r.list.width + r.list.bar_width, list_rows * r.list.h);
    // The buttons, sharing the row by their labels' widths.
    struct Button {
        const char* label;
        int width, key;
    };
    const Button buttons[] = {
        {"\x93\xC7\x82\xDD\x8D\x9E\x82\xDD" /* 読み込み */, 8, kBookReadKey},
        {"\x8F\x91\x82\xAB\x8Fo\x82\xB5" /* 書き出し */, 8, kBookWriteKey},
        {"\x96\xBC\x91O\x82\xC5\x83\\\x81[\x83g" /* 名前でソート */, 12, kBookSortKey},
        {"\x96\xBC\x91O\x8A\xBF\x8E\x9A\x89\xBB" /* 名前漢字化 */, 10, kBookKanjiKey},
        {"\x8F\x89\x8A\xFA\x89\xBB" /* 初期化 */, 6, kBookResetKey},
    };
    int sum = 0;
    for (const Button& b : buttons) sum += b.width;
    int at = 0;
    for (const Button& b : buttons) {
        // Each button ends one column before the next begins, since both limits come from the same
        // running sum. The widths add up to 44, so on 24 columns the first button takes columns 0
        // to 3, the second 4 to 7, and the last ends at 23.
        const int first = at * columns / sum, last = (at + b.width) * columns / sum - 1;
        at += b.width;
        plugkit::add_control(rows - 3, first, last, plugkit::kPushButton, 1, b.label, -1, 0, 0, 0, nullptr, nullptr,
                             b.key);
    }
    book_text_field(rows - 2, 0, columns - 1, &r.s.last_path, 0);
    book_text_field(rows - 1, 0, columns - 5, &r.s.last_file, 0);
    plugkit::add_control(rows - 1, columns - 4, columns - 3, plugkit::kPushButton, 1, "//", -1, 0, 0, 0, nullptr,
                         nullptr, kBookResizeKey);
    plugkit::add_control(rows - 1, columns - 2, columns - 1, plugkit::kPushButton, 1, "::", -1, 0, 0, 0, nullptr,
                         nullptr, kBookMoveKey);
    plugkit::panel_show();
    // The list is painted into the panel's picture, so it is drawn after the panel has been shown.
    book_draw(r);
}

// A typed text for a cell at panel pixel (x, y), starting from `text`;
// false when the input was cancelled.
bool book_type(const BookRun& r, double x, double width, int row, std::string& text)
{
    Xval* xv = plugkit::xv();
    plugkit::copy_whole_characters(xv->prompt_text, sizeof xv->prompt_text, text.c_str());
    plugkit::value_input_kind() = 11;
    // Cleared because the click that led here may have left a 1, which would look like an accepted
    // input below.
    plugkit::input_result() = 0;
    // Panel pixels become screen positions by adding the panel's corner. `row` counts from the
    // first row shown, not from the start of the order.
    const int left = xv->panel_rect[0] + static_cast<int>(x);
    const int top = xv->panel_rect[1] + static_cast<int>(r.list.y + row * r.list.h);
    host<&Xproc::input_value_in_message_line>(left, top, static_cast<int>(width), static_cast<int>(r.list.h));
    if (plugkit::input_result() != 1) return false;
    text = xv->prompt_text;
    return true;
}

// Reads a leading decimal number and ignores what follows it: " 012" gives 12 and "12abc" also
// gives 12, while "abc" or an empty text returns false. The clamp keeps huge inputs within int and
// still out of range for the callers' tests.
bool book_number(const std::string& text, int& value)
{
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    value = static_cast<int>(std::clamp<long>(v, -1000000, 1000000));
    return true;
}

// Algorithms of editing a cell of the selected row.
void book_edit_cell(BookRun& r, double x, int row, bool left)
{
    // Handles one cell and returns early when nothing is selected, the input is cancelled or a
    // picker gives no usable value. `row` is used only to place the input field; the layer edited
    // is the selected one.
    const int layer = selected_layer(r.list);
    if (layer < 0) return;
    LayerName& e = r.table.layers[layer];
    const double w = r.list.w;
    const ListCell cell = list_cell_at(x - r.list.x, w);
    char text[32];
    switch (cell) {
    case ListCell::kNone: return;
    case ListCell::kLayer: {
        std::snprintf(text, sizeof text, "%03d", layer);
        std::string typed = text;
        int other = -1;
        if (!book_type(r, 4 * w, 5 * w, row, typed) || !book_number(typed, other)) return;
        if (other < 0 || other >= kNamedLayers) return;
        // Only the names change places. Typing 7 on layer 3 gives each the other's name, while
        // groups, colours and styles stay with their numbers. Typing the layer's own number
        // changes nothing.
        std::swap(e.name, r.table.layers[other].name);
        break;
    }
    case ListCell::kGroup: {
        std::string typed = e.group;
        if (!book_type(r, 9 * w, 7 * w, row, typed)) return;
        e.group = typed;
        break;
    }
    case ListCell::kColourSwatch:
    case ListCell::kStyleSample: {
        const plugkit::Point c = plugkit::cursor_point();
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
        const int chosen = cell == ListCell::kColourSwatch ? host<&Xproc::colour_pick>(cx, cy, e.colour)
                                                           : host<&Xproc::line_style_pick>(cx, cy, e.style);
        // A result outside 0 to 15 is taken as no choice, and the cell keeps its value.
        if (chosen < 0 || chosen > 15) return;
        (cell == ListCell::kColourSwatch ? e.colour : e.style) = chosen;
        break;
    }
    case ListCell::kColourNumber:
    case ListCell::kStyleNumber: {
        const bool colour = cell == ListCell::kColourNumber;
        int& value = colour ? e.colour : e.style;
        // The other button clears the value to -1, meaning not given, without asking for input.
        if (!left) {
            value = -1;
            break;
        }
        std::string typed;
        if (value >= 0) {
            std::snprintf(text, sizeof text, "%02d", value);
            typed = text;
        }
        if (!book_type(r, (colour ? 19 : 24) * w, 3 * w, row, typed)) return;
        int v = -1;
        const bool given = book_number(typed, v);
        // An empty text or a number below the range clears the cell, and one above it leaves the
        // old value. For a colour, "-1" clears and "16" is ignored; for a style, "0" clears and
        // "9" is ignored.
        if (!given || v < (colour ? 0 : 1)) value = -1;
        else if (v <= (colour ? 15 : 8)) value = v;
        break;
    }
    case ListCell::kName: {
        std::string typed = e.name;
        if (!book_type(r, 27 * w, r.list.width - 27 * w, row, typed)) return;
        e.name = typed;
        break;
    }
    }
    // The edit may have changed what the rows are sorted by, so the order is built anew and the
    // edited layer stays selected in its new place.
    book_rebuild_order(r);
}

// The former layer has to be read before `selected` changes. Recolouring just these two layers
// avoids redrawing the whole view; with no earlier selection the first call draws nothing.
void book_select(BookRun& r, int place)
{
    const int before = selected_layer(r.list);
    r.list.selected = place;
    if (r.s.m_disp_mode != 0) {
        draw_layer_in(drawing(), before, kGreyColour);
        draw_layer_in(drawing(), selected_layer(r.list), kYellowColour);
    }
}

void book_list_click(BookRun& r)
{
    const plugkit::Point p = plugkit::panel_click();
    // The button is read now because an input opened by book_edit_cell resets input_result.
    const bool left = plugkit::input_result() == 1;
    // The scroll bar is handled before `changed` is set, so scrolling alone does not cause the
    // table to be applied. A click in the list area does, even when it merely selects a row.
    if (p.x >= r.list.bar_x) {
        scroll_bar_click(r.list, r.table, drawing(), p.y, left);
        return;
    }
    r.changed = true;
    const int place = row_at(r.list, p.y);
    if (place < 0) return;
    // The first click on a row selects it and a click on the selected row edits the cell under it.
    // The cell's row is relative to the top: place 30 with top 25 is row 5.
    if (place == r.list.selected) book_edit_cell(r, p.x, place - r.list.top, left);
    else book_select(r, place);
    book_draw(r);
}

// The chosen folder and name go into the panel before the file is read, so they remain there when
// the reading fails, while the table and the list stay as they were.
void book_read(BookRun& r)
{
    std::string folder = text_of(r.s.last_path), name = text_of(r.s.last_file), ext;
    if (!choose_file(1, kBookReadFilter, folder, name, ext)) return;
    assign_text(r.s.last_path, plugkit::shown_path(folder));
    assign_text(r.s.last_file, name);
    // assign_text has replaced the host strings behind the text fields, so the controls must be
    // told to show the new ones.
    host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                               &r.s.last_path);
    host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                               &r.s.last_file);
    // The extension chooses the reader; anything but ".LAT" is read as a layer-name file. The
    // reader appends its own extension to the name.
    const bool read = book_same_ext(ext, ".LAT") ? read_set_file(folder, name, r.table)
                                                 : read_name_file(folder, name, r.table);
    if (!read) return;
    r.changed = true;
    book_rebuild_order(r);
    book_draw(r);
}

// In contrast to book_read, folder and name are taken over only after the file has been written.
// `changed` is not touched, since writing a file leaves the table as it is.
void book_write(BookRun& r)
{
    std::string folder = text_of(r.s.last_path), name = text_of(r.s.last_file), ext;
    if (!choose_file(2, kBookWriteFilter, folder, name, ext)) return;
    if (!write_name_file(folder, name, r.table)) return;
    assign_text(r.s.last_path, plugkit::shown_path(folder));
    assign_text(r.s.last_file, name);
    host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                               &r.s.last_path);
    host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                               &r.s.last_file);
}

// Any answer other than 2 counts as consent.
bool book_confirm(const char* text) { return host<&Xproc::host_message_box>(text, kBookTitle, 1) != 2; }

void book_reset(BookRun& r)
{
    if (!book_confirm("\x83\x8C\x83" "C\x83\x84\x96\xBC\x93\x99\x82\xB7\x82\xD7\x82\xC4\x8F\x89\x8A\xFA\x92l\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB7\x81" "B\r\n\x8C\xB3\x82\xC9\x82\xCD\x96\xDF\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81" "B" /* レイヤ名等すべて初期値に戻します。\r\n元には戻れません。 */))
        return;
    // Only the table is emptied here. The drawing keeps its names and other values until the table
    // is applied.
    r.table = LayerNameTable{};
    r.changed = true;
    book_rebuild_order(r);
    book_draw(r);
}

// Renumbers the drawing at once, without waiting for the end of the run. When sort_by_name returns
// false, neither the drawing nor the list is changed.
void book_sort(BookRun& r)
{
    if (!book_confirm("\x83\x8C\x83" "C\x83\x84\x96\xBC\x82\xC5\x83\\\x81[\x83g\x82\xB5\x82\xC4\x81" "A\x83\x8C\x83" "C\x83\x84\x94\xD4\x8D\x86\x82\xF0\x95\xCF\x82\xA6\x82\xDC\x82\xB7\x81" "B\r\n\x8C\xB3\x82\xC9\x82\xCD\x96\xDF\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81" "B" /* レイヤ名でソートして、レイヤ番号を変えます。\r\n元には戻れません。 */))
        return;
    const int layer = selected_layer(r.list);
    int old_of[kNamedLayers];
    if (!sort_by_name(r.table, old_of)) return;
    // Must follow the sort, because it takes the names from the table in its new order.
    apply_layer_sort(drawing(), r.table, old_of);
    // Groups, colours and styles follow their names when the table is
    // applied.
    r.changed = true;
    // Finds the selected layer's new number: if layer 9 was selected and old_of[2] is 9, the
    // selection moves to layer 2. book_rebuild_order would not do here, as it keeps the old
    // number, which may now belong to another layer.
    int new_layer = layer;
    for (int n = 0; n < kNamedLayers; ++n)
        if (old_of[n] == layer) new_layer = n;
    display_order(r.table, drawing()->layer_exist, r.s.field, r.list.order);
    r.list.selected = new_layer >= 0 ? place_of(r.list, new_layer) : -1;
    if (r.s.m_disp_mode != 0) book_grey_view(r);
    book_draw(r);
    host<&Xproc::panel_refresh_row>(-1);
}

// Handed to kanji_layer_name as its widening function. The host's text is copied into a string
// right away, and a null result becomes an empty text.
std::string book_wide(const std::string& one)
{
    const char* w = host<&Xproc::host_to_fullwidth>(one.c_str());
    return w != nullptr ? w : "";
}

// Each converted name goes into both the table and the drawing, so the two stay equal and the
// modified flag is raised here. Names the conversion leaves alone are skipped.
void book_kanji(BookRun& r)
{
    if (!book_confirm("\x89p\x90\x94\x8E\x9A\x88\xC8\x8AO\x82\xCC\x83\x8C\x83" "C\x83\x84\x96\xBC\x82\xF0\x8A\xBF\x8E\x9A\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81" "B\r\n\x8C\xB3\x82\xC9\x82\xCD\x96\xDF\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81" "B" /* 英数字以外のレイヤ名を漢字にします。\r\n元には戻れません。 */))
        return;
    for (int i = 0; i < kNamedLayers; ++i) {
        std::string& name = r.table.layers[i].name;
        const std::string wide = kanji_layer_name(name, &book_wide);
        if (wide == name) continue;
        name = wide;
        host<&Xproc::xtov_set_layer_name>(drawing(), i, name.c_str());
        plugkit::modified() = 1;
    }
    book_rebuild_order(r);
    book_draw(r);
}

// The cursor marks the new lower right corner: with the panel's left edge at 100, cells 8 wide and
// the cursor at 500, the panel gets 50 columns. Sizes below 24 columns or 10 rows are raised to
// those limits.
void book_resize(BookRun& r)
{
    Xval* x = plugkit::xv();
    // A cell size of 0 would make the division below meaningless, so it counts as at least 1.
    const double cw = std::max(1, plugkit::panel_cell_width()), rh = std::max(1, plugkit::panel_row_height());
    r.s.menu_iw = std::max(24, static_cast<int>((x->cursor_x - x->panel_rect[0]) / cw));
    r.s.menu_ih = std::max(10, static_cast<int>((x->cursor_y - x->panel_rect[1]) / rh));
    // The position is taken while the panel is still open, because build_book_panel needs it to
    // reopen in the same place.
    const plugkit::Point at = plugkit::panel_position();
    r.panel_x = static_cast<int>(at.x);
    r.panel_y = static_cast<int>(at.y);
    plugkit::panel_close();
    build_book_panel(r);
}

// The end of the run: the table applied, the row made active, the view
// and the settings put back.
void book_end(BookRun& r, bool apply, bool activate, bool notice)
{
    // `apply` writes the table into the drawing and `activate` makes the selected row's layer the
    // active one. With no selection nothing is activated and no notice is sounded.
    ZumenRecord* z = drawing();
    if (apply) apply_layer_table(z, r.table);
    if (activate && selected_layer(r.list) >= 0) {
        make_row_active(z, r.table, selected_layer(r.list),
                        {r.s.group_on != 0, r.s.color_on != 0, r.s.style_on != 0});
        if (notice) host<&Xproc::play_notice_sound>();
    }
    // The panel has to close before the settings are written, since its text fields are bound to
    // the two strings freed there.
    plugkit::panel_close();
    // The scroll position lives in the list during the run and must be copied back before the
    // settings are stored.
    r.s.disp_top_num = r.list.top;
    if (r.s.m_disp_mode != 0) grey_display(z, false);
    write_table_settings(r.s, true);
    plugkit::undo_checkpoint();
}

// ---------------------------------------------------------------- LChange

constexpr const char* kChangeTitle = "\x83\x8C\x83" "C\x83\x84\x82\xF0\x96\xBC\x91O\x82\xC5\x95\xCF\x8DX" /* レイヤを名前で変更 */;
constexpr int kChangeColourKey = 901;
constexpr int kChangeStyleKey = 902;

// Builds the LChange panel on the same BookRun, with the file fields above the list and no buttons
// for editing. It is also used again after a resize.
void build_change_panel(BookRun& r)
{
    const int rows = r.s.menu_ih, columns = r.s.menu_iw;
    host<&Xproc::panel_begin>(rows, columns, r.panel_x, r.panel_y);
    book_control(columns, 0, 0, columns - 1, plugkit::kStepper, kChangeTitle, 0, 0, 0, 0, nullptr, 0);
    book_control(columns, 1, 0, columns - 10, plugkit::kStepper,
                 "\x96\xBC\x91O\x82\xCC\x88\xEA\x92v\x82\xB7\x82\xE9\x83\x8C\x83" "C\x83\x84\x82\xCC\x94\xD4\x8D\x86\x82\xF0\x95\xCF\x8DX\x82\xB5\x82\xDC\x82\xB7" /* 名前の一致するレイヤの番号を変更します */,
                 0, 0, 0, 0, nullptr, 0);
    plugkit::add_control(1, columns - 9, columns - 1, plugkit::kPushButton, 1,
                         "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD" /* 読み込み */, -1, 0, 0, 0, nullptr, nullptr, kBookReadKey);
    book_text_field(2, 0, columns - 1, &r.s.last_path, 0);
    book_control(columns, 3, 0, 10, plugkit::kStepper, "\x90\xDD\x92\xE8\xCC\xA7\xB2\xD9\x96\xBC" /* 設定ﾌｧｲﾙ名 */, 0, 0,
                 0, 0, nullptr, 0);
    book_text_field(3, 11, columns - 1, &r.s.last_file, 0);
    book_control(columns, 4, 0, 4, plugkit::kOptionButton, "\x92\xCA\x94\xD4" /* 通番 */, 0, 0, 0, 0, &r.s.field,
                 kBookOrderKey);
    book_control(columns, 4, 5, 9, plugkit::kOptionButton, "\xDA\xB2\xD4" /* ﾚｲﾔ */, 1, 0, 0, 0, &r.s.field,
                 kBookOrderKey);
    book_control(columns, 4, 10, 14, plugkit::kCheckBox, "\x90" "F" /* 色 */, 0, 0, 0, 1, &r.s.color_on,
                 kChangeColourKey);
    book_control(columns, 4, 15, 20, plugkit::kCheckBox, "\x90\xFC" /* 線 */, 0, 0, 0, 1, &r.s.style_on,
                 kChangeStyleKey);
    book_control(columns, 4, 21, columns - 3, plugkit::kOptionButton, "\x96\xBC\x8F\xCC" /* 名称 */, 2, 0, 0, 0,
                 &r.s.field, kBookOrderKey);
    // With 20 panel rows the list gets 14, rows 5 to 18, and the last row is left for the resize
    // and move buttons.
    const int list_rows = std::max(1, rows - 6);
    // The list starts with Tierbook's columns. These leave out the group text, so they must be set
    // before the list is drawn.
    r.list.columns = kLChangeColumns;
    place_list(r.list, 5, list_rows, columns);
    plugkit::add_control(5, 0, columns - 1, plugkit::kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr,
                         kBookListKey, r.list.x, r.list.y, r.list.width + r.list.bar_width, list_rows * r.list.h);
    plugkit::add_control(rows - 1, columns - 4, columns - 3, plugkit::kPushButton, 1, "//", -1, 0, 0, 0, nullptr,
                         nullptr, kBookResizeKey);
    plugkit::add_control(rows - 1, columns - 2, columns - 1, plugkit::kPushButton, 1, "::", -1, 0, 0, 0, nullptr,
                         nullptr, kBookMoveKey);
    plugkit::panel_show();
    book_draw(r);
}

// The confirmation of the renumbering: true for a left click.
bool change_confirmed(const BookRun& r)
{
    // The question names what will change according to the two check boxes, so its wording has to
    // follow the choices made in change_renumber.
    std::string text;
    if (r.s.color_on == 0 && r.s.style_on == 0) {
        text = "\x96\xBC\x8F\xCC\x82\xF0\x8A\xEE\x82\xC9\x83\x8C\x83" "C\x83\x84\x94\xD4\x8D\x86\x82\xBE\x82\xAF\x82\xF0\x92\xB2\x90\xAE\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 名称を基にレイヤ番号だけを調整します。 */;
    } else {
        text = "\x96\xBC\x8F\xCC\x82\xF0\x8A\xEE\x82\xC9\x83\x8C\x83" "C\x83\x84\x94\xD4\x8D\x86" /* 名称を基にレイヤ番号 */;
        if (r.s.color_on != 0) text += "\x82\xC6\x90" "F" /* と色 */;
        if (r.s.style_on != 0) text += "\x82\xC6\x90\xFC\x8E\xED" /* と線種 */;
        text += "\x82\xF0\x92\xB2\x90\xAE\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* を調整します。 */;
    }
    return host<&Xproc::prompt_wait_input>(text.c_str()) == 1;
}

// Matches the drawing's current names with the table to get a new number for each layer, then
// moves the primitives and writes the table. The names must be copied first, because
// apply_layer_table overwrites them.
void change_renumber(const BookRun& r)
{
    ZumenRecord* z = drawing();
    std::string names[kNamedLayers];
    for (int i = 0; i < kNamedLayers; ++i) names[i] = text_of(z->layer_name[i]);
    int map[kNamedLayers];
    int32_t shown[kNamedLayers];
    renumber_by_name(names, r.table, z->disp_layer, map, shown);
    // The new display flags are worked out in a separate array, as the current ones are an input
    // of the same call.
    std::memcpy(z->disp_layer, shown, sizeof shown);
    // A null table leaves the primitives' own colours or styles untouched, which is how the two
    // check boxes take effect.
    renumber_primitives(z, map, r.s.color_on != 0 ? &r.table : nullptr, r.s.style_on != 0 ? &r.table : nullptr);
    apply_layer_table(z, r.table);
    // Primitives have moved to other layers, so the in-use flags are brought up to date before the
    // view is redrawn.
    host<&Xproc::xtov_make_layer_exist>(z, 0);
    host<&Xproc::host_redraw_view>();
}

}  // namespace

// The drawing's table and primitives stay as they are until the user confirms; choosing files,
// ordering and selecting rows affect just the run's own data.
void layer_change_by_name()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    host<&Xproc::xtov_make_layer_exist>(z, 0);
    BookRun r;
    read_table_settings(r.s);
    // A failed read is reported and the run goes on with an empty table, so that another file can
    // be chosen in the panel.
    read_name_file(text_of(r.s.last_path), text_of(r.s.last_file), r.table);
    display_order(r.table, z->layer_exist, r.s.field, r.list.order);
    build_change_panel(r);
    for (;;) {
        // When panel_input returns false, a result of 1 asks for confirmation and anything else
        // ends the run unchanged. Declining the question goes back to the open panel.
        if (!plugkit::panel_input("")) {
            if (plugkit::input_result() != 1) break;
            if (!change_confirmed(r)) continue;
            plugkit::panel_close();
            change_renumber(r);
            break;
        }
        switch (plugkit::panel_key()) {
        case kBookListKey: {
            const plugkit::Point p = plugkit::panel_click();
            if (p.x >= r.list.bar_x) {
                scroll_bar_click(r.list, r.table, z, p.y, plugkit::input_result() == 1);
            } else if (const int place = row_at(r.list, p.y); place >= 0) {
                // Selecting here moves the highlight and nothing else: no cell is edited and the
                // view is not recoloured.
                r.list.selected = place;
                book_draw(r);
            }
            break;
        }
        case kBookOrderKey:
            book_rebuild_order(r);
            book_draw(r);
            break;
        case kBookReadKey: {
            std::string folder = text_of(r.s.last_path), name = text_of(r.s.last_file), ext;
            // This command takes layer-name files only, so it passes the filter without LAT and
            // does not look at the extension returned.
            if (!choose_file(1, kBookWriteFilter, folder, name, ext)) break;
            assign_text(r.s.last_path, plugkit::shown_path(folder));
            assign_text(r.s.last_file, name);
            host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                       &r.s.last_path);
            host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                       &r.s.last_file);
            if (read_name_file(folder, name, r.table)) {
                book_rebuild_order(r);
                book_draw(r);
            }
            break;
        }
        case kBookResizeKey: {
            Xval* x = plugkit::xv();
            const double cw = std::max(1, plugkit::panel_cell_width()), rh = std::max(1, plugkit::panel_row_height());
            r.s.menu_iw = std::max(24, static_cast<int>((x->cursor_x - x->panel_rect[0]) / cw));
            r.s.menu_ih = std::max(10, static_cast<int>((x->cursor_y - x->panel_rect[1]) / rh));
            const plugkit::Point at = plugkit::panel_position();
            r.panel_x = static_cast<int>(at.x);
            r.panel_y = static_cast<int>(at.y);
            plugkit::panel_close();
            build_change_panel(r);
            break;
        }
        case kBookMoveKey: {
            const plugkit::Point at = plugkit::panel_position();
            r.panel_x = static_cast<int>(at.x);
            r.panel_y = static_cast<int>(at.y);
            break;
        }
        default: break;
        }
    }
    plugkit::panel_close();
    // With false, the first row shown and the display mode are not stored, as this command never
    // changes them.
    write_table_settings(r.s, false);
    plugkit::undo_checkpoint();
}

// Refuses to start while another panel is active. Otherwise it loads the table from the drawing,
// selects the active layer's row and handles keys until book_end closes the run.
void layer_name_table()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || plugkit::icon_editor_active()) return;
    if (plugkit::xv()->panel_active != 0) {
        host<&Xproc::play_error_sound>();
        return;
    }
    plugkit::undo_checkpoint();
    // The in-use flags must be current before display_order reads them.
    host<&Xproc::xtov_make_layer_exist>(z, 0);
    BookRun r;
    read_table_settings(r.s);
    r.table = table_of_drawing(z);
    r.list.top = r.s.disp_top_num;
    display_order(r.table, z->layer_exist, r.s.field, r.list.order);
    // An active layer outside the table is pulled to the nearest valid number, so place_of gets a
    // layer that exists in the order.
    r.list.selected = place_of(r.list, std::clamp(z->active_layer, 0, kNamedLayers - 1));
    if (r.s.m_disp_mode != 0) book_grey_view(r);
    build_book_panel(r);
    for (;;) {
        if (!plugkit::panel_input("")) {
            const bool left = plugkit::input_result() == 1;
            // Leaving with the left button applies the table and activates the selected row. Any
            // other way out still applies the table when `changed` is set, so it does not discard
            // edits.
            book_end(r, r.changed || left, left, true);
            return;
        }
        switch (plugkit::panel_key()) {
        case kBookListKey: book_list_click(r); break;
        // The option button has already stored the new order in the bound field; what remains is
        // to rebuild the rows from it.
        case kBookOrderKey:
            book_rebuild_order(r);
            book_draw(r);
            break;
        case kBookReadKey: book_read(r); break;
        case kBookWriteKey: book_write(r); break;
        case kBookResetKey: book_reset(r); break;
        case kBookSortKey: book_sort(r); break;
        case kBookKanjiKey: book_kanji(r); break;
        case kBookShowKey:
            // The check box has changed m_disp_mode by the time its key arrives, so the view just
            // follows the new value.
            if (r.s.m_disp_mode != 0) book_grey_view(r);
            else grey_display(z, false);
            break;
        case kBookActiveKey:
            // The table is written now and `changed` cleared, which is why book_end is told not to
            // apply it again. Without a selected row there is nothing to activate, so the box is
            // unticked and the run goes on.
            apply_layer_table(z, r.table);
            r.changed = false;
            if (selected_layer(r.list) >= 0) {
                book_end(r, false, true, false);
                return;
            }
            r.active_box = 0;
            plugkit::refresh_bound(&r.active_box);
            host<&Xproc::play_notice_sound>();
            break;
        case kBookResizeKey: book_resize(r); break;
        case kBookMoveKey: {
            const plugkit::Point at = plugkit::panel_position();
            r.panel_x = static_cast<int>(at.x);
            r.panel_y = static_cast<int>(at.y);
            break;
        }
        // The group, colour and style keys end up here. Their values are stored through the bound
        // fields and are first used when a row is made active.
        default: break;
        }
    }
}

}  // namespace tierbook
