// UTL_LAY1: a table of working set-ups drawn in the parameter panel.  The
// user picks an item and clicks in the drawing: its layer, group, colour
// and line type become the active ones, a text size goes into the host's
// text settings for "字" items, its command is queued for the host to run
// next, and the table is saved.  In edit mode every cell can be changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/utility/common/text_bytes.h"
#include "plugins/utility/textdraft/layers/layer_set_commands.h"
#include "plugins/utility/textdraft/layers/layer_set_file.h"

namespace textdraft {

namespace {

// The keys given to the controls in lay_build_panel and compared with panel_key in layer_sets, so
// each must stay distinct.
constexpr int kLaySetPageKey = 101;
constexpr int kLaySetTableKey = 102;
constexpr int kLaySetPathKey = 103;
constexpr char kLaySetDefaultFile[] = "LASET.LAT";

// Cells are counted from 0 across the panel, and a column covers first to first + width - 1.
struct LaySetColumn {
    int first, width;
};
// Item number, name, layer, group, colour, line type, command, argument
// type, arguments.
constexpr LaySetColumn kLaySetColumns[] = {{1, 3}, {4, 20}, {24, 3}, {27, 6}, {33, 2},
                                           {35, 2}, {37, 5}, {42, 8}, {50, 12}};
// Indexes kLaySetColumns, so both must keep the same order. lay_build_panel and lay_edit_cell also
// loop over ranges of these names.
enum LaySetColumnName : int { kNumber, kName, kLayer, kGroup, kColour, kType, kCommand, kArgType, kArgs };

// The state of one run of the command. The panel controls hold the addresses of page and edit_mode
// and change them while input is awaited, so the object must stay in place as long as a panel is
// open.
struct LaySetRun {
    LayerSetTable table;
    std::string folder, file;
    int32_t page = 0, edit_mode = 0;
    int panel_x = 0, panel_y = 0;
};

// The panel width in cells. Edit mode needs 63 to reach past the arguments, which end at cell 61;
// otherwise only number and name are shown, ending at cell 23.
int lay_columns(const LaySetRun& r) { return r.edit_mode == 1 ? 63 : 26; }

// Null while there is no panel bar, in which case lay_draw_rows draws nothing.
HostDC lay_panel_dc()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    return bar != nullptr ? bar->image_dc : nullptr;
}

// Converts a cell position to device coordinates. The offset of 2 and the size rh - 4 keep the
// text off the row's edges.
void lay_text(HostDC dc, const std::string& text, int column, int row, int colour)
{
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    plugkit::host<&Xproc::host_draw_text_on_dc>(dc, text.c_str(), static_cast<const char*>(nullptr),
                                                double(column * cw), double(row * rh + 2), colour, 0.0, double(rh - 4),
                                                0.0, -1, 0, static_cast<const char*>(nullptr), -1, -1, 0, 0, 0, 0, -1,
                                                -1, -1, -1, -1);
}

// A text cut to the cells of a column (one byte a cell, whole characters).
std::string lay_fit(const std::string& text, int cells) { return utilkit::cut_to_fit(text, static_cast<size_t>(cells) + 1); }

// The value is passed as a double because the callers' formats are of the %3.0f sort; an int there
// would be undefined behaviour. Layer 7 with that format gives two blanks and a 7, which lines the
// digits up on the right.
std::string lay_number(const char* format, int v)
{
    char b[32];
    std::snprintf(b, sizeof b, format, static_cast<double>(v));
    return b;
}

// Redraws the items of the current page, or just item `only` when it is 0 or more. A change of
// selection therefore costs two rows instead of the whole table.
void lay_draw_rows(LaySetRun& r, int only)
{
    HostDC dc = lay_panel_dc();
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (dc == nullptr || bar == nullptr) return;
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    const int w = lay_columns(r);
    const LayerSetPage& page = r.table.pages[r.page];
    const int normal_text = plugkit::xv()->txm_color[2] & 0xFFFFFF, chosen_text = plugkit::xv()->SEL_TEXT_COLOR;
    for (int i = 0; i < kLayerSetItems; ++i) {
        if (only >= 0 && i != only) continue;
        const LayerSetItem& item = page.items[i];
        // Rows 0 and 1 hold the page options and the captions, so item 0 is on row 2.
        // lay_edit_cell and layer_sets subtract the same 2 from the clicked row.
        const int row = i + 2;
        const bool chosen = i == page.selected;
        const int face = chosen ? bar->submenu_small : bar->submenu_big;
        const int text = chosen ? chosen_text : normal_text;
        // The filled box wipes the old contents of the row, so it has to come before any text.
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(cw), double(row * rh), double(w * cw - 1),
                                                     double((row + 1) * rh - 1), face, "BF", face, 0);
        lay_text(dc, lay_number("%1.0f", i), kLaySetColumns[kNumber].first, row, text);
        lay_text(dc, lay_fit(item.name, kLaySetColumns[kName].width), kLaySetColumns[kName].first, row, text);
        if (r.edit_mode == 1) {
            // The argument type cells get the normal face back even on the chosen row. That row's
            // face has the same colour as the circle drawn next, which would otherwise disappear
            // in it.
            const LaySetColumn a = kLaySetColumns[kArgType];
            plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(a.first * cw), double(row * rh),
                                                         double((a.first + a.width) * cw - 1),
                                                         double((row + 1) * rh - 1), bar->submenu_big, "BF",
                                                         bar->submenu_big, 0);
            // Each type takes two cells from cell 42, and the circle sits in the middle of its
            // pair: type 2 has cells 46 and 47 and its centre at 47 * cw. A type outside 0 .. 3
            // gets no mark.
            if (item.arg_type >= 0 && item.arg_type <= 3)
                plugkit::host<&Xproc::host_draw_circle_on_dc>(dc, double((42 + 2 * item.arg_type + 1) * cw),
                                                              row * rh + rh / 2.0, double(cw) / 2, bar->submenu_small,
                                                              0.0, 360.0, "F", bar->submenu_small);
            // The left edges of columns, drawn after the backgrounds that would cover them. The
            // name and the argument type get no line.
            for (int c : {1, 24, 27, 33, 35, 37, 50})
                plugkit::host<&Xproc::host_draw_line_or_box>(dc, double(c * cw), double(row * rh), double(c * cw),
                                                             double((row + 1) * rh - 1), bar->submenu_big_shadow, "L",
                                                             0, 0);
            lay_text(dc, lay_number("%3.0f", item.layer), kLaySetColumns[kLayer].first, row, text);
            char group[16];
            // The group is text, as it may start with '*', and is set to the right like the
            // numbers. Cutting it to 6 bytes first keeps it within its column and the buffer.
            std::snprintf(group, sizeof group, "%6s", lay_fit(item.group, 6).c_str());
            lay_text(dc, group, kLaySetColumns[kGroup].first, row, text);
            lay_text(dc, lay_number("%2.0f", item.colour), kLaySetColumns[kColour].first, row, text);
            lay_text(dc, lay_number("%2.0f", item.line_type), kLaySetColumns[kType].first, row, text);
            lay_text(dc, lay_fit(item.command, kLaySetColumns[kCommand].width), kLaySetColumns[kCommand].first, row,
                     text);
            // Shift-JIS captions in the order of arg_type, so index 1 is the type whose arguments
            // lay_apply reads as a text size.
            const char* kinds[4] = {"\x96\xB3" /* 無 */, "\x8E\x9A" /* 字 */, "\x92\x8C" /* 柱 */, "\x95\xC7" /* 壁 */};
            // The chosen colour goes with the circle, not with the chosen row, because these cells
            // always have the normal background.
            for (int k = 0; k < 4; ++k)
                lay_text(dc, kinds[k], 42 + 2 * k, row, k == item.arg_type ? chosen_text : normal_text);
            lay_text(dc, lay_fit(item.args, kLaySetColumns[kArgs].width), kLaySetColumns[kArgs].first, row, text);
        }
        plugkit::host<&Xproc::panel_refresh_row>(row);
        if (i == 9) plugkit::host<&Xproc::panel_refresh_row>(11);
    }
}

// Builds the whole panel for the current mode: options on row 0, captions on row 1, items on rows
// 2 to 11, a hint on row 12 and the file path on row 13. An open panel must be closed first, as
// the callers do.
void lay_build_panel(LaySetRun& r)
{
    const int w = lay_columns(r);
    plugkit::host<&Xproc::panel_begin>(14, w, r.panel_x, r.panel_y);
    const LayerSetPage* p = r.table.pages;
    // The control works directly on r.page, the zero-based index into the five pages.
    plugkit::add_options(0, 1, 20, &r.page, 0, kLaySetPageKey,
                         {p[0].title.c_str(), p[1].title.c_str(), p[2].title.c_str(), p[3].title.c_str(),
                          p[4].title.c_str()});
    plugkit::add_control(0, 22, 25, 6, 1, "\x95\xD2\x8FW" /* 編集 */, 1, 0, 0, 1, &r.edit_mode, nullptr, 0);
    plugkit::add_control(1, 1, 23, plugkit::kPushButton, 0, "\x8D\x80\x96\xDA" /* 項目 */, 0, 0, 0, 0, nullptr, nullptr,
                         0);
    if (r.edit_mode == 1) {
        const char* captions[] = {"\xDA\xB2\xD4" /* ﾚｲﾔ */, "\xB8\xDE\xD9\xB0\xCC\xDF" /* ｸﾞﾙｰﾌﾟ */, "\x90\x46" /* 色 */,
                                  "\x8E\xED" /* 種 */, "\xBA\xCF\xDD\xC4\xDE" /* ｺﾏﾝﾄﾞ */,
                                  "\x88\xF8\x90\x94\x8C^" /* 引数型 */, "\x88\xF8\x90\x94" /* 引数 */};
        // The captions start at the layer column, hence the index c - kLayer. The right end is
        // inclusive: layer covers cells 24 to 26.
        for (int c = kLayer; c <= kArgs; ++c)
            plugkit::add_control(1, kLaySetColumns[c].first, kLaySetColumns[c].first + kLaySetColumns[c].width - 1,
                                 plugkit::kPushButton, 0, captions[c - kLayer], 0, 0, 0, 0, nullptr, nullptr, 0);
    }
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    // One control covers all ten item rows. A click on it reports the same key everywhere, and the
    // item and column are then taken from panel_row and panel_column.
    plugkit::add_control(2, 0, w - 1, plugkit::kPushButton, 99, "", 0, 0, 0, 0, nullptr, nullptr, kLaySetTableKey, 0,
                         2 * rh, w * cw, 10 * rh);
    // The hint states the order in which lay_apply reads the arguments of a text item: height,
    // width, spacing, origin.
    if (r.edit_mode == 1)
        plugkit::add_control(12, 0, w - 1, plugkit::kPushButton, 0,
                             "\x88\xF8\x90\x94\x82\xAA(\x8E\x9A)\x82\xCC\x8F\xEA\x8D\x87,\x88\xF3\x8D\xFC\xBB\xB2\xBD\xDE\x82"
                             "\xC5\x81@\x8D\x82\x82\xB3,\x95\x9D,\x8A\xD4\x8Au,\x8C\xB4\x93_\x81@\x82\xCC\x8F\x87\x82\xC9"
                             "\xB6\xDD\xCF\x8B\xE6\x90\xD8\x82\xC5\x93\xFC\x82\xEA\x82\xE9"
                             /* 引数が(字)の場合,印刷ｻｲｽﾞで　高さ,幅,間隔,原点　の順にｶﾝﾏ区切で入れる */,
                             0, 0, 0, 0, nullptr, nullptr, 0);
    // A long path shows its end, where the file name is.
    std::string path = plugkit::shown_path(r.folder + r.file);
    // Whole characters are dropped from the front until the rest fits, so a two-byte character is
    // never split. A path of 40 single-byte characters in a panel of 26 cells loses its first 14.
    // The minimum of 1 keeps the loop moving.
    size_t from = 0;
    while (path.size() - from > static_cast<size_t>(w) && from < path.size())
        from += std::max<size_t>(1, utilkit::char_bytes(path, from));
    path = path.substr(from);
    plugkit::add_control(13, 0, w - 1, plugkit::kPushButton, 1, path.c_str(), 0, 0, 0, 0, nullptr, nullptr,
                         kLaySetPathKey);
    plugkit::panel_show();
    // The table control has no caption of its own, so the rows are painted over it after the panel
    // is up.
    lay_draw_rows(r, -1);
}

// The edit box over a cell; the edited text in `out`, false when cancelled.
bool lay_edit_box(int column, int row, const std::string& current, int kind, bool text_mode, std::string& out)
{
    Xval* x = plugkit::xv();
    const LaySetColumn c = kLaySetColumns[column];
    plugkit::prompt_second_line()[0] = '\0';
    plugkit::copy_whole_characters(plugkit::prompt_text(), plugkit::kPromptSize, current.c_str());
    // The mode belongs to the host, so it is saved here and put back straight after the input,
    // before either return.
    const int32_t mode = x->input_modes[1];
    if (text_mode) x->input_modes[1] = 1;
    plugkit::value_input_kind() = kind;
    // Cleared so that a 1 left from an earlier input is not taken for a confirmation.
    plugkit::input_result() = 0;
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    // The box lies exactly over the cell: the panel's corner plus the cell position, as wide as
    // the column.
    plugkit::host<&Xproc::input_value_in_message_line>(x->panel_rect[0] + c.first * cw, x->panel_rect[1] + row * rh,
                                                        c.width * cw, rh);
    x->input_modes[1] = mode;
    // `out` is left as it was on a cancel, so callers can keep their old value.
    if (plugkit::input_result() != 1) return false;
    out = plugkit::prompt_text();
    return true;
}

// Edits the cell last clicked and returns the item to redraw, or -1 when the click hit no item or
// no editable column. A cancelled edit still returns the item, which just repaints it unchanged.
int lay_edit_cell(LaySetRun& r)
{
    Xval* x = plugkit::xv();
    const int item_index = x->panel_row - 2;
    if (item_index < 0 || item_index >= kLayerSetItems) return -1;
    LayerSetItem& item = r.table.pages[r.page].items[item_index];
    const int column = x->panel_column;
    const int row = x->panel_row;
    // Remains -1 for a cell outside the columns, such as cell 62, and ends in the default branch.
    int which = -1;
    for (int c = kName; c <= kArgs; ++c)
        if (column >= kLaySetColumns[c].first && column < kLaySetColumns[c].first + kLaySetColumns[c].width) which = c;
    std::string typed;
    // Cancelling or leaving the box empty keeps the old number, while a number outside the range
    // becomes 1: 250 for a layer is stored as 1.
    auto ranged = [&](int& field, int kind, int low, int high) {
        if (!lay_edit_box(which, row, std::to_string(field), kind, false, typed) || typed.empty()) return;
        const int v = layer_set_leading_integer(typed);
        field = v >= low && v <= high ? v : 1;
    };
    switch (which) {
    case kName:
        if (lay_edit_box(kName, row, item.name, 0, false, typed)) item.name = typed;
        break;
    case kLayer: ranged(item.layer, 4, 1, 200); break;
    case kGroup:
        // An empty group is refused, unlike an empty name, command or argument text, which clears
        // the field.
        if (lay_edit_box(kGroup, row, item.group, 0, true, typed) && !typed.empty()) item.group = typed;
        break;
    case kColour: ranged(item.colour, 1, 1, 15); break;
    case kType: ranged(item.line_type, 1, 1, 8); break;
    case kCommand:
        if (lay_edit_box(kCommand, row, item.command, 0, true, typed)) item.command = typed;
        break;
    // No edit box is needed because the clicked cell names the type: cells 42 to 49 give 0 to 3,
    // two cells each.
    case kArgType: item.arg_type = (column - 42) / 2; break;
    case kArgs:
        if (lay_edit_box(kArgs, row, item.args, 0, true, typed)) item.args = typed;
        break;
    default: return -1;
    }
    return item_index;
}

// The text size of a "字" item (paper millimetres) into the host's text
// settings, through a text parameter set kept in the command's section.
void lay_apply_text_size(double h, double w, double spacing, int anchor)
{
    ZumenRecord* z = plugkit::drawing();
    // Written this way the test also catches NaN. The corrected scale is stored in the drawing
    // itself, not just used here.
    if (!(z->print_scale > 0)) z->print_scale = 1;
    const double k = z->print_scale;
    TextParamSet* set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (set == nullptr) return;
    // Paper sizes become drawing sizes: a height of 3 at a scale of 100 is 300. The anchor is a
    // code and is not scaled.
    set->hreal = k * h;
    set->wreal = k * w;
    set->dreal = k * spacing;
    set->oreal = anchor;
    // The values must be stored before the host's own set reads them back below, or it would pick
    // up the old ones.
    plugkit::host<&Xproc::textparam_keyword_op>("SetINI", set, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    if (TextParamSet* host_set = plugkit::xv()->text_params) {
        plugkit::host<&Xproc::textparam_keyword_op>("GetINI", host_set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
        host_set->option = 1;
    }
    plugkit::host<&Xproc::textparam_free>(set);
}

// Takes the next argument off the front of `line`, so the order of calls decides which argument is
// read. A missing one gives 0, and `present` tells that apart from a typed 0.
double lay_token(std::vector<char>& line, std::vector<char>& token, bool& present)
{
    plugkit::host<&Xproc::host_take_token>(line.data(), token.data());
    present = token[0] != '\0';
    return present ? std::strtod(token.data(), nullptr) : 0.0;
}

// Makes the selected item of the current page active. Each setting is taken over only when it is
// in range; otherwise the drawing keeps the one it has.
void lay_apply(LaySetRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    const LayerSetPage& page = r.table.pages[r.page];
    const LayerSetItem& item = page.items[page.selected];
    if (item.layer >= 1 && item.layer <= 200) z->active_layer = item.layer;
    // A leading '*' asks for a free group, searched from the number behind it: "*100" starts at
    // 100, and a start below 1 is raised to 1. When the search returns less than 1 the active
    // group stays.
    if (!item.group.empty() && item.group[0] == '*') {
        int from = layer_set_leading_integer(item.group.substr(1));
        if (from < 1) from = 1;
        const int g = plugkit::first_free_group(from);
        if (g >= 1) z->active_group = g;
    } else {
        // Only the numbers that name a group: 1 to 32000.
        const int g = layer_set_leading_integer(item.group);
        if (!item.group.empty() && g >= 1 && g <= 32000) z->active_group = g;
    }
    if (item.colour >= 1 && item.colour <= 15) z->active_color = item.colour;
    if (item.line_type >= 1 && item.line_type <= 8) z->active_style = item.line_type;
    if (!item.command.empty()) {
        // Types 0, 2 and 3 change no text settings; their command is queued all the same.
        if (item.arg_type == 1) {
            const size_t n = item.args.size() + 1;
            // A writable copy including the terminator, because taking tokens changes the line and
            // the item must keep its arguments. The token buffer is larger than the whole line, so
            // even a single long argument fits.
            std::vector<char> line(item.args.c_str(), item.args.c_str() + n), token(n + 1, '\0');
            bool present = false;
            const double h = lay_token(line, token, present);
            // Without a positive height the text settings are left alone, but the command still
            // runs.
            if (present && h > 0) {
                double w = lay_token(line, token, present);
                // A missing width follows the height, so "3" alone means height 3, width 3,
                // spacing 0 and anchor 0.
                if (w <= 0) w = h;
                const double spacing = lay_token(line, token, present);
                int a = static_cast<int>(lay_token(line, token, present));
                // The anchors let through are 0 to 10 without 3 and 7.
                if (a < 0 || a == 3 || a == 7 || a > 10) a = 0;
                lay_apply_text_size(h, w, spacing, a);
            }
        }
        // Queued after the text settings are in place, so the command finds them when it runs.
        plugkit::host<&Xproc::host_queue_command>(item.command.c_str());
    }
    // Saved for items without a command too, so the selection, the page and the edit mode are
    // kept.
    layer_set_write(r.table, r.folder, r.file, r.page, r.edit_mode);
}

std::string lay_read_string(const char* key, const char* fallback)
{
    char* s = plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), key,
                                                                static_cast<const char*>(nullptr),
                                                                static_cast<const char*>(nullptr), fallback);
    // Copied before the host's string is freed below; a null result gives the fallback.
    std::string out = s != nullptr ? s : fallback;
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s));
    return out;
}

// Another table file chosen in the file dialog; the current table saved
// first when the user agrees.
void lay_switch_file(LaySetRun& r)
{
    Xval* x = plugkit::xv();
    x->sel_use_ini = 1;
    plugkit::copy_whole_characters(x->sel_filter, sizeof x->sel_filter,
                                   "\xDA\xB2\xD4\x8A\xC7\x97\x9D(LAT)|*.LAT|ALL(*.*)|*.*||" /* ﾚｲﾔ管理(LAT)|... */);
    plugkit::host<&Xproc::file_run_select_dialog>();
    // Nothing has been changed in r yet, so a cancelled dialog keeps the current table.
    if (x->sel_result != 1) return;
    plugkit::set_prompt("\x8C\xBB\x8D\xDD\x82\xCC\x83" "f\x81[\x83^\x82\xF0\x93o\x98^\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H"
                        /* 現在のデータを登録しますか？ */);
    // Cleared so that an answer counts only if it comes from this question.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::prompt_wait_current>();
    // Must come before the folder and file change, or the old table would overwrite the file just
    // chosen. Any answer other than 1 drops the edits.
    if (plugkit::input_result() == 1) layer_set_write(r.table, r.folder, r.file, r.page, r.edit_mode);
    r.folder = x->sel_folder;
    r.file = std::string(x->sel_file) + x->sel_ext;
    int page = 0, edit = 0;
    layer_set_read(r.table, r.folder, r.file, page, edit);
    r.page = page;
    // The mode comes with the table and may change the panel width, which is why the caller builds
    // the panel anew afterwards.
    r.edit_mode = edit;
}

}  // namespace

// Runs the command from loading the table to leaving the panel. The loop handles panel clicks
// until panel_input returns false, and the input result then decides whether the selected item is
// applied.
void layer_sets()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    Xval* x = plugkit::xv();
    plugkit::undo_checkpoint();
    LaySetRun r;
    r.folder = lay_read_string("laset_path", x->dll_folder);
    r.file = lay_read_string("laset_file", kLaySetDefaultFile);
    // When the remembered file is gone, both parts fall back together, so the default name is not
    // looked for in the old folder.
    if (plugkit::host<&Xproc::host_file_exists>((r.folder + r.file).c_str()) != 1) {
        r.folder = x->dll_folder;
        r.file = kLaySetDefaultFile;
    }
    int page = 0, edit = 0;
    layer_set_read(r.table, r.folder, r.file, page, edit);
    r.page = page;
    r.edit_mode = edit;
    // Kept in r so that each rebuild opens the panel at the same place.
    r.panel_x = static_cast<int>(x->cursor_x);
    r.panel_y = static_cast<int>(x->cursor_y);
    lay_build_panel(r);
    for (;;) {
        // Remembered because the edit switch writes straight into r.edit_mode during the input.
        const int32_t edit_before = r.edit_mode;
        if (!plugkit::panel_input("")) break;
        // The two modes differ in width and controls, so redrawing the rows is not enough.
        if (r.edit_mode != edit_before) {
            plugkit::panel_close();
            lay_build_panel(r);
            continue;
        }
        const int key = plugkit::panel_key();
        // The control has already stored the new page; only the rows need drawing again.
        if (key == kLaySetPageKey) {
            lay_draw_rows(r, -1);
        } else if (key == kLaySetTableKey) {
            LayerSetPage& p = r.table.pages[r.page];
            // In edit mode a click on the item number, left of cell 4, still selects the item;
            // from cell 4 on it edits.
            if (r.edit_mode == 1 && x->panel_column >= 4) {
                const int edited = lay_edit_cell(r);
                if (edited >= 0) lay_draw_rows(r, edited);
            } else if (r.edit_mode == 0 || r.edit_mode == 1) {
                const int chosen = x->panel_row - 2;
                if (chosen >= 0 && chosen < kLayerSetItems) {
                    // The old row is drawn again after the selection has moved, which removes its
                    // highlight. Each page remembers its own selection.
                    const int before = p.selected;
                    p.selected = chosen;
                    lay_draw_rows(r, before);
                    lay_draw_rows(r, chosen);
                }
            }
        } else if (key == kLaySetPathKey) {
            // Closed before the dialog and rebuilt even when it is cancelled, as the path, the
            // titles and the mode may all be new.
            plugkit::panel_close();
            lay_switch_file(r);
            lay_build_panel(r);
        }
    }
    // Any other result leaves the drawing's settings alone and does not write the table.
    if (plugkit::input_result() == 1) lay_apply(r);
    plugkit::panel_close();
    // Stored on every way out of the panel, so the next run opens the file last in use.
    plugkit::host<&Xproc::host_ini_write_string>("laset_path", r.folder.c_str(), static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
    plugkit::host<&Xproc::host_ini_write_string>("laset_file", r.file.c_str(), static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

}  // namespace textdraft
