/*
 * Wraps one dlopen handle with a single owner: open() vets and resolves the path before loading,
 * and close(), the destructor and move assignment give the handle back. A null handle_ means
 * nothing is loaded.
 */
#include "platform/process/shared_library.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <utility>

namespace platform {

SharedLibrary::~SharedLibrary() { close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_))
{
    // A moved-from string has an unspecified value, so both are cleared to make the source read as
    // empty.
    other.path_.clear();
    other.error_.clear();
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        other.path_.clear();
        other.error_.clear();
    }
    return *this;
}

bool SharedLibrary::open(const std::string& absolute_path)
{
    // If the old library fails to unload, open() stops and keeps close()'s message.
    if (handle_ && !close()) return false;
    error_.clear();
    path_.clear();
    if (absolute_path.empty() || absolute_path.front() != '/') {
        error_ = "not an absolute path: \"" + absolute_path + "\"";
        return false;
    }
    char* real = ::realpath(absolute_path.c_str(), nullptr);
    if (!real) {
        error_ = "cannot find \"" + absolute_path + "\": " + std::strerror(errno);
        return false;
    }
    std::string canonical = real;
    std::free(real);
    struct stat st;
    if (::stat(canonical.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a file: \"" + canonical + "\"";
        return false;
    }
    ::dlerror();
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    void* h = ::dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = ::dlerror();
        error_ = why ? why : ("cannot load \"" + canonical + "\"");
        return false;
    }
    handle_ = h;
    path_ = std::move(canonical);
    return true;
}

bool SharedLibrary::close()
{
    if (!handle_) return true;
    // The handle is forgotten before dlclose, so a failed unload is not tried again by the
    // destructor.
    void* h = std::exchange(handle_, nullptr);
    path_.clear();
    ::dlerror();
    if (::dlclose(h) != 0) {
        const char* why = ::dlerror();
        error_ = why ? why : "cannot unload the library";
        return false;
    }
    return true;
}

void* SharedLibrary::symbol(const char* name) const
{
    // dlsym treats a null handle specially on some platforms, so a closed library answers null
    // itself.
    if (!handle_ || !name) return nullptr;
    return ::dlsym(handle_, name);
}

}  // namespace platform
