/*
 * Finds undo snapshots by the local date of their last write and removes them. Dates are plain
 * yyyymmdd integers, so comparing the numbers compares the dates, even with a bound such as
 * 20270231. The deletion works from the finished list of the search.
 */
#include "main/fileops/undo/undo_cleanup.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "main/host/state/host_date.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// Last-write date of a file time in local time as yyyymmdd.
int local_date(platform::FileTime t)
{
    // File times count 100 ns steps from 1601; the division gives seconds, and 11644473600 is the
    // number of seconds from there to 1970.
    const std::int64_t seconds = static_cast<std::int64_t>(t / 10000000u) - 11644473600LL;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

int date_days_before_from(int today, int days, int* year, int* month, int* day)
{
    // With 20270110 and 41 days, d starts at -31 and borrows two months to reach 31; m falls to -1
    // and borrows a year to become 11, giving 20261131.
    int y = today / 10000, m = today / 100 % 100, d = today % 100 - days;
    while (d <= 0) {
        d += 31;
        --m;
    }
    while (m <= 0) {
        m += 12;
        --y;
    }
    if (year != nullptr) *year = y;
    if (month != nullptr) *month = m;
    if (day != nullptr) *day = d;
    return y * 10000 + m * 100 + d;
}

int date_days_before(int days, int* year, int* month, int* day)
{
    return date_days_before_from(host_today_yyyymmdd(0), days, year, month, day);
}

std::vector<std::string> undo_old_snapshots(const char* folder, int cutoff)
{
    std::vector<std::string> found;
    const std::string pattern = platform::resolve_stored_path(std::string(folder != nullptr ? folder : "") + "UNDO_*.GYW");
    const std::string::size_type slash = pattern.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    for (const platform::DirEntry& e : platform::list_matching(pattern)) {
        if (e.is_dir || e.name == "." || e.name == "..") continue;
        if (local_date(e.write_time) <= cutoff) found.push_back(dir + e.name);
    }
    return found;
}

int undo_delete_old_snapshots(const char* folder, int cutoff)
{
    // A file that cannot be removed is not counted, and the rest are still tried.
    int deleted = 0;
    // remove() takes a symbolic link itself away, never what it points to.
    for (const std::string& path : undo_old_snapshots(folder, cutoff))
        if (std::remove(path.c_str()) == 0) ++deleted;
    return deleted;
}
