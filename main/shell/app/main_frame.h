// The main frame around the view: menu, status bar, the standard tool bar
// and the three G bars.  It restores and saves the window placement and the
// tool-bar layout in the per-user profile and turns the user's close
// request into the program's exit command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/shell/app/application_object.h"
#include "platform/widgets/qt_main_window.h"

// The placement values of the profile's section "WindowPosition".
struct FramePlacement {
    platform::WindowRect rect{0, 0, 640, 480};
    int size = 0;       // 1 maximized, -1 minimized, 0 normal
    int statusbar = 0;  // shown
    int toolbar[4] = {0, 0, 0, 0};
};
// With no stored size (the first start) the normal window takes a share
// of the screen's available area, centred (frame_first_start_rect).
FramePlacement frame_read_placement(const AppProfile& profile, const platform::WindowRect& available);
// Three quarters of the available area each way (at least 640 x 480 where
// the area allows), centred in it.
platform::WindowRect frame_first_start_rect(const platform::WindowRect& available);

// The profile section of the tool-bar layout of the program at a path
// (CP932): "ToolBarState\<path with slashes>\ToolBarState".
std::string frame_bar_state_section(const std::string& module_path);

// The frame's creation after the view's: the bars' pictures (G bar 1 from
// "gun_key.bmp" or from its command strings, G bars 2 and 3 from icon
// pages 30 and 31), the saved layout and the bars shown by the profile.
void frame_create(platform::MainWindow& window, const FramePlacement& placement,
                  const std::string& module_path);
// The pictures of G bars 2 and 3 again (the icon pages changed).
void frame_rebuild_icon_bars(platform::MainWindow& window);
// G bar 1's strip made again (gbar1_strip).
void frame_rebuild_g_bar(platform::MainWindow& window);

// A close request: ignored while a command runs, turned into the exit
// command "J40_" (through `queue`) while the loop waits, and honoured once
// the exit is requested, after the placement and the bars were written.
// True when the window may close.
bool frame_close_request(platform::MainWindow& window, AppProfile& profile,
                         const std::string& module_path, void (*queue)(const char*));
// What the frame writes when it closes.
void frame_write_placement(platform::MainWindow& window, AppProfile& profile,
                           const std::string& module_path);
// The frame's end: with Shift held the recent-file list of the start.
void frame_destroy(AppProfile& profile);

// The 320 x 15 picture of G bar 1: the numbers 00 to 19 and the pictures of
// the 20 command strings; COLORREF values row by row.
std::vector<uint32_t> gbar1_strip();
// The 320 x 15 picture of an icon page's 20 buttons (blank past the last).
std::vector<uint32_t> icon_page_strip(int page);
