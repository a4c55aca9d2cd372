// The command runner: turns the command request of Xval (request_dll_folder,
// request_dll_file, request_code, request_kind, request_may_nest) into one
// run of a command.  It owns help mode (a command started with the right
// button shows its help files), nesting (up to six commands, only commands
// that allow it start while another runs) and the run context that is saved
// before and restored after every run.
#pragma once

#include <cstdint>

// Slot 145: takes a pending start command (queued_command with the DLL path
// in start_dll_path) into the request and runs it; repeats while a start
// command is pending; with nothing queued it runs the request as filled in.
void host_run_queued_commands();
// Runs the request.
void host_run_command();
// Runs one request by kind: 0 built-in, 1 plug-in command, 2 command file
// missing.
void host_dispatch_command(const char* dll_folder, const char* dll_file, const char* code,
                           int kind);
// Slot 655: runs the command of the icon button holding the text as a
// command key; 1, or 0 when no button matches.
int xtov_do_key_command(const char* text);
// Runs the command of the icon button under the last click.
void host_run_icon_button_command();
// Default handling of a click in the drawing area while no command waits.
void host_handle_drawing_area_click();
// The lines the default click draws from click to click end (as Escape and
// a right click end them); the rubber band from the last click goes.  Also
// called when the drawing is replaced (a new drawing, an open).
void host_end_idle_lines();
// The message line while no command runs: what the default click does
// while its lines run, nothing when they ended.
void host_show_idle_prompt();

// Ends the running commands above `depth` (0: all of them) the way the user
// ends a command: from now on every input wait they make answers at once as
// a right click outside everything (the point -2, -2), until they returned.
// Escape ends the innermost command this way; a command that may not start
// while another runs ends the running ones and then starts.
void host_end_commands_above(int depth);
// True while the running command is being ended so: a command whose right
// button takes its last change back keeps the change and ends instead.
bool host_commands_ending();
// The same for a wait that is to answer: true while the commands are being
// ended; a command still running after a thousand such answers is given
// back to the user (the warning sound) and the end is dropped.
bool host_take_ending_answer();
// Forget the pending mouse event, the button events no wait has seen and
// the last input result (host_reset_input_state also forgets the pointer
// position and an end of the running commands asked for).
void host_clear_input_event();
void host_reset_input_state();

// Number of dispatches since it was last reset (the classroom link's
// attendance record reads and resets it).
int32_t& host_command_run_count();

// Depth limits: nestable commands run up to this depth, others only alone.
constexpr int HOST_MAX_COMMAND_DEPTH = 6;

// The document types a command's help files may have (ASCII, ignoring
// case); help files of other types are not opened.
bool host_help_file_type_allowed(const char* file_name);
