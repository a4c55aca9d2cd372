/*
 * Draws division ticks across a line or an arc and lets the pointer choose their side before they
 * are confirmed. The input loops store the geometry in g_division, division_build writes the lines
 * behind the end of the drawing, and division_preview draws them while the active flag is up. With
 * two clicked points the line between them is written as well. The panel and the input take turns
 * until the panel is left without result 1, and only then are the settings saved.
 */
#include "plugins/aids/SPANRULE/division_lines.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "plugins/aids/SPANRULE/division_ticks.h"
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

constexpr int kDivisionModeKey = 100;
constexpr int kDivisionAttributesKey = 101;
constexpr int kDivisionRubber = 13;

// Whole numbers stand in for flags because the panel rows and the settings table bind to int32_t
// fields.
struct DivisionSettings {
    int32_t mode = 0;  // 0 two points, 1 a picked line or arc
    int32_t parts = 2;
    int32_t side = 0;  // 0 one side, 1 both
    int32_t edge = 0;
    double length = 100;  // mm
    int32_t attributes = 0;
};

// What the preview needs while the confirmation waits.
struct DivisionState {
    bool active = false;
    DivisionSettings s;
    bool arc = false;
    // Set for clicked points only, as a picked line is in the drawing already.
    bool base_line = false;  // the line between the two points is written too
    Point p1, p2;            // the line
    plugkit::ArcWords circle;
    int picked = -1;  // the picked primitive, for its attributes
};
DivisionState g_division;

// Gives the side number for the tick functions: 3 for both sides, otherwise 1 or 2 by the pointer.
// On an arc a pointer inside or exactly on the circle gives 1. Squares are compared, which saves
// the root: with radius 50, a pointer 30 across and 40 down from the centre gives 2500 against
// 2500 and so 1.
int division_side(Point q)
{
    const DivisionState& d = g_division;
    if (d.s.side == 1) return 3;
    if (d.arc) {
        const double dx = q.x - d.circle.cx, dy = q.y - d.circle.cy;
        return dx * dx + dy * dy <= d.circle.radius * d.circle.radius ? 1 : 2;
    }
    const int rl = host<&Xproc::right_left>(q.x, q.y, d.p1.x, d.p1.y, d.p2.x, d.p2.y, 0.0);
    return rl != 0 && rl != 1 ? 2 : 1;
}

// The preview behind the end marker for the pointer at q: the first index,
// or -1 when there is nothing to show.
int division_build(Point q)
{
    ZumenRecord* z = drawing();
    const DivisionState& d = g_division;
    const int first = plugkit::end_index() + 1;
    // Marks the preview as empty first, so that leaving early shows nothing from the build before.
    z->slot_array[0][first] = 0xFFFF;
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    // The points stay in drawing units and only the tick length is converted, so the ticks can be
    // written as they come. With a factor of 0.5, 100 mm becomes 200.
    const double length = d.s.length / unit;
    const int side = division_side(q);
    const std::vector<Tick> ticks =
        d.arc ? arc_ticks({d.circle.cx, d.circle.cy}, d.circle.radius, d.circle.start, d.circle.end, d.s.parts,
                          d.s.edge != 0, length, side)
              : line_ticks({d.p1.x, d.p1.y}, {d.p2.x, d.p2.y}, d.s.parts, d.s.edge != 0, length, side);
    // A line without length has no direction to set ticks across. The negated test catches NaN
    // too.
    if (!d.arc && !(std::hypot(d.p2.x - d.p1.x, d.p2.y - d.p1.y) > 0)) return -1;
    // Attributes can only be copied from a picked primitive; clicked points leave picked at -1.
    const bool own = d.s.attributes != 0 && d.picked >= 0 && d.s.mode == 1;
    if (own) {
        plugkit::push_attributes();
        // The active attributes are set before the first line is written. Here the group is taken
        // over too, from the low 16 bits of word 1. Colour and style share word 2: 0x0503 is
        // colour 5, style 3.
        z->active_layer = z->slot_array[0][d.picked] & 0xFF;
        z->active_group = z->slot_array[1][d.picked] & 0xFFFF;
        z->active_color = (z->slot_array[2][d.picked] >> 8) & 0xFF;
        z->active_style = z->slot_array[2][d.picked] & 0xFF;
    }
    // One slot a line from the preview index on, the end marker behind the
    // last (the host's search from an index would start at the drawing's
    // first slot for the index 1 of an empty drawing).
    int at = first;
    // Writes one line at the next preview slot. When the line did not land there, the index and
    // the end marker stay put, and the next line uses the slot again.
    auto put = [&](double x1, double y1, double x2, double y2) {
        const int written = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), at, x1, y1, x2, y2, -1, -1,
                                                        -1, -1);
        if (written != at) return;
        ++at;
        plugkit::put_end_marker(at);
    };
    if (d.base_line) put(d.p1.x, d.p1.y, d.p2.x, d.p2.y);
    for (const Tick& t : ticks) put(t.a.x, t.a.y, t.b.x, t.b.y);
    if (own) plugkit::pop_attributes();
    return first;
}

// Changes go straight into s through the bound rows. The row that copies the line's attributes is
// enabled only while a line is to be picked, first for the loaded mode and then after each change
// of mode.
bool division_panel(DivisionSettings& s)
{
    plugkit::panel_open(6, 24);
    plugkit::add_options(0, 0, 23, &s.mode, 0, kDivisionModeKey,
                         {"\x82Q\x93_\x8Ew\x92\xE8" /* ２点指定 */, "\x90\xFC\x82\xF0\x91I\x82\xD4" /* 線を選ぶ */});
    // The limits of 2 and 10000 match the check on loading, so the tick functions get at least 2
    // parts.
    plugkit::add_int_row(1, "\x95\xAA\x8A\x84\x90\x94" /* 分割数 */, 1, nullptr, 0, 0, &s.parts, nullptr, 2, 10000, 1, 2,
                         plugkit::kPlainNumber, 0, 23, 0);
    plugkit::add_options(2, 0, 23, &s.side, 0, 0, {"\x95\xD0\x91\xA4" /* 片側 */, "\x97\xBC\x91\xA4" /* 両側 */});
    plugkit::add_control(3, 0, 23, plugkit::kCheckBox, 1, "\x92[\x82\xC9\x82\xE0\x90\xFC\x82\xF0\x88\xF8\x82\xAD" /* 端にも線を引く */,
                         0, 0, 0, 1, &s.edge, nullptr, 0);
    plugkit::add_real_row(4, "\x92\xB7\x82\xB3" /* 長さ */, 10, nullptr, 0, 0, &s.length, nullptr, plugkit::kSmallestPositive,
                          plugkit::kLargest, 10, 100, plugkit::kPlainNumber, 0, 23, 0, false);
    plugkit::add_control(5, 0, 23, plugkit::kCheckBox, 1,
                         "\x91\xAE\x90\xAB\x82\xF0\x90\xFC\x82\xC6\x93\xAF\x82\xB6\x82\xC9\x82\xB7\x82\xE9" /* 属性を線と同じにする */,
                         0, 0, 0, 1, &s.attributes, nullptr, kDivisionAttributesKey);
    plugkit::set_controls_enabled(s.mode == 1 ? 1 : 0, kDivisionAttributesKey, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        if (plugkit::panel_key() == kDivisionModeKey)
            plugkit::set_controls_enabled(s.mode == 1 ? 1 : 0, kDivisionAttributesKey, 2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// The confirmation: true when the preview was written.
bool division_confirm()
{
    if (!confirm_preview("\x8Am\x92\xE8" /* 確定 */, kDivisionRubber, &g_division.active, division_build)) return false;
    if (g_division.s.attributes != 0 && g_division.s.mode == 1) plugkit::pop_attributes();
    return true;
}

// Puts the number of parts into a prompt. The text is in a static buffer that the next call
// overwrites, so it has to be used before then; a longer text is cut to the buffer's size. The
// pattern must hold exactly one %d.
char* division_prompt(const char* pattern, int parts)
{
    static char text[plugkit::kPromptSize];
    std::snprintf(text, sizeof text, pattern, parts);
    return text;
}

// Two points, then the confirmation; the right button steps back.
void division_by_points(const DivisionSettings& s)
{
    for (;;) {
        if (!plugkit::ask_point(division_prompt("\x82P\x93_\x96\xDA\x81i%d\x95\xAA\x8A\x84\x81j" /* １点目（%d分割） */, s.parts),
                                1, plugkit::kNoRubber))
            return;
        const Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        for (;;) {
            // No ticks are shown while this point is being asked for, as the geometry is stored
            // only after it is given. The right button leads back to the first point.
            if (!plugkit::ask_point(division_prompt("\x82Q\x93_\x96\xDA\x81i%d\x95\xAA\x8A\x84\x81j" /* ２点目（%d分割） */, s.parts),
                                    1, 1))
                break;
            g_division.p1 = a;
            g_division.p2 = plugkit::input_point();
            g_division.arc = false;
            g_division.base_line = true;
            g_division.picked = -1;
            // A confirmed line starts over with a new first point; a refused one asks for the
            // second point again and keeps a.
            if (division_confirm()) break;
        }
    }
}

// A picked line or arc, then the confirmation.
void division_by_pick(const DivisionSettings& s)
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick(division_prompt("\x90\xFC\x82\xA9\x89~\x82\xF0\x8Ew\x8E\xA6\x81i%d\x95\xAA\x8A\x84\x81j" /* 線か円を指示（%d分割） */, s.parts)))
            return;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int i = host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        const int kind = i >= 0 ? plugkit::slot_kind(z, i) : 0;
        // Takes lines (2) and arcs or circles (3). A miss counts as kind 0, so it sounds the
        // warning and the prompt returns.
        if (kind != 2 && kind != 3) {
            plugkit::warning_sound();
            continue;
        }
        // The slot is kept, not its attributes; division_build reads them from the drawing at each
        // build.
        g_division.picked = i;
        g_division.arc = kind == 3;
        g_division.base_line = false;
        if (kind == 2) {
            // A line's slot has its ends in words 3 to 6, as x and y of the first and then of the
            // second.
            g_division.p1 = {double(z->slot_array[3][i]), double(z->slot_array[4][i])};
            g_division.p2 = {double(z->slot_array[5][i]), double(z->slot_array[6][i])};
        } else {
            g_division.circle = plugkit::arc_words(z, i);
        }
        // Both outcomes lead to the next pick, so the result is not looked at.
        division_confirm();
    }
}

}  // namespace

// Does nothing unless the active flag is up. With the pointer in the view the ticks are rebuilt
// for its position; otherwise the lines from the last build, which start at the same index, are
// drawn again as they are.
void division_preview()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || !g_division.active) return;
    int first = plugkit::end_index() + 1;
    if (plugkit::cursor_drawn() == 1) {
        const Point c = plugkit::cursor_point();
        // The pointer is in screen coordinates and has to be converted, since the side is judged
        // against world coordinates.
        first = division_build({host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)});
        if (first < 0) return;
    }
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 7, plugkit::temp_draw_width(), 0.0, 0.0,
                                      1.0, 1.0, 0.0, 0.0, 0.0);
}

void division_lines()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    // Refers to the settings inside g_division, so the panel, the loops and division_build all
    // work on the same values.
    DivisionSettings& s = g_division.s;
    const plugkit::Setting settings[] = {{"m_mode", nullptr, &s.mode, 0},      {"m_bunkatu", nullptr, &s.parts, 2},
                                         {"m_side", nullptr, &s.side, 0},      {"m_edge", nullptr, &s.edge, 0},
                                         {"m_length", &s.length, nullptr, 100}, {"m_atr", nullptr, &s.attributes, 0}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // Repairs stored values that the panel could not have produced, before it shows them.
    if (s.mode != 1) s.mode = 0;
    if (s.parts < 2) s.parts = 2;
    while (division_panel(s)) {
        if (s.mode == 0) division_by_points(s);
        else division_by_pick(s);
    }
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
}

}  // namespace spanrule
