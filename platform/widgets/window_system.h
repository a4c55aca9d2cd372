// The window system for the program with windows: its application object,
// the event loop and one step of it, calls queued behind the events that
// wait, the standard file dialogs, web addresses, and the keyboard state
// the program polls.  No window-system types appear here.
#pragma once

#include <functional>
#include <string>

namespace platform {

// True when a display can be reached: DISPLAY or WAYLAND_DISPLAY is set, or
// QT_QPA_PLATFORM names a platform (for example "offscreen").
bool window_system_available();

// Makes the application object for windows (once; later calls do nothing
// and return true).  Puts the numeric locale back to "C" afterwards.  The
// window system's own texts (the standard dialogs' buttons and labels) are
// Japanese, like the rest of the program, when its Japanese translations
// are installed (Debian qt6-translations-l10n).
bool start_window_system(int& argc, char** argv);
// Whether the window system's Japanese translations were loaded.
bool window_system_speaks_japanese();

// One step of the event loop: handles the events that wait; with `wait`
// first sleeps until at least one arrives.
void process_window_events(bool wait);
// Sleeps until an event arrives or the milliseconds have passed, then
// handles the events that wait (at once when one waits already).
void wait_window_events(int milliseconds);
// Runs the call after the events that wait now (a posted message), from
// the event loop's own dispatch rather than from inside the delivery of
// other posted events, so that a call that runs for long (the command loop
// does until the program ends) still gets the window's repaints and
// updates delivered.  Only from the window system's thread.
void post_to_event_loop(std::function<void()> call);
// Runs the call on the window system's thread when its event loop next
// handles events; callable from any thread, never waits.  Without the
// window system the call is dropped.
void post_from_any_thread(std::function<void()> call);
// Runs the event loop until quit_event_loop or the last window closed;
// returns the loop's result.
int run_event_loop();
void quit_event_loop();

// The file dialog (through the backend of file_dialog.h): `save` chooses the
// save form (asking before replacing a file).  The filter is in the form
// "text|patterns|text|patterns||" (CP932); the initial path (a folder ending
// in "/" or a file) and the result are POSIX paths.  True when confirmed.
bool file_dialog(bool save, const std::string& title_utf8, const std::string& initial_posix,
                 const std::string& filter_cp932, std::string& chosen_posix);

// Feeds the keyboard-state polls (key_state.h) from the window system:
// Shift, Ctrl and Alt as the window system reports them, other keys as the
// application's windows saw them go down and up.
void install_window_key_state();

}  // namespace platform
