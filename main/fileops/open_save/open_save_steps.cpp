/*
 * Prepares a path for reading or writing and tells the rest of the program about the outcome. A
 * backup suffix is dropped first, then the format is chosen, and a foreign format goes on to the
 * converter. The host state and function table are looked up afresh in each step that needs them,
 * so nothing is kept here between calls.
 */
#include "main/fileops/open_save/open_save_steps.h"

#include <cstdio>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/open_save/drawing_formats.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/prompts/prompts.h"

namespace open_save {

PathParts split_path(const std::string& path)
{
    // Any one part may hold the whole path, so each buffer has room for all of it and the final
    // zero.
    std::vector<char> drive(path.size() + 1), folder(path.size() + 1), name(path.size() + 1),
        extension(path.size() + 1);
    host_split_path_into(path.c_str(), drive.data(), folder.data(), name.data(), extension.data());
    return PathParts{drive.data(), folder.data(), name.data(), extension.data()};
}

bool drop_backup_suffix(std::string& path)
{
    // The length test keeps the pointer inside the string. "plan.gyw.BAK" is cut from 12
    // characters to 8, "plan.gyw"; a bare ".bak" becomes empty.
    if (path.size() < 4 || host_compare_nocase(path.c_str() + path.size() - 4, ".bak") != 0) return false;
    path.resize(path.size() - 4);
    return true;
}

int choose_format(std::string& path, int* own)
{
    PathParts parts = split_path(path);
    char extension[64] = {};
    // The buffer takes 63 bytes and the final zero; a longer extension is cut, and on success the
    // cut form goes into the path.
    if (parts.extension.size() >= sizeof extension) parts.extension.resize(sizeof extension - 1);
    std::snprintf(extension, sizeof extension, "%s", parts.extension.c_str());
    const int result = file_choose_format(extension, own);
    // On 0 or 200 the caller's path stays untouched.
    if (result != 1) return result;
    parts.extension = extension;
    path = parts.joined();
    return 1;
}

int convert(ZumenRecord* z, const char* path, int start, int direction)
{
    // The converters name the program they miss themselves.
    return converter_read_write(z, path, start, direction) == 1 ? 1 : 0;
}

int ask(const std::string& prompt_cp932)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    // The table's entry goes first, so a replacement put there is used. The answer is read from
    // input_result, not from the return value.
    if (t != nullptr && t->prompt_wait_input != nullptr)
        t->prompt_wait_input(prompt_cp932.c_str());
    else
        prompt_wait_input(prompt_cp932.c_str());
    return x != nullptr ? x->input_result : 0;
}

void warning_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}

bool interactive(const ZumenRecord* z, int start, int jump_mode)
{
    return z != nullptr && z == host_current_drawing() && start == 0 && jump_mode != -1;
}

void register_in_jump_list(const char* path, int jump_mode, int saved)
{
    if (JumpListRegister hook = open_save_jump_list_register(); hook != nullptr) hook(path, jump_mode, saved);
}

void remember_as_last_drawing(const char* path)
{
    Xval* x = host_xval();
    if (x == nullptr || path == nullptr || path[0] == '\0') return;
    x->start_file_name1 = host_string_assign(x->start_file_name1, path, nullptr, 0);
}

void show_as_document() { host_update_document_title(1); }

}  // namespace open_save
