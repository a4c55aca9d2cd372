// Files and folders for plug-ins and the program: whether a file exists,
// directory listings sorted by name, the temporary folder, starting
// programs and opening documents.  Paths are stored paths (CP932, "\").
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_paths.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/process/open_document.h"
#include "platform/process/program_start.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kPathLimit = 1024;  // texts of up to 1,023 characters

// The posix form of a stored path or pattern whose first match is wanted.
bool first_match(const char* stored, platform::DirEntry& entry, std::string& posix)
{
    posix = platform::resolve_stored_path(stored);
    if (posix.find_first_of("*?") == std::string::npos)
        return platform::file_info(posix, entry);
    const std::vector<platform::DirEntry> found = platform::list_matching(posix);
    if (found.empty()) return false;
    entry = found.front();
    const size_t slash = posix.find_last_of('/');
    posix = (slash == std::string::npos ? std::string() : posix.substr(0, slash + 1)) + entry.name;
    return true;
}

// Last-write date of a file time in local time as yyyymmdd.
int small_services_files_local_date(platform::FileTime t)
{
    const std::int64_t seconds = static_cast<std::int64_t>(t / 10000000u) - 11644473600LL;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool small_services_files_ends_with_separator(const std::string& d)
{
    return !d.empty() && host_is_backslash_at(d.c_str(), static_cast<int>(d.size()) - 1);
}

}  // namespace

int host_file_exists(const char* path)
{
    if (path == nullptr || path[0] == '\0') return 0;
    platform::DirEntry entry;
    std::string posix;
    return first_match(path, entry, posix) && !entry.is_dir ? 1 : 0;
}

int host_run_program(const char* path, const char* parameters)
{
    if (path == nullptr || std::strlen(path) >= 512) return 0;
    char drive[kPathLimit], folder[kPathLimit], name[kPathLimit], extension[kPathLimit];
    host_split_path_into(path, drive, folder, name, extension);
    if (name[0] == '\0' || extension[0] == '\0' || host_file_exists(path) != 1) return 0;
    const std::string posix = platform::resolve_stored_path(path);
    // A program is started from an argument list; any other file only when
    // it is a plain document, with the desktop's viewer.
    if (platform::is_program_file(posix))
        return platform::start_program(posix, platform::split_arguments(parameters != nullptr ? parameters : ""))
                   ? 1 : 0;
    if (!platform::is_document_name(posix)) return 0;
    return platform::open_document(posix) ? 1 : 0;
}

namespace {

// A drawing file of the program itself (".gyw" or ".gyp", any case).
bool small_services_files_own_drawing(const std::string& posix)
{
    const size_t dot = posix.find_last_of('.');
    if (dot == std::string::npos || posix.find('/', dot) != std::string::npos) return false;
    const std::string ext = posix.substr(dot);
    return host_compare_nocase(ext.c_str(), ".gyw") == 0 || host_compare_nocase(ext.c_str(), ".gyp") == 0;
}

}  // namespace

int host_open_document(const char* folder, const char* name, int mode)
{
    const std::string path = std::string(folder != nullptr ? folder : "") + (name != nullptr ? name : "");
    if (path.size() >= kPathLimit || (mode != 0 && mode != 1)) return 0;
    if (host_file_exists(path.c_str()) != 1) return 0;
    const std::string posix = platform::resolve_stored_path(path);
    // The program's own drawings open in a second copy of the program,
    // started with the file as its one argument.
    if (small_services_files_own_drawing(posix)) {
        const std::vector<std::string> args{platform::utf8_to_cp932(posix)};
        return platform::start_program(host_program_folder() + "quorvel", args) ? 33 : 0;
    }
    if (!platform::is_document_name(posix) || platform::is_program_file(posix)) return 31;
    return platform::open_document(posix) ? 33 : 0;
}

int host_list_directory(int count, char** names, int* dates, int* sizes, const char* folder,
                        const char* pattern, const char* select, int* selected)
{
    if (selected != nullptr) *selected = -1;
    if (names == nullptr || count <= 0) return 0;
    for (int i = 0; i < count; ++i) {
        names[i] = host_string_assign(names[i], "", nullptr, 0);
        if (dates != nullptr) dates[i] = 0;
        if (sizes != nullptr) sizes[i] = 0;
    }
    const std::string joined = std::string(folder != nullptr ? folder : "") +
                               (pattern != nullptr ? pattern : "");
    if (joined.size() >= kPathLimit) return 0;
    char drive[kPathLimit], part[kPathLimit];
    host_split_path_into(joined.c_str(), drive, part, nullptr, nullptr);
    std::string search = std::string(drive) + part;
    if (!search.empty() && !small_services_files_ends_with_separator(search)) search += "\\";
    search += pattern != nullptr ? pattern : "";

    int c = 0;
    for (const platform::DirEntry& e : platform::list_matching(platform::to_posix_path(search))) {
        if (c >= count) break;
        if (e.is_dir || e.name == "." || e.name == "..") continue;
        names[c] = host_string_assign(names[c], platform::utf8_to_cp932(e.name).c_str(), nullptr, 0);
        if (sizes != nullptr) sizes[c] = static_cast<int>(static_cast<uint32_t>(e.size));
        if (dates != nullptr) dates[c] = small_services_files_local_date(e.write_time);
        ++c;
    }

    // Duplicates out and ascending order of names ignoring case, in one
    // pass of an exchange sort.
    auto swap_entries = [&](int i, int j) {
        std::swap(names[i], names[j]);
        if (dates != nullptr) std::swap(dates[i], dates[j]);
        if (sizes != nullptr) std::swap(sizes[i], sizes[j]);
    };
    for (int i = 0; i < c; ++i) {
        for (int j = i + 1; j < c;) {
            if (host_compare_nocase(names[j], names[i]) == 0) {
                host_string_free(names[j]);
                names[j] = names[c - 1];
                if (dates != nullptr) dates[j] = dates[c - 1];
                if (sizes != nullptr) sizes[j] = sizes[c - 1];
                names[c - 1] = nullptr;
                if (dates != nullptr) dates[c - 1] = -1;
                if (sizes != nullptr) sizes[c - 1] = -1;
                --c;
                continue;  // the entry now at j is examined again
            }
            if (host_compare_nocase(names[i], names[j]) > 0) swap_entries(i, j);
            ++j;
        }
    }
    if (selected != nullptr && select != nullptr) {
        for (int i = 0; i < c; ++i) {
            if (host_compare_nocase(names[i], select) == 0) {
                *selected = i;
                break;
            }
        }
    }
    return c;
}

int host_make_temp_folder(char* buffer, int length)
{
    if (buffer == nullptr) return 0;
    if (length <= 0) length = 1000;
    const std::string posix = platform::private_temp_folder() + "Quorvel_tmp/";
    std::string stored = platform::to_stored_path(posix);
    if (!stored.empty() && stored.back() != '\\') stored += '\\';
    if (!platform::make_folders(posix) || stored.size() + 1 > static_cast<size_t>(length)) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, stored.c_str(), stored.size() + 1);
    return 1;
}

int host_register_com_server(const char*, int) { return 0; }
