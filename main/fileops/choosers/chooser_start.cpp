/*
 * Splits a start path into the folder a chooser opens and its name box text, taking the command's
 * folder when the path alone gives no place.
 */
#include "main/fileops/choosers/chooser_start.h"

#include <cstring>

#include "main/base/basic_utils.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

bool is_floppy(const std::string& drive)
{
    return drive.size() == 2 && drive[1] == ':' &&
           (drive[0] == 'A' || drive[0] == 'a' || drive[0] == 'B' || drive[0] == 'b');
}

}  // namespace

ChooserStart chooser_start(const char* start_path, const char* command_folder)
{
    const char* path = start_path != nullptr ? start_path : "";
    char drive[512], dir[512], name[512], ext[512];
    host_split_path_into(path, drive, dir, name, ext);
    // The second split overwrites all four parts, so a relative "plan.gyw" loses its name as well.
    if (path[0] == '\0' || (drive[0] == '\0' && std::strncmp(path, "\\\\", 2) != 0))
        host_split_path_into(command_folder != nullptr ? command_folder : "", drive, dir, name, ext);
    ChooserStart s;
    s.folder = std::string(drive) + dir;
    const int n = static_cast<int>(s.folder.size());
    // For "C:\" n is 3 and the character at 1 is ':', so the backslash stays; "Z:\a\" becomes
    // "Z:\a".
    const bool root = n >= 2 && s.folder[n - 1] == '\\' && s.folder[n - 2] == ':';
    if (n > 0 && !root && host_is_backslash_at(s.folder.c_str(), n - 1)) s.folder.pop_back();
    s.name = std::string(name[0] != '\0' ? name : "xxxx") + (ext[0] != '\0' ? ext : ".xxx");
    if (is_floppy(drive))
        s.posix = platform::home_folder();
    else
        s.posix = platform::resolve_stored_path(s.folder);
    return s;
}
