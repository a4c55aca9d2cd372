// Starting other programs and opening documents for the commands that ask
// for it.  A program is started from an argument list (never a command line
// read by a shell); a document is handed to the desktop's viewer only when
// its type is one of the plain document types below, so that nothing
// executable is ever started that way.  Tests install a starter of their
// own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program with an argument list (never through a shell) and reaps
// it in the background.  With search_path a bare name is looked up in PATH;
// without, the name is the program file itself.
bool spawn_detached(const std::string& program, const std::vector<std::string>& args,
                    bool search_path);

// A regular file this process may execute.
bool is_program_file(const std::string& posix_path);

// Runs the program file in place of this process, with no arguments; comes
// back only when it could not be run.
void run_in_place_of_this_process(const std::string& posix_path);

// Splits a parameter text into arguments: blanks and tabs separate them,
// double quotes group blanks into one argument (the quotes are dropped).
std::vector<std::string> split_arguments(std::string_view text);

// Starts the program with the arguments (CP932 texts, converted to UTF-8),
// not waiting for it; true when it started.  Refuses anything that is not a
// program file.
bool start_program(const std::string& posix_path, const std::vector<std::string>& cp932_args);

// A file name whose extension names a document type the desktop viewer may
// open: texts, web pages, PDF, pictures, sounds, office documents.  Never a
// script, a program or a desktop entry.
bool is_document_name(std::string_view name);

// Replaces the program starter (null restores the real one).
void set_program_starter(
    std::function<bool(const std::string& posix_path, const std::vector<std::string>& args)> f);

}  // namespace platform
