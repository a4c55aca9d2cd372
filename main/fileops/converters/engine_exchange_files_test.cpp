// DWG files the engine once refused, opened through the program's
// converter road with the real engine library (as the program opens a
// file the user picks): an R10 drawing whose closed polyline stands in the
// extra entities behind jumps, and LibreDWG's file of an ezdxf drawing
// that gives a handle twice (made at test time by the oracles built
// outside the project; skipped without them).  A DXF drawing with other
// programs' extended data, which the drawing cannot hold: the user is told
// as it opens.  And the layer colours the program gives a DXF or DWG save,
// which files of other programs read.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "cmake/test_dirs.h"
#include "main/base/basic_utils.h"
#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/fileops/converters/exchange_install.h"
#include "main/fileops/converters/file_conversion.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/settings/converter_colors.h"
#include "platform/system/converter_entries.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"

namespace {

using converter_test::ConverterHost;

class EngineExchangeFiles : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_real_engine();
    }
    // The drawing of a file opened through the open road ("" when it did
    // not open).
    std::string open_dump(const std::string& name)
    {
        files_test::Drawing d;
        if (converter_read_write(d.get(), files.stored(name).c_str(), 0, 0) != 1) return "";
        return files_test::dump(d.get());
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The exit status and output of a shell command.
    static int run(const std::string& command, std::string* out)
    {
        out->clear();
        FILE* p = popen((command + " 2>&1").c_str(), "r");
        if (!p) return -1;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out->append(buffer, n);
        const int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A program of the oracles' folder, or "".
    static std::string oracle(const char* relative)
    {
        std::string dir;
        if (const char* v = std::getenv("QV_ORACLES"); v && *v) dir = v;
        else if (const char* h = std::getenv("HOME"); h && *h) dir = std::string(h) + "/.cache/qv-oracles";
        const std::string path = dir + "/" + relative;
        return !dir.empty() && platform::file_exists(path) ? path : std::string();
    }
};

// The R10 drawing of a line, a polyline closed after it was saved and a
// line: the polyline's place jumps to the extra entities and back.  It
// opens whole, without a word.
TEST_F(EngineExchangeFiles, AnR10DrawingWithJumpsOpensWhole)
{
    std::string bytes;
    ASSERT_TRUE(platform::read_file(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_dwg_file/r10_polyline_closed_by_jumps.dwg",
                                    bytes));
    files.write("jumps.dwg", bytes);
    const std::string dump = open_dump("jumps.dwg");
    ASSERT_FALSE(dump.empty());
    // The two lines and the three sides of the closed polyline.
    EXPECT_EQ(count(dump, "line "), 5) << dump;
    EXPECT_TRUE(install.messages.shown.empty());
    EXPECT_TRUE(temp_left().empty());
}

// ezdxf's drawing of two lines and a circle made DWG by LibreDWG (which
// gives a table control a dictionary's handle): it opens with its
// entities, and the user is told the file was not whole.
TEST_F(EngineExchangeFiles, ADwgFileThatGivesAHandleTwiceOpensWithANotice)
{
    const std::string dxf2dwg = oracle("libredwg-build/dxf2dwg");
    if (dxf2dwg.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg is not built (../shared/oracles/build)";
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    std::string out;
    ASSERT_EQ(run("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2000'); m = d.modelspace(); "
                  "m.add_line((0, 0), (100, 0)); m.add_line((0, 50), (100, 50)); m.add_circle((50, 25), 10); "
                  "d.saveas('" + files.posix("ezdxf.dxf") + "')\"",
                  &out),
              0)
        << out;
    ASSERT_EQ(run("'" + dxf2dwg + "' -y --as r2000 -o '" + files.posix("twice.dwg") + "' '" + files.posix("ezdxf.dxf") + "'",
                  &out),
              0)
        << out;
    const std::string dump = open_dump("twice.dwg");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(count(dump, "line "), 2) << dump;
    EXPECT_EQ(count(dump, "angles=0..360"), 1) << dump;  // the circle
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("読み込めた部分だけを開きました"), std::string::npos) << shown[0];
}

// Extended data another program put on a line has no place in the
// drawing: the DXF opens with both lines, and the user learns that the
// extended data was not read and is lost with a save over the file.
TEST_F(EngineExchangeFiles, ExtendedDataOfOtherProgramsIsToldAsTheDrawingOpens)
{
    const std::string with_data =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nQVTEST\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n1001\nQVTEST\n1000\nhello\n1070\n42\n"
        "0\nLINE\n8\n0\n10\n0\n20\n5\n30\n0\n11\n10\n21\n5\n31\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    files.write("xdata.dxf", with_data);
    const std::string dump = open_dump("xdata.dxf");
    EXPECT_EQ(count(dump, "line "), 2) << dump;
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("拡張データ（XDATA）がありましたが、読み込めませんでした"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("/xdata.dxf"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("上書き保存すると、拡張データは失われます"), std::string::npos) << shown[0];
    // A folder of a Japanese name is named as the user reads it.
    platform::test::make_dir(files.posix("図面"));
    files.write("図面/xdata.dxf", with_data);
    install.messages.shown.clear();
    EXPECT_EQ(count(open_dump("図面/xdata.dxf"), "line "), 2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(files.posix("図面/xdata.dxf")), std::string::npos) << messages()[0];
    // Without it, nothing is said.
    std::string plain = with_data;
    plain.erase(plain.find("1001\nQVTEST"), std::string("1001\nQVTEST\n1000\nhello\n1070\n42\n").size());
    files.write("plain.dxf", plain);
    install.messages.shown.clear();
    EXPECT_EQ(count(open_dump("plain.dxf"), "line "), 2);
    EXPECT_TRUE(install.messages.shown.empty());
}

// With the export options' layer colours ("bUseByLayerColor" of
// GYZCADBV.INI), a drawing whose layers 0..14 have the program's colours
// 1..15 saved as DXF and as DWG: ezdxf finds each layer in the DWG colour
// of its program colour, layer "0" as the others, in the DXF and in the
// engine's DXF of the DWG (the DWG read back in the colours it holds).
TEST_F(EngineExchangeFiles, TheLayerColoursTheProgramSetsReachItsDxfAndDwgFiles)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    platform::test::write_text(engine_settings_path("GYZCADBV.INI"), "[DWGWrite]\r\nbUseByLayerColor=1\r\n");
    files_test::Drawing d;
    for (int layer = 0; layer < 15; ++layer) {
        d->active_layer = layer;
        files_test::add_line(d.get(), 0, 100.0 * layer, 1000, 100.0 * layer);
        d->layer_color[layer] = layer + 1;
    }
    ASSERT_EQ(converter_read_write(d.get(), files.stored("colours.dxf").c_str(), 0, 1), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("colours.dwg").c_str(), 0, 1), 1);
    ASSERT_EQ(host_convert_file(files.stored("colours.dwg").c_str(), files.stored("colours_dwg.dxf").c_str(), 1, 0, 0), 1);
    // The colour of each line's layer, in the order the lines were drawn
    // (the program's y runs down the sheet).
    const std::string script =
        "import sys, ezdxf\n"
        "for path in sys.argv[1:]:\n"
        "    d = ezdxf.readfile(path)\n"
        "    print('=== ' + path.split('/')[-1])\n"
        "    for e in sorted(d.modelspace().query('LINE'), key=lambda e: -e.dxf.start.y):\n"
        "        print(d.layers.get(e.dxf.layer).dxf.color)\n";
    files.write("layers.py", script);
    std::string out;
    ASSERT_EQ(run("/usr/bin/python3 '" + files.posix("layers.py") + "' '" + files.posix("colours.dxf") + "' '" +
                      files.posix("colours_dwg.dxf") + "'",
                  &out),
              0)
        << out;
    if (dwg_color_of_pen[1] == 0) host_fill_converter_colors();
    std::string want;
    for (const char* name : {"colours.dxf", "colours_dwg.dxf"}) {
        want += std::string("=== ") + name + "\n";
        for (int layer = 0; layer < 15; ++layer)
            want += std::to_string(dwg_color_of_pen[layer + 1]) + "\n";
    }
    EXPECT_EQ(out, want);
    EXPECT_TRUE(install.messages.shown.empty());
}

// A drawing at 1:100 (ezdxf's dimension style "EZDXF": lengths of 60 and
// 30 shown as 6000 and 3000) with a linear and an ordinate dimension,
// converted as the batch conversion does it (the dimensions stay
// dimension records and entities) to Gyz, and from there to DXF R2000 and
// to R12 DWG, each opened in the program: the dimensions show their
// values, not the lengths they measure.
TEST_F(EngineExchangeFiles, DimensionValuesKeepTheDrawingsScaleThroughDxfAndR12Dwg)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    std::string out;
    ASSERT_EQ(run("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2000', setup=True); d.units = ezdxf.units.MM; "
                  "m = d.modelspace(); m.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(60, 0)).render(); "
                  "m.add_ordinate_x_dim(feature_location=(30, 10), offset=(0, 20)).render(); "
                  "d.saveas('" + files.posix("dims.dxf") + "')\"",
                  &out),
              0)
        << out;
    const std::string opened = open_dump("dims.dxf");
    ASSERT_EQ(count(opened, "\"6000\""), 1) << opened;
    ASSERT_EQ(count(opened, "\"3000\""), 1) << opened;
    ASSERT_EQ(host_convert_file(files.stored("dims.dxf").c_str(), files.stored("dims.gyz").c_str(), 1, 0, 0), 1);
    struct Save {
        const char* file;
        const char* version;  // "DwgVersion" of section "DWGWrite"
        const char* signature;
    } const saves[] = {{"dims_r2000.dxf", "4", "AC1015"}, {"dims_r12.dwg", "1", "AC1009"}};
    for (const Save& s : saves) {
        SCOPED_TRACE(s.file);
        platform::test::write_text(engine_settings_path("GYZCADBV.INI"),
                                   std::string("[DWGWrite]\r\nDwgVersion=") + s.version + "\r\n");
        ASSERT_EQ(host_convert_file(files.stored("dims.gyz").c_str(), files.stored(s.file).c_str(), 1, 0, 0), 1);
        EXPECT_NE(files.read(s.file).find(s.signature), std::string::npos);
        const std::string back = open_dump(s.file);
        EXPECT_EQ(count(back, "\"6000\""), 1) << back;
        EXPECT_EQ(count(back, "\"3000\""), 1) << back;
    }
    EXPECT_TRUE(install.messages.shown.empty());
}

// A drawing of the program with named layers (layer 0 among them) and lines
// of each of its colours 1..15, saved as jww through the engine and opened
// again: each line comes back on its layer, the layers keep their names
// (the jww file carries them, layer 0's on the jww layer it goes to).  The
// program writes jww 3.51, of nine pens: its colours 1..7 and 15 come back
// as they were, the others as the colours of the pens they go to, and the
// save says so.
TEST_F(EngineExchangeFiles, JwwKeepsTheProgramsLayerNamesAndTellsOfColoursBeyondItsPens)
{
    files_test::Drawing d;
    const char* const names[] = {"基準", "壁", "建具", "寸法", "文字"};
    for (int k = 0; k < 15; ++k) {
        d->active_layer = k % 5 * 3;
        d->active_color = k + 1;
        files_test::add_line(d.get(), 0, 100.0 * k, 1000, 100.0 * k);
    }
    for (int k = 0; k < 5; ++k)
        d->layer_name[k * 3] = host_string_build(d->layer_name[k * 3], platform::utf8_to_cp932(names[k]).c_str(), nullptr, 0);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.jww").c_str(), 0, 1), 1);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("近いものにして保存しました"), std::string::npos) << shown[0];
    files_test::Drawing back;
    ASSERT_EQ(converter_read_write(back.get(), files.stored("plan.jww").c_str(), 0, 0), 1);
    // The lines' layers and colours, in the order they were drawn.
    auto attributes = [](const std::string& dump, const char* key) {
        std::vector<int> out;
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("line ", 0) == 0) out.push_back(std::atoi(line.c_str() + line.find(key) + std::strlen(key)));
        return out;
    };
    const std::string dump = files_test::dump(back.get());
    const std::vector<int> layers = attributes(dump, " layer="), colours = attributes(dump, " color=");
    ASSERT_EQ(layers.size(), 15u) << dump;
    ASSERT_EQ(colours.size(), 15u) << dump;
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(layers[k], k % 5 * 3) << k;
        const int colour = k + 1;
        if (colour <= 7 || colour == 15) EXPECT_EQ(colours[k], colour);
        else EXPECT_NE(colours[k], colour);
    }
    for (int k = 0; k < 5; ++k)
        EXPECT_STREQ(back->layer_name[k * 3] ? back->layer_name[k * 3] : "", platform::utf8_to_cp932(names[k]).c_str()) << k;
}

// A drawing with its settings texts (on layer 200) saved as DXF and as
// DWG of R14, R2000 and R2004 through the engine: in each file, as another
// program's reader finds it (ezdxf, of the DWG files through LibreDWG's
// dwg2dxf), layer 200 is off, frozen and (from R2000 on) not plotted, and
// the drawing's own layer is shown.
TEST_F(EngineExchangeFiles, TheSettingsLayerOfAnEngineSaveIsOffFrozenAndNotPlotted)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    const std::string dwg2dxf = oracle("libredwg-build/dwg2dxf");
    if (dwg2dxf.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is not built (../shared/oracles/build)";
    files_test::Drawing d;
    d->active_layer = 3;
    files_test::add_line(d.get(), 0, 0, 10000, 0);
    d->control_text_write = 1;
    // R14 has no plot flag (R2000 brought it): its layer is off and frozen.
    const struct {
        const char* file;
        const char* version;
        const char* plotted;
    } saves[] = {{"plan_r14.dxf", "3", "1"},  {"plan_r2000.dxf", "4", "0"}, {"plan_r14.dwg", "3", "1"},
                 {"plan_r2000.dwg", "4", "0"}, {"plan_r2004.dwg", "5", "0"}};
    files.write("layers.py",
                "import sys, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "line = d.modelspace().query('LINE')[0].dxf.layer\n"
                "for name in [line, '200']:\n"
                "    l = d.layers.get(name)\n"
                "    print(name == '200', l.is_off(), l.is_frozen(), l.dxf.get('plot', 1))\n"
                "print(sum(1 for e in d.modelspace() if e.dxf.layer == '200') > 0)\n");
    for (const auto& s : saves) {
        SCOPED_TRACE(s.file);
        platform::test::write_text(engine_settings_path("GYZCADBV.INI"),
                                   std::string("[DWGWrite]\r\nDwgVersion=") + s.version + "\r\n");
        ASSERT_EQ(converter_read_write(d.get(), files.stored(s.file).c_str(), 0, 1), 1);
        std::string dxf = s.file, out;
        if (dxf.ends_with(".dwg")) {
            dxf += ".dxf";
            ASSERT_EQ(run("'" + dwg2dxf + "' -y -o '" + files.posix(dxf) + "' '" + files.posix(s.file) + "'", &out), 0) << out;
        }
        ASSERT_EQ(run("/usr/bin/python3 '" + files.posix("layers.py") + "' '" + files.posix(dxf) + "'", &out), 0) << out;
        EXPECT_EQ(out, std::string("False False False 1\nTrue True True ") + s.plotted + "\nTrue\n");
    }
    EXPECT_TRUE(install.messages.shown.empty());
}

// Another program's DXF drawing (lines on its layers "0" and "WALL"), read
// by the program's own reader (which gives "0" a layer of the drawing's
// own, named "0") and saved as DWG and as DXF through the engine: another
// reader finds the lines on "0" and "WALL" again, not on a layer the
// engine named apart ("000-1"), and the drawing keeps its layers.
TEST_F(EngineExchangeFiles, AnotherProgramsLayerZeroIsLayerZeroOfAnEngineSave)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    const std::string dwg2dxf = oracle("libredwg-build/dwg2dxf");
    if (dwg2dxf.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is not built (../shared/oracles/build)";
    files.write("theirs.dxf",
                "0\nSECTION\n2\nENTITIES\n"
                "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
                "0\nLINE\n8\nWALL\n10\n0\n20\n5\n11\n10\n21\n5\n"
                "0\nENDSEC\n0\nEOF\n");
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("theirs.dxf").c_str(), 0), 1);
    const std::string before = files_test::dump(d.get());
    ASSERT_STREQ(d->layer_name[1], "0");
    platform::test::write_text(engine_settings_path("GYZCADBV.INI"), "[DWGWrite]\r\nDwgVersion=4\r\n");
    ASSERT_EQ(converter_read_write(d.get(), files.stored("ours.dwg").c_str(), 0, 1), 1);
    ASSERT_EQ(converter_read_write(d.get(), files.stored("ours.dxf").c_str(), 0, 1), 1);
    EXPECT_EQ(files_test::dump(d.get()), before);
    EXPECT_STREQ(d->layer_name[1], "0");
    std::string out;
    ASSERT_EQ(run("'" + dwg2dxf + "' -y -o '" + files.posix("ours_dwg.dxf") + "' '" + files.posix("ours.dwg") + "'", &out), 0)
        << out;
    files.write("lines.py",
                "import sys, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "print(sorted(e.dxf.layer for e in d.modelspace().query('LINE')))\n");
    for (const char* name : {"ours_dwg.dxf", "ours.dxf"}) {
        ASSERT_EQ(run("/usr/bin/python3 '" + files.posix("lines.py") + "' '" + files.posix(name) + "'", &out), 0) << out;
        EXPECT_EQ(out, "['0', 'WALL']\n") << name;
    }
}

// A file-to-file conversion (slot 570, as the batch plug-ins call it) of a
// DXF drawing with other programs' extended data into Gyw: asked for
// messages, it tells what the engine could not read and did not write,
// naming the user's files (not the work files); asked for none, it shows
// nothing and its caller reads the same from the host's services.
TEST_F(EngineExchangeFiles, AFileConversionTellsItsNoticesOrReportsThemToItsCaller)
{
    const std::string with_data =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nQVTEST\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n1001\nQVTEST\n1000\nhello\n"
        "0\nENDSEC\n0\nEOF\n";
    files.write("xdata.dxf", with_data);
    namespace entry = platform::converter_entry;
    exchange_install_services();  // as the program's start installs them
    ASSERT_EQ(host_convert_file(files.stored("xdata.dxf").c_str(), files.stored("quiet.gyw").c_str(), 0, 0, 0), 1);
    EXPECT_TRUE(install.messages.shown.empty());
    char text[4096];
    const int bits = host_plugin_services().conversion_notices(text, sizeof text);
    EXPECT_EQ(bits & 0xFF, entry::kOpenNoticeExtendedData);
    const std::string reported = platform::cp932_to_utf8(text);
    EXPECT_NE(reported.find("拡張データ（XDATA）がありましたが、読み込めませんでした"), std::string::npos) << reported;
    EXPECT_NE(reported.find("/xdata.dxf"), std::string::npos) << reported;
    EXPECT_EQ(reported.find(".~."), std::string::npos) << reported;  // no work file is named
    // A small buffer takes what fits, cut where a character ends.
    char small[9];
    EXPECT_EQ(host_plugin_services().conversion_notices(small, sizeof small), bits);
    EXPECT_EQ(platform::cp932_to_utf8(small), "下記の図");

    ASSERT_EQ(host_convert_file(files.stored("xdata.dxf").c_str(), files.stored("told.gyw").c_str(), 1, 0, 0), 1);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find("拡張データ（XDATA）がありましたが"), std::string::npos) << shown[0];
    // The same messages as reported, the target's own named.
    std::string all;
    for (const std::string& m : shown) all += (all.empty() ? "" : "\n\n") + m;
    std::string expected = reported;
    for (size_t at; (at = expected.find("/quiet.gyw")) != std::string::npos;) expected.replace(at, 10, "/told.gyw");
    EXPECT_EQ(all, expected);

    // A conversion with nothing to tell reports nothing.
    install.messages.shown.clear();
    ASSERT_EQ(host_convert_file(files.stored("told.gyw").c_str(), files.stored("again.dxf").c_str(), 0, 0, 0), 1);
    EXPECT_EQ(host_plugin_services().conversion_notices(text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    host_remove_table_filler(exchange_fill_callback_slots);
    host_neighbours().conversion_notices = nullptr;
}

}  // namespace
