// Layers shown, hidden and locked by picking one of their primitives, and
// the small lock panel.
//
// Each pick shows a prompt with the small cross cursor and waits for a
// click (host_pick_primitive); the primitive nearest a left click gives
// its layer.  Taking a layer off the screen and putting it back draws that
// layer alone with the temporary pen (the preview service, drawing mode 2
// black or 3 merged), so the view is not redrawn for each pick.
#pragma once

// Slot 153: hides each picked layer; a right click shows the last hidden
// layer again (once), a second right click ends.  A pick of nothing or of
// a layer outside 1..255 ends.
void layer_hide_by_pick();
// Slot 152: inverts the shown layers so that only the hidden ones are on
// the screen, runs the same loop, and inverts back: the picked layers end
// up shown, all others as before.
void layer_show_by_pick();
// The lock loop: a pick toggles the lock of its layer and redraws that
// layer; Ctrl inverts the locked table, Shift locks all (left button) or
// releases all (other buttons); a right click ends; a pick of nothing
// sounds the warning.
void layer_lock_toggle_by_pick();
// Slot 154: with the parameter panel open only the lock loop; otherwise a
// panel of 2 x 12 cells at the pointer ("ロック指定操作" runs the loop, "ＯＮ",
// "解除", "反転" lock, release or invert all) beside the loop.
void layer_lock_command();
