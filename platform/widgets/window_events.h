// What the main window and its view hand to the program, and what the
// program tells them about menus and tool bars.  Plain interfaces without
// the window system: the widgets of qt_main_window.h call them, the shell
// implements them.
//
// Coordinates are view client pixels (y down).  Texts shown to the user are
// CP932 where the program makes them and UTF-8 in the fixed menu tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ImageDC;

// Modifier bits of input events.
enum : int {
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
};

// Mouse buttons of input events.
enum : int {
    BUTTON_LEFT = 1,
    BUTTON_RIGHT = 2,
    BUTTON_MIDDLE = 3,
};

// Events of the view widget.
class ViewEventSink {
public:
    virtual ~ViewEventSink() = default;
    virtual void view_button(int button, bool down, bool double_click, int x, int y,
                             int modifiers) = 0;
    virtual void view_move(int x, int y, int modifiers) = 0;
    // The pointer left the view (no button held).
    virtual void view_leave() {}
    // delta > 0: the wheel turned away from the user.
    virtual void view_wheel(int delta, int x, int y, int modifiers) = 0;
    // A key pressed: its Windows virtual-key code (0 when it has none), the
    // modifiers, whether it is a system key (Alt held, or F10), and the
    // characters it types as CP932 bytes (empty for none).
    virtual void view_key(int vkey, int modifiers, bool system_key,
                          const std::string& text_cp932) = 0;
    // Text committed by an input method (CP932).
    virtual void view_text(const std::string& text_cp932) = 0;
    virtual void view_focus(bool has_focus) = 0;
    virtual void view_resized(int width, int height) = 0;
    // A paint that must draw everything again (first show, resize, expose).
    virtual void view_paint() = 0;
    // The picture the view shows (null: black).
    virtual ImageDC* view_image() = 0;
    // Whether the window system's cursor is shown at a point.
    virtual bool view_shows_system_cursor(int x, int y) = 0;
};

// One menu entry: a command (id above 0), a separator (id 0, empty label)
// or a submenu (items not empty).  Labels are UTF-8 with "&" before the
// mnemonic and an optional "\t" before the shortcut text.  Only a toggle
// (checkable) carries a check mark.  A list entry is the place of a list of
// commands set later (MainWindow::set_menu_list) with the ids id, id + 1
// ...; while the list is empty its own label shows, greyed.
struct MenuEntry {
    int id = 0;
    std::string label;
    std::vector<MenuEntry> items;
    bool checkable = false;
    bool list = false;
};

// A keyboard shortcut of a command ("Ctrl+N", "Shift+Insert" ...).
struct Accelerator {
    std::string keys;
    int id = 0;
};

// A tool bar: its buttons' command ids (0 for a separator) and the
// tool-tip texts (UTF-8) of the buttons.
struct ToolBarEntry {
    std::string name;
    std::vector<int> commands;
    std::vector<std::string> tips;
};

// Events of the main window.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // A menu item, accelerator or tool-bar button.
    virtual void window_command(int id) = 0;
    // The state of a command's menu item and button.
    virtual void window_update_command(int id, bool& enabled, bool& checked) = 0;
    // The user asked to close the window; true lets it close now.
    virtual bool window_close_requested() = 0;
    // Files dropped on the window (POSIX paths).
    virtual void window_files_dropped(const std::vector<std::string>& posix_paths) = 0;
};

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform
