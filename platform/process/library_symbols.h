// Looking up an export of a loaded library that the library itself defines.
// A plain symbol lookup on a library handle also searches the libraries it
// depends on, so a name taken from outside input ("system", "free") could
// resolve to the C library; this lookup refuses such symbols.
#pragma once

#include <string>

#include "platform/process/shared_library.h"

namespace platform {

// The address of the export, or null when the library does not define it
// itself (missing, or found only in a library it depends on).
void* own_symbol(const SharedLibrary& library, const char* name);

// The canonical path of the loaded file (library or program) that holds the
// address; empty when none does.
std::string own_file_path(const void* address);

}  // namespace platform
