// Message boxes on the window system: the backend the program installs
// (message_box.h) when it has windows.  Texts arrive as CP932; the buttons
// and icon follow the Win32 flags, and the answer is the Win32 button id.
#pragma once

#include <vector>

#include "platform/system/message_box.h"

namespace platform {

class QtMessageBox final : public MessageBoxBackend {
public:
    int show(const std::string& text_cp932, const std::string& caption_cp932,
             unsigned flags) override;
};

// The buttons a box with these flags shows, in order (Win32 button ids);
// the first is the default.
std::vector<int> message_box_buttons(unsigned flags);

}  // namespace platform
