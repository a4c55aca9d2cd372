// The built-in command dispatcher: the commands the main program implements
// itself have J-numbers 1 to 302 and reach it as the code "C" and the number
// (a request of kind 0).  A table gives every number its case and its lock
// rule: cases marked L do nothing while drawing_locked is non-zero, cases
// marked L1 only while it is exactly 1.  Around every case the host's
// settings file is the running command's settings file, so built-in command
// n keeps its options in section "C" + n.
//
// Cases whose handler belongs to a part of the program that registers it
// (drawing files, built-in commands, printing, parts of the shell) run the
// registered handler; until one is registered they play the warning sound
// and report BUILTIN_NOT_AVAILABLE.  Numbers without a case are left to
// plug-in commands registered under those keys.
#pragma once

enum BuiltinResult : int {
    BUILTIN_NOTHING = 0,        // empty code, or a number without a case
    BUILTIN_RAN = 1,
    BUILTIN_LOCKED = 2,         // refused while the drawing is locked
    BUILTIN_NOT_AVAILABLE = 3,  // its handler is not there (warning sound)
};

enum class BuiltinLock { None, L, L1 };

// Runs a code ("C96"); the first character is ignored, the rest read as a
// decimal number.  The result says what happened (the command runner
// ignores it).
int host_run_builtin_command(const char* code);

// Handlers registered by other parts of the program; a registered handler
// replaces the case's own action (the lock rule stays).
using HostBuiltinHandler = void (*)();
void host_register_builtin_handler(int number, HostBuiltinHandler handler);
HostBuiltinHandler host_builtin_handler(int number);
void host_clear_builtin_handlers();

// Whether a number has a case, and its lock rule.
bool host_builtin_has_case(int number);
BuiltinLock host_builtin_lock(int number);
