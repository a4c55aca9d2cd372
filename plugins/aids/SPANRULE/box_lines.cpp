/*
 * Runs a panel, asks for two points or a picked line or arc, and shows figures that follow the
 * pointer until they are confirmed. The input loops fill g_box, box_build turns it into lines
 * behind the end of the drawing, and box_preview draws those lines. Because g_box is shared, its
 * geometry must be set before its active flag goes up. The panel comes back after each round of
 * input until it is left in another way than with result 1.
 */
#include "plugins/aids/SPANRULE/box_lines.h"

#include <cmath>
#include <iterator>

#include "plugins/aids/SPANRULE/box_figures.h"
#include "plugins/aids/SPANRULE/preview_confirm.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace spanrule {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

// These keys serve twice: panel_key reports which row changed, and set_controls_enabled finds the
// rows to switch by them.
constexpr int kBoxModeKey = 100;
constexpr int kBoxAttributesKey = 101;
constexpr int kBoxSideKey = 102;
constexpr int kBoxShiftKey = 103;
constexpr int kBoxRubber = 13;

struct BoxSettings {
    int32_t type = 0;  // 0 box, 1 triangle, 2 arrow
    int32_t mode = 0;  // 0 two points, 1 a picked line or arc
    int32_t parts = 2;
    int32_t side = 0;  // 0 centred, 1 shifted to the pointer's side
    double shift = 100;
    int32_t edge = 0;
    double width = 100;
    int32_t length_sw = 0;
    double length = 100;
    int32_t attributes = 0;
};

// What the preview needs while the second point or the confirmation waits.
struct BoxState {
    bool active = false;
    bool follow = false;  // the second point follows the pointer
    BoxSettings s;
    bool arc = false;
    Point p1, p2;
    // Stands in for p1 and p2 when arc is set.
    plugkit::ArcWords circle;
    // Slot of the picked primitive; -1 for clicked points, which have no attributes to take over.
    int picked = -1;
};
BoxState g_box;

// The line from the base point to the pointer as last shown (screen).
struct BoxRubber {
    bool shown = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
BoxRubber g_box_rubber;

// Gives the side number that the figure functions expect: 3 for centred, otherwise 1 or 2 by where
// the pointer is. For an arc, 1 is inside or exactly on the circle and 2 outside. Pointer and
// geometry are both in drawing units here, so no factor is needed.
int box_side(Point q)
{
    const BoxState& b = g_box;
    if (b.s.side != 1) return 3;
    if (b.arc) {
        const double dx = q.x - b.circle.cx, dy = q.y - b.circle.cy;
        return dx * dx + dy * dy <= b.circle.radius * b.circle.radius ? 1 : 2;
    }
    const int rl = host<&Xproc::right_left>(q.x, q.y, b.p1.x, b.p1.y, b.p2.x, b.p2.y, 0.0);
    return rl != 0 && rl != 1 ? 2 : 1;
}

// The preview behind the end marker for the pointer at q: the first index,
// or -1 when there is nothing to show.
int box_build(Point q)
{
    ZumenRecord* z = drawing();
    BoxState& b = g_box;
    const int first = plugkit::end_index() + 1;
    // Done before anything can return, so that a build without figures does not leave the start of
    // the previous preview in place.
    z->slot_array[0][first] = 0xFFFF;
    // While the second point is being asked for, the pointer is that point; this has to come
    // before the side and the figures are worked out.
    if (b.follow) b.p2 = q;
    // The panel's sizes are in mm, so coordinates are multiplied by the factor on the way in and
    // divided by it when written. With a factor of 0.5, x 200 is worked on as 100 mm and goes back
    // as 200. A factor of 0 or less counts as 1, which keeps the division valid.
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    BoxFigureSettings f;
    f.shape = static_cast<BoxShape>(b.s.type >= 0 && b.s.type <= 2 ? b.s.type : 0);
    f.parts = b.s.parts;
    f.edge = b.s.edge != 0;
    f.shift = b.s.shift;
    f.width = b.s.width;
    f.at_divisions = b.s.length_sw != 0;
    f.length = b.s.length;
    // Read at each build, so pressing or letting go of Ctrl shows at the next rebuild.
    f.flip = plugkit::input_ctrl() != 0;
    const int side = box_side(q);
    const std::vector<std::vector<Tick>> figures =
        b.arc ? box_figures_on_arc({b.circle.cx * unit, b.circle.cy * unit}, b.circle.radius * unit, b.circle.start,
                                   b.circle.end, side, f)
              : box_figures_on_line({b.p1.x * unit, b.p1.y * unit}, {b.p2.x * unit, b.p2.y * unit}, side, f);
    // Leaves before push_attributes, which keeps the push and the pop below in pairs.
    if (figures.empty()) return -1;
    plugkit::push_attributes();
    // Layer, colour and style come from the picked primitive, but not its group, since each figure
    // is given one below. Colour and style share a word: 0x0302 is colour 3, style 2.
    if (b.s.attributes != 0 && b.picked >= 0 && b.s.mode == 1) {
        z->active_layer = z->slot_array[0][b.picked] & 0xFF;
        z->active_color = (z->slot_array[2][b.picked] >> 8) & 0xFF;
        z->active_style = z->slot_array[2][b.picked] & 0xFF;
    }
    // Each figure in a group of its own, one slot a line, the end marker
    // behind the last.
    int at = first;
    int group = -1;
    for (const std::vector<Tick>& figure : figures) {
        // The search goes on from the last group found. When it finds none, the figure stays in
        // the group that is active already.
        const int free = host<&Xproc::find_free_group>(group < 0 ? 0 : group);
        if (free >= 0) group = free;
        if (group >= 0) z->active_group = group;
        for (const Tick& t : figure) {
            const int written = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), at, t.a.x / unit,
                                                            t.a.y / unit, t.b.x / unit, t.b.y / unit, -1, -1, -1, -1);
            // The index moves on only when the line landed in the slot asked for; otherwise the
            // next line tries the same slot, so the preview has no gaps.
            if (written != at) continue;
            ++at;
            plugkit::put_end_marker(at);
        }
    }
    plugkit::pop_attributes();
    return at > first ? first : -1;
}

// The rows are bound to the fields of s, so changes land there directly. The return value tells
// box_lines whether to go on to the drawing input or to finish.
bool box_panel(BoxSettings& s)
{
    plugkit::panel_open(10, 24);
    plugkit::add_options(0, 0, 23, &s.type, 0, 0, {"\x81\xA0" /* □ */, "\x81\xA2" /* △ */, "\x81\xCB" /* ⇒ */});
    plugkit::add_options(1, 0, 23, &s.mode, 0, kBoxModeKey,
                         {"\x82Q\x93_\x8Ew\x92\xE8" /* ２点指定 */, "\x90\xFC\x82\xF0\x91I\x82\xD4" /* 線を選ぶ */});
    plugkit::add_int_row(2, "\x95\xAA\x8A\x84\x90\x94" /* 分割数 */, 1, nullptr, 0, 0, &s.parts, nullptr, 2, 10000, 1, 2,
                         plugkit::kPlainNumber, 0, 23, 0);
    plugkit::add_options(3, 0, 23, &s.side, 0, kBoxSideKey,
                         {"\x92\x86\x90S" /* 中心 */, "\x82\xB8\x82\xE7\x82\xB7" /* ずらす */});
    // The lower limit is negative: a shift below 0 moves the figures to the side away from the
    // pointer.
    plugkit::add_real_row(4, "\x82\xB8\x82\xE7\x82\xB7\x8B\x97\x97\xA3[mm]" /* ずらす距離[mm] */, 10, nullptr, 0, 0,
                          &s.shift, nullptr, -plugkit::kLargest, plugkit::kLargest, 10, 100, plugkit::kPlainNumber, 0,
                          23, kBoxShiftKey, true);
    plugkit::add_control(5, 0, 23, plugkit::kCheckBox, 1, "\x92[\x82\xC9\x82\xE0\x95`\x82\xAD" /* 端にも描く */, 0, 0, 0,
                         1, &s.edge, nullptr, 0);
    plugkit::add_real_row(6, "\x95\x9D[mm]\x81@" /* 幅[mm]　 */, 10, nullptr, 0, 0, &s.width, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 10, 100, plugkit::kPlainNumber, 0, 23, 0, false);
    // For a line, length_sw decides between one figure over the whole line and figures of this
    // length at the division points. An arc has them at the division points either way.
    plugkit::add_real_row(7, "\x92\xB7\x82\xB3[mm]" /* 長さ[mm] */, 10, &s.length_sw, 0, 1, &s.length, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 10, 100, plugkit::kPlainNumber, 0, 23, 0, false);
    plugkit::add_control(8, 0, 23, plugkit::kCheckBox, 1,
                         "\x91\xAE\x90\xAB\x82\xF0\x90\xFC\x82\xC6\x93\xAF\x82\xB6\x82\xC9\x82\xB7\x82\xE9" /* 属性を線と同じにする */,
                         0, 0, 0, 1, &s.attributes, nullptr, kBoxAttributesKey);
    // Sets the state of the dependent rows for the loaded settings before the panel appears; the
    // loop below repeats it whenever the mode or the side changes.
    plugkit::set_controls_enabled(s.mode == 1 ? 1 : 0, kBoxAttributesKey, 0);
    plugkit::set_controls_enabled(s.side == 1 ? 1 : 0, kBoxShiftKey, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        if (plugkit::panel_key() == kBoxModeKey)
            plugkit::set_controls_enabled(s.mode == 1 ? 1 : 0, kBoxAttributesKey, 2);
        if (plugkit::panel_key() == kBoxSideKey) plugkit::set_controls_enabled(s.side == 1 ? 1 : 0, kBoxShiftKey, 2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// Sets the point from which box_preview draws its line to the pointer.
void box_set_base(Point p)
{
    plugkit::xv()->base_x = p.x;
    plugkit::xv()->base_y = p.y;
}

// The confirmation: true when the figures were written.
bool box_confirm()
{
    return confirm_preview("\x8Am\x92\xE8 ( [Ctrl] \xB7\xB0 \x82\xC5\x94\xBD\x93] )" /* 確定 ( [Ctrl] ｷｰ で反転 ) */, kBoxRubber,
                           &g_box.active, box_build);
}

// Two points (the second followed by the figures), then the confirmation;
// the right button steps back.
void box_by_points()
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_point("\x82P\x93_\x96\xDA" /* １点目 */, 1, plugkit::kNoRubber)) return;
        const Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        for (;;) {
            g_box.p1 = a;
            // Both ends start equal, which gives no figures until the pointer moves p2 away.
            g_box.p2 = a;
            g_box.arc = false;
            g_box.picked = -1;
            g_box.active = g_box.follow = true;
            const bool got = plugkit::ask_point("\x82Q\x93_\x96\xDA" /* ２点目 */, 1, kBoxRubber);
            // From here on p2 is fixed, and in the confirmation the pointer chooses only the side.
            g_box.active = g_box.follow = false;
            // Cuts off the preview left behind the drawing, whether a point was given or not.
            z->slot_array[0][plugkit::end_index() + 1] = 0xFFFF;
            if (!got) break;
            g_box.p2 = plugkit::input_point();
            // The confirmation draws its line from the middle of the two points: (0,0) and
            // (100,40) give (50,20).
            box_set_base({(a.x + g_box.p2.x) / 2, (a.y + g_box.p2.y) / 2});
            if (box_confirm()) break;
            // Not confirmed: the first point is the base again and the second is asked for once
            // more.
            box_set_base(a);
        }
    }
}

// A picked line or arc, then the confirmation.
void box_by_pick()
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick("\x90\xFC\x82\xA9\x89~\x82\xF0\x8Ew\x8E\xA6" /* 線か円を指示 */)) return;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int i = host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        const int kind = i >= 0 ? plugkit::slot_kind(z, i) : 0;
        // Kind 2 is a line and 3 an arc or circle. A pick that found nothing has kind 0 and ends
        // up here too.
        if (kind != 2 && kind != 3) {
            plugkit::warning_sound();
            continue;
        }
        g_box.picked = i;
        g_box.arc = kind == 3;
        if (kind == 2) {
            // Words 3 to 6 of a line's slot hold its two end points, x before y.
            g_box.p1 = {double(z->slot_array[3][i]), double(z->slot_array[4][i])};
            g_box.p2 = {double(z->slot_array[5][i]), double(z->slot_array[6][i])};
            box_set_base({(g_box.p1.x + g_box.p2.x) / 2, (g_box.p1.y + g_box.p2.y) / 2});
        } else {
            g_box.circle = plugkit::arc_words(z, i);
            box_set_base({g_box.circle.cx, g_box.circle.cy});
        }
        // The result does not matter here: confirmed or not, the next pick follows.
        box_confirm();
    }
}

}  // namespace

void box_preview()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || !g_box.active) return;
    // With the pointer in the view the figures are rebuilt for it; else
    // the ones shown are drawn once more, which takes them off the screen.
    BoxRubber& r = g_box_rubber;
    int first = plugkit::end_index() + 1;
    if (plugkit::cursor_drawn() == 1) {
        const Point c = plugkit::cursor_point();
        // The build needs world coordinates, while the line to the pointer below is kept in screen
        // coordinates.
        first = box_build({host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)});
        if (first < 0) return;
        // Must run before base_screen_x and base_screen_y are read, as the base point may have
        // been set in world coordinates since.
        host<&Xproc::base_point_to_screen>();
        r = {true, plugkit::xv()->base_screen_x, plugkit::xv()->base_screen_y, c.x, c.y};
    }
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 7, plugkit::temp_draw_width(), 0.0, 0.0,
                                      1.0, 1.0, 0.0, 0.0, 0.0);
    // Uses the stored ends, so when the pointer has left the view the same line is drawn over
    // itself and disappears.
    if (r.shown) host<&Xproc::rubber_draw_shape>(static_cast<HostDC>(nullptr), 1, 0xFF0000, r.x1, r.y1, r.x2, r.y2, 0, 0, 7);
    if (plugkit::cursor_drawn() != 1) r.shown = false;
}

void box_lines()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    // A reference into g_box, so box_build sees the panel's values without a copy.
    BoxSettings& s = g_box.s;
    // One table serves loading and saving; each entry points to either a real or a whole number
    // field and ends with its default.
    const plugkit::Setting settings[] = {
        {"m_type", nullptr, &s.type, 0},           {"m_mode", nullptr, &s.mode, 0},
        {"m_bunkatu", nullptr, &s.parts, 2},       {"m_side", nullptr, &s.side, 0},
        {"m_side_dist", &s.shift, nullptr, 100},   {"m_edge", nullptr, &s.edge, 0},
        {"m_width", &s.width, nullptr, 100},       {"m_length_sw", nullptr, &s.length_sw, 0},
        {"m_length", &s.length, nullptr, 100},     {"m_atr", nullptr, &s.attributes, 0}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // Loaded values may be out of range; they are brought back to what the panel offers before it
    // opens.
    if (s.mode != 1) s.mode = 0;
    if (s.parts < 2) s.parts = 2;
    if (s.type < 0 || s.type > 2) s.type = 0;
    while (box_panel(s)) {
        if (s.mode == 0) box_by_points();
        else box_by_pick();
    }
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
}

}  // namespace spanrule
