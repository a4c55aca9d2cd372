// What a user opens in the program and saves in another format keeps what
// the drawing showed, through the real engine library laid into a test
// install: the blocks of jww drawings and the ordinate dimensions of a DWG
// drawing reach an SXF file (saved from the program and converted file to
// file), texts keep their sizes through a DXF save, and an SXF file whose
// figures place each other opens with what it holds and a word to the user.
// The shared samples beside the checkout are used where they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/file_conversion.h"
#include "main/fileops/open_save/open_save.h"
#include "cmake/test_dirs.h"
#include "platform/files/file_system.h"
#include "platform/text/cp932.h"

namespace {

using converter_test::ConverterHost;

// A file of the shared samples, "" when they are not beside this checkout.
std::string KeptSample(const std::string& name)
{
    std::string bytes;
    for (const char* up : {"/../shared/samples/", "/../../shared/samples/"})
        if (bytes.empty()) platform::read_file(std::string(QV_SOURCE_DIR) + up + name, bytes);
    return bytes;
}

int KeptCount(const std::string& text, const std::string& word)
{
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The rows of a drawing dump of a kind ("line", "arc", "text").
int KeptRows(const std::string& dump, const std::string& kind)
{
    return KeptCount("\n" + dump, "\n" + kind + " ");
}

class EngineExchangeKept : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_real_engine();
    }
    // The drawing of a file as the program opens it, "" when it did not.
    std::string opened(const std::string& name)
    {
        files_test::Drawing d;
        if (converter_read_write(d.get(), files.stored(name).c_str(), 0, 0) != 1) return "";
        return files_test::dump(d.get());
    }
    // The file opened in the program and saved under the other name.
    bool open_and_save(const std::string& from, const std::string& to)
    {
        files_test::Drawing d;
        return converter_read_write(d.get(), files.stored(from).c_str(), 0, 0) == 1 &&
               converter_read_write(d.get(), files.stored(to).c_str(), 0, 1) == 1;
    }
    int convert(const std::string& from, const std::string& to)
    {
        return host_convert_file(files.stored(from).c_str(), files.stored(to).c_str(), 1, 0, 0);
    }
};

// A jww drawing with two blocks (two lines, two circles): converted to SXF
// the blocks are composite figures with their geometry; opened in the
// program, saved as SXF and opened again, the lines and circles are there.
TEST_F(EngineExchangeKept, TheBlocksOfAJwwDrawingReachAnSxfFile)
{
    const std::string jww = KeptSample("jww/ezjww_block_2blocks.jww");
    if (jww.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared samples beside this checkout";
    files.write("blocks.jww", jww);
    ASSERT_EQ(convert("blocks.jww", "converted.sfc"), 1);
    const std::string sfc = files.read("converted.sfc");
    EXPECT_EQ(KeptCount(sfc, "= sfig_org_feature("), 3) << sfc;  // the two blocks and the drawing
    EXPECT_EQ(KeptCount(sfc, "= line_feature("), 2) << sfc;
    EXPECT_EQ(KeptCount(sfc, "= circle_feature("), 2) << sfc;

    const std::string before = opened("blocks.jww");
    ASSERT_EQ(KeptCount(before, "angles=0..360"), 2) << before;
    ASSERT_TRUE(open_and_save("blocks.jww", "saved.sfc"));
    const std::string after = opened("saved.sfc");
    EXPECT_EQ(KeptCount(after, "angles=0..360"), 2) << after;
    EXPECT_EQ(KeptRows(after, "line"), KeptRows(before, "line")) << after;
    EXPECT_TRUE(install.messages.shown.empty());
    EXPECT_TRUE(temp_left().empty());
}

// The real R13 drawing's three ordinate dimensions reach the SXF file as
// their values and leaders, both ways.
TEST_F(EngineExchangeKept, TheOrdinatesOfADwgDrawingReachAnSxfFile)
{
    const std::string dwg = KeptSample("dwg/r13_example.dwg");
    if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared samples beside this checkout";
    files.write("r13.dwg", dwg);
    ASSERT_EQ(convert("r13.dwg", "converted.sfc"), 1);
    ASSERT_TRUE(open_and_save("r13.dwg", "saved.sfc"));
    for (const char* name : {"converted.sfc", "saved.sfc"}) {
        const std::string back = opened(name);
        for (const char* value : {"\"4177.65\"", "\"4630.52\"", "\"4701.85\""})
            EXPECT_NE(back.find(value), std::string::npos) << name << " " << value;
    }
    // The conversion, asked for messages, tells what its open and save
    // notices say (the entities' extended data not read from the DWG file,
    // and its entities of kinds without records left out; so neither is in
    // the SXF file, its ordinates went as the nearest SXF holds and its
    // multi-line texts line by line); opened in the program, the drawing
    // says what its open could not take.
    const std::vector<std::string> shown = messages();
    const struct {
        const char* words;
        const char* file;
    } want[] = {
        {"拡張データ（XDATA）がありましたが", "/r13.dwg"},
        {"扱えない種類の図形", "/r13.dwg"},
        {"元のとおりには書き出していません", "/converted.sfc"},
        {"その形式で近いものにして保存しました", "/converted.sfc"},
        {"複数行の文字（MTEXT）がないため", "/converted.sfc"},
        {"拡張データ（XDATA）がありましたが", "/r13.dwg"},
        {"扱えない種類の図形", "/r13.dwg"},
    };
    ASSERT_EQ(shown.size(), std::size(want));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(shown[i].find(want[i].words), std::string::npos) << shown[i];
        EXPECT_NE(shown[i].find(want[i].file), std::string::npos) << shown[i];
    }
}

// Texts of a DXF drawing in SHX styles (one with a big font) converted
// file to file through DWG and through jww back to DXF: ezdxf finds each
// with the height, the width factor and the fonts it had.
TEST_F(EngineExchangeKept, TextsKeepTheirSizesAndFontsConvertedFileToFile)
{
    auto style = [](const char* name, const char* font, const char* big) {
        return std::string("0\nSTYLE\n2\n") + name + "\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\n" + font +
               "\n4\n" + big + "\n";
    };
    auto text = [](double y, double h, const char* width, const std::string& s, const char* style) {
        return "0\nTEXT\n8\n0\n10\n0\n20\n" + std::to_string(y) + "\n30\n0\n40\n" + std::to_string(h) + "\n" +
               (width[0] ? std::string("41\n") + width + "\n" : std::string()) + "1\n" + s + "\n7\n" + style + "\n";
    };
    const std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n3\n" + style("ROMANS", "romans.shx", "") +
                            style("STANDARD", "txt", "") + style("JP", "txt", "extfont2.shx") +
                            "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + text(0, 2.5, "", "ABC123", "ROMANS") +
                            text(10, 2.0, "0.7", "wide", "ROMANS") + text(20, 3.5, "", "Plain", "STANDARD") +
                            text(30, 5.0, "", platform::utf8_to_cp932("図面"), "JP") + "0\nENDSEC\n0\nEOF\n";
    files.write("in.dxf", dxf);
    ASSERT_EQ(convert("in.dxf", "via.dwg"), 1);
    ASSERT_EQ(convert("via.dwg", "out.dxf"), 1);
    ASSERT_EQ(convert("in.dxf", "via.jww"), 1);
    ASSERT_EQ(convert("via.jww", "back.dxf"), 1);
    // The jww drawing's pens give its figures widths, which the R14 DXF the
    // program writes has no line weights for: that save says so, and only
    // that one.
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("図形の属性（線の太さ"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("/back.dxf"), std::string::npos) << shown[0];
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "no python3-ezdxf";
    const std::string want = "ABC123 2.500 1.000 romans.shx -|wide 2.000 0.700 romans.shx -|Plain 3.500 1.000 txt -|"
                             "\xe5\x9b\xb3\xe9\x9d\xa2 5.000 1.000 txt extfont2.shx|";
    for (const char* name : {"out.dxf", "back.dxf"}) {
        const std::string listing = files.posix(std::string(name) + ".txt");
        const std::string command =
            "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
            "f=lambda n: d.styles.get(n); "
            "print(''.join('%s %.3f %.3f %s %s|' % (t.dxf.text, t.dxf.height, t.dxf.get('width', 1.0), "
            "f(t.dxf.style).dxf.font.lower(), f(t.dxf.style).dxf.get('bigfont', '').lower() or '-') "
            "for t in d.modelspace().query('TEXT')), end='')\" '" +
            files.posix(name) + "' > '" + listing + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(files.read(std::string(name) + ".txt"), want) << name;
    }
}

// An SXF file whose two block figures place each other: the program opens
// what it holds (each figure's records once) and says the file was read in
// part.
TEST_F(EngineExchangeKept, AnSxfFileWhoseFiguresPlaceEachOtherOpensWithTheNotice)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_import/testdata/cyclic_figures.sfc",
                                    bytes));
    files.write("cyclic.sfc", bytes);
    const std::string dump = opened("cyclic.sfc");
    ASSERT_FALSE(dump.empty());
    // The outer figure's line and the inner figure's line and circle.
    EXPECT_EQ(KeptCount(dump, "angles=0..360"), 1) << dump;
    EXPECT_EQ(KeptRows(dump, "line"), 2) << dump;
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("読み込めた部分だけを開きました"), std::string::npos) << shown[0];
}

}  // namespace
