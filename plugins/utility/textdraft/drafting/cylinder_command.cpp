// JIBAN: a cylinder or a ground surface shaded with lines spaced by a
// cosine, between a reference line and an end line, or concentric arcs
// inside a reference arc or circle.
#include <algorithm>
#include <cmath>
#include <utility>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/drafting/cylinder_lines.h"
#include "plugins/utility/textdraft/drafting/drafting_commands.h"

namespace textdraft {

namespace {

// A picked reference figure decides the shading: a line asks for a second line and gets lines
// between the two, an arc or circle gets smaller arcs on the same centre at once. The spacing
// comes from cylinder_fractions and cylinder_arc_radii, and a CylinderWriter adds the results
// behind the drawing's end in the active attributes, which may first be taken from the reference.
// References are asked for until one is cancelled, then the panel returns; the settings are saved
// when the panel itself is left.
struct CylinderRun {
    int32_t honsuu = 12, fig_type = kFullCylinder, group_type = 1;
};

// The controls write straight into r. The order of the options gives the stored number, so
// group_type 1 means the attributes of the picked figure, and the division count is limited to 2
// to 100000.
void cylinder_panel(CylinderRun& r)
{
    plugkit::panel_open(3, 20);
    plugkit::add_options(0, 0, 19, &r.fig_type, 0, 999, {"\x91S\x89~\x92\x8C" /* 全円柱 */, "\x94\xBC\x89~\x92\x8C" /* 半円柱 */});
    plugkit::add_int_row(1, "\x95\xAA\x8A\x84\x90\x94" /* 分割数 */, 1, nullptr, 0, 0, &r.honsuu, nullptr, 2, 100000, 10, 0,
                         1, 0, 19, 0);
    plugkit::add_control(2, 0, 3, plugkit::kPushButton, 1, "\x91\xAE\x90\xAB" /* 属性 */, -1, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_options(2, 4, 19, &r.group_type, 0, 999,
                         {"\x83" "A\x83N\x83" "e\x83" "B\x83u" /* アクティブ */, "\x90}\x8C`\x82\xC6\x93\xAF\x82\xB6" /* 図形と同じ */});
}

// The line or arc at the last click (-1: none).
int cylinder_pick()
{
    Xval* x = plugkit::xv();
    // The pick searches at the snapped point, so the click has to be copied there first.
    plugkit::set_snapped_point({x->click_x, x->click_y});
    const int found = plugkit::host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
    // An index counts only while the error flag is 0, so callers need to test for a negative
    // result alone.
    return found >= 0 && plugkit::error_flag() == 0 ? found : -1;
}

bool cylinder_ask(const char* prompt, int kind, int rubber)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    // Cleared first, so a 1 left by an earlier panel or pick is not taken for this answer.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_primitive>();
    return plugkit::input_result() == 1;
}

// The shading written in the active attributes, each primitive behind the
// one before (the list is searched for its end once, not once a line), and
// the view redrawn once when all are written.
struct CylinderWriter {
    ZumenRecord* z = plugkit::drawing();
    // The end of the list is looked up when the writer is created, so create it after the last
    // input and add no primitives by other means while it is in use.
    int index = -plugkit::end_index(0);
    int written = 0;
    void chain(int i)
    {
        // A failed add is left out, and the next primitive goes behind the last good one.
        if (i < 0) return;
        index = -i;
        ++written;
        plugkit::modified() = 1;
    }
    void line(plugkit::Point p, plugkit::Point q)
    {
        chain(plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), index, p.x, p.y, q.x, q.y,
                                                   z->active_layer, z->active_group, z->active_color,
                                                   z->active_style));
    }
    // Centre and angles come from the reference, so an arc keeps its opening and only the radius
    // differs.
    void arc(const plugkit::ArcWords& a, double radius)
    {
        chain(plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), index, a.cx, a.cy, radius, a.start,
                                                  a.end, z->active_layer, z->active_group, z->active_color,
                                                  z->active_style));
    }
    void show() const
    {
        if (written > 0) plugkit::host<&Xproc::host_redraw_view>();
    }
};

// An end point of a line: slots 3 and 4 for end 1, slots 5 and 6 for any other value of which.
plugkit::Point cylinder_end(ZumenRecord* z, int i, int which)
{
    return which == 1 ? plugkit::Point{double(z->slot_array[3][i]), double(z->slot_array[4][i])}
                      : plugkit::Point{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
}

double cylinder_distance(plugkit::Point a, plugkit::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

void cylinder_lines(const CylinderRun& r, int reference)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        const plugkit::Point a = cylinder_end(z, reference, 1), b = cylinder_end(z, reference, 2);
        // The rubber band starts at the middle of the reference line: ends (0, 0) and (100, 0)
        // give (50, 0).
        plugkit::set_rubber_point(0, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        plugkit::rubber_style() = z->active_style;
        if (!cylinder_ask("\x8FI\x93_\x83\x89\x83" "C\x83\x93" /* 終点ライン */, 2, plugkit::kRubberFromPoint0)) return;
        const int end = cylinder_pick();
        // Only a line, kind 2, can be the end; anything else sounds the warning and asks again
        // with the same reference.
        if (end < 0 || plugkit::slot_kind(z, end) != 2) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::Point c = cylinder_end(z, end, 1), d = cylinder_end(z, end, 2);
        // Pairs the ends that lie nearest. With a (0, 0), b (0, 100), c (500, 100) and d (500, 0)
        // the distances are about 510 as picked and 500 crosswise, so c and d change places.
        if (std::min(cylinder_distance(c, a), cylinder_distance(d, b)) >
            std::min(cylinder_distance(c, b), cylinder_distance(d, a)))
            std::swap(c, d);
        plugkit::set_work_line(a, c);
        plugkit::set_work_line2(b, d);
        // If the connections a to c and b to d still cross, the ends are swapped, as the shading
        // lines would otherwise turn over between the two lines.
        if (plugkit::host<&Xproc::state_segments_cross>() == 1) std::swap(c, d);
        // Both pairs closer than 2 units mean that the end line lies on the reference, as when the
        // same line is picked twice; there is no area to shade.
        if (cylinder_distance(c, a) < 2 && cylinder_distance(d, b) < 2) {
            plugkit::warning_sound();
            continue;
        }
        CylinderWriter w;
        // A fraction moves both ends along their connections: at 0.25, with a at x 0 and c at x
        // 400, the line starts at x 100. Lines that are not parallel give a shading that turns
        // gradually from one to the other.
        for (double t : cylinder_fractions(r.fig_type, r.honsuu, plugkit::pi_value()))
            w.line({a.x + t * (c.x - a.x), a.y + t * (c.y - a.y)}, {b.x + t * (d.x - b.x), b.y + t * (d.y - b.y)});
        w.show();
        return;
    }
}

void cylinder_arcs(const CylinderRun& r, int reference)
{
    ZumenRecord* z = plugkit::drawing();
    // A stored type outside the two known ones draws nothing; both known types give the same arcs.
    if (r.fig_type != kFullCylinder && r.fig_type != kHalfCylinder) return;
    const plugkit::ArcWords a = plugkit::arc_words(z, reference);
    CylinderWriter w;
    // The factors apply to the reference radius: 0.5 of 1000 gives an arc of radius 500.
    for (double f : cylinder_arc_radii(r.honsuu, plugkit::pi_value())) w.arc(a, a.radius * f);
    w.show();
}

}  // namespace

void cylinder_shading()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    CylinderRun r;
    r.honsuu = plugkit::truncated(plugkit::read_number("honsuu", 12));
    r.fig_type = plugkit::truncated(plugkit::read_number("fig_type", 0));
    r.group_type = plugkit::truncated(plugkit::read_number("group_type", 1));
    for (;;) {
        plugkit::undo_checkpoint();
        cylinder_panel(r);
        plugkit::panel_show();
        // The body is empty because the controls write into r themselves and no key needs an
        // answer.
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        while (cylinder_ask("\x8A\xEE\x8F\x80\x90}\x8C`" /* 基準図形 */, 4, plugkit::kNoRubber)) {
            const int picked = cylinder_pick();
            if (picked < 0) {
                plugkit::warning_sound();
                continue;
            }
            if (r.group_type == 1) {
                // The attributes are set in the drawing itself, so they stay active after the
                // command. Slot 2 packs the colour above the style: 0x0402 is colour 4 and style
                // 2.
                z->active_layer = z->slot_array[0][picked] & 0xFF;
                z->active_group = z->slot_array[1][picked];
                z->active_color = (z->slot_array[2][picked] >> 8) & 0xFF;
                z->active_style = z->slot_array[2][picked] & 0xFF;
            }
            const int kind = plugkit::slot_kind(z, picked);
            if (kind == 2)
                cylinder_lines(r, picked);
            else if (kind == 3)
                cylinder_arcs(r, picked);
            else
                plugkit::warning_sound();
        }
    }
    plugkit::write_number("honsuu", r.honsuu);
    plugkit::write_number("fig_type", r.fig_type);
    plugkit::write_number("group_type", r.group_type);
}

}  // namespace textdraft
