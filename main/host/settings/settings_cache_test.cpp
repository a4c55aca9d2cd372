/*
 * Runs the settings cache against real INI files in a scratch folder and compares values and
 * rewritten text byte for byte. Most tests write a file, open the cache on it, set or get keys,
 * then close the cache and read the file back. The cache is one state shared by the whole process,
 * so a test has to leave it closed. Closing also ends access to the values, so a test that reads
 * again after a rewrite opens the cache again first.
 */
#include "main/host/settings/settings_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/state/host_test_support.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

// The members are initialised in the order they stand, which matters here: posix is built from
// folder, and stored from posix.
class Cache : public ::testing::Test {
protected:
    platform::test::ScratchFolder folder;
    std::string posix = folder / "SET.INI";
    std::string stored = platform::to_stored_path(posix);

    void TearDown() override
    {
        // The empty path frees the cache without writing, so cleaning up cannot create or change a
        // file.
        if (host_ini_cache_is_open()) host_ini_cache_close("");
    }
    // Opens the cache on a file holding the text.
    void open_with(const std::string& text)
    {
        platform::test::write_text(posix, text);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(host_ini_cache_open(stored.c_str()), 1);
    }
    // The default "none" lets a test tell a missing key from an empty value. Values are cut to the
    // 256-byte buffer.
    std::string get(const char* section, const char* key, const char* def = "none")
    {
        char buffer[256];
        host_ini_cache_get(section, key, def, buffer, sizeof buffer);
        return buffer;
    }
    // Closes the cache (rewriting the file) and returns the new text.
    std::string rewrite()
    {
        // The null path writes to the file the cache was opened on.
        EXPECT_EQ(host_ini_cache_close(nullptr), 1);
        return platform::test::read_text(posix);
    }
};

TEST_F(Cache, ValueKeepsItsLeadingBlankAndKeyIsTrimmed)
{
    // The split gives the key "  name " and the value " value"; only the key is trimmed. The
    // rewrite puts an empty line before the section header.
    open_with("[S]\r\n  name = value\r\n");
    EXPECT_EQ(get("S", "name"), " value");
    EXPECT_EQ(rewrite(), "\r\n[S]\r\nname= value\r\n");
}

TEST_F(Cache, FirstOfTwoEqualKeysWins)
{
    // The input has bare line feeds, while the rewrite ends its lines with CR LF.
    open_with("[S]\nk=first\nk=second\nK=third\n");
    EXPECT_EQ(get("S", "k"), "first");
    // "K" differs byte for byte, so it is a line of its own; getting ignores
    // case and finds the first.
    EXPECT_EQ(rewrite(), "\r\n[S]\r\nk=first\r\nK=third\r\n");
}

TEST_F(Cache, RepeatedSectionsMergeAtTheFirstHeader)
{
    // The second [A] adds c=3 behind a=1. Its a=4 is dropped because the merged section already
    // has an a, so a stays 1.
    open_with("[A]\na=1\n[B]\nb=2\n[A]\nc=3\na=4\n");
    EXPECT_EQ(get("A", "c"), "3");
    EXPECT_EQ(get("A", "a"), "1");
    EXPECT_EQ(rewrite(), "\r\n[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n");
}

TEST_F(Cache, QuotedKeyKeepsItsEqualsSign)
{
    // The equals sign inside the quotes does not split the line, so the key is x=y once its quotes
    // are trimmed.
    open_with("[S]\n\"x=y\"=z\n");
    EXPECT_EQ(get("S", "x=y"), "z");
    // Written as "x=y=z" it would read back as the key x: the key is written
    // as the file had it, also with a new value.
    EXPECT_EQ(rewrite(), "\r\n[S]\r\n\"x=y\"=z\r\n");
    ASSERT_EQ(host_ini_cache_open(stored.c_str()), 1);
    EXPECT_EQ(get("S", "x=y"), "z");
    host_ini_cache_set("S", "x=y", "w");
    EXPECT_EQ(rewrite(), "\r\n[S]\r\n\"x=y\"=w\r\n");
}

// A key with a quote inside changed at every rewrite before; now the second
// rewrite gives the text of the first.
TEST_F(Cache, RewritingTwiceChangesNothing)
{
    // In the first key line the quoted equals sign is passed over, so the split falls just before
    // the first z and the rest, with its own quotes and equals signs, is the value. In the last
    // line only the outer quote is trimmed for look-up, yet the written line keeps both.
    open_with("[S]\nv \"=\"=z \"=\"=z\n  name = value\n\"a\"b=c\n");
    const std::string once = rewrite();
    EXPECT_EQ(once, "\r\n[S]\r\nv \"=\"=z \"=\"=z\r\nname= value\r\n\"a\"b=c\r\n");
    ASSERT_EQ(host_ini_cache_open(stored.c_str()), 1);
    EXPECT_EQ(rewrite(), once);
}

TEST_F(Cache, CommentsAndLinesBeforeTheFirstSectionSurviveARewrite)
{
    open_with("; settings of the host\n# kept too\n[S]\n; a comment with = inside\nkey=1\n"
              "no equals sign here\n\n[T]\n; only a comment\n");
    // The new key lands behind the last kept line of S. The empty line before [T] in the input is
    // not kept as a line of S; the one in the result comes with the header of T.
    host_ini_cache_set("S", "new", "2");
    EXPECT_EQ(get("S", "; a comment with "), "none");  // comments are no keys
    EXPECT_EQ(rewrite(),
              "; settings of the host\r\n# kept too\r\n"
              "\r\n[S]\r\n; a comment with = inside\r\nkey=1\r\nno equals sign here\r\nnew=2\r\n"
              "\r\n[T]\r\n; only a comment\r\n");
    // A second rewrite changes nothing.
    ASSERT_EQ(host_ini_cache_open(stored.c_str()), 1);
    std::string once = platform::test::read_text(posix);
    // Equal texts also show that the empty lines before headers do not pile up from one rewrite to
    // the next.
    EXPECT_EQ(rewrite(), once);
}

TEST_F(Cache, SectionHeaderNames)
{
    // The name runs to the last closing bracket, or to the end of the line when there is none; in
    // "[]" the bracket itself is the name. Each section gives k another number, so the value shows
    // which header was found.
    open_with("[ab]cd\nk=1\n[]\nk=2\n[x]y]\nk=3\n[open\nk=4\n");
    EXPECT_EQ(get("ab", "k"), "1");
    EXPECT_EQ(get("]", "k"), "2");
    EXPECT_EQ(get("x]y", "k"), "3");
    EXPECT_EQ(get("open", "k"), "4");
}

TEST_F(Cache, EmptyKeysAndEmptySectionsAreNotWritten)
{
    // The line without a key is dropped, which leaves S as empty as [Empty], and a section without
    // lines loses its header too.
    open_with("[S]\n=lost\n[Empty]\n[T]\nt=1\n");
    EXPECT_EQ(rewrite(), "\r\n[T]\r\nt=1\r\n");
}

TEST_F(Cache, SetAndGetIgnoreCaseOpeningDoesNot)
{
    // [Sec] and [sec] stay two sections because opening compares bytes. A get goes on to the next
    // matching section when the first lacks the key, whereas a set uses the first one.
    open_with("[Sec]\nKey=1\n[sec]\nother=2\n");
    EXPECT_EQ(get("SEC", "other"), "2");  // found in the second section
    EXPECT_EQ(host_ini_cache_set("SEC", "KEY", "9"), 1);
    EXPECT_EQ(get("sec", "key"), "9");
    EXPECT_EQ(host_ini_cache_set("", "k", "v"), 0);
    EXPECT_EQ(host_ini_cache_get("", "k", "d", nullptr, 0), 0);
    // The set changed the value but kept the file's spelling of Key.
    EXPECT_EQ(rewrite(), "\r\n[Sec]\r\nKey=9\r\n\r\n[sec]\r\nother=2\r\n");
}

TEST_F(Cache, NumbersHaveAtMostFifteenSignificantDigits)
{
    open_with("");
    host_ini_cache_write_double("third", 1.0 / 3.0, nullptr, "N");
    host_ini_cache_write_double("tenth", 0.1, nullptr, "N");
    // Rounding to fifteen digits gives 123456789012346, and zeros fill the remaining three places
    // instead of an exponent.
    host_ini_cache_write_double("big", 123456789012345678.0, nullptr, "N");
    host_ini_cache_write_double("whole", -250.0, nullptr, "N");
    // Numbers written straight through the cache have no blank in the sign position, unlike those
    // of host_ini_write_double.
    EXPECT_EQ(get("N", "third"), "0.333333333333333");
    EXPECT_EQ(get("N", "tenth"), "0.1");
    EXPECT_EQ(get("N", "big"), "123456789012346000");
    EXPECT_EQ(get("N", "whole"), "-250");
    EXPECT_DOUBLE_EQ(host_ini_cache_read_double("tenth", nullptr, "N", 7.0), 0.1);
    EXPECT_DOUBLE_EQ(host_ini_cache_read_double("missing", nullptr, "N", 7.5), 7.5);
}

TEST_F(Cache, ValuesCannotAddLines)
{
    open_with("");
    // The value ends at its first line break, so only "1" is stored and no section or key can be
    // slipped in.
    host_ini_cache_set("S", "k", "1\r\n[Evil]\r\nx=2");
    EXPECT_EQ(rewrite(), "\r\n[S]\r\nk=1\r\n");
}

TEST_F(Cache, MissingFileGivesAnOpenEmptyCache)
{
    // The result 0 does not mean closed: the cache keeps the path, and the later close with null
    // creates the file there.
    EXPECT_EQ(host_ini_cache_open(platform::to_stored_path(folder / "none.ini").c_str()), 0);
    EXPECT_TRUE(host_ini_cache_is_open());
    EXPECT_EQ(get("S", "k", "default"), "default");
    host_ini_cache_set("S", "k", "v");
    EXPECT_EQ(host_ini_cache_close(nullptr), 1);
    EXPECT_EQ(platform::test::read_text(folder / "none.ini"), "\r\n[S]\r\nk=v\r\n");
    EXPECT_FALSE(host_ini_cache_is_open());
}

TEST_F(Cache, ClosingWithAnEmptyPathWritesNothing)
{
    open_with("[S]\nk=1\n");
    host_ini_cache_set("S", "k", "2");
    EXPECT_EQ(host_ini_cache_close(""), 1);
    // The bare line feeds are still there, so the file was not rewritten even with its old values.
    EXPECT_EQ(platform::test::read_text(posix), "[S]\nk=1\n");
}

TEST_F(Cache, AFailedWriteIsReported)
{
    open_with("[S]\nk=1\n");
    // A folder below a file cannot exist.
    std::string bad = platform::to_stored_path(posix + "/sub/x.ini");
    EXPECT_EQ(host_ini_cache_close(bad.c_str()), 0);
    EXPECT_FALSE(host_ini_cache_is_open());
}

TEST_F(Cache, ReadingServicesWithoutHostState)
{
    // Each call below names its section, since a null one would need the running command's name
    // from the host state.
    open_with("[S]\nname=abc\nnum= 12.5xyz\n");
    char buffer[8];
    // The value is cut to the buffer.
    host_ini_cache_read_string_into("name", buffer, 3, nullptr, "S", nullptr);
    EXPECT_STREQ(buffer, "ab");
    // An empty section gives the default.
    host_ini_cache_read_string_into("name", buffer, sizeof buffer, nullptr, "", "dflt");
    EXPECT_STREQ(buffer, "dflt");
    // The blank before 12.5 is skipped and reading stops at the x.
    EXPECT_DOUBLE_EQ(host_ini_cache_read_double("num", nullptr, "S", 0), 12.5);
    char* s = host_ini_cache_read_string(nullptr, "name", nullptr, "S", "");
    EXPECT_STREQ(s, "abc");
    host_string_free(s);
}

TEST(SettingsNumber, ReadsLikeTheCLibrary)
{
    EXPECT_DOUBLE_EQ(host_settings_number(" 0.1"), 0.1);
    // The exponent counts: -3 times 10 to the power 2 is -300, and the x ends the number.
    EXPECT_DOUBLE_EQ(host_settings_number("\t-3e2x"), -300.0);
    EXPECT_DOUBLE_EQ(host_settings_number("+7"), 7.0);
    EXPECT_DOUBLE_EQ(host_settings_number(".5"), 0.5);
    EXPECT_DOUBLE_EQ(host_settings_number("abc"), 0.0);
    EXPECT_DOUBLE_EQ(host_settings_number(""), 0.0);
    EXPECT_DOUBLE_EQ(host_settings_number(nullptr), 0.0);
    // The second sign comes before any digit, so there is no number to read.
    EXPECT_DOUBLE_EQ(host_settings_number("--1"), 0.0);
}

}  // namespace
