#include "platform/files/win_paths.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Stored texts below are CP932 bytes with their UTF-8 form in comments.
const std::string kHyo = "\x95\x5C";   // 表: trail byte 0x5C
const std::string kSo = "\x83\x5C";    // ソ: trail byte 0x5C
const std::string kZu = "\x90\x7D";    // 図

TEST(WinPaths, StoredToPosix)
{
    struct Case {
        std::string stored;
        std::string posix;
    } cases[] = {
        {"Z:\\home\\a\\x.gyw", "/home/a/x.gyw"},
        {"z:/home/a/x.gyw", "/home/a/x.gyw"},
        {"Z:\\", "/"},
        {"Z:", "/"},
        {"C:\\data\\x.gyw", "/data/x.gyw"},             // other drives: "/" too
        {"d:x.gyw", "/x.gyw"},                           // drive-relative: from the root
        {"STD_SYS\\", "STD_SYS/"},                       // relative stays relative
        {"STD_SYS\\TOV_V3.INI", "STD_SYS/TOV_V3.INI"},
        {"..\\data\\a.gyw", "../data/a.gyw"},            // relative ".." is kept
        {"\\tmp\\x", "/tmp/x"},                          // root of the current drive
        {"a\\\\b//c", "a/b/c"},                          // repeated separators
        {"a/b\\c", "a/b/c"},
        {"", ""},
        // Trail byte 0x5C is part of the character, not a separator.
        {"Z:\\" + kHyo + "\\" + kSo + ".gyw", "/表/ソ.gyw"},
        {kHyo + kSo + "\\" + kZu, "表ソ/図"},
        {"Z:\\data\\" + kHyo + "\\", "/data/表/"},
        // ".." of an absolute path never climbs above the drive's root.
        {"Z:\\a\\..\\..\\..\\etc\\x", "/etc/x"},
        {"C:\\a\\.\\b\\..\\c", "/a/c"},
        // "/" is never a trail byte: a lead byte before it is a broken
        // character of its own, and the ".." after it is resolved.
        {"Z:\\a\\\x94/..\\b", "/a/b"},
    };
    for (const Case& c : cases) EXPECT_EQ(to_posix_path(c.stored), c.posix) << c.stored;
}

TEST(WinPaths, NetworkPathsNameNothingHere)
{
    // "\\server\share" must not become "/server/share" (a local folder that
    // anyone could create); it maps below /dev/null, where nothing exists
    // and nothing can be created.
    std::string p = to_posix_path("\\\\server\\share\\dir\\a.gyw");
    EXPECT_EQ(p, "/dev/null/UNC/server/share/dir/a.gyw");
    EXPECT_EQ(to_posix_path("//server/share/../../../etc/passwd"), "/dev/null/UNC/etc/passwd");
    EXPECT_EQ(to_posix_path("\\\\?\\C:\\x"), "/dev/null/UNC/?/C:/x");
    EXPECT_NE(::mkdir((p.substr(0, p.rfind('/'))).c_str(), 0700), 0);
    EXPECT_FALSE(test::read_text(p).size());
    std::FILE* f = std::fopen(p.c_str(), "w");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
    // And back to the stored form, so a reference to a network file survives
    // a load and save.
    EXPECT_EQ(to_stored_path(p), "\\\\server\\share\\dir\\a.gyw");
}

TEST(WinPaths, DriveRoots)
{
    set_drive_root('C', "/srv/cdrive");
    EXPECT_EQ(to_posix_path("C:\\x\\y.gyw"), "/srv/cdrive/x/y.gyw");
    EXPECT_EQ(to_posix_path("c:\\x"), "/srv/cdrive/x");
    EXPECT_EQ(to_posix_path("C:\\..\\..\\etc"), "/srv/cdrive/etc");
    EXPECT_EQ(to_posix_path("C:\\"), "/srv/cdrive/");
    EXPECT_EQ(to_posix_path("D:\\x"), "/x");
    set_drive_root('c', "/srv/cdrive/");
    EXPECT_EQ(to_posix_path("C:\\x"), "/srv/cdrive/x");
    // Z: is the POSIX root whatever is asked.
    set_drive_root('Z', "/srv/z");
    EXPECT_EQ(to_posix_path("Z:\\x"), "/x");
    // An empty root restores "/".
    set_drive_root('C', "");
    EXPECT_EQ(to_posix_path("C:\\x"), "/x");
}

TEST(WinPaths, PosixToStored)
{
    struct Case {
        std::string posix;
        std::string stored;
    } cases[] = {
        {"/home/a/x.gyw", "Z:\\home\\a\\x.gyw"},
        {"/", "Z:\\"},
        {"STD_SYS/", "STD_SYS\\"},
        {"a/b.txt", "a\\b.txt"},
        {"/data/表/ソ.gyw", "Z:\\data\\" + kHyo + "\\" + kSo + ".gyw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_stored_path(c.posix), c.stored) << c.posix;
        EXPECT_EQ(to_posix_path(c.stored), c.posix) << c.posix;  // and back
    }
}

TEST(WinPaths, FindsExistingFileIgnoringCase)
{
    test::ScratchFolder tmp;
    test::make_dir(tmp / "Std_Sys");
    test::make_dir(tmp / "Std_Sys/表データ");
    test::write_text(tmp / "Std_Sys/表データ/Plan.GYW", "x");
    test::write_text(tmp / "Std_Sys/TOV_V3.ini", "x");

    struct Case {
        std::string asked;
        std::string found;
    } cases[] = {
        {tmp / "STD_SYS/表データ/plan.gyw", tmp / "Std_Sys/表データ/Plan.GYW"},
        {tmp / "std_sys/TOV_V3.INI", tmp / "Std_Sys/TOV_V3.ini"},
        {tmp / "STD_SYS/", tmp / "Std_Sys/"},
        {tmp / "Std_Sys/TOV_V3.ini", tmp / "Std_Sys/TOV_V3.ini"},             // exact
        {tmp / "STD_SYS/missing.gyw", tmp / "STD_SYS/missing.gyw"},           // unchanged
        {tmp / "STD_SYS/TOV_V3.INI/x", tmp / "STD_SYS/TOV_V3.INI/x"},         // file as folder
        {tmp / "STD_SYS/./TOV_V3.INI", tmp / "Std_Sys/./TOV_V3.ini"},
    };
    for (const Case& c : cases) EXPECT_EQ(find_existing_nocase(c.asked), c.found) << c.asked;

    // Stored path all the way: CP932 name, backslashes, other case.
    std::string stored = to_stored_path(tmp.path()) + "STD_SYS\\" + kHyo +
                         "\x83\x66\x81\x5B\x83\x5E\\PLAN.gyw";  // 表データ
    EXPECT_EQ(resolve_stored_path(stored), tmp / "Std_Sys/表データ/Plan.GYW");
}

TEST(WinPaths, CaseFoldingIsAsciiOnlyAndDeterministic)
{
    test::ScratchFolder tmp;
    test::write_text(tmp / "ÄBC.txt", "x");
    test::write_text(tmp / "readme", "a");
    test::write_text(tmp / "README", "b");
    // Non-ASCII letters are not folded.
    EXPECT_EQ(find_existing_nocase(tmp / "äbc.txt"), tmp / "äbc.txt");
    EXPECT_EQ(find_existing_nocase(tmp / "Äbc.TXT"), tmp / "ÄBC.txt");
    // Names that differ only in case: the first in byte order.
    EXPECT_EQ(find_existing_nocase(tmp / "ReadMe"), tmp / "README");
}

TEST(WinPaths, RelativeLookupUsesTheCurrentFolder)
{
    test::ScratchFolder tmp;
    test::make_dir(tmp / "Sub");
    test::write_text(tmp / "Sub/File.Txt", "x");
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(tmp.path().c_str()), 0);
    std::string found = resolve_stored_path("SUB\\FILE.TXT");
    std::string missing = find_existing_nocase("nothing/here");
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(found, "Sub/File.Txt");
    EXPECT_EQ(missing, "nothing/here");
}

}  // namespace
}  // namespace platform
