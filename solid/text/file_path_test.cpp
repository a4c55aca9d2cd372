#include "solid/text/file_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Split {
    const char* path;
    bool ok;
    const char* drive;
    std::vector<const char*> folders;
    const char* file;
    const char* extension;
};

TEST(FilePath, SplitsStoredPaths) {
    const Split cases[] = {
        {"C:\\work\\plan.txt", true, "C", {"work", "plan"}, "plan", "TXT"},
        {"c:\\work\\plan.txt", true, "C", {"work", "plan"}, "plan", "TXT"},
        {"C:plan.txt", true, "C", {}, "plan", "TXT"},
        {"\\work\\plan.txt", true, "", {"work", "plan"}, "plan", "TXT"},
        {"plan.tar.gz", true, "", {"plan"}, "plan", "TAR.GZ"},
        {"a/b\\c", true, "", {"a/b", "c"}, "c", ""},
        {"ABC:\\x", true, "ABC", {"x"}, "x", ""},
        {"\\work\\\\plan.txt", false, "", {}, "", ""},
        {"C:\\work\\", false, "", {}, "", ""},
        {"ABCD:\\x.txt", false, "", {}, "", ""},
        {"C:x\\y.txt", false, "", {}, "", ""},
        {":\\x.txt", false, "", {}, "", ""},
        {".profile", false, "", {}, "", ""},
        {"plan.", false, "", {}, "", ""},
        {"", false, "", {}, "", ""},
        {"\\", false, "", {}, "", ""},
        // 表 (0x95 0x5C) and ソ (0x83 0x5C) end in a backslash byte that is
        // not a separator.
        {"D:\\\x95\x5c\\\x83\x5c\x83\x74\x83\x67.txt", true, "D", {"\x95\x5c", "\x83\x5c\x83\x74\x83\x67"},
         "\x83\x5c\x83\x74\x83\x67", "TXT"},
        {"\x97\x5c\x92\xe8\\a.b", true, "", {"\x97\x5c\x92\xe8", "a"}, "a", "B"},
    };
    for (const Split& c : cases) {
        const CFilePath p((CString(c.path)));
        EXPECT_EQ(p.getPath(), c.path) << c.path;
        EXPECT_EQ(p.getDrv(), c.drive) << c.path;
        EXPECT_EQ(p.getFil(), c.file) << c.path;
        EXPECT_EQ(p.getExt(), c.extension) << c.path;
        ASSERT_EQ(p.getDepth(), static_cast<int>(c.folders.size())) << c.path;
        for (std::size_t i = 0; i < c.folders.size(); ++i)
            EXPECT_EQ(p.getDir(static_cast<int>(i) + 1), c.folders[i]) << c.path;
    }
}

TEST(FilePath, LengthLimits) {
    EXPECT_EQ(CFilePath(CString(std::string(260, 'a').c_str())).getFil(), "");
    EXPECT_EQ(CFilePath(CString(std::string(256, 'a').c_str())).getFil(), std::string(256, 'a').c_str());
    EXPECT_EQ(CFilePath(CString(std::string(257, 'a').c_str())).getDepth(), 0);
    const std::string longExtension = "a." + std::string(257, 'b');
    EXPECT_EQ(CFilePath(CString(longExtension.c_str())).getExt(), "");
    const std::string tooLong = "C:\\" + std::string(258, 'a');
    const CFilePath p(CString(tooLong.c_str()));
    EXPECT_EQ(p.getPath(), tooLong.c_str());
    EXPECT_EQ(p.getDrv(), "");
}

TEST(FilePath, CopiesOwnTheirFolders) {
    CFilePath a(CString("C:\\x\\y\\z.txt"));
    const CFilePath b(a);
    a = CFilePath(CString("q"));
    EXPECT_EQ(b.getDepth(), 3);
    EXPECT_EQ(b.getDir(2), "y");
    EXPECT_EQ(a.getDepth(), 1);
    EXPECT_EQ(a.getDir(1), "q");
    a = b;
    EXPECT_EQ(a.getDir(3), "z");
    EXPECT_THROW(a.getDir(4), const char*);
    EXPECT_THROW(a.getDir(0), const char*);
    EXPECT_EQ(CFilePath().getDepth(), 0);
}

}  // namespace
