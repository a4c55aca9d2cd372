// V3PAINT: the panel with its palette, colour memories and R, G, B fields,
// the clearings, the layer colour files and the command's cycle.  The view
// shows the fills for the whole run; the display mode it had comes back
// however the command ends.
#include <cstdint>
#include <cstdio>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/aids/aids_commands.h"
#include "plugins/utility/chamfill/aids/fill_loops.h"
#include "plugins/utility/chamfill/aids/layer_colour_file.h"
#include "plugins/utility/chamfill/aids/layer_fills.h"
#include "plugins/utility/chamfill/aids/paint_colours.h"

namespace chamfill {

namespace {

// The panel's keys.
enum FillKey : int {
    // The panel cycle switches on these values, and controls are greyed and enabled by them.
    // Controls that share a key therefore act alike and change state together.
    kFillPaletteKey = 100,
    kFillPageKey = 101,
    kFillBaseKey = 201,
    kFillReferKey = 202,
    kFillClearGroupsKey = 203,
    kFillClearLayersKey = 204,
    kFillPaintKey = 205,
    kFillEraseKey = 206,
    kFillColourKey = 208,
    kFillTargetKey = 209,
    kFillComponentKey = 210,
    kFillMemoryPickKey = 212,
    kFillMemoryRecordKey = 214,
    kFillMemoryModeKey = 215,
    kFillClearEmptyKey = 216,
    kFillLineColourKey = 217,
    kFillSaveKey = 220,
    kFillLoadKey = 221,
};

constexpr int kFillRows = 13;
constexpr int kFillColumns = 28;
constexpr int kFillMemories = 10;
// The palette's place is used three times, for the invisible button, for the drawing and for
// working out the clicked cell, and the three must agree.
constexpr int kFillPaletteColumn = 1;
constexpr int kFillPaletteRow = 7;

// The panel's controls hold pointers to these fields, so the object must stay alive and in place
// while a panel is open; fill_colours keeps one for the whole run. The R, G, B fields are only
// another view of set_color and have to be brought up to date whenever it changes.
struct FillSettings {
    int32_t target = 0;  // 0 layers, 1 groups
    int32_t set_color = 0;
    int32_t base_color_type = 0;
    int32_t color_page = 0;
    int32_t mem_sw = 0;  // 0 select, 1 record
    int32_t mem_color[kFillMemories] = {};
    int32_t kaijo_color = 0;
    // The R, G, B fields.
    int32_t red = 0, green = 0, blue = 0;
};

// Memory 3 is stored under the key "mem_color[3]".
std::string fill_memory_key(int k) { return "mem_color[" + std::to_string(k) + "]"; }

// A key that is absent reads as 0.
int32_t fill_read(const std::string& key) { return plugkit::truncated(plugkit::read_number(key, 0)); }

// Values that select an option or a palette page are brought into range here: a switch other than
// 1 becomes 0, and so does a base or page outside its range. The colours are taken as they are
// stored.
void fill_read_settings(FillSettings& s)
{
    s.target = fill_read("target") == 1 ? 1 : 0;
    s.set_color = fill_read("set_color");
    s.base_color_type = fill_read("base_color_type");
    if (s.base_color_type < 0 || s.base_color_type > kPaintBaseGrey) s.base_color_type = 0;
    s.color_page = fill_read("color_page");
    if (s.color_page < 0 || s.color_page >= kPaintPages) s.color_page = 0;
    s.mem_sw = fill_read("mem_sw") == 1 ? 1 : 0;
    for (int k = 0; k < kFillMemories; ++k) s.mem_color[k] = fill_read(fill_memory_key(k));
    s.kaijo_color = fill_read("kaijo_color");
}

// The R, G, B fields are left out, since they are worked out again from set_color when a panel is
// built.
void fill_write_settings(const FillSettings& s)
{
    plugkit::write_number("target", s.target);
    plugkit::write_number("set_color", s.set_color);
    plugkit::write_number("base_color_type", s.base_color_type);
    plugkit::write_number("color_page", s.color_page);
    plugkit::write_number("mem_sw", s.mem_sw);
    for (int k = 0; k < kFillMemories; ++k) plugkit::write_number(fill_memory_key(k), s.mem_color[k]);
    plugkit::write_number("kaijo_color", s.kaijo_color);
}

// One control of the panel; x >= 0 places it by pixels.
void fill_control(int row, int first, int last, int type, int style, const char* label, double n1, double n2,
                  double low, double high, int32_t* value, int32_t* from, int key, double x = -1, double y = -1,
                  double width = -1, double height = -1)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, type, style, label, n1, n2, low, high, value, from,
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<char**>(nullptr), key, x, y, width, height);
}

constexpr int kFillLabel = 1, kFillCopy = 4, kFillOption = 8, kFillField = 11, kFillButton = 15, kFillSwatch = 18;
constexpr int kFillInvisible = 99;

// The keys greyed and enabled for the target and the memory mode; the ones
// enabled are drawn last, so where two share cells the live one shows.
void fill_active_keys(const FillSettings& s, int redraw)
{
    const bool groups = s.target == 1;
    // These act on layer fills only, so they are greyed together while groups are the target.
    const int off[3] = {kFillClearEmptyKey, kFillClearLayersKey, kFillLineColourKey};
    if (groups) {
        for (int k : off) plugkit::set_controls_enabled(0, k, redraw);
        plugkit::set_controls_enabled(1, kFillClearGroupsKey, redraw);
    } else {
        plugkit::set_controls_enabled(0, kFillClearGroupsKey, redraw);
        for (int k : off) plugkit::set_controls_enabled(1, k, redraw);
    }
}

// Greys the mode not in use before enabling the other, because the swatches of both modes lie on
// the same cells of row 5. The panel is built with redraw 0, before it is shown; a change in the
// open panel passes 2.
void fill_memory_keys(const FillSettings& s, int redraw)
{
    const bool record = s.mem_sw == 1;
    plugkit::set_controls_enabled(0, record ? kFillMemoryPickKey : kFillMemoryRecordKey, redraw);
    plugkit::set_controls_enabled(1, record ? kFillMemoryRecordKey : kFillMemoryPickKey, redraw);
}

// Only sets the values. That is enough before panel_show; an open panel needs
// fill_refresh_components.
void fill_load_components(FillSettings& s)
{
    s.red = paint_red(s.set_color);
    s.green = paint_green(s.set_color);
    s.blue = paint_blue(s.set_color);
}

// The fields change here behind the controls' backs, so each control bound to them has to be told
// by the address of its value.
void fill_refresh_components(FillSettings& s)
{
    fill_load_components(s);
    plugkit::refresh_bound(&s.red);
    plugkit::refresh_bound(&s.green);
    plugkit::refresh_bound(&s.blue);
}

// Adds the controls, sets which are enabled and shows the panel. The order of adding matters where
// controls overlap, as the later one lies on top. It runs again for each panel cycle, so the
// layout follows the target and memory mode in s.
void fill_build_panel(FillSettings& s)
{
    plugkit::panel_open(kFillRows, kFillColumns);
    plugkit::panel_columns() = kFillColumns;
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    // The two options share s.target; the number after the label is the value each stands for, 1
    // for groups and 0 for layers.
    fill_control(0, 0, 13, kFillOption, 0, "\x83O\x83\x8B\x81[\x83v\x82\xC5\x93h\x92\xD7" /* グループで塗潰 */, 1, 0, 0,
                 0, &s.target, nullptr, kFillTargetKey);
    fill_control(0, 14, 25, kFillOption, 0, "\x83\x8C\x83" "C\x83\x84\x82\xC5\x93h\x92\xD7" /* レイヤで塗潰 */, 0, 0, 0,
                 0, &s.target, nullptr, kFillTargetKey);
    fill_control(1, 1, 8, kFillButton, 0, "\x93h\x81@\x81@\x82\xE9" /* 塗　　る */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillPaintKey);
    // Placed by pixels to get a square of four cell widths, which the row height alone would not
    // give.
    fill_control(1, 10, 13, kFillSwatch, 0, nullptr, 0, 0, 0, 0, &s.set_color, nullptr, kFillColourKey, 10 * cw, rh,
                 4 * cw, 4 * cw);
    fill_control(1, 15, 18, kFillButton, 0, "\x90\xDD\x92\xE8" /* 設定 */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillColourKey);
    // The button has no value of its own, so an invisible swatch bound to set_color lies over the
    // same cells with the same key.
    fill_control(1, 15, 18, kFillSwatch, kFillInvisible, nullptr, 0, 0, 0, 0, &s.set_color, nullptr, kFillColourKey);
    fill_control(1, 20, 26, kFillButton, 0, "\xBA\xDE\xD0\x8D\xED\x8F\x9C" /* ｺﾞﾐ削除 */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillClearEmptyKey);
    fill_control(2, 1, 8, kFillButton, 0, "\x8F\xC1\x81@\x81@\x82\xB7" /* 消　　す */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillEraseKey);
    fill_control(2, 15, 22, kFillButton, 0, "\x90}\x96\xCA\x8EQ\x8F\xC6" /* 図面参照 */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillReferKey);
    fill_control(2, 23, 26, kFillButton, 0, "\x90\xFC\x90" "F" /* 線色 */, 0, 0, 0, 0, nullptr, nullptr,
                 kFillLineColourKey);
    // The two clearing buttons share their cells: the target's one is
    // added last, so it is the one drawn.
    const char* kGroupsLabel = "\x91S\x83O\xD9\xB0\x83v\x8F\xC1";               // 全グﾙｰプ消
    const char* kLayersLabel = "\x91S\x83\x8C\x83" "C\x83\x84\x8F\xC1";           // 全レイヤ消
    const bool groups = s.target == 1;
    fill_control(3, 0, 9, kFillButton, 0, groups ? kLayersLabel : kGroupsLabel, 0, 0, 0, 0, nullptr, nullptr,
                 groups ? kFillClearLayersKey : kFillClearGroupsKey);
    fill_control(3, 0, 9, kFillButton, 0, groups ? kGroupsLabel : kLayersLabel, 0, 0, 0, 0, nullptr, nullptr,
                 groups ? kFillClearGroupsKey : kFillClearLayersKey);
    int32_t* parts[3] = {&s.red, &s.green, &s.blue};
    const char* names[3] = {"R", "G", "B"};
    for (int k = 0; k < 3; ++k) {
        // Each component takes five cells, one for the letter and four for the field: R starts at
        // 10, G at 15 and B at 20.
        const int c = 10 + 5 * k;
        fill_control(3, c, c, kFillLabel, 0, names[k], 1, 0, 0, 255, parts[k], nullptr, kFillComponentKey);
        fill_control(3, c + 1, c + 4, kFillField, 0, nullptr, 1, 0, 0, 255, parts[k], nullptr, kFillComponentKey);
    }
    fill_control(4, 1, 4, kFillOption, 0, "\x8BL\x98^" /* 記録 */, 1, 0, 0, 0, &s.mem_sw, nullptr, kFillMemoryModeKey);
    fill_control(5, 1, 4, kFillOption, 0, "\x91I\x91\xF0" /* 選択 */, 0, 0, 0, 0, &s.mem_sw, nullptr,
                 kFillMemoryModeKey);
    for (int k = 0; k < kFillMemories; ++k) {
        // Two cells for each memory: the first takes 5 and 6, the tenth 23 and 24.
        const int c = 5 + 2 * k;
        // Record mode: the copy button above stores the colour, the swatch
        // opens the colour dialog; select mode: a swatch that only shows
        // the memory, with an invisible copy button over it that takes the
        // memory as the colour.  A greyed swatch is not drawn, so each mode
        // shows its own.
        fill_control(4, c, c + 1, kFillCopy, 0, nullptr, 0, 0, 0, 0, &s.mem_color[k], &s.set_color,
                     kFillMemoryRecordKey);
        fill_control(5, c, c + 1, kFillSwatch, 0, nullptr, 0, 0, 0, 0, &s.mem_color[k], nullptr,
                     kFillMemoryRecordKey);
        fill_control(5, c, c + 1, kFillSwatch, 0, nullptr, 0, 1, 0, 0, &s.mem_color[k], nullptr, kFillMemoryPickKey);
        // The value and the source are swapped against the copy button of record mode: here the
        // memory goes into set_color.
        fill_control(5, c, c + 1, kFillCopy, kFillInvisible, nullptr, 0, 0, 0, 0, &s.set_color, &s.mem_color[k],
                     kFillMemoryPickKey);
    }
    fill_control(6, 21, 22, kFillLabel, 0, nullptr, 1, 1, 0, kPaintBaseGrey, &s.base_color_type, nullptr, kFillBaseKey);
    fill_control(6, 23, 24, kFillLabel, 0, nullptr, 1, 1, 0, kPaintPages - 1, &s.color_page, nullptr, kFillPageKey);
    // One invisible button covers the whole palette, 20 cells by 5 rows, so a click on it arrives
    // under a single key and fill_palette_click finds the colour from the position.
    fill_control(kFillPaletteRow, kFillPaletteColumn, 20, kFillButton, kFillInvisible, nullptr, 0, 0, 0, 0, nullptr,
                 nullptr, kFillPaletteKey, kFillPaletteColumn * cw, kFillPaletteRow * rh, 20 * cw, 5 * rh);
    const char* bases[4] = {"\x82q" /* Ｒ */, "\x82" "f" /* Ｇ */, "\x82" "a" /* Ｂ */, "\x82v" /* Ｗ */};
    for (int k = 0; k < 4; ++k)
        fill_control(7 + k, 21, 22, kFillOption, 0, bases[k], k, 0, 0, 0, &s.base_color_type, nullptr, kFillBaseKey);
    const char* pages[5] = {"\x82O", "\x82P", "\x82Q", "\x82R", "\x82S"};  // ０ to ４
    for (int k = 0; k < kPaintPages; ++k)
        fill_control(7 + k, 23, 24, kFillOption, 0, pages[k], k, 0, 0, 0, &s.color_page, nullptr, kFillPageKey);
    fill_control(12, 2, 5, kFillButton, 0, "\x8C\xC4\x8Fo" /* 呼出 */, 0, 0, 0, 0, nullptr, nullptr, kFillLoadKey);
    fill_control(12, 8, 11, kFillButton, 0, "\x8BL\x98^" /* 記録 */, 0, 0, 0, 0, nullptr, nullptr, kFillSaveKey);
    // The enabling works by key, so it has to wait until the controls have been added.
    fill_active_keys(s, 0);
    fill_memory_keys(s, 0);
    fill_load_components(s);
    plugkit::panel_show();
}

// The 25 cells of the palette on the panel's bitmap, then every row to the
// screen.
void fill_draw_palette(const FillSettings& s)
{
    Xval* x = plugkit::xv();
    const FloatBar* bar = x->panel_bar;
    // The bar's own drawing context is preferred, then the one of its bitmap. With neither, the
    // cells are skipped and the rows are still refreshed.
    HostDC dc = bar != nullptr ? bar->image_dc : nullptr;
    if (dc == nullptr && bar != nullptr) dc = offscreen_bitmap_dc(bar->image);
    if (dc != nullptr) {
        const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
        const int px = kFillPaletteColumn * cw, py = kFillPaletteRow * rh;
        plugkit::draw_mode() = 0;
        for (int r = 0; r < kPaintPaletteSide; ++r) {
            for (int c = 0; c < kPaintPaletteSide; ++c) {
                // A colour is four cells wide and one row high. With cells of 8 and rows of 16
                // pixels, the second colour of the first row has left 40 and right 70 and is
                // filled from 42; the third is filled from 74, which leaves a gap between them.
                const double left = px + c * 4 * cw, top = py + r * rh;
                const double right = left + 4 * cw - 2, bottom = top + rh - 2;
                const int colour = paint_palette_colour(s.base_color_type, s.color_page, c, r);
                plugkit::host<&Xproc::host_draw_line_or_box>(dc, left + 2, top + 2, right, bottom, colour,
                                                             "BF", -1, 0);
                // The white lower and right edges lie on the border of the filled box, so they
                // have to be drawn after it.
                plugkit::host<&Xproc::host_draw_line_or_box>(dc, left + 2, bottom, right, bottom, 0xFFFFFF,
                                                             "", -1, 0);
                plugkit::host<&Xproc::host_draw_line_or_box>(dc, right, bottom, right, top + 2, 0xFFFFFF,
                                                             "", -1, 0);
            }
        }
    }
    plugkit::panel_refresh_all_rows();
}

// Takes the palette's origin off the click and looks the colour up with the same base and page
// that fill_draw_palette used, so the result is the colour seen under the cursor.
int fill_palette_click(const FillSettings& s)
{
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    const plugkit::Point p = plugkit::panel_click();
    int column = 0, row = 0;
    paint_palette_cell(p.x - kFillPaletteColumn * cw, p.y - kFillPaletteRow * rh, cw, rh, column, row);
    return paint_palette_colour(s.base_color_type, s.color_page, column, row);
}

// A prompt answered by a click: true for the left button.
bool fill_confirmed(const char* prompt)
{
    plugkit::set_prompt(prompt);
    // Cleared before the wait, so that a left click from an earlier step cannot count as the
    // answer.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::prompt_wait_current>();
    return plugkit::input_result() == 1;
}

void fill_clear_layers()
{
    if (!fill_confirmed("\x83\x8C\x83" "C\x83\x84\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xF0\x91S\x82\xC4\x89\xF0\x8F\x9C\x82"
                        "\xB5\x82\xDC\x82\xB7\x81i\x92\x8D\x88\xD3\x81" "F\x94\xF1\x95\x5C\x8E\xA6\x83" "f\x81[\x83^\x82"
                        "\xE0\x81j" /* レイヤ塗潰カラーを全て解除します（注意：非表示データも） */))
        return;
    layer_fills_clear_all(plugkit::drawing()->paint_layer_color);
    plugkit::host<&Xproc::host_redraw_view>();
    // Set once the clearing is confirmed, whether or not a layer had a fill.
    plugkit::modified() = 1;
}

void fill_clear_empty_layers()
{
    if (!fill_confirmed("\x83" "f\x81[\x83^\x82\xCC\x96\xB3\x82\xA2\x83\x8C\x83" "C\x83\x84\x82\xCC\x83\x8C\x83" "C\x83"
                        "\x84\x93h\x92\xD7\x8Ew\x92\xE8\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81i\x92\x8D\x88"
                        "\xD3\x81" "F\x94\xF1\x95\x5C\x8E\xA6\x83" "f\x81[\x83^\x82\xE0\x81j"
                        /* データの無いレイヤのレイヤ塗潰指定を解除します（注意：非表示データも） */))
        return;
    ZumenRecord* z = plugkit::drawing();
    // Has to come before the clearing, which judges by layer_exist which layers are empty.
    plugkit::host<&Xproc::xtov_make_layer_exist>(z, 0);
    const int cleared = layer_fills_clear_empty(z->paint_layer_color, z->layer_exist);
    // With nothing cleared the drawing is not marked as changed, but the count of 0 is still
    // shown.
    if (cleared > 0) plugkit::modified() = 1;
    char shown[64];
    // The text takes 18 bytes besides the number, and an int at most 11, so 64 bytes hold it with
    // its end.
    std::snprintf(shown, sizeof shown, "\x8D\xED\x8F\x9C\x82\xB5\x82\xBD\x93h\x92\xD7\x90\x94[%d]\x8C\xC2" /* 削除した塗潰数[%d]個 */,
                  cleared);
    plugkit::set_prompt(shown);
    // Waits for an answer so that the count can be read before the panel comes back.
    plugkit::host<&Xproc::prompt_wait_current>();
}

void fill_clear_groups()
{
    if (!fill_confirmed("\x83O\x83\x8B\x81[\x83v\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xF0\x91S\x82\xC4\x89\xF0\x8F\x9C\x82"
                        "\xB5\x82\xDC\x82\xB7\x81i\x92\x8D\x88\xD3\x81" "F\x94\xF1\x95\x5C\x8E\xA6\x83" "f\x81[\x83^\x82"
                        "\xE0\x81j" /* グループ塗潰カラーを全て解除します（注意：非表示データも） */))
        return;
    fill_delete_group_texts();
    plugkit::host<&Xproc::host_redraw_view>();
}

// "記録" and "呼出": the file dialog, then the layer colour file through the
// host's text-file services.  A file that cannot be opened changes nothing.
void fill_colour_file(bool save)
{
    Xproc* t = plugkit::table();
    // Each service needed for saving or loading is checked before the dialog opens, so a host
    // without one gives a warning sound and no file is touched.
    if (t->host_open_text_file == nullptr || t->host_close_file == nullptr || t->host_file_at_end == nullptr ||
        t->host_input_line_into == nullptr || t->host_write_string_to_file == nullptr ||
        t->xtov_input_string == nullptr) {
        plugkit::warning_sound();
        return;
    }
    char* path = plugkit::host<&Xproc::file_show_common_dialog>(
        static_cast<char*>(nullptr), save ? 2 : 1,
        "\x83\x8C\x83" "C\x83\x84\x81[\x83J\x83\x89\x81[\x83t\x83@\x83" "C\x83\x8B\x8BL\x98^" /* レイヤーカラーファイル記録 */,
        static_cast<const char*>(nullptr), "LAY\x90" "F(.lco)|*.lco|All(*.*)|*.*||" /* LAY色 */, ".lco",
        "layer_Color_File_Name", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr));
    if (path == nullptr) return;
    // An empty path means there is no file to work on, but the string still has to be freed below.
    if (path[0] != '\0') {
        // The values are matched by position, so their order must stay that of the fields in
        // LayerColourFileServices.
        const LayerColourFileServices io{t->host_open_text_file,  t->host_close_file,          t->host_file_at_end,
                                         t->host_input_line_into, t->host_write_string_to_file, t->xtov_input_string};
        // This is the drawing's own array, so loading changes the layer fills directly.
        int32_t* fills = plugkit::drawing()->paint_layer_color;
        const bool ok = save ? layer_colour_save(io, path, fills) : layer_colour_load(io, path, fills);
        if (!ok) plugkit::warning_sound();
        // Saving leaves the drawing as it was; only a successful load marks it as changed.
        if (ok && !save) plugkit::modified() = 1;
    }
    // Reached after success, failure and an empty path alike, so the dialog's string is released
    // each time.
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(path));
}

// What a panel cycle ended with.
enum class FillStep { end, paint, erase, refer, clear_groups, clear_layers, clear_empty, line_colour };

// Shows a fresh panel and handles its keys until one needs the drawing or a prompt of its own.
// Such a key closes the panel first and returns its step to fill_colours; the others are dealt
// with in the open panel and the loop goes on. The choices are left in s, from which the next
// cycle builds its panel.
FillStep fill_panel_cycle(FillSettings& s)
{
    fill_build_panel(s);
    // Needs the panel to be built, since the colours are drawn on its bitmap.
    fill_draw_palette(s);
    for (;;) {
        plugkit::host<&Xproc::prompt_wait_confirm>(static_cast<const char*>(nullptr));
        // Any result but 1 means that no panel key was pressed: the left button then goes straight
        // to painting, anything else ends the command.
        if (plugkit::host<&Xproc::panel_poll>() != 1) {
            plugkit::panel_close();
            return plugkit::input_result() == 1 ? FillStep::paint : FillStep::end;
        }
        switch (plugkit::panel_key()) {
        case kFillPaletteKey:
            s.set_color = fill_palette_click(s);
            // set_color was assigned here and not by a control, so its swatches have to be
            // refreshed, and the R, G, B fields after them.
            plugkit::refresh_bound(&s.set_color);
            fill_refresh_components(s);
            break;
        case kFillPageKey:
        // Another page or base changes the colours on offer, not the colour already set.
        case kFillBaseKey: fill_draw_palette(s); break;
        case kFillReferKey: plugkit::panel_close(); return FillStep::refer;
        case kFillClearGroupsKey: plugkit::panel_close(); return FillStep::clear_groups;
        case kFillClearLayersKey: plugkit::panel_close(); return FillStep::clear_layers;
        case kFillPaintKey: plugkit::panel_close(); return FillStep::paint;
        case kFillEraseKey: plugkit::panel_close(); return FillStep::erase;
        case kFillColourKey:
        // The controls with these keys are bound to set_color, so only the R, G, B fields have to
        // follow.
        case kFillMemoryPickKey: fill_refresh_components(s); break;
        case kFillTargetKey: fill_active_keys(s, 2); break;
        case kFillComponentKey:
            // The opposite direction: the fields are the source here, so only the colour's
            // swatches are refreshed.
            s.set_color = paint_colour(s.red, s.green, s.blue);
            plugkit::refresh_bound(&s.set_color);
            break;
        case kFillMemoryModeKey: fill_memory_keys(s, 2); break;
        case kFillClearEmptyKey: plugkit::panel_close(); return FillStep::clear_empty;
        case kFillLineColourKey: plugkit::panel_close(); return FillStep::line_colour;
        // Saving and loading leave the panel open, and the cycle goes on with the same settings.
        case kFillSaveKey: fill_colour_file(true); break;
        case kFillLoadKey: fill_colour_file(false); break;
        // Nothing else on the panel depends on the other keys, such as a memory being recorded.
        default: break;
        }
    }
}

// The view's fill display on for the run, back as it was on every way out.
class FillDisplayOn {
public:
    // The old mode is kept in the initializer list, before the body overwrites it with 1.
    FillDisplayOn() : kept_(plugkit::xv()->PAINTMODE) { plugkit::xv()->PAINTMODE = 1; }
    ~FillDisplayOn() { plugkit::xv()->PAINTMODE = kept_; }
    // A copy would put the mode back a second time, possibly while the fills should still show.
    FillDisplayOn(const FillDisplayOn&) = delete;
    FillDisplayOn& operator=(const FillDisplayOn&) = delete;

private:
    int32_t kept_;
};

}  // namespace

// Alternates between the panel and the step it returns until the panel reports the end. One
// FillSettings serves the whole run, so a colour or target chosen in one cycle holds for the next,
// and the settings are written once, after the last.
void fill_colours()
{
    // The functions called from here use both pointers without checking them again.
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    // Taken before the first step that can change the drawing.
    plugkit::undo_checkpoint();
    FillSettings s;
    fill_read_settings(s);
    {
        // It needs a name: an unnamed object would be destroyed at the end of this statement and
        // the fills would not stay on. The inner block puts the mode back before the settings are
        // written.
        const FillDisplayOn display;
        for (bool running = true; running;) {
            switch (fill_panel_cycle(s)) {
            case FillStep::end: running = false; break;
            case FillStep::paint:
                if (s.target == 1)
                    fill_group_paint_loop(s.set_color);
                else
                    fill_layer_paint_loop(s.set_color);
                break;
            case FillStep::erase:
                if (s.target == 1)
                    fill_group_erase_loop();
                else
                    fill_layer_erase_loop();
                break;
            case FillStep::refer:
                // The colour returned becomes the set colour, so the next panel opens with it in
                // the swatch and in the R, G, B fields.
                s.set_color = s.target == 1 ? fill_group_reference_loop(s.set_color)
                                            : fill_layer_reference_loop(s.set_color);
                break;
            case FillStep::clear_groups: fill_clear_groups(); break;
            case FillStep::clear_layers: fill_clear_layers(); break;
            case FillStep::clear_empty: fill_clear_empty_layers(); break;
            case FillStep::line_colour:
                // The mark is passed where a colour is expected and is meant for layers only; with
                // groups as the target the step does nothing and the panel returns.
                if (s.target == 0) fill_layer_paint_loop(kFillLineColourMark);
                break;
            }
        }
    }
    fill_write_settings(s);
}

}  // namespace chamfill
