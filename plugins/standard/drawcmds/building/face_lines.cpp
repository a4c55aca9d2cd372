/*
 * Takes a wall axis clicked as a polyline and draws its offset on the picked side, joined at the
 * vertices between segments. The axis is held as temporary line slots in the drawing's own slot
 * array, from the end marker onwards, while base, count and side pass between the steps in one
 * shared run record. draw_offsets frees those slots and still reads the axis from them, so it has
 * to follow the input directly. The command alternates between the panel and a run of polylines,
 * and packs the slot list once on leaving.
 */
#include "plugins/standard/drawcmds/building/face_lines.h"

#include <algorithm>
#include <cmath>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/building/arch_output.h"

namespace drawcmds {

namespace {

using stdcmd::Point;

constexpr int kSegmentType = 0x02FF;  // a line on layer 255
constexpr int kSegmentWord2 = 0x0701;  // colour 7, line style 1
constexpr double kCornerLimit = 2147483000.0;

const char* const kStart = "\x93\xE0\x8AO\x96@\x90\xFC \x8AJ\x8En\x93_";  // 内外法線 開始点
const char* const kNext = "\x93\xE0\x8AO\x96@\x90\xFC";                   // 内外法線
const char* const kFaceLinesWhichSide = "\x82\xC7\x82\xBF\x82\xE7\x91\xA4\x82\xD6";  // どちら側へ

struct FaceLinesRun {
    double distance = 10;  // KABE_DX, millimetres
    int base = 0;          // b
    // Vertex k has its coordinates in slot base + k, so three vertices make two segments, in base
    // + 1 and base + 2, and the last vertex shares its slot with the end marker.
    int count = 0;         // vertices, then segments
    // Index into the pair of offsets in draw_offsets: 0 is the axis plus the normal, 1 the axis
    // minus it.
    int side = 0;
    Point kept_base;
    Widget* end_button = nullptr;
};
FaceLinesRun g_face_lines_run;

void show_prompt(const char* text)
{
    stdcmd::set_prompt(text);
    stdcmd::host<&Xproc::message_line_show_prompt>();
}

// Words 3 and 4 hold the start of a line and 5 and 6 its end. The array is looked up on each call,
// so no pointer is kept across extend_max.
int32_t* word(int w, int index) { return &stdcmd::drawing()->slot_array[w][index]; }

// The distance is saved however the panel was left; only input result 1 goes on to the polyline.
bool panel(FaceLinesRun& r)
{
    stdcmd::panel_open(1, -1);
    stdcmd::host<&Xproc::panel_clear_controls>();
    stdcmd::add_real_row(0, "\x93\xE0\x8AO\x96@\x8B\x97\x97\xA3" /* 内外法距離 */, 1, nullptr, 0, 0, &r.distance, nullptr,
                         0, stdcmd::kLargest, 10, 0, stdcmd::kLength, 0, 23, 0, false);
    stdcmd::panel_run();
    stdcmd::write_number("KABE_DX", r.distance);
    return stdcmd::input_result() == 1;
}

// The sign of a cross product gives the side. For the segment (200,200) to (400,200) and a click
// at (300,150) it is 200 * -50 - 100 * 0 = -10000, so side 1, which draws at smaller y. A click
// exactly on the axis also counts as side 1.
void ask_side(FaceLinesRun& r)
{
    show_prompt(kFaceLinesWhichSide);
    const int a = r.base + 1;
    stdcmd::set_rubber_point(0, {double((*word(3, a) + *word(5, a)) / 2), double((*word(4, a) + *word(6, a)) / 2)});
    stdcmd::input_kind() = 2;
    stdcmd::cursor_pen() = 2;
    stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
    stdcmd::host<&Xproc::host_pick_input_loop>();
    const Point s = {double(*word(3, a)), double(*word(4, a))}, e = {double(*word(5, a)), double(*word(6, a))};
    stdcmd::set_work_line(s, e);
    const Point p = stdcmd::input_point();
    r.side = (e.x - s.x) * (p.y - s.y) - (p.x - s.x) * (e.y - s.y) > 0 ? 0 : 1;
}

// The polyline input; false when it ended with the right button.
bool polyline_input(FaceLinesRun& r)
{
    r.base = stdcmd::end_index(0);
    r.count = 0;
    if (r.base < 0) return false;
    stdcmd::host<&Xproc::extend_max>(stdcmd::drawing(), r.base + 2);
    // The slot of the old end marker becomes a free one and the axis starts in the next. base is
    // kept so that the marker can go back there when no segment comes about.
    set_type_word(r.base, 0);
    stdcmd::put_end_marker(r.base + 1);
    bool left = false;
    show_prompt(kStart);
    if (stdcmd::wait_point(1, stdcmd::kNoRubber)) {
        r.count = 1;
        const Point p = stdcmd::input_point();
        *word(3, r.base + 1) = static_cast<int32_t>(p.x);
        *word(4, r.base + 1) = static_cast<int32_t>(p.y);
        stdcmd::put_end_marker(r.base + 1);
        stdcmd::base_point_from_click();
        r.end_button = stdcmd::host<&Xproc::widget_create_button>(static_cast<Widget*>(nullptr), 1,
                                                                  static_cast<const char*>(nullptr), -990000, 0, 0, 0,
                                                                  -1, -1);
        for (;;) {
            show_prompt(kNext);
            stdcmd::rubber_style() = -1;
            const bool click = stdcmd::wait_point(1, stdcmd::kRubberFromBase);
            if (!click) {
                // The right button takes back one vertex at a time; with only the first one left
                // it ends the input.
                if (stdcmd::input_result() != 2 || r.count == 1) {
                    if (r.count == 1) stdcmd::put_end_marker(r.base);
                    left = stdcmd::input_result() != 2;
                    break;
                }
                // With three vertices count drops to 2 and last is the slot of the second segment.
                // Its start is the second vertex, which becomes the open end again, and the marker
                // moves back onto it.
                --r.count;
                const int last = r.base + r.count;
                draw_primitive(last, 2);
                stdcmd::set_input_point({double(*word(3, last)), double(*word(4, last))});
                stdcmd::put_end_marker(last);
                stdcmd::base_point_from_click();
                continue;
            }
            const Point c = stdcmd::cursor_point();
            // The button is tested before the click is taken as a vertex, otherwise pressing it
            // would add a segment.
            if (r.end_button != nullptr &&
                stdcmd::host<&Xproc::widget_handle_click>(r.end_button, c.x, c.y, 0) == 1) {
                left = true;
                break;
            }
            const Point p = stdcmd::input_point();
            // Vertices are compared after truncation to whole units, so 200.2 and 200.9 count as
            // the same place.
            const int32_t px = static_cast<int32_t>(p.x), py = static_cast<int32_t>(p.y);
            const int prev = r.base + r.count;
            // A vertex on the one before it gives a segment without a
            // direction: refused.
            if (px == *word(3, prev) && py == *word(4, prev)) {
                stdcmd::warning_sound();
                continue;
            }
            stdcmd::host<&Xproc::extend_max>(stdcmd::drawing(), prev + 2);
            // extend_max may not have gained the room, so mat is read again after it; the new
            // vertex needs slot prev + 1 for itself and the end marker.
            if (prev + 2 >= stdcmd::drawing()->mat) {
                stdcmd::warning_sound();
                continue;
            }
            ++r.count;
            const int at = r.base + r.count;
            *word(3, at) = px;
            *word(4, at) = py;
            *word(5, at - 1) = px;
            *word(6, at - 1) = py;
            // The temporary segments lie on layer 255, which has to be displayed for them to be
            // seen.
            stdcmd::drawing()->disp_layer[0] = 1;
            stdcmd::drawing()->disp_layer[255] = 1;
            *word(0, at - 1) = kSegmentType;
            *word(1, at - 1) = 0;
            *word(2, at - 1) = kSegmentWord2;
            stdcmd::put_end_marker(at);
            draw_primitive(at - 1, 3);
            // The base point is taken from the vertex before ask_side reads another click, so the
            // rubber band goes on from the vertex. The side is asked again when the first segment
            // was taken back and redrawn.
            stdcmd::base_point_from_click();
            if (r.count == 2) ask_side(r);
        }
    }
    // Without a segment the list ends where it did.
    if (r.count <= 1) stdcmd::put_end_marker(r.base);
    stdcmd::host<&Xproc::message_line_clear>();
    const Point b = stdcmd::base_point();
    r.kept_base = {std::trunc(b.x), std::trunc(b.y)};
    r.count = r.count > 0 ? r.count - 1 : 0;
    if (r.end_button != nullptr) stdcmd::host<&Xproc::widget_destroy>(r.end_button);
    r.end_button = nullptr;
    // True can come with a count of 0, after the end button straight behind the first vertex; the
    // caller therefore tests the count as well.
    return left || stdcmd::input_result() != 2;
}

// Lines that are nearly parallel cross very far away; the clamp keeps a mitre corner within what
// the 32-bit coordinate words can take.
double held(double v) { return std::clamp(v, -kCornerLimit, kCornerLimit); }

void draw_offsets(FaceLinesRun& r)
{
    stdcmd::host<&Xproc::message_line_clear>();
    // Only the type word is cleared: the loop below still needs the coordinates, and it reads each
    // slot before it begins that segment's own line.
    for (int i = 1; i <= r.count; ++i) set_type_word(r.base + i, 0);
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return;
    // Millimetres to stored units: 20 mm at 10 mm a unit gives 2.
    const double g = r.distance / u;
    Segment prev[2];
    Point corner[2];
    int last_index = -1;
    bool have_prev = false;
    for (int i = 1; i <= r.count; ++i) {
        const int k = r.base + i;
        const Point a = {double(*word(3, k)), double(*word(4, k))}, b = {double(*word(5, k)), double(*word(6, k))};
        stdcmd::set_direction_vector(b.x - a.x, b.y - a.y);
        const double len = length(b - a);
        if (!(len > 0)) {
            stdcmd::error_flag() = 1;
            stdcmd::warning_sound();
            continue;
        }
        // The normal is the direction turned a quarter and scaled to g. For (200,200) to (400,200)
        // and g = 20 it is (0,20), so the two offsets lie at y = 220 and y = 180.
        const Point o = {-(b.y - a.y) / len * g, (b.x - a.x) / len * g};
        const Segment cur[2] = {{a + o, b + o}, {a - o, b - o}};
        if (!have_prev) {
            for (int s = 0; s < 2; ++s) corner[s] = {std::trunc(cur[s].a.x), std::trunc(cur[s].a.y)};
        } else {
            // The line before was drawn to its square end, and only now is its corner known, so it
            // is taken off the view, changed and drawn again. On side 1 with g = 20, an axis
            // (200,200), (400,200), (400,350) first gives a line ending at (400,180); the next
            // offset runs at x = 420, so that end moves to (420,180) and the new line starts
            // there.
            if (last_index >= 0) draw_primitive(last_index, 2);
            stdcmd::set_work_line(cur[0].a, cur[0].b);
            stdcmd::set_work_line2(prev[0].a, prev[0].b);
            Point c0, c1;
            // The host's parallel test works on the two work lines set just above. Without that
            // entry, cross_lines decides alone.
            const bool parallel = stdcmd::served<&Xproc::state_lines_parallel>()
                                      ? stdcmd::table()->state_lines_parallel() == 1
                                      : !cross_lines(prev[0].a, prev[0].b, cur[0].a, cur[0].b, c0);
            if (parallel || !cross_lines(prev[0].a, prev[0].b, cur[0].a, cur[0].b, c0) ||
                !cross_lines(prev[1].a, prev[1].b, cur[1].a, cur[1].b, c1)) {
                // Without a crossing there is no mitre, and both lines meet at this segment's own
                // offset start.
                for (int s = 0; s < 2; ++s) corner[s] = {std::trunc(cur[s].a.x), std::trunc(cur[s].a.y)};
            } else {
                corner[0] = {held(std::trunc(c0.x)), held(std::trunc(c0.y))};
                corner[1] = {held(std::trunc(c1.x)), held(std::trunc(c1.y))};
            }
            if (last_index >= 0) {
                *word(5, last_index) = static_cast<int32_t>(corner[r.side].x);
                *word(6, last_index) = static_cast<int32_t>(corner[r.side].y);
                draw_primitive(last_index, 3);
            }
        }
        // The end stays square to the segment until a following one moves it, so the last line
        // keeps it, even on a closed axis.
        const Point end = cur[r.side].b;
        if (storable(corner[r.side]) && storable(end) && begin_temp_line(corner[r.side], end))
            last_index = stdcmd::last_primitive();
        else
            last_index = -1;
        prev[0] = cur[0];
        prev[1] = cur[1];
        have_prev = true;
    }
}

}  // namespace

void face_lines_command()
{
    FaceLinesRun& r = g_face_lines_run;
    r = FaceLinesRun{};
    if (stdcmd::drawing() == nullptr) return;
    r.distance = stdcmd::read_number("KABE_DX", 10);
    for (;;) {
        const double u = stdcmd::unit_factor();
        // Keeps the offset in stored units within the range of a 32-bit coordinate when the scale
        // is very fine.
        if (u > 0 && r.distance / u > 2147483647.0) r.distance = u * 2147483647.0;
        // Taken once per panel round, so the polylines drawn until the panel comes back share one
        // checkpoint.
        stdcmd::undo_checkpoint();
        if (!panel(r)) break;
        while (polyline_input(r) && r.count > 0) {
            draw_offsets(r);
            // Puts the base point back to where the input left it, after the offset lines were
            // written.
            stdcmd::xv()->base_x = r.kept_base.x;
            stdcmd::xv()->base_y = r.kept_base.y;
            stdcmd::modified() = 1;
        }
    }
    stdcmd::xv()->last_text_end = 1;
    // The freed axis slots are still in the list here; the range has to reach the present end
    // marker before packing.
    stdcmd::xv()->range_last = stdcmd::end_index(0);
    stdcmd::host<&Xproc::pack_command_range>();
}

}  // namespace drawcmds
