// The current drawing kept aside while a batch command opens other files
// into it: saved in a private work folder of this run (made by the host
// with mode 0700, so no other user can plant or link a file there), given
// that file's name, and opened again at the end.  The backup is read back
// only when this run's save made it, and deleted only once it is open
// again.
#pragma once

#include <string>

namespace plot_batch {

// The private work folder of this run (a stored path ending in "\"), made
// once per command run; empty when the host could not make one.
std::string plugin_temp_folder();

class DrawingBackup {
public:
    explicit DrawingBackup(const char* file_name) : file_name_(file_name) {}
    // Keeps the drawing's name and view and saves it; false (nothing kept)
    // when no private folder could be made or the save failed.
    bool save();
    // Opens the backup into the current drawing and gives it its own name
    // and view again; the backup file goes only when it opened.  Returns
    // false (with the path in `left_at`) when it did not open.
    bool restore(bool restore_view, std::string* left_at = nullptr);
    bool made() const { return made_; }
    const std::string& path() const { return path_; }
    const std::string& kept_path() const { return kept_path_; }

private:
    const char* file_name_;
    std::string path_, kept_path_;
    std::string kept_drive_, kept_dir_, kept_name_, kept_ext_;
    double window_[4] = {};
    bool made_ = false;
};

// The drawing named `path` (xtov_function "SetFileName") and the title.
void name_current_drawing(const std::string& path);

}  // namespace plot_batch
