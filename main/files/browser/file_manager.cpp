/*
 * Opens the drawing list on the folder of the current drawing, and ties that to built-in command
 * 37 and to a callback slot set by a table filler.
 */
#include "main/files/browser/file_manager.h"

#include <string>

#include "main/files/browser/drawing_list.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"

namespace {

void fill_slots(Xproc* t)
{
    t->file_list_drawings = file_list_drawings_slot;  // 518
}

}  // namespace

int cmd_manage_files()
{
    ZumenRecord* z = host_current_drawing();
    // Without a current drawing there is no folder to list.
    if (z == nullptr) return 0;
    // The drawing list on the current drawing's folder and kind.
    const std::string folder = std::string(z->file_drive) + z->file_dir;
    file_list_drawings(z, 255, folder.c_str(), z->file_path, host_text("ファイル管理").c_str(), 0, 0);
    return 1;
}

void files_browser_install()
{
    host_add_table_filler(fill_slots);
    // The handler drops the command's result.
    host_register_builtin_handler(37, [] { cmd_manage_files(); });
}
