#include "main/commands/exchange/tablet_command.h"

#include "main/commands/command_support.h"
#include "platform/system/message_box.h"

using namespace builtin_cmd;

void cmd_tablet()
{
    if (xv() == nullptr || t() == nullptr) return;
    t()->play_error_sound();
    const std::string text = sj("この環境ではタブレットを使用できません。"), caption = sj("警告");
    t()->host_message_box(text.c_str(), caption.c_str(),
                          static_cast<int>(platform::MB_OK_ONLY | platform::MB_ICON_WARNING));
}
