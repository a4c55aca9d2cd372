/*
 * Waits for one input with the cursor, prompt codes, rubber band and message text switched for a
 * question, then puts them back. Both prompt kinds run through prompt_wait and differ in the four
 * codes they set. The wait itself goes through the callback table, and its outcome is read from
 * input_result.
 */
#include "main/shell/prompts/prompts.h"

#include <cstring>
#include <string>

#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"

namespace {

// The state a prompt changes and puts back: the cursor kind, the three
// prompt codes and the cursor picture index, the rubber-band mode and the
// prompt text.
struct PromptState {
    int32_t cursor_kind;
    int32_t codes[4];
    int32_t rubber;
    std::string text;

    explicit PromptState(const Xval* x)
        : cursor_kind(x->track_kind), rubber(x->rubber_kind), text(xval_text(x->prompt_text))
    {
        std::memcpy(codes, x->input_display_modes, sizeof codes);
    }
    void put_back(Xval* x) const
    {
        x->track_kind = cursor_kind;
        std::memcpy(x->input_display_modes, codes, sizeof codes);
        x->rubber_kind = rubber;
        xval_set_text(x->prompt_text, text);
    }
};

constexpr int kCursorPicture = 7;

int prompt_wait(const char* text, bool confirm)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr) return 0;
    // Must be taken before the first change below. It owns a copy of the text, so put_back works
    // even if the wait overwrites prompt_text.
    const PromptState kept(x);
    x->track_kind = kCursorPicture;
    const int32_t input_codes[4] = {8, 8, 7, 1};
    const int32_t confirm_codes[4] = {5, 2, 6, 0};
    std::memcpy(x->input_display_modes, confirm ? confirm_codes : input_codes, sizeof input_codes);
    x->rubber_kind = 0;
    if (text == nullptr || text[0] == '\0') {
        if (t->host_wait_input_loop != nullptr) t->host_wait_input_loop();
    } else {
        xval_set_text(x->prompt_text, text);
        if (t->host_wait_input != nullptr) t->host_wait_input();
    }
    kept.put_back(x);
    // put_back leaves input_result alone, so the answer can still be read here; a result other
    // than 1 counts as no.
    return x->input_result == 1 ? 1 : 0;
}

}  // namespace

int prompt_wait_input(const char* text) { return prompt_wait(text, false); }
int prompt_wait_confirm(const char* text) { return prompt_wait(text, true); }

void prompt_wait_through_table()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_confirm != nullptr) {
        t->prompt_wait_confirm(nullptr);
    } else {
        prompt_wait_confirm(nullptr);
    }
}

int prompt_wait_current()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    // Copied out first because prompt_wait writes its text into the same prompt_text field that
    // this text comes from.
    const std::string text = xval_text(x->prompt_text);
    return prompt_wait_input(text.c_str());
}
