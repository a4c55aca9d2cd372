// The updater's two windows as the updater's logic sees them: the main
// dialog (notice, status line, instructions, the list of update sets with
// check boxes, 開始 and 終了, which reads 中止 while the dialog fetches) and
// the copy progress window with 中止.  Texts
// are UTF-8.  The Qt form (update_form.h) is one implementation; tests
// script another.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct UpdateSetItem {
    std::string text;  // "name  comment"
    bool checked = false;
};

class UpdateView {
public:
    virtual ~UpdateView() = default;
    virtual void set_notice(const std::string& text) = 0;
    virtual void set_status(const std::string& text) = 0;
    virtual void set_instructions(const std::string& text) = 0;
    virtual void set_version(const std::string& text) = 0;
    virtual void set_sets(const std::vector<UpdateSetItem>& items) = 0;
    // The check marks as the user left them, in list order.
    virtual std::vector<bool> checked_sets() const = 0;
    // The main dialog refuses input while files are copied.
    virtual void set_busy(bool busy) = 0;
    // Shows the main dialog at once, before the initialisation fetches
    // anything (run() later keeps it open).
    virtual void show_early() = 0;
    // While the logic fetches from the server outside the copy: 開始 is off
    // and 終了 reads 中止; 中止, Esc and the close box then ask the fetch to
    // stop (dispatch_and_stop_requested) instead of closing the dialog.
    virtual void set_fetching(bool fetching) = 0;
    // The progress window: opened, the path being written, closed.
    virtual void progress_open() = 0;
    virtual void progress_path(const std::string& path) = 0;
    virtual void progress_close() = 0;
    // Handles the events that wait, so that 中止 reaches the run; true when
    // 中止 (or Esc, or the close box of the progress window, or of the main
    // dialog while it fetches) was pressed since the last clear_stop.
    virtual bool dispatch_and_stop_requested() = 0;
    virtual void clear_stop() = 0;
    // Shows the main dialog and returns when it closes; 開始 calls on_start.
    virtual int run(std::function<void()> on_start) = 0;
};

}  // namespace platform
