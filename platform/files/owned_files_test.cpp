/*
 * Exercises creating, identifying and removing files and folders against real entries in a
 * ScratchFolder that each test makes for itself. Results are checked on disk as well as by return
 * value: exists and mode_of look at the entry itself, and read_text shows whether contents
 * survived. In the remove_folder_tree calls the second argument admits read-only entries and the
 * third asks for the folder itself to go too. An optional fourth argument is a FileIdentity taken
 * earlier, which the folder must still match.
 */
#include "platform/files/owned_files.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using test::ScratchFolder;
using test::make_dir;
using test::read_text;
using test::write_text;

// Uses lstat, so a symbolic link counts as existing even when its target does not; the link checks
// below depend on that.
bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Gives the permission bits with setuid, setgid and sticky, or 0 when lstat fails, so a missing
// entry cannot pass for 0600 or 0700.
mode_t mode_of(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(OwnedFiles, UniqueFilesAreNewPrivateAndKeepTheirExtension)
{
    ScratchFolder dir;
    FileIdentity id;
    std::string a = create_unique_file(dir.path(), "ER", ".tmp", &id);
    std::string b = create_unique_file(dir.path(), "ER", ".tmp");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(a.rfind(dir.path() + "ER", 0), 0u);
    EXPECT_EQ(a.substr(a.size() - 4), ".tmp");
    EXPECT_EQ(mode_of(a), 0600u);
    // The identity handed out at creation must equal one looked up later by name, or the ownership
    // check in remove_folder_tree could not recognise its own folder.
    FileIdentity again;
    ASSERT_TRUE(entry_identity(a, again));
    EXPECT_EQ(id, again);
    EXPECT_FALSE(id.empty());
    // Names that would leave the folder, and folders that do not exist.
    EXPECT_EQ(create_unique_file(dir.path(), "../x", ".tmp"), "");
    EXPECT_EQ(create_unique_file(dir.path(), "x", "/../y"), "");
    EXPECT_EQ(create_unique_file(dir / "missing", "x", ""), "");

    std::string folder = create_unique_folder(dir.path(), "MM", &id);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(mode_of(folder), 0700u);
    ASSERT_TRUE(entry_identity(folder, again));
    EXPECT_EQ(id, again);
}

TEST(OwnedFiles, RemovalNeverFollowsSymbolicLinks)
{
    ScratchFolder dir;
    make_dir(dir / "outside");
    write_text(dir / "outside/keep.txt", "precious");
    make_dir(dir / "work");
    make_dir(dir / "work/sub");
    write_text(dir / "work/a.txt", "a");
    write_text(dir / "work/sub/b.txt", "b");
    // One link leads to a folder and one to a file, at different depths, so both kinds are met
    // during the walk.
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "work/link_to_folder").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside/keep.txt").c_str(), (dir / "work/sub/link_to_file").c_str()), 0);

    EXPECT_EQ(remove_folder_tree(dir / "work", true, true), TreeRemoval::Done);
    EXPECT_FALSE(exists(dir / "work"));
    EXPECT_EQ(read_text(dir / "outside/keep.txt"), "precious");

    // A link standing where the folder was expected is not a folder.
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "alias").c_str()), 0);
    EXPECT_EQ(remove_folder_tree(dir / "alias", true, true), TreeRemoval::NotFolder);
    EXPECT_TRUE(exists(dir / "outside/keep.txt"));
    EXPECT_TRUE(exists(dir / "alias"));
}

TEST(OwnedFiles, RemovalResults)
{
    ScratchFolder dir;
    write_text(dir / "file", "x");
    EXPECT_EQ(remove_folder_tree(dir / "missing", true, true), TreeRemoval::Missing);
    // A missing parent gives the same answer as a missing last component.
    EXPECT_EQ(remove_folder_tree(dir / "missing/deeper", true, true), TreeRemoval::Missing);
    EXPECT_EQ(remove_folder_tree(dir / "file", true, true), TreeRemoval::NotFolder);
    EXPECT_TRUE(exists(dir / "file"));

    // The folder's contents only, without the folder.
    make_dir(dir / "keep");
    write_text(dir / "keep/x", "x");
    // The path ends in a slash here, and the false keeps the emptied folder.
    EXPECT_EQ(remove_folder_tree(dir / "keep/", true, false), TreeRemoval::Done);
    EXPECT_TRUE(exists(dir / "keep"));
    EXPECT_FALSE(exists(dir / "keep/x"));
}

TEST(OwnedFiles, ReadOnlyEntriesOnlyWhenIncluded)
{
    ScratchFolder dir;
    make_dir(dir / "t");
    // The folder needs its file before its mode drops to 0500, since an ordinary user could not
    // add one afterwards.
    make_dir(dir / "t/locked");
    write_text(dir / "t/locked/inner", "i");
    write_text(dir / "t/ro", "r");
    write_text(dir / "t/rw", "w");
    ::chmod((dir / "t/ro").c_str(), 0400);
    ::chmod((dir / "t/locked").c_str(), 0500);

    // Deleting a file needs write permission on its folder, not on the file, so the system alone
    // would let t/ro go; it stays because of the false. Done is returned although entries remain,
    // so callers cannot take it to mean that the folder is gone.
    EXPECT_EQ(remove_folder_tree(dir / "t", false, true), TreeRemoval::Done);
    EXPECT_TRUE(exists(dir / "t/ro"));
    EXPECT_TRUE(exists(dir / "t/locked/inner"));  // the read-only folder is left whole
    EXPECT_FALSE(exists(dir / "t/rw"));
    EXPECT_TRUE(exists(dir / "t"));  // not empty, so it stays

    EXPECT_EQ(remove_folder_tree(dir / "t", true, true), TreeRemoval::Done);
    EXPECT_FALSE(exists(dir / "t"));

    // A read-only folder itself.
    make_dir(dir / "r");
    write_text(dir / "r/x", "x");
    ::chmod((dir / "r").c_str(), 0500);
    // When the top folder itself is read-only the answer is ReadOnly, not Done, and its contents
    // stay.
    EXPECT_EQ(remove_folder_tree(dir / "r", false, true), TreeRemoval::ReadOnly);
    EXPECT_TRUE(exists(dir / "r/x"));
    EXPECT_EQ(remove_folder_tree(dir / "r", true, true), TreeRemoval::Done);
    EXPECT_FALSE(exists(dir / "r"));
}

TEST(OwnedFiles, AFolderThatIsNotTheRememberedOneIsLeftAlone)
{
    ScratchFolder dir;
    FileIdentity made;
    std::string work = create_unique_folder(dir.path(), "MM", &made);
    ASSERT_FALSE(work.empty());
    // Someone replaces the folder by another of the same name (made while
    // the first still existed, so it cannot have the same inode).
    make_dir(dir / "other");
    write_text(dir / "other/theirs", "t");
    // rmdir works only on an empty folder, so this also shows that nothing was put into the new
    // one.
    ASSERT_EQ(::rmdir(work.c_str()), 0);
    ASSERT_EQ(::rename((dir / "other").c_str(), work.c_str()), 0);
    // The path is right but the identity is that of the removed folder, so nothing inside may be
    // touched. With the identity read afresh below, the same call succeeds.
    EXPECT_EQ(remove_folder_tree(work, true, true, &made), TreeRemoval::NotOurs);
    EXPECT_EQ(read_text(work + "/theirs"), "t");

    FileIdentity now;
    ASSERT_TRUE(entry_identity(work, now));
    EXPECT_EQ(remove_folder_tree(work, true, true, &now), TreeRemoval::Done);
    EXPECT_FALSE(exists(work));
}

TEST(OwnedFiles, NewFilesNeverReplaceOrFollow)
{
    ScratchFolder dir;
    EXPECT_EQ(write_new_file(dir / "a.bin", "abc", 3), 0);
    EXPECT_EQ(read_text(dir / "a.bin"), "abc");
    EXPECT_EQ(mode_of(dir / "a.bin"), 0600u);
    // The result is 0 or an errno value; a taken name gives EEXIST and the old bytes stay.
    EXPECT_EQ(write_new_file(dir / "a.bin", "xyz", 3), EEXIST);
    EXPECT_EQ(read_text(dir / "a.bin"), "abc");
    // A link planted at the name is not followed.
    ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
    // The link dangles, so following it would create target; the lstat in exists then shows that
    // it did not appear.
    EXPECT_NE(write_new_file(dir / "link", "x", 1), 0);
    EXPECT_FALSE(exists(dir / "target"));
    EXPECT_EQ(write_new_file(dir / "missing/a.bin", "x", 1), ENOENT);
}

}  // namespace
}  // namespace platform
