// DXF files as other programs write them, and damaged ones: each fixture is
// read through the reader and compared by the drawing dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_test_support.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "platform/text/cp932.h"

namespace {

using namespace files_test;
using namespace dxf_test;

// The literals here are UTF-8 while the reader's messages and the drawing texts are CP932. sjis()
// therefore prepares input texts and the message parts searched for, and utf8() makes results and
// errors readable in a failure report.
std::string sjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }
std::string utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }

Pairs header(const Pairs& variables)
{
    return Pairs{{0, "SECTION"}, {2, "HEADER"}} + variables + Pairs{{0, "ENDSEC"}};
}

// The order of the entries matters to the callers: WALL, listed first, comes out as layer=1 in the
// dumps and DOOR as layer=2.
Pairs layer_table(const Pairs& layers)
{
    return Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}} + layers +
           Pairs{{0, "ENDTAB"}, {0, "ENDSEC"}};
}

// The three groups after the name (70, 10, 20) count towards the group cap in
// ArraysOfCopiesAreWeighedWholeAgainstTheCaps. One group more here makes 211 a copy there, and 761
// copies would be 160571 groups, over the 160000 allowed.
Pairs block(const std::string& name, const Pairs& body)
{
    return Pairs{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}} + body +
           Pairs{{0, "ENDBLK"}};
}

Pairs blocks(const Pairs& body) { return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + body + Pairs{{0, "ENDSEC"}}; }

struct Line {
    double x1, y1, x2, y2;
};

// The lines of a drawing (stored units); false when it holds anything else.
bool only_lines(ZumenRecord* z, std::vector<Line>& out)
{
    out.clear();
    // Type -1 ends the drawing's list. Types of 0 or less are slots to pass over, so they do not
    // make the result false.
    for (int i = 0; zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        if (zumen_kind(z, i) != KIND_LINE) return false;
        // The first index of slot_array picks the field and the second the element: rows 3 to 6
        // hold x1, y1, x2 and y2 of a line. The values are int32, which a double holds exactly, so
        // callers may compare ends with EXPECT_EQ.
        const int32_t* const* w = z->slot_array;
        out.push_back({double(w[3][i]), double(w[4][i]), double(w[5][i]), double(w[6][i])});
    }
    return true;
}

// ---- each fault, a small file ----

TEST(DxfForeignFiles, Fixtures)
{
    struct Case {
        const char* what;
        Pairs file;
        const char* expected;
    };
    // Own colours and line types differ between the two layers, so a property taken from the wrong
    // one shows in the dump: WALL gives color=4 style=1, DOOR gives color=2 style=2. An entity's
    // own group 62 goes before its layer's, as with the LINE on DOOR whose 5 comes out as color=1.
    const Pairs layers = layer_table({{0, "LAYER"}, {2, "WALL"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
                                      {0, "LAYER"}, {2, "DOOR"}, {70, "0"}, {62, "1"}, {6, "DASHED"}});
    // One DXF unit is 1000 stored units in these cases and y changes sign, so (10,10) is expected
    // as (10000,-10000). Drawings far out are also moved to the middle of their extents: x from
    // 45000000 to 45010000 becomes -5000000 to 5000000. In the circle case the outline spans
    // 45000000 plus and minus 5000, which puts the middle at the centre; measured by its centre
    // alone, the line to 45000100 would shift the middle by 50 units.
    const Case cases[] = {
        {"LWPOLYLINE after an entity of another layer and colour: every segment is the polyline's",
         layers + entities({{0, "LINE"}, {8, "DOOR"}, {62, "5"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                            {0, "LWPOLYLINE"}, {8, "WALL"}, {90, "3"}, {70, "0"},
                            {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}}),
         "line layer=2 group=2 color=1 style=2 link=0 (0,0)-(1000,0)\n"
         "line layer=1 group=3 color=4 style=1 link=0 (0,0)-(10000,0)\n"
         "line layer=1 group=3 color=4 style=1 link=0 (10000,0)-(10000,-10000)\n"},
        {"SPLINE: its control points on its own layer; the knot tolerance 42 is no bulge",
         layers + entities({{0, "LINE"}, {8, "DOOR"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                            {0, "SPLINE"}, {8, "WALL"}, {62, "6"}, {70, "8"}, {71, "3"}, {42, "0.0000001"},
                            {10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}, {10, "10"}, {20, "0"}}),
         "line layer=2 group=2 color=2 style=2 link=0 (0,0)-(1000,0)\n"
         "line layer=1 group=3 color=3 style=1 link=0 (0,0)-(5000,-5000)\n"
         "line layer=1 group=3 color=3 style=1 link=0 (5000,-5000)-(10000,0)\n"},
        {"POLYLINE with its own colour: the vertices do not change it",
         layers + entities({{0, "POLYLINE"}, {8, "WALL"}, {62, "1"}, {66, "1"}, {70, "1"},
                            {0, "VERTEX"}, {8, "WALL"}, {10, "0"}, {20, "0"},
                            {0, "VERTEX"}, {8, "WALL"}, {10, "4"}, {20, "0"},
                            {0, "VERTEX"}, {8, "WALL"}, {10, "4"}, {20, "3"},
                            {0, "SEQEND"}, {8, "DOOR"}}),
         "line layer=1 group=2 color=2 style=1 link=0 (0,0)-(4000,0)\n"
         "line layer=1 group=2 color=2 style=1 link=0 (4000,0)-(4000,-3000)\n"
         "line layer=1 group=2 color=2 style=1 link=0 (4000,-3000)-(0,0)\n"},
        {"bulge noise of 1e-6 on a 1 m segment: one straight line",
         entities({{0, "LWPOLYLINE"}, {8, "1"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "0.000001"},
                   {10, "1000"}, {20, "0"}}),
         "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000000,0)\n"},
        {"limits left at their defaults, the drawing 45 km out: unit and origin from the extents",
         header({{9, "$LIMMIN"}, {10, "0"}, {20, "0"}, {9, "$LIMMAX"}, {10, "420"}, {20, "297"},
                 {9, "$EXTMIN"}, {10, "45000000"}, {20, "-12000000"},
                 {9, "$EXTMAX"}, {10, "45010000"}, {20, "-11990000"}}) +
             entities({{0, "LINE"}, {8, "1"}, {10, "45000000"}, {20, "-12000000"},
                       {11, "45010000"}, {21, "-11990000"}}),
         "line layer=1 group=2 color=1 style=1 link=0 (-5000000,5000000)-(5000000,-5000000)\n"},
        {"the same with extents that say nothing (as written for 'unknown'): the entities are measured",
         header({{9, "$LIMMIN"}, {10, "0"}, {20, "0"}, {9, "$LIMMAX"}, {10, "420"}, {20, "297"},
                 {9, "$EXTMIN"}, {10, "1e20"}, {20, "1e20"}, {9, "$EXTMAX"}, {10, "-1e20"}, {20, "-1e20"}}) +
             entities({{0, "LINE"}, {8, "1"}, {10, "45000000"}, {20, "-12000000"},
                       {11, "45010000"}, {21, "-11990000"}}),
         "line layer=1 group=2 color=1 style=1 link=0 (-5000000,5000000)-(5000000,-5000000)\n"},
        {"no header, a circle and a line far out: the circle measured by its whole outline",
         entities({{0, "CIRCLE"}, {8, "1"}, {10, "45000000"}, {20, "-12000000"}, {40, "5000"},
                   {0, "LINE"}, {8, "1"}, {10, "45000000"}, {20, "-12000000"}, {11, "45000100"},
                   {21, "-12000000"}}),
         "arc layer=1 group=2 color=1 style=1 link=0 centre=(0,0) r=5000000 angles=0..360\n"
         "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(100000,0)\n"},
        {"R2007 file: texts are UTF-8 and digits after kanji survive",
         header({{9, "$ACADVER"}, {1, "AC1021"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}}) +
             entities({{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "平面図"},
                       {0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "5"}, {40, "1"}, {1, "階12"}}),
         "ktext layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=1000x1000 spacing=0 angle=0 "
         "slant=0 align=0 vertical=0 \"平面図\"\n"
         "ktext layer=1 group=2 color=1 style=1 link=0 at=(0,-5000) size=2000x1000 spacing=0 angle=0 "
         "slant=0 align=0 vertical=0 \"階\"\n"
         "text layer=1 group=2 color=1 style=1 link=0 at=(2000,-5000) size=1000x1000 spacing=0 angle=0 "
         "slant=0 align=0 vertical=0 \"12\"\n"},
        {"older file in code page 1252: the degree sign becomes Shift-JIS",
         header({{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}}) +
             entities({{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "\xB0"}}),
         "ktext layer=1 group=2 color=1 style=1 link=0 at=(0,0) size=1000x1000 spacing=0 angle=0 "
         "slant=0 align=0 vertical=0 \"°\"\n"},
        {"INSERT with 3 columns and 2 rows: six copies",
         blocks(block("B", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}})) +
             entities({{0, "INSERT"}, {8, "1"}, {2, "B"}, {10, "100"}, {20, "0"},
                       {70, "3"}, {71, "2"}, {44, "10"}, {45, "20"}}),
         "line layer=1 group=3 color=1 style=1 link=0 (100000,0)-(101000,0)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (110000,0)-(111000,0)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (120000,0)-(121000,0)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (100000,-20000)-(101000,-20000)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (110000,-20000)-(111000,-20000)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (120000,-20000)-(121000,-20000)\n"},
        {"rows and columns of a rotated insert run along its own axes",
         blocks(block("B", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}})) +
             entities({{0, "INSERT"}, {8, "1"}, {2, "B"}, {10, "0"}, {20, "0"}, {50, "90"},
                       {70, "2"}, {71, "1"}, {44, "10"}}),
         "line layer=1 group=3 color=1 style=1 link=0 (0,0)-(0,-1000)\n"
         "line layer=1 group=3 color=1 style=1 link=0 (0,-10000)-(0,-11000)\n"},
        {"uniformly scaled circle stays a circle",
         blocks(block("C", {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}})) +
             entities({{0, "INSERT"}, {8, "1"}, {2, "C"}, {10, "5"}, {20, "5"}, {41, "-2"}, {42, "2"}}),
         "arc layer=1 group=3 color=1 style=1 link=0 centre=(5000,-5000) r=2000 angles=0..360\n"},
        {"by-block colour and line type come from the insert, by-layer ones from the layer",
         layers +
             blocks(block("B", {{0, "LINE"}, {8, "0"}, {62, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "0"},
                                 {11, "1"}, {21, "0"},
                                 {0, "LINE"}, {8, "WALL"}, {62, "256"}, {6, "BYLAYER"}, {10, "0"},
                                 {20, "1"}, {11, "1"}, {21, "1"}})) +
             entities({{0, "INSERT"}, {8, "DOOR"}, {62, "6"}, {6, "DOT"}, {2, "B"}}),
         "line layer=1 group=3 color=3 style=3 link=0 (0,0)-(1000,0)\n"
         "line layer=1 group=3 color=4 style=1 link=0 (0,-1000)-(1000,-1000)\n"},
    };
    for (const Case& c : cases) {
        // Each case gets its own drawing, so no layers, unit or origin carry over from the one
        // before.
        Drawing d;
        std::string error;
        // A refused file ends the whole test here, since its dump would mean nothing. A wrong dump
        // only fails its own case and the later ones still run.
        ASSERT_EQ(read_dxf(d.get(), dxf_text(c.file), 0, &error), 1) << c.what << ": " << utf8(error);
        EXPECT_EQ(dump(d.get()), c.expected) << c.what;
    }
}

// At 1000 stored units to a DXF unit, 38123456.5 would be 3.8e10, beyond the int32 slots. The
// origin has to carry the distance, and this test checks that origin and unit together still lead
// back to the coordinates of the file.
TEST(DxfForeignFiles, SurveyCoordinatesKeepTheirWorldValues)
{
    // With the header, the limits of 12 x 9 lie nowhere near the line and must not decide the unit
    // or origin. Without it there is nothing but the entities to go by. Both ways have to give the
    // same world values.
    for (const bool with_header : {true, false}) {
        Pairs file = entities({{0, "LINE"}, {8, "1"}, {10, "-38123456.5"}, {20, "61000000"},
                               {11, "-38100000"}, {21, "61020000.25"}});
        if (with_header)
            file = header({{9, "$LIMMIN"}, {10, "0"}, {20, "0"}, {9, "$LIMMAX"}, {10, "12"}, {20, "9"}}) + file;
        Drawing d;
        std::string error;
        ASSERT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error), 1) << utf8(error);
        // plot_scale is the DXF length of one stored unit, so the checks below allow an error of
        // one unit and no more. For x the origin is subtracted from the stored value; for y it is
        // the other way round, because stored y runs downwards.
        const double u = d->plot_scale;
        EXPECT_NEAR((d->slot_array[3][0] - d->gentenx) * u, -38123456.5, u);
        EXPECT_NEAR((d->genteny - d->slot_array[4][0]) * u, 61000000, u);
        EXPECT_NEAR((d->slot_array[5][0] - d->gentenx) * u, -38100000, u);
        EXPECT_NEAR((d->genteny - d->slot_array[6][0]) * u, 61020000.25, u);
    }
}

TEST(DxfForeignFiles, GentleBulgeOnATenMetreWallIsLinesWithinAStoredUnit)
{
    Drawing d;
    std::string error;
    ASSERT_EQ(read_dxf(d.get(),
                       dxf_text(entities({{0, "LINE"}, {8, "2"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "9"},
                                          {0, "LWPOLYLINE"}, {8, "1"}, {90, "2"}, {10, "0"}, {20, "0"},
                                          {42, "0.001"}, {10, "10000"}, {20, "0"}})),
                       0, &error),
              1)
        << utf8(error);
    std::vector<Line> lines;
    ASSERT_TRUE(only_lines(d.get(), lines));
    // One line is the separate LINE, so at least three must come from the bulge. The check also
    // has to stand before the erase and the front() and back() calls, which need a vector that is
    // not empty.
    ASSERT_GT(lines.size(), 3u);
    lines.erase(lines.begin());  // the line before the polyline
    // The arc in stored units (y down): chord (0,0)-(1e7,0), bulging 5000
    // units downwards (to the right of the chord seen with y up).
    const double c = 1e7, a = 2 * std::atan(0.001);
    // A bulge is the tangent of a quarter of the arc's angle, so a is half that angle, about
    // 0.002. This gives a radius r of about 2.5e9 and a distance k from centre to chord that is
    // 5000 less, which is the depth of the arc: half the chord, 5e6, times the bulge 0.001.
    const double r = c / 2 / std::sin(a), k = c / 2 / std::tan(a);
    const double cx = 5e6, cy = -k;  // centre above the chord in drawing terms
    // The two ends are vertices of the file, not computed points of the arc, so they must be met
    // exactly and not just within rounding.
    EXPECT_EQ(lines.front().x1, 0);
    EXPECT_EQ(lines.front().y1, 0);
    EXPECT_EQ(lines.back().x2, 1e7);
    EXPECT_EQ(lines.back().y2, 0);
    double deepest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (i > 0) {
            // Neighbouring lines share their end to the unit. A tolerance here would let gaps
            // through that leave the wall open.
            EXPECT_EQ(l.x1, lines[i - 1].x2);
            EXPECT_EQ(l.y1, lines[i - 1].y2);
        }
        // Every end on the arc (within rounding), every middle within a unit.
        EXPECT_NEAR(std::hypot(l.x2 - cx, l.y2 - cy), r, 1.0);
        // A chord may leave the arc by one unit at its middle; the other half unit is room for the
        // rounding of its two ends.
        EXPECT_NEAR(std::hypot((l.x1 + l.x2) / 2 - cx, (l.y1 + l.y2) / 2 - cy), r, 1.5);
        // Only line ends are looked at, which is enough: near the bottom the arc rises by d*d /
        // (2r) at a distance d, so an end within about 70000 units of the middle is still less
        // than one unit above the lowest point.
        deepest = std::max(deepest, l.y2);
    }
    EXPECT_NEAR(deepest, 5000, 1.0);
    // Lines that stay within one unit of an arc of this radius can be about 141000 units long, so
    // some 71 are enough for the chord of 1e7. The bound catches a division that runs away on such
    // a flat arc.
    EXPECT_LE(lines.size(), 4096u);
}

// The insert stretches x by 2 and y by 1 and then turns by 30 degrees, so the unit circle becomes
// an ellipse with half axes of 2000 and 1000 stored units. No arc element may remain, as
// only_lines() would return false for it.
TEST(DxfForeignFiles, CircleInAStretchedInsertIsItsEllipse)
{
    const Pairs file =
        blocks(block("C", {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"},
                           {0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}})) +
        entities({{0, "INSERT"}, {8, "1"}, {2, "C"}, {10, "0"}, {20, "0"}, {41, "2"}, {42, "1"}, {50, "30"}});
    Drawing d;
    std::string error;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error), 1) << utf8(error);
    std::vector<Line> lines;
    ASSERT_TRUE(only_lines(d.get(), lines)) << dump(d.get());
    // Back in the ellipse's own axes (turned by 30 degrees, y up in DXF).
    const double t = 30 * 3.14159265358979323846 / 180;
    // Flips y back to upwards, turns the point by -30 degrees into the axes of the ellipse and
    // divides by the half axes. The result is 1 on the outline, less inside and more outside. The
    // end of the long axis, stored as (1732,-1000), gives u = 2000, v = 0 and so 1.
    auto on_ellipse = [&](double x, double y) {
        const double X = x, Y = -y;
        const double u = X * std::cos(t) + Y * std::sin(t), v = -X * std::sin(t) + Y * std::cos(t);
        return std::hypot(u / 2000, v / 1000);
    };
    size_t full = 0;
    for (const Line& l : lines) {
        // One stored unit weighs most along the short axis, where it is 1/1000 of the half axis;
        // that sets the tolerance.
        EXPECT_NEAR(on_ellipse(l.x2, l.y2), 1.0, 1.0 / 1000);
        // The middle of each line lies inside, within a stored unit.
        EXPECT_GT(on_ellipse((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2), 1.0 - 2.5 / 1000);
        // Counts the lines of the circle and of the quarter arc together.
        ++full;
    }
    EXPECT_GT(full, 20u);
    // The quarter arc ends where its end angle (90 degrees) lands.
    const Line& last = lines.back();
    // In the block the arc ends at (0,1). The stretch leaves that point alone, and the turn by 30
    // degrees takes it to (-0.5, 0.866), stored as (-500,-866). The check relies on the arc being
    // the last entity of the block, so that its final line is also the last of the drawing.
    EXPECT_NEAR(last.x2, -1000 * std::sin(t), 1.0);
    EXPECT_NEAR(-last.y2, 1000 * std::cos(t), 1.0);
}

// A negative colour marks a layer as off and its absolute value stays the colour: -3 gives
// color=4, as 3 does elsewhere. Bit 1 of group 70 marks it as frozen. The lines on such layers
// must still be read, since hiding them is a matter of display and dropping them would lose them.
TEST(DxfForeignFiles, LayersOffOrFrozenStartHidden)
{
    const Pairs file =
        layer_table({{0, "LAYER"}, {2, "OFF"}, {70, "0"}, {62, "-3"},
                     {0, "LAYER"}, {2, "FROZEN"}, {70, "1"}, {62, "5"},
                     {0, "LAYER"}, {2, "SHOWN"}, {70, "0"}, {62, "7"}}) +
        entities({{0, "LINE"}, {8, "OFF"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                  {0, "LINE"}, {8, "FROZEN"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                  {0, "LINE"}, {8, "SHOWN"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file)), 1);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=2 color=4 style=1 link=0 (0,0)-(1000,0)\n"
              "line layer=2 group=3 color=1 style=1 link=0 (0,0)-(1000,0)\n"
              "line layer=3 group=4 color=7 style=1 link=0 (0,0)-(1000,0)\n");
    // disp_layer is indexed by the layer number, from 1 as in the dump. Numbers that the file does
    // not use, such as 4 and 200, have to stay visible.
    EXPECT_EQ(d->disp_layer[1], 0);
    EXPECT_EQ(d->disp_layer[2], 0);
    EXPECT_EQ(d->disp_layer[3], 1);
    EXPECT_EQ(d->disp_layer[4], 1);
    EXPECT_EQ(d->disp_layer[200], 1);
}

// ---- texts ----

TEST(DxfTextDecoding, EscapesAndCodePages)
{
    const DxfTextEncoding sjis_file = dxf_text_encoding("AC1015", "ANSI_932", false);
    const DxfTextEncoding old_file = dxf_text_encoding("", "", false);
    // The version goes before the code page: AC1032 means UTF-8 although ANSI_932 is named. The
    // code page decides only for older files such as latin_file, and a byte-order mark is enough
    // by itself.
    const DxfTextEncoding utf8_file = dxf_text_encoding("AC1032", "ANSI_932", false);
    const DxfTextEncoding latin_file = dxf_text_encoding("AC1009", "ANSI_1252", false);
    const DxfTextEncoding bom_file = dxf_text_encoding("", "", true);
    // Some rows depend on exact bytes. \U+ takes four hex digits, so \U+230050 is U+2300 followed
    // by the text 50. In \M+18ABF the 1 selects the Shift-JIS page and 8A BF are the bytes of the
    // character. "表" is 95 5C in Shift-JIS, so a search for backslashes byte by byte would wrongly
    // find \U+0041 there. The literal "25\xB0" "C" is in two parts because the C would otherwise
    // be read as a third hex digit.
    struct Case {
        const char* what;
        std::string raw;
        const DxfTextEncoding* encoding;
        const char* expected;  // UTF-8 of the CP932 result
    } cases[] = {
        {"Shift-JIS as it is", sjis("平面図"), &sjis_file, "平面図"},
        {"no version nor code page: Shift-JIS", sjis("断面"), &old_file, "断面"},
        {"R2018 UTF-8", "1階平面図", &utf8_file, "1階平面図"},
        {"UTF-8 after a byte-order mark", "矩計図", &bom_file, "矩計図"},
        {"code page 1252", "25\xB0" "C", &latin_file, "25°C"},
        {"\\U+ escape", "\\U+5E73\\U+9762", &sjis_file, "平面"},
        {"\\U+ of a diameter sign", "\\U+230050", &sjis_file, "φ50"},
        {"\\M+ of a Shift-JIS character", "\\M+18ABF", &sjis_file, "漢"},
        {"%%c %%d %%p %%%", "%%c50 90%%d %%p0.5 100%%%", &sjis_file, "φ50 90° ±0.5 100%"},
        {"underline switches are dropped", "%%uA%%u%%OB", &utf8_file, "AB"},
        {"%%nnn", "%%065", &sjis_file, "A"},
        {"a trail byte 0x5C is no backslash", sjis("表") + "U+0041", &sjis_file, "表U+0041"},
        {"no CP932 form: a visible substitute", "a\xF0\x9F\x98\x80z", &utf8_file, "a?z"},
        {"a character of 1252 without CP932 form", "\xE9t\xE9", &latin_file, "?t?"},
        {"a file that says UTF-8 but holds Shift-JIS keeps its bytes", sjis("図面"), &utf8_file, "図面"},
        {"a lone percent sign", "5%", &sjis_file, "5%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(dxf_decode_text(c.raw, *c.encoding)), c.expected) << c.what;
}

// The samples mix single percent signs, which may be written as they are, with runs, which may
// not. "%%d" is a text of three characters here, not a degree sign: it is written as "%%%%%%d",
// and each "%%%" reads back as one "%".
TEST(DxfTextDecoding, WrittenPercentSignsReadBackUnchanged)
{
    for (const char* text : {"100%", "%%d", "50%%", "%%%c", "a%b%%c%%%d"}) {
        const std::string written = dxf_encode_text(text);
        EXPECT_EQ(dxf_decode_text(written, dxf_text_encoding("AC1009", "ANSI_932", false)), text)
            << written;
    }
}

TEST(DxfWriterTexts, HeaderSaysShiftJisAndTextsRoundTrip)
{
    Drawing d;
    d->control_text_write = 0;
    add_text(d.get(), sjis("平面図"), 0, 0, 500, 500);
    add_text(d.get(), "%%d 100%", 0, -1000, 500, 500);
    std::string out;
    ASSERT_TRUE(dxf_write_bytes(d.get(), 0, out));
    // The reader picks the encoding from these two variables, so they must agree with the bytes of
    // the texts. With a version of AC1021 or later the same Shift-JIS bytes would be declared as
    // UTF-8.
    EXPECT_NE(out.find("  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"), std::string::npos);
    EXPECT_NE(out.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n"), std::string::npos);
    Drawing back;
    ASSERT_EQ(read_dxf(back.get(), out), 1);
    const std::string text = dump(back.get());
    EXPECT_NE(text.find("\"平面図\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"%%d 100%\""), std::string::npos) << text;
}

TEST(DxfWriterTexts, BadUnitIsRefusedNotWrittenAsNan)
{
    // NaN, infinity and zero are bad in themselves. 1e308 is a finite number, but multiplied by
    // the line's 1000 units it overflows to infinity, so testing the unit alone for being finite
    // would not be enough.
    for (const double unit : {std::nan(""), HUGE_VAL, 0.0, 1e308}) {
        Folder f;
        Drawing d;
        add_line(d.get(), 0, 0, 1000, 0);
        d->plot_scale = unit;
        EXPECT_EQ(xtov_write(d.get(), f.stored("bad.dxf").c_str(), 0, 0), 0) << unit;
        // Refusal must also leave no file behind, not even an empty or partial one that could
        // later be taken for a drawing.
        EXPECT_FALSE(f.exists("bad.dxf")) << unit;
        EXPECT_NE(drawing_file_last_error().message.find(sjis("単位")), std::string::npos) << unit;
    }
}

// Another library reads what we write: no encoding complaints and the
// same Japanese texts.
TEST(DxfWriterTexts, IndependentReaderSeesTheJapaneseTexts)
{
    // The command also fails when Python itself is absent, so both cases lead to the skip.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the independent check is skipped";
    Folder f;
    Drawing d;
    d->control_text_write = 0;
    add_text(d.get(), sjis("平面図"), 0, 0, 500, 500);
    add_text(d.get(), sjis("縦書き"), 0, 0, 500, 500, 0, 0, 0, 1);
    add_text(d.get(), sjis("表ソ能"), 0, 0, 500, 500);  // trail bytes 0x5C
    add_text(d.get(), "%%d 100%", 0, 0, 500, 500);
    ASSERT_EQ(xtov_write(d.get(), f.stored("texts.dxf").c_str(), 0, 0), 1);
    // Audit errors are printed into the same output as the texts and also set the exit code, so a
    // complaint fails both checks below and its wording appears in the report.
    f.write("check.py",
            "import sys, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "auditor = doc.audit()\n"
            "for e in auditor.errors: print('error', e)\n"
            "for e in doc.modelspace().query('TEXT'): print(e.dxf.text)\n"
            "sys.exit(1 if auditor.has_errors else 0)\n");
    // Python would otherwise choose its output encoding from the locale; with UTF-8 forced, the
    // output can be compared with the literals here. Standard error goes to the same file, so that
    // a traceback is shown when the script fails.
    const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + f.posix("check.py") + " " + f.posix("texts.dxf") +
                                " > " + f.posix("check.out") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << f.read("check.out");
    // ezdxf keeps the control codes of TEXT as they are written.
    EXPECT_EQ(f.read("check.out"), "平面図\n縦書き\n表ソ能\n%%%%%%d 100%\n");
}

// ---- damaged and foreign forms ----

TEST(DxfDamagedFiles, CutFilesAndOtherFormsAreRefused)
{
    const std::string whole =
        dxf_text(entities({{0, "LINE"}, {8, "1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                           {0, "LINE"}, {8, "1"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "1"},
                           {0, "LINE"}, {8, "1"}, {10, "0"}, {20, "2"}, {11, "1"}, {21, "2"}}));
    // Cut in the middle of the third line.
    const std::string cut = whole.substr(0, whole.find("10\n0\n20\n2\n") + 10);
    std::string utf16;
    // The first two bytes are the little-endian mark and stay as they are. Each later character
    // gets a zero byte after it, which is its UTF-16 form since the text is plain ASCII.
    for (char c : std::string("\xFF\xFE") + whole) {
        utf16 += c;
        if (utf16.size() > 2) utf16 += '\0';
    }
    std::string utf16_no_mark;
    for (char c : whole) {
        utf16_no_mark += c;
        utf16_no_mark += '\0';
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // UTF-8 part of the refusal
        bool cut;
    } cases[] = {
        {"no EOF", cut, "途中で切れて", true},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00SECTION", "バイナリ形式", false},
        {"UTF-16 with a byte-order mark", utf16, "UTF-16", false},
        {"UTF-16 without one", utf16_no_mark, "UTF-16", false},
        {"a picture named .dxf", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "DXFファイルではありません", false},
        {"an empty file", "", "空のファイル", false},
        {"blank lines only", "\r\n\r\n  \n", "DXFファイルではありません", false},
    };
    for (const Case& c : cases) {
        Drawing d;
        // The drawing is not empty beforehand, so the comparison of dumps below shows that a
        // refused file leaves the open drawing as it was.
        add_line(d.get(), 1, 1, 2, 2);
        const std::string before = dump(d.get());
        std::string error;
        DxfReadOptions options;
        EXPECT_EQ(read_dxf(d.get(), c.bytes, 0, &error, DXF_DEFAULT_EXPANSION_CAP, &options), 0) << c.what;
        EXPECT_NE(error.find(sjis(c.message)), std::string::npos) << c.what << ": " << utf8(error);
        // The flag is set on a refusal too and only for the cut file, so a caller can tell a file
        // worth a second attempt with accept_cut from one that is no use at all.
        EXPECT_EQ(options.cut, c.cut) << c.what;
        EXPECT_EQ(dump(d.get()), before) << c.what;
    }

    // Asked for, the cut file gives what lies before the cut: the two whole
    // lines.
    Drawing d;
    DxfReadOptions accept;
    accept.accept_cut = true;
    ASSERT_EQ(read_dxf(d.get(), cut, 0, nullptr, DXF_DEFAULT_EXPANSION_CAP, &accept), 1);
    // Accepting the cut does not hide it: the flag still reports that the drawing is incomplete.
    EXPECT_TRUE(accept.cut);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000,0)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (0,-1000)-(1000,-1000)\n");

    // Lines ended by CR alone read like the same file with LF.
    Drawing lf, cr;
    ASSERT_EQ(read_dxf(lf.get(), whole), 1);
    std::string cr_only = whole;
    for (char& c : cr_only)
        if (c == '\n') c = '\r';
    ASSERT_EQ(read_dxf(cr.get(), cr_only), 1);
    const std::string lines = dump(lf.get());
    EXPECT_EQ(dump(cr.get()), lines);
    // Two empty dumps would be equal as well, so the count makes sure that the three lines were
    // really read.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
}

// The block is empty, so its 100000 x 100000 copies, 1e10 in all, would draw nothing. A limit on
// drawn elements alone would never stop the loop; the copies themselves have to count.
TEST(DxfDamagedFiles, HugeArrayOfCopiesEndsAtTheCap)
{
    const Pairs file = blocks(block("E", {})) +
                       entities({{0, "INSERT"}, {8, "1"}, {2, "E"}, {70, "100000"}, {71, "100000"}});
    Drawing d;
    std::string error;
    EXPECT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error, 10000), 0);
    EXPECT_NE(error.find(sjis("大きくなりすぎる")), std::string::npos) << utf8(error);
}

TEST(DxfDamagedFiles, ArraysOfCopiesAreWeighedWholeAgainstTheCaps)
{
    // One line with `extra` more groups in the block: a reading of it goes
    // through two entities (LINE, ENDBLK) and 10 + extra groups (the three
    // of the block after its name, the line's six, ENDBLK).
    auto file = [](const char* columns, const char* rows, int extra) {
        Pairs line = {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}};
        // Added groups make each copy longer to read without adding an entity, so the group cap
        // can be reached while the entity cap is still far off.
        for (int k = 0; k < extra; ++k) line.push_back({5, "F"});
        return dxf_text(blocks(block("B", line)) +
                        entities({{0, "INSERT"}, {8, "1"}, {2, "B"}, {70, columns}, {71, rows}, {44, "10"}}));
    };
    struct Case {
        const char* what;
        const char* columns;
        const char* rows;
        int extra;
        long long cap;
        int lines;  // -1: refused
    };
    // A copy counts as three entities, itself included: 3333 copies make 9999 and fit 10000, 3334
    // make 10002. With 200 extra groups, 761 copies make 159810 of 160000 groups and 762 make
    // 160020, though they are only 2286 entities. "3E71" has to be taken as a number with an
    // exponent, too large for an integer type; read only up to the E it would pass as 3 columns.
    const Case cases[] = {
        {"a column count far beyond any cap", "3E71", "1", 0, DXF_DEFAULT_EXPANSION_CAP, -1},
        {"rows times columns beyond the cap", "100000", "100000", 0, DXF_DEFAULT_EXPANSION_CAP, -1},
        {"three entities a copy: 3333 copies fit a cap of 10000", "3333", "1", 0, 10000, 3333},
        {"3334 do not", "3334", "1", 0, 10000, -1},
        {"210 groups a copy: 761 copies fit 16 x 10000 groups", "761", "1", 200, 10000, 761},
        {"762 do not, though their entities would", "762", "1", 200, 10000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        add_line(d.get(), 1, 1, 2, 2);
        const std::string before = dump(d.get());
        std::string error;
        const int ok = read_dxf(d.get(), file(c.columns, c.rows, c.extra), 0, &error, c.cap);
        if (c.lines < 0) {
            EXPECT_EQ(ok, 0);
            EXPECT_NE(error.find(sjis("大きくなりすぎる")), std::string::npos) << utf8(error);
            // The array is refused as a whole: no copies up to the cap may remain in the drawing.
            EXPECT_EQ(dump(d.get()), before);
            continue;
        }
        ASSERT_EQ(ok, 1) << utf8(error);
        const std::string lines = dump(d.get());
        // The line added before the read is not in the count, so a successful read must have
        // replaced the old contents. Were it kept, the first fitting case would give 3334.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.lines);
    }
}

// The cap grows with the size of the file between a fixed floor and the caller's cap. 473 and 3000
// bytes both end at the floor, 20000 bytes lie in the proportional range, and 100000000 bytes are
// held at the default cap.
TEST(DxfDamagedFiles, TheExpansionCapIsProportionateToTheFile)
{
    EXPECT_EQ(dxf_expansion_cap(473, DXF_DEFAULT_EXPANSION_CAP), DXF_EXPANSION_FLOOR);
    EXPECT_EQ(dxf_expansion_cap(3000, DXF_DEFAULT_EXPANSION_CAP), DXF_EXPANSION_FLOOR);
    EXPECT_EQ(dxf_expansion_cap(20000, DXF_DEFAULT_EXPANSION_CAP), 20000 * DXF_EXPANSION_PER_BYTE);
    EXPECT_EQ(dxf_expansion_cap(100000000, DXF_DEFAULT_EXPANSION_CAP), DXF_DEFAULT_EXPANSION_CAP);
    // A caller's smaller cap stays.
    EXPECT_EQ(dxf_expansion_cap(473, 1000), 1000);
}

}  // namespace
