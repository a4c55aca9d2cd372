/*
 * Runs the stored-path helpers over tables of inputs and expected results, with code page 932
 * names whose trail byte is 0x5C or lies in the lead-byte range, so that a helper stepping byte by
 * byte would give a different answer. Results come back in three ways: in a caller's buffer, as a
 * result-ring text that is compared at once, or as a host string that is passed on as the old one
 * and freed at the end. The length limits are tried on both sides of the boundary. The deletion
 * test works on real files in a scratch folder and turns their names into stored paths first.
 */
#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/host_strings.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

// Gives the bytes the helpers walk. A UTF-8 literal passed directly would have no 0x5C trail
// bytes, and the boundary cases would prove nothing.
std::string path_utils_sj(const char* utf8) { return platform::utf8_to_cp932(utf8); }

TEST(IsBackslashAt, OnlySeparatorsOnCharacterBoundaries)
{
    EXPECT_EQ(host_is_backslash_at("a\\b", 1), 1);
    EXPECT_EQ(host_is_backslash_at("a\\b", 0), 0);
    EXPECT_EQ(host_is_backslash_at("\\x", 0), 1);
    EXPECT_EQ(host_is_backslash_at("\\x", -1), 0);
    // The walk meets the terminator at 2 and answers 0 without reading on to position 5.
    EXPECT_EQ(host_is_backslash_at("a\\", 5), 0);  // beyond the end
    std::string hyou = path_utils_sj("表\\");  // 0x95 0x5C 0x5C
    // The walk steps from 0 straight to 2, so it never lands on position 1 and the 0x5C there does
    // not count.
    EXPECT_EQ(host_is_backslash_at(hyou.c_str(), 1), 0);
    EXPECT_EQ(host_is_backslash_at(hyou.c_str(), 2), 1);
    // 書 is 0x8F 0x91: its trail byte lies in the lead-byte range, and the
    // backslash after it is still a separator.
    std::string sho = path_utils_sj("文書\\x");
    // Guards the next check: if this byte were not in the lead range, even a test that looked only
    // at the byte before the backslash would pass.
    ASSERT_EQ(host_sjis_byte_class(static_cast<unsigned char>(sho[3])), SJIS_LEAD);
    EXPECT_EQ(host_is_backslash_at(sho.c_str(), 4), 1);
}

// Unlike path_normalize, this fold also stops when the separator before "\..\" is at position 0.
// In "C:\a\..\..\b" the first match is at 4 and the separator before it at 2, so five bytes from 3
// go and "C:\..\b" is left; the next match, at 2, has no separator before it and ends the loop.
TEST(NormalizePath, Table)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"C:/a/b/../c/./d.txt", "C:\\a\\c\\d.txt"},
        {".\\a\\b", "a\\b"},
        {"a\\..\\b", "a\\..\\b"},
        {"C:\\a\\b\\..\\..\\c", "C:\\c"},
        {"C:\\a\\..\\..\\b", "C:\\..\\b"},  // stops at the first that cannot fold
        {"\\a\\..\\b", "\\a\\..\\b"},        // the separator before it is at 0
        {"..\\a\\b", "..\\a\\b"},
        {"\\\\srv\\s\\x\\..\\y", "\\\\srv\\s\\y"},
        {"a\\.\\.\\b", "a\\b"},
        {"", ""},
        // 表 and ソ end in 0x5C; 書 has a trail byte in the lead-byte range.
        {path_utils_sj("C:\\表\\..\\x"), "C:\\x"},
        {path_utils_sj("C:\\ソ\\.\\x"), path_utils_sj("C:\\ソ\\x")},
        {path_utils_sj("a\\ソ.\\x"), path_utils_sj("a\\ソ.\\x")},
        {path_utils_sj("C:\\文書\\..\\x"), "C:\\x"},
        {path_utils_sj("C:\\a\\文書\\..\\x"), "C:\\a\\x"},
    };
    for (const Case& c : cases) {
        // Normalising never lengthens a path, so a buffer that holds the source is enough.
        char out[256];
        EXPECT_EQ(std::string(host_normalize_path(c.in.c_str(), out)), c.out)
            << platform::cp932_to_utf8(c.in);
    }
}

TEST(ResolvePath, IntoAndRingDifferOnDotBackslash)
{
    char out[1024];
    // This form skips just the dot of ".\", so its backslash follows the one ending the base, and
    // normalising does not merge doubled separators. The ring form skips both characters.
    EXPECT_STREQ(host_resolve_path_into("C:\\a\\", ".\\b.txt", out), "C:\\a\\\\b.txt");
    EXPECT_STREQ(host_resolve_path("C:\\a\\", ".\\b.txt"), "C:\\a\\b.txt");
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\a\\", "D:\\x\\..\\y", "D:\\y"},
        {"C:\\a\\", "\\\\srv\\x", "\\\\srv\\x"},
        {"C:\\a\\", "b\\..\\c.txt", "C:\\a\\c.txt"},
        {"C:\\a\\b\\", "..\\c.txt", "C:\\a\\c.txt"},
        {"C:\\a\\", "sub/x.txt", "C:\\a\\sub\\x.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(host_resolve_path_into(c.base, c.path, out), c.expected) << c.path;
        EXPECT_STREQ(host_resolve_path(c.base, c.path), c.expected) << c.path;
    }
}

TEST(ResolvePath, OverLongResultsComeOutEmpty)
{
    std::string base = "C:\\" + std::string(1100, 'a') + "\\";
    char out[1024];
    // Filled without a terminator, so the empty result can come only from the refusal writing one.
    std::memset(out, 'x', sizeof out);
    EXPECT_STREQ(host_resolve_path_into(base.c_str(), "name.gyw", out), "");
    EXPECT_STREQ(host_resolve_path(base.c_str(), "name.gyw"), "");
    // Exactly 1023 bytes still fit.
    std::string fits = "C:\\" + std::string(1023 - 3 - 1 - 4, 'a') + "\\";
    // The folder is 3 + 1015 + 1 = 1019 bytes and the name 4, which makes 1023; the terminator
    // takes the last byte of the buffer.
    EXPECT_EQ(std::strlen(host_resolve_path_into(fits.c_str(), "x.gy", out)), 1023u);
    EXPECT_EQ(std::strlen(host_resolve_path(fits.c_str(), "x.gy")), 1023u);
}

TEST(MakeRelativePath, Table)
{
    struct Case {
        std::string base;
        std::string path;
        std::string expected;
    };
    // For "C:\a\b\" and "C:\a\c\x.txt" the last shared separator is at 4; one more separator
    // follows in the base, so one "..\" goes before "c\x.txt". The whole-base prefix test ignores
    // case, while the search for the shared part compares bytes exactly. A base without its final
    // backslash would give one "..\" too few.
    const Case cases[] = {
        {"C:\\a\\b\\", "C:\\A\\B\\x.txt", "x.txt"},
        {"C:\\a\\b\\", "D:\\x.txt", "D:\\x.txt"},
        {"C:\\a\\b\\", "C:\\a\\c\\x.txt", "..\\c\\x.txt"},
        {"C:\\a\\b\\", "C:\\x.txt", "..\\..\\x.txt"},
        {"C:\\a\\b\\", "C:\\a\\b", "..\\b"},
        {"C:\\a\\b\\", "C:\\a", "..\\..\\a"},
        {"C:\\a\\b\\", "C:\\ab\\x", "..\\..\\ab\\x"},
        {"C:\\a\\b\\", "C:\\a\\b\\c\\..\\x", "x"},
        {"", "C:\\a\\x", "C:\\a\\x"},
        {"\\\\srv\\a\\", "\\\\other\\b", "\\\\other\\b"},  // another server
        {"\\\\srv\\a\\", "\\\\srv\\b\\x", "..\\b\\x"},
        {"C:\\a\\", "x.txt", "x.txt"},                         // nothing shared
        // Separators on character boundaries only.
        {path_utils_sj("C:\\表\\"), path_utils_sj("C:\\表\\x"), "x"},
        {path_utils_sj("C:\\表\\"), path_utils_sj("C:\\表a\\x"), path_utils_sj("..\\表a\\x")},
        {path_utils_sj("C:\\文書\\"), path_utils_sj("C:\\文書2\\x"), path_utils_sj("..\\文書2\\x")},
        {path_utils_sj("C:\\文書\\"), path_utils_sj("C:\\文章\\x"), path_utils_sj("..\\文章\\x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(host_make_relative_path(c.base.c_str(), c.path.c_str())), c.expected)
            << platform::cp932_to_utf8(c.base) << " | " << platform::cp932_to_utf8(c.path);
}

TEST(MakeRelativePath, OverLongRelativeGivesThePathItself)
{
    std::string base = "C:\\x\\";
    // Leaves 400 folders below the shared one, so the relative form would need 1200 bytes of "..\"
    // alone, over the 1023 limit.
    for (int i = 0; i < 400; ++i) base += "a\\";
    EXPECT_STREQ(host_make_relative_path(base.c_str(), "C:\\x\\y.txt"), "C:\\x\\y.txt");
    std::string long_path = "C:\\" + std::string(1100, 'p');
    // The drives differ, so the relative form is the path itself; at 1103 bytes that fallback does
    // not fit either.
    EXPECT_STREQ(host_make_relative_path("D:\\", long_path.c_str()), "");
}

TEST(MakeRelativePathString, MarkedWhenDoubleByte)
{
    char* s = host_make_relative_path_string(nullptr, path_utils_sj("C:\\a\\図面\\b.gyw").c_str(), "C:\\a\\",
                                             nullptr);
    ASSERT_NE(s, nullptr);
    // The relative text is "図面\b.gyw". Its single-byte run, backslash included, is widened and put
    // between marks, and the call below turns it back.
    EXPECT_EQ(std::string(s), path_utils_sj("図面／￥ｂ．ｇｙｗ／"));
    char buf[1024];
    std::snprintf(buf, sizeof buf, "%s", s);
    EXPECT_EQ(std::string(host_normalize_path_chars(buf)), path_utils_sj("図面\\b.gyw"));
    // The old string is handed over for replacement, so s must take the returned pointer and is
    // freed just once, at the end. The two base parts are joined as they stand, here to "C:\a\",
    // and a result with no double-byte character stays unmarked.
    s = host_make_relative_path_string(s, "C:\\a\\b\\x.gyw", "C:\\a", "\\");
    EXPECT_STREQ(s, "b\\x.gyw");
    // Two null parts make an empty base, which returns the path unchanged.
    s = host_make_relative_path_string(s, "C:\\q\\x.gyw", nullptr, nullptr);
    EXPECT_STREQ(s, "C:\\q\\x.gyw");
    host_string_free(s);
}

// The buffer is both input and output. The folders are put before a relative path with no
// separator added, so one of them has to supply it; an absolute path ignores them and is just
// normalised.
TEST(MakeAbsolutePath, Table)
{
    struct Case {
        const char* in;
        const char* f1;
        const char* f2;
        const char* out;
    };
    const Case cases[] = {
        {"b\\..\\c.gyw", "C:\\a", "\\", "C:\\a\\c.gyw"},
        {"D:\\x\\.\\y", "C:\\a\\", "", "D:\\x\\y"},
        {"\\\\srv\\x", "C:\\a\\", "", "\\\\srv\\x"},
        {".\\c.gyw", "C:\\a\\", nullptr, "C:\\a\\c.gyw"},
        {"c.gyw", nullptr, "C:\\a\\", "C:\\a\\c.gyw"},
    };
    for (const Case& c : cases) {
        char buf[1024];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        EXPECT_STREQ(host_make_absolute_path(buf, c.f1, c.f2), c.out) << c.in;
    }
    // Too long for a path buffer: refused, empty.
    char buf[1024] = "name.gyw";
    // 1019 bytes of folder and 8 of name make 1027, over the limit of 1023.
    std::string folder = "C:\\" + std::string(1015, 'a') + "\\";
    EXPECT_STREQ(host_make_absolute_path(buf, folder.c_str(), ""), "");
}

TEST(SplitPathInto, Table)
{
    struct Case {
        std::string path;
        std::string drive, folder, name, ext;
    };
    // The drive needs a colon in second place, the folder keeps its final separator and its
    // slashes as written, and the extension keeps its dot. The last dot is looked for after the
    // last separator, so "dir.x" gives no extension.
    const Case cases[] = {
        {"C:\\a\\b\\name.ext.gyw", "C:", "\\a\\b\\", "name.ext", ".gyw"},
        {"name", "", "", "name", ""},
        {"\\\\srv\\s\\f.txt", "", "\\\\srv\\s\\", "f", ".txt"},
        {"C:a.b", "C:", "", "a", ".b"},
        {"a/b/c.d", "", "a/b/", "c", ".d"},
        {"C:\\dir.x\\file", "C:", "\\dir.x\\", "file", ""},
        {path_utils_sj("C:\\表\\ソ.txt"), "C:", path_utils_sj("\\表\\"), path_utils_sj("ソ"), ".txt"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        char d[512], f[512], n[512], e[512];
        host_split_path_into(c.path.c_str(), d, f, n, e);
        EXPECT_EQ(std::string(d), c.drive) << c.path;
        EXPECT_EQ(std::string(f), c.folder) << c.path;
        EXPECT_EQ(std::string(n), c.name) << c.path;
        EXPECT_EQ(std::string(e), c.ext) << c.path;
    }
    // Null outputs are skipped; parts are cut at 511 bytes.
    char n[512];
    std::string long_name = "C:\\" + std::string(600, 'n') + ".x";
    host_split_path_into(long_name.c_str(), nullptr, nullptr, n, nullptr);
    EXPECT_EQ(std::string(n), std::string(511, 'n'));
    // A cut never splits a double-byte character.
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += path_utils_sj("図");
    host_split_path_into(wide.c_str(), nullptr, nullptr, n, nullptr);
    // 255 characters take 510 bytes; one more would reach 512, past the 511 allowed, so the copy
    // stops one byte short.
    EXPECT_EQ(std::strlen(n), 510u);
}

TEST(SplitPathParts, Table)
{
    struct Case {
        std::string path;
        std::string p1, p2, p3, p4;
    };
    // The first part is whatever precedes the first separator, not a drive as such. With no
    // separator the whole text goes there, extension included, and the other three are empty.
    const Case cases[] = {
        {"C:/a/b/c.txt", "C:", "\\a\\b\\", "c", ".txt"},
        {"abc.txt", "abc.txt", "", "", ""},
        {"\\x", "", "\\", "x", ""},
        {"C:\\a.b\\c", "C:", "\\a.b\\", "c", ""},
        {"C:\\a\\.gyw", "C:", "\\a\\", "", ".gyw"},
        {path_utils_sj("C:\\表\\ソ"), "C:", path_utils_sj("\\表\\"), path_utils_sj("ソ"), ""},
        {path_utils_sj("表\\x"), path_utils_sj("表"), "\\", "x", ""},
    };
    for (const Case& c : cases) {
        // These parts are copied whole, with no 511-byte cut and no skipping of null outputs, so
        // each buffer must have room for its part and the terminator.
        char a[256], b[256], d[256], e[256];
        EXPECT_EQ(host_split_path_parts(c.path.c_str(), a, b, d, e), 0);
        EXPECT_EQ(std::string(a), c.p1) << c.path;
        EXPECT_EQ(std::string(b), c.p2) << c.path;
        EXPECT_EQ(std::string(d), c.p3) << c.path;
        EXPECT_EQ(std::string(e), c.p4) << c.path;
    }
}

TEST(Slashes, BothDirections)
{
    char out[64];
    EXPECT_STREQ(host_to_backslashes("a/b\\c/", out), "a\\b\\c\\");
    EXPECT_STREQ(host_to_forward_slashes("C:\\a\\b", out), "C:/a/b");
    std::string mixed = path_utils_sj("表\\ソ\\x");
    // The 0x5C inside 表 and ソ is copied along with its lead byte; just the two real separators
    // change.
    EXPECT_EQ(std::string(host_to_forward_slashes(mixed.c_str(), out)), path_utils_sj("表/ソ/x"));
    char in_place[64] = "a\\b";
    // Source and output may be the same buffer, since each byte is read before its own position is
    // written and the length is taken beforehand.
    EXPECT_STREQ(host_to_forward_slashes(in_place, in_place), "a/b");
}

TEST(DeleteDrawingFiles, RemovesTheDrawingAndItsCompanions)
{
    platform::test::ScratchFolder dir;
    // "d.txt" shares the stem but is no companion, and "keep.dim" is a companion of another stem;
    // both must survive.
    for (const char* name : {"d.gyw", "d.dim", "d.lay", "d.txt", "E.GYW", "E.DIM", "keep.dim"})
        platform::test::write_text(dir / name, "x");
    platform::test::make_dir(dir / "f.gyw");
    // The stem ends at the last dot of the file name, so "d.gyw" leads to "d.dim" and "d.lay"
    // beside it.
    host_delete_drawing_files(platform::to_stored_path(dir / "d.gyw").c_str());
    EXPECT_FALSE(platform::file_exists(dir / "d.gyw"));
    EXPECT_FALSE(platform::file_exists(dir / "d.dim"));
    EXPECT_FALSE(platform::file_exists(dir / "d.lay"));
    EXPECT_TRUE(platform::file_exists(dir / "d.txt"));
    // Names are matched ignoring case; missing companions are no error.
    host_delete_drawing_files(platform::to_stored_path(dir / "e.gyw").c_str());
    EXPECT_FALSE(platform::file_exists(dir / "E.GYW"));
    EXPECT_FALSE(platform::file_exists(dir / "E.DIM"));
    EXPECT_TRUE(platform::file_exists(dir / "keep.dim"));
    // A folder is never removed.
    host_delete_drawing_files(platform::to_stored_path(dir / "f.gyw").c_str());
    EXPECT_TRUE(platform::is_directory(dir / "f.gyw"));
}

TEST(PathIsAbsolute, Table)
{
    EXPECT_TRUE(host_path_is_absolute("C:\\x"));
    // A letter and a colon are enough; no separator has to follow.
    EXPECT_TRUE(host_path_is_absolute("z:"));
    EXPECT_TRUE(host_path_is_absolute("\\\\srv\\x"));
    // One leading backslash counts as relative, so the resolving helpers would append such a path
    // to the base.
    EXPECT_FALSE(host_path_is_absolute("\\x"));
    EXPECT_FALSE(host_path_is_absolute("x\\y"));
    EXPECT_FALSE(host_path_is_absolute(""));
    EXPECT_FALSE(host_path_is_absolute(nullptr));
}

}  // namespace
