/*
 * Copies ordinary files, taking the bytes by one of two routes. keep_file_copy clears the copy's
 * name and tries a hard link, falling back to copy_file_bytes, which holds the whole file in
 * memory between read_file and write_file_atomic. place_file_copy streams between two descriptors
 * through copy_descriptor_bytes, so its memory use does not grow with the file, and renames the
 * finished temporary file over the target.
 */
#include "platform/files/file_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"

namespace platform {

namespace {

bool is_regular(const std::string& path, bool follow)
{
    struct stat st {};
    const int r = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return r == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool copy_descriptor_bytes(int in, int out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        ssize_t done = 0;
        while (done < got) {
            // write may take fewer bytes than offered, so done moves on by what was taken and the
            // rest is offered again.
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

bool remove_file(std::string_view path)
{
    const std::string p(path);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    // ENOENT here covers a name that vanished between lstat and unlink; it is gone, which is what
    // was wanted.
    return ::unlink(p.c_str()) == 0 || errno == ENOENT;
}

bool copy_file_bytes(std::string_view source, std::string_view target)
{
    const std::string s(source);
    if (!is_regular(s, true)) return false;
    std::string bytes;
    if (!read_file(s, bytes)) return false;
    return write_file_atomic(target, bytes);
}

bool keep_file_copy(std::string_view original, std::string_view copy)
{
    const std::string o(original), c(copy);
    if (!is_regular(o, true)) return false;
    // The old copy must go first, because link fails when the new name already exists.
    if (!remove_file(c)) return false;
    // A link to a plain file shares its bytes until the file is replaced;
    // a symbolic link is followed by a copy instead, so that the backup
    // holds the drawing and not the link.
    if (is_regular(o, false) && ::link(o.c_str(), c.c_str()) == 0) return true;
    return copy_file_bytes(o, c);
}

bool place_file_copy(std::string_view source, std::string_view target, const PlacedCopy& how)
{
    const std::string from(source);
    const std::string to(target);
    const size_t slash = to.rfind('/');
    // The target needs a folder part and a name: "a.txt" and "dir/" are refused, "./a.txt" is
    // accepted.
    if (slash == std::string::npos || slash + 1 >= to.size()) return false;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | (how.source_link_refused ? O_NOFOLLOW : 0));
    if (in < 0) return false;
    struct stat st {};
    // The check is on the open descriptor, so it holds for the very file whose bytes are read,
    // even if the name changes meanwhile.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // The copy's own file beside the target, made exclusively (mode 0600).
    const std::string temp = create_unique_file(to.substr(0, slash + 1), "." + to.substr(slash + 1) + ".new-", "");
    const int out = temp.empty() ? -1 : ::open(temp.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (out < 0) {
        if (!temp.empty()) ::unlink(temp.c_str());
        ::close(in);
        return false;
    }
    // With no mode given, a 0444 source yields 0644. A given mode of 0 is honoured, since only
    // negative values mean "the source's".
    const mode_t mode = how.mode >= 0 ? static_cast<mode_t>(how.mode & 0777) : ((st.st_mode & 0777) | 0600);
    bool ok = copy_descriptor_bytes(in, out) && ::fchmod(out, mode) == 0;
    if (ok && how.keep_times) {
        // Set after the last write, which would otherwise move the write time to now.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::futimens(out, times) == 0;
    }
    if (ok) ok = ::fsync(out) == 0;
    ::close(in);
    // close can report a late write error, so it is checked before the rename makes the copy
    // visible.
    if (::close(out) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), to.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace platform
