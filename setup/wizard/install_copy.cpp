#include "setup/wizard/install_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files/canonical_path.h"
#include "platform/files/file_copies.h"

namespace wizard {
namespace {

void copy_note_failure(CopyReport& report, const std::string& path)
{
    if (report.failures++ == 0) report.first_failure = path;
}

void copy_tree(const std::string& root, const std::string& source, const std::string& target,
               const CopyProgress& progress, CopyReport& report)
{
    DIR* dir = ::opendir(source.c_str());
    if (dir == nullptr) {
        copy_note_failure(report, source);
        return;
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    for (const std::string& n : names) {
        const std::string from = source + n;
        const std::string to = target + n;
        struct stat st {};
        if (::lstat(from.c_str(), &st) != 0) {
            copy_note_failure(report, from);
        } else if (S_ISDIR(st.st_mode)) {
            if (EnsureSubfolder(target, n)) copy_tree(root, from + "/", to + "/", progress, report);
            else copy_note_failure(report, to);
        } else if (S_ISLNK(st.st_mode)) {
            // A link keeps its text, and only when it leads inside the tree.
            std::string where(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
            const ssize_t len = ::readlink(from.c_str(), where.data(), where.size());
            const std::string resolved = platform::canonical_path(from);
            if (len <= 0 || resolved.empty() ||
                (resolved != root.substr(0, root.size() - 1) && !platform::path_is_inside(resolved, root))) {
                copy_note_failure(report, from);
                continue;
            }
            where.resize(static_cast<size_t>(len));
            if (progress) progress(to);
            ::unlink(to.c_str());
            if (::symlink(where.c_str(), to.c_str()) != 0) copy_note_failure(report, to);
            else ++report.files;
        } else if (S_ISREG(st.st_mode)) {
            if (progress) progress(to);
            if (CopyOneFile(from, to)) ++report.files;
            else copy_note_failure(report, from);
        } else {
            copy_note_failure(report, from);
        }
    }
}

}  // namespace

bool EnsureSubfolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder[0] != '/' || name.empty() || name.find('/') != std::string::npos) return false;
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += name;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyOneFile(const std::string& source, const std::string& target)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const size_t slash = target.rfind('/');
    const std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".setup-" +
                             std::to_string(::getpid());
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // Owner-writable, the execute bits kept, no set-id or sticky bit.
    const mode_t mode = (st.st_mode & 0777) | 0600;
    bool ok = platform::copy_descriptor_bytes(in, out) && ::fchmod(out, mode) == 0;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::futimens(out, times) == 0;
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

CopyReport CopyFolderTree(const std::string& source, const std::string& target, const CopyProgress& progress)
{
    CopyReport report;
    std::string root = platform::canonical_path(source);
    if (root.empty()) {
        copy_note_failure(report, source);
        return report;
    }
    root += '/';
    copy_tree(root, source, target, progress, report);
    return report;
}

}  // namespace wizard
