// The single document: it holds no drawing (the drawing is the host's
// current drawing) and only turns the document events of the window (new,
// open from the command line, the recent-file list, File > Open, a dropped
// file) into the host's actions: the new-drawing command, opening a drawing
// into the current drawing, or a plug-in and command to run at start.
//
// Command line: "quorvel [drawing]" opens a drawing (Gyw, Gyp, DXF and the
// foreign formats by extension); "quorvel plugin.DLL COMMAND" runs that
// command of that plug-in at start (only from inside the plug-in folders);
// any other existing file is taken as the start command.
#pragma once

#include <string>
#include <vector>

// The program's arguments after its name (UTF-8, as given).
void document_set_arguments(const std::vector<std::string>& arguments);

// A new document: the first one (during start-up) does nothing, every
// later one (File > New, Ctrl+N, the tool-bar button) queues the
// new-drawing command "J39_" behind the window's events and skips the next
// paint.  When the program started with a file, that open was the start-up
// event and the first File > New already counts.  1.
int document_on_new();
// Opening a document at a path (CP932, stored form).  Returns the open
// result for drawings, 1 for a start command, 0 when the file cannot be
// read or a command runs (the path then goes to the clipboard).
int document_on_open(const char* path);
// Opens a drawing file (stored path) into the current drawing with the
// host's read options and sets the window title; 1 on success, 0 after a
// message.
int document_open_drawing(const char* path, bool keep_window);

// The extensions a document open takes as drawings (any case).
bool document_is_drawing_extension(const std::string& extension);

// The HTTP download of the update command.  The updater is not part of this
// program yet and downloads are switched off: always 0.
int http_load_file(const char* source_address, const char* local_path);
