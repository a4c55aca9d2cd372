// Test support: a host started in a temporary install, fed by a script of
// clicks, keys and command strings, with a 640 x 480 view surface in memory
// that shows one world unit per pixel from the origin (so a click at a world
// point gives exactly that point).
//
//   host_test::ScriptedSession s;
//   s.click(0, 0).click(1000, 0).right_click();
//   s.run_request("C58");                // or s.command("J58_").run();
//   EXPECT_EQ(s.dump(), "...");
//
// run() is the command loop: it waits for input and dispatches by screen
// zone until the script is used up.  run_request() runs one request now, as
// a click on its icon button would.  Both clear an earlier exit request and
// leave it set when the script ran out.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/input/basic_input_wait.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_test_support.h"
#include "main/host/input/input_source.h"
#include "main/host/input/scripted_input.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/table/xval_fields.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace host_test {

// The view surface of the running session (null outside a session).
inline platform::ImageDC* scripted_view = nullptr;

class ScriptedSession {
public:
    ScriptedSession() : gui_(ensure_gui())
    {
        scripted_view = &view_;
        host_install_float_bar_services();
        host_neighbours().view_surface_dc = [] { return static_cast<HostDC>(scripted_view); };
        host_set_view_client_size(view_.width(), view_.height());
        started_ = install_.start();
        reset_input();
        host_set_input_source(&input_);
        // One world unit per pixel, the origin at the top left.
        host_set_view_window(host_current_drawing(), 0, 0, view_.width() - 1, view_.height() - 1, 0);
    }
    ~ScriptedSession()
    {
        host_set_input_source(nullptr);
        install_.stop();
        reset_input();
        host_neighbours() = HostNeighbours{};
        scripted_view = nullptr;
    }
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // ---- the script ----
    ScriptedSession& click(double x, double y, bool shift = false, bool ctrl = false)
    {
        input_.click(x, y, 1, shift, ctrl);
        return *this;
    }
    ScriptedSession& right_click(double x = 0, double y = 0)
    {
        input_.click(x, y, 2);
        return *this;
    }
    // The pointer moved, a button pressed and held, released, and pump
    // steps in which nothing happens (world points).
    ScriptedSession& move(double x, double y)
    {
        input_.move(x, y);
        return *this;
    }
    ScriptedSession& press(double x, double y, int button = 1, bool shift = false, bool ctrl = false)
    {
        input_.press(x, y, button, shift, ctrl);
        return *this;
    }
    ScriptedSession& release(double x, double y, int button = 1)
    {
        input_.release(x, y, button);
        return *this;
    }
    ScriptedSession& pause(int steps)
    {
        input_.pause(steps);
        return *this;
    }
    ScriptedSession& type(std::string_view bytes)
    {
        input_.type(bytes);
        return *this;
    }
    ScriptedSession& key(int byte)
    {
        input_.key(byte);
        return *this;
    }
    ScriptedSession& enter() { return key(13); }
    ScriptedSession& escape() { return key(27); }
    ScriptedSession& command(std::string_view command_string)
    {
        input_.command_string(command_string);
        return *this;
    }
    ScriptedSession& quit()
    {
        input_.quit();
        return *this;
    }

    // ---- running ----
    // The command loop until the script is used up or the exit is asked.
    void run()
    {
        host_clear_exit_request();
        Xval* x = host_xval();
        while (x != nullptr && !host_exit_requested()) {
            x->input_result = 0;
            do {
                wait();
            } while (!host_exit_requested() && x->input_result == 0 && x->command_pending != 1);
            if (host_exit_requested()) break;
            int zone = 1;
            if (host_neighbours().screen_zone_at != nullptr)
                zone = host_neighbours().screen_zone_at(pw::trunc_clamped(x->cursor_x),
                                                        pw::trunc_clamped(x->cursor_y));
            if (x->typed_key_pending == 1) zone = 1;  // a typed point
            if (x->command_pending == 1) zone = 6;
            switch (zone) {
            case 1: host_handle_drawing_area_click(); break;
            case 4: host_run_icon_button_command(); break;
            case 6: host_run_queued_commands(); break;
            default: break;
            }
        }
    }
    // One request now: a built-in code "C22" (kind 0) or a plug-in command.
    void run_request(const char* code, int kind = 0, const char* dll_folder = "",
                     const char* dll_file = "", int may_nest = 1)
    {
        host_clear_exit_request();
        Xval* x = host_xval();
        xval_set_text(x->request_dll_folder, dll_folder);
        xval_set_text(x->request_dll_file, dll_file);
        xval_set_text(x->request_code, code);
        x->request_kind = kind;
        x->request_may_nest = may_nest;
        x->input_result = 0;
        host_run_command();
    }
    void run_builtin(int number)
    {
        char code[16];
        std::snprintf(code, sizeof code, "C%d", number);
        run_request(code);
    }

    // ---- results ----
    std::string dump() const { return drawing_dump(host_current_drawing()); }
    Xval* xval() const { return host_xval(); }
    ZumenRecord* drawing() const { return host_current_drawing(); }
    platform::ImageDC& view() { return view_; }
    ScriptedInput& input() { return input_; }
    TempInstall& install() { return install_; }
    bool started() const { return started_ == 1; }
    bool ran_out() const { return input_.ran_out(); }
    size_t remaining() const { return input_.remaining(); }

private:
    static int ensure_gui()
    {
        platform::ensure_gui_application();
        return 0;
    }
    static void reset_input()
    {
        host_clear_exit_request();
        host_clear_typeahead();
        host_pointer_state() = HostPointerState{};
        host_clear_button_events();
    }
    static void wait()
    {
        Xproc* t = host_xproc();
        if (t != nullptr && t->input_wait_event != nullptr)
            t->input_wait_event();
        else
            host_basic_input_wait();
    }

    int gui_;  // the window system's application exists before the view
    platform::ImageDC view_{640, 480};
    ScriptedInput input_;
    TempInstall install_;
    int started_ = 0;
};

}  // namespace host_test
