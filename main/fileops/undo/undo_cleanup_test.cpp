// Deleting old snapshot files by date: the 31-day-month bound, the files
// on or before the cut-off (times set with utimensat), folders and other
// names left alone, and the count of files really deleted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "main/fileops/undo/undo_cleanup.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

TEST(UndoDates, EveryMonthCountsThirtyOneDays)
{
    struct Case {
        int today, days, expected;
    } cases[] = {
        {20270305, 10, 20270226},  // the 5th of March, 10 days before
        {20270305, 5, 20270231},   // the 31st of February stands as a bound
        {20270305, 4, 20270301},
        {20270110, 10, 20261231},  // over the year's end
        {20270110, 41, 20261131},
        {20270110, 400, 20251213},
        {20270101, 3720, 20170101},  // the longest age the panel allows
    };
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(date_days_before_from(c.today, c.days, &y, &m, &d), c.expected) << c.today << " " << c.days;
        EXPECT_EQ(y * 10000 + m * 100 + d, c.expected);
    }
    EXPECT_EQ(date_days_before_from(20270305, 10, nullptr, nullptr, nullptr), 20270226);
}

// Sets a file's last write to noon of a local date (yyyymmdd).
void set_date(const std::string& path, int yyyymmdd)
{
    std::tm t{};
    t.tm_year = yyyymmdd / 10000 - 1900;
    t.tm_mon = yyyymmdd / 100 % 100 - 1;
    t.tm_mday = yyyymmdd % 100;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

std::vector<std::string> names(std::vector<std::string> paths)
{
    for (std::string& p : paths) p = p.substr(p.rfind('/') + 1);
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(UndoCleanup, OnlySnapshotFilesOnOrBeforeTheCutOffGo)
{
    platform::test::ScratchFolder scratch;
    const std::string dir = scratch.path();
    struct File {
        const char* name;
        int date;
        bool stays;
    } files[] = {
        {"UNDO_123456_0000.GYW", 20270220, false},  // older
        {"UNDO_123456_0001.GYW", 20270226, false},  // on the cut-off day
        {"undo_654321_0003.gyw", 20270101, false},  // another run, any case
        {"UNDO_123456_0002.GYW", 20270227, true},   // newer
        {"UNDO_123456_0000.LAY", 20270101, true},   // not a snapshot
        {"plan.gyw", 20270101, true},
    };
    for (const File& f : files) {
        platform::test::write_text(dir + f.name, "x");
        set_date(dir + f.name, f.date);
    }
    platform::test::make_dir(dir + "UNDO_1_0000.GYW");  // a folder with the name: stays
    set_date(dir + "UNDO_1_0000.GYW", 20270101);
    const std::string folder = platform::to_stored_path(dir);
    EXPECT_EQ(names(undo_old_snapshots(folder.c_str(), 20270226)),
              (std::vector<std::string>{"UNDO_123456_0000.GYW", "UNDO_123456_0001.GYW", "undo_654321_0003.gyw"}));
    EXPECT_EQ(undo_delete_old_snapshots(folder.c_str(), 20270226), 3);
    for (const File& f : files) EXPECT_EQ(platform::file_exists(dir + f.name), f.stays) << f.name;
    EXPECT_TRUE(platform::is_directory(dir + "UNDO_1_0000.GYW"));
    EXPECT_EQ(undo_delete_old_snapshots(folder.c_str(), 20270226), 0);
}

TEST(UndoCleanup, TheCountIsOfFilesReallyDeleted)
{
    platform::test::ScratchFolder scratch;
    const std::string dir = scratch.path() + "undo/";
    platform::test::make_dir(dir);
    for (const char* name : {"UNDO_1_0000.GYW", "UNDO_1_0001.GYW"}) {
        platform::test::write_text(dir + name, "x");
        set_date(dir + name, 20200101);
    }
    const std::string folder = platform::to_stored_path(dir);
    ASSERT_EQ(undo_old_snapshots(folder.c_str(), 20270101).size(), 2u);
    // A folder that may not be written: nothing can be deleted.
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(undo_delete_old_snapshots(folder.c_str(), 20270101), 0);
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
    EXPECT_EQ(undo_delete_old_snapshots(folder.c_str(), 20270101), 2);
}

}  // namespace
