#include "main/files/format/drawing_file_io.h"

#include <cstdio>

#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

std::string drawing_file_posix_for_read(const char* stored_path)
{
    return platform::resolve_stored_path(stored_path ? stored_path : "");
}

std::string drawing_file_posix_for_write(const char* stored_path)
{
    const std::string posix = platform::to_posix_path(stored_path ? stored_path : "");
    const std::string existing = platform::find_existing_nocase(posix);
    if (platform::file_exists(existing)) return existing;
    const size_t slash = posix.rfind('/');
    if (slash == std::string::npos || slash == 0) return posix;
    return platform::find_existing_nocase(posix.substr(0, slash)) + posix.substr(slash);
}

bool drawing_file_read(const char* stored_path, std::string& bytes)
{
    const std::string posix = drawing_file_posix_for_read(stored_path);
    if (posix.empty() || platform::is_directory(posix)) return false;
    return platform::read_file(posix, bytes);
}

bool drawing_file_read_prefix(const char* stored_path, size_t limit, std::string& bytes)
{
    bytes.clear();
    const std::string posix = drawing_file_posix_for_read(stored_path);
    if (posix.empty() || platform::is_directory(posix)) return false;
    std::FILE* f = std::fopen(posix.c_str(), "rb");
    if (!f) return false;
    bytes.resize(limit);
    const size_t got = std::fread(bytes.data(), 1, limit, f);
    std::fclose(f);
    bytes.resize(got);
    return true;
}

bool drawing_file_write(const char* stored_path, std::string_view bytes)
{
    const std::string posix = drawing_file_posix_for_write(stored_path);
    if (posix.empty()) return false;
    return platform::write_file_atomic(posix, bytes);
}
