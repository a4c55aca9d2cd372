// A folder opened once, and files inside it named by a single name part:
// read, created exclusively, renamed and removed relative to the folder,
// never following a symbolic link at the last name (a link planted under a
// name is replaced or removed as a link, its target never touched).  For
// writers into shared folders whose names come from outside.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder (a POSIX path); false when it is not a folder.
    bool open(const std::string& posix_folder);
    bool is_open() const { return fd_ >= 0; }

    // Whether the name exists (as anything, a link included).
    bool exists(const std::string& name) const;
    // The whole content of an ordinary file (at most max bytes); false for
    // a link, a folder, a special file or a read error.
    bool read(const std::string& name, std::string& bytes, uint64_t max) const;
    // Creates the file exclusively (mode 0600 unless given) and writes all
    // bytes; false when the name exists or the write failed (a file made
    // by this call is then removed).
    bool create(const std::string& name, const std::string& bytes, unsigned mode = 0600) const;
    bool rename(const std::string& from, const std::string& to) const;
    bool remove(const std::string& name) const;

private:
    int fd_ = -1;
};

// Whether a text is usable as one name part inside a folder (not empty,
// no "/", not "." or "..", no zero byte).
bool is_single_name(const std::string& name);

}  // namespace platform
