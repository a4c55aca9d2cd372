/*
 * Installs a fetched file under its target name and converts between file times and the lists'
 * numeric stamps. ReplaceFile() chooses the permission bits and leaves the copying to
 * place_file_copy(). It sets no stamp: that is a separate step with SetFileStamp(), and
 * FileStamp() reads the time back in the same form.
 */
#include "setup/updater/file_replace.h"

#include "platform/files/file_age.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_entries.h"
#include "platform/files/regular_file_read.h"

namespace updater {

bool IsElfFile(const std::string& path)
{
    std::string magic;
    return platform::read_regular_file_prefix(path, 4, magic) == platform::FileReadStatus::kOk &&
           magic == std::string_view("\x7F" "ELF", 4);
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    platform::PlacedCopy how;
    how.mode = 0644;
    unsigned old_mode = 0;
    switch (platform::entry_kind(target, &old_mode)) {
    case platform::EntryKind::kFolder: return false;
    case platform::EntryKind::kRegular: how.mode = static_cast<int>(old_mode); break;
    // No regular file to take the mode from, so the source's own first bytes decide.
    default:
        if (IsElfFile(source)) how.mode = 0755;
        break;
    }
    return platform::place_file_copy(source, target, how);
}

bool SetFileStamp(const std::string& path, int date, int time)
{
    // 20080301 and 93000 split into 2008, 3, 1 and 9, 30, 0.
    const platform::LocalMoment m{date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100};
    return platform::set_file_write_time(path, m);
}

bool FileStamp(const std::string& path, int& date, int& time)
{
    platform::LocalMoment m{};
    if (!platform::file_write_moment(path, m)) return false;
    date = m.year * 10000 + m.month * 100 + m.day;
    time = m.hour * 10000 + m.minute * 100 + m.second;
    return true;
}

}  // namespace updater
