/*
 * Runs the reading and replacing classes against real files in a scratch folder. The replacing
 * tests look at the target's contents and at the number of entries in its folder, where a leftover
 * temporary file would show as one too many. Uncommitted files go out of scope before those
 * checks, because the destructor does the removal. The last test changes a limit and a signal
 * handler of the whole process and restores both before its expectations.
 */
#include "platform/storage/stream_files.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using test::ScratchFolder;
using test::make_dir;
using test::read_text;
using test::write_text;

// Skips "." and ".." but counts a hidden name such as ".tmp", so a temporary file with a leading
// dot is noticed too. A folder that cannot be opened gives 0, which fails a check for 1.
int entries_in(const std::string& folder)
{
    int n = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.' || (e->d_name[1] != '\0' && e->d_name[1] != '.');
        ::closedir(d);
    }
    return n;
}

TEST(InputFile, OnlyOrdinaryFilesAndNeverPastTheirSize)
{
    ScratchFolder dir;
    write_text(dir / "a", "0123456789");
    InputFile f;
    ASSERT_TRUE(f.open(dir / "a"));
    EXPECT_EQ(f.size(), 10u);
    char buf[16] = {};
    // From offset 7 only 3 of the 10 bytes remain, though 16 are asked for. At or past the end the
    // answer is 0, not the -1 of a failure.
    EXPECT_EQ(f.read_at(7, buf, 16), 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(f.read_at(10, buf, 4), 0);
    EXPECT_EQ(f.read_at(99, buf, 4), 0);

    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {{dir / "missing", ENOENT}, {dir.path(), EISDIR}, {"/dev/zero", EINVAL}};
    for (const Case& c : cases) {
        InputFile g;
        EXPECT_FALSE(g.open(c.path)) << c.path;
        EXPECT_EQ(g.error(), c.error) << c.path;
    }
}

TEST(ReplacingFile, TheTargetChangesOnlyOnCommit)
{
    ScratchFolder dir;
    write_text(dir / "plan.gyz", "old");
    ::chmod((dir / "plan.gyz").c_str(), 0640);
    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(dir / "plan.gyz"));
        ASSERT_TRUE(f.write_at(0, "new contents", 12));
        // Bytes 4 to 7, "cont", become "CONT"; the four bytes before and after them stay.
        ASSERT_TRUE(f.write_at(4, "CONT", 4));  // written over at a position
        EXPECT_EQ(read_text(dir / "plan.gyz"), "old");
        ASSERT_TRUE(f.commit());
    }
    EXPECT_EQ(read_text(dir / "plan.gyz"), "new CONTents");
    struct stat st;
    ASSERT_EQ(::stat((dir / "plan.gyz").c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries_in(dir.path()), 1);

    {
        ReplacingFile f;
        ASSERT_TRUE(f.open(dir / "plan.gyz"));
        ASSERT_TRUE(f.write_at(0, "half", 4));
    }  // not committed: nothing changes, no temporary file stays
    EXPECT_EQ(read_text(dir / "plan.gyz"), "new CONTents");
    EXPECT_EQ(entries_in(dir.path()), 1);

    // Through a link the file it points to is replaced.
    ASSERT_EQ(::symlink((dir / "plan.gyz").c_str(), (dir / "link.gyz").c_str()), 0);
    ReplacingFile g;
    ASSERT_TRUE(g.open(dir / "link.gyz"));
    ASSERT_TRUE(g.write_at(0, "via link", 8));
    ASSERT_TRUE(g.commit());
    EXPECT_EQ(read_text(dir / "plan.gyz"), "via link");
    struct stat lst;
    // stat() would follow the link and describe plan.gyz instead.
    ASSERT_EQ(::lstat((dir / "link.gyz").c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
}

TEST(ReplacingFile, TargetsThatAreNeverReplaced)
{
    ScratchFolder dir;
    make_dir(dir / "folder");
    write_text(dir / "locked", "keep");
    ::chmod((dir / "locked").c_str(), 0444);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir / "folder", EISDIR}, {"/dev/null", EINVAL}, {dir / "missing/x", ENOENT}, {dir / "folder/", EISDIR},
    };
    for (const Case& c : cases) {
        ReplacingFile f;
        EXPECT_FALSE(f.open(c.path)) << c.path;
        EXPECT_EQ(f.error(), c.error) << c.path;
    }
    // Root passes permission checks, so the refusal can be expected of other users only.
    if (::geteuid() != 0) {
        ReplacingFile f;
        EXPECT_FALSE(f.open(dir / "locked"));
        EXPECT_EQ(f.error(), EACCES);
    }
    EXPECT_EQ(read_text(dir / "locked"), "keep");
}

TEST(ReplacingFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    ScratchFolder dir;
    write_text(dir / "plan.gyz", "old");
    // A file size limit makes writes fail as on a full disk.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; with the signal ignored, the write fails
    // with EFBIG instead.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Starts as true so that a failed open, which skips the write, does not pass for the expected
    // failure.
    bool wrote = true;
    int error = 0;
    {
        ReplacingFile f;
        if (f.open(dir / "plan.gyz")) {
            // Twice the limit: the system may still store the first 4096 bytes, and the write of
            // the rest fails.
            std::string block(8192, 'x');
            wrote = f.write_at(0, block.data(), block.size());
            error = f.error();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(read_text(dir / "plan.gyz"), "old");
    EXPECT_EQ(entries_in(dir.path()), 1);
}

}  // namespace
}  // namespace platform
