// Gyz drawings opened, saved and converted through the real engine library,
// laid into a test install as the build lays it out: gyzcad.so in the
// system folder, the solid engines in the program folder above it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/fileops/converters/file_conversion.h"
#include "main/fileops/open_save/open_save.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/image_primitive_test_support.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/shared_library.h"
#include "platform/system/converter_entries.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "platform/files/win_paths.h"
#include "cmake/test_dirs.h"

namespace {

using converter_test::ConverterHost;

// The drawing dump in drawing units: every point, size, radius and spacing of the stored
// dump with the drawing's scale and origin applied, so that two files of one
// drawing stored at other scales or origins give the same text.
std::string engine_test_units_dump(const ZumenRecord* z)
{
    const double S = z->header[1], ox = z->header[2], oy = z->header[3];
    auto number = [](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
        return std::string(text);
    };
    const std::string dump = files_test::dump(z);
    const std::regex token(
        R"(\((-?[0-9.e+]+),(-?[0-9.e+]+)\)|size=([0-9.e+]+)x([0-9.e+]+)|\b(r|spacing)=(-?[0-9.e+]+))");
    std::string out;
    auto last = dump.cbegin();
    for (std::sregex_iterator it(dump.begin(), dump.end(), token), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        if (m[1].matched)
            out += "(" + number((std::stod(m[1]) - ox) * S) + "," + number(-(std::stod(m[2]) - oy) * S) + ")";
        else if (m[3].matched)
            out += "size=" + number(std::stod(m[3]) * S) + "x" + number(std::stod(m[4]) * S);
        else
            out += m[5].str() + "=" + number(std::stod(m[6]) * S);
        last = m[0].second;
    }
    out.append(last, dump.cend());
    return out;
}

class EngineLibrary : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_real_engine();
        write_drawing("plan.gyw");
        source_units = gyw_units("plan.gyw");
        ASSERT_FALSE(source_units.empty());
    }
    // The drawing of a file opened through the open path's converter road,
    // or "" when it did not open.
    std::string open_dump(const std::string& name)
    {
        files_test::Drawing d;
        if (converter_read_write(d.get(), files.stored(name).c_str(), 0, 0) != 1) return "";
        return engine_test_units_dump(d.get());
    }
    // A Gyw or Gyp file read by the program itself.
    std::string gyw_units(const std::string& name)
    {
        files_test::Drawing d;
        if (xtov_read(d.get(), files.stored(name).c_str(), 0) != 1) return "";
        return engine_test_units_dump(d.get());
    }
    std::string source_units;  // the drawing of plan.gyw in drawing units

    int convert(const std::string& from, const std::string& to)
    {
        return host_convert_file(files.stored(from).c_str(), files.stored(to).c_str(), 1, 0, 0);
    }
};

TEST_F(EngineLibrary, TheEngineInTheSystemFolderIsChosen)
{
    EXPECT_EQ(host_engine_choice().mode, 2);
    EXPECT_EQ(host_engine_choice().file, "GYZCAD.DLL");
}

TEST_F(EngineLibrary, GyzDrawingsOpenAndSaveThroughTheEngine)
{
    // Slot 570 makes the Gyz; the open path opens it as the same drawing.
    ASSERT_EQ(convert("plan.gyw", "plan.gyz"), 1);
    ASSERT_TRUE(files.exists("plan.gyz"));
    EXPECT_EQ(open_dump("plan.gyz"), source_units);
    EXPECT_TRUE(temp_left().empty());

    // Saving under a ".gyz" name writes a Gyz archive that opens again.
    files_test::Drawing d;
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.gyz").c_str(), 0, 0), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan2.gyz").c_str(), 0, 1), 1);
    EXPECT_EQ(std::string(d->file_name) + d->file_ext, "plan2.gyz");
    EXPECT_EQ(files.read("plan2.gyz").substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(open_dump("plan2.gyz"), source_units);
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(install.messages.shown.empty());
}

// Saved under an ".sfc" or ".p21" name, the drawing is written by the
// engine's SXF export: its sheet and features in the chosen form, nothing
// left in the temporary folder and no message.
TEST_F(EngineLibrary, SxfDrawingsSaveThroughTheEngine)
{
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.sfc").c_str(), 0, 1), 1);
    const std::string sfc = files.read("plan.sfc");
    EXPECT_EQ(sfc.substr(0, 13), "ISO-10303-21;");
    EXPECT_NE(sfc.find("drawing_sheet_feature"), std::string::npos) << sfc.substr(0, 3000);
    EXPECT_NE(sfc.find("/*SXF"), std::string::npos);
    EXPECT_NE(sfc.find("END-ISO-10303-21;"), std::string::npos);

    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.p21").c_str(), 0, 1), 1);
    const std::string p21 = files.read("plan.p21");
    EXPECT_EQ(p21.substr(0, 13), "ISO-10303-21;");
    EXPECT_EQ(p21.find("/*SXF"), std::string::npos);
    EXPECT_NE(p21.find("DATA;"), std::string::npos);
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, ADrawingWithCurvesAndTextsOpensFromGyzAsItself)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/gyw_file/drawing.gyw", bytes));
    files.write("curves.gyw", bytes);
    const std::string expected = gyw_units("curves.gyw");
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(convert("curves.gyw", "curves.gyz"), 1);
    EXPECT_EQ(open_dump("curves.gyz"), expected);
}

TEST_F(EngineLibrary, BlocksAndHatchedAreasOfAnEngineDrawingOpenAsTheirLines)
{
    // An engine drawing: "Window" (two lines) placed twice, the second twice
    // as wide and turned by 90 degrees, and a square at (300, 0) of side
    // 100 hatched by lines 10 apart that the file holds without its package.
    const std::string sample = files.posix("blocks.gyx");
    ASSERT_EQ(std::system(("'" + std::string(QV_GYZ_SAMPLES) + "' blocks '" + sample + "'").c_str()), 0);
    const std::string dump = open_dump("blocks.gyx");
    ASSERT_FALSE(dump.empty());
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < dump.size(); at = end + 1) {
        end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        const std::string row = dump.substr(at, end - at);
        if (row.rfind("line ", 0) == 0) lines.push_back(row);
    }
    // 2 x 2 lines of the references, 10 hatch lines and the square's 4 sides.
    EXPECT_EQ(lines.size(), 18u) << dump;
    auto shows = [&](const std::string& a, const std::string& b) {
        for (const auto& l : lines)
            if ((l.find(a) != std::string::npos && l.find(b) != std::string::npos)) return true;
        return false;
    };
    EXPECT_TRUE(shows("(0.000,200.000)", "(100.000,200.000)"));      // the first window
    EXPECT_TRUE(shows("(200.000,200.000)", "(200.000,400.000)"));    // the second, wide and turned
    EXPECT_TRUE(shows("(300.000,5.000)", "(400.000,5.000)"));        // the first hatch line
    EXPECT_TRUE(shows("(300.000,95.000)", "(400.000,95.000)"));      // the last
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, DimensionsAndLeadersStoredWithoutTheirPackagesOpenAsTheirLinesAndTexts)
{
    // The engine rebuilds the packages on opening: the user sees the
    // dimension line, its extension lines with their gaps and its value,
    // and the leader's line with its text.
    const std::string sample = files.posix("dims.gyx");
    ASSERT_EQ(std::system(("'" + std::string(QV_GYZ_SAMPLES) + "' dimensions '" + sample + "'").c_str()), 0);
    const std::string dump = open_dump("dims.gyx");
    ASSERT_FALSE(dump.empty());
    for (const char* shown : {"(0.000,0.000)-(100.000,0.000)", "(0.000,-48.000)-(0.000,3.000)",
                              "(100.000,-48.000)-(100.000,3.000)", "size=10.000x10.000 spacing=0.000 angle=0 slant=0 align=1 vertical=0 \"100\"",
                              "\"A\""})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, AnArchiveOfTheOldestVersionOpensWithItsLayersColoursAndBlocks)
{
    // An archive saved for the oldest version: the line of layer 230 was
    // folded into 1..200 and its colour into the 32 of that version; the
    // block's line, marked inherited, takes the colour of its reference
    // when the engine upgrades the archive on opening.
    const std::string sample = files.posix("old.gyz");
    ASSERT_EQ(std::system(("'" + std::string(QV_GYZ_SAMPLES) + "' old '" + sample + "'").c_str()), 0);
    const std::string dump = open_dump("old.gyz");
    ASSERT_FALSE(dump.empty());
    EXPECT_NE(dump.find("line layer=2 group=1 color=1 style=1 link=0 (0.000,0.000)-(100.000,0.000)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("line layer=1 group=1 color=3 style=1 link=0 (200.000,0.000)-(200.000,50.000)"),
              std::string::npos)
        << dump;
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, FieldCodesOfTextsShowTheirValuesWhenAGyzOpens)
{
    files_test::Drawing d;
    files_test::add_text(d.get(), "{TCODE:FileName}", 100, 100, 300, 300);
    files_test::add_text(d.get(), "{TCODE:PaperScale}", 100, 900, 300, 300);
    files_test::add_text(d.get(), "{TCODE:Nothing}", 100, 1700, 300, 300);
    ASSERT_EQ(xtov_write(d.get(), files.stored("codes.gyw").c_str(), 0, -1.0), 1);
    ASSERT_EQ(convert("codes.gyw", "plan.gyz"), 1);
    files_test::Drawing opened;
    ASSERT_EQ(converter_read_write(opened.get(), files.stored("plan.gyz").c_str(), 0, 0), 1);
    const std::string dump = files_test::dump(opened.get());
    EXPECT_NE(dump.find("\"plan.gyz\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"1:100\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"{ERR:Nothing}\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("TCODE"), std::string::npos) << dump;
}

// A Gyz drawing's lights and materials live in the ".mml" file beside it:
// the program does not edit them, and saving the drawing again under its
// name leaves them there for the engine to read.
TEST_F(EngineLibrary, TheMaterialFileBesideAGyzDrawingSurvivesItsNextSave)
{
    ASSERT_EQ(convert("plan.gyw", "plan.gyz"), 1);
    auto i32 = [](int v) {
        std::string b(4, '\0');
        for (int k = 0; k < 4; ++k) b[static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
        return b;
    };
    std::string light(168, '\0');
    light.replace(4, 4, std::string("sun\0", 4));
    const std::string mml = i32(1) + i32(168) + i32(3) + light + i32(0) + i32(1360) + i32(0) + i32(48) + i32(0) +
                            i32(1472);
    files.write("plan.mml", mml);

    files_test::Drawing d;
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.gyz").c_str(), 0, 0), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.gyz").c_str(), 0, 1), 1);
    EXPECT_EQ(files.read("plan.mml"), mml);
    EXPECT_TRUE(temp_left().empty());

    platform::SharedLibrary engine;
    ASSERT_TRUE(engine.open(install.system + "gyzcad.so"));
    auto make = reinterpret_cast<GyzDocument* (*)()>(engine.symbol("GyzNew"));
    auto read = reinterpret_cast<int (*)(GyzDocument*, const char*)>(engine.symbol("GyzRead"));
    auto text = reinterpret_cast<int (*)(GyzDocument*, int, int, char*)>(engine.symbol("GyzGetString"));
    auto remove = reinterpret_cast<int (*)(GyzDocument*)>(engine.symbol("GyzDelete"));
    ASSERT_TRUE(make && read && text && remove);
    GyzDocument* doc = make();
    ASSERT_EQ(read(doc, files.stored("plan.gyz").c_str()), 1);
    char name[64] = {};
    EXPECT_EQ(text(doc, 106, 3, name), 3);
    EXPECT_STREQ(name, "sun");
    EXPECT_EQ(remove(doc), 1);
}

TEST_F(EngineLibrary, LayerColoursReachTheSavedDrawingWhenTheExportOptionsAskForThem)
{
    platform::test::write_text(engine_settings_path("GYZCADBV.INI"), "[DWGWrite]\r\nbUseByLayerColor=1\r\n");
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    d->layer_color[1] = 3;  // DWG colour 6
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan2.gyz").c_str(), 0, 1), 1);

    platform::SharedLibrary engine;
    ASSERT_TRUE(engine.open(install.system + "gyzcad.so"));
    auto make = reinterpret_cast<GyzDocument* (*)()>(engine.symbol("GyzNew"));
    auto read = reinterpret_cast<int (*)(GyzDocument*, const char*)>(engine.symbol("GyzRead"));
    auto value = reinterpret_cast<double (*)(GyzDocument*, int, int)>(engine.symbol("GyzGetValue"));
    auto remove = reinterpret_cast<int (*)(GyzDocument*)>(engine.symbol("GyzDelete"));
    ASSERT_TRUE(make && read && value && remove);
    GyzDocument* doc = make();
    ASSERT_EQ(read(doc, files.stored("plan2.gyz").c_str()), 1);
    EXPECT_EQ(value(doc, 142, 1), 6.0);
    EXPECT_EQ(remove(doc), 1);
}

TEST_F(EngineLibrary, FileToFileConversionBothWays)
{
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    ASSERT_EQ(xtov_write(d.get(), files.stored("plan.gyp").c_str(), 0, -1.0), 1);
    struct Case {
        const char* source;
        const char* gyz;
        const char* back;
    };
    for (const Case& c : {Case{"plan.gyw", "a.gyz", "a.gyw"}, Case{"plan.gyp", "b.GYZ", "b.gyw"}}) {
        SCOPED_TRACE(c.source);
        ASSERT_EQ(convert(c.source, c.gyz), 1);
        ASSERT_EQ(convert(c.gyz, c.back), 1);
        EXPECT_EQ(gyw_units(c.back), source_units);
    }
    ASSERT_EQ(convert("a.gyz", "c.gyp"), 1);
    EXPECT_EQ(gyw_units("c.gyp"), source_units);
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, FormatsWithoutTheirDriversAndBrokenFilesFailWithTheDrawingKept)
{
    files.write("plan.dwg", "AC1015 not a drawing the engine can read yet");
    files.write("broken.gyz", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 15));
    for (const char* name : {"plan.dwg", "broken.gyz", "missing.gyz", "plan.jww"}) {
        SCOPED_TRACE(name);
        files_test::Drawing d;
        ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
        EXPECT_EQ(converter_read_write(d.get(), files.stored(name).c_str(), 0, 0), 0);
        EXPECT_EQ(files_test::dump(d.get()), source_dump);
        EXPECT_EQ(std::string(d->file_name) + d->file_ext, "plan.gyw");
        EXPECT_TRUE(temp_left().empty());
    }
}

TEST_F(EngineLibrary, ProtectedDrawingsWithAnOpenPasswordDoNotOpen)
{
    ASSERT_EQ(convert("plan.gyw", "plan.gyz"), 1);
    // Protect it through the engine's own interface.
    platform::SharedLibrary engine;
    ASSERT_TRUE(engine.open(install.system + "gyzcad.so"));
    using NewFn = GyzDocument* (*)();
    using ReadFn = int (*)(GyzDocument*, const char*);
    using WriteSecureFn = int (*)(GyzDocument*, const char*, int, int, const char*, const char*);
    using DeleteFn = int (*)(GyzDocument*);
    auto make = reinterpret_cast<NewFn>(engine.symbol("GyzNew"));
    auto read = reinterpret_cast<ReadFn>(engine.symbol("GyzRead"));
    auto write_secure = reinterpret_cast<WriteSecureFn>(engine.symbol("GyzWriteSecure"));
    auto remove = reinterpret_cast<DeleteFn>(engine.symbol("GyzDelete"));
    ASSERT_TRUE(make && read && write_secure && remove);
    GyzDocument* doc = make();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(read(doc, files.stored("plan.gyz").c_str()), 1);
    ASSERT_EQ(write_secure(doc, files.stored("plan.gys").c_str(), 0, 0, "secret", nullptr), 1);
    EXPECT_EQ(remove(doc), 1);
    engine.close();

    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    EXPECT_EQ(converter_read_write(d.get(), files.stored("plan.gys").c_str(), 0, 0), 0);
    EXPECT_EQ(files_test::dump(d.get()), source_dump);
    EXPECT_TRUE(temp_left().empty());
}

TEST_F(EngineLibrary, ADrawingAnOutsideProgramBuiltThroughTheEngineOpensWithItsRecords)
{
    // An outside program makes a drawing through the engine's interface:
    // lines, a circle, a polygon with a hole and a text, then saves it.
    platform::SharedLibrary engine;
    ASSERT_TRUE(engine.open(install.system + "gyzcad.so"));
    using NewFn = GyzDocument* (*)();
    using LineFn = int (*)(GyzDocument*, double, double, double, double);
    using CircleFn = int (*)(GyzDocument*, double, double, double);
    using PolygonFn = int (*)(GyzDocument*, int, const int*, const double*, const double*, int, int, int);
    using TextFn = int (*)(GyzDocument*, const char*, double, double, double, double, double, double, int, const char*);
    using MoveFn = int (*)(GyzDocument*, int, int, double, double);
    using WriteFn = int (*)(GyzDocument*, const char*);
    using DeleteFn = int (*)(GyzDocument*);
    auto make = reinterpret_cast<NewFn>(engine.symbol("GyzNew"));
    auto line = reinterpret_cast<LineFn>(engine.symbol("GyzSetLine"));
    auto circle = reinterpret_cast<CircleFn>(engine.symbol("GyzSetCircle"));
    auto polygon = reinterpret_cast<PolygonFn>(engine.symbol("GyzSetExtPoly2"));
    auto text = reinterpret_cast<TextFn>(engine.symbol("GyzSetText"));
    auto move = reinterpret_cast<MoveFn>(engine.symbol("GyzMoveData2D"));
    auto write = reinterpret_cast<WriteFn>(engine.symbol("GyzWrite"));
    auto remove = reinterpret_cast<DeleteFn>(engine.symbol("GyzDelete"));
    ASSERT_TRUE(make && line && circle && polygon && text && move && write && remove);
    GyzDocument* doc = make();
    ASSERT_NE(doc, nullptr);
    const int first = line(doc, 0, 0, 1000, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(line(doc, 0, 0, 0, 1000), 0);
    ASSERT_EQ(move(doc, first, 2, 0, 500), 1);  // both lines up by 500
    ASSERT_GE(circle(doc, 3000, 3000, 250), 0);
    const int counts[] = {4, 4};
    const double xs[] = {5000, 6000, 6000, 5000, 5200, 5200, 5400, 5400};
    const double ys[] = {0, 0, 1000, 1000, 200, 400, 400, 200};
    ASSERT_GE(polygon(doc, 2, counts, xs, ys, 0, 0, 0), 0);
    ASSERT_GE(text(doc, "Outside", 100, 2000, 250, 250, 0, 0, 1, nullptr), 0);
    ASSERT_EQ(write(doc, files.stored("outside.gyz").c_str()), 1);
    EXPECT_EQ(remove(doc), 1);
    engine.close();

    const std::string dump = open_dump("outside.gyz");
    ASSERT_FALSE(dump.empty());
    for (const char* shown : {"(0.000,500.000)-(1000.000,500.000)", "(0.000,500.000)-(0.000,1500.000)",
                              "(3000.000,3000.000) r=250.000", "(5000.000,0.000)-(6000.000,0.000)",
                              "(5200.000,200.000)-(5200.000,400.000)", "\"Outside\""})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, ADxfWithTextsInsertsAndPolylinesOpensThroughTheEngineWithTheExtensionSwitch)
{
    // A DXF of another program: a Japanese text with a percent code, a
    // multi-line text, a block reference with a visible and an invisible
    // attribute, a lightweight polyline with a half circle, a solid and a
    // 3D polyline.
    std::string groups =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nDOOR\n70\n2\n10\n0\n20\n0\n30\n0\n3\nDOOR\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n900\n21\n0\n31\n0\n"
        "0\nATTDEF\n8\n0\n10\n0\n20\n100\n30\n0\n40\n200\n1\n\n3\nNo\n2\nNO\n70\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nTEXT\n8\n0\n10\n1000\n20\n2000\n30\n0\n40\n250\n1\n" +
        platform::utf8_to_cp932("図面%%c20") +
        "\n"
        "0\nMTEXT\n8\n0\n10\n1000\n20\n3000\n30\n0\n40\n250\n71\n7\n1\n{\\H2x;Note}\\Psecond\n"
        "0\nINSERT\n8\n0\n66\n1\n2\nDOOR\n10\n5000\n20\n0\n30\n0\n50\n90\n"
        "0\nATTRIB\n8\n0\n10\n5000\n20\n100\n30\n0\n40\n200\n1\nD1\n2\nNO\n70\n0\n"
        "0\nATTRIB\n8\n0\n10\n5000\n20\n400\n30\n0\n40\n200\n1\nSECRET\n2\nHID\n70\n1\n0\nSEQEND\n8\n0\n"
        "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n42\n1\n10\n2000\n20\n0\n10\n2000\n20\n1000\n"
        "0\nSOLID\n8\n0\n10\n7000\n20\n0\n30\n0\n11\n8000\n21\n0\n31\n0\n12\n7000\n22\n500\n32\n0\n13\n8000\n23\n500\n33\n0\n"
        "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n8\n"
        "0\nVERTEX\n8\n0\n10\n0\n20\n5000\n30\n0\n70\n32\n0\nVERTEX\n8\n0\n10\n1000\n20\n5000\n30\n300\n70\n32\n"
        "0\nSEQEND\n8\n0\n0\nENDSEC\n0\nEOF\n";
    files.write("foreign.dxf", groups);
    // The open path as the program runs it, the check box "拡張" of the DXF
    // format on.
    host_xval()->dxf_extention_sw = 1;
    files_test::Drawing d;
    const int opened = file_open_drawing(d.get(), files.stored("foreign.dxf").c_str(), 0, 0);
    host_xval()->dxf_extention_sw = 0;
    ASSERT_EQ(opened, 1);
    const std::string dump = engine_test_units_dump(d.get());
    ASSERT_FALSE(dump.empty());
    // The Japanese text with its diameter sign (the program keeps a text
    // with double-byte characters as a full-width text), the two lines of
    // the multi-line text, the visible attribute only, the half circle and
    // the polyline's line, the solid's outline, the 3D polyline flat and
    // the block's line turned by the reference.
    for (const char* shown :
         {"at=(1000.000,2000.000)", "\"図面φ２０\"", "\"Note\"", "\"second\"", "at=(5000.000,100.000)", "\"D1\"",
          "centre=(1000.000,0.000) r=1000.000 angles=180..0", "(2000.000,0.000)-(2000.000,1000.000)",
          "(7000.000,0.000)-(8000.000,0.000)", "(8000.000,0.000)-(8000.000,500.000)",
          "(8000.000,500.000)-(7000.000,500.000)", "(7000.000,500.000)-(7000.000,0.000)",
          "(0.000,5000.000)-(1000.000,5000.000)", "(5000.000,0.000)-(5000.000,900.000)"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
    EXPECT_EQ(dump.find("SECRET"), std::string::npos) << dump;
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(EngineLibrary, DimensionsSavedAsDxfBecomeDimensionEntitiesAnotherProgramMeasures)
{
    const std::string sample = files.posix("dims.gyx");
    ASSERT_EQ(std::system(("'" + std::string(QV_GYZ_SAMPLES) + "' dimensions '" + sample + "'").c_str()), 0);
    // The engine's drawing converted to DXF by the program's file
    // conversion (a drawing opened in the program holds its dimensions as
    // their lines and texts, which it saves as such).
    ASSERT_EQ(convert("dims.gyx", "direct.dxf"), 1);
    EXPECT_TRUE(install.messages.shown.empty());
    EXPECT_TRUE(temp_left().empty());
    const bool ezdxf = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
    for (const char* name : {"direct.dxf"}) {
        const std::string bytes = files.read(name);
        EXPECT_NE(bytes.find("\nDIMENSION\n"), std::string::npos) << name;
        if (!ezdxf) continue;
        // ezdxf finds one linear dimension of 100 whose block holds its
        // lines and text, and the file passes its audit.
        const std::string check =
            "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); a=d.audit(); "
            "ds=[e for e in d.modelspace() if e.dxftype()=='DIMENSION']; "
            "b=d.blocks.get(ds[0].dxf.geometry) if ds else None; "
            "m=abs(ds[0].dxf.defpoint2[0]-ds[0].dxf.defpoint3[0]) if ds else 0; "
            "ok=len(ds)==1 and ds[0].dimtype in (0,1) and abs(m-100)<1e-6 and "
            "any(x.dxftype()=='LINE' for x in b) and any(x.dxftype()=='MTEXT' for x in b) and "
            "not a.errors and not a.fixes; sys.exit(0 if ok else 1)\" '" +
            files.posix(name) + "'";
        EXPECT_EQ(std::system(check.c_str()), 0) << name << "\n" << check;
    }
    if (!ezdxf) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing: its measure was not taken";
}

TEST_F(EngineLibrary, ADrawingSavedAsDxfThroughTheEngineIsADxfFileOtherProgramsRead)
{
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    // Saving under a ".dxf" name in the engine mode writes the DXF file.
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dxf").c_str(), 0, 1), 1);
    const std::string bytes = files.read("plan.dxf");
    ASSERT_EQ(bytes.substr(0, 18), "  0\nSECTION\n  2\nHE");
    // In the version of the program's save settings (3 by default: AC1014).
    EXPECT_NE(bytes.find("$ACADVER\n  1\nAC1014"), std::string::npos);
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(install.messages.shown.empty());
    // It opens again through the engine with the drawing's lines.
    const std::string back = open_dump("plan.dxf");
    ASSERT_FALSE(back.empty());
    EXPECT_NE(back.find("line "), std::string::npos) << back;
    // ezdxf reads it without a fault.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing: no other reader was asked";
    const std::string check = "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                              "a=d.audit(); sys.exit(0 if len(d.modelspace()) > 0 and not a.errors and "
                              "not a.fixes else 1)\" '" +
                              files.posix("plan.dxf") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
}

// Saving under a ".dwg" name writes a DWG file of the save settings'
// version, which opens again through the engine as the same drawing its
// DXF twin gives; a DWG file of another program opens with its entities.
TEST_F(EngineLibrary, ADrawingSavedAsDwgThroughTheEngineOpensAgainAsItsDxfTwinDoes)
{
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dwg").c_str(), 0, 1), 1);
    EXPECT_EQ(files.read("plan.dwg").substr(0, 6), "AC1014");
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dxf").c_str(), 0, 1), 1);
    const std::string from_dwg = open_dump("plan.dwg");
    ASSERT_FALSE(from_dwg.empty());
    EXPECT_NE(from_dwg.find("line "), std::string::npos) << from_dwg;
    EXPECT_EQ(from_dwg, open_dump("plan.dxf"));
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(install.messages.shown.empty());
    std::string bytes;
    for (const char* up : {"/../shared", "/../../shared"})
        if (bytes.empty()) platform::read_file(std::string(QV_SOURCE_DIR) + up + "/samples/dwg/r2000_entities-2d.dwg", bytes);
    if (bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout: the other program's file was not opened";
    files.write("other.dwg", bytes);
    const std::string other = open_dump("other.dwg");
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other.find("centre="), std::string::npos) << other;
}

// The solids and traces of a DWG file show filled, as other programs show
// them: a parallelogram and a thick diagonal bar of another program's file.
TEST_F(EngineLibrary, SolidsAndTracesOfADwgFileShowFilled)
{
    std::string bytes;
    for (const char* up : {"/../shared", "/../../shared"})
        if (bytes.empty()) platform::read_file(std::string(QV_SOURCE_DIR) + up + "/samples/dwg/r2000_entities-2d.dwg", bytes);
    if (bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    files.write("solids.dwg", bytes);
    // The file opened through the open road and shown as the view shows
    // it: fitted, black ground, fills on.
    auto check = [&](const std::string& name) {
        SCOPED_TRACE(name);
        files_test::Drawing d;
        ZumenRecord* z = d.get();
        ASSERT_EQ(converter_read_write(z, files.stored(name).c_str(), 0, 0), 1);
        platform::ImageDC dc(400, 300);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        xtov_gmxmn(z, 0, &x1, &y1, &x2, &y2);
        xtov_make_window_d(z, 5, x1, y1, x2, y2, 0, 0, 400, 300);
        z->back_color = 0;
        dc.fill(0);
        xtov_gdisp(z, &dc, 0, 13, 1);
        auto at = [&](double x, double y) {
            const double u = x / z->header[1] + z->header[2], v = -y / z->header[1] + z->header[3];
            return dc.get_pixel(xtov_fn_mcx(z, u), xtov_fn_mcy(z, v));
        };
        // Both lie on the file's layer "0" in its colour 7, white: a layer
        // of the drawing's own named "0", not the program's layer 0, which
        // the work file hands over locked (its fills would take the lock
        // colour, and nothing on it could be picked).
        const platform::ColorRef fill = 0xFFFFFF;
        int zero = -1;
        for (int l = 1; l < 255 && zero < 0; ++l)
            if (z->layer_name[l] != nullptr && std::string(z->layer_name[l]) == "0") zero = l;
        ASSERT_GT(zero, 0);
        EXPECT_EQ(z->lock_layer[zero], 0);
        EXPECT_NE(files_test::dump(z).find("layer=" + std::to_string(zero) + " "), std::string::npos);
        EXPECT_EQ(files_test::dump(z).find("layer=0 "), std::string::npos);
        EXPECT_EQ(at(7.5, 2.5), fill);  // inside the parallelogram (7,1) (8,2) (8,4) (7,3)
        EXPECT_EQ(at(7.5, 2.0), fill);
        EXPECT_EQ(at(1.5, 5.5), fill);  // the middle of the bar
        EXPECT_EQ(at(7.2, 3.8), 0u);    // beside the parallelogram
        // Each has a fill group of its own; the rest keeps group 1.
        const std::string dump = files_test::dump(z);
        EXPECT_NE(dump.find("group=1 color=7 style=1 link=0 centre="), std::string::npos) << dump;
        // One fill text for each: the solid, the trace and the two
        // arrowheads of the dimension.
        int texts = 0;
        for (std::size_t at = 0; (at = dump.find("\"&VOQ.RGB& 255,255,255\"", at)) != std::string::npos; ++at) ++texts;
        EXPECT_EQ(texts, 4) << dump;
        // Saved again as DWG from the program: the fill groups go back as
        // filled records, not as lines and a text.
        if (name != "solids.dwg") return;
        ASSERT_EQ(converter_read_write(z, files.stored("again.dwg").c_str(), 0, 1), 1);
        ASSERT_EQ(converter_read_write(z, files.stored("again.dxf").c_str(), 0, 1), 1);
    };
    check("solids.dwg");
    // The saved files hold no fill texts of their own.
    const std::string dxf = files.read("again.dxf");
    ASSERT_FALSE(dxf.empty());
    EXPECT_EQ(dxf.find("&VOQ.RGB&"), std::string::npos);
    check("again.dwg");
    // The sample's SHAPE has no records: its open (alone) says it left it out.
    ASSERT_EQ(install.messages.shown.size(), 1u);
    EXPECT_NE(platform::cp932_to_utf8(install.messages.shown[0].text).find("扱えない種類の図形"), std::string::npos);
}

// The sample AutoCAD wrote (r2000_entities-2d.dwg) as its writer drew it,
// and as ezdxf's renderer draws it too: its aligned dimension is the lines
// and the two small filled arrowheads of its block (DIMASZ 0.18, the
// header's), not a dimension drawn again from its points with arrowheads of
// another size (LibreCAD's two large triangles), and the attribute
// definition that stands alone in model space shows its tag, "ATTR1" (a
// definition outside a block has no value; LibreCAD leaves it out).
TEST_F(EngineLibrary, TheDimensionAndTheLooseAttributeDefinitionOfASampleShowAsItsWriterDrewThem)
{
    std::string bytes;
    for (const char* up : {"/../shared", "/../../shared"})
        if (bytes.empty()) platform::read_file(std::string(QV_SOURCE_DIR) + up + "/samples/dwg/r2000_entities-2d.dwg", bytes);
    if (bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    files.write("sample.dwg", bytes);
    const std::string dump = open_dump("sample.dwg");
    ASSERT_FALSE(dump.empty());
    EXPECT_NE(dump.find("\"ATTR1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"4\""), std::string::npos) << dump;  // the insert's attribute, its value
    // The arrowheads: triangles 0.18 long from the tips (7, 9) and (8, 8),
    // each in a fill group of its own.
    for (const char* side : {"(7.000,9.000)-(7.106,8.852)", "(8.000,8.000)-(7.894,8.148)"})
        EXPECT_NE(dump.find(side), std::string::npos) << side << "\n" << dump;
}

// With the save settings' DWG version at 5 or 6, a ".dwg" save writes an
// R2004 or R2007 file, which opens again as the same drawing its DXF twin
// of that version gives; a drawing of that version from another program
// opens with its entities.
TEST_F(EngineLibrary, ADrawingSavedAsR2004OrR2007DwgOpensAgainAsItsDxfTwinDoes)
{
    struct Case {
        const char* setting;
        const char* code;
        const char* sample;
    };
    for (const Case& c : {Case{"5", "AC1018", "r2004_Leader.dwg"}, Case{"6", "AC1021", "r2007_Line.dwg"}}) {
        SCOPED_TRACE(c.code);
        platform::test::write_text(engine_settings_path("GYZCADBV.INI"),
                                   std::string("[DWGWrite]\r\nDwgVersion=") + c.setting + "\r\n");
        files_test::Drawing d;
        ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
        ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dwg").c_str(), 0, 1), 1);
        EXPECT_EQ(files.read("plan.dwg").substr(0, 6), c.code);
        ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dxf").c_str(), 0, 1), 1);
        EXPECT_NE(files.read("plan.dxf").find(std::string("$ACADVER\n  1\n") + c.code), std::string::npos);
        const std::string from_dwg = open_dump("plan.dwg");
        ASSERT_FALSE(from_dwg.empty());
        EXPECT_NE(from_dwg.find("line "), std::string::npos) << from_dwg;
        EXPECT_EQ(from_dwg, open_dump("plan.dxf"));
        EXPECT_TRUE(temp_left().empty());
        EXPECT_TRUE(install.messages.shown.empty());
        std::string bytes;
        for (const char* up : {"/../shared", "/../../shared"})
            if (bytes.empty()) platform::read_file(std::string(QV_SOURCE_DIR) + up + "/samples/dwg/" + c.sample, bytes);
        if (bytes.empty()) continue;  // no samples beside this checkout
        files.write("other.dwg", bytes);
        const std::string other = open_dump("other.dwg");
        ASSERT_FALSE(other.empty());
        EXPECT_NE(other.find("line "), std::string::npos) << other;
        // All the other program's file may make the open say: its entities'
        // extended data, which the drawing does not hold, and its entities
        // of kinds without records (the multileader of r2004_Leader).
        for (const std::string& m : messages())
            EXPECT_TRUE(m.find("拡張データ（XDATA）") != std::string::npos || m.find("扱えない種類の図形") != std::string::npos)
                << m;
        install.messages.shown.clear();
    }
}

// A JW-CAD jww drawing opens through the engine with its lines, circles,
// points, solids, texts, dimensions and blocks; a file that ends inside its
// header leaves the current drawing as it was.
TEST_F(EngineLibrary, JwwDrawingsOpenThroughTheEngine)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_jww_import/every_class_600.jww",
                                    bytes));
    files.write("every.jww", bytes);
    const std::string dump = open_dump("every.jww");
    ASSERT_FALSE(dump.empty());
    // The kinds of the dump's records, the program's settings texts (layer
    // 200) apart.
    auto kinds_of = [](const std::string& text) {
        std::map<std::string, int> kinds;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!line.empty() && line[0] != ' ' && line.find("layer=200 ") == std::string::npos)
                ++kinds[line.substr(0, line.find_first_of(" :("))];
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return kinds;
    };
    std::map<std::string, int> kinds = kinds_of(dump);
    // Two lines, the dimension's line and the block's line; the circle and
    // the point (a small filled circle, with the fill text of its group);
    // the text.
    EXPECT_EQ(kinds["line"], 4) << dump;
    EXPECT_EQ(kinds["arc"], 2) << dump;
    EXPECT_EQ(kinds["text"], 2) << dump;
    EXPECT_NE(dump.find("r=30.000 angles=0..360"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"&VOQ.RGB& 255,255,255\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("r=1000.000 angles=0..360"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"ABC\""), std::string::npos) << dump;
    EXPECT_TRUE(install.messages.shown.empty());

    // Saved under a ".jww" name, the drawing opens again with its elements.
    {
        files_test::Drawing d;
        ASSERT_EQ(converter_read_write(d.get(), files.stored("every.jww").c_str(), 0, 0), 1);
        ASSERT_EQ(converter_read_write(d.get(), files.stored("again.jww").c_str(), 0, 1), 1);
        EXPECT_EQ(files.read("again.jww").substr(0, 8), "JwwData.");
        const std::string again = open_dump("again.jww");
        EXPECT_EQ(kinds_of(again), kinds) << again;
        EXPECT_NE(again.find("r=1000.000 angles=0..360"), std::string::npos) << again;
        EXPECT_NE(again.find("\"ABC\""), std::string::npos) << again;
    }

    files.write("cut.jww", bytes.substr(0, 300));
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    const std::string before = files_test::dump(d.get());
    EXPECT_EQ(converter_read_write(d.get(), files.stored("cut.jww").c_str(), 0, 0), 0);
    EXPECT_EQ(files_test::dump(d.get()), before);
    EXPECT_TRUE(temp_left().empty());
}

// An SXF drawing opens through the engine with its lines, arcs, texts,
// dimensions, leaders and fills; a file the SXF reader refuses leaves the
// current drawing as it was.
TEST_F(EngineLibrary, SxfDrawingsOpenThroughTheEngine)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_sxf_import/mixed.sfc", bytes));
    files.write("mixed.sfc", bytes);
    const std::string dump = open_dump("mixed.sfc");
    ASSERT_FALSE(dump.empty());
    // The texts of the sheet, the four dimensions and the two leaders; the
    // angular dimension's arc; the fills' loops and hatch lines as lines.
    for (const char* shown : {"\"平面図\"", "\"100\"", "\"90\"", "\"R10\"", "\"20\"", "\"A\"",
                              "centre=(0.000,0.000) r=20.000 angles=0..90", "(0.000,0.000)-(50.000,0.000)",
                              // the hatched circle's outline, a whole arc of its composite curve
                              "centre=(25.000,25.000) r=10.000 angles=0..360"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
    EXPECT_TRUE(install.messages.shown.empty());

    files.write("bad.sfc", "ISO-10303-21;\nHEADER;\n");
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    const std::string before = files_test::dump(d.get());
    EXPECT_EQ(converter_read_write(d.get(), files.stored("bad.sfc").c_str(), 0, 0), 0);
    EXPECT_EQ(files_test::dump(d.get()), before);
}

// A DXF of 32 levels of blocks, each inserting the next twice (2^31 lines
// from 3 KB), beside a plain line: the engine opens it within its budget,
// the line is there, the references stay unexpanded, and the user is told.
TEST_F(EngineLibrary, ABlockBombOpensWithItsReferencesUnexpandedAndTheUserIsTold)
{
    std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
    constexpr int kLevels = 32;
    for (int i = 0; i < kLevels; ++i) {
        dxf += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        if (i == kLevels - 1) dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
        else
            for (const char* x : {"0", "1"})
                dxf += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n" + x + "\n20\n0\n30\n0\n";
        dxf += "0\nENDBLK\n8\n0\n";
    }
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n"
           "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n250\n21\n0\n31\n0\n0\nENDSEC\n0\nEOF\n";
    files.write("bomb.dxf", dxf);
    const std::string dump = open_dump("bomb.dxf");
    ASSERT_FALSE(dump.empty());
    EXPECT_NE(dump.find("line "), std::string::npos) << dump.substr(0, 2000);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("大きくなりすぎるため、読み込みませんでした"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("上書き保存すると"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("bomb.dxf"), std::string::npos) << shown[0];
    EXPECT_TRUE(temp_left().empty());
}

// A protected drawing of a few kilobytes whose one chunk claims 1.75 GB of
// plain bytes: the engine refuses it before it reserves any of them, and
// the drawing on screen stays as it was.
TEST_F(EngineLibrary, AProtectedDrawingClaimingMoreThanItsBytesHoldIsRefusedWithTheDrawingKept)
{
    const std::string hostile = std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_gys/plain_size_claim_1_75gb_single_chunk.gys";
    std::string bytes;
    ASSERT_TRUE(platform::read_file(hostile, bytes));
    files.write("claims.gys", bytes);
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    EXPECT_EQ(converter_read_write(d.get(), files.stored("claims.gys").c_str(), 0, 0), 0);
    EXPECT_EQ(files_test::dump(d.get()), source_dump);
    EXPECT_TRUE(temp_left().empty());
}

// A DXF of 33,000 blocks whose names share their first 25 bytes (past the
// 32,767 short names one prefix once had), each placed once: it opens with
// every placement's line, and converted to DWG and back to DXF through the
// engine it keeps every block.
TEST_F(EngineLibrary, ADxfOfManyBlocksOfOneNamePrefixOpensAndConvertsWhole)
{
    constexpr int kBlocks = 33000;
    auto name = [](int i) { return "PLAN-FURNITURE-SYMBOL-SET-" + std::to_string(100000 + i) + "-CHAIR"; };
    std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
    dxf.reserve(static_cast<std::size_t>(kBlocks) * 200);
    for (int i = 0; i < kBlocks; ++i)
        dxf += "0\nBLOCK\n8\n0\n2\n" + name(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n" +
               std::to_string(1 + i % 7) + "\n31\n0\n0\nENDBLK\n8\n0\n";
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kBlocks; ++i)
        dxf += "0\nINSERT\n8\n0\n2\n" + name(i) + "\n10\n" + std::to_string(i % 200 * 10) + "\n20\n" +
               std::to_string(i / 200 * 10) + "\n30\n0\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    files.write("blocks.dxf", dxf);
    auto lines = [](const std::string& dump) {
        int n = 0;
        for (std::size_t at = dump.find("\nline "); at != std::string::npos; at = dump.find("\nline ", at + 1)) ++n;
        return n + (dump.rfind("line ", 0) == 0 ? 1 : 0);
    };
    EXPECT_EQ(lines(open_dump("blocks.dxf")), kBlocks);
    ASSERT_EQ(convert("blocks.dxf", "blocks.dwg"), 1);
    ASSERT_EQ(convert("blocks.dwg", "again.dxf"), 1);
    EXPECT_EQ(lines(open_dump("again.dxf")), kBlocks);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(temp_left().empty());
}

}  // namespace

namespace {

// The pasted pictures of a drawing: their first slots and the names they
// store.
std::vector<std::pair<int, std::string>> engine_test_pictures(const ZumenRecord* z)
{
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (!is_image_primitive(z, i)) continue;
        std::string name;
        for (int slot = i + 3; slot < z->mat && (z->slot_array[0][slot] & 0xFFFF) == SLOT_CONTINUATION; ++slot)
            for (int w = 1; w <= 6; ++w)
                for (int b = 0; b < 2; ++b) {
                    const char c = static_cast<char>((z->slot_array[w][slot] >> (8 * b)) & 0xFF);
                    if (c == '\0') goto named;
                    name += c;
                }
    named:
        out.emplace_back(i, name);
    }
    return out;
}

// A drawing of the program with two pasted pictures, one named relative to
// the drawing's folder ("img\pic.bmp") and one whose file is missing, saved
// as DXF, DWG and Gyz through the engine and opened again from another
// current folder: both pictures come back, the first showing the picture
// from beside the drawing, the second keeping the path where its file
// should be.  The Gyz save says that the missing file is not inside.
TEST_F(EngineLibrary, PicturesOfTheProgramSurviveDxfDwgAndGyzWithTheirFolders)
{
    std::filesystem::create_directories(files.posix("proj/img"));
    std::filesystem::create_directories(files.posix("out"));
    {
        // A red 24-bit BMP of 4 by 2 pixels.
        std::string bmp(54 + 2 * 12, '\0');
        auto put32 = [&](size_t at, uint32_t value) {
            for (int k = 0; k < 4; ++k) bmp[at + static_cast<size_t>(k)] = static_cast<char>(value >> (8 * k));
        };
        bmp[0] = 'B', bmp[1] = 'M';
        put32(2, static_cast<uint32_t>(bmp.size()));
        put32(10, 54), put32(14, 40), put32(18, 4), put32(22, 2);
        bmp[26] = 1, bmp[28] = 24;
        for (size_t p = 54; p < bmp.size(); p += 3) bmp[p + 2] = '\xFF';
        files.write("proj/img/pic.bmp", bmp);
    }
    const std::string picture = files.read("proj/img/pic.bmp");
    files.write("proj/plan.gyw", files.read("plan.gyw"));
    struct PictureCase {
        const char* file;
        std::vector<const char*> messages;
    };
    const PictureCase cases[] = {
        {"out/plan.dxf", {}},
        {"out/plan.dwg", {}},
        {"out/plan.gyz", {"ファイルの一部を入れられませんでした"}},  // the missing picture is not inside
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.file);
        files_test::Drawing d;
        ZumenRecord* z = d.get();
        ASSERT_EQ(xtov_read(z, files.stored("proj/plan.gyw").c_str(), 0), 1);
        add_image_primitive(z, "img\\pic.bmp", 1000, 1000, 400, 200);
        add_image_primitive(z, "gone\\missing.png", 2000, 1000, 400, 200);
        converter_record_open_file(z, files.stored("proj/plan.gyw").c_str());
        install.messages.shown.clear();
        ASSERT_EQ(converter_read_write(z, files.stored(c.file).c_str(), 0, 1), 1);
        ASSERT_EQ(install.messages.shown.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_NE(platform::cp932_to_utf8(install.messages.shown[i].text).find(c.messages[i]), std::string::npos);

        // Opened again with another current folder.
        const std::string here = std::filesystem::current_path();
        std::filesystem::create_directories(files.posix("elsewhere"));
        std::filesystem::current_path(files.posix("elsewhere"));
        files_test::Drawing again;
        ZumenRecord* b = again.get();
        const int read = converter_read_write(b, files.stored(c.file).c_str(), 0, 0);
        std::filesystem::current_path(here);
        ASSERT_EQ(read, 1);
        const auto pictures = engine_test_pictures(b);
        ASSERT_EQ(pictures.size(), 2u) << files_test::dump(b);
        const std::string shown = platform::resolve_stored_path(pictures[0].second);
        EXPECT_EQ(platform::test::read_text(shown), picture) << pictures[0].second;
        EXPECT_EQ(pictures[1].second, files.stored("proj/gone/missing.png"));
        // The picture shows where its frame is.
        b->image_enable = 1;
        platform::ImageDC dc(400, 300);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        xtov_gmxmn(b, 0, &x1, &y1, &x2, &y2);
        xtov_make_window_d(b, 5, x1, y1, x2, y2, 0, 0, 400, 300);
        dc.fill(0xFFFFFF);
        xtov_gdisp(b, &dc, 0, 13, 2);
        double xs[6], ys[6];
        xtov_frame_corners(b, pictures[0].first, xs, ys);
        const int u = xtov_fn_mcx(b, (xs[0] + xs[2]) / 2), v = xtov_fn_mcy(b, (ys[0] + ys[2]) / 2);
        EXPECT_EQ(dc.get_pixel(u, v), 0x0000FFu) << u << "," << v;  // red, as the device keeps it
    }
    EXPECT_TRUE(temp_left().empty());
}

}  // namespace
