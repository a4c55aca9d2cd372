// The settings texts of a written DXF file: other programs must not show
// them (their layer is off, frozen and not plotted in the file's layer
// table), and this program must still take them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmake/test_needs.h"
#include "main/base/basic_utils.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"

namespace {

using namespace files_test;

// The entry of a layer in the LAYER table of DXF text (CR LF lines): its
// groups up to the next entry, as "code=value" lines with blanks dropped.
std::string layer_entry(const std::string& dxf, const std::string& name)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t p = 0;
    auto line = [&] {
        const size_t e = dxf.find("\r\n", p);
        std::string l = dxf.substr(p, e - p);
        p = e == std::string::npos ? dxf.size() : e + 2;
        l.erase(std::remove(l.begin(), l.end(), ' '), l.end());
        return l;
    };
    while (p < dxf.size()) {
        std::string code = line();
        pairs.emplace_back(code, line());
    }
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] != std::make_pair(std::string("0"), std::string("LAYER"))) continue;
        if (pairs[i + 1] != std::make_pair(std::string("2"), name)) continue;
        std::string out;
        for (size_t k = i + 2; k < pairs.size() && pairs[k].first != "0"; ++k)
            out += pairs[k].first + "=" + pairs[k].second + "\n";
        return out;
    }
    return "(no entry)";
}

// A drawing with a line on layer 1 and settings of its own: pen colours and
// a layer name, which travel as settings texts on layer 200.
void with_settings(ZumenRecord* z)
{
    add_line(z, 0, 0, 100000, 0);
    for (int c = 0; c < 16; ++c) z->pen_color[c] = 0x010203 * (c + 1);
    z->layer_name[10] = host_string_build(z->layer_name[10], "walls", nullptr, 0);
    z->control_text_write = 1;
}

TEST(DxfSettingsLayer, TheSettingsLayerIsOffFrozenAndNotPlotted)
{
    Drawing d;
    with_settings(d.get());
    Folder f;
    ASSERT_EQ(xtov_write(d.get(), f.stored("s.dxf").c_str(), 0, 0), 1);
    const std::string dxf = f.read("s.dxf");
    ASSERT_NE(dxf.find("<~PenColor="), std::string::npos);  // the settings are in the file
    EXPECT_EQ(layer_entry(dxf, "200"), "70=1\n62=-7\n6=CONTINUOUS\n290=0\n");
    EXPECT_EQ(layer_entry(dxf, "1"), "70=0\n62=7\n6=CONTINUOUS\n");
}

TEST(DxfSettingsLayer, TheSettingsLayerIsHiddenWhateverItHolds)
{
    // Layer 200 is the program's own (the settings texts, the page frames
    // and other aids): with a line beside the settings texts it is still
    // off, frozen and not plotted, so that other programs show the drawing
    // alone.
    Drawing d;
    with_settings(d.get());
    xtov_set_line(d.get(), nullptr, 0, -d->last_end, 0, 5000, 1000, 5000, 200, 1, 1, 1);
    Folder f;
    ASSERT_EQ(xtov_write(d.get(), f.stored("mixed.dxf").c_str(), 0, 0), 1);
    EXPECT_EQ(layer_entry(f.read("mixed.dxf"), "200"), "70=1\n62=-7\n6=CONTINUOUS\n290=0\n");

    // Without settings texts there is no layer 200 at all.
    Drawing plain;
    add_line(plain.get(), 0, 0, 1000, 0);
    plain->control_text_write = 0;
    ASSERT_EQ(xtov_write(plain.get(), f.stored("plain.dxf").c_str(), 0, 0), 1);
    EXPECT_EQ(layer_entry(f.read("plain.dxf"), "200"), "(no entry)");
}

TEST(DxfSettingsLayer, ReadingTheFileBackTakesTheSettingsAsBefore)
{
    Drawing d;
    with_settings(d.get());
    Folder f;
    ASSERT_EQ(xtov_write(d.get(), f.stored("s.dxf").c_str(), 0, 0), 1);

    Drawing back;
    back->control_text_read = 1;
    ASSERT_EQ(xtov_read(back.get(), f.stored("s.dxf").c_str(), 0), 1);
    const std::string after = dump(back.get());
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << after;  // only the line
    for (int c = 0; c < 16; ++c) EXPECT_EQ(back->pen_color[c], 0x010203 * (c + 1)) << c;
    ASSERT_NE(back->layer_name[10], nullptr);
    EXPECT_STREQ(back->layer_name[10], "walls");
    // A DXF file has no comment: the title shows none.
    EXPECT_STREQ(back->drawing_comment, "");
}

// The entities pass their attributes through the active ones while they are
// read, and the settings texts on layer 200 come last: after the read the
// user draws with the attributes of a new drawing, or of the drawing the
// file was read into, never on layer 200.
TEST(DxfSettingsLayer, ReadingLeavesTheActiveAttributesOfTheDrawing)
{
    Drawing d;
    with_settings(d.get());
    xtov_set_line(d.get(), nullptr, 0, -d->last_end, 0, 5000, 1000, 5000, 30, 1, 4, 3);
    Folder f;
    ASSERT_EQ(xtov_write(d.get(), f.stored("s.dxf").c_str(), 0, 0), 1);

    Drawing fresh;
    const int layer = fresh->active_layer, color = fresh->active_color, style = fresh->active_style;
    ASSERT_EQ(xtov_read(fresh.get(), f.stored("s.dxf").c_str(), 0), 1);
    EXPECT_EQ(fresh->active_layer, layer);
    EXPECT_EQ(fresh->active_color, color);
    EXPECT_EQ(fresh->active_style, style);

    Drawing into;
    add_line(into.get(), 0, 0, 100, 0);
    into->active_layer = 7;
    into->active_color = 2;
    into->active_style = 5;
    ASSERT_EQ(xtov_read(into.get(), f.stored("s.dxf").c_str(), into->last_end), 1);
    EXPECT_EQ(into->active_layer, 7);
    EXPECT_EQ(into->active_color, 2);
    EXPECT_EQ(into->active_style, 5);
}

TEST(DxfSettingsLayer, AnIndependentReaderSeesTheLayerHidden)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the independent check is skipped";
    Drawing d;
    with_settings(d.get());
    Folder f;
    ASSERT_EQ(xtov_write(d.get(), f.stored("s.dxf").c_str(), 0, 0), 1);
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "s = doc.layers.get('200')\n"
        "u = doc.layers.get('1')\n"
        "texts = [e for e in doc.modelspace() if e.dxftype() == 'TEXT' and e.dxf.layer == '200']\n"
        "print('200', s.is_off(), s.is_frozen(), s.dxf.get('plot', 1))\n"
        "print('1', u.is_off(), u.is_frozen(), u.dxf.get('plot', 1))\n"
        "print('texts on 200', len(texts) > 0)\n";
    f.write("check.py", script);
    const std::string command =
        "/usr/bin/python3 " + f.posix("check.py") + " " + f.posix("s.dxf") + " > " + f.posix("check.out") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << f.read("check.out");
    EXPECT_EQ(f.read("check.out"), "200 True True 0\n1 False False 1\ntexts on 200 True\n");
}

}  // namespace
