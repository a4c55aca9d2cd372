/*
 * Checks listings, time conversion, whole-file reading and writing and the temporary folder
 * against a real file system. Most cases build their files in a ScratchFolder and look at the
 * results through stat or a plain directory listing. The exit behaviour of the temporary folder
 * cannot be seen from inside one process, so that case forks children and inspects what they leave
 * once waitpid has returned.
 */
#include "platform/files/file_system.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>

namespace platform {
namespace {

// Keeps the order of the entries, so comparing the names also checks the sorting.
std::vector<std::string> names_of(const std::vector<DirEntry>& entries)
{
    std::vector<std::string> out;
    for (const DirEntry& e : entries) out.push_back(e.name);
    return out;
}

// Leaves the names in readdir order, which is unspecified; callers therefore compare a single name
// or just the count. Names starting with a dot are included, so a leftover temporary file would be
// noticed.
std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

TEST(FileSystem, WildcardMatch)
{
    // Among the pairs are an empty pattern, which matches only an empty name, and "a*b*c", which
    // needs the second "*" to pass over one "b" before it reaches "c".
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything.gyw", true},
        {"*", "", true},
        {"*.gyw", "plan.GYW", true},
        {"*.GYW", "plan.gyw", true},
        {"*.gyw", "plan.gyw.bak", false},
        {"*.gyw", "gyw", false},
        {"p?an.gyw", "plan.gyw", true},
        {"p?an.gyw", "pan.gyw", false},
        {"?", "表", true},            // "?" is one character, not one byte
        {"??", "表", false},
        {"図*.gyw", "図面1.gyw", true},
        {"*面?.gyw", "図面1.gyw", true},
        {"a*b*c", "aXXbYYbZc", true},
        {"a*b*c", "aXXbYYbZ", false},
        {"TOV_V3*.INI", "tov_v3ss.ini", true},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(FileSystem, ListMatching)
{
    test::ScratchFolder tmp;
    test::make_dir(tmp / "Drawings");
    test::write_text(tmp / "Drawings/B.gyw", "12345");
    test::write_text(tmp / "Drawings/a.GYW", "");
    test::write_text(tmp / "Drawings/c.txt", "");
    test::write_text(tmp / "Drawings/README", "");
    test::write_text(tmp / "Drawings/.hidden.gyw", "");
    test::write_text(tmp / "Drawings/表.gyw", "");
    // A folder whose name fits the pattern, to show that listings do not leave folders out.
    test::make_dir(tmp / "Drawings/sub.gyw");

    // Folder part matched ignoring case too.
    std::vector<DirEntry> gyw = list_matching(tmp / "DRAWINGS/*.gyw");
    // Byte order puts "." (0x2E) before "B" (0x42), capitals before small letters and the
    // multi-byte name last.
    EXPECT_EQ(names_of(gyw), (std::vector<std::string>{".hidden.gyw", "B.gyw", "a.GYW",
                                                        "sub.gyw", "表.gyw"}));
    ASSERT_EQ(gyw.size(), 5u);
    EXPECT_TRUE(gyw[0].is_hidden);
    EXPECT_EQ(gyw[1].size, 5u);
    EXPECT_FALSE(gyw[1].is_dir);
    EXPECT_FALSE(gyw[1].is_hidden);
    EXPECT_TRUE(gyw[3].is_dir);
    EXPECT_NE(gyw[1].write_time, 0u);

    // "*" lists "." and ".." as find-first does; "*.*" also names without a dot.
    std::vector<std::string> all = names_of(list_matching(tmp / "Drawings/*"));
    // Seven entries were made above; "." and ".." bring the count to nine.
    EXPECT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    EXPECT_EQ(names_of(list_matching(tmp / "drawings/*.*")).size(), 9u);
    // No name starting with "read" has a dot, so "README" is found only through the rule for names
    // without an extension.
    EXPECT_EQ(names_of(list_matching(tmp / "Drawings/read*.*")),
              (std::vector<std::string>{"README"}));
    // "?" stands for exactly one character, which leaves out "sub.gyw" and ".hidden.gyw" but keeps
    // the three-byte "表".
    EXPECT_EQ(names_of(list_matching(tmp / "Drawings/?.GYW")),
              (std::vector<std::string>{"B.gyw", "a.GYW", "表.gyw"}));

    EXPECT_TRUE(list_matching(tmp / "Drawings/*.dxf").empty());
    EXPECT_TRUE(list_matching(tmp / "Missing/*").empty());
    EXPECT_TRUE(list_matching(tmp / "Drawings/").empty());
}

TEST(FileSystem, FileInfoAndTimes)
{
    test::ScratchFolder tmp;
    test::write_text(tmp / "f.bin", "abc");
    // The first element is the access time, the second the write time that is checked below.
    struct timespec times[2] = {{0, 0}, {1700000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tmp / "f.bin").c_str(), times, 0), 0);

    DirEntry e;
    ASSERT_TRUE(file_info(tmp / "f.bin", e));
    EXPECT_EQ(e.name, "f.bin");
    EXPECT_EQ(e.size, 3u);
    EXPECT_FALSE(e.is_dir);
    EXPECT_FALSE(e.is_read_only);
    // The sum is the 1970 offset, 1700000000 seconds in ticks, and 123456789 ns / 100 with the
    // remainder dropped.
    EXPECT_EQ(e.write_time, 116444736000000000ULL + 17000000000000000ULL + 1234567ULL);
    EXPECT_EQ(file_write_time(tmp / "f.bin"), e.write_time);
    EXPECT_EQ(file_write_time(tmp / "missing"), 0u);
    EXPECT_FALSE(file_info(tmp / "missing", e));

    ::chmod((tmp / "f.bin").c_str(), 0444);
    // Mode 0444 has no owner write bit. The flag comes from the mode alone, so it is set even when
    // the tests run as root.
    ASSERT_TRUE(file_info(tmp / "f.bin", e));
    EXPECT_TRUE(e.is_read_only);

    EXPECT_TRUE(file_exists(tmp / "f.bin"));
    EXPECT_TRUE(file_exists(tmp.path()));
    EXPECT_FALSE(file_exists(tmp / "nope"));
    EXPECT_FALSE(file_exists(""));
    EXPECT_TRUE(is_directory(tmp.path()));
    EXPECT_FALSE(is_directory(tmp / "f.bin"));
    ASSERT_TRUE(file_info(tmp.path(), e));
    EXPECT_TRUE(e.is_dir);
    // Folders report 0 whatever size the file system gives them.
    EXPECT_EQ(e.size, 0u);
}

TEST(FileSystem, UnixToFileTime)
{
    EXPECT_EQ(unix_to_file_time(0, 0), 116444736000000000ULL);   // 1970-01-01
    EXPECT_EQ(unix_to_file_time(-11644473600LL, 0), 0u);         // 1601-01-01
    EXPECT_EQ(unix_to_file_time(-11644473601LL, 0), 0u);         // before: clamped
    EXPECT_EQ(unix_to_file_time(1, 999), 116444736010000009ULL);
    // The range check comes before the arithmetic, which this value would overflow.
    EXPECT_EQ(unix_to_file_time(INT64_MAX, 0), UINT64_MAX);       // no overflow
}

TEST(FileSystem, ReadAndAtomicWrite)
{
    test::ScratchFolder tmp;
    std::string path = tmp / "settings.ini";
    // The length is passed because the literal contains a zero byte, where the string would
    // otherwise end. The last two bytes are not valid UTF-8, so the contents must pass through
    // unchanged.
    std::string bytes("a\0b\r\n\x95\x5C", 7);
    ASSERT_TRUE(write_file_atomic(path, bytes));
    std::string got;
    ASSERT_TRUE(read_file(path, got));
    EXPECT_EQ(got, bytes);

    // Replacing keeps the file's mode and leaves no temporary file.
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(write_file_atomic(path, "second"));
    ASSERT_TRUE(read_file(path, got));
    EXPECT_EQ(got, "second");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder_names(tmp.path()), (std::vector<std::string>{"settings.ini"}));

    // Large contents.
    std::string big(3 * 1024 * 1024 + 17, 'x');
    ASSERT_TRUE(write_file_atomic(path, big));
    ASSERT_TRUE(read_file(path, got));
    EXPECT_EQ(got.size(), big.size());

    // Failures: missing folder, a folder as target; nothing is left behind.
    EXPECT_FALSE(write_file_atomic(tmp / "missing/x.ini", "x"));
    test::make_dir(tmp / "dir");
    // The folder is noticed only after the temporary file exists, so the count below tests its
    // removal.
    EXPECT_FALSE(write_file_atomic(tmp / "dir", "x"));
    EXPECT_TRUE(is_directory(tmp / "dir"));
    EXPECT_FALSE(write_file_atomic("", "x"));
    EXPECT_EQ(folder_names(tmp.path()).size(), 2u);  // settings.ini and dir

    EXPECT_FALSE(read_file(tmp / "missing", got));
    // got held the large contents before this call; a failed read must not leave them there.
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(read_file(tmp / "dir", got));
}

TEST(FileSystem, AtomicWriteThroughALinkReplacesTheTarget)
{
    test::ScratchFolder tmp;
    test::make_dir(tmp / "real");
    test::write_text(tmp / "real/a.ini", "old");
    ASSERT_EQ(::symlink((tmp / "real/a.ini").c_str(), (tmp / "link.ini").c_str()), 0);
    ASSERT_TRUE(write_file_atomic(tmp / "link.ini", "new"));
    struct stat st;
    ASSERT_EQ(::lstat((tmp / "link.ini").c_str(), &st), 0);
    // The name must still be a link: the rename was made at the resolved path, not over the link.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(test::read_text(tmp / "real/a.ini"), "new");
}

TEST(FileSystem, PrivateTempFolder)
{
    const std::string& t = private_temp_folder();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), '/');
    EXPECT_EQ(t.front(), '/');
    // Comparing addresses shows that both calls return the same object, not two equal strings.
    EXPECT_EQ(&t, &private_temp_folder());  // one per process
    struct stat st;
    ASSERT_EQ(::stat(t.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_NE(t.find("quorvel-"), std::string::npos);
    // The X's must have been replaced by mkdtemp.
    EXPECT_NE(t, "/tmp/quorvel-XXXXXX/");
}

// Run in a fresh process by the test below: prints the folder and exits.
TEST(FileSystem, DISABLED_TempFolderChild)
{
    const char* out = std::getenv("QV_TEMP_CHILD_OUT");
    // Without the variable the case does nothing, so running all disabled tests by hand does no
    // harm.
    if (!out) return;
    std::string t = private_temp_folder();
    test::make_dir(t + "sub");
    test::write_text(t + "sub/file", "x");
    // The parent has no other way to learn the name, which is chosen at random in the child.
    test::write_text(out, t);
    // std::exit runs the handlers registered with atexit, which is what removes the folder and the
    // nested file.
    std::exit(0);
}

TEST(FileSystem, TempFolderIsRemovedAtExitByItsOwnerOnly)
{
    test::ScratchFolder tmp;
    std::string out = tmp / "child.txt";
    // The child goes on to run the test program afresh, so it starts without the globals and
    // handlers copied from this process.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("QV_TEMP_CHILD_OUT", out.c_str(), 1);
        // The child runs the one case named below, whatever shard ran us.
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        int null_fd = ::open("/dev/null", O_WRONLY);
        // Keeps the child's own test report out of the output of this run.
        if (null_fd >= 0) ::dup2(null_fd, 1);
        ::execl("/proc/self/exe", "qv_platform_tests", "--gtest_also_run_disabled_tests",
                "--gtest_filter=FileSystem.DISABLED_TempFolderChild", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // The 127 used above when execl fails would show up here.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string child_folder = test::read_text(out);
    // An empty name would make the next check pass without proving anything, as file_exists is
    // false for it.
    ASSERT_FALSE(child_folder.empty());
    EXPECT_FALSE(file_exists(child_folder));  // removed with its contents

    // A forked child that exits normally leaves its parent's folder alone.
    const std::string& mine = private_temp_folder();
    // The folder has to exist before the fork, so that the child inherits its path and the exit
    // handler.
    test::write_text(mine + "keep", "x");
    pid = ::fork();
    ASSERT_GE(pid, 0);
    // The inherited handler does run in this child, but its process id differs from g_temp_owner
    // and it returns at once.
    if (pid == 0) std::exit(0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(file_exists(mine + "keep"));
    ::unlink((mine + "keep").c_str());
}

}  // namespace
}  // namespace platform
