// Slots 275 to 278: the open and save services and their two wrappers.
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"

int open_or_save_drawing(ZumenRecord* z, const char* path, int mode, int option, double value, int flag)
{
    const Xval* x = host_xval();
    if (z == nullptr || x == nullptr) return 0;
    if (mode == 1) {
        // The switch is copied before the open starts, so the drawing keeps the new value even
        // when the open fails or is cancelled.
        z->control_text_read = x->control_text_read;
        // Option is the start index and flag the jump mode; an open ignores value.
        return file_open_drawing(z, path, option, flag);
    }
    if (mode == 0) {
        z->control_text_write = x->control_text_write;
        return file_save_drawing(z, path, option, value, flag);
    }
    return 0;
}

int open_or_save_by_state()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    const std::string path = xval_text(x->prompt_text);
    const int result =
        open_or_save_drawing(host_current_drawing(), path.c_str(), x->file_service_args[0], x->file_service_args[1], 0, 0);
    // A cancel (200) is reported as -1 just like a failure; only the return value still tells the
    // two apart.
    x->file_service_result = result == 1 ? 0 : -1;
    return result;
}

JumpListRegister& open_save_jump_list_register()
{
    // Handed out by reference, so assigning to the call's result installs the hook for every
    // caller.
    static JumpListRegister hook = nullptr;
    return hook;
}

void open_save_fill_slots(Xproc* t)
{
    t->file_open_drawing = file_open_drawing;
    t->file_save_drawing = file_save_drawing;
    t->open_or_save_by_state = open_or_save_by_state;
    t->open_or_save_drawing = open_or_save_drawing;
}
