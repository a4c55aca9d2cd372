#include "plugins/aids/kitpage_a/area_erase.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace kitpage_a {

namespace {

using plugkit::drawing;

constexpr int kCutMode = 9;
constexpr int kCutKey = 701;
constexpr int kCutOptionsKey = 702;
constexpr int kBoxBoundary = 2;
constexpr int kCircleBoundary = 3;

// The last erase of one pass of selections.
struct AreaTakeBack {
    bool armed = false;
    int index = 0;      // the marker in front of the erased run
    int end = 0;        // a cut: the end of what the cut left
    int third = 0;      // a cut keeping the outside: its last marker
    int type = 0;       // the type of the first erased primitive
    int boundary = -1;  // the boundary the erase drew, or -1
    bool outside = false;
};

int type_at(int index) { return plugkit::type16(index); }

void enable_cut_options(int redraw)
{
    plugkit::set_controls_enabled(plugkit::target_mode() > 7 ? 1 : 0, kCutOptionsKey, redraw);
}

// The option panel (steps of the selection types and the cut options);
// false when the user left it with the right button.
bool run_erase_panel()
{
    int32_t& mode = plugkit::target_mode();
    if (mode == 8) mode = kCutMode;
    plugkit::panel_open(3, -1);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::host<&Xproc::panel_add_selection_modes_numbered>(1);
    plugkit::add_control(2, 0, 3, plugkit::kOptionButton, 1, "\x90\xD8\x8E\xE6" /* 切取 */, kCutMode, 0, 0, 0, &mode,
                         nullptr, kCutKey);
    plugkit::add_options(2, 5, 12, &plugkit::cut_shape(), 0, kCutOptionsKey,
                         {"\x81\xA0" /* □ */, "\x81\x9B" /* ○ */, "\x81\xA3" /* ▲ */});
    plugkit::add_options(2, 14, 17, &plugkit::cut_side(), 0, kCutOptionsKey, {"\x92\x86" /* 中 */, "\x8AO" /* 外 */});
    // Columns 18-23: the box and both characters of its label show.
    plugkit::add_control(2, 18, 23, plugkit::kCheckBox, 1, "\x8E" "c\x81\xA0" /* 残□ */, 0, 0, 0, 1,
                         &plugkit::cut_keep_boundary(), nullptr, kCutOptionsKey);
    enable_cut_options(0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        const int key = plugkit::panel_key();
        if (key == kCutKey || key == 110000 || key == 110001 || key == 110002) enable_cut_options(2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// True when the cut's first run already holds the boundary the cut used
// (the host's cut adds it when the boundary is to be kept).
bool boundary_in_first_run(int kind)
{
    ZumenRecord* z = drawing();
    const double* box = plugkit::cut_box();
    auto near = [](double a, double b) { return a - b < 1.0 && b - a < 1.0; };
    for (int i = plugkit::run_start() + 1; i < plugkit::run_end() && i <= z->mat; ++i) {
        if (plugkit::slot_type16(z, i) <= 0) continue;
        const int k = plugkit::slot_kind(z, i);
        if (kind == kBoxBoundary && k == 2) {
            if (near(z->slot_array[3][i], box[0]) && near(z->slot_array[4][i], box[1]) &&
                near(z->slot_array[5][i], box[2]) && near(z->slot_array[6][i], box[1]))
                return true;
        } else if (kind == kCircleBoundary && k == 3) {
            const plugkit::ArcWords a = plugkit::arc_words(z, i);
            if (near(a.cx, (box[0] + box[2]) / 2) && near(a.cy, (box[1] + box[3]) / 2) &&
                near(a.radius, (box[2] - box[0]) / 2))
                return true;
        }
    }
    return false;
}

// Draws the kept boundary of a cut into its first run, in a new group;
// the index of its first primitive, or -1 when there is none to draw.
int add_boundary()
{
    ZumenRecord* z = drawing();
    const int kind = plugkit::cut_boundary_kind();
    if (kind != kBoxBoundary && kind != kCircleBoundary) return -1;
    if (boundary_in_first_run(kind)) return -1;
    const int slots = kind == kBoxBoundary ? 4 : 2;
    const int at = plugkit::run_end();
    if (plugkit::host<&Xproc::xtov_insert_space>(z, at, plugkit::run2_end(), slots) == 0) return -1;
    const int group = plugkit::host<&Xproc::find_free_group>(1);
    // Not drawn here: the first run is drawn whole right after.
    HostDC dc = nullptr;
    const double* b = plugkit::cut_box();
    if (kind == kBoxBoundary) {
        const double corners[5][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}, {b[0], b[1]}};
        for (int k = 0; k < 4; ++k)
            plugkit::host<&Xproc::host_add_line>(z, dc, -at, corners[k][0], corners[k][1], corners[k + 1][0],
                                                 corners[k + 1][1], -1, group, -1, -1);
    } else {
        plugkit::host<&Xproc::host_add_arc>(z, dc, -at, (b[0] + b[2]) / 2, (b[1] + b[3]) / 2, (b[2] - b[0]) / 2,
                                            0.0, 360.0, -1, group, -1, -1);
    }
    plugkit::run_end() += slots;
    plugkit::run2_end() += slots;
    return at;
}

// Erases the selection just made; false when the command goes back to the
// panel.
bool erase_selection(AreaTakeBack& back)
{
    const int mode = plugkit::target_mode();
    const int start = plugkit::run_start();
    if (mode >= 0 && mode <= 7) {
        if (plugkit::run_empty()) {
            plugkit::notice_sound();
            return false;
        }
        plugkit::draw_from(start + 1, 2);
        plugkit::drop_run();
        back = AreaTakeBack{};
        back.armed = true;
        back.index = start;
        back.type = type_at(start + 1);
        plugkit::modified() = 1;
        return mode != 3 && mode != 7;
    }
    if (mode != kCutMode) return true;
    if (plugkit::cut_side() == 1) {
        // Keeping the outside, the host's cut leaves the inside pieces at
        // the start of the list and the outer block behind them.
        if (plugkit::run_end() - start <= 1 && plugkit::run2_end() - plugkit::run_end() <= 1) {
            plugkit::notice_sound();
            return false;
        }
        plugkit::host<&Xproc::host_redraw_view>();
        back = AreaTakeBack{};
        back.armed = true;
        back.outside = true;
        back.index = 0;
        back.end = plugkit::run_end();
        back.third = plugkit::run2_end();
        back.type = type_at(1);
        plugkit::modified() = 1;
        return true;
    }
    plugkit::join_run();
    if (plugkit::run2_end() - plugkit::run_end() <= 1) {
        plugkit::notice_sound();
        return false;
    }
    back = AreaTakeBack{};
    back.boundary = plugkit::cut_keep_boundary() == 1 ? add_boundary() : -1;
    plugkit::draw_from(plugkit::run_end() + 1, 2);
    plugkit::draw_from(start + 1, 0);
    // A piece erased from the screen leaves dots of the whole line it was
    // cut from (the two are rasterised apart): the view is drawn anew.
    plugkit::host<&Xproc::host_redraw_view>();
    back.armed = true;
    back.index = start;
    back.end = plugkit::run2_end();
    back.type = type_at(start + 1);
    plugkit::modified() = 1;
    return true;
}

// Takes the last erase back; false when the command goes back to the
// panel.
bool take_back(AreaTakeBack& back)
{
    ZumenRecord* z = drawing();
    if (!back.armed) return false;
    const int mode = plugkit::target_mode();
    if (mode != kCutMode) {
        if (type_at(back.index) == -1 && type_at(back.index + 1) == back.type) {
            plugkit::set_marker(back.index, 0);
            back.armed = false;
            plugkit::draw_from(back.index + 1, 3);
            plugkit::modified() = 1;
            return true;
        }
    } else if (back.outside) {
        if (type_at(back.index + 1) == back.type) {
            plugkit::set_marker(back.third, 0);
            plugkit::host<&Xproc::drawing_zero_primitive_range>(z, back.index, back.end);
            plugkit::host<&Xproc::xtov_gpack>(z, back.index, -1, -1);
            back.armed = false;
            plugkit::host<&Xproc::host_redraw_view>();
            plugkit::modified() = 1;
            return true;
        }
    } else if (type_at(back.index) == 0 && type_at(back.index + 1) == back.type) {
        // The kept pieces (and the boundary among them) leave the screen,
        // the primitives from before the cut come back in their place.
        plugkit::draw_from(back.index + 1, 2);
        plugkit::host<&Xproc::drawing_zero_primitive_range>(z, back.index, back.end);
        plugkit::host<&Xproc::xtov_gpack>(z, back.index, -1, -1);
        back.armed = false;
        plugkit::draw_from(back.index, 3);
        plugkit::host<&Xproc::host_redraw_view>();
        plugkit::modified() = 1;
        return true;
    }
    plugkit::notice_sound();
    return false;
}

}  // namespace

void area_erase()
{
    ZumenRecord* z = drawing();
    if (plugkit::xv() == nullptr || z == nullptr) return;
    const int32_t saved_mode = plugkit::target_mode();
    plugkit::target_mode() = plugkit::truncated(plugkit::read_number("C61_target_mode", 0));
    for (;;) {
        plugkit::undo_checkpoint();
        if (!run_erase_panel()) break;
        AreaTakeBack back;
        for (;;) {
            const bool chosen = plugkit::select_run("\x8F\xC1\x8B\x8E" /* 消去 */);
            // Only the right button takes back; an input that ended
            // otherwise (the program closing) keeps what was erased.
            const bool go_on = chosen                        ? erase_selection(back)
                               : plugkit::input_result() == 2 ? take_back(back)
                                                              : false;
            if (!go_on) break;
            back.boundary = -1;
        }
    }
    // A selection left unfinished rejoins the drawing instead of staying
    // behind a skip marker.
    const int start = plugkit::run_start();
    if (start >= 0 && start <= z->mat && plugkit::slot_type16(z, start) == -2) plugkit::set_marker(start, 0);
    plugkit::pack_whole_drawing();
    plugkit::write_number("C61_target_mode", plugkit::target_mode());
    plugkit::target_mode() = saved_mode;
    plugkit::undo_checkpoint();
}

}  // namespace kitpage_a
