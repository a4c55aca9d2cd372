// The panel of C60: the twelve pattern buttons with their thumbnails, the
// size, inner box, rotation, shift, group and reference-point rows, the
// preview cell, and the enlarged view in which a pattern's elements are
// switched on and off by clicking them.
#include "main/host/table/float_bar_record.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/box_command.h"

namespace drawcmds {

namespace {

// A literal is split wherever the character after an escape is itself a hex digit, such as the "b"
// here: \x takes every hex digit that follows it, so an unsplit "\x83b" would be read as one
// different number.
constexpr char kPrompt[] = "\x83{\x83" "b\x83N\x83X";       // ボックス
constexpr char kSizeX[] = "\xBB\xB2\xBD\xDE\x82w";          // ｻｲｽﾞＸ
constexpr char kSizeY[] = "\xBB\xB2\xBD\xDE\x82x";          // ｻｲｽﾞＹ
constexpr char kInner[] = "\x93\xE0  \x96@";                // 内  法
constexpr char kBoxPanelAngle[] = "\x8Ap  \x93x";                   // 角  度
constexpr char kShiftRight[] = "\x88\xDA\x93\xAE\x89" "E";  // 移動右
constexpr char kShiftUp[] = "    \x8F\xE3";                 //     上
constexpr char kNewGroup[] = "\x83O\x83\x8B\x81[\x83v\x95\xCF\x8DX";  // グループ変更
constexpr char kEdit[] = "\x95\xD2\x8FW";                   // 編集

// Keys of the panel.
constexpr int kPreviewKey = 101;
// Shared by all the pattern buttons; which one was pressed is read from the bound pattern setting,
// not from the key.
constexpr int kPatternKey = 102;
constexpr int kEnlargedKey = 103;
constexpr int kInnerKey = 104;
constexpr int kEditKey = 105;

// Group keys stamped on the controls.
constexpr int kPatternGroup = 1;
constexpr int kSettingsGroup = 2;
constexpr int kEnlargedGroup = 3;

// The search radius of a click in the enlarged view, pattern units.
constexpr double kPickRadius = 10;

using stdcmd::host;
using stdcmd::kLargest;
using stdcmd::kSmallestPositive;

// The picture of the parameter panel, on which the cells are drawn.
HostDC panel_dc()
{
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    return bar != nullptr ? bar->image_dc : nullptr;
}

// Colours of a cell: the pen of the block (-1: each element in its own
// colour) and the face under it.
struct CellColours {
    // Put into the drawing's disp_line_color just while the block is drawn.
    int pen;
    int face;
};
// A grey face stands in when there is no panel bar, so callers get usable colours either way.
CellColours normal_colours()
{
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    return {stdcmd::xv()->txm_color[2], bar != nullptr ? bar->submenu_big : 0xC0C0C0};
}
CellColours selected_colours()
{
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    return {stdcmd::xv()->SEL_TEXT_COLOR, bar != nullptr ? bar->submenu_small : 0xFFFF00};
}

// Sets the pattern drawing's view window so that the square (0, 0)-(100,
// 100) is centred in the cell inset by 3 pixels.
void fit_window(const BoxRun& r, const CellRect& cell)
{
    // The pattern drawing has a single view window that all cells share, so it has to be set again
    // before each draw and before a click is converted to pattern units.
    host<&Xproc::xtov_make_window_d>(r.pattern_drawing, 5, 0.0, 0.0, 100.0, 100.0, cell.x + 3, cell.y + 3,
                                     cell.x + cell.width - 3, cell.y + cell.height - 3);
}

void draw_block_in_cell(const BoxRun& r, int block, const CellRect& cell, CellColours colours)
{
    HostDC dc = panel_dc();
    ZumenRecord* pz = r.pattern_drawing;
    // The inset takes 3 pixels from each side, so a cell 6 pixels wide would leave 6 - 3 - 3 = 0
    // to draw in.
    if (dc == nullptr || pz == nullptr || cell.width <= 6 || cell.height <= 6) return;
    fit_window(r, cell);
    // Filling the face first wipes the previous picture, so elements that were switched off
    // disappear.
    host<&Xproc::host_draw_line_or_box>(dc, cell.x + 3, cell.y + 3, cell.x + cell.width - 3,
                                        cell.y + cell.height - 3, colours.face, "BF", colours.face, 0);
    // The pen belongs to the shared drawing, so it is put back after the block is drawn; a
    // negative value goes back as -1.
    const int32_t kept = pz->disp_line_color;
    pz->disp_line_color = colours.pen;
    host<&Xproc::draw_primitive_temp>(pz, dc, block, 13, 0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    pz->disp_line_color = kept < 0 ? -1 : kept;
}

void draw_thumbnails(const BoxRun& r)
{
    // The highlight goes through chosen_pattern, so a stored number outside 0..11, say 40, marks
    // button 0.
    for (int i = 0; i < kPatternCount; ++i)
        draw_block_in_cell(r, pattern_block(i), r.buttons[i],
                           i == chosen_pattern(r) ? selected_colours() : normal_colours());
}

// Shows the chosen block as last written; after a change of pattern or switches,
// write_chosen_block has to run first.
void draw_preview_cell(const BoxRun& r) { draw_block_in_cell(r, kChosenBlock, r.preview, normal_colours()); }

void draw_enlarged(const BoxRun& r)
{
    CellColours colours = normal_colours();
    colours.pen = -1;  // each element in its own colour
    draw_block_in_cell(r, kChosenBlock, r.enlarged, colours);
}

// Overwrites the inner-box switch of each pattern, losing a value set for one pattern alone. Only
// the switches change here: the blocks must be rewritten before the pictures show it.
void apply_inner_box(BoxRun& r)
{
    for (BoxPattern& p : r.patterns) p.sw[kInnerBoxSwitch] = r.s.inner_on;
}

void enter_edit_mode(BoxRun& r)
{
    host<&Xproc::panel_set_controls_by_group>(0, 2, kPatternGroup, kSettingsGroup, -1);
    stdcmd::set_controls_enabled(1, kEnlargedKey, 2);
    // Set before write_chosen_block, which picks edit style from this flag. The edit colours are
    // what toggle_element reads to tell on from off.
    r.editing = true;
    draw_thumbnails(r);
    write_chosen_block(r);
    draw_enlarged(r);
    stdcmd::panel_refresh_all_rows();
}

void leave_edit_mode(BoxRun& r)
{
    host<&Xproc::panel_set_controls_by_group>(0, 1, -1, -1, -1);
    host<&Xproc::panel_set_controls_by_group>(1, 1, kPatternGroup, kPatternGroup, -1);
    host<&Xproc::panel_set_controls_by_group>(1, 1, kPatternGroup, kSettingsGroup, -1);
    // Cleared before the chosen block is rewritten, so that the block returns to preview style and
    // the preview cell drawn after it does not show edit colours.
    r.editing = false;
    draw_thumbnails(r);
    write_chosen_block(r);
    draw_preview_cell(r);
    stdcmd::panel_refresh_all_rows();
}

// A click in the enlarged view switches the element under it.
void toggle_element(BoxRun& r)
{
    ZumenRecord* pz = r.pattern_drawing;
    if (pz == nullptr) return;
    // The window may still be fitted to another cell; without this the click would be converted
    // with the wrong scale and offset.
    fit_window(r, r.enlarged);
    const stdcmd::Point click = stdcmd::panel_click();
    const double x = host<&Xproc::xtov_fn_gcx>(pz, click.x);
    const double y = host<&Xproc::xtov_fn_gcy>(pz, click.y);
    pz->by_command = 6;  // lines, circles and arcs
    pz->by_ura_layer = 0;
    pz->by_lock_layer = 0;
    int kinds[1] = {0}, indexes[1] = {-1};
    double distances[1] = {0};
    // The radius is in pattern units like x and y, so its reach on the screen grows with the cell:
    // at 2 pixels per unit, 10 units are 20 pixels.
    const int found = host<&Xproc::xtov_gsearch>(pz, kChosenBlock, x, y, kPickRadius, 1, kinds, indexes, distances);
    // Reset before the early returns below, so a click that hits nothing does not leave the search
    // filter set.
    pz->by_command = -1;
    if (found < 1 || indexes[0] < 0) return;
    const int element = pz->slot_array[1][indexes[0]];
    const int s = switch_of_element(element);
    if (s < 0) return;
    // The colour is in bits 8 to 15: a value of 0x0305 gives 3.
    const int colour = (pz->slot_array[2][indexes[0]] >> 8) & 0xFF;
    BoxPattern& p = r.patterns[chosen_pattern(r)];
    // The present state is taken from the drawn colour, not from the switch; an element in a third
    // colour changes nothing.
    if (colour == kEditOffColour)
        p.sw[s] = 1;
    else if (colour == kEditOnColour)
        p.sw[s] = 0;
    // Only this pattern changed, so its thumbnail block and the chosen block are rewritten, both
    // before the drawing calls that show them.
    write_pattern(pz, p, pattern_block(chosen_pattern(r)), PatternStyle::Preview);
    write_chosen_block(r);
    draw_thumbnails(r);
    draw_enlarged(r);
    stdcmd::panel_refresh_all_rows();
}

void switch_memory_set(BoxRun& r, int previous)
{
    // The memory row has already stored the new number in r.set while r.s still holds the old
    // set's values. Going from set 1 to set 3, r.set is put back to 1 for the save, then set to 3
    // for the load; loading first would lose the edits of set 1.
    const int chosen = r.set;
    r.set = previous;
    save_box_settings(r);
    r.set = chosen;
    stdcmd::write_memory_number("m_quick_mem_number", chosen);
    load_box_settings(r);
    BoxSettings& s = r.s;
    // The load changes the values without going through the controls, so each bound field is
    // refreshed. A field added to BoxSettings with a control of its own belongs in one of these
    // two lists.
    for (double* v : {&s.width, &s.height, &s.margin, &s.turn_step, &s.shift_x, &s.shift_y}) stdcmd::refresh_bound(v);
    for (int32_t* v : {&s.inner_on, &s.turn_on, &s.shift_x_on, &s.shift_y_on, &s.new_group, &s.origin, &s.pattern})
        stdcmd::refresh_bound(v);
    // The new set may switch the inner box and choose another pattern: the
    // pictures follow.
    apply_inner_box(r);
    write_pattern_blocks(r);
    draw_thumbnails(r);
    draw_preview_cell(r);
    stdcmd::panel_refresh_all_rows();
}

void handle_key(BoxRun& r, int key, int previous_set)
{
    switch (key) {
    case stdcmd::kMemoryKey: switch_memory_set(r, previous_set); break;
    case kPreviewKey:
    case kEditKey:
        if (!r.editing) enter_edit_mode(r);
        break;
    case kPatternKey:
        // The bound pattern setting already has the new number, and the pattern blocks themselves
        // are unchanged, so only the highlight and the chosen block need renewing.
        draw_thumbnails(r);
        write_chosen_block(r);
        if (r.editing)
            draw_enlarged(r);
        else
            draw_preview_cell(r);
        stdcmd::panel_refresh_all_rows();
        break;
    case kEnlargedKey:
        if (r.editing) toggle_element(r);
        break;
    case kInnerKey:
        // The order matters: switches first, then the blocks made from them, then the pictures of
        // those blocks.
        apply_inner_box(r);
        write_pattern_blocks(r);
        draw_preview_cell(r);
        draw_thumbnails(r);
        stdcmd::panel_refresh_all_rows();
        break;
    default: break;
    }
}

}  // namespace

// The controls are bound to addresses inside r, so r must stay in place while the panel is in use.
// The pictures drawn at the end come from the pattern blocks, which the caller must have written
// beforehand.
void box_panel_build(BoxRun& r)
{
    BoxSettings& s = r.s;
    r.editing = false;
    // The memory row is row 11, so it needs a twelfth row; without it rows 0 to 10 are enough.
    r.panel_rows = stdcmd::memory_switch_on() ? 12 : 11;
    stdcmd::panel_open(r.panel_rows, stdcmd::kPanelColumns);
    const int columns = stdcmd::kPanelColumns;
    const double cw = stdcmd::panel_cell_width(), rh = stdcmd::panel_row_height();

    host<&Xproc::panel_set_group_keys>(1, kPatternGroup, 1);
    stdcmd::add_options(0, 0, columns - 1, &s.pattern, 0, kPatternKey,
                        {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"});
    // Each button spans two columns: pattern 3 runs from 6 to 8 cell widths. These rectangles must
    // match the layout of the option row above.
    for (int i = 0; i < kPatternCount; ++i) r.buttons[i] = {2 * i * cw, 0, 2 * cw, rh};

    host<&Xproc::panel_set_group_keys>(1, kEnlargedGroup, 1);
    // Lies over the settings rows: with 12 rows it runs from 1.5 to 11.5 row heights, with 11 rows
    // to 10.5.
    r.enlarged = {cw, 1.5 * rh, (columns - 2) * cw, (r.panel_rows - 2) * rh};
    stdcmd::add_control(1, 1, columns - 2, stdcmd::kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr, kEnlargedKey,
                        r.enlarged.x, r.enlarged.y, r.enlarged.width, r.enlarged.height);

    host<&Xproc::panel_set_group_keys>(1, kSettingsGroup, 1);
    stdcmd::add_real_row(1, kSizeX, 1, nullptr, 0, 0, &s.width, &s.height, kSmallestPositive, kLargest, 10, 0,
                         stdcmd::kLength, 0, -1, 0, false);
    stdcmd::add_real_row(2, kSizeY, 1, nullptr, 0, 0, &s.height, &s.width, kSmallestPositive, kLargest, 10, 0,
                         stdcmd::kLength, 0, -1, 0, false);
    // Carries kInnerKey because a change here alters the patterns' pictures, unlike the size,
    // angle and shift rows, which pass 0.
    stdcmd::add_real_row(3, kInner, 1, &s.inner_on, 0, 1, &s.margin, nullptr, -kLargest, kLargest, 10, 0,
                         stdcmd::kLength, 0, -1, kInnerKey, true);
    stdcmd::add_real_row(4, kBoxPanelAngle, 1, &s.turn_on, 0, 1, &s.turn_step, nullptr, -kLargest, kLargest, 15, 0,
                         stdcmd::kAngle, 0, -1, 0, false);
    stdcmd::add_real_row(5, kShiftRight, 1, &s.shift_x_on, 0, 1, &s.shift_x, &s.shift_y, -kLargest, kLargest, 10,
                         0, stdcmd::kLength, 0, -1, 0, false);
    stdcmd::add_real_row(6, kShiftUp, 1, &s.shift_y_on, 0, 1, &s.shift_y, &s.shift_x, -kLargest, kLargest, 10, 0,
                         stdcmd::kLength, 0, -1, 0, false);
    stdcmd::add_control(7, 0, columns - 1, stdcmd::kCheckBox, 1, kNewGroup, 0, 0, 0, 1, &s.new_group, nullptr, 0);
    // The reference point: a three-by-three grid, top row first.
    const int grid[3][3] = {{8, 9, 10}, {4, 5, 6}, {0, 1, 2}};
    // Codes step by 4 per row, so 3 and 7 do not occur: the middle cell gives 1 + 4 x 1 = 5, the
    // centre, and the last cell of the bottom row gives 2, the bottom right corner.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            stdcmd::add_control(8 + row, 2 * col, 2 * col + 1, stdcmd::kRadioButton, 1, nullptr, grid[row][col], 0, 0,
                                0, &s.origin, nullptr, 0);
    // Six cells from column 10 and three rows from row 8, the same area as columns 10 to 15 of the
    // control below.
    r.preview = {10 * cw, 8 * rh, 6 * cw, 3 * rh};
    stdcmd::add_control(8, 10, 15, stdcmd::kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr, kPreviewKey,
                        r.preview.x, r.preview.y, r.preview.width, r.preview.height);
    stdcmd::add_control(9, 17, 20, stdcmd::kPushButton, 1, kEdit, -1, 0, 0, 0, nullptr, nullptr, kEditKey);
    if (stdcmd::memory_switch_on()) stdcmd::add_memory_row(11, &r.set);

    stdcmd::set_controls_enabled(0, kEnlargedKey, 0);
    stdcmd::panel_show();
    draw_preview_cell(r);
    draw_thumbnails(r);
}

void box_panel_loop(BoxRun& r)
{
    stdcmd::panel_refresh_all_rows();
    for (;;) {
        // Read before panel_input, which can change r.set through the memory row; afterwards the
        // number of the set to save would be gone.
        const int previous_set = r.set;
        if (stdcmd::panel_input(kPrompt)) {
            handle_key(r, stdcmd::panel_key(), previous_set);
            continue;
        }
        // A click outside the panel closes the enlarged view first.
        if (r.editing) {
            // With the enlarged view open it thus takes two clicks outside to leave the panel.
            leave_edit_mode(r);
            continue;
        }
        // Nothing is saved on the way out: edits made since the last change of memory set are then
        // only in r.
        return;
    }
}

}  // namespace drawcmds
