// The floating bars that float over the view: the snap-mode bar (2), the
// parameter panel (3), the pop-up menu of icon pages (4) and the
// information sheet (5).  The host creates and frees the records, sizes
// their image strips, hides all of them around a full repaint and shows
// them again; the shell draws and hit-tests them.
//
// The record itself (float_bar_record.h) is part of the plug-in interface.
#pragma once

#include <cstdint>

#include "main/host/state/host_neighbours.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/table/xval.h"

// A zero-filled bar: no bitmaps, not shown, all pages enabled, position
// (10, 32), page 0, panel refresh allowed.
FloatBar* host_new_float_bar();
// Frees the four bitmaps, the owner string and the record; null is ignored.
void host_free_float_bar(FloatBar* bar);
void host_set_float_bar_kind(FloatBar* bar, int kind);
// The int field of a bar that holds a setting (never null for a bar).
int32_t* host_float_bar_setting(FloatBar* bar, HostFloatBarSetting which);
// Installs the four functions above as the float-bar hooks of start-up and
// shut-down (the view does this before the host starts).
void host_install_float_bar_services();

// The bar of a number (0..7), or null.
FloatBar* host_float_bar(int number);

// Gives a bar its pages: image strip of count x w by h, sizes, the zoomed
// screen size and its saved-screen bitmap, the owner command.
void host_resize_panel(FloatBar* bar, int page_width, int page_height, int page_count);
// Slot 466: panel zoom kept within 0.1..10; the snap bar and the pop-up menu
// get their new screen size; the bars are hidden and shown again.
void host_set_panel_zoom(double zoom);

// Slot 198: hides every widget and takes every shown bar off the screen,
// keeping its shown flag.
void host_refresh_panels();
// Shows again the bars that host_refresh_panels found shown.
void host_restore_float_bars();
// As host_restore_float_bars, the pop-up menu shown at (x, y).
void host_float_bar_at(int x, int y);
// Slot 199: host_float_bar_at at the cursor position + 1.
void host_panel_at_cursor();
// Draws every shown bar from the bottom of the stack to the top.
void host_redraw_float_bars(int mode);

// A bar on the screen keeps a copy of the screen under it and puts that
// back when it moves or closes, so whatever is drawn straight over a bar
// would be lost there.  While one of these lives (and `drawing` is true and
// a bar is on the screen), the bars step aside without the gap being shown,
// and at its end they come back saving the new screen under them.
class FloatBarsStepAside {
public:
    explicit FloatBarsStepAside(bool drawing);
    ~FloatBarsStepAside();
    FloatBarsStepAside(const FloatBarsStepAside&) = delete;
    FloatBarsStepAside& operator=(const FloatBarsStepAside&) = delete;

private:
    bool lifted_ = false;
};
