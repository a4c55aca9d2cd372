/*
 * Checks argument splitting, document types and which files start_program accepts. The first two
 * tests work on text alone; the last one creates real files in a scratch folder and installs a
 * recording starter, so the tool it makes is not run.
 */
#include "platform/process/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/system/test_support.h"

namespace {

TEST(ProgramStart, ParametersSplitAtBlanksAndQuotesGroup)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::split_arguments(""), V{});
    EXPECT_EQ(platform::split_arguments("  a\tb  "), (V{"a", "b"}));
    // Backslashes have no special meaning to the splitter, so the path comes through with them
    // intact.
    EXPECT_EQ(platform::split_arguments("\"C:\\My Files\\x.gyw\" -r"), (V{"C:\\My Files\\x.gyw", "-r"}));
    EXPECT_EQ(platform::split_arguments("\"\" x"), (V{"", "x"}));
    EXPECT_EQ(platform::split_arguments("a;rm -rf /"), (V{"a;rm", "-rf", "/"}));  // no shell
}

TEST(ProgramStart, DocumentTypesAreAFixedListOfPlainDocuments)
{
    for (const char* name : {"a.txt", "HELP.HTM", "x/y.Pdf", "b.png", "c.DOCX", "d.wav"})
        EXPECT_TRUE(platform::is_document_name(name)) << name;
    // Only the last extension counts: "f.html.sh" is judged as sh. "d" has no dot and "e." has
    // nothing after it.
    for (const char* name : {"a.sh", "b.desktop", "c.exe", "d", "e.", "f.html.sh", "g.jar", "h.py"})
        EXPECT_FALSE(platform::is_document_name(name)) << name;
}

TEST(ProgramStart, OnlyExecutableFilesAreStarted)
{
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "plain", "x");
    EXPECT_FALSE(platform::is_program_file(folder / "plain"));
    // No starter is installed yet; the refusal comes from the file check, which runs before any
    // start.
    EXPECT_FALSE(platform::start_program(folder / "plain", {}));
    EXPECT_FALSE(platform::is_program_file(folder.path()));  // a folder
    platform::test::write_text(folder / "tool", "#!/bin/sh\nexit 0\n");
    ::chmod((folder / "tool").c_str(), 0700);
    EXPECT_TRUE(platform::is_program_file(folder / "tool"));
    std::vector<std::string> seen;
    platform::set_program_starter([&](const std::string& p, const std::vector<std::string>& a) {
        seen.push_back(p);
        seen.insert(seen.end(), a.begin(), a.end());
        return true;
    });
    // The second CP932 byte, 5C, is also the code of a backslash. The pair must be converted as
    // one character, which gives the three UTF-8 bytes expected below.
    EXPECT_TRUE(platform::start_program(folder / "tool", {"\x95\x5C"}));  // 表
    platform::set_program_starter(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{folder / "tool", "\xE8\xA1\xA8"}));
}

}  // namespace
