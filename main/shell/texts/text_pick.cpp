/*
 * Runs picks by mouse click in the current drawing by setting fields of the shared host state,
 * calling a table slot and reading the result back from the same state. A pick takes two steps:
 * texts_ask_pick waits for the click, then texts_text_at_pick or texts_line_at_pick looks for
 * something at the click point it left behind.
 */
#include "main/shell/texts/text_pick.h"

#include <cstdio>

#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"
#include "main/host/view/float_bar.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"

namespace {

const char kReferenceText[] = "\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x95\xB6\x8E\x9A";  // 参照する文字

constexpr int kTextPickPanelBar = 3;

// The parameter panel taken off the screen for a pick in the drawing, and
// shown again at the pointer afterwards with its controls as they are.
class PanelAsideForPick {
public:
    PanelAsideForPick()
    {
        // Remembers whether this object hid the panel, so that a panel that was already off the
        // screen is not brought up by the destructor.
        const Xval* x = host_xval();
        const FloatBar* bar = x != nullptr ? x->panel_bar : nullptr;
        hidden_ = bar != nullptr && bar->on_screen == 1 && x->panel_active != 0;
        if (hidden_) floatbar_hide(kTextPickPanelBar);
    }
    ~PanelAsideForPick()
    {
        Xval* x = host_xval();
        if (!hidden_ || x == nullptr) return;
        floatbar_show_at(kTextPickPanelBar, static_cast<int>(x->cursor_x) + 2, static_cast<int>(x->cursor_y) + 2, 1);
        panel_update_screen_rect();
        panel_redraw_all();
    }
    PanelAsideForPick(const PanelAsideForPick&) = delete;
    PanelAsideForPick& operator=(const PanelAsideForPick&) = delete;

private:
    bool hidden_ = false;
};

void text_pick_set_prompt(Xval* x, const char* text)
{
    // The "%s" keeps percent signs in the prompt from being read as format codes.
    std::snprintf(x->prompt_text, sizeof x->prompt_text, "%s", text);
}

}  // namespace

bool texts_ask_pick(const char* prompt)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->host_pick_primitive == nullptr) return false;
    if (prompt != nullptr) text_pick_set_prompt(x, prompt);
    x->track_kind = 4;
    x->cursor_kind = 1;
    x->rubber_kind = 0;
    // Cleared before the wait, so a result of 1 left by an earlier click cannot pass for this one.
    x->input_result = 0;
    t->host_pick_primitive();
    // A wait that cannot take input (the program is closing) ends the pick.
    return x->input_result == 1 && !host_exit_requested();
}

int texts_text_at_pick()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->pick_nearest_text == nullptr) return -1;
    // The search slot takes no arguments: the point goes in through the snap fields, and a miss
    // comes back through error_flag, which therefore has to be cleared first.
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    x->error_flag = 0;
    t->pick_nearest_text();
    return x->error_flag == 1 ? -1 : x->last_written;
}

int texts_line_at_pick()
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->snap_pick_line == nullptr) return -1;
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    x->error_flag = 0;
    t->snap_pick_line();
    return x->error_flag == 1 ? -1 : x->last_written;
}

void texts_error_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}

void texts_notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

int textparam_pick_text_from_drawing()
{
    // Lives across the whole loop: the panel stays away while the user misses and tries again, and
    // its destructor brings it back on either return.
    const PanelAsideForPick aside;
    for (;;) {
        if (!texts_ask_pick(kReferenceText)) return -1;
        const int text = texts_text_at_pick();
        if (text >= 0) return text;
        texts_error_sound();
    }
}
