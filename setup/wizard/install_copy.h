// Copying the installation tree of the medium into the installation
// folder: folders and ordinary files (and links that stay inside the
// tree), every failure counted.
#pragma once

#include <functional>
#include <string>

namespace wizard {

// The named folder in `folder` (both absolute; missing parents of `folder`
// are made too): true when it exists as a folder afterwards.
bool EnsureSubfolder(const std::string& folder, const std::string& name);

struct CopyReport {
    int files = 0;
    int failures = 0;
    std::string first_failure;  // the first path that could not be copied
};

// Called before each file with the target path (for the file label and
// the pictures).
using CopyProgress = std::function<void(const std::string& target)>;

// Copies the tree below `source` into `target` (both ending in "/"):
// folders made; ordinary files written to a temporary file and renamed
// into place, owner-writable, execute bits kept, set-id and sticky bits
// cleared, times kept; a symbolic link copied as a link only when it points
// inside the tree.  Anything else (a link out of the tree, a device, a
// file that cannot be read or written) is a failure; the copy goes on.
CopyReport CopyFolderTree(const std::string& source, const std::string& target, const CopyProgress& progress);

// One file; false on failure (nothing is left half-written).
bool CopyOneFile(const std::string& source, const std::string& target);

}  // namespace wizard
