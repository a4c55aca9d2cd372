// The listing lines of FTP servers and the checks of the names in them.
#include <gtest/gtest.h>

#include <string>

#include "setup/ftp/ftp_listing.h"

namespace {

TEST(FtpListing, MlsdFacts)
{
    // The entry is reused throughout; a parser that gets as far as the name resets it first.
    ftpeasy::ListedEntry e;
    ASSERT_TRUE(ftpeasy::parse_mlsd_line("type=file;size=4124;modify=20261219101112; A B.gyw\r", e));
    EXPECT_EQ(e.name, "A B.gyw");
    EXPECT_FALSE(e.folder);
    EXPECT_EQ(e.size, 4124);
    // The date is local, so the zone of the machine can move it by a day: 10:11 UTC on the 19th is
    // 22:11 on the 18th at UTC-12 and 00:11 on the 20th at UTC+14.
    EXPECT_GE(e.date, 20261218);
    EXPECT_LE(e.date, 20261220);
    ASSERT_TRUE(ftpeasy::parse_mlsd_line("Type=dir;Modify=20200101000000; sub", e));
    EXPECT_TRUE(e.folder);
    EXPECT_FALSE(ftpeasy::parse_mlsd_line("type=cdir; .", e));
    EXPECT_FALSE(ftpeasy::parse_mlsd_line("type=pdir; ..", e));
    // Without a blank after the facts there is no name.
    EXPECT_FALSE(ftpeasy::parse_mlsd_line("type=file;size=1;", e));
    EXPECT_FALSE(ftpeasy::parse_mlsd_line("size=1; untyped", e));
}

TEST(FtpListing, UnixAndDosLines)
{
    ftpeasy::ListedEntry e;
    // Runs of blanks between columns count as one, while the blank inside the name is kept.
    ASSERT_TRUE(ftpeasy::parse_list_line("-rw-r--r--   1 u  g   4124 Dec  5 10:11 my file.gyw", e, 2026, 12));
    EXPECT_EQ(e.name, "my file.gyw");
    EXPECT_EQ(e.size, 4124);
    EXPECT_EQ(e.date, 20261205);
    EXPECT_EQ(e.time, 101100);
    // A date without a year after the current month lies in the last year.
    ASSERT_TRUE(ftpeasy::parse_list_line("drwxr-xr-x 2 u g 4096 Dec 31 23:59 old", e, 2027, 1));
    EXPECT_TRUE(e.folder);
    EXPECT_EQ(e.date, 20261231);
    ASSERT_TRUE(ftpeasy::parse_list_line("-rw-r--r-- 1 u g 7 Mar  1  2019 x.gyp", e, 2026, 12));
    EXPECT_EQ(e.date, 20190301);
    ASSERT_TRUE(ftpeasy::parse_list_line("lrwxrwxrwx 1 u g 7 Mar  1  2019 link -> target", e, 2026, 12));
    EXPECT_EQ(e.name, "link");
    // Two-digit year and afternoon: 26 becomes 2026, and 10 PM becomes hour 22.
    ASSERT_TRUE(ftpeasy::parse_list_line("12-19-26  10:11PM       <DIR>          Sub Dir", e, 2026, 12));
    EXPECT_TRUE(e.folder);
    EXPECT_EQ(e.name, "Sub Dir");
    EXPECT_EQ(e.date, 20261219);
    EXPECT_EQ(e.time, 221100);
    // Four-digit year, and the hour after midnight: 12 AM is hour 0, so 00:05:00 packs to 500.
    ASSERT_TRUE(ftpeasy::parse_list_line("01-02-1999  12:05AM  1234 a.gyw", e, 2026, 12));
    EXPECT_EQ(e.size, 1234);
    EXPECT_EQ(e.date, 19990102);
    EXPECT_EQ(e.time, 500);
    // Refused in turn for too few columns, an empty line, a size that is no number, and too few
    // columns again.
    for (const char* bad : {"total 12", "", "-rw-r--r-- 1 u g x Dec 5 10:11 n", "garbage line here"})
        EXPECT_FALSE(ftpeasy::parse_list_line(bad, e, 2026, 12)) << bad;
}

TEST(FtpListing, NamesFromServersAreChecked)
{
    std::string out;
    EXPECT_TRUE(ftpeasy::accepted_remote_name("a.gyw", true, out));
    EXPECT_EQ(out, "a.gyw");
    // The converted name holds 0x5C as a second byte, which must not be taken for a separator.
    EXPECT_TRUE(ftpeasy::accepted_remote_name("\xE8\xA1\xA8.gyw", true, out));  // 表 in UTF-8
    EXPECT_EQ(out, "\x95\x5C.gyw");
    EXPECT_TRUE(ftpeasy::accepted_remote_name("\x95\x5C.gyw", false, out));  // 表 in CP932
    // Slash and control bytes fail on the raw name; the backslashes fail only after conversion, in
    // the scan that knows double-byte characters.
    for (const char* bad : {"", ".", "..", "..\\evil.gyw", "a\\b.gyw", "a/b.gyw", "a\x01.gyw", "a\x7F"})
        EXPECT_FALSE(ftpeasy::accepted_remote_name(bad, true, out)) << bad;
    // One byte over the limit of 255.
    EXPECT_FALSE(ftpeasy::accepted_remote_name(std::string(256, 'a'), true, out));
    EXPECT_FALSE(ftpeasy::accepted_remote_name("\xFF\xFE", true, out));   // not UTF-8
    EXPECT_FALSE(ftpeasy::accepted_remote_name("\x81", false, out));      // a cut CP932 character
    // Passes by the shortcut for "*.*", as the name has no dot.
    EXPECT_TRUE(ftpeasy::wildcard_match("*.*", "noext"));
    EXPECT_TRUE(ftpeasy::wildcard_match("*.GYW", "a.gyw"));
    EXPECT_FALSE(ftpeasy::wildcard_match("*.gyw", "a.gyp"));
    // The "?" takes "b" and the final star takes "def".
    EXPECT_TRUE(ftpeasy::wildcard_match("a?c*", "abcdef"));
}

}  // namespace
