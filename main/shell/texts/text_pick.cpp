#include "main/shell/texts/text_pick.h"

#include <cstdio>

#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"

namespace {

const char kReferenceText[] = "\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x95\xB6\x8E\x9A";  // 参照する文字

void set_prompt(Xval* x, const char* text)
{
    std::snprintf(x->prompt_text, sizeof x->prompt_text, "%s", text);
}

}  // namespace

bool texts_ask_pick(const char* prompt)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr || t->host_pick_primitive == nullptr) return false;
    if (prompt != nullptr) set_prompt(x, prompt);
    x->track_kind = 4;
    x->cursor_kind = 1;
    x->rubber_kind = 0;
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
    for (;;) {
        if (!texts_ask_pick(kReferenceText)) return -1;
        const int text = texts_text_at_pick();
        if (text >= 0) return text;
        texts_error_sound();
    }
}
