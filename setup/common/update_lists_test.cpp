#include "setup/common/update_lists.h"

#include <gtest/gtest.h>

namespace setupkit {
namespace {

const char kHash[] = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

TEST(UpdateLists, VersionFile)
{
    VersionFile v = ReadVersionFile("200801151\r\nx");
    EXPECT_TRUE(v.any_line);
    EXPECT_EQ(v.newest, 200801151);
    EXPECT_EQ(v.second, 0);
    EXPECT_EQ(v.sha256, "");
    v = ReadVersionFile("\r\n");
    EXPECT_TRUE(v.any_line);
    EXPECT_EQ(v.newest, 0);
    v = ReadVersionFile("");
    EXPECT_FALSE(v.any_line);
    v = ReadVersionFile(std::string("200901011\n3\n") + kHash + "\n");
    EXPECT_EQ(v.second, 3);
    EXPECT_EQ(v.sha256, "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
}

TEST(UpdateLists, SetListKeepsBlankNamesAndAThousand)
{
    EXPECT_EQ(ReadSetList("20080115\r\n\r\n\"20080201\"\n"),
              (std::vector<std::string>{"20080115", "", "20080201"}));
    std::string many;
    for (int i = 0; i < 1001; ++i) many += std::to_string(20000000 + i) + "\n";
    const std::vector<std::string> names = ReadSetList(many);
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names.back(), "20000999");
    // A line over 999 bytes is dropped as a whole, not read as several.
    EXPECT_EQ(ReadSetList(std::string(2500, 'x') + "\nok\n"), (std::vector<std::string>{"ok"}));
}

TEST(UpdateLists, FileListLines)
{
    UpdateFileEntry e = ReadFileListLine(std::string(" sub\\a.dat , /x/a.dat,3,120,20080115,93000,") + kHash);
    EXPECT_EQ(e.name, "sub\\a.dat");
    EXPECT_EQ(e.server_path, "/x/a.dat");
    EXPECT_EQ(e.number, 3);
    EXPECT_EQ(e.size, 120);
    EXPECT_EQ(e.date, 20080115);
    EXPECT_EQ(e.time, 93000);
    EXPECT_EQ(e.sha256.size(), 64u);
    e = ReadFileListLine("a,/a");
    EXPECT_EQ(e.name, "a");
    EXPECT_EQ(e.server_path, "/a");
    EXPECT_EQ(e.size, 0);
    EXPECT_EQ(e.date, 0);
    EXPECT_EQ(e.time, 0);
    EXPECT_EQ(e.sha256, "");

    // Lines without a valid hash are refused; blank lines name nothing.
    const FileList list = ReadFileList(std::string("a,/a,0,1,20080101,0,") + kHash + "\r\n\r\nb,/b,0,1,2,3\nc,/c,0,1,2,3,zz\n");
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].name, "a");
    EXPECT_EQ(list.refused, 2);
}

TEST(UpdateLists, Comment)
{
    EXPECT_EQ(ReadComment("\"fixes\"\r\nsecond"), "fixes");
    EXPECT_EQ(ReadComment(std::string(300, 'c')), std::string(255, 'c'));
    // Never half a double-byte character at the cut.
    const std::string kana = std::string(254, 'c') + "\x83\x5C" + "tail";
    EXPECT_EQ(ReadComment(kana), std::string(254, 'c'));
    EXPECT_STREQ(kNoComment, "no-comment");
}

}  // namespace
}  // namespace setupkit
