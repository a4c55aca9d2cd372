// The icon-page editor command J134: the 32 pages of the pop-up menu and a
// plug-in page drawn over the view (the drawing itself is locked out while
// it runs), edited with clicks: pages switched on and off, buttons and
// pages picked and dropped (moved, swapped, copied), deleted with a right
// click, plug-in commands put on buttons, a button dropped back on itself
// run.  "　終了" applies, "　登録" applies and saves the page files,
// "　中止" and a right click outside drop everything.
#pragma once

void cmd_icon_page_editor();

// Where the editor's widget origin lies in a view of this size (centred,
// never above or left of the view).
void icon_editor_origin(int view_width, int view_height, int& x, int& y);
