// Opening a document with the desktop's viewer for its type (help files of
// commands, the manual).  The file is handed to "xdg-open" as one argument
// of an argument list: no shell reads it, and nothing is executed as a
// program.  Tests install an opener of their own.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Starts the viewer for an existing file (POSIX path); true when it started.
bool open_document(const std::string& posix_path);

// How an opening that waited for the desktop's answer went.
enum class DocumentOpening {
    kStarted,   // the viewer started (or the opener still runs it)
    kNoViewer,  // no viewer is set up for the file's type ("xdg-open" says
                // "no method available", or there is no "xdg-open")
    kFailed,    // the file is not there, or the opener failed otherwise
};
// The same, waiting up to two seconds for "xdg-open" to end: an opener that
// ends at once with a failure says why here (what it wrote, UTF-8, in
// *said); one that runs on (it waits for the viewer it started) counts as
// started.
DocumentOpening open_document_waiting(const std::string& posix_path, std::string* said = nullptr);

// Replaces the opener (null restores "xdg-open"); true answers as started,
// false as failed.
void set_document_opener(std::function<bool(const std::string& posix_path)> opener);
// Replaces the opener of open_document_waiting alone (null: the one above).
void set_document_opening(std::function<DocumentOpening(const std::string& posix_path)> opening);

}  // namespace platform
