/*
 * Asks on the prompt line; input_result 1 sets help_mode to 1, any other answer to 0.
 */
#include "main/print/menu/help_toggle.h"

#include "main/commands/command_support.h"

using namespace builtin_cmd;

void cmd_toggle_help()
{
    Xval* x = xv();
    if (x == nullptr) return;
    t()->prompt_wait_input(sj("ヘルプ機能 ON <- [Y/N] -> OFF").c_str());
    x->help_mode = x->input_result == 1 ? 1 : 0;
}
