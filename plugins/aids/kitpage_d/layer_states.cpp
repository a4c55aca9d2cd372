/*
 * Runs a panel in which the user edits a working copy of the drawing's layer flags, keeps it in
 * eight numbered memories in the settings, and exchanges it with files. layer_state_memories fills
 * a StateRun from the drawing, build_state_panel binds the controls to its fields, and state_event
 * acts on each input by its key. The drawing takes the copy over only when the panel is left with
 * result 1; until then only draw_preview touches the drawing's flags, and it puts them back. The
 * controls hold addresses inside the StateRun, so it must outlive the panel, and code that changes
 * bound values must refresh them.
 */
#include "plugins/aids/kitpage_d/layer_states.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/table/panel_records.h"
#include "plugins/aids/kitpage_d/layer_state_text.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace kitpage_d {

namespace {

using plugkit::drawing;
using plugkit::host;

constexpr int kStateRows = 31;
constexpr int kStateColumns = 68;
constexpr int kStateTitleKey = 3900;
// Must match the literal 1200 used for the recall button in build_state_panel and for its case in
// state_event.
constexpr int kStateRecallKey = 1200;  // the first control of row 0 with a place: the anchor of the preview box
// Shared by all check boxes of the grid. state_event has no case for it, since each box is bound
// to its own flag.
constexpr int kStateGridKey = 6000;
constexpr int kStateMarkerKey = 5000;  // + the layer: the marker of a layer holding primitives
// The box covers columns 61 to 66 of rows 0 to 2, which build_state_panel leaves free; a control
// placed there would be drawn over.
constexpr int kPreviewColumn = 61;
constexpr int kPreviewColumns = 6;
constexpr int kPreviewRows = 3;

// One run's state.
struct StateRun {
    // The working copy: the check boxes, bulk buttons, memories and files change this, not the
    // drawing.
    LayerStates table;
    int32_t page = 1;
    int32_t preview = 0;
    int32_t preview_shown = 0;  // the preview layer before a click of the stepper
    // The check boxes are given pointers into these strings, so the text lives here and not in the
    // local buffer it is formatted in.
    std::string labels[kLayerCount];
};

std::string page_digits(int page)
{
    // Both ways have to give the same three digits, such as "003" for page 3, because they form
    // the key under which a memory is found again.
    const char* d = host<&Xproc::host_format_number>(static_cast<double>(page), 3);
    if (d != nullptr) return d;
    char b[16];
    std::snprintf(b, sizeof b, "%03d", page);
    return b;
}

std::string state_read(const std::string& key)
{
    // The host is told 512 of the 520 zeroed bytes, which leaves room for a terminator; a stored
    // text needs 256 characters.
    char buffer[520] = {};
    // A host without this function looks like an empty memory, so a recall then clears every flag.
    if (!plugkit::served<&Xproc::host_ini_read_string>()) return "";
    plugkit::table()->host_ini_read_string(key.c_str(), buffer, 512, nullptr, nullptr, "");
    return buffer;
}

void state_write(const std::string& key, const std::string& value)
{
    host<&Xproc::host_ini_write_string>(key.c_str(), value.c_str(), static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
}

void refresh_grid(StateRun& r)
{
    // The panel finds its controls by the address of the bound value, so flags changed in code are
    // announced one by one.
    for (int i = 0; i < kLayerCount; ++i) {
        plugkit::refresh_bound(&r.table.shown[i]);
        plugkit::refresh_bound(&r.table.locked[i]);
    }
}

void set_flags(int32_t* flags, int first, int step, int count, int value)
{
    // Stops at the count or at the last layer, whichever comes first. Grid row 25 starts at 250
    // and sets six flags, not ten; grid column 7 ends at 247 after 25 of its 26 steps.
    for (int k = 0, n = first; k < count && n < kLayerCount; ++k, n += step) flags[n] = value;
}

const char* kStateFilter = "dispON(.don)|*.don|All(*.*)|*.*||";
const char* kStateDialogTitle =
    "\x83\x8C\x83" "C\x83\x84\x81[\x95\x5C\x8E\xA6\x81^\x94\xF1\x95\x5C\x8E\xA6\x82\xCC\x8BL\x98^" /* レイヤー表示／非表示の記録 */;

// The path the host's file dialog chose, or "".
std::string choose_state_file(int mode)
{
    char* chosen = host<&Xproc::file_show_common_dialog>(static_cast<char*>(nullptr), mode, kStateDialogTitle,
                                                           "Dsip_On_Off", kStateFilter, ".don",
                                                           static_cast<const char*>(nullptr),
                                                           static_cast<const char*>(nullptr),
                                                           static_cast<const char*>(nullptr), "");
    // The path is copied before the host's string is freed. A null result becomes "", which both
    // callers take as no file chosen.
    std::string path = chosen != nullptr ? chosen : "";
    host<&Xproc::host_string_free>(static_cast<void*>(chosen));
    return path;
}

void read_state_file(StateRun& r)
{
    const std::string path = choose_state_file(1);
    if (path.empty()) return;
    // Holds two lines of the 1,024 characters don_file_lines accepts, with their line ends (2,052
    // bytes); a file written here has 516.
    char buffer[2100];
    const int got = host<&Xproc::host_read_file_into>(buffer, path.c_str(), static_cast<int>(sizeof buffer));
    if (got <= 0) return;  // unreadable: nothing changes
    std::string shown, locked;
    // The lines are parsed into locals first, so a file without any line leaves the table as it
    // was.
    if (!don_file_lines(std::string(buffer, static_cast<size_t>(got)), shown, locked)) return;
    states_from_texts(r.table, shown, locked);
    refresh_grid(r);
}

void write_state_file(const StateRun& r)
{
    const std::string path = choose_state_file(2);
    if (path.empty()) return;
    const std::string text = don_file_text(r.table);
    host<&Xproc::host_write_file>(text.c_str(), path.c_str(), static_cast<int>(text.size()));
}

// The preview box in pixels of the panel picture.
struct PreviewBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool found = false;
};
PreviewBox preview_box()
{
    PreviewBox b;
    // The box has no control of its own, so its place is worked out from the recall button, which
    // lies in the same top row.
    const PanelControl* title = host<&Xproc::panel_find_control>(kStateRecallKey, 1);
    if (title == nullptr) return b;
    const int cells = title->last_column - title->first_column + 1;
    const double cell = cells > 0 ? title->width / cells : plugkit::panel_cell_width();
    const double row = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : title->height;
    // With the button over columns 12 to 15 and 48 pixels wide, a cell is 12 pixels and the box
    // starts 49 cells, or 588 pixels, to the right of it.
    b.x = title->x + (kPreviewColumn - title->first_column) * cell;
    b.y = title->y;
    b.width = kPreviewColumns * cell;
    b.height = kPreviewRows * row;
    // The drawing area is inset from the frame on every side, so a box of 4 pixels or less has no
    // room for a picture.
    b.found = b.width > 4 && b.height > 4;
    return b;
}

void draw_preview(const StateRun& r)
{
    ZumenRecord* z = drawing();
    const FloatBar* bar = plugkit::xv()->panel_bar;
    // The preview goes into the panel's own picture, through its open device context or, failing
    // that, the one of its bitmap.
    HostDC dc = bar != nullptr ? bar->image_dc : nullptr;
    if (dc == nullptr && bar != nullptr) dc = offscreen_bitmap_dc(bar->image);
    const PreviewBox box = preview_box();
    // Leaves before anything in the drawing is changed, so there is nothing to put back on this
    // path.
    if (dc == nullptr || !box.found) return;
    // The drawing's world window and its place on the view, kept because the preview borrows the
    // same record to draw with.
    const double w[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const double d[4] = {z->dvxmin, z->dvymin, z->dvxmax, z->dvymax};
    char shown[300] = {}, locked[300] = {};
    // Saves the real flags as text; every path from here on must reach layer_flags_from_text
    // below, or the drawing would keep a single layer shown.
    host<&Xproc::layer_flags_to_text>(shown, locked);
    // With one layer shown, both the extent and the drawing below take in that layer alone.
    for (int i = 0; i < kLayerCount; ++i)
        host<&Xproc::xtov_set_val>(z, "disp_layer", i, i == r.preview ? 1.0 : 0.0);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    const int taken = host<&Xproc::xtov_gmxmn>(z, 0, &xmin, &ymin, &xmax, &ymax);
    const int face = bar->submenu_big;
    // Filled even when the layer has no extent, so the picture of the layer chosen before does not
    // linger.
    host<&Xproc::host_draw_line_or_box>(dc, box.x, box.y, box.x + box.width - 1, box.y + box.height - 1, face, "BF",
                                        face, 0);
    host<&Xproc::host_draw_line_or_box>(dc, box.x, box.y, box.x + box.width - 1, box.y + box.height - 1, 0xFFFFFF,
                                        "B", 0xFFFFFF, 0);
    if (taken == 1) {
        // Five percent of space on each side: an extent from 0 to 400 is shown from -20 to 420.
        const double mx = (xmax - xmin) * 0.05, my = (ymax - ymin) * 0.05;
        host<&Xproc::xtov_make_window_d>(z, 5, xmin - mx, ymin - my, xmax + mx, ymax + my, box.x + 2, box.y + 2,
                                         box.x + box.width - 3, box.y + box.height - 3);
        // In the panel's text colour, whatever colour the lines have on
        // the view (one of them may be the panel's own).
        const int32_t line_colour = z->disp_line_color, text_colour = z->disp_text_color;
        z->disp_line_color = z->disp_text_color = plugkit::xv()->txm_color[2] & 0xFFFFFF;
        host<&Xproc::draw_primitive_temp>(z, dc, 0, 13, 0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        z->disp_line_color = line_colour;
        z->disp_text_color = text_colour;
        // Needed only in this branch, as the window is not changed outside it.
        host<&Xproc::xtov_make_window_d>(z, 0, w[0], w[1], w[2], w[3], d[0], d[1], d[2], d[3]);
    }
    host<&Xproc::layer_flags_from_text>(shown, locked);
    // Brings the changed picture to the screen: the box spans exactly these rows.
    for (int row = 0; row < kPreviewRows; ++row) host<&Xproc::panel_refresh_row>(row);
}

void build_state_panel(StateRun& r)
{
    // Read while the markers are built, so layer_exist has to be brought up to date before this
    // call.
    const int32_t* exists = drawing()->layer_exist;
    host<&Xproc::panel_begin>(kStateRows, kStateColumns, -1, -1);
    plugkit::add_control(0, 0, 11, plugkit::kStepper, 1,
                         "\x83\x8C\x83" "C\x83\x84\x8F\xF3\x91\xD4\x95\xDB\x91\xB6" /* レイヤ状態保存 */, 0, 0, 0, 0,
                         nullptr, nullptr, kStateTitleKey);
    plugkit::add_control(0, 12, 15, plugkit::kPushButton, 1, "\x8C\xC4\x8Fo" /* 呼出 */, 0, 0, 0, 0, nullptr,
                         nullptr, 1200);
    // The choice is bound to the page number itself, so the recall and store buttons simply read
    // r.page when pressed.
    plugkit::add_options(0, 16, 31, &r.page, 0, 1300,
                         {"\x82O" /* ０ */, "\x82P" /* １ */, "\x82Q" /* ２ */, "\x82R" /* ３ */, "\x82S" /* ４ */,
                          "\x82T" /* ５ */, "\x82U" /* ６ */, "\x82V" /* ７ */});
    plugkit::add_control(0, 32, 35, plugkit::kPushButton, 1, "\x8BL\x98^" /* 記録 */, 0, 0, 0, 0, nullptr, nullptr,
                         1100);
    // The stepper is bound to r.preview and counts plain layer numbers; state_event then replaces
    // the result with a layer that holds primitives.
    plugkit::add_int_row(0, "", 1, nullptr, 0, 0, &r.preview, nullptr, 0, 255, 1, 0, plugkit::kPlainNumber, 44, 55,
                         3000);
    plugkit::add_control(1, 0, 7, plugkit::kStepper, 1, "\xCC\xA7\xB2\xD9\x82\xA9\x82\xE7" /* ﾌｧｲﾙから */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::add_control(1, 8, 11, plugkit::kPushButton, 1, "\x93\xC7\x8D\x9E" /* 読込 */, 0, 0, 0, 0, nullptr,
                         nullptr, 4100);
    plugkit::add_control(1, 12, 15, plugkit::kPushButton, 1, "\x8F\x91\x8Fo" /* 書出 */, 0, 0, 0, 0, nullptr,
                         nullptr, 4000);
    plugkit::add_control(2, 1, 1, plugkit::kStepper, 1, "!", 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(2, 2, 4, plugkit::kStepper, 1, "\x95\x5C\x8E\xA6" /* 表示 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(2, 5, 7, plugkit::kStepper, 1, "\xDB\xAF\xB8" /* ﾛｯｸ */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(2, 8, 60, plugkit::kStepper, 1,
                         "\x88\xEA\x8A\x87\x95\xCF\x8DX\x82\xCD\x8D\xB6\x83{\x83^\x83\x93\x82\xC5\x82n\x82m\x81" "E\x89" "E\x83{\x83^\x83\x93\x82\xC5\x82n\x82" "e\x82" "e\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81i!\x82\xCD\xC3\xDE\xB0\xC0\x82\xCC\x8D\xDD\x82\xE9\xDA\xB2\xD4\x81j" /* 一括変更は左ボタンでＯＮ・右ボタンでＯＦＦになります（!はﾃﾞｰﾀの在るﾚｲﾔ） */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    // Bulk buttons: each grid column, then all layers.
    for (int k = 0; k < 10; ++k) {
        // Keys 300 to 309 and 400 to 409 carry the grid column in their last two digits. The
        // buttons stand over the shown and lock boxes of that column.
        plugkit::add_control(3, k * 6 + 2, k * 6 + 4, plugkit::kPushButton, 1, "\x81\xAB" /* ↓ */, 0, 0, 0, 0,
                             nullptr, nullptr, 300 + k);
        plugkit::add_control(3, k * 6 + 5, k * 6 + 6, plugkit::kPushButton, 1, "\xDB" /* ﾛ */, 0, 0, 0, 0, nullptr,
                             nullptr, 400 + k);
    }
    plugkit::add_control(3, 61, 63, plugkit::kPushButton, 1, "ALL", 0, 0, 0, 0, nullptr, nullptr, 2100);
    plugkit::add_control(3, 64, 66, plugkit::kPushButton, 1, "\xDB\xAF\xB8" /* ﾛｯｸ */, 0, 0, 0, 0, nullptr, nullptr,
                         2200);
    // 256 layers at ten to a row need 26 rows, the last holding 250 to 255. The row number goes
    // into the last two digits of the key.
    for (int row = 0; row < 26; ++row) {
        plugkit::add_control(4 + row, 61, 63, plugkit::kPushButton, 1, "\x81\xA9" /* ← */, 0, 0, 0, 0, nullptr,
                             nullptr, 100 + row);
        plugkit::add_control(4 + row, 64, 66, plugkit::kPushButton, 1, "\xDB" /* ﾛ */, 0, 0, 0, 0, nullptr, nullptr,
                             200 + row);
    }
    for (int n = 0; n < kLayerCount; ++n) {
        // Layer 37 lands in panel row 7 with its marker at column 43, its shown box at 44 to 46
        // and its lock box at 47 to 48.
        const int row = 4 + n / 10, column = (n % 10) * 6 + 1;
        if (exists[n] != 0)
            plugkit::add_control(row, column, column, plugkit::kPushButton, 1, "!", 0, 0, 0, 0, nullptr, nullptr,
                                 kStateMarkerKey + n);
        char label[8];
        std::snprintf(label, sizeof label, "%03d", n);
        r.labels[n] = label;
        plugkit::add_control(row, column + 1, column + 3, plugkit::kCheckBox, 1, r.labels[n].c_str(), 0, 0, 0, 1,
                             &r.table.shown[n], nullptr, kStateGridKey);
        plugkit::add_control(row, column + 4, column + 5, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &r.table.locked[n],
                             nullptr, kStateGridKey);
    }
}

// One input that went to the panel.
void state_event(StateRun& r, int key)
{
    const int32_t* exists = drawing()->layer_exist;
    // Result 1 is the left button, which switches on; any other result switches off. The stepper
    // uses the same value as its direction.
    const int on = plugkit::input_result() == 1 ? 1 : 0;
    // Tested before the key is split into hundreds, because the marker keys run from 5000 to 5255
    // and would fall into three groups.
    if (key >= kStateMarkerKey && key < kStateMarkerKey + kLayerCount) {
        if (exists[key - kStateMarkerKey] == 0) return;
        // Both fields are set, so the next stepper click goes on from the layer just chosen.
        r.preview = r.preview_shown = key - kStateMarkerKey;
        plugkit::refresh_bound(&r.preview);
        draw_preview(r);
        return;
    }
    // Key 407 becomes action 400 with k 7, the lock button of grid column 7. The bound check boxes
    // and page options need no action and end in the default case.
    const int action = key / 100 * 100, k = key % 100;
    switch (action) {
    case 1200: {
        const std::string digits = page_digits(r.page);
        // Only layers covered by both texts are set, so if either key is absent the whole table is
        // cleared.
        states_from_texts(r.table, state_read("disp_layer_" + digits), state_read("lock_layer_" + digits));
        refresh_grid(r);
        break;
    }
    case 1100: {
        const std::string digits = page_digits(r.page);
        // Written at once, so a stored memory stays even if the panel is then left without
        // applying it.
        state_write("disp_layer_" + digits, flags_text(r.table.shown));
        state_write("lock_layer_" + digits, flags_text(r.table.locked));
        break;
    }
    case 4100: read_state_file(r); break;
    case 4000: write_state_file(r); break;
    case 2100: set_flags(r.table.shown, 0, 1, kLayerCount, on), refresh_grid(r); break;
    case 2200: set_flags(r.table.locked, 0, 1, kLayerCount, on), refresh_grid(r); break;
    // Columns 0 to 5 have 26 layers and the others 25; set_flags stops at the last layer, so one
    // count serves all.
    case 300: set_flags(r.table.shown, k, 10, 26, on), refresh_grid(r); break;
    case 400: set_flags(r.table.locked, k, 10, 26, on), refresh_grid(r); break;
    case 100: set_flags(r.table.shown, k * 10, 1, 10, on), refresh_grid(r); break;
    case 200: set_flags(r.table.locked, k * 10, 1, 10, on), refresh_grid(r); break;
    case 3000:
        // Searches from preview_shown because r.preview is bound to the stepper and may already
        // have moved. With layers 3 and 40 in use, a step up from 3 goes to 40, not 4.
        r.preview = next_used_layer(exists, r.preview_shown, on == 1);
        r.preview_shown = r.preview;
        plugkit::refresh_bound(&r.preview);
        draw_preview(r);
        break;
    default: break;
    }
}

}  // namespace

void layer_state_memories()
{
    ZumenRecord* z = drawing();
    if (z == nullptr) return;
    // Brings layer_exist up to date first, since the markers and the preview stepper depend on it.
    host<&Xproc::xtov_make_layer_exist>(z, 0);
    StateRun r;
    for (int i = 0; i < kLayerCount; ++i) {
        r.table.shown[i] = z->disp_layer[i];
        r.table.locked[i] = z->lock_layer[i];
    }
    r.page = plugkit::truncated(plugkit::read_number("page", 1));
    // There are eight memories, 0 to 7; a stored page outside them falls back to 1.
    if (r.page < 0 || r.page > 7) r.page = 1;
    build_state_panel(r);
    plugkit::panel_show();
    while (plugkit::panel_input("")) state_event(r, plugkit::panel_key());
    plugkit::panel_close();
    // The result of the input that ended the loop decides: a left click outside applies the table,
    // a right click leaves the drawing as it was.
    if (plugkit::input_result() == 1) {
        for (int i = 0; i < kLayerCount; ++i) {
            z->disp_layer[i] = r.table.shown[i];
            z->lock_layer[i] = r.table.locked[i];
        }
        host<&Xproc::host_redraw_view>();
    }
    // The page is remembered whichever way the panel was left.
    plugkit::write_number("page", r.page);
}

}  // namespace kitpage_d
