// J107: command strings for function keys, keys, CTRL keys and wheel
// actions, edited in parameter panels on copies of the typed tables (a
// left click outside a panel keeps its edits, a right click drops them),
// and the switch that turns key translation on or off.  When the command
// ends every table is converted again into keystrokes.
#pragma once

void cmd_assign_keys();
