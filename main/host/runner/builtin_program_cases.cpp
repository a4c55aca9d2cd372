// Built-in commands on the program: exit, Save As, the drawing's folder in
// the desktop's file manager, double buffering, the all-white repaint.
#include <string>

#include "main/host/runner/builtin_cases.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/view/view_services.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/file_system.h"
#include "platform/process/open_document.h"
#include "platform/files/win_paths.h"

// Asks for the exit and leaves the closing to whoever reads the request. BUILTIN_NOT_AVAILABLE
// means that a modified drawing could not be confirmed.
int builtin_exit(int)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    const HostNeighbours& hooks = host_neighbours();
    // Both modified flags are cleared first, so the check further down finds nothing to save. A
    // confirmation hook is still asked.
    if (x->shift_held != 0) {  // leave without saving
        x->changed_flag = 0;
        if (z != nullptr) z->edit_flag = 0;
    }
    if (hooks.file_confirm_save != nullptr) {
        // 1 alone lets the exit go on. A refusal is still BUILTIN_RAN, so the dispatcher plays no
        // warning sound.
        if (hooks.file_confirm_save() != 1) return BUILTIN_RAN;
    } else if (x->changed_flag != 0 || (z != nullptr && z->edit_flag != 0)) {
        // Nobody can ask whether to save the modified drawing: stay.
        return BUILTIN_NOT_AVAILABLE;
    }
    // Reached after the exit is settled, so a declined one is not logged.
    if (hooks.is_classroom_mode != nullptr && hooks.is_classroom_mode() == 1 &&
        hooks.classroom_log_event != nullptr)
        hooks.classroom_log_event(1);
    host_request_exit();
    return BUILTIN_RAN;
}

int builtin_save_as(int)
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.save_as == nullptr) return BUILTIN_NOT_AVAILABLE;
    const int32_t depth = x->command_depth;
    // The depth is 0 while the hook runs and gets its former value back afterwards.
    x->command_depth = 0;
    hooks.save_as();
    x->command_depth = depth;
    return BUILTIN_RAN;
}

int builtin_open_folder(int)
{
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return BUILTIN_NOT_AVAILABLE;
    const std::string stored = xval_text(z->file_path);
    if (stored.empty()) return BUILTIN_NOT_AVAILABLE;
    // The folder is handed to the opener as one argument: no shell reads it.
    std::string posix = platform::to_posix_path(stored);
    const size_t slash = posix.find_last_of('/');
    if (slash == std::string::npos) return BUILTIN_NOT_AVAILABLE;
    // Keeps the last slash: "/a/plan.gyw" becomes "/a/".
    posix.erase(slash + 1);
    // The directory test comes first, so a folder that has gone does not reach the opener.
    if (!platform::is_directory(posix) || !platform::open_document(posix)) return BUILTIN_NOT_AVAILABLE;
    return BUILTIN_RAN;
}

int builtin_double_buffer(int)
{
    Xval* x = host_xval();
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.view_set_double_buffer == nullptr) return BUILTIN_NOT_AVAILABLE;
    // Passes the opposite of back_screen_sw; the switch itself is not written here.
    hooks.view_set_double_buffer(x->back_screen_sw != 0 ? 0 : 1);
    host_redraw_view();
    return BUILTIN_RAN;
}

int builtin_white_paint(int)
{
    const HostNeighbours& hooks = host_neighbours();
    ZumenRecord* z = host_current_drawing();
    if (hooks.view_paint_all_white == nullptr || z == nullptr) return BUILTIN_NOT_AVAILABLE;
    hooks.view_paint_all_white(z);
    return BUILTIN_RAN;
}
