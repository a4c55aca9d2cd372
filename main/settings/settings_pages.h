// The four pages of the settings menu, each callable as a page of another
// menu (the settings menu J96, and the print menu, whose second and third
// tabs are the pen page and the text page).
//
// The host menu runs a page like this: it has begun a parameter panel of at
// least 23 rows and 50 columns (panel_begin), cleared its controls
// (panel_clear_controls) and its picture, put its own page buttons on row 0
// bound to *page (for instance panel_add_option_row with key 2) and redrawn
// the panel.  The page adds its rows from row 1, redraws the panel and runs
// until
//  - the user chose another page with the host's buttons: the page returns 1
//    (*page holds the chosen page; the host clears the controls and runs
//    that page), or the page has to be built again (after a file was loaded
//    or the defaults were restored: *page unchanged, the host runs the same
//    page again);
//  - the user clicked outside the panel: the page returns 0 and the host
//    ends its menu (panel_reset).
// On either way out the page has stored what it edits (the pen and text
// pages apply the drawing settings block to the current drawing).
#pragma once

namespace qv_settings {

// "画面ﾃﾞｻﾞｲﾝ": the look of the program's screen and the ".GMN" files.
int cmd_screen_design(int* page);
// "線の設定": the sixteen pens, the underlay, the display and print modes, the
// dash patterns and the ".ZMN" files.
int cmd_pen_settings(int* page);
// "文字設定": colour, widths, bold and the fonts of the sixteen text styles.
int cmd_text_settings(int* page);
// "その他設定": the operating options.
int cmd_other_settings(int* page);

}  // namespace qv_settings
