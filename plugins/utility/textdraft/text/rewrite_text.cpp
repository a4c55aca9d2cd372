// MOJIHEN: a whole text rewritten in the message line.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_commands.h"

namespace textdraft {

void rewrite_text()
{
    Xval* x = plugkit::xv();
    if (x == nullptr || plugkit::drawing() == nullptr) return;
    int next = 0;
    plugkit::undo_checkpoint();
    while (ask_text_pick("\x95\xB6\x8E\x9A\x97\xF1\x8F\x91\x82\xAB\x8A\xB7\x82\xA6([CTRL]\x82\xC5\x83\x8D\x83" "b\x83N\x83\x8C\x83" "C\x83\x84\x82\xE0\x8F" "E\x82\xA4\x81j" /* 文字列書き換え([CTRL]でロックレイヤも拾う） */, 4, plugkit::kNoRubber)) {
        const int h = utilkit::pick_text(next, plugkit::input_ctrl() != 0);
        if (h < 0) continue;
        const std::string old = utilkit::text_of(h);
        // The message line holds 511 bytes: a longer text cannot be edited
        // there without losing its end.
        if (old.size() >= static_cast<size_t>(plugkit::kPromptSize)) {
            plugkit::warning_sound();
            continue;
        }
        x->input_modes[1] = utilkit::kind_of(h) == plugkit::kSingleByteText ? 1 : 2;
        plugkit::prompt_second_line()[0] = '\0';
        plugkit::set_prompt(old.c_str());
        x->message_input_kind = 0;
        x->input_result = 0;
        plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
        next = h + 1;
        if (x->input_result == 1 && old != plugkit::prompt_text()) {
            utilkit::change_text(h, plugkit::prompt_text());
            next = 0;
            // Each rewrite is a step of its own for undo.
            plugkit::undo_checkpoint();
        }
    }
    plugkit::undo_checkpoint();
}

}  // namespace textdraft
