// What stands at a path and small changes to it: the kind of entry (a
// symbolic link not followed), permission bits, the names in a folder,
// symbolic links, renames, new folders and the file of the running program.
// Names are POSIX/UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EntryKind { kMissing, kRegular, kFolder, kLink, kOther };

// The entry at the path itself (a symbolic link is reported as a link); its
// permission bits (0777) go to *mode when it is there.
EntryKind entry_kind(std::string_view posix_path, unsigned* mode = nullptr);

// The names in a folder, without "." and "..", sorted by bytes; false when
// the folder cannot be read.
bool folder_entry_names(std::string_view posix_folder, std::vector<std::string>& names);

// The text a symbolic link holds; false when the path is no link.
bool read_link_text(std::string_view posix_path, std::string& text);

// Makes a symbolic link holding text at the path; an entry there that is
// not a folder is replaced.
bool make_link(std::string_view text, std::string_view posix_path);

// Sets the permission bits of a file (links followed).
bool set_file_mode(std::string_view posix_path, unsigned mode);

// Renames within one file system, replacing a file at the new name.
bool rename_entry(std::string_view from, std::string_view to);

// Makes one new folder (its parent must exist); false when the name is
// taken or the folder cannot be made.
bool make_new_folder(std::string_view posix_path);

// Removes an empty folder.
bool remove_empty_folder(std::string_view posix_path);

// The file of the running program (links resolved); empty when unknown.
std::string own_program_file();

// A folder only this user may enter: made with mode 0700 when missing, and
// used only when it is a folder (not a link), owned by this user and closed
// to others.
bool private_user_folder(std::string_view posix_path);

}  // namespace platform
