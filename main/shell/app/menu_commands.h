// The main window's menu, accelerators and tool bars: almost every item
// only queues a command string, exactly as if the user had typed it, and
// the command loop runs it on its next pass; a few are handled here (save
// as, tool-bar toggles, update, home page, the About box).  Items that need
// an idle host are greyed while a command runs.  Also the window title,
// which follows the current drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/window_events.h"

// Command ids of the menu and tool bars.
enum : int {
    CMD_NEW = 57600,
    CMD_OPEN = 57601,
    CMD_SAVE = 57603,
    CMD_SAVE_AS = 57604,
    CMD_PRINT_SETUP = 57606,
    CMD_PRINT = 57607,
    CMD_PRINT_DIRECT = 57608,
    CMD_PRINT_PREVIEW = 57609,
    CMD_RECENT_FIRST = 57616,
    CMD_COPY = 57634,
    CMD_CUT = 57635,
    CMD_PASTE = 57637,
    CMD_UNDO = 57643,
    CMD_REDO = 57644,
    CMD_ABOUT = 57664,
    CMD_EXIT = 57665,
    CMD_TOOLBAR = 59392,
    CMD_STATUS_BAR = 59393,
    CMD_VERSION_INFO = 32774,
    CMD_POPUP = 32790,
    CMD_POPUP_FIXED = 32791,
    CMD_INFO_SHEET = 32792,
    CMD_SNAP_ICON = 32793,
    CMD_POPUP_EXTEND = 32794,
    CMD_SETTINGS = 32795,
    CMD_GBAR1 = 32797,
    CMD_UPDATE = 32804,
    CMD_HOME_PAGE = 32805,
    CMD_OPEN_FOLDER = 32807,
    CMD_DOUBLE_BUFFER = 32808,
    CMD_GBAR2 = 32850,
    CMD_GBAR3 = 32852,
    CMD_MANUAL = 32855,
};

// Tool bars by index: standard, G bar 1, G bar 2 (icon page 30), G bar 3
// (icon page 31).
constexpr int TOOL_BAR_COUNT = 4;
constexpr int GBAR2_PAGE = 30;
constexpr int GBAR3_PAGE = 31;

std::vector<platform::MenuEntry> main_menu();
std::vector<platform::Accelerator> main_accelerators();
std::vector<platform::ToolBarEntry> main_tool_bars();
// The command ids of a tool bar's buttons (no separators).
std::vector<int> tool_bar_buttons(int bar);

// The command string a menu item queues ("J96_"), or empty.
std::string menu_command_string(int id);
// Runs a menu item, accelerator or button.  Command strings go to the
// queue function (which feeds the type-ahead buffer when the loop takes
// the next event); the rest is done here.
void menu_command(int id);
void menu_update(int id, bool& enabled, bool& checked);
// The function that queues command strings (null: straight into the
// type-ahead buffer).
void menu_set_command_queue(void (*queue)(const char* command));
// Queues a command string the way menu items do: behind the window's
// events, so that a waiting command loop wakes up and runs it.
void menu_queue_command(const char* command);
// The tool-bar state the window reports (index, visible), and changing it.
struct ToolBarControl {
    bool (*visible)(int bar) = nullptr;
    void (*set_visible)(int bar, bool visible) = nullptr;
    bool (*status_visible)() = nullptr;
    void (*set_status_visible)(bool visible) = nullptr;
};
void menu_set_tool_bar_control(const ToolBarControl& control);
// The print items: print with or without the print dialog, the preview and
// the printer set-up, installed by printing (null: not available).
struct PrintMenuHooks {
    void (*print)(bool with_dialog) = nullptr;
    void (*preview)() = nullptr;
    void (*setup)() = nullptr;
};
void menu_set_print_hooks(const PrintMenuHooks& hooks);

// A G bar 2 or 3 button n of icon page p: queues the button's key 1 (ASCII
// capitals made small) with a carriage return, its DLL folder and file set
// as the command request.  Nothing for an empty button.
void icon_bar_button(int page, int n);
// A G bar 1 button n: its command string.
void gbar1_button(int n);

// The window title of a drawing: the prefix "Quorvel" with " *" when it is
// modified (two blanks otherwise), then the name, folder, scale and comment
// as "disp_scale_sw" (0..5) says.  All CP932.
std::string format_window_title(int disp_scale_sw, bool modified, const std::string& name,
                                double print_scale, const std::string& comment);
// The stored path of a drawing without a file: "untitled.gyw" in the
// user's documents folder (the XDG documents folder, else home), where new
// drawings and the first Save As start; "untitled(2).gyw" and on when that
// file exists, so that a new drawing never takes a saved drawing's name.
std::string shell_untitled_path();
// A stored path as the user knows it on this system (its POSIX form, as
// CP932 text for titles and messages).
std::string shell_shown_path(const std::string& stored);
// Back from what a path field shows (and the user may have typed): a POSIX
// path (beginning with "/") becomes the stored form; anything else (a
// stored form typed as such, a relative name, an empty field) stays as it
// is.  CP932 in and out.
std::string shell_stored_from_shown(const std::string& shown);
// The view's title service: records the path (null or empty: the untitled
// path) as the current drawing's file and the document's path (with
// add_to_recent also in the recent-file list) and sets the title.  The
// title shows the path as it is on this system (POSIX form); the stored
// form stays in the drawing.  The host's document-title service (slot 571)
// comes here.
void view_set_window_title(const char* path, int add_to_recent);
// Sets the title again when the current drawing's path or its modified
// state differs from what the title shows (called after every event and
// command, so that the mark follows the modified flag at once).
void view_title_follow_drawing();
// Save As: a save dialog, then the save; the title follows.
void menu_save_as();
// Where the Save As dialog starts: the current drawing's path on this system
// (for a new drawing the untitled one of the documents folder).
std::string menu_save_as_start_path();
