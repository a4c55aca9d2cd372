/*
 * Thin wrappers over POSIX calls that look at or change one directory entry, each call standing
 * alone with no state kept between them. entry_kind and private_user_folder use lstat, so a
 * symbolic link is judged as itself; make_link relies on entry_kind, and own_program_file on
 * read_link_text.
 */
#include "platform/files/file_entries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace platform {

EntryKind entry_kind(std::string_view posix_path, unsigned* mode)
{
    const std::string path(posix_path);
    struct stat st {};
    // When nothing is found, *mode is left as the caller set it.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return EntryKind::kMissing;
    if (mode != nullptr) *mode = static_cast<unsigned>(st.st_mode & 0777);
    if (S_ISREG(st.st_mode)) return EntryKind::kRegular;
    if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
    if (S_ISLNK(st.st_mode)) return EntryKind::kLink;
    return EntryKind::kOther;
}

bool folder_entry_names(std::string_view posix_folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = ::opendir(std::string(posix_folder).c_str());
    if (dir == nullptr) return false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(dir);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return true;
}

bool read_link_text(std::string_view posix_path, std::string& text)
{
    text.clear();
    const std::string path(posix_path);
    std::string buf(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        // readlink cuts a long text without saying so. A completely filled buffer may therefore be
        // a cut one, and is doubled and read again: a 700-byte text takes buffers of 256, 512 and
        // 1024.
        if (static_cast<size_t>(n) < buf.size()) {
            text.assign(buf.data(), static_cast<size_t>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

bool make_link(std::string_view text, std::string_view posix_path)
{
    const std::string path(posix_path);
    // A folder is refused before the unlink. The unlink may fail because nothing is there; if an
    // entry does remain, symlink fails on the taken name.
    if (entry_kind(path) == EntryKind::kFolder) return false;
    ::unlink(path.c_str());
    return ::symlink(std::string(text).c_str(), path.c_str()) == 0;
}

bool set_file_mode(std::string_view posix_path, unsigned mode)
{
    return ::chmod(std::string(posix_path).c_str(), static_cast<mode_t>(mode)) == 0;
}

bool rename_entry(std::string_view from, std::string_view to)
{
    return std::rename(std::string(from).c_str(), std::string(to).c_str()) == 0;
}

bool make_new_folder(std::string_view posix_path)
{
    const std::string path(posix_path);
    // The umask narrows 0777, as for other new folders.
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool remove_empty_folder(std::string_view posix_path)
{
    const std::string path(posix_path);
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

std::string own_program_file()
{
    std::string text;
    return read_link_text("/proc/self/exe", text) ? text : std::string();
}

bool private_user_folder(std::string_view posix_path)
{
    const std::string path(posix_path);
    if (path.empty()) return false;
    ::mkdir(path.c_str(), 0700);
    struct stat st {};
    // The mkdir result is not looked at, as the folder usually exists already; this check decides
    // for both cases. Mode 0750 leaves 050 under the mask 077 and is refused.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace platform
