// Opening a document with the desktop's viewer for its type (help files of
// commands).  The file is handed to "xdg-open" as one argument of an
// argument list: no shell reads it, and nothing is executed as a program.
// Tests install an opener of their own.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Starts the viewer for an existing file (POSIX path); true when it started.
bool open_document(const std::string& posix_path);

// Replaces the opener (null restores "xdg-open").
void set_document_opener(std::function<bool(const std::string& posix_path)> opener);

}  // namespace platform
