// Showing (show 1) or hiding (show 0) layers typed as a list in the
// message line, such as "1-5,8": each listed layer is switched and drawn or
// wiped at once.  A negative first number of an item turns the operation
// round.  An empty line, or a number outside 1..255, ends the command.
#pragma once

void cmd_layers_by_list(int show);
void cmd_show_layers_by_list();
void cmd_hide_layers_by_list();
