// Stored paths are Windows-style (backslashes, drive letters, "STD_SYS\"
// relative folders) and CP932; the file system underneath is POSIX with
// UTF-8 names.  This file maps between the two.
//
// Drive letters: "Z:" is the root of the POSIX tree, so "/home/a/x.gyw" is
// stored as "Z:\home\a\x.gyw".  Every other drive maps to "/" as well unless
// a root was set for it (set_drive_root), so paths from other machines stay
// harmless: they simply name files that do not exist here.
//
// Network paths ("\\server\share\...", and the "\\?\" and "\\.\" forms)
// name nothing on this machine.  They are not mapped to "/server/share" (a
// local folder anyone could create) but below "/dev/null/UNC/": /dev/null is
// a character device, so such a path never exists and nothing can be created
// under it, whatever is appended.  to_stored_path maps it back, so a
// reference to a network file survives a load and a save.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Maps a drive letter ('A'..'Y', either case) to a POSIX folder; an empty
// folder maps it back to "/".  "Z:" is always the POSIX root: a root set for
// it is ignored.
void set_drive_root(char letter, std::string posix_folder);

// Stored path (CP932, "\" or "/" separators, optional drive) -> POSIX path
// (UTF-8).  A relative stored path stays relative.  A backslash that is the
// trail byte of a double-byte character (as in 表 or ソ) is not a separator.
// Repeated separators count as one.  In an absolute path "." and ".." are
// resolved by name as Windows does, never above the drive's root; a relative
// path keeps them.  A drive-relative path ("C:x") counts from the drive's
// root, as there is no current folder per drive here.
std::string to_posix_path(std::string_view stored);

// POSIX path (UTF-8) -> stored form (CP932 with "\" separators).  An absolute
// POSIX path gets the drive "Z:".
std::string to_stored_path(std::string_view posix);

// Looks up an existing file or folder whose POSIX path matches ignoring case
// (ASCII letters) component by component; returns the path as it exists on
// disk, or the input unchanged when nothing matches.  An exact match wins;
// among names that differ only in case the first in byte order is taken.
// Relative paths are looked up from the current folder and stay relative.
std::string find_existing_nocase(std::string_view posix);

// Both steps: stored path -> POSIX path of an existing file when one matches
// ignoring case, else the plain mapping.
std::string resolve_stored_path(std::string_view stored);

}  // namespace platform
