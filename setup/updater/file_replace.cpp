#include "setup/updater/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/files/file_copies.h"

namespace updater {

bool IsElfFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char magic[4] = {};
    const bool elf = ::read(fd, magic, 4) == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' &&
                     magic[3] == 'F';
    ::close(fd);
    return elf;
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos || slash + 1 >= target.size()) return false;
    const std::string folder = target.substr(0, slash + 1);
    const std::string name = target.substr(slash + 1);
    mode_t mode = 0644;
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return false;
        if (S_ISREG(old.st_mode)) mode = old.st_mode & 0777;
        else if (IsElfFile(source)) mode = 0755;
    } else if (IsElfFile(source)) {
        mode = 0755;
    }
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::string temp;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        temp = folder + "." + name + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = platform::copy_descriptor_bytes(in, out) && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool SetFileStamp(const std::string& path, int date, int time)
{
    std::tm t{};
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_hour = time / 10000;
    t.tm_min = time / 100 % 100;
    t.tm_sec = time % 100;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    if (when == static_cast<std::time_t>(-1)) return false;
    struct timespec times[2];
    times[0].tv_sec = when;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool FileStamp(const std::string& path, int& date, int& time)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::tm t{};
    const std::time_t when = st.st_mtime;
    if (localtime_r(&when, &t) == nullptr) return false;
    date = (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
    return true;
}

}  // namespace updater
