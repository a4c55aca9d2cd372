/*
 * Reshapes, moves or copies one picked line or circle at a time. tweezers_command takes the mode
 * from the panel, picks a primitive and hands it to the routine for that mode, until the right
 * button brings the panel back. The routines erase the primitive, hide it while they wait for a
 * point and draw it again, whether it changed or not; copying leaves the original in view. Moves
 * and copies are dragged as a duplicate behind the list's end marker, while a new radius is
 * previewed through g_preview, which tweezers_rubber_band reads.
 */
#include "plugins/standard/editcmds/tweezers_command.h"

#include <cmath>
#include <cstdint>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace editcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

constexpr int32_t kContinuation = 0xFE00;
constexpr double kLargestCoordinate = 2147483647.0;
constexpr double kSmallestCoordinate = -2147483648.0;

enum TweezersCommandMode : int32_t { kRubber = 1, kMove = 2, kCopy = 3 };

// Slot of the circle's copy in the work area, or -1 while no radius is being asked for; the hook
// draws nothing then.
int g_preview = -1;  // the radius preview of the rubber band

ZumenRecord* tweezers_command_z() { return stdcmd::drawing(); }
int tweezers_command_kind_of(int i) { return (tweezers_command_z()->slot_array[0][i] >> 8) & 0xFF; }
// A circle has a continuation slot behind its first one; whatever copies or hides it must treat
// both.
int slots_of(int i) { return tweezers_command_kind_of(i) == 3 ? 2 : 1; }

// Copies the primitive's slots to `at` (behind the end marker when at is
// below 0) with an end marker behind; the copy's index, -1 when there is no
// room.
int duplicate(int index, int at = -1)
{
    ZumenRecord* d = tweezers_command_z();
    const int n = slots_of(index);
    // With the list's end marker at 20 the copy starts at 21. A line then has its own end marker
    // at 22, a circle at 23.
    if (at < 0) at = stdcmd::end_index(index) + 1;
    // Room is asked for first and checked afterwards, as the host may not have been able to give
    // it.
    host<&Xproc::host_reserve_drawing_memory>(at + n);
    if (at <= 0 || at + n > d->mat) return -1;
    for (int k = 0; k < n; ++k) {
        // Just the low half of word 0 is copied; the upper half stays as it is in the target slot.
        d->slot_array[0][at + k] = (d->slot_array[0][at + k] & ~0xFFFF) | (d->slot_array[0][index + k] & 0xFFFF);
        for (int w = 1; w < 7; ++w) d->slot_array[w][at + k] = d->slot_array[w][index + k];
    }
    stdcmd::put_end_marker(at + n);
    return at;
}

void draw(int index, int mode)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = mode;
    host<&Xproc::host_draw_current_primitive>();
}

// Clears the type words of the primitive for an input and gives them back.
struct HiddenWhileAsked {
    int index, n;
    int32_t saved[2] = {0, 0};
    // The slot count is taken before the loop clears the type words, because slots_of reads the
    // kind from the same word.
    explicit HiddenWhileAsked(int i) : index(i), n(slots_of(i))
    {
        for (int k = 0; k < n; ++k) {
            saved[k] = tweezers_command_z()->slot_array[0][index + k];
            tweezers_command_z()->slot_array[0][index + k] &= ~0xFFFF;
        }
    }
    // Runs at the end of the block around the input, so the type words are back before the caller
    // changes or draws the primitive.
    ~HiddenWhileAsked()
    {
        for (int k = 0; k < n; ++k) tweezers_command_z()->slot_array[0][index + k] = saved[k];
    }
};

// The radio buttons write the mode through the pointer. It is saved for either button, and as the
// enum value, not the row: copying is in the second row but stored as 3.
bool tweezers_command_run_panel(int32_t& mode)
{
    using namespace stdcmd;
    panel_open(3, 14);
    host<&Xproc::panel_clear_controls>();
    add_control(0, 0, 13, kRadioButton, 1, " \x83\x89\x83o\x81[\x83o\x83\x93\x83h" /* ラバーバンド */, kRubber, 0, 0, 0,
                &mode, nullptr, 0);
    add_control(1, 0, 13, kRadioButton, 1, " \x83R\x83s\x81[" /* コピー */, kCopy, 0, 0, 0, &mode, nullptr, 0);
    add_control(2, 0, 13, kRadioButton, 1, " \x88\xDA  \x93\xAE" /* 移  動 */, kMove, 0, 0, 0, &mode, nullptr, 0);
    panel_show();
    while (panel_input("\x92P\x90}\x8C`\x95\xCF\x8C`" /* 単図形変形 */)) {
    }
    panel_close();
    write_number("C106_Mode", mode);
    return input_result() == 1;
}

void tweezers_command_rubber_line(int i, Point click)
{
    ZumenRecord* d = tweezers_command_z();
    draw(i, 2);
    int32_t* x1 = &d->slot_array[3][i];
    int32_t* y1 = &d->slot_array[4][i];
    int32_t* x2 = &d->slot_array[5][i];
    int32_t* y2 = &d->slot_array[6][i];
    const double d1 = std::hypot(click.x - *x1, click.y - *y1), d2 = std::hypot(click.x - *x2, click.y - *y2);
    // The end nearer to the click is the one that moves, and the swap brings it into words 5 and
    // 6. For a line from (0,0) to (100,0) clicked at (10,0) the distances are 10 and 90, so the
    // ends are swapped and (100,0) stays fixed.
    const bool swapped = d2 > d1;
    if (swapped) {
        host<&Xproc::host_swap_ints>(x1, x2);
        host<&Xproc::host_swap_ints>(y1, y2);
    }
    const Point fixed{double(*x1), double(*y1)};
    stdcmd::xv()->base_x = fixed.x, stdcmd::xv()->base_y = fixed.y;
    for (;;) {
        stdcmd::set_rubber_point(0, fixed);
        stdcmd::rubber_style() = 1;
        bool left = false;
        {
            HiddenWhileAsked hidden(i);
            left = stdcmd::ask_point("\x82\xC7\x82\xB1\x82\xD6" /* どこへ */, 3, stdcmd::kRubberFromPoint0);
        }
        if (!left) {
            // Giving up restores the order of the ends, so the line keeps its direction.
            if (swapped) {
                host<&Xproc::host_swap_ints>(x1, x2);
                host<&Xproc::host_swap_ints>(y1, y2);
            }
            break;
        }
        const Point p = stdcmd::input_point();
        // Compares the values as they would be stored, so that no line of length zero arises: with
        // the fixed end at (100,0), a click at (100.7,0.2) is refused.
        if (std::trunc(p.x) == fixed.x && std::trunc(p.y) == fixed.y) {
            stdcmd::warning_sound();
            continue;
        }
        if (!(p.x >= kSmallestCoordinate && p.x <= kLargestCoordinate && p.y >= kSmallestCoordinate &&
              p.y <= kLargestCoordinate)) {
            stdcmd::warning_sound();
            continue;
        }
        *x2 = static_cast<int32_t>(std::trunc(p.x));
        *y2 = static_cast<int32_t>(std::trunc(p.y));
        stdcmd::base_point_from_click();
        stdcmd::modified() = 1;
        break;
    }
    draw(i, 3);
}

void rubber_circle(int i)
{
    ZumenRecord* d = tweezers_command_z();
    draw(i, 2);
    // The copy is made before the type words are hidden, or it would be hidden too. When there is
    // no room this is -1 and the radius is asked for without a preview.
    g_preview = duplicate(i, stdcmd::work_area_start());
    for (;;) {
        bool left = false;
        {
            HiddenWhileAsked hidden(i);
            stdcmd::rubber_style() = 1;
            left = stdcmd::ask_point("\x82\xC7\x82\xB1\x82\xD6" /* どこへ */, 3, stdcmd::kRubberOwn);
        }
        if (!left) break;
        const Point p = stdcmd::input_point();
        const double r = std::hypot(p.x - d->slot_array[3][i], p.y - d->slot_array[4][i]);
        // The radius has to round to at least 1: 0.4 is refused, 0.5 is stored as 1.
        if (r < kLargestCoordinate && std::lround(r) > 0) {
            d->slot_array[5][i] = static_cast<int32_t>(std::lround(r));
            stdcmd::modified() = 1;
            break;
        }
        stdcmd::warning_sound();
    }
    d->slot_array[0][i + 1] = (d->slot_array[0][i + 1] & ~0xFFFF) | kContinuation;
    g_preview = -1;
    draw(i, 3);
    stdcmd::base_point_from_click();
}

// The primitive's points moved by d stay within the coordinate range.
bool fits_after_move(int i, Point d)
{
    const ZumenRecord* zd = tweezers_command_z();
    // A line has two points, in words 3, 4 and 5, 6. A circle has just its centre; its word 5 is
    // the radius and must stay out of the move.
    const int points = tweezers_command_kind_of(i) == 2 ? 2 : 1;
    for (int k = 0; k < points; ++k) {
        const double x = zd->slot_array[3 + 2 * k][i] + d.x, y = zd->slot_array[4 + 2 * k][i] + d.y;
        if (!(x >= kSmallestCoordinate && x <= kLargestCoordinate && y >= kSmallestCoordinate &&
              y <= kLargestCoordinate))
            return false;
    }
    return true;
}

// Needs fits_after_move first, as the casts don't check the range. The limits are whole numbers,
// so rounding can't leave a range that the unrounded value kept.
void move_by(int i, Point d)
{
    ZumenRecord* zd = tweezers_command_z();
    const int points = tweezers_command_kind_of(i) == 2 ? 2 : 1;
    for (int k = 0; k < points; ++k) {
        zd->slot_array[3 + 2 * k][i] = static_cast<int32_t>(std::lround(zd->slot_array[3 + 2 * k][i] + d.x));
        zd->slot_array[4 + 2 * k][i] = static_cast<int32_t>(std::lround(zd->slot_array[4 + 2 * k][i] + d.y));
    }
}

// The destination of a drag of the copy from the base point; false for the
// right button.
bool ask_destination(const char* prompt, int copy)
{
    const Point base = stdcmd::base_point();
    stdcmd::set_drag_base_point(base);
    // No offset, scale 1 and no turn, so that values left by an earlier drag don't distort this
    // one.
    stdcmd::xv()->drag_dx = 0, stdcmd::xv()->drag_dy = 0;
    stdcmd::xv()->drag_sx = 1, stdcmd::xv()->drag_sy = 1, stdcmd::xv()->drag_angle = 0;
    stdcmd::drag_first_primitive() = copy;
    return stdcmd::ask_point(prompt, 3, stdcmd::kRubberDragBlock);
}

// Takes the snapped point as the base, so that the displacement counts from there and not from the
// raw click.
void snap_the_click(Point click)
{
    stdcmd::set_input_point(click);
    host<&Xproc::snap_clicked_point>();
    stdcmd::base_point_from_click();
}

// The duplicate is what follows the pointer; the displacement is then applied to the original,
// which keeps its slot. Without room for a duplicate nothing is asked and the primitive is drawn
// again unchanged.
void move_one(int i, Point click)
{
    snap_the_click(click);
    draw(i, 2);
    const int copy = duplicate(i);
    for (;;) {
        bool left = false;
        {
            HiddenWhileAsked hidden(i);
            left = copy > 0 && ask_destination("\x88\xDA\x93\xAE\x90\xE6" /* 移動先 */, copy);
        }
        if (!left) break;
        const Point b = stdcmd::base_point(), p = stdcmd::input_point();
        const Point d{p.x - b.x, p.y - b.y};
        if (!fits_after_move(i, d)) {
            stdcmd::warning_sound();
            continue;
        }
        move_by(i, d);
        stdcmd::modified() = 1;
        break;
    }
    // An end marker on its first slot discards the duplicate.
    if (copy > 0) stdcmd::put_end_marker(copy);
    draw(i, 3);
}

// Makes a chain: each placed copy is the source of the next, and its click the next base point.
// From a base at x 0, clicks at 50 and 100 move the first copy by 50 and the second by another 50,
// which puts it 100 from the original.
void copy_many(int i, Point click)
{
    snap_the_click(click);
    int current = i;
    for (;;) {
        const int copy = duplicate(current);
        if (copy < 0) return;
        if (!ask_destination("\x83R\x83s\x81[\x90\xE6" /* コピー先 */, copy)) {
            stdcmd::put_end_marker(copy);
            return;
        }
        const Point b = stdcmd::base_point(), p = stdcmd::input_point();
        const Point d{p.x - b.x, p.y - b.y};
        if (!fits_after_move(copy, d)) {
            stdcmd::warning_sound();
            // The refused copy is dropped, and the next round makes a new one from the same
            // source.
            stdcmd::put_end_marker(copy);
            continue;
        }
        move_by(copy, d);
        stdcmd::base_point_from_click();
        draw(copy, 3);
        // The end marker in front of the copy frees its slot: the copy
        // joins the list.
        tweezers_command_z()->slot_array[0][copy - 1] &= ~0xFFFF;
        stdcmd::modified() = 1;
        current = copy;
    }
}

}  // namespace

void tweezers_command()
{
    if (stdcmd::drawing() == nullptr) return;
    int32_t mode = stdcmd::truncated(stdcmd::read_number("C106_Mode", 1));
    for (;;) {
        // Set once for each showing of the panel, not for each pick.
        stdcmd::undo_checkpoint();
        if (!tweezers_command_run_panel(mode)) return;
        for (;;) {
            stdcmd::set_prompt("\x82\xC7\x82\xEA\x82\xF0");  // どれを
            stdcmd::input_kind() = 4, stdcmd::cursor_pen() = 3, stdcmd::rubber_mode() = 0;
            stdcmd::input_result() = 0;
            host<&Xproc::host_pick_primitive>();
            if (stdcmd::input_result() != 1) break;
            const Point click = stdcmd::input_point();
            stdcmd::set_snapped_point(click);
            host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 1);
            const int i = stdcmd::last_primitive();
            // The index is tested first, because the kind can't be read from a negative slot.
            if (i < 0 || (tweezers_command_kind_of(i) != 2 && tweezers_command_kind_of(i) != 3)) {
                stdcmd::warning_sound();
                continue;
            }
            if (mode == kRubber)
                tweezers_command_kind_of(i) == 2 ? tweezers_command_rubber_line(i, click) : rubber_circle(i);
            else if (mode == kMove)
                move_one(i, click);
            else if (mode == kCopy)
                copy_many(i, click);
        }
    }
}

// Updates the radius while the cursor is drawn. In the other call the radius stays, so the same
// circle is drawn again to take the picture away. A distance beyond the range keeps the last
// radius.
void tweezers_rubber_band()
{
    ZumenRecord* d = tweezers_command_z();
    if (d == nullptr || g_preview < 0) return;
    if (stdcmd::cursor_drawn() == 1) {
        const Point c = stdcmd::cursor_point();
        const double x = host<&Xproc::screen_to_world_x_raw>(c.x), y = host<&Xproc::screen_to_world_y_raw>(c.y);
        const double r = std::hypot(x - d->slot_array[3][g_preview], y - d->slot_array[4][g_preview]);
        if (r < kLargestCoordinate) d->slot_array[5][g_preview] = static_cast<int32_t>(std::lround(r));
    }
    stdcmd::draw_mode() = 1;
    stdcmd::last_primitive() = g_preview;
    stdcmd::set_temp_draw_offset(0, 0);
    host<&Xproc::draw_current_primitive_temp>();
}

}  // namespace editcmds
