// The layers of DXF files and the drawing's numbered layers: another
// program's layer names become named layers of the drawing (never the
// settings layer 200) and go out under their names again; this program's
// own files come back with their numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cmake/test_needs.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/files/dxf/dxf_layers.h"
#include "main/files/dxf/dxf_test_support.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "platform/text/cp932.h"

namespace {

using dxf_test::entities;
using dxf_test::operator+;
using dxf_test::Pairs;
using dxf_test::read_dxf;
using files_test::Drawing;
using files_test::Folder;

// A null name pointer reads as "", since building a std::string from null is undefined; a layer
// that was never named and one named "" therefore compare equal in these tests.
std::string dxf_layers_name(const ZumenRecord* z, int n) { return z->layer_name[n] ? z->layer_name[n] : ""; }

// The name goes into group 8 exactly as given, so the caller chooses its encoding: CP932 bytes for
// 壁 in one case, UTF-8 bytes in another.
Pairs dxf_layers_line(const std::string& layer)
{
    return {{0, "LINE"}, {8, layer}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}};
}

// The layer of every primitive, in order, as "n n n".
std::string dxf_layers_of(const ZumenRecord* z)
{
    // The scan ends at the first type -1, and types of 0 or below are passed over, the same test
    // dxf_plan_layers uses when it looks for the layers a drawing uses.
    std::string out;
    for (int i = 0; zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        out += (out.empty() ? "" : " ") + std::to_string(zumen_layer(z, i));
    }
    return out;
}

TEST(DxfLayers, AnotherProgramsLayersBecomeNamedLayersBesideTheSettingsLayer)
{
    const std::string wall = platform::utf8_to_cp932("壁");
    // The first row shows the two passes of dxf_plan_layers. Names that are usable numbers are
    // placed first, so "5" holds layer 5 before any free layer is given out. Then "0" takes 1,
    // "wall" 2 (and "WALL" with it, as names are folded), 壁 3 and "200" 4; "255" finds 5 held and
    // takes 6. In the second row the table lists EMPTY, B, A and the lines use A, C, B, so the
    // order is B, A, C, EMPTY.
    const struct {
        const char* what;
        Pairs file;
        const char* layers;  // of the primitives read
        std::vector<std::pair<int, std::string>> names;
    } cases[] = {
        {"names in the order the entities use them; a number names its own layer",
         entities(dxf_layers_line("0") + dxf_layers_line("5") + dxf_layers_line("wall") +
                  dxf_layers_line("WALL") + dxf_layers_line(wall) + dxf_layers_line("200") +
                  dxf_layers_line("255")),
         "1 5 2 2 3 4 6",
         {{1, "0"}, {2, "wall"}, {3, wall}, {4, "200"}, {5, ""}, {6, "255"}, {200, ""}}},
        {"the LAYER table's order first, then the layers it does not list; a listed layer nothing uses last",
         Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
               {0, "LAYER"}, {2, "EMPTY"}, {70, "0"}, {62, "7"},
               {0, "LAYER"}, {2, "B"}, {70, "0"}, {62, "3"},
               {0, "LAYER"}, {2, "A"}, {70, "0"}, {62, "5"},
               {0, "ENDTAB"}, {0, "ENDSEC"}} +
             entities(dxf_layers_line("A") + dxf_layers_line("C") + dxf_layers_line("B")),
         "2 3 1",
         {{1, "B"}, {2, "A"}, {3, "C"}, {4, "EMPTY"}}},
        {"a name of a UTF-8 file is kept as its characters",
         Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1021"}, {0, "ENDSEC"}} +
             entities(dxf_layers_line("\xE5\xA3\x81")),
         "1",
         {{1, wall}}},
        {"an entity without a layer is on layer 0's layer",
         entities(dxf_layers_line("0") + Pairs{{0, "LINE"}, {8, ""}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}),
         "1 1",
         {{1, "0"}}},
    };
    for (const auto& c : cases) {
        Drawing d;
        ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(c.file)), 1) << c.what;
        EXPECT_EQ(dxf_layers_of(d.get()), c.layers) << c.what;
        // Layer 5 is expected to have no name: a name that is just the layer's own number is not
        // stored as text. "255" on layer 6 is stored, because there the number and the layer
        // differ.
        for (const auto& [n, name] : c.names)
            EXPECT_EQ(dxf_layers_name(d.get(), n), name) << c.what << ": layer " << n;
    }
}

// The colour and line type have to survive both ways: dxf_take_layer_names puts them on the
// drawing's layer, and the writer must bring them out in the LAYER table again.
TEST(DxfLayers, TheLayerTablesColourAndLineTypeAreTheLayersOwn)
{
    const Pairs file = Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                             {0, "LAYER"}, {2, "WALL"}, {70, "0"}, {62, "3"}, {6, "DASHED"},
                             {0, "ENDTAB"}, {0, "ENDSEC"}} +
                       entities(dxf_layers_line("WALL"));
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(file)), 1);
    std::string bytes;
    ASSERT_TRUE(dxf_write_bytes(d.get(), 0, bytes));
    // The group code 2 in the pattern picks the table entry; an entity names its layer under code
    // 8 and cannot match.
    const size_t entry = bytes.find("LAYER\r\n  2\r\nWALL\r\n");
    // Without this stop a failed search would hand npos to substr, which throws. The text compared
    // below runs to the next group 0, so an extra group in the entry fails the test too. The value
    // 0 of group 70 does not end it early, being padded with five blanks where a code line has
    // two.
    ASSERT_NE(entry, std::string::npos) << bytes;
    // DASHED is the drawing's line style 2, which goes out under its own
    // name.
    EXPECT_EQ(bytes.substr(entry, bytes.find("\r\n  0\r\n", entry) - entry),
              "LAYER\r\n  2\r\nWALL\r\n 70\r\n     0\r\n 62\r\n     3\r\n  6\r\nHIDDEN");
}

// A drawing with layers of numbers and names, saved as DXF and read back.
TEST(DxfLayers, ThisProgramsFilesComeBackWithTheirNumbers)
{
    const std::string wall = platform::utf8_to_cp932("壁");
    // The same drawing is saved with the settings texts and without them; the LAYER entries
    // expected in the file are the same both times, and the difference shows only on reading back.
    for (const int settings : {1, 0}) {
        Drawing d;
        d->control_text_write = settings;
        for (const int layer : {0, 3, 7, 12, 30})
            xtov_set_line(d.get(), nullptr, 0, -d->last_end, 0, layer * 100, 1000, layer * 100, layer, 1, 1, 1);
        xtov_set_layer_name(d.get(), 3, wall.c_str());
        xtov_set_layer_name(d.get(), 7, "WALL");
        xtov_set_layer_name(d.get(), 12, "a/b");  // no DXF name: written as its number
        xtov_set_layer_name(d.get(), 30, "wall");  // the same name in another case: its number
        Folder f;
        ASSERT_EQ(xtov_write(d.get(), f.stored("own.dxf").c_str(), 0, 0), 1);
        const std::string dxf = f.read("own.dxf");
        // 30 goes out as a number because "wall" folds to the same key as "WALL", which layer 7
        // took earlier in the ascending pass of dxf_layer_names_out.
        for (const std::string& name : {wall, std::string("WALL"), std::string("12"), std::string("30")})
            EXPECT_NE(dxf.find("LAYER\r\n  2\r\n" + name + "\r\n"), std::string::npos) << name;

        // Reading into a new drawing means that every name found below came from the file.
        Drawing back;
        ASSERT_EQ(xtov_read(back.get(), f.stored("own.dxf").c_str(), 0), 1);
        if (settings == 1) {
            EXPECT_EQ(dxf_layers_of(back.get()), "0 3 7 12 30");
            EXPECT_EQ(dxf_layers_name(back.get(), 3), wall);
            EXPECT_EQ(dxf_layers_name(back.get(), 7), "WALL");
            // The LAYER entry says just "12"; the name "a/b" can come back because the settings
            // text carries its bytes in hexadecimal, where the slash does no harm.
            EXPECT_EQ(dxf_layers_name(back.get(), 12), "a/b");
        } else {
            // Without the settings texts the names take free layers; the
            // numbered ones keep theirs.
            EXPECT_EQ(dxf_layers_of(back.get()), "0 1 2 12 30");
            // 壁 and "WALL" get 1 and 2, the lowest free layers in table order. Layer "0" still
            // returns to 0, which dxf_layer_own_number allows only for a file of this program, so
            // that is recognised without the settings texts.
            EXPECT_EQ(dxf_layers_name(back.get(), 1), wall);
            EXPECT_EQ(dxf_layers_name(back.get(), 2), "WALL");
        }
    }
}

// A file read into a drawing at its end: a name the drawing has goes to
// that layer, other names to layers the drawing neither uses nor names.
TEST(DxfLayers, AMergeKeepsTheDrawingsLayers)
{
    Drawing d;
    // This line puts layer 1 in use, and it also makes last_end a start index above 0; a read at 0
    // would clear the layer names, "WALL" among them.
    xtov_set_line(d.get(), nullptr, 0, -d->last_end, 0, 0, 1000, 0, 1, 1, 1, 1);
    xtov_set_layer_name(d.get(), 4, "WALL");
    ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(entities(dxf_layers_line("wall") + dxf_layers_line("DOOR") +
                                                            dxf_layers_line("1"))),
                       d->last_end),
              1);
    // The first 1 is the drawing's own line. "wall" folds to the name of layer 4, "DOOR" passes
    // over the used layer 1 and takes 2, and "1" goes to layer 1 although it is in use, since a
    // number keeps its own layer even in a merge.
    EXPECT_EQ(dxf_layers_of(d.get()), "1 4 2 1");
    // The drawing's spelling stands: dxf_take_layer_names leaves a layer that already has a name
    // untouched, so "wall" does not replace it.
    EXPECT_EQ(dxf_layers_name(d.get(), 4), "WALL");
    EXPECT_EQ(dxf_layers_name(d.get(), 2), "DOOR");
    EXPECT_EQ(dxf_layers_name(d.get(), 1), "");
}

TEST(DxfLayers, ANameIsWrittenOnlyWhereOtherProgramsTakeIt)
{
    const struct {
        const char* utf8;
        bool usable;
    } cases[] = {
        {"WALL", true}, {"壁", true}, {"表", true},  // 表 ends in the byte of "\"
        {"", false},     {"a<b", false}, {"a\\b", false}, {"a:b", false}, {" lead", false},
        {"tab\there", false},
    };
    // The check works on CP932 bytes, hence the conversion. 表 is 0x95 0x5C there, and passes
    // because the byte after a lead byte is not tested against the separators.
    for (const auto& c : cases)
        EXPECT_EQ(dxf_layer_name_usable(platform::utf8_to_cp932(c.utf8)), c.usable) << c.utf8;
}

// The measured fault: a drawing of another program, opened and saved by
// the program, keeps its layers' names and colours and the fill's true
// colour in that program's reader, and layer 200 holds only the settings,
// off, frozen and not plotted.
TEST(DxfLayers, AnotherProgramsDrawingSavedAgainKeepsItsLayersInThatProgram)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the independent check is skipped";
    Folder f;
    f.write("make.py",
            "import sys, ezdxf\n"
            "doc = ezdxf.new('R2004')\n"
            "doc.layers.add('WALL', color=3)\n"
            "doc.layers.add('\\u58c1', color=5)\n"
            "m = doc.modelspace()\n"
            "m.add_line((0, 0), (10, 0), dxfattribs={'layer': '0'})\n"
            "m.add_line((0, 5), (10, 5), dxfattribs={'layer': 'WALL'})\n"
            "m.add_line((0, 9), (10, 9), dxfattribs={'layer': '\\u58c1', 'color': 1})\n"
            "s = m.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)], dxfattribs={'layer': 'WALL'})\n"
            "s.rgb = (255, 128, 0)\n"
            "doc.saveas(sys.argv[1])\n");
    // Texts are left out of the entity list because the settings texts are TEXT entities; the last
    // line printed accounts for them by listing the kinds found on layer 200.
    f.write("check.py",
            "import sys, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "for e in doc.modelspace():\n"
            "    if e.dxftype() == 'TEXT': continue\n"
            "    print(e.dxftype(), e.dxf.layer, e.dxf.color, e.rgb)\n"
            "for name in ['0', 'WALL', '\\u58c1', '200']:\n"
            "    l = doc.layers.get(name)\n"
            "    print(name, l.color, l.is_off(), l.is_frozen(), l.dxf.get('plot', 1))\n"
            "print('on 200', sorted({e.dxftype() for e in doc.modelspace() if e.dxf.layer == '200'}))\n");
    // Error output goes into out.txt as well, so a Python traceback appears in the failure
    // message. Each run overwrites the file, so it has to be read before the next one.
    auto run = [&](const std::string& script, const std::string& dxf) {
        const std::string command = "/usr/bin/python3 " + f.posix(script) + " " + f.posix(dxf) + " > " +
                                    f.posix("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        return std::make_pair(status, f.read("out.txt"));
    };
    ASSERT_EQ(run("make.py", "theirs.dxf").first, 0) << f.read("out.txt");
    Drawing d;
    d->control_text_read = 1;
    ASSERT_EQ(xtov_read(d.get(), f.stored("theirs.dxf").c_str(), 0), 1) << drawing_file_last_error().message;
    d->control_text_write = 1;
    ASSERT_EQ(xtov_write(d.get(), f.stored("ours.dxf").c_str(), 0, 0), 1);
    const auto [status, out] = run("check.py", "ours.dxf");
    ASSERT_EQ(status, 0) << out;
    // The lines without a colour come back with their layer's number, 7 and 3, and the one on 壁
    // keeps its own 1. The name "0" belongs to drawing layer 1 after the read; it can go out as
    // "0" because nothing lies on drawing layer 0, which would otherwise claim that name first.
    EXPECT_EQ(platform::utf8_to_cp932(out),
              platform::utf8_to_cp932("LINE 0 7 None\n"
                                      "LINE WALL 3 None\n"
                                      "LINE 壁 1 None\n"
                                      "SOLID WALL 3 (255, 128, 0)\n"
                                      "0 7 False False 1\n"
                                      "WALL 3 False False 1\n"
                                      "壁 5 False False 1\n"
                                      "200 7 True True 0\n"
                                      "on 200 ['TEXT']\n"))
        << out;
}

}  // namespace
