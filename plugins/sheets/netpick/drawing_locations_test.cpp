// Drawing locations: path classes and their parts, safe FTP hosts and
// texts, and the lines of the file list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/sheets/netpick/drawing_locations.h"
#include "plugins/sheets/netpick/file_lines.h"

namespace {

using netpick::PathClass;

// Each row goes through split_drawing_path once and states the class with all four parts, so a row
// also pins which separators stay in which part. The path is printed with a failed check to tell
// the rows apart. The order of the class tests shows in the rows: "C:x\y.gyw" has a colon but no
// backslash after it, so its first backslash, at 3, ends the host, and the folder is that one
// backslash.
TEST(DrawingLocations, ClassesAndParts)
{
    struct Case {
        const char* path;
        PathClass cls;
        const char *drive, *folder, *name, *ext;
    };
    const Case cases[] = {
        {"C:\\a\\b.gyw", PathClass::Local, "C:", "\\a\\", "b", ".gyw"},
        {"Z:\\home\\u\\x.gyw", PathClass::Local, "Z:", "\\home\\u\\", "x", ".gyw"},
        {"\\\\srv\\share\\a.gyw", PathClass::Share, "\\\\srv", "\\share\\", "a", ".gyw"},
        // A server name shorter than three bytes keeps the standard split.
        {"\\\\ab\\share\\a.gyw", PathClass::Share, "", "\\\\ab\\share\\", "a", ".gyw"},
        {"host\\dir\\sub\\name.gyw", PathClass::Ftp, "host", "\\dir\\sub\\", "name", ".gyw"},
        {"host/dir/name.gyw", PathClass::Ftp, "host", "\\dir\\", "name", ".gyw"},
        {"ftp://host/dir/x.gyw", PathClass::Ftp, "host", "\\dir\\", "x", ".gyw"},
        {"FTP://127.0.0.1:2121/d/", PathClass::Ftp, "127.0.0.1:2121", "\\d\\", "", ""},
        {"C:x\\y.gyw", PathClass::Ftp, "C:x", "\\", "y", ".gyw"},
        {"host", PathClass::Ftp, "host", "", "", ""},
        {"host\\dir\\noext", PathClass::Ftp, "host", "\\dir\\", "noext", ""},
        // 表 is 0x95 0x5C: its second byte separates nothing.
        {"C:\\\x95\\\\a.gyw", PathClass::Local, "C:", "\\\x95\\\\", "a", ".gyw"},
        {"h\\\x95\\.gyw", PathClass::Ftp, "h", "\\", "\x95\\", ".gyw"},
    };
    for (const Case& c : cases) {
        netpick::PathParts p;
        EXPECT_EQ(netpick::split_drawing_path(c.path, p), c.cls) << c.path;
        EXPECT_EQ(p.drive, c.drive) << c.path;
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.ext, c.ext) << c.path;
    }
}

// The refused hosts each miss a different rule: "C:x" has a port that is no number, "host:" an
// empty one, "host:99999" five digits but a value above 65535, and ":21" no name before the colon.
TEST(DrawingLocations, OnlySafeHostsAndTextsReachTheServer)
{
    for (const char* ok : {"host", "ftp.example.jp", "127.0.0.1:2121", "a_b-c"}) EXPECT_TRUE(netpick::ftp_host_is_safe(ok)) << ok;
    for (const char* bad : {"", "C:x", "host:", "host:99999", "ho st", "host\r\nDELE x", "a/b", ":21", "h\x95\\"})
        EXPECT_FALSE(netpick::ftp_host_is_safe(bad)) << bad;
    // The bytes of a double-byte character lie outside the control range, so such a folder passes.
    EXPECT_TRUE(netpick::ftp_text_is_safe("\\dir\\\x95\\\\"));
    EXPECT_FALSE(netpick::ftp_text_is_safe("a\r\nDELE b"));
    // The length 3 is given because a plain literal would end at the zero byte and leave just "a",
    // which passes.
    EXPECT_FALSE(netpick::ftp_text_is_safe(std::string("a\0b", 3)));
    EXPECT_EQ(netpick::last_folder_name("\\dir\\sub\\"), "sub");
}

TEST(FileLines, FormatParseAndCounts)
{
    // The sizes are built from the expected counts: (4404 - 4096) / 28 is 11 and one less is 10;
    // (1066 - 1024) / 14 is 3 and one less is 2. The ".dxf" size of 500 simply gives 499.
    EXPECT_EQ(netpick::listed_count(".GYW", 4096 + 28 * 11), 10);
    EXPECT_EQ(netpick::listed_count(".gyp", 1024 + 14 * 3), 2);
    EXPECT_EQ(netpick::listed_count(".dxf", 500), 499);
    EXPECT_EQ(netpick::comma_number(1234567), "1,234,567");
    EXPECT_EQ(netpick::comma_number(-1), "-1");
    EXPECT_EQ(netpick::comma_number(999), "999");
    const std::string line = netpick::format_list_line("A.GYW", 12, 12345, 20261205);
    // The literal is split at the columns: name padded to 12, a blank, the count right-aligned in
    // 12, a blank, and the date in 10 with a blank for the missing digit of the day.
    EXPECT_EQ(line, "A.GYW       " " " "      12,345" " " "2026.12/ 5");
    netpick::ListLine back;
    ASSERT_TRUE(netpick::parse_list_line(line, back));
    EXPECT_EQ(back.name, "A.GYW");
    EXPECT_EQ(back.count, 12345);
    EXPECT_EQ(back.date, 20261205);
    // A name longer than the column parses back from the line's end.
    const std::string long_name(30, 'N');
    ASSERT_TRUE(netpick::parse_list_line(netpick::format_list_line(long_name + ".gyw", 12, 7, 19991231), back));
    EXPECT_EQ(back.name, long_name + ".gyw");
    EXPECT_EQ(back.count, 7);
    EXPECT_EQ(back.date, 19991231);
    EXPECT_FALSE(netpick::parse_list_line("short", back));
}

// The three lines differ in name, count and date, and b.gyw is the middle one by each key. Its
// index therefore moves from 0 to 1 in the first sort and stays 1 afterwards, whichever direction
// is asked for. The sorts build on each other, so their order matters to the checks.
TEST(FileLines, SortsFollowTheChosenLineAndRepeatsGo)
{
    std::vector<std::string> lines = {netpick::format_list_line("b.gyw", 12, 5, 20200101),
                                      netpick::format_list_line("A.gyw", 12, 9, 20210101),
                                      netpick::format_list_line("c.gyw", 12, 1, 20190101)};
    int chosen = 0;  // b.gyw
    netpick::sort_list_lines(lines, netpick::ListKey::Name, true, chosen);  // the first click: descending
    netpick::ListLine l;
    netpick::parse_list_line(lines[0], l);
    EXPECT_EQ(l.name, "c.gyw");
    netpick::parse_list_line(lines[2], l);
    EXPECT_EQ(l.name, "A.gyw");
    EXPECT_EQ(chosen, 1);
    netpick::sort_list_lines(lines, netpick::ListKey::Name, false, chosen);
    netpick::parse_list_line(lines[0], l);
    EXPECT_EQ(l.name, "A.gyw");
    EXPECT_EQ(chosen, 1);
    // Ascending by count gives 1, 5, 9, that is c, b, A; the chosen index must still lead to
    // b.gyw.
    netpick::sort_list_lines(lines, netpick::ListKey::Count, false, chosen);
    netpick::parse_list_line(lines[0], l);
    EXPECT_EQ(l.name, "c.gyw");
    netpick::parse_list_line(lines[static_cast<size_t>(chosen)], l);
    EXPECT_EQ(l.name, "b.gyw");
    // Descending by date puts 2021 first, so the list is A, b, c when the repeats are added.
    netpick::sort_list_lines(lines, netpick::ListKey::Date, true, chosen);
    netpick::parse_list_line(lines[0], l);
    EXPECT_EQ(l.name, "A.gyw");
    // Two filters that match one file ("*.gyw" and "*.*") give one line.
    lines.push_back(lines[1]);
    // The list is now A, b, c, b, A: the repeats do not stand next to their first copies, and
    // three lines must remain.
    lines.push_back(lines[0]);
    netpick::drop_repeated_lines(lines);
    EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
