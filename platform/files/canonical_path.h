// Canonical paths and folder containment, for code that must confine what
// it opens to given folders (plug-ins are loaded only from the plug-in
// folders).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The absolute canonical form of an existing path (links and "." / ".."
// resolved), or empty when it does not exist or is relative.
std::string canonical_path(std::string_view posix_path);

// An absolute form of a path, the current folder put before a relative
// one (nothing is resolved or looked up); empty for an empty path, or when
// the current folder cannot be read.
std::string absolute_path(std::string_view posix_path);

// True when the canonical path lies inside the canonical folder (at any
// depth below it; the folder itself does not count).
bool path_is_inside(std::string_view canonical_path, std::string_view canonical_folder);

// True when a file may be written at `posix_target` without leaving the
// existing folder `posix_folder`: the target, with every link followed,
// lies inside the folder or one of its subfolders and is an ordinary file
// or absent (an absent target by the folder that would hold it, which must
// exist).  A target that is a folder, a device or a pipe is refused.
bool file_target_inside(std::string_view posix_folder, std::string_view posix_target);

}  // namespace platform
