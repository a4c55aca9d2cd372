// The file dialog: the user picks one or several files to open, or a name to
// save under.  The shell installs the window-system backend; tests use the
// recording one, which answers from a script.  Without a backend every
// dialog is cancelled.
//
// Open dialogs accept a name that does not exist: callers that want a
// folder put a placeholder name ("xxxxxxxx") in the name box, so that the
// dialog can be confirmed in any folder, and use only the folder.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class FileDialogMode {
    Open,          // one name; it need not exist
    OpenMultiple,  // one or more existing files
    Save,          // one name; asks before replacing an existing file
};

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;              // CP932
    std::string folder;             // POSIX folder the dialog starts in
    std::string name;               // CP932 text of the name box
    std::string filter;             // CP932, "label|patterns|label|patterns||"
    std::string default_extension;  // CP932, with or without the dot; may be empty
};

// One entry of a filter: its label and its patterns ("*.gyw", "*.*").
struct FileDialogFilter {
    std::string label;  // CP932
    std::vector<std::string> patterns;
};
// The entries of a filter text "label|p1;p2|label|p3||": pairs up to the
// first empty label (the final "||") or the end; a label without patterns
// is dropped.
std::vector<FileDialogFilter> split_file_dialog_filter(const std::string& filter_cp932);

class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    // True when confirmed, with the chosen POSIX paths (at least one) in
    // the dialog's order.
    virtual bool show(const FileDialogRequest& request, std::vector<std::string>& chosen) = 0;
};

// Records every request and answers from a queue; an empty queue cancels.
class RecordingFileDialog : public FileDialogBackend {
public:
    void queue_choice(std::vector<std::string> paths) { answers_.push_back(std::move(paths)); }
    void queue_cancel() { answers_.push_back({}); }
    bool show(const FileDialogRequest& request, std::vector<std::string>& chosen) override;
    std::vector<FileDialogRequest> shown;

private:
    std::deque<std::vector<std::string>> answers_;
};

// Installs a backend (not owned); null restores the default, which cancels.
void set_file_dialog_backend(FileDialogBackend* backend);
bool show_file_dialog(const FileDialogRequest& request, std::vector<std::string>& chosen);

}  // namespace platform
