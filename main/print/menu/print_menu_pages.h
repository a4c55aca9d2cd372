// The print menu's second and third tabs, "線の設定" and "文字設定": the
// pen page and the text page of the settings menu, shown in the print
// menu's panel.  The settings menu installs them; while a hook is null its
// tab only says on the message line that it cannot be used yet.
//
// The menu has put its tab row on row 0 and redrawn the panel; the page adds
// its rows from row 1.  It is given the menu's tab variable and returns 1
// when the user chose another tab or the page must be built again (the menu
// rebuilds), 0 when the panel was left.
#pragma once

using PrintMenuPage = int (*)(int* tab);

// The pen page (the settings menu's cmd_pen_settings).
extern PrintMenuPage print_menu_pen_page;
// The text page (cmd_text_settings).
extern PrintMenuPage print_menu_text_page;
