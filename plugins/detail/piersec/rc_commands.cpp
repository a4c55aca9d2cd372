/*
 * Runs the panel, placement and cursor preview for both section commands, with an RcRun supplying
 * what differs: settings keys, panel layout and the function that builds the section. Control
 * alternates between the panel and placement until the panel is left with a result other than 1,
 * and then the settings are saved. Placed sections, the panel's preview box and the rubber band
 * all go through rc_write, so they share geometry and colours. The panel's controls write straight
 * into the RcRun, which is why the memory number has to be noted before each input.
 */
#include "plugins/detail/piersec/rc_commands.h"

#include <cfloat>
#include <cmath>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/piersec/rc_run.h"

namespace piersec {

namespace {

constexpr const char* kRcPlacePrompt = "\x94\x7A\x92\x75\x88\xCA\x92\x75";  // 配置位置
// The largest signed 32-bit integer; rc_fits refuses a coordinate whose size reaches it.
constexpr double kRcCoordinateLimit = 2147483647.0;

int rc_part_colour(const RcRun& r, RcPart part)
{
    // The fallback is the active colour of the user's drawing, also when the section goes into the
    // scratch drawing of the preview box.
    return *r.set_col_sw == 1 ? *r.colours[part] : plugkit::drawing()->active_color;
}

int rc_part_layer(const RcRun& r, RcPart part, int layer)
{
    // Layer 0 passes through even with the switch on. The preview box and the rubber band pass 0,
    // so part layers do not affect them.
    return *r.set_layer_sw == 1 && layer != 0 ? *r.layers[part] : layer;
}

bool rc_fits(const std::vector<RcPrimitive>& prims)
{
    for (const RcPrimitive& p : prims) {
        // An arc is tested by the box around its full circle, a line by its two ends. The isfinite
        // test is needed because a NaN would pass the size comparison.
        const double r = p.arc ? p.radius : 0;
        for (double v : {p.x1 - r, p.y1 - r, p.x1 + r, p.y1 + r, p.x2, p.y2})
            if (!std::isfinite(v) || std::fabs(v) >= kRcCoordinateLimit) return false;
    }
    return true;
}

// Writes the section into the drawing from `index`, one primitive after
// the other; false when it would leave the drawing's coordinates.
bool rc_write(const RcRun& r, ZumenRecord* z, int index, double x, double y, int layer, int group)
{
    std::vector<RcPrimitive> prims;
    // The section is built in full at the target drawing's scale and checked before the first
    // primitive is written, so a refusal leaves the drawing untouched.
    r.section(z->plot_scale, x, y, prims);
    if (!rc_fits(prims)) return false;
    int at = index;
    for (const RcPrimitive& p : prims) {
        const int colour = rc_part_colour(r, p.part), l = rc_part_layer(r, p.part, layer);
        const int written =
            p.arc ? plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -at, p.x1, p.y1, p.radius,
                                                        p.start, p.end, l, group, colour, p.style)
                  : plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, p.x1, p.y1, p.x2, p.y2,
                                                         l, group, colour, p.style);
        if (written < 0) break;
        // The host's result is the index for the next primitive, which chains the section together
        // from the starting index.
        at = written;
    }
    return true;
}

// The preview box of the panel: the section fitted into a box of the
// panel's picture through a scratch drawing.
void rc_panel_preview(const RcRun& r, double bx, double by, double bw, double bh)
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar == nullptr) return;
    // Without a ready device context, one is taken from the panel's offscreen image.
    HostDC dc = bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
    if (dc == nullptr) return;
    ZumenHandle h = plugkit::host<&Xproc::ymor_open>();
    if (h == nullptr) return;
    ZumenRecord* sz = plugkit::host<&Xproc::ymor_lock>(h);
    if (sz != nullptr) {
        ZumenRecord* user = plugkit::drawing();
        // Scale, background and pens are copied from the user's drawing, so the box shows the
        // section in the colours it will have when placed.
        sz->plot_scale = user->plot_scale;
        sz->back_color = user->back_color;
        for (int i = 0; i < 16; ++i) sz->pen_color[i] = user->pen_color[i];
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, bx, by, bx + bw, by + bh, 0x000000, "BF",
                                                     static_cast<int>(user->back_color), 0);
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, bx, by + bh, bx + bw, by + bh, bar->submenu_big_shadow, "",
                                                     -1, 0);
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, bx + bw, by, bx + bw, by + bh, bar->submenu_big_shadow, "",
                                                     -1, 0);
        sz->slot_array[0][0] = 0xFFFF;
        rc_write(r, sz, 0, 0, 0, 0, 1);
        // A scale of 0 counts as 1, since the next line divides by it.
        const double u = sz->plot_scale != 0 ? sz->plot_scale : 1;
        // Half the section plus a fifth as margin, in drawing units: a width of 600 at scale 1
        // gives 360, so the window runs from -360 to 360 around the section's centre at 0.
        const double hw = 1.2 * *r.width / 2 / u, hh = 1.2 * *r.height / 2 / u;
        // The window is set one pixel inside the box, clear of the edge lines drawn above.
        plugkit::host<&Xproc::xtov_make_window_d>(sz, 5, -hw, -hh, hw, hh, bx + 1, by + 1, bx + bw - 1, by + bh - 1);
        sz->draw_limit = plugkit::preview_limit();
        plugkit::host<&Xproc::draw_primitive_temp>(sz, dc, 0, 15, plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0,
                                                   0.0, 0.0);
        plugkit::host<&Xproc::ymor_unlock>(h);
    }
    // Closing stands outside the lock test, so the scratch drawing is released even when it could
    // not be locked.
    plugkit::host<&Xproc::ymor_close>(h);
}

void rc_draw_preview_box(const RcRun& r)
{
    // The box is measured in panel cells and so follows the cell size: with cells 8 wide it runs
    // from 296 to 392.
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    rc_panel_preview(r, 37 * cw, 2.5 * rh, 12 * cw, r.preview_rows * rh);
}

void rc_enabling(const RcRun& r, int redraw)
{
    // Controls are switched by key, so one call reaches the colour fields of every part. The
    // caller passes redraw 0 while the panel is still being built and 2 once it is showing.
    plugkit::set_controls_enabled(*r.set_col_sw == 1 ? 1 : 0, kRcColourKey, redraw);
    plugkit::set_controls_enabled(*r.set_layer_sw == 1 ? 1 : 0, kRcLayerKey, redraw);
}

// A point kept on the horizontal or the vertical through the base point,
// whichever is nearer.
plugkit::Point rc_in_line(plugkit::Point p)
{
    const plugkit::Point b = plugkit::base_point();
    // With the base at (300, 200), a point at (500, 300) is 200 across and 100 down, so it becomes
    // (500, 200); (330, 420) becomes (300, 420). Equal distances keep x and take the base's y.
    if (std::fabs(b.y - p.y) > std::fabs(b.x - p.x)) p.x = b.x;
    else p.y = b.y;
    return p;
}

// Placement: sections at every left click until the right button.
void rc_place(RcRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        plugkit::cursor_codes()[0] = 1;
        plugkit::cursor_codes()[1] = 3;
        if (!plugkit::ask_point(kRcPlacePrompt, 3, plugkit::kRubberOwn)) return;
        plugkit::Point p = plugkit::input_point();
        // Shift counts if it is held now or was recorded with the click.
        if ((plugkit::host<&Xproc::get_modifier_keys>() & 1) != 0 || plugkit::input_shift() == 1) p = rc_in_line(p);
        // Each section gets a group of its own, so its lines and arcs belong together; 1 is used
        // if no positive number comes back.
        const int group = plugkit::host<&Xproc::find_free_group>(1);
        const int end = plugkit::end_index(0);
        // A section that does not fit only sounds the warning, and the loop asks for another point
        // with the base point unchanged.
        if (end < 0 || !rc_write(r, z, end, p.x, p.y, z->active_layer, group > 0 ? group : 1)) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::modified() = 1;
        // Drawing starts at the old end index, so just the new section is painted.
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), end, 15,
                                                   plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        // The adjusted point is put back before the base point is taken from it, so the next Shift
        // click lines up with the section's real centre and not with the raw click.
        plugkit::set_input_point(p);
        plugkit::base_point_from_click();
    }
}

}  // namespace

void run_rc_command(RcRun& r)
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    r.memory = plugkit::read_memory_number("m_quick_mem_number");
    // A number the panel cannot show starts as memory 0.
    if (r.memory < 0 || r.memory > 7) r.memory = 0;
    plugkit::load_settings(r.keys, r.key_count, r.memory);
    r.usable();
    for (;;) {
        // One checkpoint is set for each round of panel and placement, so the sections placed in
        // one round share it.
        plugkit::undo_checkpoint();
        const plugkit::Point at = plugkit::cursor_point();
        plugkit::host<&Xproc::panel_begin>(r.rows, 50, static_cast<int>(at.x), static_cast<int>(at.y));
        r.build_panel(r);
        rc_enabling(r, 0);
        plugkit::panel_show();
        rc_draw_preview_box(r);
        for (;;) {
            // The preview box is drawn into the panel's picture, and this refresh brings it to the
            // screen; it therefore follows the drawing of the box both before the loop and at its
            // end.
            plugkit::panel_refresh_all_rows();
            // The stepper and the options change r.memory during the input, so the old number must
            // be kept here.
            const int memory = r.memory;
            if (!plugkit::panel_input("")) break;
            switch (plugkit::panel_key()) {
            case kRcMemoryKey:
                if (r.memory != memory) {
                    // The values on the panel still belong to the old memory. Going from 2 to 5
                    // saves them under 2 first and then loads 5; the other order would lose the
                    // edits.
                    plugkit::save_settings(r.keys, r.key_count, memory);
                    plugkit::load_settings(r.keys, r.key_count, r.memory);
                    r.usable();
                    plugkit::refresh_bound(r.keys, r.key_count);
                    rc_enabling(r, 2);
                }
                break;
            case kRcColourCheckKey:
            case kRcLayerCheckKey: rc_enabling(r, 2); break;
            default: break;
            }
            rc_draw_preview_box(r);
        }
        plugkit::panel_close();
        // A click beside the panel gives 1 and goes on to placement; other results end the
        // command.
        if (plugkit::input_result() != 1) break;
        rc_place(r);
    }
    // Reached however the panel was left, so edits are kept even if nothing was placed.
    plugkit::save_settings(r.keys, r.key_count, r.memory);
    plugkit::write_memory_number("m_quick_mem_number", r.memory);
}

void rc_rubber_band(RcRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || r.section == nullptr) return;
    const int work = plugkit::work_area_start();
    // The section is rebuilt at the cursor only in this state; otherwise the work area is drawn
    // again as it stands.
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        plugkit::Point p{plugkit::host<&Xproc::screen_to_world_x_raw>(c.x),
                         plugkit::host<&Xproc::screen_to_world_y_raw>(c.y)};
        if ((plugkit::host<&Xproc::get_modifier_keys>() & 1) != 0) p = rc_in_line(p);
        // The marker clears the previous preview first, so a section that does not fit leaves
        // nothing to draw.
        plugkit::put_end_marker(work);
        if (!rc_write(r, z, work, p.x, p.y, 0, 1)) plugkit::put_end_marker(work);
    }
    z->draw_limit = plugkit::preview_limit();
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), work, 7, plugkit::temp_draw_width(),
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

void run_column_command() { run_rc_command(column_run()); }
void run_beam_command() { run_rc_command(beam_run()); }
void column_rubber_band() { rc_rubber_band(column_run()); }
void beam_rubber_band() { rc_rubber_band(beam_run()); }

// ---- panel helpers ----

void rc_caption(int row, int first, int last, const char* text)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, 98, text, -1, 0, 0, 0, nullptr, nullptr, 0);
}

void rc_length_row(int row, const char* label, double* value, double* take_over, int first, int last)
{
    // The limits span the whole range of a double, so the row itself sets no practical bound on a
    // length.
    plugkit::add_real_row(row, label, 10, nullptr, 0, 0, value, take_over, -DBL_MAX, DBL_MAX, 0, 0, plugkit::kLength,
                          first, last, 0, true);
}

// The number field and the control beside it are bound to the same colour, 1 to 15, and share a
// key, so rc_enabling switches both together.
void rc_part_fields(int row, int32_t* colour, int32_t* layer)
{
    using namespace plugkit;
    add_control(row, 22, 23, 11, 1, "%2d", 1, 0, 1, 15, colour, nullptr, kRcColourKey);
    add_control(row, 24, 25, 16, 1, nullptr, 0, 0, 1, 15, colour, nullptr, kRcColourKey);
    add_control(row, 30, 33, 11, 1, "%3d", 4, 0, 1, 255, layer, nullptr, kRcLayerKey);
}

// Both checks carry keys that run_rc_command answers by calling rc_enabling, which turns the
// matching fields on or off.
void rc_colour_layer_checks(int row, int first, int32_t* colour_sw, int32_t* layer_sw)
{
    using namespace plugkit;
    add_control(row, first, first + 7, kCheckBox, 1, "\x90\x46\x8E\x77\x92\xE8" /* 色指定 */, 0, 1, 0, 1, colour_sw,
                nullptr, kRcColourCheckKey);
    add_control(row, first + 8, first + 19, kCheckBox, 1, "\x83\x8C\x83\x43\x83\x84\x8E\x77\x92\xE8" /* レイヤ指定 */,
                0, 1, 0, 1, layer_sw, nullptr, kRcLayerCheckKey);
}

// Fills two rows, row and row + 1. The codes are positions in the option lists: code1 = 2 draws
// two circles a bar, code2 = 0 no mark and code2 = 2 two crossing lines.
void rc_mark_rows(int row, int32_t* code1, int32_t* code2, double* factor, int32_t* colour1, int32_t* layer1,
                  int32_t* colour2, int32_t* layer2)
{
    using namespace plugkit;
    rc_caption(row, 0, 7, "\x8E\xE5\x8B\xD8\x8B\x4C\x8D\x86" /* 主筋記号 */);
    add_options(row, 8, 13, code1, 0, 0, {"\x81\x40", "\x81\x9B" /* ○ */, "\x81\x9D" /* ◎ */});
    rc_part_fields(row, colour1, layer1);
    rc_caption(row + 1, 0, 1, "\x81\x7B" /* ＋ */);
    add_options(row + 1, 2, 7, code2, 0, 0, {"\x81\x40", "\x81\x5E" /* ／ */, "\x81\x7E" /* × */});
    add_real_row(row + 1, "\x94\x7B\x97\xA6" /* 倍率 */, 0, nullptr, 0, 0, factor, nullptr, 0, DBL_MAX, 0, 0,
                 kPlainNumber, 8, 17, 0, true);
    add_control(row + 1, 18, 19, kPushButton, 1, "V2", 0, 2.4, 0, 0, nullptr, factor, 0);
    rc_part_fields(row + 1, colour2, layer2);
}

void rc_memory_row(int row, int32_t* memory)
{
    using namespace plugkit;
    // The range 0 to 7 matches the check in run_rc_command and the eight options below. Those take
    // two columns each from column 2, so memory 5 sits at columns 12 and 13.
    add_control(row, 0, 1, kStepper, 0, nullptr, 1, 1, 0, 7, memory, nullptr, kRcMemoryKey);
    add_options(row, 2, 17, memory, 0, kRcMemoryKey,
                {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55", "\x82\x56"});
}

}  // namespace piersec
