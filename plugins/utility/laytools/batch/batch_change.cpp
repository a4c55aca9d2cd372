// LAY2COL: in one large panel, every primitive of the checked layers
// (1..200) gets a colour (mode 1), or every primitive of the checked
// colours (1..15) goes to a layer (mode 2); eight memories per mode and a
// preview box of the drawing or of one layer.
#include <cstdio>
#include <memory>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/batch/batch_commands.h"
#include "plugins/utility/laytools/batch/batch_memories.h"

namespace laytools {

namespace {

// Keys the panel controls report. The hundreds name the action and the last two digits carry a row
// or column, so the loops split a key with k / 100 * 100 and k % 100: 213 is the colour button of
// row 13. An index must stay below 100 or it would run into the next group.
enum BatchKey : int {
    kBatchRowAll = 100,
    kBatchRowColour = 200,
    kBatchColumnAll = 300,
    kBatchColumnColour = 400,
    kBatchStore = 1100,
    kBatchLoad = 1200,
    kBatchMemory = 1300,
    kBatchAllMarks = 2100,
    kBatchAllValues = 2200,
    kBatchPreviewLayer = 3000,
    kBatchRun = 3100,
    kBatchMode = 3200,
};

// The literals are split before a C because a hex escape takes in every hex digit that follows it;
// joined, \x83C would be read as one escape. The same split is needed in the other byte strings
// wherever a letter from A to F or a digit comes next.
constexpr const char* kBatchByLayer = "\x83\x8C\x83" "C\x83\x84\x82\xC5\x90\x46\x82\xF0\x95\xCF\x8D\x58" /* レイヤで色を変更 */;
constexpr const char* kBatchByColour = "\x90\x46\x82\xC5\x83\x8C\x83" "C\x83\x84\x82\xF0\x95\xCF\x8D\x58" /* 色でレイヤを変更 */;
constexpr const char* kBatchSaved = "\x90\xDD\x92\xE8\x92\x6C\x95\xDB\x91\xB6" /* 設定値保存 */;
constexpr const char* kBatchRecord = "\x8B\x4C\x98\x5E" /* 記録 */;
constexpr const char* kBatchExecute = "\x8E\xC0\x8D\x73" /* 実行 */;
constexpr const char* kBatchCaptionByLayer = "\x83\x8C\x83" "C\x83\x84\x82\xA9\x82\xE7\x90\x46\x82\xF0\x88\xEA\x8A\x87\x95\xCF\x8A\xB7" /* レイヤから色を一括変換 */;
constexpr const char* kBatchCaptionByColour = "\x90\x46\x82\xA9\x82\xE7\x83\x8C\x83" "C\x83\x84\x88\xEA\x8A\x87\x95\xCF\x8A\xB7" /* 色からレイヤ一括変換 */;

// State shared by both modes and kept across a switch between them. The panel controls are given
// the addresses of these fields, so the object must stay in place while a panel is open;
// batch_change holds it on the heap for the whole command.
struct BatchRun {
    int32_t mode_choice = 1;
    // Each mode remembers its own memory number: page for the layer panel, col_page for the colour
    // panel.
    int32_t page = 1, col_page = 0;
    int32_t record = 0, execute = 0;
    int32_t preview_layer = 0;
    int panel_x = 0, panel_y = 0;
    BatchTable table;
    // The marker cells of the layers with primitives (mode 1), panel pixels.
    struct Cell {
        // The default corners form an empty rectangle: no x is both at least 0 and at most -1, so
        // a layer without a marker can never be hit by a click.
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    } markers[256];
    double box[4] = {};  // the preview box, panel pixels
};

// Builds the settings key of one memory from a stem and its number. The host's text is copied into
// the returned string at once; if the host gives none, three digits are used, so memory 3 ends in
// 003. Loading and storing both go through here and must agree on the key.
std::string batch_memory_key(const char* stem, int memory)
{
    const char* n = plugkit::host<&Xproc::host_format_number>(double(memory), 3);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", memory);
    return std::string(stem) + (n != nullptr ? n : digits);
}

std::string batch_read_text(const std::string& key)
{
    char buffer[1024] = {};
    plugkit::host<&Xproc::host_ini_read_string>(key.c_str(), buffer, static_cast<int>(sizeof buffer),
                                                static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                                                "");
    return buffer;
}

void batch_write_text(const std::string& key, const std::string& value)
{
    plugkit::host<&Xproc::host_ini_write_string>(key.c_str(), value.c_str(), static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

// A stored number outside 0..7 names no memory and gives way to the fallback: with 9 stored under
// page the layer panel opens on memory 1.
int32_t batch_memory_number(const char* key, double fallback)
{
    const int32_t v = plugkit::truncated(plugkit::read_number(key, fallback));
    return v >= 0 && v <= 7 ? v : static_cast<int32_t>(fallback);
}

// Fills the table from the memory the current mode points at. The page number has to be set before
// the call, since it selects both entries, one with the marks and one with the values.
void batch_load(BatchRun& r, int mode)
{
    if (mode == 1)
        load_layer_memory(r.table, batch_read_text(batch_memory_key("disp_layer_", r.page)),
                          batch_read_text(batch_memory_key("disp_color_", r.page)));
    else
        load_colour_memory(r.table, batch_read_text(batch_memory_key("change_color_", r.col_page)),
                           batch_read_text(batch_memory_key("change_layer_", r.col_page)));
}

// The counterpart of batch_load: the table is turned into two texts, which go under the same keys
// that loading reads. Key stems changed here must be changed there too.
void batch_store(BatchRun& r, int mode)
{
    std::string marks, values;
    if (mode == 1) {
        store_layer_memory(r.table, marks, values);
        batch_write_text(batch_memory_key("disp_layer_", r.page), marks);
        batch_write_text(batch_memory_key("disp_color_", r.page), values);
    } else {
        store_colour_memory(r.table, marks, values);
        batch_write_text(batch_memory_key("change_color_", r.col_page), marks);
        batch_write_text(batch_memory_key("change_layer_", r.col_page), values);
    }
}

FloatBar* batch_bar() { return plugkit::xv()->panel_bar; }
HostDC batch_panel_dc() { return batch_bar() != nullptr ? batch_bar()->image_dc : nullptr; }

void batch_box(HostDC dc, double x1, double y1, double x2, double y2, int frame, int fill)
{
    plugkit::host<&Xproc::host_draw_line_or_box>(dc, x1, y1, x2, y2, frame, "BF", fill, 0);
}

// The preview box filled with the view's background and framed.
void batch_preview_frame(BatchRun& r)
{
    FloatBar* bar = batch_bar();
    const int frame = bar != nullptr ? bar->submenu_big_shadow : 0x808080;
    batch_box(batch_panel_dc(), r.box[0], r.box[1], r.box[2], r.box[3], frame,
              static_cast<int>(plugkit::drawing()->back_color));
}

// The drawing (v < 0) or layer v drawn into the preview box.
void batch_preview(BatchRun& r, int v)
{
    ZumenRecord* z = plugkit::drawing();
    HostDC dc = batch_panel_dc();
    // Leaves before any layer flag or window of the drawing has been changed, so nothing has to be
    // put back.
    if (dc == nullptr) return;
    // The view's window and screen rectangle are copied first, because the preview borrows the
    // same drawing record and overwrites them.
    const double window[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const double screen[4] = {z->dvxmin, z->dvymin, z->dvxmax, z->dvymax};
    // Pairs with layer_flags_from_text at the end; between the two calls disp_layer is overwritten
    // for the preview. A return added in between would skip that second call and the restoring of
    // the view.
    plugkit::host<&Xproc::layer_flags_to_text>(static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    if (v < 0) {
        plugkit::host<&Xproc::xtov_init_array>(z, "disp_layer", 1.0, 0, 200);
    } else {
        // Every layer is switched off before the wanted one is switched on, so that it stands
        // alone in the preview.
        plugkit::host<&Xproc::xtov_init_array>(z, "disp_layer", 0.0, 0, 200);
        plugkit::host<&Xproc::xtov_set_val>(z, "disp_layer", v, 1.0);
    }
    double e[4] = {};
    plugkit::host<&Xproc::xtov_gmxmn>(z, 0, &e[0], &e[1], &e[2], &e[3]);
    // A margin of 5 percent on each side: an extent 1000 wide gets 50 left and 50 right.
    const double dx = (e[2] - e[0]) * 0.05, dy = (e[3] - e[1]) * 0.05;
    plugkit::host<&Xproc::xtov_make_window_d>(z, 5, e[0] - dx, e[1] - dy, e[2] + dx, e[3] + dy, r.box[0], r.box[1],
                                              r.box[2], r.box[3]);
    // Clears the box to the background before drawing, otherwise the previous preview would show
    // through.
    batch_preview_frame(r);
    plugkit::host<&Xproc::draw_primitive_temp>(z, dc, 0, 13, static_cast<int>(plugkit::xv()->PAINTMODE), 0.0, 0.0, 1.0,
                                               1.0, 0.0, 0.0, 0.0);
    // Gives the drawing its own window and screen rectangle back; without this the main view would
    // go on using the scale of the small box.
    plugkit::host<&Xproc::xtov_make_window_d>(z, 5, window[0], window[1], window[2], window[3], screen[0], screen[1],
                                              screen[2], screen[3]);
    plugkit::host<&Xproc::layer_flags_from_text>(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    plugkit::host<&Xproc::panel_refresh_row>(-1);
}

// Tells the left button from anything else. The callers read it as on against off for marks, and
// as forward against backward for the preview layer.
bool batch_left() { return plugkit::input_result() == 1; }

// Adds the rows both panels share: the eight memories, the record box and the run box. A
// page_first of 20 stands for the layer panel and also selects the row and the heading width, so
// moving that panel's options to another column would change these as well.
void batch_common_rows(BatchRun& r, int page_first, int page_last, int32_t* page, int record_first, int run_first)
{
    plugkit::add_control(2, 0, page_first == 20 ? 15 : 9, plugkit::kPushButton, 0, kBatchSaved, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    plugkit::add_options(page_first == 20 ? 2 : 3, page_first, page_last, page, 0, kBatchMemory,
                         {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55",
                          "\x82\x56"} /* ０..７ */);
    const int row = page_first == 20 ? 2 : 3;
    // Record and run are check boxes used as buttons: their handlers set the bound value back to 0
    // and refresh it, so the box is ready for the next click.
    plugkit::add_control(row, record_first, record_first + 3, plugkit::kCheckBox, 1, kBatchRecord, 1, 0, 0, 1,
                         &r.record, nullptr, kBatchStore);
    plugkit::add_control(row, run_first, run_first + 3, plugkit::kCheckBox, 1, kBatchExecute, 1, 0, 0, 1, &r.execute,
                         nullptr, kBatchRun);
}

// ---- mode 1: a colour for the primitives of the checked layers ----

void batch_build_layers(BatchRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    // Must run before layer_exist is read for the markers below and in batch_step_preview. One
    // call per panel is enough, since this mode changes colours and not layers; after the colour
    // panel has moved primitives, a switch back builds the panel anew.
    plugkit::host<&Xproc::xtov_make_layer_exist>(z, 0);
    // Read before batch_load, which uses the number to choose the memory.
    r.page = batch_memory_number("page", 1);
    batch_load(r, 1);
    constexpr int columns = 103, last = columns - 1;
    plugkit::host<&Xproc::panel_begin>(28, columns, r.panel_x, r.panel_y);
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    plugkit::add_options(0, 0, last - 12, &r.mode_choice, 1, kBatchMode, {kBatchByLayer, kBatchByColour});
    batch_common_rows(r, 20, 35, &r.page, 40, 48);
    plugkit::add_control(2, last - 14, last - 12, 1, 1, "", 1, 0, 1, 200, &r.preview_layer, nullptr,
                         kBatchPreviewLayer);
    // This entry accepts up to 255 although the layers end at 200; batch_step_preview wraps a
    // larger number to 1.
    plugkit::add_control(2, last - 12, last - 8, 11, -1, "", 1, 0, 1, 255, &r.preview_layer, nullptr,
                         kBatchPreviewLayer);
    const struct {
        int first, last;
        const char* text;
    } heads[3] = {{1, 3, "\xDA\xB2\xD4" /* ﾚｲﾔ */}, {4, 4, "!"}, {5, 8, "\x90\x46" /* 色 */}};
    for (const auto& h : heads)
        plugkit::add_control(3, h.first, h.last, plugkit::kPushButton, 1, h.text, 0, 0, 0, 0, nullptr, nullptr, 0,
                             h.first * cw, 3 * rh + 0.2 * rh, (h.last - h.first + 1) * cw, 0.8 * rh);
    // Layers start at 1, which leaves value 0 free for the header colour. The header and all the
    // fill boxes of rows and columns are bound to this one value.
    int32_t& header = r.table.value(0);
    plugkit::add_control(3, 10, 11, 11, -1, "%2d", 1, 0, 1, 15, &header, nullptr, 0);
    plugkit::add_control(3, 12, 13, 16, 1, nullptr, 0, 0, 1, 15, &header, nullptr, 0);
    plugkit::add_control(3, 18, last, plugkit::kPushButton, 0,
                         "\x95\xCF\x8D\x58\x83\x8C\x83" "C\x83\x84\x88\xEA\x8A\x87\x8Ew\x92\xE8\x82\xCD\x8D\xB6\x83{\x83^\x83\x93\x82\xC5\x82\x6E\x82\x6D\x81\x45\x89\x45\x83{\x83^\x83\x93\x82\xC5\x82\x6E\x82\x65\x82\x65\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81i!\x82\xCD\xC3\xDE\xB0\xC0\x82\xCC\x8D\xDD\x82\xE9\xDA\xB2\xD4\x81j" /* 変更レイヤ一括指定は左ボタンでＯＮ・右ボタンでＯＦＦになります（!はﾃﾞｰﾀの在るﾚｲﾔ） */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    for (int k = 0; k < 10; ++k) {
        plugkit::add_control(4, 9 * k + 1, 9 * k + 3, plugkit::kPushButton, 1, "\x81\xAB" /* ↓ */, 0, 0, 0, 0, nullptr,
                             nullptr, kBatchColumnAll + k);
        plugkit::add_control(4, 9 * k + 7, 9 * k + 8, 16, 1, nullptr, 0, 0, 1, 15, &header, nullptr,
                             kBatchColumnColour + k);
    }
    plugkit::add_control(5, 92, 94, plugkit::kPushButton, 1, "ALL", 0, 0, 0, 0, nullptr, nullptr, kBatchAllMarks);
    plugkit::add_control(5, 96, 99, plugkit::kPushButton, 1, "", 0, 0, 0, 0, nullptr, nullptr, kBatchAllValues);
    // Layers 1 to 200 divided by 10 give 0 to 20, hence 21 rows. The first has no layer 0 and the
    // last holds just layer 200.
    for (int row = 0; row <= 20; ++row) {
        plugkit::add_control(6 + row, 92, 94, plugkit::kPushButton, 1, "\x81\xA9" /* ← */, 0, 0, 0, 0, nullptr,
                             nullptr, kBatchRowAll + row);
        plugkit::add_control(6 + row, 98, 99, 16, 1, nullptr, 0, 0, 1, 15, &header, nullptr, kBatchRowColour + row);
    }
    for (int layer = 1; layer <= 200; ++layer) {
        // Ten layers to a row, each in a block nine columns wide: layer 137 goes to row 19 and
        // starts at column 64, with its number box at 68 and its colour box at 70.
        const int row = layer / 10 + 6, c = 9 * (layer % 10) + 1;
        const std::string label = std::to_string(layer);
        plugkit::add_control(row, c, c + 2, plugkit::kCheckBox, 1, label.c_str(), 0, 0, 0, 1, &r.table.mark(layer),
                             nullptr, 0);
        plugkit::add_control(row, c + 4, c + 5, 11, -1, "%d", 1, 0, 1, 15, &r.table.value(layer), nullptr, 0);
        plugkit::add_control(row, c + 6, c + 7, 16, 1, nullptr, 0, 0, 1, 15, &r.table.value(layer), nullptr, 0);
    }
    // The markers of the layers that hold primitives, and the preview box.
    plugkit::panel_show();
    FloatBar* bar = batch_bar();
    const int frame = bar != nullptr ? bar->submenu_big_shadow : 0x808080;
    const int fill = bar != nullptr ? bar->submenu_small : 0xC0C0C0;
    for (int layer = 1; layer <= 200; ++layer) {
        BatchRun::Cell& m = r.markers[layer];
        // Reset before the test because the markers outlive a mode switch; a cell left from an
        // earlier build would still answer clicks on a layer that is now empty.
        m = {};
        if (z->layer_exist[layer] != 1) continue;
        // The marker takes the free column between the check box and the number: for layer 137
        // that is column 67. The whole cell is kept for the click test while the painted box is a
        // little smaller.
        const int x = (9 * (layer % 10) + 4) * cw, y = (layer / 10 + 6) * rh;
        m = {x, y, x + cw, y + rh};
        batch_box(batch_panel_dc(), x + 2, y + 2, x + cw - 1, y + rh - 3, frame, fill);
    }
    // The box is placed from the right edge of the panel, in units of cells, so it follows the
    // panel's cell size.
    const double right = columns * cw - 2;
    r.box[0] = right - 6 * cw + 4;
    r.box[1] = 2 * rh - 2;
    r.box[2] = right;
    r.box[3] = 5 * rh - 6;
    batch_preview_frame(r);
    plugkit::host<&Xproc::host_draw_line_or_box>(batch_panel_dc(), r.box[0], r.box[1], r.box[2], r.box[3], 0xFFFFFF,
                                                 static_cast<const char*>(nullptr), 1, 0);
    plugkit::host<&Xproc::panel_refresh_row>(-1);
}

// The preview layer after an entry: wrapped within 1..200 and stepped to a
// layer with primitives; when none of 1..200 holds any, it stays (warning).
void batch_step_preview(BatchRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    // The search goes on in the direction of the click: with primitives on layers 3 and 7 only, an
    // entry of 4 moves to 7 with the left button and to 3 otherwise.
    const int step = batch_left() ? 1 : -1;
    auto wrap = [](int v) { return v > 200 ? 1 : v < 1 ? 200 : v; };
    int v = wrap(r.preview_layer);
    int tried = 0;
    // The entered layer is tested first and kept if it holds primitives. The limit of 200 steps
    // covers the full circle, so the loop ends even when no layer qualifies.
    while (z->layer_exist[v] != 1 && tried < 200) {
        v = wrap(v + step);
        ++tried;
    }
    if (z->layer_exist[v] != 1) {
        plugkit::warning_sound();
        r.preview_layer = wrap(r.preview_layer);
        plugkit::refresh_bound(&r.preview_layer);
        return;
    }
    r.preview_layer = v;
    plugkit::refresh_bound(&r.preview_layer);
    batch_preview(r, v);
}

// Asks for confirmation, then gives every live primitive on a checked layer that layer's colour.
// The record list is walked directly and changed in place.
void batch_colour_layers(BatchRun& r)
{
    // Cleared before the question so that the box is also unticked when the user declines.
    r.execute = 0;
    plugkit::refresh_bound(&r.execute);
    if (plugkit::host<&Xproc::host_message_box>("\x90\x46\x82\xCC\x95\xCF\x8D\x58\x82\xF0\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* 色の変更をします。 */,
                                                kBatchCaptionByLayer, 1) != 1)
        return;
    ZumenRecord* z = plugkit::drawing();
    for (int i = 0; i < z->max && i <= z->mat; ++i) {
        const int type = plugkit::type16(i);
        // A type of -1 ends the list, while 0 or another negative type is an entry to pass over
        // without stopping.
        if (type == -1) break;
        if (type <= 0) continue;
        const int layer = plugkit::host<&Xproc::type_word_layer>(z->slot_array[0][i]) & 0xFF;
        if (r.table.mark(layer) != 1) continue;
        // The colour sits in bits 8 to 15 and the rest of the word must survive: 0x0307 with
        // colour 5 becomes 0x0507.
        z->slot_array[2][i] = (z->slot_array[2][i] & ~0xFF00) | ((r.table.value(layer) & 0xFF) << 8);
    }
    plugkit::modified() = 1;
    batch_preview(r, r.preview_layer);
}

// Writes one value along a row, a column or a range of the table. Marks lie at the layer's number
// and values 256 further on: column 3 runs 3, 13 up to 203, and its colours from 259. The largest
// index used is 465, in the last row or column of the values, and the table has to reach that far.
void batch_set_layers(int first, int stride, int count, int32_t* v, int32_t value)
{
    for (int k = 0; k < count; ++k) v[first + k * stride] = value;
}

// Runs the layer panel until it is closed and returns the next mode: 2 to switch to the colour
// panel, 0 to end the command. Edits live in the table only; they reach the settings through the
// record box.
int batch_mode_layers(BatchRun& r)
{
    batch_build_layers(r);
    int next = 0;
    while (plugkit::panel_input("") && !plugkit::host_closing()) {
        const int k = plugkit::panel_key(), g = k / 100 * 100, i = k % 100;
        const int32_t mark = batch_left() ? 1 : 0;
        // Read anew for each input, since the user may have changed the header colour since the
        // last one.
        const int32_t header = r.table.value(0);
        if (g == kBatchMemory || g == kBatchLoad) {
            batch_load(r, 1);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchStore) {
            batch_store(r, 1);
            r.record = 0;
            plugkit::refresh_bound(&r.record);
        } else if (g == kBatchRowAll) {
            batch_set_layers(10 * i, 1, 10, r.table.v, mark);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchRowColour) {
            // Only the left button spreads the header colour; there is no off state for a colour,
            // so the other button leaves the values alone.
            if (batch_left()) batch_set_layers(256 + 10 * i, 1, 10, r.table.v, header);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchColumnAll) {
            batch_set_layers(i, 10, 21, r.table.v, mark);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchColumnColour) {
            if (batch_left()) batch_set_layers(256 + i, 10, 21, r.table.v, header);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchAllMarks) {
            batch_set_layers(1, 1, 200, r.table.v, mark);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchAllValues) {
            if (batch_left()) batch_set_layers(257, 1, 200, r.table.v, header);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchPreviewLayer) {
            batch_step_preview(r);
        } else if (g == kBatchRun) {
            batch_colour_layers(r);
        } else if (g == kBatchMode) {
            // Choosing the mode that is already open does nothing and keeps the loop running.
            if (r.mode_choice != 1) {
                next = 2;
                break;
            }
        } else {
            // Any other key may be a click on a marker, which is painted and not a control. The
            // cursor is compared with the stored cells, and a hit previews that layer without the
            // stepping of batch_step_preview, as a marker exists only where there are primitives.
            const int px = plugkit::xv()->panel_cursor_offset[0], py = plugkit::xv()->panel_cursor_offset[1];
            for (int layer = 1; layer <= 200; ++layer) {
                const BatchRun::Cell& m = r.markers[layer];
                if (px >= m.x1 && px <= m.x2 && py >= m.y1 && py <= m.y2) {
                    r.preview_layer = layer;
                    plugkit::refresh_bound(&r.preview_layer);
                    batch_preview(r, layer);
                    break;
                }
            }
        }
    }
    plugkit::panel_close();
    // The view is redrawn when the command ends, not on a switch, where the other panel opens
    // straight away.
    if (next == 0) plugkit::host<&Xproc::host_redraw_view>();
    // Written on a switch as well, because the next build of this panel reads the number back from
    // the settings.
    plugkit::write_number("page", r.page);
    return next;
}

// ---- mode 2: a layer for the primitives of the checked colours ----

void batch_build_colours(BatchRun& r)
{
    // Falls back to memory 0, unlike the layer panel, which falls back to 1.
    r.col_page = batch_memory_number("col_page", 0);
    batch_load(r, 2);
    constexpr int columns = 35, last = columns - 1;
    plugkit::host<&Xproc::panel_begin>(25, columns, r.panel_x, r.panel_y);
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    plugkit::add_options(0, 0, last - 1, &r.mode_choice, 1, kBatchMode, {kBatchByLayer, kBatchByColour});
    batch_common_rows(r, 0, 15, &r.col_page, 18, 26);
    int32_t& header = r.table.value(0);
    plugkit::add_control(5, 7, 10, 11, -1, "%3d", 1, 0, 1, 200, &header, nullptr, 0);
    plugkit::add_control(5, 11, 12, 1, 1, "", 1, 0, 1, 200, &header, nullptr, 0);
    plugkit::add_control(6, 2, 5, plugkit::kPushButton, 1, "ALL", 0, 0, 0, 0, nullptr, nullptr, kBatchAllMarks);
    plugkit::add_control(6, 7, 12, plugkit::kPushButton, 1, "ALL", 0, 0, 0, 0, nullptr, nullptr, kBatchAllValues);
    plugkit::add_control(7, 2, 5, plugkit::kPushButton, 0, "\x90\x46\x94\xD4" /* 色番 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(7, 7, 12, plugkit::kPushButton, 0, "\x83\x8C\x83" "C\x83\x84" /* レイヤ */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    for (int c = 1; c <= 15; ++c) {
        const std::string label = std::to_string(c);
        plugkit::add_control(c + 7, 2, 3, plugkit::kCheckBox, 1, label.c_str(), 0, 0, 0, 1, &r.table.mark(c), nullptr,
                             0);
        // The colour box shows colour c (a fixed number, not a table entry).
        static int32_t colour_numbers[16];
        // The array is static so that the address handed to the control stays valid after this
        // pass of the loop; the numbers are set again on each build.
        colour_numbers[c] = c;
        plugkit::add_control(c + 7, 4, 5, 16, 1, nullptr, 0, 0, 1, 15, &colour_numbers[c], nullptr, 0);
        plugkit::add_control(c + 7, 7, 10, 11, -1, "%3d", 1, 0, 1, 200, &r.table.value(c), nullptr, 0);
        plugkit::add_control(c + 7, 11, 12, 1, 1, "", 1, 0, 1, 200, &r.table.value(c), nullptr, 0);
    }
    plugkit::panel_show();
    const double right = columns * cw - 2;
    r.box[0] = right - 18 * cw + 4;
    r.box[1] = 7 * rh - 2;
    r.box[2] = right;
    r.box[3] = 16 * rh - 6;
    // A negative layer shows the whole drawing, as this panel offers no choice of a preview layer.
    batch_preview(r, -1);
}

// Moves every live primitive of a checked colour to the layer set for that colour. With no colour
// checked it warns and leaves before asking for confirmation, and at the end it reports how many
// primitives were moved.
void batch_move_colours(BatchRun& r)
{
    r.execute = 0;
    plugkit::refresh_bound(&r.execute);
    bool any = false;
    for (int c = 1; c <= 15; ++c) any = any || r.table.mark(c) == 1;
    if (!any) {
        plugkit::warning_sound();
        plugkit::host<&Xproc::host_message_box>("\x95\xCF\x8A\xB7\x82\xB7\x82\xE9\x90\x46\x82\xF0\x83`\x83\x46\x83\x62\x83N\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42" /* 変換する色をチェックしてください。 */,
                                                kBatchCaptionByColour, 0);
        return;
    }
    if (plugkit::host<&Xproc::host_message_box>("\x83\x8C\x83" "C\x83\x84\x82\xCC\x95\xCF\x8D\x58\x82\xF0\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* レイヤの変更をします。 */,
                                                kBatchCaptionByColour, 1) != 1)
        return;
    ZumenRecord* z = plugkit::drawing();
    int count = 0;
    for (int i = 0; i < z->max && i <= z->mat; ++i) {
        const int type = plugkit::type16(i);
        if (type == -1) break;
        if (type <= 0) continue;
        const int colour = (z->slot_array[2][i] >> 8) & 0xFF;
        // The colour byte can hold up to 255, but the panel has boxes for 1 to 15 only, so larger
        // numbers are passed over before the table is consulted.
        if (colour > 15 || r.table.mark(colour) != 1) continue;
        // The layer is the low byte of the word that also holds the type, so the other bits are
        // kept: layer 120 puts 0x78 there.
        z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | (r.table.value(colour) & 0xFF);
        ++count;
    }
    // The drawing counts as changed only if at least one primitive was moved.
    if (count != 0) plugkit::modified() = 1;
    char text[128];
    std::snprintf(text, sizeof text, "%d\x8C\xC2\x82\xCC\x83I\x83u\x83W\x83\x46\x83N\x83g\x82\xF0\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42" /* %d個のオブジェクトを変換しました。 */, count);
    plugkit::host<&Xproc::host_message_box>(text, kBatchCaptionByColour, 0);
}

// Runs the colour panel in the same way as batch_mode_layers and returns 1 to switch or 0 to end.
// The fills cover just the 15 colours, marks at 1 to 15 and layers at 257 to 271, so the header
// value at 256 is left as it is.
int batch_mode_colours(BatchRun& r)
{
    batch_build_colours(r);
    int next = 0;
    while (plugkit::panel_input("") && !plugkit::host_closing()) {
        const int g = plugkit::panel_key() / 100 * 100;
        if (g == kBatchAllMarks) {
            batch_set_layers(1, 1, 15, r.table.v, batch_left() ? 1 : 0);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchAllValues) {
            if (batch_left()) batch_set_layers(257, 1, 15, r.table.v, r.table.value(0));
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchStore) {
            batch_store(r, 2);
            r.record = 0;
            plugkit::refresh_bound(&r.record);
        } else if (g == kBatchLoad || g == kBatchMemory) {
            batch_load(r, 2);
            plugkit::panel_refresh_all_rows();
        } else if (g == kBatchRun) {
            batch_move_colours(r);
        } else if (g == kBatchMode) {
            if (r.mode_choice != 2) {
                next = 1;
                break;
            }
        }
    }
    plugkit::panel_close();
    if (next == 0) plugkit::host<&Xproc::host_redraw_view>();
    plugkit::write_number("col_page", r.col_page);
    return next;
}

}  // namespace

// Alternates between the two panels until one of them returns 0. The undo checkpoints enclose the
// whole loop, so changes made in several runs and in both modes fall between the same pair.
void batch_change()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    auto r = std::make_unique<BatchRun>();
    // Any stored number other than 2 opens the layer panel.
    int mode = plugkit::truncated(plugkit::read_number("next_mode", 1)) == 2 ? 2 : 1;
    // Taken once, so that the other panel opens at the same place after a switch even if the
    // cursor has moved.
    r->panel_x = plugkit::host<&Xproc::host_round_to_int>(plugkit::xv()->cursor_x);
    r->panel_y = plugkit::host<&Xproc::host_round_to_int>(plugkit::xv()->cursor_y);
    int last = mode;
    while (mode != 0) {
        last = mode;
        // A mark means a layer in one mode and a colour in the other, so the table starts empty on
        // each switch. Edits that were not recorded are lost here.
        r->table = BatchTable{};
        r->mode_choice = mode;
        mode = mode == 2 ? batch_mode_colours(*r) : batch_mode_layers(*r);
    }
    // The variable mode is 0 by now; last still holds the panel the user closed, which is the one
    // to open next time.
    plugkit::write_number("next_mode", last);
    plugkit::undo_checkpoint();
}

}  // namespace laytools
