// A DXF file whose entities carry other programs' extended data (XDATA),
// opened with File > Open through the program's own DXF reader: the
// drawing has no place for it, and the user is told how many entities had
// it, as the engine's open tells it, with the file named as the user knows
// it.
#include <gtest/gtest.h>

#include <string>

#include "main/fileops/open_save/open_save_test_support.h"
#include "platform/text/cp932.h"

namespace {

using files_test::FilesSession;

class DxfExtendedDataOpen : public FilesSession {};

TEST_F(DxfExtendedDataOpen, TheEntitiesWithOtherProgramsDataAreCountedAndTold)
{
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n";
    const std::string xdata = "1001\nOTHERAPP\n1000\nhello\n1070\n42\n";
    const std::string file = "0\nSECTION\n2\nENTITIES\n" + line + xdata + line + line + xdata + "0\nENDSEC\n0\nEOF\n";
    const std::string folder = "図面/";
    platform::test::make_dir(posix(folder));
    platform::test::write_text(posix(folder + "xdata.dxf"), file);
    x->dxf_extention_sw = 0;  // the program's own reader
    s.install().messages.shown.clear();
    ASSERT_EQ(file_open_drawing(z, stored(folder + "xdata.dxf").c_str(), 0, 0), 1);
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    const std::string shown = platform::cp932_to_utf8(s.install().messages.shown[0].text);
    EXPECT_NE(shown.find("図形のうち 2 個には他のプログラムの拡張データ（XDATA）がありましたが"), std::string::npos) << shown;
    EXPECT_NE(shown.find(posix(folder + "xdata.dxf")), std::string::npos) << shown;
    EXPECT_NE(shown.find("上書き保存すると、拡張データは失われます"), std::string::npos) << shown;

    // Without it, nothing is said.
    platform::test::write_text(posix("plain.dxf"), "0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n0\nEOF\n");
    s.install().messages.shown.clear();
    ASSERT_EQ(file_open_drawing(z, stored("plain.dxf").c_str(), 0, 0), 1);
    EXPECT_TRUE(s.install().messages.shown.empty());
}

}  // namespace
