#include "main/host/input/basic_input_wait.h"
#include "main/shell/input/input_wait.h"

#include <chrono>

#include "main/base/basic_utils.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/input/typed_commands.h"
#include "main/host/services/shell_calls.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/surface/temp_drawing.h"
#include "platform/system/key_state.h"
#include "platform/widgets/window_system.h"

namespace {

struct TabletPoint {
    double x = 0, y = 0;
    int button = 0;
};
TabletPoint g_posted;
TabletPoint g_taken;

// A command that polls the input in a loop of its own with nothing to do
// between the polls (the image viewer waiting for a file to be opened)
// would keep a core busy drawing and erasing the tracker, each time with a
// flush of the whole view.  A poll that starts within 2 ms of the end of
// the last one first sleeps until an event arrives or 20 ms have passed;
// when then nothing came (no event, no key, no button held, the pointer
// where it was) and nothing was drawn since the last poll, the poll is
// answered as the last one was, without drawing.  Loops that work between
// their polls (a batch conversion asking for a cancel between files, a zoom
// held down) are never held back.
class InputWaitPollPace {
public:
    InputWaitPollPace(Xval* x) : x_(x), polling_(x->nonblocking_wait != 0)
    {
        if (!polling_) return;
        Memory& m = memory();
        if (std::chrono::steady_clock::now() - m.end >= std::chrono::milliseconds(2) || !nothing_waits()) return;
        platform::wait_window_events(20);
        const HostPointerState& p = host_pointer_state();
        idle_ = nothing_waits() && p.buttons == 0 && p.x == m.x && p.y == m.y &&
                view_flush_count() == m.flushes && x_->command_pending != 1 && !host_exit_requested();
    }
    ~InputWaitPollPace()
    {
        if (!polling_) return;
        Memory& m = memory();
        m.end = std::chrono::steady_clock::now();
        m.x = host_pointer_state().x;
        m.y = host_pointer_state().y;
        m.flushes = view_flush_count();
    }
    InputWaitPollPace(const InputWaitPollPace&) = delete;
    InputWaitPollPace& operator=(const InputWaitPollPace&) = delete;
    // Nothing came and nothing changed: the poll finds nothing.
    bool idle() const { return idle_; }

private:
    struct Memory {
        std::chrono::steady_clock::time_point end;
        int x = -1, y = -1;
        unsigned long flushes = 0;
    };
    static Memory& memory()
    {
        static Memory m;
        return m;
    }
    static bool nothing_waits()
    {
        HostInputSource* source = host_input_source();
        return source != nullptr && !source->pending() && host_button_events_waiting() == 0 &&
               host_typeahead_length() == 0;
    }
    Xval* x_;
    bool polling_;
    bool idle_ = false;
};

void tracker()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->track_pointer != nullptr) t->track_pointer();
}

void erase_tracker(Xval* x)
{
    if (x->modifier_refresh == 1) {
        x->modifier_refresh = 0;
        tracker();
    }
}

// The answer of a wait that a command's end cuts short moves the cursor
// point off the view (-2, -2); the tracker, drawn in exclusive-or at the
// cursor point, is erased where it stands before that.
bool answer_ending_wait_erasing(Xval* x)
{
    const double cx = x->cursor_x, cy = x->cursor_y;
    if (!host_answer_ending_wait(x)) return false;
    const double ex = x->cursor_x, ey = x->cursor_y;
    x->cursor_x = cx;
    x->cursor_y = cy;
    erase_tracker(x);
    x->cursor_x = ex;
    x->cursor_y = ey;
    return true;
}

void refresh_modifiers(Xval* x)
{
    const int keys = input_modifier_keys();
    x->shift_held = keys & 1;
    x->ctrl_held = (keys & 2) != 0 ? 1 : 0;
}

// The drag preview's hold for the length of one wait, the outer wait's
// given back when it ends.
struct WaitPreviewHold {
    explicit WaitPreviewHold(bool hold) : before(temp_drawing_drag_preview_held())
    {
        temp_drawing_hold_drag_preview(hold);
    }
    ~WaitPreviewHold() { temp_drawing_hold_drag_preview(before); }
    WaitPreviewHold(const WaitPreviewHold&) = delete;
    WaitPreviewHold& operator=(const WaitPreviewHold&) = delete;
    bool before;
};

bool escape_ends_wait(const Xval* x)
{
    return static_cast<int>(x->setbl[96]) == 1 && platform::key_is_down(platform::VKEY_ESCAPE);
}

}  // namespace

int input_modifier_keys()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->get_modifier_keys != nullptr) return t->get_modifier_keys();
    const HostPointerState& p = host_pointer_state();
    int bits = 0;
    if (platform::key_is_down(platform::VKEY_SHIFT) || p.shift != 0) bits |= 1;
    if (platform::key_is_down(platform::VKEY_CONTROL) || p.ctrl != 0) bits |= 2;
    return bits;
}

int input_event_ready()
{
    // The same readiness rule as the host's own wait.
    return host_basic_input_ready();
}

void post_tablet_point(double x, double y, int button)
{
    g_posted = TabletPoint{x, y, button};
}

int take_tablet_point()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    x->tablet_input = 0;
    if (x->tablet_open == 0) return 0;
    if (g_posted.button == 0) return 0;  // nothing posted (a point may lie on an axis)
    g_taken = g_posted;
    x->tablet_input = 1;
    x->tablet_point[0] = g_taken.x;
    x->tablet_point[1] = g_taken.y;
    x->click_action = g_taken.button;
    x->typed_key_result = 1;
    g_posted = TabletPoint{};
    x->event_result = 1;
    return 1;
}

int set_cursor_to_point(double px, double py)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    const int drawn = x->modifier_refresh;
    erase_tracker(x);
    const int ix = host_round_nearest(px), iy = host_round_nearest(py);
    HostPointerState& p = host_pointer_state();
    p.x = ix;
    p.y = iy;
    x->event_x = x->cursor_x = ix;
    x->event_y = x->cursor_y = iy;
    if (drawn == 1) {
        x->modifier_refresh = 1;
        tracker();
    }
    x->modifier_refresh = drawn;
    return 1;
}

int snap_mode_set(int mode)
{
    Xval* x = host_xval();
    if (x == nullptr) return mode;
    const int page = floatbar_set_page(2, mode);
    x->snap_mode = page;
    shell_infosheet_draw();
    return page;
}

int popup_page_set(int page)
{
    Xval* x = host_xval();
    const int p = floatbar_set_page(4, page);
    if (x != nullptr) x->snap_page_mode = p;
    return p;
}

void wait_for_input_event()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const InputWaitPollPace pace(x);
    if (pace.idle() && !escape_ends_wait(x)) {
        x->typed_key_result = 0;
        x->event_result = x->input_result = 0;
        return;
    }
    screen_zone_clear_hit_widget();
    if (x->snap_bar != nullptr && x->snap_bar->page_count > 0 && x->snap_mode != x->snap_bar->page)
        snap_mode_set(x->snap_mode);
    const int32_t saved_rubber = x->rubber_kind;
    const int32_t saved_cursor = x->track_kind;
    x->shift_held = 0;
    host_forget_typed_point();
    if (answer_ending_wait_erasing(x)) {
        refresh_modifiers(x);
        return;
    }
    // What a command placed just now stays in sight until the pointer
    // moves (the drag preview of the next placement stands on it).
    const WaitPreviewHold hold(temp_drawing_take_figure_drawn());
    while (!host_exit_requested()) {
        x->keep_waiting = 0;
        x->rubber_kind = saved_rubber;
        x->shift_held = input_modifier_keys() & 1;
        if (command_loop_waiting()) {
            if (x->click_phase == 1)
                x->rubber_kind = 0;
            else
                x->rubber_kind = x->snap_mode == 4 || x->shift_held == 1 ? 16 : 1;
        } else if (saved_rubber == 1 && (x->snap_mode == 4 || x->shift_held == 1)) {
            x->rubber_kind = 16;
        }
        if (x->modifier_refresh == 0) {
            x->modifier_refresh = 1;
            tracker();
        }
        const FloatBar* sheet = x->infosheet_bar;
        const FloatBar* panel = x->panel_bar;
        if (sheet != nullptr && sheet->shown == 1 &&
            !(panel != nullptr && panel->shown == 1 && panel->on_screen == 1) &&
            host_neighbours().infosheet_draw != nullptr)
            host_neighbours().infosheet_draw(0);
        bool ready = false;
        while (!host_exit_requested()) {
            host_pump_message(host_typeahead_length() > 0 ? 1 : x->nonblocking_wait);
            x->typed_key_result = host_process_typed_key();
            if (answer_ending_wait_erasing(x)) {
                refresh_modifiers(x);
                x->rubber_kind = saved_rubber;
                x->track_kind = saved_cursor;
                return;
            }
            if (x->typed_key_result == 1) {
                ready = true;
                break;
            }
            if (x->command_pending == 1) {
                erase_tracker(x);
                refresh_modifiers(x);
                x->rubber_kind = saved_rubber;
                x->track_kind = saved_cursor;
                return;
            }
            if (take_tablet_point() == 1 || input_event_ready() == 1) {
                ready = true;
                break;
            }
            if (escape_ends_wait(x)) {
                x->event_result = 2;
                x->event_x = x->event_y = -2.0;
                ready = true;
                break;
            }
        }
        erase_tracker(x);
        if (!ready) break;
        const double before_x = x->cursor_x, before_y = x->cursor_y;
        const bool accepted = host_accept_input_event(x);
        if (x->cursor_x != before_x || x->cursor_y != before_y) temp_drawing_hold_drag_preview(false);
        if (accepted) break;
    }
    // The exit ends a wait as a right click would, so every loop leaves.
    if (host_exit_requested()) x->input_result = 2;
    refresh_modifiers(x);
    x->rubber_kind = saved_rubber;
    x->track_kind = saved_cursor;
}
