/*
 * Finds the file an address was loaded from by asking the dynamic linker and canonicalising the
 * name it gives. own_symbol compares that file with the library's own path to turn away an export
 * that came from a dependency.
 */
#include "platform/process/library_symbols.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace platform {

void* own_symbol(const SharedLibrary& library, const char* name)
{
    if (!library.is_open() || name == nullptr || name[0] == '\0') return nullptr;
    void* address = library.symbol(name);
    if (address == nullptr) return nullptr;
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
    char* real = ::realpath(info.dli_fname, nullptr);
    if (real == nullptr) return nullptr;
    // Compared before the free below, since realpath allocated the text. A match needs
    // library.path() to be in canonical form as well.
    bool own = library.path() == real;
    std::free(real);
    return own ? address : nullptr;
}

std::string own_file_path(const void* address)
{
    Dl_info info{};
    if (address == nullptr || ::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    char* real = ::realpath(info.dli_fname, nullptr);
    if (real == nullptr) return {};
    std::string path(real);
    std::free(real);
    return path;
}

}  // namespace platform
