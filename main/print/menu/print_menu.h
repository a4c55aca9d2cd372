// The print menu J38: a panel of three tabs ("印刷関連", "線の設定",
// "文字設定") that prints or writes a PDF of the current drawing, moves the
// plotter origin by a click and starts the continuous printing of the jump
// list's FIX files.
#pragma once

void cmd_print_menu();
// Prints the current drawing as the menu does (false: back to the panel:
// an untitled drawing, a cancelled dialog).
bool print_menu_print_current();
