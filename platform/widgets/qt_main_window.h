// The program's main window on the window system: menu bar, tool bars,
// status bar and the one view in the middle.  It forwards everything the
// user does to the program's event interfaces (window_events.h) and does
// nothing on its own: the program decides what a close request, a menu item
// or a key means.  The header holds no window-system types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/window_events.h"

namespace platform {

class MainWindow {
public:
    MainWindow(MainWindowEvents& events, ViewEventSink& view, const std::vector<MenuEntry>& menus,
               const std::vector<Accelerator>& accelerators,
               const std::vector<ToolBarEntry>& tool_bars);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void set_title(const std::string& text_cp932);
    std::string title_utf8() const;

    // Placement of the normal (not maximized) window: the outer frame's
    // position and the size inside the frame.
    void set_normal_placement(const WindowRect& rect);
    // The part of the screen windows may take (without panels and docks) of
    // the screen the window is on, or of the primary screen.
    WindowRect available_area() const;
    WindowRect normal_placement() const;
    void show(bool maximized);
    void maximize();
    bool is_maximized() const;
    bool is_minimized() const;
    bool is_visible() const;

    // Tool bars by their index in the table given to the constructor.
    bool tool_bar_visible(int index) const;
    void set_tool_bar_visible(int index, bool visible);
    // The button pictures of a tool bar: a strip of 16 x 15 pictures side by
    // side, COLORREF values row by row from the top left; the colour of the
    // top-left pixel is transparent.
    void set_tool_bar_images(int index, const std::vector<uint32_t>& strip, int width, int height);
    bool status_bar_visible() const;
    void set_status_bar_visible(bool visible);
    void set_status_text(const std::string& text_cp932);
    // The layout of the tool bars as bytes (printable), and restoring it.
    std::string save_bar_state() const;
    bool restore_bar_state(const std::string& state);
    // Asks every menu item and button for its state again.
    void refresh_command_states();
    // The items of the menu's list entry with the id first_id (labels UTF-8,
    // "&" before a mnemonic); they run the commands first_id, first_id + 1
    // ...  An empty list shows the entry's own label, greyed.
    void set_menu_list(int first_id, const std::vector<std::string>& labels);
    // The labels of a menu list as they are now (empty when none).
    std::vector<std::string> menu_list(int first_id) const;
    // The menu items' labels and check marks as the user sees them: one
    // text per item, "[x] " before a checked toggle, "[ ] " before one that
    // is not, nothing before a plain command, "-" for a separator.
    std::vector<std::string> menu_items(int menu_index) const;

    // The view: copy the picture's rectangle (right and bottom excluded) to
    // the screen soon; draw everything again soon (the view's paint).
    void update_view(int left, int top, int right, int bottom);
    void update_view();
    void redraw_view();
    bool view_has_focus() const;
    void focus_view();
    // A view client point in screen coordinates.
    void view_to_screen(int& x, int& y) const;
    // Where the view's client area starts inside the window.
    void view_origin(int& x, int& y) const;
    // The view's client size.
    int view_width() const;
    int view_height() const;

    // A mouse button pressed or released in the view at a client point, put
    // behind the events that wait as the window system would deliver it
    // (button 1 left, 2 right, 3 middle).  For scripted checks of the
    // program as a user works it.
    void post_view_button(int button, bool down, int x, int y);

    // Asks the window to close (as the user would), after the current event.
    void post_close();
    // Closes at once without asking the program.
    void destroy();

    // Installs the view's edit boxes, the colour dialog and the file dialog
    // as the backends of edit_box.h, color_dialog.h and file_dialog.h (until
    // the window goes).
    void install_input_dialogs();
    // The face names of the installed fonts, as UTF-8.
    static std::vector<std::string> font_faces();

    // The whole window as the screen would show it, as a PNG file.
    bool save_screenshot(const std::string& posix_path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
