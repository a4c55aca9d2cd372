/*
 * Takes clicked points, previews them as a polygon in the drawing's own slots, and replaces that
 * polygon with the chain of lines computed by solve_spline and spline_point. One SplineRun carries
 * the points, directions, length and first slot through all steps. Slot e holds a placeholder
 * while the preview stands from e + 1. The preview has to be erased and the placeholder dropped
 * before the curve is written, so that the curve starts at e; a rejected curve is erased from
 * there and the preview built again.
 */
#include "plugins/standard/drawcmds/annotation/spline_command.h"

#include <cmath>
#include <string>
#include <vector>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/drawcmds/annotation/spline_curve.h"

namespace drawcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;
using stdcmd::write_line;

// Compared with the low 16 bits of a slot's first word, which is how drop_placeholder recognises
// its slot.
constexpr int32_t kPlaceholder = 0xFFFE;
constexpr int kEscape = 27;

std::string number(double v)
{
    const char* n = host<&Xproc::host_format_number>(v, 0);
    return n != nullptr ? std::string(n) : std::to_string(v);
}

// Lives for the whole command: the length is kept from one curve to the next, while the points are
// cleared by ask_points.
struct SplineRun {
    int e = 0;  // slot of the placeholder
    std::vector<Point> d;
    bool closed = false;
    Point ds, de;
    double length = 0;  // millimetres
    Widget* button = nullptr;
};

ZumenRecord* z() { return stdcmd::drawing(); }

// Asks the host for memory up to the index and then checks the limit, mat itself being a usable
// index. Call it before writing a slot.
bool room_for(int index)
{
    host<&Xproc::host_reserve_drawing_memory>(index);
    return index >= 0 && index <= z()->mat;
}

// Mode 3 draws the primitives from the index on and mode 2 takes them off the screen. Erasing
// needs the slots as they were drawn, so callers move the end marker only afterwards.
void draw_from(int index, int mode)
{
    stdcmd::xv()->edit_center[0] = static_cast<int32_t>(z()->dwxmin);
    stdcmd::xv()->edit_center[1] = static_cast<int32_t>(z()->dwymin);
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::draw_mode() = mode;
    stdcmd::last_primitive() = index;
    host<&Xproc::draw_current_primitive_temp>();
}

// The preview line from a to b at the slot, with the end marker behind it,
// drawn at once.
void preview_line(int at, Point a, Point b)
{
    if (!room_for(at + 1)) return;
    ZumenRecord* d = z();
    d->disp_layer[0] = 1;
    d->disp_layer[255] = 1;
    d->slot_array[0][at] = 0x2FF;
    d->slot_array[1][at] = 0;
    d->slot_array[2][at] = 0x701;
    d->slot_array[3][at] = static_cast<int32_t>(a.x);
    d->slot_array[4][at] = static_cast<int32_t>(a.y);
    d->slot_array[5][at] = static_cast<int32_t>(b.x);
    d->slot_array[6][at] = static_cast<int32_t>(b.y);
    stdcmd::put_end_marker(at + 1);
    draw_from(at, 3);
}

void begin_curve(SplineRun& r)
{
    r.e = stdcmd::end_index(0);
    z()->last_end = r.e;
    if (!room_for(r.e + 1)) return;
    z()->slot_array[0][r.e] = kPlaceholder;
    stdcmd::put_end_marker(r.e + 1);
}

// The placeholder becomes the end marker again.
void drop_placeholder()
{
    // Searched for by value, and checked before writing, so a second call after the placeholder
    // has gone changes nothing. The end marker put here also cuts off any preview lines behind the
    // slot.
    const int at = host<&Xproc::host_find_word_in_primitive_array>(z()->slot_array[0], kPlaceholder, 0);
    if (at >= 0 && at <= z()->mat && (z()->slot_array[0][at] & 0xFFFF) == kPlaceholder) stdcmd::put_end_marker(at);
}

void clean_up(SplineRun& r)
{
    drop_placeholder();
    host<&Xproc::message_line_clear>();
    host<&Xproc::widget_destroy>(r.button);
    r.button = nullptr;
}

void show(const std::string& text)
{
    stdcmd::set_prompt(text.c_str());
    host<&Xproc::message_line_show_prompt>();
}

// Points until the end button, 36 points or the right button with none;
// the preview polygon stands from slot e + 1.
void ask_points(SplineRun& r)
{
    r.d.clear();
    r.button = host<&Xproc::widget_create_button>(r.button, 1, static_cast<const char*>(nullptr), -990000, 0, 0, 0,
                                                  -1, -1);
    for (;;) {
        const int n = static_cast<int>(r.d.size());
        show(std::string("\x92\xCA\x89\xDF\x93_ MAX_") /* 通過点 MAX_ */ + number(kMaxSplinePoints) + " (" +
             number(n + 1) + " )");
        if (n > 0) stdcmd::set_rubber_point(0, stdcmd::input_point());
        stdcmd::rubber_style() = 1;
        stdcmd::wait_point(3, n == 0 ? stdcmd::kNoRubber : stdcmd::kRubberFromPoint0);
        stdcmd::base_point_from_click();
        const Point c = stdcmd::cursor_point();
        // Tested before the input result, so that a click on the button is not taken as a curve
        // point.
        if (r.button != nullptr && host<&Xproc::widget_handle_click>(r.button, c.x, c.y, 0) == 1) {
            host<&Xproc::widget_destroy>(r.button);
            r.button = nullptr;
            return;
        }
        if (stdcmd::input_result() != 1) {
            // The right button takes back the last point if there is one; with no points it ends
            // the input.
            if (stdcmd::input_result() != 2 || n < 1) return;
            if (n == 1) {
                stdcmd::set_input_point(r.d[0]);
            } else {
                // The slot of the line that ends at the last point. With three points the lines
                // stand at e + 1 and e + 2, so at is e + 2, and its start is the second point,
                // from which the rubber band goes on.
                const int at = r.e + n - 1;
                stdcmd::set_input_point({double(z()->slot_array[3][at]), double(z()->slot_array[4][at])});
                draw_from(at, 2);
                stdcmd::put_end_marker(at);
            }
            r.d.pop_back();
            stdcmd::base_point_from_click();
            continue;
        }
        const Point p = stdcmd::input_point();
        // Cut to whole units as the preview slots are, so that the curve is solved for the same
        // points the user sees.
        r.d.push_back({std::trunc(p.x), std::trunc(p.y)});
        const int k = static_cast<int>(r.d.size());
        if (k >= 2) preview_line(r.e + k - 1, r.d[k - 2], r.d[k - 1]);
        if (k >= kMaxSplinePoints) return;
    }
}

void rebuild_preview(const SplineRun& r)
{
    // Slot e must hold the placeholder again before this runs. The marker drops whatever stood
    // behind it, then the lines return to the slots they had, the closing one at e + n.
    stdcmd::put_end_marker(r.e + 1);
    const int n = static_cast<int>(r.d.size());
    for (int k = 2; k <= n; ++k) preview_line(r.e + k - 1, r.d[k - 2], r.d[k - 1]);
    if (r.closed) preview_line(r.e + n, r.d[n - 1], r.d[0]);
}

// The two end directions; false for the right button at the first.
bool ask_directions(SplineRun& r)
{
    for (;;) {
        stdcmd::set_prompt("\x8En\x93_\x82\xC5\x82\xCC\x95\xFB\x8C\xFC\x82\xCD\x81H");  // 始点での方向は？
        stdcmd::set_rubber_point(0, r.d.front());
        stdcmd::rubber_style() = 1;
        host<&Xproc::message_line_show_prompt>();
        if (!stdcmd::wait_point(4, stdcmd::kRubberFromPoint0)) return false;
        const Point a = stdcmd::input_point();
        // Both directions point along the travel of the curve: from the click to the first point
        // here, from the last point to the click below. For a start at x 200 and a click at x 100,
        // ds.x is 100.
        r.ds = {r.d.front().x - a.x, r.d.front().y - a.y};
        stdcmd::set_prompt("\x8FI\x93_\x82\xC5\x82\xCC\x95\xFB\x8C\xFC\x82\xCD\x81H");  // 終点での方向は？
        stdcmd::set_rubber_point(0, r.d.back());
        host<&Xproc::message_line_show_prompt>();
        // The right button at the second question goes back to the first one.
        if (!stdcmd::wait_point(4, stdcmd::kRubberFromPoint0)) continue;
        const Point b = stdcmd::input_point();
        r.de = {b.x - r.d.back().x, b.y - r.d.back().y};
        host<&Xproc::message_line_clear>();
        return true;
    }
}

// The length typed in the message line; an empty entry keeps it.
void enter_length(SplineRun& r)
{
    stdcmd::set_prompt((std::string("\x90\xFC\x95\xAA\x92\xB7\x82\xB3(") /* 線分長さ( */ + number(r.length) + " MM)").c_str());
    stdcmd::xv()->message_input_kind = 2;
    host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    if (stdcmd::prompt_text()[0] == '\0')
        stdcmd::host_value() = r.length;
    else
        r.length = stdcmd::host_value();
}

bool wait_left(const char* prompt)
{
    stdcmd::set_prompt(prompt);
    // Cleared first, so that an earlier click cannot count as the answer.
    stdcmd::input_result() = 0;
    host<&Xproc::prompt_wait_current>();
    return stdcmd::input_result() == 1;
}

void write_curve(const SplineRun& r)
{
    // The unit factor is millimetres per coordinate unit; solve_spline wants the length in
    // coordinate units.
    const double u = stdcmd::unit_factor() > 0 ? stdcmd::unit_factor() : 1.0;
    const SplineCurve curve = solve_spline(r.d, r.closed, r.ds, r.de, r.length / u);
    Point previous;
    bool first = true;
    for (int k = curve.first_span; k <= curve.last_span; ++k) {
        const int n = curve.divisions[static_cast<size_t>(k)];
        bool escape = false;
        // Stops short of t = 1, because that point is the next span's j = 0. Two spans of 11
        // divisions give 22 points and 21 lines here; the line after the loops is the 22nd.
        for (int j = 0; j < n && static_cast<double>(j) / n <= 1 - 1.0 / (2.0 * n); ++j) {
            if (host<&Xproc::host_pop_typeahead_key>() == kEscape) escape = true;
            const Point p = spline_point(curve, k, static_cast<double>(j) / n);
            if (!first) write_line(previous, p);
            previous = p;
            first = false;
        }
        // Escape lets the current span finish and skips the rest; the last line then runs straight
        // to the end point.
        if (escape) break;
    }
    // Ends on the given point itself and not on the solved one, which may be slightly off.
    write_line(previous, r.closed ? r.d.front() : r.d.back());
}

}  // namespace

void spline_command()
{
    if (stdcmd::drawing() == nullptr) return;
    SplineRun r;
    stdcmd::undo_checkpoint();
    for (;;) {
        begin_curve(r);
    points:
        ask_points(r);
        const int n = static_cast<int>(r.d.size());
        host<&Xproc::message_line_clear>();
        if (n < 2) {
            clean_up(r);
            return;
        }
        r.closed = false;
        // With two points the question is not asked and the curve stays open.
        if (n > 2 && wait_left("\x88\xEA\x8E\xFC\x82\xB3\x82\xB9\x82\xDC\x82\xB7\x82\xA9\x81H")) {  // 一周させますか？
            r.closed = true;
            preview_line(r.e + n, r.d[static_cast<size_t>(n - 1)], r.d[0]);
        }
        if (!r.closed && !ask_directions(r)) {
            // New points: the preview goes.
            draw_from(r.e + 1, 2);
            stdcmd::put_end_marker(r.e + 1);
            goto points;
        }
        // Only the first curve of a run gets this default, a twentieth of the polygon: 200 units
        // give 10, turned into millimetres. Later curves start from the length used last.
        if (r.length == 0) {
            double total = 0;
            for (int k = 1; k < n; ++k) total += std::hypot(r.d[k].x - r.d[k - 1].x, r.d[k].y - r.d[k - 1].y);
            if (r.closed) total += std::hypot(r.d[0].x - r.d[n - 1].x, r.d[0].y - r.d[n - 1].y);
            r.length = total / 20 * stdcmd::unit_factor();
        }
        if (!wait_left((std::string("\x90\xFC\x95\xAA\x92\xB7\x82\xCD") /* 線分長は */ + number(r.length) +
                        "mm \x8Am\x94" "F" /* mm 確認 */).c_str()))
            enter_length(r);
        for (;;) {
            // The preview must go before the placeholder does, since the new end marker at e hides
            // its slots.
            draw_from(r.e + 1, 2);
            drop_placeholder();
            // Zero, or a value that is not a number, ends the command. A negative length passes
            // and gives one line per span.
            if (!(r.length > 0) && !(r.length < 0)) {
                clean_up(r);
                return;
            }
            write_curve(r);
            if (wait_left("< \x8Am\x94" "F >" /* < 確認 > */)) {
                stdcmd::modified() = 1;
                break;
            }
            // Rejected: the curve goes and the points come back.
            draw_from(r.e, 2);
            z()->slot_array[0][r.e] = kPlaceholder;
            rebuild_preview(r);
            // A closed curve has no end directions, so only its length can be changed; an open one
            // keeps its length and asks for the directions again.
            if (r.closed) {
                enter_length(r);
                continue;
            }
            if (!ask_directions(r)) {
                draw_from(r.e + 1, 2);
                stdcmd::put_end_marker(r.e + 1);
                goto points;
            }
        }
    }
}

}  // namespace drawcmds
