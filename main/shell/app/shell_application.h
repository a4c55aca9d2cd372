// The program with its window: the application object, the main frame with
// its menu and bars, the view, and the queue through which the window's
// input reaches the host's input wait.
//
// The window's mouse and key events are queued as they arrive and handed to
// the view's input handlers one at a time by the host's message-pump step,
// so that the input wait sees every press and release apart (a press and
// its release that arrive together are still two events).  Size, focus and
// paint are handled at once.  Menu items, buttons and the close request
// queue their command strings the same way.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "main/host/input/input_source.h"
#include "platform/widgets/qt_main_window.h"

struct ViewEvent {
    enum Kind { Button, Move, Leave, Wheel, Key, Text, Command } kind = Move;
    int button = 0;
    bool down = false;
    int x = 0, y = 0;
    int modifiers = 0;
    int value = 0;  // wheel delta, virtual-key code
    bool system_key = false;
    std::string text;  // CP932 characters, or a command string
};

class ViewEventQueue final : public HostInputSource {
public:
    void push(const ViewEvent& e);
    void push_command(const std::string& command);
    bool pending() override { return !events_.empty(); }
    void dispatch_one(bool wait) override;
    void idle() override;
    size_t size() const { return events_.size(); }
    void clear() { events_.clear(); }
    // Applies one event to the view's input handlers.
    static void apply(const ViewEvent& e);

private:
    std::deque<ViewEvent> events_;
};

struct ShellOptions {
    // An input source in place of the window's (tests feed scripts).
    HostInputSource* input = nullptr;
    // Called when the window is up, before the event loop runs.
    std::function<void()> started;
    // False keeps the message-box backend in place (tests answer boxes
    // from a script).
    bool window_message_boxes = true;
};

// Runs the program with the arguments after its name (UTF-8): the window
// opens, the command loop runs until the program ends.  The exit status.
int shell_run(const std::vector<std::string>& arguments, const ShellOptions& options = {});

// While shell_run runs: the main window and the event queue.
platform::MainWindow* shell_main_window();
ViewEventQueue& shell_event_queue();
// Queues a command string as a menu item does.
void shell_queue_command_string(const char* command);
