#include "platform/files/file_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_system.h"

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
    if (!remove_file(c)) return false;
    // A link to a plain file shares its bytes until the file is replaced;
    // a symbolic link is followed by a copy instead, so that the backup
    // holds the drawing and not the link.
    if (is_regular(o, false) && ::link(o.c_str(), c.c_str()) == 0) return true;
    return copy_file_bytes(o, c);
}

}  // namespace platform
