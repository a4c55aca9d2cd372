// FontWidth definitions: the INI files of a folder, the built-in table and
// the measuring of texts with them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/dwg/common/font_width.h"
#include "platform/text/cp932.h"

namespace {

struct FontWidthFolder {
    std::string path;
    FontWidthFolder()
    {
        char name[] = "/tmp/qv_fontwidth_XXXXXX";
        path = mkdtemp(name) ? name : "/tmp";
    }
    ~FontWidthFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(FontWidth, AWidthDetailRowSetsItsSixteenCodes)
{
    FontWidthFolder folder;
    std::ofstream(folder.path + "/romans.ini") << "[WidthDetail]\n40=1,0.5\n";
    DwgFontWidthList list;
    ASSERT_EQ(list.LoadFolder(folder.path.c_str()), 1);
    const DwgFontWidth& f = list.at(0);
    EXPECT_EQ(f.name, "romans");
    EXPECT_TRUE(f.FontFile.empty());
    EXPECT_DOUBLE_EQ(f.widths[0x40], 1.0);
    EXPECT_DOUBLE_EQ(f.widths[0x41], 0.5);
    for (int c = 0x42; c <= 0x4F; ++c) EXPECT_DOUBLE_EQ(f.widths[c], 1.0) << c;
    EXPECT_EQ(f.bShape, 1);
    EXPECT_EQ(list.FindByName("ROMANS"), &f);
    EXPECT_EQ(list.FindByFontFile("romans.shx"), nullptr);
}

TEST(FontWidth, EveryKeyOfAFileAndEmptyFields)
{
    FontWidthFolder folder;
    std::ofstream(folder.path + "/Mine.INI") << "[Flags]\nbShape=0\nbBigfont=1\nbDBC=1\n"
                                                "[File]\nFontFile=MINE.TTF\nTypeface=Mine Face\nTrueType=Mine\n"
                                                "[Default]\nHeight=1.5\nWidth=\n"
                                                "[Origin]\nTop=0.25\nMid=0.1\nBottom=-0.2\nBase=-0.3\n"
                                                "[WidthDetail]\n00=0.5,,0.7\n";
    std::ofstream(folder.path + "/notes.txt") << "not a font";
    DwgFontWidthList list;
    ASSERT_EQ(list.LoadFolder(folder.path.c_str()), 1);
    const DwgFontWidth& f = list.at(0);
    EXPECT_EQ(f.bShape, 0);
    EXPECT_EQ(f.bBigfont, 1);
    EXPECT_EQ(f.bDBC, 1);
    EXPECT_EQ(f.FontFile, "MINE.TTF");
    EXPECT_EQ(list.FindByTypeface("mine face"), &f);
    EXPECT_EQ(list.FindByTrueType("MINE"), &f);
    EXPECT_DOUBLE_EQ(f.Height, 1.5);
    EXPECT_DOUBLE_EQ(f.Width, 1.0);  // an empty value keeps the field
    const double origins[] = {-0.3, -0.2, 0.1, 0.25, 0.0, 0.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(f.GetOrigin(i - (i == 5 ? 6 : 0)), origins[i]) << i;
    EXPECT_DOUBLE_EQ(f.widths[0], 0.5);
    EXPECT_DOUBLE_EQ(f.widths[1], 0.0);
    EXPECT_DOUBLE_EQ(f.widths[2], 0.7);
    EXPECT_DOUBLE_EQ(f.widths[3], 1.0);
}

TEST(FontWidth, MissingFoldersGiveTheBuiltInTableAndEmptyOnesNothing)
{
    FontWidthFolder folder;
    DwgFontWidthList empty;
    EXPECT_EQ(empty.LoadFolder(folder.path.c_str()), 0);
    for (const char* missing : {"", "/nonexistent/fontwidth"}) {
        DwgFontWidthList list;
        EXPECT_EQ(list.LoadFolder(missing), 92) << missing;
    }
    DwgFontWidthList null;
    EXPECT_EQ(null.LoadFolder(nullptr), 92);
    const std::string tooLong(300, 'a');
    DwgFontWidthList longPath;
    EXPECT_EQ(longPath.LoadFolder(tooLong.c_str()), 92);
    // A file that is a folder (or a device) is no definition.
    std::filesystem::create_directory(folder.path + "/dir.ini");
    DwgFontWidthList withDir;
    EXPECT_EQ(withDir.LoadFolder(folder.path.c_str()), 0);
    DwgFontWidth f;
    EXPECT_EQ(f.Load("/dev/zero"), -1);
}

TEST(FontWidth, BuiltInRows)
{
    DwgFontWidthList list;
    ASSERT_EQ(list.LoadBuiltIn(), 92);
    EXPECT_EQ(list.at(0).name, "@bigfont");
    EXPECT_EQ(list.at(21).name, "Arial");
    EXPECT_EQ(list.at(91).name, platform::utf8_to_cp932("ＭＳ Ｐ明朝"));
    const DwgFontWidth* romans = list.FindByFontFile("ROMANS.SHX");
    ASSERT_NE(romans, nullptr);
    EXPECT_EQ(romans->name, "romans");
    EXPECT_DOUBLE_EQ(romans->Width, 0.95);
    EXPECT_DOUBLE_EQ(romans->widths[static_cast<unsigned char>('A')], 0.85);
    EXPECT_DOUBLE_EQ(romans->widths[static_cast<unsigned char>('a')], 0.9);
    EXPECT_DOUBLE_EQ(romans->widths[static_cast<unsigned char>(' ')], 1.0);
    EXPECT_DOUBLE_EQ(romans->GetOrigin(4), 0.0);
    const DwgFontWidth* txt = list.FindByName("txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_DOUBLE_EQ(txt->Height, 1.34);
    EXPECT_DOUBLE_EQ(txt->Base, -0.15963);
    EXPECT_DOUBLE_EQ(txt->Bottom, 0.17337);
    EXPECT_DOUBLE_EQ(txt->Top, 0.177771);
    EXPECT_DOUBLE_EQ(txt->widths[static_cast<unsigned char>('0')], 0.83);
    const DwgFontWidth* arial = list.FindByName("Arial");
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->bShape, 0);
    EXPECT_EQ(arial->FontFile, "ARIAL.TTF");
    EXPECT_DOUBLE_EQ(arial->Height, 1.55);
    EXPECT_DOUBLE_EQ(arial->Width, 0.736);
    EXPECT_DOUBLE_EQ(arial->Base, -0.294181);
    EXPECT_DOUBLE_EQ(arial->Top, 0.261237);
    EXPECT_DOUBLE_EQ(arial->widths[static_cast<unsigned char>('A')], 0.933);
    EXPECT_DOUBLE_EQ(arial->widths[static_cast<unsigned char>('a')], 0.776);
    EXPECT_DOUBLE_EQ(arial->widths[static_cast<unsigned char>(' ')], 0.388);
    const DwgFontWidth* gothic = list.FindByName(platform::utf8_to_cp932("ＭＳ ゴシック"));
    ASSERT_NE(gothic, nullptr);
    EXPECT_EQ(gothic->FontFile, "MS Gothic.ttf");
    EXPECT_EQ(gothic->bDBC, 1);
    EXPECT_DOUBLE_EQ(gothic->Height, 1.3);
    EXPECT_DOUBLE_EQ(gothic->Width, 1.3);
    EXPECT_DOUBLE_EQ(gothic->Base, -0.184266);
    EXPECT_DOUBLE_EQ(gothic->Bottom, -0.184266);
    EXPECT_DOUBLE_EQ(gothic->Top, 0.112684);
    for (int c = 0; c < 256; ++c) EXPECT_DOUBLE_EQ(gothic->widths[c], 0.65) << c;
    const DwgFontWidth* big = list.FindByName("bigfont");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->bBigfont, 1);
    EXPECT_EQ(big->bDBC, 1);
    EXPECT_DOUBLE_EQ(big->Height, 1.19);
    EXPECT_EQ(list.FindByName("extfont2")->bDBC, 0);
    // The vertical forms carry the values of their fonts.
    const DwgFontWidth* vertical = list.FindByName(platform::utf8_to_cp932("@ＭＳ ゴシック"));
    ASSERT_NE(vertical, nullptr);
    EXPECT_DOUBLE_EQ(vertical->Top, gothic->Top);
    // The other shape fonts take the widths of their Hershey sets (the
    // simplex "A" is 18 of the 21 units of the cap height).
    const DwgFontWidth* simplex = list.FindByName("simplex");
    ASSERT_NE(simplex, nullptr);
    EXPECT_DOUBLE_EQ(simplex->widths[static_cast<unsigned char>('A')], 0.857);
    EXPECT_NE(list.FindByName("romand")->widths[static_cast<unsigned char>('W')], 1.0);
    const DwgFontWidth* courie = list.FindByName("Courie New");
    const DwgFontWidth* courier = list.FindByName("Courier New");
    ASSERT_TRUE(courie && courier);
    EXPECT_EQ(courie->FontFile, courier->FontFile);
    EXPECT_DOUBLE_EQ(courie->Width, courier->Width);
}

TEST(FontWidth, MeasuringTexts)
{
    DwgFontWidth arial;
    arial.bShape = 0;
    arial.widths[static_cast<unsigned char>('A')] = 0.933;
    arial.widths[static_cast<unsigned char>('B')] = 0.667;
    EXPECT_DOUBLE_EQ(MeasureTextWidthFactor(&arial, nullptr, 2, 1, 0, 0, "AB"), 2 * (0.933 + 0.667) / 2);
    // Two single-byte characters and one double-byte one, half-width
    // counting: divisor 0.5 x 2 + 1.
    arial.Width = 1.2;
    const std::string mixed = "AB" + platform::utf8_to_cp932("漢");
    EXPECT_DOUBLE_EQ(MeasureTextWidthFactor(&arial, nullptr, 1, 1, 0, 1, mixed.c_str()), (0.933 + 0.667 + 1.2) / 2);
    // A shape font written vertically counts characters.
    DwgFontWidth shape;
    EXPECT_DOUBLE_EQ(MeasureTextWidthFactor(&shape, nullptr, 1, 1, 1, 1, "AB"), 1.0);
    // Half-width katakana take the big font's widths.
    DwgFontWidth big;
    big.widths[0xB1] = 0.25;
    EXPECT_DOUBLE_EQ(MeasureTextWidthFactor(&shape, &big, 1, 1, 0, 0, "\xB1"), 0.25);
    EXPECT_DOUBLE_EQ(MeasureTextWidthFactor(&shape, nullptr, 1, 1, 0, 0, ""), 0.0);
}

}  // namespace
