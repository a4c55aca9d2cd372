/*
 * Lists, describes, reads and replaces files, and owns the temporary folder of the process.
 * Listings run each name through wildcard_match and turn its stat result into a DirEntry with
 * entry_from_stat, which file_info shares. write_file_atomic fills a temporary file in the
 * target's folder and renames it into place, with a process-wide counter keeping the temporary
 * names apart. The temporary folder is made on first use, and its path and maker's process id stay
 * in globals for the exit handler.
 */
#include "platform/files/file_system.h"
#include "platform/text/ascii_case.h"

#include "platform/files/win_paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {


// Length of the UTF-8 character that starts at s[i] (1 for a stray byte).
std::size_t utf8_char_length(std::string_view s, std::size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The lead byte only promises a length; the loop after this counts continuation bytes that are
    // really there. A three-byte lead followed by an ASCII letter thus gives 1, and the scan never
    // runs past the end.
    std::size_t k = 1;
    while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
    return k;
}

// Matching "a*b*c" to "aXXbYYbZc": the first "*" grows over "XX" until "b" fits at index 3, then
// the second grows from index 4 until "c" fits at index 8. The first "*" is never revisited,
// because its earliest fit leaves the most text for the rest.
bool match_from(std::string_view p, std::size_t pi, std::string_view n, std::size_t ni)
{
    // Iterative match with one back-tracking point for the last "*".
    std::size_t star_p = std::string_view::npos, star_n = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            while (pi < p.size() && p[pi] == '*') ++pi;
            // A "*" starts by taking nothing; both positions are kept so that a later mismatch can
            // return here.
            star_p = pi;
            star_n = ni;
            continue;
        }
        if (pi < p.size() && p[pi] == '?') {
            ++pi;
            // The name moves on by a whole character, so "?" takes all three bytes of "表".
            ni += utf8_char_length(n, ni);
            continue;
        }
        // Literal characters are compared byte by byte, so multi-byte characters match only when
        // their bytes are equal.
        if (pi < p.size() &&
            ascii_lower(static_cast<unsigned char>(p[pi])) ==
                ascii_lower(static_cast<unsigned char>(n[ni]))) {
            ++pi;
            ++ni;
            continue;
        }
        // With no "*" behind it a mismatch is final.
        if (star_p == std::string_view::npos) return false;
        // Let the last "*" take one more character and try again.
        star_n += utf8_char_length(n, star_n);
        ni = star_n;
        pi = star_p;
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // The name is used up; what is left of the pattern may only have been "*", which match
    // nothing.
    return pi == p.size();
}

DirEntry entry_from_stat(std::string name, const struct stat& st)
{
    DirEntry e;
    e.is_dir = S_ISDIR(st.st_mode);
    // Must run before the name is moved into the entry below, which leaves the parameter without
    // its value.
    e.is_hidden = name.size() > 0 && name[0] == '.' && name != "." && name != "..";
    // Read-only as the Windows attribute: the owner may not write it.
    e.is_read_only = (st.st_mode & S_IWUSR) == 0;
    e.size = e.is_dir ? 0 : static_cast<std::uint64_t>(st.st_size);
    e.write_time = unix_to_file_time(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    e.name = std::move(name);
    return e;
}

// stat, or lstat for a dangling link (which is listed like a file).
bool stat_entry(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) == 0) return true;
    return ::lstat(path.c_str(), &st) == 0;
}

// "/a/b/" gives "b". The root "/" keeps its slash through the trimming and then gives an empty
// name.
std::string last_component(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The private temporary folder and the process that made it: a child made
// by fork inherits the exit handler but must not remove its parent's folder.
std::string g_temp_folder;
pid_t g_temp_owner = 0;

// Returns 0 whatever remove did, as another value would stop the walk and leave the remaining
// entries.
int remove_one(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

// FTW_DEPTH visits the contents before their folder, which must be empty to be removed. FTW_PHYS
// keeps the walk from following links, so a link in the folder is removed and its target stays.
void remove_temp_folder()
{
    if (g_temp_folder.empty() || ::getpid() != g_temp_owner) return;
    ::nftw(g_temp_folder.c_str(), remove_one, 16, FTW_DEPTH | FTW_PHYS);
}

std::string make_temp_folder()
{
    std::string bases[2];
    const char* env = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, since its meaning would change with the working directory. If
    // the TMPDIR folder cannot be used, the loop goes on to /tmp.
    if (env && env[0] == '/') bases[0] = env;
    bases[1] = "/tmp";
    for (const std::string& base : bases) {
        if (base.empty()) continue;
        std::string templ = base;
        while (templ.size() > 1 && templ.back() == '/') templ.pop_back();
        if (templ != "/") templ += '/';
        templ += "quorvel-XXXXXX";
        // mkdtemp writes the chosen letters over the X's in place, so templ holds the real name
        // afterwards.
        if (::mkdtemp(templ.data())) {
            ::chmod(templ.c_str(), 0700);
            // Stored without the trailing slash that the caller gets. The handler is registered
            // only once there is a folder to remove.
            g_temp_folder = templ;
            g_temp_owner = ::getpid();
            std::atexit(remove_temp_folder);
            return templ + "/";
        }
    }
    // No folder could be made: answer with a folder below a character
    // device, under which every create fails, rather than with a shared or
    // relative place.
    std::fprintf(stderr, "quorvel: cannot create a private temporary folder: %s\n",
                 std::strerror(errno));
    return "/dev/null/quorvel-no-temp/";
}

// Goes on after short writes and interrupted calls; true means that every byte was accepted.
bool write_all(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Atomic, so that threads writing at the same moment draw different numbers for their temporary
// names.
std::atomic<unsigned> g_temp_counter{0};

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name)
{
    return match_from(pattern, 0, name, 0);
}

std::vector<DirEntry> list_matching(std::string_view posix_pattern)
{
    std::vector<DirEntry> out;
    std::size_t slash = posix_pattern.rfind('/');
    std::string folder;
    std::string_view pattern = posix_pattern;
    if (slash != std::string_view::npos) {
        folder = std::string(posix_pattern.substr(0, slash + 1));
        pattern = posix_pattern.substr(slash + 1);
        folder = find_existing_nocase(folder);
    }
    // A pattern ending in "/" names no entry and gives an empty list.
    if (pattern.empty()) return out;
    // As find-first does, a pattern ending in ".*" also matches names that
    // have no extension ("*.*" lists everything).
    std::string_view no_ext;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        no_ext = pattern.substr(0, pattern.size() - 2);

    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return out;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        bool match = wildcard_match(pattern, name) ||
                     (!no_ext.empty() && name.find('.') == std::string::npos &&
                      wildcard_match(no_ext, name));
        if (!match) continue;
        struct stat st;
        // An entry that disappeared after readdir named it is skipped and does not fail the
        // listing.
        if (!stat_entry(folder + name, st)) continue;
        out.push_back(entry_from_stat(std::move(name), st));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

// Uses stat alone, so a dangling link counts as missing here although list_matching shows it. out
// is written only on success.
bool file_info(std::string_view posix_path, DirEntry& out)
{
    struct stat st;
    std::string path(posix_path);
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    out = entry_from_stat(last_component(path), st);
    return true;
}

bool file_exists(std::string_view posix_path)
{
    struct stat st;
    std::string path(posix_path);
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool is_directory(std::string_view posix_path)
{
    struct stat st;
    std::string path(posix_path);
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_writable_folder(std::string_view posix_path)
{
    const std::string path(posix_path);
    // Creating a name in a folder takes both write and search permission, hence the two bits.
    return is_directory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

FileTime file_write_time(std::string_view posix_path)
{
    DirEntry e;
    return file_info(posix_path, e) ? e.write_time : 0;
}

FileTime unix_to_file_time(std::int64_t seconds, std::int64_t nanoseconds)
{
    // 1601-01-01 to 1970-01-01: 11644473600 seconds.
    constexpr std::int64_t kEpochDelta = 11644473600LL;
    constexpr std::int64_t kMaxSeconds =
        static_cast<std::int64_t>(UINT64_MAX / 10000000ULL) - kEpochDelta - 1;
    if (seconds < -kEpochDelta) return 0;
    if (seconds > kMaxSeconds) return UINT64_MAX;
    // One second is 10000000 ticks, and part ticks are dropped: 1 s and 999 ns give 11644473601 *
    // 10000000 + 9.
    std::int64_t ticks = (seconds + kEpochDelta) * 10000000LL + nanoseconds / 100;
    return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

const std::string& private_temp_folder()
{
    // Initialised once, on the first call, even with several threads calling; a failed attempt is
    // therefore remembered too and not retried.
    static const std::string folder = make_temp_folder();
    return folder;
}

bool read_file(std::string_view posix_path, std::string& bytes)
{
    bytes.clear();
    std::string path(posix_path);
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Opening a folder for reading succeeds on POSIX systems, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size only saves reallocations. Reading goes on to the real end, so files that report
    // size 0, as many under /proc do, are read in full.
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // Callers never see the part read before the error.
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool write_file_atomic(std::string_view posix_path, std::string_view bytes)
{
    std::string target(posix_path);
    if (target.empty() || target.back() == '/') return false;

    // Writing through a symbolic link replaces the file it points to, not
    // the link.
    struct stat lst;
    if (::lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    std::size_t slash = target.rfind('/');
    // The temporary file shares the target's folder because rename works only within one file
    // system.
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    // The temporary file beside the target, created with O_EXCL so that an
    // existing file is never opened; mode 0666 lets the umask decide, as for
    // a newly created file.
    std::string temp;
    int fd = -1;
    // Only a taken name is worth another try; other errors, such as a missing folder, end the call
    // at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        unsigned n = g_temp_counter.fetch_add(1);
        unsigned long stamp = static_cast<unsigned long>(std::time(nullptr));
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%lx.tmp", static_cast<long>(::getpid()), n,
                      stamp);
        temp = folder + "." + base + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    struct stat st;
    bool ok = true;
    // The old mode is applied while the temporary file is still empty, before any contents go in.
    // A folder at the target sets ok to false, so the failure path below removes the temporary
    // file.
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) ok = false;
        else ::fchmod(fd, st.st_mode & 07777);  // keep the mode of the file replaced
    }
    ok = ok && write_all(fd, bytes);
    // Contents reach the disk before the rename, so that after a crash the name does not lead to a
    // file with missing data.
    ok = ok && ::fsync(fd) == 0;
    // Not part of the ok chain, because the descriptor must be closed after a failure too.
    if (::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        // unlink may overwrite errno, and the caller should see the error of the step that failed.
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // Make the rename itself durable (best effort).
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace platform
