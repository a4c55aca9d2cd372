/*
 * Checks the text rules for update names, server paths and base addresses from tables of good and
 * bad input, then checks targets against a real temporary folder tree. The tree is needed because
 * a missing folder or a link leading outside shows only on disk. Refused text must come back as
 * false or an empty string.
 */
#include "setup/common/update_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace setupkit {
namespace {

TEST(UpdatePaths, DestinationNames)
{
    // In the third name the bytes are 83 5C 5C 78: the first 5C is the second half of the
    // character and only the next one separates folders.
    const struct {
        // A std::string keeps all 3 bytes of the name with a zero inside; a C string would end
        // after "a".
        std::string name;
        bool ok;
        const char* relative;
    } cases[] = {
        {"sub\\a.dat", true, "sub/a.dat"},
        {"a.dat", true, "a.dat"},
        {"\x83\x5C\\x", true, "\xE3\x82\xBD/x"},  // the katakana "so", then a folder separator
        {"..\\x", false, ""},
        {"../x", false, ""},
        {"/etc/x", false, ""},
        {"C:\\x", false, ""},
        {"c:x", false, ""},
        {"", false, ""},
        {std::string("a\0b", 3), false, ""},
        {"sub/./x", false, ""},
        {"sub/../../x", false, ""},
        {"sub//x", false, ""},
        {"sub/", false, ""},
        {"sub\\..", false, ""},
        {"sub\\.", false, ""},
        // Names that only start with dots are plain names.
        {"..x", true, "..x"},
        {"sub\\...x", true, "sub/...x"},
        {".config\\a..b", true, ".config/a..b"},
    };
    for (const auto& c : cases) {
        std::string relative;
        EXPECT_EQ(DestinationName(c.name, relative), c.ok) << c.name;
        EXPECT_EQ(relative, c.relative) << c.name;
    }
}

TEST(UpdatePaths, ServerPaths)
{
    EXPECT_TRUE(ServerPathOk("/quorvelupdate/Quorvel-CAD/20080115/a.dat"));
    for (const char* bad : {"x", "//h/x", "/../x", "/a@b", "/a\\b", "/a//b", "/", "", "/a?b", "/a#b", "/a\nb"})
        EXPECT_FALSE(ServerPathOk(bad)) << bad;
}

TEST(UpdatePaths, BaseAddresses)
{
    EXPECT_EQ(BaseAddress("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
    EXPECT_EQ(BaseAddress(" https://update.example "), "https://update.example");
    for (const char* bad : {"", "ftp://h", "http://", "http://u@h", "http://h/path", "file:///x"})
        EXPECT_EQ(BaseAddress(bad), "") << bad;
}

TEST(UpdatePaths, TargetsStayInTheProgramFolder)
{
    std::string top = std::filesystem::temp_directory_path().string() + "/qv-update-paths-XXXXXX";
    // mkdtemp fills in the X's in place, so the paths below must be built after it.
    ASSERT_NE(mkdtemp(top.data()), nullptr);
    const std::string program = top + "/Quorvel-CAD/";
    std::filesystem::create_directories(program + "sub");
    std::filesystem::create_directories(top + "/outside");
    // "link\a.dat" is harmless as text; only resolving the link shows that it leaves the program
    // folder.
    std::filesystem::create_directory_symlink(top + "/outside", program + "link");

    std::string target;
    EXPECT_EQ(DestinationTarget(program, "sub\\a.dat", target), DestinationCheck::Ok);
    EXPECT_EQ(target, program + "sub/a.dat");
    EXPECT_EQ(DestinationTarget(program, "a.dat", target), DestinationCheck::Ok);
    EXPECT_EQ(DestinationTarget(program, "new\\a.dat", target), DestinationCheck::FolderMissing);
    EXPECT_EQ(DestinationTarget(program, "link\\a.dat", target), DestinationCheck::Refused);
    // The string is reused and held a path earlier, so a refusal must not leave that behind.
    EXPECT_EQ(target, "");
    EXPECT_EQ(DestinationTarget(program, "..\\outside\\a.dat", target), DestinationCheck::Refused);
    std::error_code ec;
    // Removes the link itself, not what it points to; with ec a failed cleanup does not throw.
    std::filesystem::remove_all(top, ec);
}

}  // namespace
}  // namespace setupkit
