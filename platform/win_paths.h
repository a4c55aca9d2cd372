// Stored paths are Windows-style (backslashes, drive letters, "STD_SYS\"
// relative folders) and CP932; the file system underneath is POSIX with
// UTF-8 names.  This file maps between the two.
//
// Drive letters: "Z:" is the root of the POSIX tree, so "/home/a/x.gyw" is
// stored as "Z:\home\a\x.gyw".  Every other drive maps to "/" as well unless
// a root was set for it (set_drive_root), so paths from other machines stay
// harmless: they simply name files that do not exist here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Maps a drive letter ('A'..'Z', either case) to a POSIX folder.
void set_drive_root(char letter, std::string posix_folder);

// Stored path (CP932, "\" or "/" separators, optional drive) -> POSIX path
// (UTF-8).  A relative stored path stays relative.  A backslash that is the
// trail byte of a double-byte character (as in 表 or ソ) is not a separator.
std::string to_posix_path(std::string_view stored);

// POSIX path (UTF-8) -> stored form (CP932 with "\" separators).  An absolute
// POSIX path gets the drive "Z:".
std::string to_stored_path(std::string_view posix);

// Looks up an existing file or folder whose POSIX path matches ignoring case
// (ASCII letters) component by component; returns the path as it exists on
// disk, or the input unchanged when nothing matches.
std::string find_existing_nocase(std::string_view posix);

// Both steps: stored path -> POSIX path of an existing file when one matches
// ignoring case, else the plain mapping.
std::string resolve_stored_path(std::string_view stored);

}  // namespace platform
