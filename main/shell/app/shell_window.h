// What the shell's logic asks of the main window around the view.  The
// application object fills these with its window (shell_application.h);
// without a window (tests, tools) they stay empty and the logic goes on
// without them.
#pragma once

#include <functional>
#include <string>

struct ShellWindow {
    // The saved placement says maximized, and maximizing now.
    std::function<bool()> placement_maximized;
    std::function<void()> maximize;
    // Asks the main window to close after the current event (as the user
    // would).
    std::function<void()> post_close;
    // Runs a call after the events that wait (the view's start command).
    std::function<void(std::function<void()>)> post;
    // The icon strips of G bars 2 and 3 made again from their pages.
    std::function<void()> rebuild_icon_bars;
    // The picture strip of G bar 1 made again (from "gun_key.bmp").
    std::function<void()> rebuild_g_bar;
    // The window title (CP932).
    std::function<void(const std::string&)> set_title;
    // The document's path (CP932, stored form); with `recent` also to the
    // top of the recent-file list.
    std::function<void(const std::string&, bool recent)> set_document_path;
    // Menu items and buttons asked for their state again.
    std::function<void()> refresh_commands;
    // The view is painted again soon, as after the window system asked for
    // it (main_view_draw: the title and a full redraw).
    std::function<void()> repaint;
    // The view's picture changed in a rectangle / everything.
    std::function<void(int, int, int, int)> update_view;
    std::function<bool()> view_has_focus;
    // A view client point in screen coordinates.
    std::function<void(int&, int&)> view_to_screen;
    // Whether the main window is visible (closing asks for nothing when not).
    std::function<bool()> visible;
};

ShellWindow& shell_window();
