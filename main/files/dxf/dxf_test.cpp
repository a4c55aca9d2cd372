/*
 * Tests the DXF writer, the reader and the style mapping, first apart and then together. Writer
 * tests turn the output into code and value pairs and look at single entities; reader tests build
 * such pairs, read them into a drawing and compare its text dump. Round trips compare geometry in
 * real units, so that two drawings with different units or origins can still match. The last test
 * hands a written file to a separate Python library. In most expected values one DXF unit is 1000
 * drawing units and the y axis is turned over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "cmake/test_needs.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_style_mapping.h"
#include "main/files/dxf/dxf_test_support.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/files_test_support.h"
#include "platform/text/cp932.h"
#include "platform/system/key_state.h"

namespace {

using namespace files_test;
using namespace dxf_test;

// A DXF group is two lines, the code and then its value, so each pass calls the line lambda twice.
// The code is read in a statement of its own because the two calls must happen in that order.
Pairs parse_pairs(const std::string& text)
{
    Pairs out;
    size_t p = 0;
    auto line = [&] {
        const size_t e = text.find("\r\n", p);
        std::string l = text.substr(p, e - p);
        // Without a closing line end, p jumps to the end of the text and the outer loop stops.
        p = e == std::string::npos ? text.size() : e + 2;
        return l;
    };
    while (p < text.size()) {
        const int code = std::atoi(line().c_str());
        out.emplace_back(code, line());
    }
    return out;
}

// Groups of the first entity of a type in the ENTITIES section.
Pairs entity(const Pairs& pairs, const std::string& type, int nth = 0)
{
    bool in_entities = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Entities inside BLOCKS come before this point and are passed over. The flag is not
        // cleared again at the end of the section.
        if (pairs[i].first == 2 && pairs[i].second == "ENTITIES") in_entities = true;
        if (!in_entities || pairs[i].first != 0 || pairs[i].second != type) continue;
        // nth counts from 0: each earlier match uses up one, and the match that finds it at 0 is
        // returned.
        if (nth-- > 0) continue;
        Pairs out;
        // The group with code 0 that names the entity is left out, and the next code 0 ends the
        // list.
        for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k) out.push_back(pairs[k]);
        return out;
    }
    return {};
}

// Gives the first value with that code. The text "(none)" cannot be mistaken for a number, so a
// missing group or a missing entity fails the comparison and shows why.
std::string value_of(const Pairs& groups, int code)
{
    for (const auto& [c, v] : groups)
        if (c == code) return v;
    return "(none)";
}

std::string write_dxf(ZumenRecord* z)
{
    std::string out;
    // EXPECT is needed here because the ASSERT macros return without a value and do not compile in
    // a function that returns a string.
    EXPECT_TRUE(dxf_write_bytes(z, 0, out));
    return out;
}


// ---- writer ----

TEST(DxfWriter, LineOnLayerZero)
{
    Drawing d;
    d->active_layer = 0;
    d->active_color = 0;
    add_line(d.get(), 0, 0, 1000, 0);
    const Pairs pairs = parse_pairs(write_dxf(d.get()));
    const Pairs line = entity(pairs, "LINE");
    // Compares the whole list, so the order of the groups and the padding of the numbers count as
    // well. Drawing colour 0 is written as 7, right-aligned in six characters, and 1000 drawing
    // units become 1.000000.
    EXPECT_EQ(line, (Pairs{{8, "0"},
                           {6, "CONTINUOUS"},
                           {62, "     7"},
                           {10, "0.000000"},
                           {20, "0.000000"},
                           {30, "0.000000"},
                           {11, "1.000000"},
                           {21, "0.000000"},
                           {31, "0.000000"}}));
}

TEST(DxfWriter, FileStructure)
{
    Drawing d;
    d->active_layer = 3;
    add_line(d.get(), 0, 0, 1000, 0);
    d->active_layer = 7;
    add_arc(d.get(), 0, 0, 500, 0, 360);
    // The line takes slot 0 and the arc slots 1 and 2; the second slot of an arc holds its start
    // and end angle in millionths of a degree. Both become 45 degrees, and an arc with equal
    // angles has to be written as a CIRCLE.
    d->slot_array[5][2] = d->slot_array[6][2] = 45000000;  // equal angles
    const std::string text = write_dxf(d.get());
    EXPECT_EQ(text.substr(0, 21), "  0\r\nSECTION\r\n  2\r\nHE");
    EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    const Pairs pairs = parse_pairs(text);
    // Two layers in use, three text styles in a table that says 2.
    auto after = [&](const std::string& table) {
        for (size_t i = 0; i + 2 < pairs.size(); ++i)
            if (pairs[i].second == "TABLE" && pairs[i + 1].second == table) return pairs[i + 2].second;
        return std::string("(none)");
    };
    EXPECT_EQ(after("LAYER"), "     2");
    EXPECT_EQ(after("STYLE"), "     2");
    int layers = 0, styles = 0;
    for (const auto& [c, v] : pairs) {
        // Code 0 marks a table entry; the table's own name has code 2 and must not be counted.
        layers += c == 0 && v == "LAYER";
        styles += c == 0 && v == "STYLE";
    }
    EXPECT_EQ(layers, 2);
    EXPECT_EQ(styles, 3);
    EXPECT_EQ(value_of(entity(pairs, "CIRCLE"), 40), "0.500000");
    EXPECT_EQ(value_of(entity(pairs, "CIRCLE"), 8), "7");
}

// The alignment point stays in groups 11 and 21, while group 10 is the left end worked out from
// the text width. The y value changes sign, so -20000 becomes 20.
TEST(DxfWriter, CentredText)
{
    Drawing d;
    add_text(d.get(), "ABCD", 10000, -20000, 2000, 2500, 1000, 0, 1);
    const Pairs t = entity(parse_pairs(write_dxf(d.get())), "TEXT");
    EXPECT_EQ(value_of(t, 72), "     1");
    EXPECT_EQ(value_of(t, 73), "     1");
    EXPECT_EQ(value_of(t, 10), "4.500000");  // 10 - (4 x 2 + 3 x 1) / 2
    EXPECT_EQ(value_of(t, 11), "10.000000");
    EXPECT_EQ(value_of(t, 21), "20.000000");
    EXPECT_EQ(value_of(t, 40), "2.500000");
    EXPECT_EQ(value_of(t, 1), "ABCD");
    EXPECT_EQ(value_of(t, 7), "TOVV3YOKO");
    // Group 41 is the width factor: the full width of 11, spacing included, over 4 characters and
    // the height 2.5, which gives 1.1.
    EXPECT_EQ(std::atof(value_of(t, 41).c_str()), 11.0 / 4 / 2.5);
}

TEST(DxfWriter, EscapeLeavesNoFile)
{
    Folder f;
    Drawing d;
    d->control_text_write = 0;
    for (int i = 0; i < 500; ++i) add_line(d.get(), i, 0, i, 100);
    // Every poll finds Escape pressed (down, then up while the poll waits
    // for its release).
    int calls = 0;
    // Odd calls report the key as down and even calls as up, so a poll that waits for the release
    // does not hang.
    platform::set_key_state_source({[&](int) { return ++calls % 2 == 1; }, [](int) { return false; }});
    EXPECT_EQ(xtov_write(d.get(), f.stored("esc.dxf").c_str(), 0, 0), 0);
    // The key source is shared by the process, so it has to be cleared before the second write,
    // which would otherwise be cancelled too.
    platform::clear_key_state_source();
    EXPECT_FALSE(f.exists("esc.dxf"));
    // The same path and drawing succeed without the key, which shows that the first failure came
    // from Escape alone.
    EXPECT_EQ(xtov_write(d.get(), f.stored("esc.dxf").c_str(), 0, 0), 1);
}

// ---- write, then read ----

struct Shape {
    int kind, layer, color, style;
    std::vector<double> world;  // geometry in drawing units
    std::string text;
};

// Lists a drawing's primitives in a form that does not depend on its unit or origin. Type -1 ends
// the slots, and other types of zero or below are passed over.
std::vector<Shape> shapes(ZumenRecord* z)
{
    std::vector<Shape> out;
    for (int i = 0; zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int32_t* const* w = z->slot_array;
        // Slot word 2 packs the style into bits 0 to 7 and the colour into bits 8 to 15, so 0x0304
        // is colour 3 with style 4.
        Shape s{zumen_kind(z, i), zumen_layer(z, i), (w[2][i] >> 8) & 0xFF, w[2][i] & 0xFF, {}, {}};
        // Takes off the origin, applies the unit and rounds to three decimals. With origin 100 and
        // unit 0.01, a stored x of 200 becomes 1. The y difference is reversed because the stored
        // y runs downwards.
        auto wx = [&](double x) { return std::round((x - z->gentenx) * z->plot_scale * 1000) / 1000; };
        auto wy = [&](double y) { return std::round((z->genteny - y) * z->plot_scale * 1000) / 1000; };
        if (s.kind == KIND_LINE) {
            s.world = {wx(w[3][i]), wy(w[4][i]), wx(w[5][i]), wy(w[6][i])};
        } else if (s.kind == KIND_ARC) {
            // The radius is a length and takes the unit, but the angles are in millionths of a
            // degree and must not be scaled. They sit in the arc's second slot, at i + 1.
            s.world = {wx(w[3][i]), wy(w[4][i]), w[5][i] * z->plot_scale, w[5][i + 1] / 1e6,
                       w[6][i + 1] / 1e6};
        } else {
            // Text of either byte width ends up here. Its size and angle also come from the second
            // slot.
            s.world = {wx(w[3][i]), wy(w[4][i]), w[2][i + 1] * z->plot_scale, w[4][i + 1] / 1e6};
            s.text = zumen_text_bytes(z, i);
        }
        out.push_back(s);
    }
    return out;
}

// The drawing's scale travels in $LTSCALE of the files this program
// writes; in another program's file $LTSCALE is its line-type scale and
// leaves the scale of the drawing read alone.
TEST(DxfRoundTrip, TheDrawingsScaleComesBackFromOurOwnFiles)
{
    for (const double scale : {100.0, 50.0, 1.0, 2.5}) {
        Drawing d;
        d->print_scale = scale;
        add_line(d.get(), 0, 0, 100000, 0);
        const std::string dxf = write_dxf(d.get());
        ASSERT_NE(dxf.find("$LTSCALE"), std::string::npos);
        Drawing back;
        // Starts from 7, which is not among the tested scales, so a reader that leaves the value
        // alone fails the check.
        back->print_scale = 7;
        ASSERT_EQ(read_dxf(back.get(), dxf), 1);
        EXPECT_DOUBLE_EQ(back->print_scale, scale);
    }
    // A minimal file with nothing but $LTSCALE in its header, and so no sign that this program
    // wrote it.
    const Pairs foreign = {{0, "SECTION"}, {2, "HEADER"}, {9, "$LTSCALE"}, {40, "50.0"},
                           {0, "ENDSEC"},  {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},
                           {8, "0"},       {10, "0"},      {20, "0"},       {11, "10"},
                           {21, "0"},      {0, "ENDSEC"},  {0, "EOF"}};
    Drawing other;
    ASSERT_EQ(read_dxf(other.get(), dxf_text(foreign)), 1);
    EXPECT_NE(other->print_scale, 50);
}

TEST(DxfRoundTrip, WrittenFileReadsBackTheSamePrimitives)
{
    Drawing d;
    d->control_text_write = 0;
    // Starts at 1 because colour 0 is written as 7 and would not come back as 0. The style runs
    // through 1 to 5: colour 4 gives style 5 and colour 5 gives style 1 again.
    for (int c = 1; c <= 15; ++c) {
        d->active_color = c;
        d->active_style = 1 + c % 5;
        d->active_layer = c;
        add_line(d.get(), c * 1000, 0, c * 1000 + 500, -2000);
    }
    d->active_layer = 20;
    add_arc(d.get(), 5000, -5000, 2000, 30, 120);
    add_arc(d.get(), -5000, 5000, 1000, 0, 360);
    add_text(d.get(), "Plan", 1000, 1000, 500, 500, 0, 30);
    add_text(d.get(), platform::utf8_to_cp932("平面図"), 2000, 2000, 700, 700);
    const std::vector<Shape> before = shapes(d.get());

    Drawing back;
    ASSERT_EQ(read_dxf(back.get(), write_dxf(d.get())), 1);
    const std::vector<Shape> after = shapes(back.get());
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same k.
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(after[k].kind, before[k].kind) << k;
        EXPECT_EQ(after[k].layer, before[k].layer) << k;
        EXPECT_EQ(after[k].color, before[k].color) << k;
        const int style = before[k].style;
        EXPECT_EQ(after[k].style, style == 6 ? 5 : style) << k;  // DIVIDE stands for 5 and 6
        ASSERT_EQ(after[k].world.size(), before[k].world.size()) << k;
        for (size_t v = 0; v < before[k].world.size(); ++v)
            EXPECT_NEAR(after[k].world[v], before[k].world[v], 1e-3) << k << " " << v;
        EXPECT_EQ(after[k].text, before[k].text) << k;
    }
}

// ---- reader cases ----

TEST(DxfReader, LwpolylineWithABulge)
{
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"},
                                                   {11, "1"}, {21, "1"},
                                                   {0, "LWPOLYLINE"}, {8, "A"}, {90, "3"}, {70, "1"},
                                                   {10, "0"}, {20, "0"},
                                                   {10, "10"}, {20, "0"}, {42, "1"},
                                                   {10, "10"}, {20, "10"},
                                                   {0, "LINE"}, {8, "A"}, {10, "50"}, {20, "0"},
                                                   {11, "51"}, {21, "0"}}))),
              1);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000,-1000)\n"
              "line layer=1 group=3 color=1 style=1 link=0 (0,0)-(10000,0)\n"
              "arc layer=1 group=3 color=1 style=1 link=0 centre=(10000,-5000) r=5000 angles=270..90\n"
              "line layer=1 group=3 color=1 style=1 link=0 (10000,-10000)-(0,0)\n"
              "line layer=1 group=4 color=1 style=1 link=0 (50000,0)-(51000,0)\n");
}

// The reader only learns that the vertices are over when it meets the next code 0, so that group
// must still be there for the LINE that follows.
TEST(DxfReader, LwpolylineWithOneVertexEndsCleanly)
{
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "LWPOLYLINE"}, {8, "A"}, {10, "3"}, {20, "3"},
                                                   {0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"},
                                                   {11, "1"}, {21, "0"}}))),
              1);
    // The lone vertex draws nothing and the line is read as a line.
    EXPECT_EQ(dump(d.get()), "line layer=1 group=1 color=1 style=1 link=0 (0,0)-(1000,0)\n");
}

// The order is base point, scale, rotation, then position. The end (6,5) less the base (5,5) is
// (1,0), scaled (2,0), turned by 90 degrees (0,2), and moved to (100,2), which is stored as
// (100000,-2000). "MARK" has to find "Mark" and not the first block, and an INSERT of an unknown
// block draws nothing without failing the read.
TEST(DxfReader, InsertWithBasePointScaleAndRotation)
{
    const Pairs file = {{0, "SECTION"}, {2, "BLOCKS"},
                        {0, "BLOCK"}, {8, "0"}, {2, "other"}, {70, "0"}, {10, "0"}, {20, "0"},
                        {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "9"}, {21, "9"},
                        {0, "ENDBLK"},
                        {0, "BLOCK"}, {8, "0"}, {2, "Mark"}, {70, "0"}, {10, "5"}, {20, "5"},
                        {0, "LINE"}, {8, "0"}, {10, "6"}, {20, "5"}, {11, "5"}, {21, "5"},
                        {0, "ENDBLK"}, {0, "ENDSEC"},
                        {0, "SECTION"}, {2, "ENTITIES"},
                        {0, "INSERT"}, {8, "0"}, {2, "MARK"}, {10, "100"}, {20, "0"},
                        {41, "2"}, {42, "2"}, {50, "90"},
                        {0, "INSERT"}, {8, "0"}, {2, "nothing"}, {10, "5"}, {20, "5"},
                        {0, "ENDSEC"}, {0, "EOF"}};
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file)), 1);
    // The insert's layer starts group 2; the insert itself is group 3.
    EXPECT_EQ(dump(d.get()), "line layer=1 group=3 color=1 style=1 link=0 (100000,-2000)-(100000,0)\n");
}

TEST(DxfReader, BlocksThatReferToThemselvesOrExpandTooMuch)
{
    // Builds blocks B0 to B5, each with four inserts of the next one and a line. With self set, B5
    // points back to B0, spelled "b0" so that the loop must be found regardless of case; otherwise
    // it names B6, which does not exist and adds nothing.
    auto nested = [](bool self) {
        Pairs p = {{0, "SECTION"}, {2, "BLOCKS"}};
        for (int b = 0; b < 6; ++b) {
            const std::string name = "B" + std::to_string(b);
            const std::string inner = self && b == 5 ? "b0" : "B" + std::to_string(b + 1);
            p.insert(p.end(), {{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}});
            for (int k = 0; k < 4; ++k)
                p.insert(p.end(), {{0, "INSERT"}, {8, "0"}, {2, inner}, {10, std::to_string(k)}, {20, "0"}});
            p.insert(p.end(), {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                               {0, "ENDBLK"}});
        }
        p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {8, "0"},
                           {2, "B0"}, {0, "ENDSEC"}, {0, "EOF"}});
        return dxf_text(p);
    };
    Drawing d;
    add_line(d.get(), 1, 1, 2, 2);
    const std::string before = dump(d.get());
    std::string error;
    EXPECT_EQ(read_dxf(d.get(), nested(true), 0, &error), 0);
    // Messages are in CP932, so the expected words, here "refers to itself", are converted before
    // the search; the log output is converted back to UTF-8.
    EXPECT_NE(error.find(platform::utf8_to_cp932("自分自身を参照")), std::string::npos)
        << platform::cp932_to_utf8(error);
    // A refused file must leave the drawing as it was, even though reading from index 0 would
    // replace its contents.
    EXPECT_EQ(dump(d.get()), before);
    // Six levels of four inserts and a line each: 1365 block reads of six
    // entities, within a cap of 10000, not within one of 1000.
    EXPECT_EQ(read_dxf(d.get(), nested(false), 0, &error, 1000), 0);
    EXPECT_NE(error.find(platform::utf8_to_cp932("大きくなりすぎる")), std::string::npos)
        << platform::cp932_to_utf8(error);
    EXPECT_EQ(dump(d.get()), before);
    ASSERT_EQ(read_dxf(d.get(), nested(false), 0, &error, 10000), 1) << error;
    const std::string lines = dump(d.get());
    // One line for each block read, 1365 in all. The line drawn at the start is not among them,
    // because a successful read from index 0 replaces it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + 4 + 16 + 64 + 256 + 1024);
}

// With 72 and 73 both 0 the text stands at the first point (10, 20); otherwise the second point
// (11, 21) counts. The expected align values fit 72 plus 4 for each row above the baseline or
// bottom row: 72 = 2 and 73 = 3 give 2 + 8 = 10. A 72 of 7 is out of range, so 73 is ignored too
// and the text falls back to the first point with align 0.
TEST(DxfReader, TextJustification)
{
    struct Case {
        const char* h72;
        const char* v73;
        const char* expected;
    };
    const Case cases[] = {
        {"0", "0", "at=(1000,-2000) size=2500x2500 spacing=0 angle=0 slant=0 align=0"},
        {"1", "0", "at=(5000,-6000) size=2500x2500 spacing=0 angle=0 slant=0 align=1"},
        {"2", "3", "at=(5000,-6000) size=2500x2500 spacing=0 angle=0 slant=0 align=10"},
        {"0", "2", "at=(5000,-6000) size=2500x2500 spacing=0 angle=0 slant=0 align=4"},
        {"7", "2", "at=(1000,-2000) size=2500x2500 spacing=0 angle=0 slant=0 align=0"},
    };
    for (const Case& c : cases) {
        Drawing d;
        ASSERT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "TEXT"}, {8, "1"}, {10, "1"}, {20, "2"},
                                                       {11, "5"}, {21, "6"}, {40, "2.5"},
                                                       {1, "abc"}, {72, c.h72}, {73, c.v73}}))),
                  1);
        EXPECT_NE(dump(d.get()).find(c.expected), std::string::npos) << c.h72 << c.v73 << dump(d.get());
    }
}

// One string becomes two primitives in the same group, split where the byte width changes. "AB"
// takes 2 x 1000 units, so the double-byte part starts at x = 2000 with characters twice as wide.
TEST(DxfReader, MixedSingleAndDoubleByteText)
{
    Drawing d;
    const std::string text = "AB" + platform::utf8_to_cp932("漢字");
    ASSERT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "0"},
                                                   {40, "1"}, {1, text}}))),
              1);
    EXPECT_EQ(dump(d.get()),
              "text layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=1000x1000 spacing=0 "
              "angle=0 slant=0 align=0 vertical=0 \"AB\"\n"
              "ktext layer=1 group=2 color=1 style=1 link=0 at=(2000,0) size=2000x1000 spacing=0 "
              "angle=0 slant=0 align=0 vertical=0 \"漢字\"\n");
}

TEST(DxfReader, SmallCases)
{
    struct Case {
        const char* what;
        Pairs body;
        const char* expected;
    };
    // A line of no length is drawn 1000 units long in x so that it stays visible. Colour -3 stands
    // for 3, which maps to 4; the smallest int has no table entry and gives colour 1. Vertex flag
    // 16 marks a spline control point, so the line joins the vertices on either side of it. MTEXT
    // without a height gets 1000 units, and its character width is half the height. Empty text
    // adds nothing, yet the read still succeeds.
    const Case cases[] = {
        {"zero-length line",
         {{0, "LINE"}, {8, "1"}, {10, "3"}, {20, "4"}, {11, "3"}, {21, "4"}},
         "line layer=1 group=2 color=1 style=1 link=0 (3000,-4000)-(4000,-4000)\n"},
        {"negative colour",
         {{0, "LINE"}, {8, "1"}, {62, "-3"}, {6, "DASHED"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
         "line layer=1 group=2 color=4 style=2 link=0 (0,0)-(1000,0)\n"},
        {"colour beyond the table",
         {{0, "LINE"}, {8, "1"}, {62, "-2147483648"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
         "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000,0)\n"},
        {"spline frame vertices are skipped",
         {{0, "POLYLINE"}, {8, "1"}, {70, "0"},
          {0, "VERTEX"}, {8, "1"}, {10, "0"}, {20, "0"},
          {0, "VERTEX"}, {8, "1"}, {10, "5"}, {20, "5"}, {70, "16"},
          {0, "VERTEX"}, {8, "1"}, {10, "1"}, {20, "0"},
          {0, "SEQEND"}},
         "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000,0)\n"},
        {"vertical text style",
         {{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "V"}, {7, "tovv3tate"}},
         "text layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=1000x1000 spacing=0 angle=270 "
         "slant=0 align=4 vertical=1 \"V\"\n"},
        {"plain MTEXT (as nearly every other program writes it) is read",
         {{0, "MTEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {1, "plain"}},
         "text layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=500x1000 spacing=0 angle=0 "
         "slant=0 align=0 vertical=0 \"plain\"\n"},
        {"MTEXT with a format", {{0, "MTEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {40, "2"}, {71, "1"},
                                 {1, "\\fArial;Hi}"}},
         "text layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=1000x2000 spacing=0 angle=0 "
         "slant=0 align=8 vertical=0 \"Hi\"\n"},
        {"empty text", {{0, "TEXT"}, {8, "1"}, {1, ""}}, ""},
    };
    // Goes in front of each case. Flag 4 marks a style as vertical, and the name is in capitals
    // here but in small letters in the text entity, so the match must ignore case.
    const Pairs tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"},
                          {0, "STYLE"}, {2, "TOVV3TATE"}, {70, "4"}, {0, "ENDTAB"}, {0, "ENDSEC"}};
    for (const Case& c : cases) {
        Pairs file = tables;
        const Pairs e = entities(c.body);
        file.insert(file.end(), e.begin(), e.end());
        Drawing d;
        ASSERT_EQ(read_dxf(d.get(), dxf_text(file)), 1) << c.what;
        EXPECT_EQ(dump(d.get()), c.expected) << c.what;
    }
}

// A read at the end index appends, and the new points are converted to the drawing's own unit and
// origin: (1,1) becomes x = 100 + 1 / 0.01 = 200 and y = 200 - 100 = 100. The huge limits in the
// header would call for a much coarser unit, so the values checked here show that they are not
// applied.
TEST(DxfReader, MergeKeepsTheDrawingsUnitAndOrigin)
{
    Drawing d;
    d->plot_scale = 0.01;
    d->gentenx = 100;
    d->genteny = 200;
    add_line(d.get(), 0, 0, 10, 10);
    const Pairs file = {{0, "SECTION"}, {2, "HEADER"},
                        {9, "$LIMMIN"}, {10, "-1e9"}, {20, "-1e9"},
                        {9, "$LIMMAX"}, {10, "1e9"}, {20, "1e9"}, {0, "ENDSEC"},
                        {0, "SECTION"}, {2, "ENTITIES"},
                        {0, "LINE"}, {8, "1"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "2"},
                        {0, "ENDSEC"}, {0, "EOF"}};
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file), xtov_find_end(d.get(), 0)), 1);
    EXPECT_EQ(d->plot_scale, 0.01);
    EXPECT_EQ(d->gentenx, 100);
    EXPECT_EQ(d->genteny, 200);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(10,10)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (200,100)-(300,0)\n");

    // From index 0 the limits decide the unit and centre the drawing.
    Drawing e;
    ASSERT_EQ(read_dxf(e.get(), dxf_text(file)), 1);
    EXPECT_DOUBLE_EQ(e->plot_scale, 1.0);
    EXPECT_EQ(e->gentenx, 0);
}

// A refused read returns 0 and leaves the existing line untouched, whether the bad value is a
// coordinate or a radius.
TEST(DxfReader, CoordinatesBeyondWhatAnyUnitHoldsAreRefused)
{
    Drawing d;
    add_line(d.get(), 1, 1, 2, 2);
    const std::string before = dump(d.get());
    std::string error;
    // 1e20 is what some programs write for "no value".
    EXPECT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "LINE"}, {8, "1"}, {10, "1e20"}, {20, "0"},
                                                   {11, "0"}, {21, "0"}})),
                       0, &error),
              0);
    EXPECT_NE(error.find(platform::utf8_to_cp932("範囲")), std::string::npos)
        << platform::cp932_to_utf8(error);
    EXPECT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "CIRCLE"}, {8, "1"}, {10, "0"}, {20, "0"},
                                                   {40, "1e300"}})),
                       0, &error),
              0);
    EXPECT_EQ(dump(d.get()), before);
    // Appended to a drawing, the file's entities must fit the drawing's own
    // unit and origin.
    EXPECT_EQ(read_dxf(d.get(), dxf_text(entities({{0, "LINE"}, {8, "1"}, {10, "3e6"}, {20, "0"},
                                                   {11, "0"}, {21, "0"}})),
                       xtov_find_end(d.get(), 0), &error),
              0);
    EXPECT_EQ(dump(d.get()), before);
}

// ---- mapping tables ----

TEST(DxfMapping, Blocks)
{
    DxfMapFile file;
    // Mixes CR LF and LF line ends, quoted and plain names, and "//end" in both cases. The range
    // starting at 300 lies outside the table and is skipped. HIDDEN is already known, so its 5 is
    // ignored, while CUSTOM is added with style 6. The quoted description holds spaces and a comma
    // but must stay one token.
    dxf_map_from_text("//atodcolor\r\n10 20 3\r\n300 1 2\r\n//end\r\n"
                      "//atodline\nHIDDEN 5\n\"CUSTOM\" 6\n//END\n"
                      "//dtoaline\n2 DASH \"dash (3, 2)\" 2 3 -2\n//end\n"
                      "//dtoacolor\n2 33\n",
                      file);
    // The header is the fifth line of the text, and the search ignores case.
    EXPECT_EQ(dxf_map_find_block(file, "//ATODLINE"), 5);
    EXPECT_EQ(dxf_map_find_block(file, "//missing"), -1);
    DxfReaderTables tables;
    dxf_map_read_atodcolor(file, tables);
    dxf_map_read_atodline(file, tables);
    EXPECT_EQ(tables.color[9], 9);
    EXPECT_EQ(tables.color[10], 3);
    EXPECT_EQ(tables.color[20], 3);
    // Just past the range 10 to 20, so it keeps the default of 1, as color[9] above keeps its 9.
    EXPECT_EQ(tables.color[21], 1);
    EXPECT_EQ(dxf_ltype_number("hidden", tables), 2);
    EXPECT_EQ(dxf_ltype_number("Custom", tables), 6);
    EXPECT_EQ(dxf_ltype_number("unknown", tables), 1);
    EXPECT_EQ(dxf_color_number(-3, tables), 4);
    EXPECT_EQ(dxf_color_number(256, tables), -1);

    DxfLtypeEntry ltypes[6];
    dxf_ltype_table_init(&file, ltypes);
    EXPECT_EQ(ltypes[2].name, "DASH");
    EXPECT_EQ(ltypes[2].description, "dash (3, 2)");
    EXPECT_EQ(ltypes[2].elements, (std::vector<double>{3, -2}));
    EXPECT_EQ(ltypes[2].total, 5);
    // Not named in the file, so it keeps its listed total of 22.
    EXPECT_EQ(ltypes[4].total, 22);
    EXPECT_STREQ(dxf_ltype_name_of_style(2), "HIDDEN");
    int colors[16];
    dxf_color_table_init(&file, colors);  // a block without "//end" runs to the end
    EXPECT_EQ(colors[2], 33);
    EXPECT_EQ(colors[1], 5);
}

TEST(DxfMapping, FileInTheDrawingsFolder)
{
    Folder f;
    f.write("voqdxf.txt", "//dtoacolor\n5 40\n//end\n");
    Drawing d;
    // The path must end with a separator, because the file name is added straight after it.
    std::strcpy(d->exec_path, f.stored("").c_str());
    d->active_color = 5;
    add_line(d.get(), 0, 0, 1, 1);
    // Colour 5 is written as 4 by default, so 40 can only come from the file, which the writer has
    // to open by itself.
    EXPECT_EQ(value_of(entity(parse_pairs(write_dxf(d.get())), "LINE"), 62), "    40");
}

// ---- an independent reader ----

TEST(DxfInterchange, OtherProgramsReadOurFiles)
{
    // Tries the import first, so that a missing library is reported as such and not as a fault in
    // the written file.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the independent check is skipped";
    Folder f;
    Drawing d;
    // Five entities, one for each way of drawing that is checked: a line, an open arc, a full
    // circle, a slanted single-byte text and a vertical double-byte one.
    add_line(d.get(), 0, 0, 100000, 50000);
    add_arc(d.get(), 5000, 5000, 2000, 10, 200);
    add_arc(d.get(), 0, 0, 3000, 0, 360);
    add_text(d.get(), "Level 1", 0, 0, 500, 500, 100, 15, 5);
    add_text(d.get(), platform::utf8_to_cp932("縦書き"), 0, 0, 500, 500, 0, 0, 0, 1);
    ASSERT_EQ(xtov_write(d.get(), f.stored("check.dxf").c_str(), 0, 0), 1);
    // The script ends with 1 when the audit finds errors or fewer than the five entities are
    // present, so one dropped by the library also fails the test.
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "auditor = doc.audit()\n"
        "for e in auditor.errors: print(e)\n"
        "n = len(doc.modelspace())\n"
        "print('entities', n)\n"
        "sys.exit(1 if auditor.has_errors or n < 5 else 0)\n";
    f.write("check.py", script);
    const std::string command = "/usr/bin/python3 " + f.posix("check.py") + " " +
                                f.posix("check.dxf") + " > " + f.posix("check.out") + " 2>&1";
    // Both output streams go to check.out, so a failure shows the audit messages or the Python
    // traceback.
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << f.read("check.out");
}

}  // namespace
