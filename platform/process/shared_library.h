// Plug-ins and converter libraries loaded at run time.  Only absolute paths
// are accepted, and they are made canonical first, so no search path or
// current folder decides which file is loaded; loading never changes the
// current folder.
#pragma once

#include <string>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    // Loads the library at an absolute POSIX path (dlopen with RTLD_NOW |
    // RTLD_LOCAL of its canonical form); false with error() set when the
    // path is relative, missing, not a file or the loader refuses it.  A
    // library already open is closed first.  path() is the canonical path.
    bool open(const std::string& absolute_path);
    // Unloads; false when the loader reported an error.
    bool close();
    bool is_open() const { return handle_ != nullptr; }
    void* symbol(const char* name) const;
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace platform
