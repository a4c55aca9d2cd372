// Files and folders a caller makes for itself and later removes: unique
// temporary files and folders made exclusively (never an existing name, never
// through a symbolic link), the identity (device, inode) that tells them
// apart from whatever may later stand at their path, and the removal of a
// folder tree that never follows a symbolic link out of the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Device and inode of a file system entry.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool empty() const { return device == 0 && inode == 0; }
    bool operator==(const FileIdentity&) const = default;
};

// Identity of the entry at the path itself (a symbolic link is not
// followed); false when nothing is there.
bool entry_identity(std::string_view posix_path, FileIdentity& out);

// A new empty file "<folder>/<prefix>XXXXXX<extension>" (X a random
// character), created exclusively with mode 0600.  The prefix and the
// extension may not contain "/".  The path, or empty when no file could be
// made; identity receives the new file's.
std::string create_unique_file(std::string_view posix_folder, std::string_view prefix,
                               std::string_view extension, FileIdentity* identity = nullptr);
// A new folder "<folder>/<prefix>XXXXXX" made with mkdtemp (mode 0700).
std::string create_unique_folder(std::string_view posix_folder, std::string_view prefix,
                                 FileIdentity* identity = nullptr);

// Writes a new file at exactly this path: created exclusively (never an
// existing file, never through a link) with mode 0600, the bytes written and
// flushed.  0, or the system's error number (EEXIST when the name is taken);
// a file that could not be written whole is removed again.
int write_new_file(std::string_view posix_path, const void* data, std::size_t n);

// Result of remove_folder_tree.
enum class TreeRemoval {
    Done,       // the contents (and the folder when asked) removed, as far as allowed
    Missing,    // nothing at the path
    NotFolder,  // a file, a device or a symbolic link stands at the path
    ReadOnly,   // the folder is read-only and read-only entries are not included
    NotOurs,    // the folder is not the one the identity names: nothing removed
};

// Removes the folder's contents recursively, and the folder itself when
// remove_self is set.  Symbolic links inside are removed as links; what they
// point to is never touched.  A read-only entry (the owner may not write it)
// is removed only with include_read_only; a read-only subfolder without it
// is left whole.  Failures to remove single entries are ignored.  With an
// expected identity the folder must be that one, else nothing is removed.
TreeRemoval remove_folder_tree(std::string_view posix_folder, bool include_read_only, bool remove_self,
                               const FileIdentity* expected = nullptr);

// Restricts an ordinary file to its owner (mode 0600) without following a
// link at the name; false when the name is not an ordinary file.
bool make_owner_only(std::string_view posix_path);

}  // namespace platform
