/*
 * Shows message boxes through the platform layer, with the OK box and the missing-file report
 * built on one function, so the input clearing there covers all three.
 */
#include "main/host/state/message_boxes.h"

#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "platform/system/message_box.h"

int host_message_box(const char* text, const char* caption, int type)
{
    // Null texts become empty ones before they reach the platform.
    const int answer = platform::message_box(text != nullptr ? text : "",
                                             caption != nullptr ? caption : "",
                                             static_cast<unsigned>(type));
    host_clear_input_event();
    return answer;
}

int host_message_ok(const char* text, const char* caption)
{
    return host_message_box(text, caption, static_cast<int>(platform::MB_OK_ONLY));
}

void host_report_missing_file(const char* path)
{
    Xval* x = host_xval();
    // Without a host state the path is resolved against an empty folder.
    const char* absolute = host_resolve_path(x != nullptr ? x->exe_folder : "", path != nullptr ? path : "");
    // This copy has to last until the box has closed.
    char* shown = host_string_assign(nullptr, absolute != nullptr ? absolute : "", nullptr, 0);
    host_message_ok(shown, "No File");
    host_string_free(shown);
}
