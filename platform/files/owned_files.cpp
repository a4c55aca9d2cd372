/*
 * Creates files and folders under unique or exclusive names and removes folder trees, using device
 * and inode pairs to tell entries apart. Removal works through open directory descriptors: the
 * parent is opened first, then the folder relative to it, and each subfolder relative to the
 * folder holding it. An entry is examined without following links, opened, and compared with what
 * was examined before its contents are removed.
 */
#include "platform/files/owned_files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileIdentity identity_of(const struct stat& st)
{
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A "/" would move the new name into another folder, and a null character would cut the path short
// in the C calls.
bool plain_name_part(std::string_view part) { return part.find('/') == std::string_view::npos && part.find('\0') == std::string_view::npos; }

// An empty folder means the current one: "" becomes "./", and "/tmp" becomes "/tmp/".
std::string folder_with_slash(std::string_view folder)
{
    std::string out(folder);
    if (out.empty()) out = ".";
    if (out.back() != '/') out += '/';
    return out;
}

// Looks at the owner's mode bit alone, not at what this process may do, so the read-only rule
// binds root as well.
bool owner_may_write(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

// Empties the folder open at dir (its status in st).
void remove_contents(int dir, const struct stat& st, bool include_read_only)
{
    if (!owner_may_write(st)) {
        // Only reached with include_read_only: make room to remove entries.
        ::fchmod(dir, (st.st_mode & 07777) | S_IWUSR | S_IXUSR);
    }
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate; dir
    // stays open for the calls below and for the caller to close.
    int listing = ::dup(dir);
    if (listing < 0) return;
    DIR* d = ::fdopendir(listing);
    if (d == nullptr) {
        ::close(listing);
        return;
    }
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        struct stat est;
        // A link to a folder shows up as a link here, so it takes the unlink branch and is not
        // descended into.
        if (::fstatat(dir, e->d_name, &est, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(est.st_mode)) {
            if (!owner_may_write(est) && !include_read_only) continue;
            int sub = ::openat(dir, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) continue;
            struct stat sst;
            // The entry must still be the folder just looked at.
            if (::fstat(sub, &sst) == 0 && identity_of(sst) == identity_of(est)) {
                // When a read-only entry is kept inside, the folder is not empty and the removal
                // after this call fails, so the folders above a kept entry stay too.
                remove_contents(sub, sst, include_read_only);
                ::unlinkat(dir, e->d_name, AT_REMOVEDIR);
            }
            ::close(sub);
        } else {
            // The read-only rule covers regular files; links, sockets and pipes are removed
            // whatever their mode.
            if (S_ISREG(est.st_mode) && !owner_may_write(est) && !include_read_only) continue;
            ::unlinkat(dir, e->d_name, 0);
        }
    }
    ::closedir(d);
}

}  // namespace

bool entry_identity(std::string_view posix_path, FileIdentity& out)
{
    struct stat st;
    if (::lstat(std::string(posix_path).c_str(), &st) != 0) return false;
    out = identity_of(st);
    return true;
}

std::string create_unique_file(std::string_view posix_folder, std::string_view prefix,
                               std::string_view extension, FileIdentity* identity)
{
    if (!plain_name_part(prefix) || !plain_name_part(extension)) return {};
    std::string templ = folder_with_slash(posix_folder) + std::string(prefix) + "XXXXXX" + std::string(extension);
    // The suffix length tells mkostemps where the six X end: with ".tmp" it skips 4 characters.
    // The chosen name is written back into templ.
    int fd = ::mkostemps(templ.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st;
    // Read from the descriptor, so it describes the file just made, whatever the name refers to by
    // then.
    if (identity != nullptr && ::fstat(fd, &st) == 0) *identity = identity_of(st);
    ::close(fd);
    return templ;
}

std::string create_unique_folder(std::string_view posix_folder, std::string_view prefix, FileIdentity* identity)
{
    if (!plain_name_part(prefix)) return {};
    std::string templ = folder_with_slash(posix_folder) + std::string(prefix) + "XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) return {};
    // mkdtemp returns a name and no descriptor, so the identity is looked up by path.
    if (identity != nullptr) entry_identity(templ, *identity);
    return templ;
}

int write_new_file(std::string_view posix_path, const void* data, std::size_t n)
{
    const std::string path(posix_path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    int error = 0;
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
    // offset 4 with 6 left. An interrupted call is repeated.
    while (done < n) {
        const ssize_t r = ::write(fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(r);
    }
    // Flushing and closing can report errors that write did not; the first error is the one
    // returned.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

TreeRemoval remove_folder_tree(std::string_view posix_folder, bool include_read_only, bool remove_self,
                               const FileIdentity* expected)
{
    std::string path(posix_folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return TreeRemoval::Missing;
    // The folder is opened through its parent, so that the entry removed at
    // the end is the one emptied.
    std::string parent = ".";
    std::string name = path;
    // "/a/b" splits into "/a" and "b", "/b" into "/" and "b", and a bare "b" keeps "." as its
    // parent. The root alone leaves an empty name, which is refused below.
    if (std::size_t slash = path.rfind('/'); slash != std::string::npos) {
        parent = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    if (name.empty() || name == "." || name == "..") return TreeRemoval::NotFolder;
    int up = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (up < 0) return errno == ENOENT || errno == ENOTDIR ? TreeRemoval::Missing : TreeRemoval::NotFolder;
    struct stat lst;
    if (::fstatat(up, name.c_str(), &lst, AT_SYMLINK_NOFOLLOW) != 0) {
        ::close(up);
        return TreeRemoval::Missing;
    }
    if (!S_ISDIR(lst.st_mode)) {
        ::close(up);
        return TreeRemoval::NotFolder;
    }
    int dir = ::openat(up, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (dir < 0 || ::fstat(dir, &st) != 0 || identity_of(st) != identity_of(lst)) {
        if (dir >= 0) ::close(dir);
        ::close(up);
        return TreeRemoval::NotFolder;
    }
    TreeRemoval result = TreeRemoval::Done;
    // Identity is tested before the read-only rule, so a different folder gives NotOurs even when
    // it is read-only too.
    if (expected != nullptr && identity_of(st) != *expected) {
        result = TreeRemoval::NotOurs;
    } else if (!owner_may_write(st) && !include_read_only) {
        result = TreeRemoval::ReadOnly;
    } else {
        remove_contents(dir, st, include_read_only);
        if (remove_self) ::unlinkat(up, name.c_str(), AT_REMOVEDIR);
    }
    ::close(dir);
    ::close(up);
    return result;
}

bool make_owner_only(std::string_view posix_path)
{
    const std::string path(posix_path);
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. Type check and mode
    // change both use this descriptor, so they concern the same file; one the process cannot open
    // for reading gives false.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform
