/*
 * Runs the program's window from setup to teardown and carries its input to the host. Mouse, key
 * and text events become ViewEvent records in one global queue, and command strings join the same
 * queue, so they are applied in the order they arrived. The host's input wait takes them out
 * through dispatch_one, which applies one event and then brings the title and the view up to date.
 * shell_run wires the parts together before the event loop starts. Afterwards it takes the wiring
 * apart while the window still exists, because many of the installed callbacks hold a reference to
 * it.
 */
#include "main/shell/app/shell_application.h"

#include <algorithm>
#include <memory>

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_startup.h"
#include "main/host/state/host_state.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/application_object.h"
#include "main/shell/bars/button_hints.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/input/cursor_confinement.h"
#include "main/shell/app/document_object.h"
#include "main/shell/app/main_frame.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/app/shell_services_install.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/input/view_input.h"
#include "main/shell/panels/panel_lists.h"
#include "main/shell/surface/view_surface.h"
#include "platform/system/key_state.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/widgets/qt_message_box.h"
#include "platform/files/win_paths.h"
#include "platform/widgets/window_system.h"

namespace {

ViewEventQueue g_shell_application_queue;
// Does not own the window; the unique_ptr in shell_run does. It is null while the window is being
// constructed and again while it is destroyed, so code that can run at those times tests it first.
platform::MainWindow* g_window = nullptr;

// The name is appended without a separator, so the folder must already end in one. The closing
// frame files its tool bar state under this string, so a different spelling would put the state in
// another section of the profile.
std::string module_path() { return host_stored_folder(host_program_folder()) + "quorvel"; }

// The window's events for the shell.
class ShellEvents final : public platform::MainWindowEvents, public platform::ViewEventSink {
public:
    void window_command(int id) override { menu_command(id); }
    void window_update_command(int id, bool& enabled, bool& checked) override { menu_update(id, enabled, checked); }
    bool window_close_requested() override
    {
        // Closing normally takes two requests. While the command loop waits for input, the first
        // is refused and queues an exit command; once the host has an exit request, the next one
        // is granted. While a command runs, the request is refused and nothing is queued.
        if (g_window == nullptr) return true;
        return frame_close_request(*g_window, app_profile(), module_path(), shell_queue_command_string);
    }
    void window_files_dropped(const std::vector<std::string>& paths) override
    {
        // Only the first of several dropped files is opened. The converted path is a temporary, so
        // the pointer is valid just for this call.
        if (!paths.empty()) document_on_open(platform::to_stored_path(paths.front()).c_str());
    }

    void view_button(int button, bool down, bool, int x, int y, int modifiers) override
    {
        ViewEvent e;
        e.kind = ViewEvent::Button;
        e.button = button;
        e.down = down;
        e.x = x;
        e.y = y;
        e.modifiers = modifiers;
        g_shell_application_queue.push(e);
    }
    void view_move(int x, int y, int modifiers) override
    {
        ViewEvent e;
        e.kind = ViewEvent::Move;
        e.x = x;
        e.y = y;
        e.modifiers = modifiers;
        g_shell_application_queue.push(e);
    }
    void view_leave() override
    {
        ViewEvent e;
        e.kind = ViewEvent::Leave;
        g_shell_application_queue.push(e);
    }
    void view_wheel(int delta, int x, int y, int modifiers) override
    {
        ViewEvent e;
        e.kind = ViewEvent::Wheel;
        // The position is stored as well, but apply passes on only the delta and the modifiers.
        e.value = delta;
        e.x = x;
        e.y = y;
        e.modifiers = modifiers;
        g_shell_application_queue.push(e);
    }
    void view_key(int vkey, int modifiers, bool system_key, const std::string& text) override
    {
        ViewEvent e;
        e.kind = ViewEvent::Key;
        e.value = vkey;
        e.modifiers = modifiers;
        e.system_key = system_key;
        e.text = text;
        g_shell_application_queue.push(e);
    }
    void view_text(const std::string& text) override
    {
        ViewEvent e;
        e.kind = ViewEvent::Text;
        e.text = text;
        g_shell_application_queue.push(e);
    }
    void view_focus(bool has_focus) override
    {
        if (has_focus)
            view_focus_gained();
        else
            view_focus_lost();
    }
    void view_resized(int width, int height) override { view_size(width, height); }
    void view_paint() override { main_view_draw(); }
    platform::ImageDC* view_image() override { return view_surface().image(); }
    // The leading :: picks the free function. Without it the name would find this member, which
    // would call itself without end.
    bool view_shows_system_cursor(int x, int y) override { return ::view_shows_system_cursor(x, y); }
};

// The File menu's recent files as the list now holds them.
void show_recent_files(platform::MainWindow& w) { w.set_menu_list(CMD_RECENT_FIRST, app_recent_menu_labels()); }

// Gives the rest of the shell its access to the window. Most of the lambdas hold w by reference
// and must not be called after the window is gone, so shell_run replaces them before it destroys
// the window.
void install_window_hooks(platform::MainWindow& w, const FramePlacement& placement)
{
    ShellWindow& s = shell_window();
    // Holds a copy of the placement read at the start, so it keeps giving that answer even if the
    // user resizes the window later.
    s.placement_maximized = [placement] { return placement.size == 1; };
    s.maximize = [&w] { w.maximize(); };
    s.post_close = [&w] { w.post_close(); };
    s.post = [](std::function<void()> call) { platform::post_to_event_loop(std::move(call)); };
    s.rebuild_icon_bars = [&w] { frame_rebuild_icon_bars(w); };
    s.rebuild_g_bar = [&w] { frame_rebuild_g_bar(w); };
    s.set_title = [&w](const std::string& t) { w.set_title(t); };
    s.set_document_path = [&w](const std::string& path, bool recent) {
        // A path that is not marked recent changes nothing here. For a recent one the list and the
        // menu are updated together, so that the menu never shows an older list.
        if (!recent) return;
        app_recent_files().add(path);
        show_recent_files(w);
    };
    // The callback above runs only when a document path is set, so the menu needs this first fill.
    show_recent_files(w);
    s.refresh_commands = [&w] { w.refresh_command_states(); };
    s.repaint = [&w] { w.redraw_view(); };
    s.update_view = [&w](int l, int t, int r, int b) { w.update_view(l, t, r, b); };
    s.view_has_focus = [&w] { return w.view_has_focus(); };
    s.view_to_screen = [&w](int& x, int& y) { w.view_to_screen(x, y); };
    s.visible = [&w] { return w.is_visible(); };
    view_surface().set_listener([&w](int l, int t, int r, int b) { w.update_view(l, t, r, b); });
    ToolBarControl bars;
    // The tool bar calls go through g_window instead of w: without a window the queries answer
    // false and the setters do nothing.
    bars.visible = [](int b) { return g_window != nullptr && g_window->tool_bar_visible(b); };
    bars.set_visible = [](int b, bool v) {
        if (g_window != nullptr) g_window->set_tool_bar_visible(b, v);
    };
    bars.status_visible = [] { return g_window != nullptr && g_window->status_bar_visible(); };
    bars.set_status_visible = [](bool v) {
        if (g_window != nullptr) g_window->set_status_bar_visible(v);
    };
    menu_set_tool_bar_control(bars);
    menu_set_command_queue(shell_queue_command_string);
    // The argument is ignored, since refreshing the command states covers the close item along
    // with the others.
    host_neighbours().enable_close_item = [](int) {
        if (g_window != nullptr) g_window->refresh_command_states();
    };
}

}  // namespace

// ---- the queue ----

void ViewEventQueue::push(const ViewEvent& e)
{
    // Moves that follow each other without anything between count once.
    if (e.kind == ViewEvent::Move && !events_.empty() && events_.back().kind == ViewEvent::Move) {
        // Moves to (10, 10) and then (12, 11) leave one event at (12, 11), with the newer
        // modifiers. If a press lies between them both moves stay, so the press keeps its place in
        // the order.
        events_.back() = e;
        return;
    }
    events_.push_back(e);
}

// Commands are never merged, and one chosen after a click is applied after that click.
void ViewEventQueue::push_command(const std::string& command)
{
    ViewEvent e;
    e.kind = ViewEvent::Command;
    e.text = command;
    events_.push_back(e);
}

void ViewEventQueue::apply(const ViewEvent& e)
{
    switch (e.kind) {
    case ViewEvent::Button:
        // Ending the hint can put an earlier text back on the message line, so it happens before
        // the handler, which may write a text of its own.
        button_hint_end();
        if (e.down)
            view_button_down(e.button, e.x, e.y, e.modifiers);
        else
            view_button_up(e.button, e.x, e.y, e.modifiers);
        break;
    case ViewEvent::Move:
        view_pointer_move(e.x, e.y, e.modifiers);
        button_hint_follow_pointer(e.x, e.y);
        break;
    // The pointer left the view, perhaps straight from the icon page: no
    // button is under it any more.
    case ViewEvent::Leave: button_hint_end(); break;
    case ViewEvent::Wheel: view_wheel(e.value, e.modifiers); break;
    case ViewEvent::Key:
        // A system key passes on its code alone; the modifiers and the text are not used.
        if (e.system_key) {
            view_system_key(e.value);
            break;
        }
        view_key_down(e.value, e.modifiers);
        // Cursor and editing keys type nothing beside their table code.
        if (view_key_code(e.value) == 0)
            for (char c : e.text) view_char(static_cast<unsigned char>(c));
        break;
    case ViewEvent::Text:
        // The text goes over byte by byte, so a two-byte CP932 character makes two calls. The cast
        // keeps bytes above 127 from becoming negative.
        for (char c : e.text) view_char(static_cast<unsigned char>(c));
        break;
    case ViewEvent::Command: host_queue_command(e.text.c_str()); break;
    }
}

// Applies at most one event. With wait false and an empty queue it returns at once; with wait true
// it handles window events until one is queued or an exit is requested.
void ViewEventQueue::dispatch_one(bool wait)
{
    while (events_.empty() && wait && !host_exit_requested()) {
        if (g_window != nullptr && !g_window->is_visible()) {
            host_request_exit();  // the window is gone: nothing can come
            return;
        }
        platform::process_window_events(true);
    }
    if (events_.empty()) return;
    // The event is copied and removed before it is applied, because a handler may push events or
    // wait for input itself. A reference into the queue could then go stale, and a nested call
    // would apply the same event again.
    const ViewEvent e = events_.front();
    events_.pop_front();
    apply(e);
    view_title_follow_drawing();
    if (g_window != nullptr) g_window->update_view();
}

// Lets the window handle its own events. Input that arrives meanwhile is queued but not applied,
// so this can run in the middle of a command.
void ViewEventQueue::idle()
{
    platform::process_window_events(false);
    view_title_follow_drawing();
    if (g_window != nullptr) g_window->update_view();
}

ShellWindow& shell_window()
{
    static ShellWindow w;
    return w;
}

platform::MainWindow* shell_main_window() { return g_window; }
ViewEventQueue& shell_event_queue() { return g_shell_application_queue; }
void shell_queue_command_string(const char* command)
{
    if (command != nullptr) g_shell_application_queue.push_command(command);
}

int shell_run(const std::vector<std::string>& arguments, const ShellOptions& options)
{
    // Declared before the window and so destroyed after it. The backend is given its address,
    // which is why it is taken out again before the function returns.
    platform::QtMessageBox boxes;
    if (options.window_message_boxes) platform::set_message_box_backend(&boxes);
    platform::install_window_key_state();
    // The queue and the input state are globals that outlive a run, so leftovers of an earlier run
    // in the same process are cleared first.
    g_shell_application_queue.clear();
    button_hint_reset();
    view_input_reset();
    document_set_arguments(arguments);

    // The application object, then the frame with the view.
    app_read_startup();
    // The window is handed this object twice, once for each interface, and so it is declared first
    // to outlive the window.
    ShellEvents events;
    auto window = std::make_unique<platform::MainWindow>(events, events, main_menu(), main_accelerators(),
                                                         main_tool_bars());
    g_window = window.get();
    window->install_input_dialogs();
    panel_set_font_name_source([](void (*add)(const char*, void*), void* context) {
        // Each converted name is a temporary that lives only until add returns.
        for (const std::string& face : platform::MainWindow::font_faces())
            add(platform::utf8_to_cp932(face).c_str(), context);
    });
    const FramePlacement placement = frame_read_placement(app_profile(), window->available_area());
    window->set_normal_placement(placement.rect);
    install_window_hooks(*window, placement);
    host_set_input_source(options.input != nullptr ? options.input : &g_shell_application_queue);
    shell_install_services();
    main_view_create();
    // Before it is shown, the window may not have given its view a size yet, and the floor of 1
    // keeps the view from starting empty. Later sizes arrive through view_resized.
    view_size(std::max(window->view_width(), 1), std::max(window->view_height(), 1));
    frame_create(*window, placement, module_path());
    // The shell command: the file of the command line, or a new document.
    // The frame shows before a file of the command line opens, since opening
    // may ask on the message line (the passwords of a protected drawing).
    if (!arguments.empty() && host_xval() != nullptr && !host_startup_failed()) {
        // Showing the window makes it paint, and a question asked while opening handles window
        // events too. The hold keeps the command loop from starting inside that question; it is
        // lifted once the file has been dealt with.
        main_view_hold_start(true);
        window->show(placement.size == 1);
        document_on_open(nullptr);
        main_view_hold_start(false);
    } else {
        document_on_new();
        window->show(placement.size == 1);
    }
    if (options.started) options.started();
    const int status = platform::run_event_loop();

    // The frame closed: the view goes, then the frame.
    main_view_destroy();
    cursor_confinement_reset();
    frame_destroy(app_profile());
    // The input source may belong to the caller, so the host must let go of it before this
    // function returns.
    host_set_input_source(nullptr);
    view_surface().set_listener(nullptr);
    view_surface().release();
    // Drops the callbacks that refer to the window while it still exists.
    shell_window() = ShellWindow{};
    menu_set_command_queue(nullptr);
    menu_set_tool_bar_control(ToolBarControl{});
    // Cleared before the window is destroyed, so that events sent during its destruction find null
    // and not a window half taken down.
    g_window = nullptr;
    window.reset();
    host_neighbours() = HostNeighbours{};
    platform::clear_key_state_source();
    if (options.window_message_boxes) platform::set_message_box_backend(nullptr);
    return host_startup_failed() ? 1 : status;
}
