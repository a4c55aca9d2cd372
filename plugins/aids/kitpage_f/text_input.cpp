#include "plugins/aids/kitpage_f/text_commands.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"

namespace kitpage_f {

void text_input(const char* prompt)
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    TextParamSet* set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (set == nullptr) return;
    // The shared set marked by another command becomes this command's
    // settings once.
    TextParamSet* shared = plugkit::shared_text_set();
    const char* none = nullptr;
    if (shared != nullptr && shared->option == 1) {
        plugkit::host<&Xproc::textparam_keyword_op>("SetINI", shared, none, none);
        shared->option = 0;
    }
    plugkit::host<&Xproc::textparam_keyword_op>("GetINI", set, none, none);
    plugkit::host<&Xproc::textparam_run_panel>(set, 1, -1, -1);
    // The panel left with the right button (or the program closing) ends it.
    while (plugkit::input_result() == 1) {
        plugkit::host<&Xproc::textparam_write_or_replace_text>(set, set->set_string, 1,
                                                               const_cast<char*>(prompt), 0);
        plugkit::host<&Xproc::textparam_run_panel>(set, 1, -1, -1);
    }
    plugkit::host<&Xproc::textparam_keyword_op>("SetINI", set, none, none);
    plugkit::host<&Xproc::textparam_free>(set);
    plugkit::undo_checkpoint();
}

}  // namespace kitpage_f
