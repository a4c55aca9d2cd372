// The typed-key processor: takes one byte at a time from the type-ahead
// buffer, applies the key assignments, collects printable characters into
// the typed-command text (typed_text, at most 61 characters, upper case,
// drawn at the bottom left of the view) and on Enter interprets it:
//  - a command code ("J96", a fixed built-in number, a button's key)
//    becomes the command request and command_pending is set;
//  - letter commands: "MM" grid, "M"n snap mode, "L" layer, "G" group,
//    "C"n colour, "T"n line style, "\"n TAGCH; "SET"n"="v typed values;
//  - a text with "," (or a number and an arrow key) is a typed point;
//  - "...=" evaluates the expression into the text, "...=!" puts the value
//    on the clipboard.
// Escape empties the typed text (and, while no command runs, ends the idle
// rubber band).
#pragma once

#include <string>

// Slot 180: processes one byte of the buffer; 1 when a typed point or
// typed move is ready, else 0.
int host_process_typed_key();
// Enter: interprets typed_text; 1 for a typed point, else 0.
int host_run_typed_command();
// Fills the command request from a typed code; 1 when it names a command.
int host_parse_typed_command(const char* text);
// Any key but Enter; 1 for a typed move (a number and an arrow key).
int host_type_character(int key);
// The "SET" commands.
void host_typed_assignment();
void host_show_typed_text();
void host_clear_typed_text();
// typed_text to last_typed_text, then empty.
void host_keep_typed_text();

// True when the whole text is one plain number ("250", "-1.5e3").
bool host_typed_text_is_number(const char* text);
// A typed text nothing takes: the warning sound, and the message line shows
// the message (a UTF-8 format with one %s for the text).  The text stays.
void host_refuse_typed_text(const char* utf8_format, const std::string& text);

// The arrow key (28..31) of the pending typed move, 0 for a typed point,
// kTypedDistanceKey for a plain number typed at a point prompt.
inline constexpr int kTypedDistanceKey = -1;
int host_typed_arrow_key();

// True from the moment a typed point or move became the input point until
// the next input wait: the point is where the user typed it, and the snap
// of a click leaves it as it is.
bool host_typed_point_taken();
void host_forget_typed_point();

// True for the built-in numbers that a typed "J" code runs at once
// (151-166, 171-176, 199, 203-208, 255-302).
bool host_is_fixed_builtin(int number);
// Whether such a command may start while another runs.
bool host_fixed_builtin_may_nest(int number);

// Slot-335 evaluation of an expression text: the value (message_input_value)
// and the result text left in message_input_text.  Without the evaluator
// the text is read as a plain decimal number.
double host_evaluate_typed_value(const char* text);
