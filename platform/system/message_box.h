// Message boxes.  Texts are CP932 (the program's own strings).  The shell
// installs a window-system backend; tests and the headless tools use the
// recording backend, which answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Buttons and icons (the Win32 flag values, which stored settings and
// plug-ins pass through).
enum : unsigned {
    MB_OK_ONLY = 0x0,
    MB_OK_CANCEL = 0x1,
    MB_ABORT_RETRY_IGNORE = 0x2,
    MB_YES_NO_CANCEL = 0x3,
    MB_YES_NO = 0x4,
    MB_RETRY_CANCEL = 0x5,
    MB_ICON_ERROR = 0x10,
    MB_ICON_QUESTION = 0x20,
    MB_ICON_WARNING = 0x30,
    MB_ICON_INFORMATION = 0x40,
};

// Answers (Win32 values).
enum : int {
    ID_OK = 1,
    ID_CANCEL = 2,
    ID_ABORT = 3,
    ID_RETRY = 4,
    ID_IGNORE = 5,
    ID_YES = 6,
    ID_NO = 7,
};

class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual int show(const std::string& text_cp932, const std::string& caption_cp932,
                     unsigned flags) = 0;
};

// Records every message; answers from a queue, then with the first button
// of the box (OK or Yes or Abort or Retry).
class RecordingMessageBox : public MessageBoxBackend {
public:
    struct Shown {
        std::string text;     // CP932
        std::string caption;  // CP932
        unsigned flags;
    };
    int show(const std::string& text, const std::string& caption, unsigned flags) override;
    void queue_answer(int answer) { answers_.push_back(answer); }
    std::vector<Shown> shown;

private:
    std::deque<int> answers_;
};

// Installs a backend (not owned); null restores the default, which writes
// "[caption] text" to standard error as UTF-8 and answers with the first
// button.
void set_message_box_backend(MessageBoxBackend* backend);
int message_box(const std::string& text_cp932, const std::string& caption_cp932,
                unsigned flags = MB_OK_ONLY);

}  // namespace platform
