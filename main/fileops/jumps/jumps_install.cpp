#include "main/fileops/jumps/jumps_install.h"

#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/jumps/jump_strip.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_neighbours.h"

namespace {

int write_list(JumpList* list, const char* path)
{
    if (list == nullptr || path == nullptr) return 0;
    list->list_file = path;
    return jump_list_write(*list, list->list_file);
}

int read_list(JumpList* list, const char* path)
{
    if (list == nullptr || path == nullptr) return 0;
    list->list_file = path;
    return jump_list_read(*list, list->list_file);
}

}  // namespace

int jump_list_register_for_files(const char* path, int jump_mode, int saved)
{
    JumpList* list = jump_list_of_host();
    if (list == nullptr || path == nullptr || path[0] == '\0') return -1;
    const int index = jump_list_register(*list, path, jump_mode == 0 ? 0 : 1, saved != 0 ? 1 : 0);
    if (index >= 0) list->current = index;
    return index;
}

void files_jumps_install()
{
    HostNeighbours& hooks = host_neighbours();
    hooks.jump_list_new = jump_list_new;
    hooks.jump_list_options = jump_list_options;
    hooks.jump_list_write = write_list;
    hooks.jump_list_read = read_list;
    hooks.jump_list_free = jump_list_free;
    open_save_jump_list_register() = jump_list_register_for_files;
    host_register_builtin_handler(78, cmd_show_jump_list);
    host_register_builtin_handler(268, cmd_jump_previous);
    host_register_builtin_handler(269, cmd_jump_next);
}
