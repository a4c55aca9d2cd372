/*
 * Sends each message to the installed backend or, when there is none, to a built-in one that
 * prints it. Both the printing backend and a recording backend whose script has run out take their
 * answer from the same first-button rule, so headless runs get predictable replies.
 */
#include "platform/system/message_box.h"

#include "platform/text/cp932.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// The first button of a box: what Enter would choose.
int first_button(unsigned flags)
{
    // The low four bits select the buttons and the icon bits lie above them: MB_YES_NO |
    // MB_ICON_WARNING is 0x34, which masks to 4 and gives ID_YES.
    switch (flags & 0xFu) {
    case MB_ABORT_RETRY_IGNORE: return ID_ABORT;
    case MB_YES_NO_CANCEL:
    case MB_YES_NO: return ID_YES;
    case MB_RETRY_CANCEL: return ID_RETRY;
    default: return ID_OK;
    }
}

// Without a window system: the message goes to standard error as UTF-8.
class StderrMessageBox : public MessageBoxBackend {
public:
    int show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        std::string line = "[" + cp932_to_utf8(caption) + "] " + cp932_to_utf8(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        return first_button(flags);
    }
};

StderrMessageBox g_default_backend;
std::atomic<MessageBoxBackend*> g_message_box_backend{nullptr};

}  // namespace

int RecordingMessageBox::show(const std::string& text, const std::string& caption,
                              unsigned flags)
{
    // Recorded before the answer is picked, and with the flags unmasked, so the icon can be
    // checked as well.
    shown.push_back(Shown{text, caption, flags});
    if (!answers_.empty()) {
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    return first_button(flags);
}

void set_message_box_backend(MessageBoxBackend* backend) { g_message_box_backend.store(backend); }

int message_box(const std::string& text_cp932, const std::string& caption_cp932, unsigned flags)
{
    MessageBoxBackend* b = g_message_box_backend.load();
    if (!b) b = &g_default_backend;
    return b->show(text_cp932, caption_cp932, flags);
}

}  // namespace platform
