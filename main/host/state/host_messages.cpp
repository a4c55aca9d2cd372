#include "main/host/state/host_messages.h"

#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "platform/system/message_box.h"

void host_show_message(const std::string& text, const std::string& caption)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_message_ok != nullptr) {
        t->host_message_ok(text.c_str(), caption.c_str());
        return;
    }
    platform::message_box(text, caption, platform::MB_OK_ONLY);
    host_clear_input_event();
}

void host_warning_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}
