// The conversions of hatches, dimensions, leaders, viewports and images:
// small DXF files written group by group (or drawings built with the kit),
// imported into a fresh document, their records checked; GEOS cuts the
// same scan lines as the pattern line builder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "engine/records/text_record_fields.h"
#include "engine/dwg/import/dim_variables.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/regions/regions_test_support.h"
#include "platform/files/win_paths.h"

namespace {

using namespace dwg_import_test;

// Builds a DXF text in memory, reads it, binds the reader to the document and runs the import. The
// arguments are lines of "code value", which DxfGroupsFromLines turns into groups. The TABLES and
// BLOCKS sections are written only when their text is given. The closing ENDSEC ends whichever
// section is open last, so the entities text may itself end ENTITIES and open another section, as
// ann_image does.
std::unique_ptr<ImportRun> ann_import(const std::string& entities, const std::string& tables = "",
                                      const std::string& blocks = "", const std::string& fileName = "Plan.dxf")
{
    std::string dxf;
    if (!tables.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 TABLES\n" + tables + "0 ENDSEC\n");
    if (!blocks.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 BLOCKS\n" + blocks + "0 ENDSEC\n");
    dxf += DxfGroupsFromLines("0 SECTION\n2 ENTITIES\n" + entities + "0 ENDSEC\n0 EOF\n");
    auto run = std::make_unique<ImportRun>();
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    if (!run->dwg.ReadBytes(dxf.data(), dxf.size())) {
        ADD_FAILURE() << run->dwg.reason() << "\n" << dxf;
        // The run is returned even when the text can't be read, because the tests use it without a
        // null check. ADD_FAILURE has already marked the test as failed and doesn't stop it.
        return run;
    }
    // No file of this name has been read: the bytes came from memory. The name is set before
    // Import because relative picture names are resolved against its folder, as
    // ReadablePictureSizesTheRecord checks.
    run->dwg.fileName = fileName;
    run->reader.Bind(*run->doc, run->dwg);
    run->result = run->reader.Import();
    EXPECT_EQ(run->result, 1);
    return run;
}

// Seventeen significant digits bring a double back exactly from its text, so the tight tolerances
// of the tests measure the import and not the printing. The longest result, with sign, point and
// exponent, is about 24 characters and fits the buffer.
std::string ann_num(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// A polyline loop through the points.
std::string ann_poly_loop(const std::vector<std::pair<double, double>>& pts, int flags = 2)
{
    // Group 92 holds the loop's flags and must include 2, since what follows is the polyline form:
    // no bulges (72), closed (73) and the vertex count (93). The closed flag supplies the last
    // side, so callers don't repeat the first point.
    std::string s = "92 " + std::to_string(flags) + "\n72 0\n73 1\n93 " + std::to_string(pts.size()) + "\n";
    for (const auto& p : pts) s += "10 " + ann_num(p.first) + "\n20 " + ann_num(p.second) + "\n";
    return s + "97 0\n";
}

// The corners run counter-clockwise from (x0, y0) when x0 < x1 and y0 < y1. The flags used by the
// tests are 2 for a polyline loop, 3 for an external one and 10 (2 + 8) for a text box.
std::string ann_square(double x0, double y0, double x1, double y1, int flags = 2)
{
    return ann_poly_loop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, flags);
}

struct AnnFamily {
    double angle = 0, bx = 0, by = 0, ox = 0, oy = 2;
    std::vector<double> dashes;
};

// Writes one HATCH entity. The order of the groups matters: the loops must follow their count (91)
// and come before the style (75), and each family's dashes must follow their own count (79). The
// counts are taken from the vectors and so always match; a test of a false count writes it inside
// a loop's text. The extra groups go in right after the layer, such as a colour (62) or an
// extrusion direction (210).
std::string ann_hatch(const std::vector<std::string>& loops, bool solid, int style = 0,
                      const std::vector<AnnFamily>& families = {AnnFamily{}}, const std::string& extra = "")
{
    std::string s = "0 HATCH\n8 0\n" + extra + "100 AcDbEntity\n100 AcDbHatch\n10 0\n20 0\n30 0\n2 " +
                    (solid ? "SOLID" : "USER") + "\n70 " + (solid ? "1" : "0") + "\n71 0\n91 " +
                    std::to_string(loops.size()) + "\n";
    for (const auto& l : loops) s += l;
    s += "75 " + std::to_string(style) + "\n76 1\n";
    // A solid fill has no pattern groups, so the families argument is ignored for it and callers
    // may pass an empty list.
    if (!solid) {
        s += "52 0\n41 1\n77 0\n78 " + std::to_string(families.size()) + "\n";
        for (const auto& f : families) {
            s += "53 " + ann_num(f.angle) + "\n43 " + ann_num(f.bx) + "\n44 " + ann_num(f.by) + "\n45 " +
                 ann_num(f.ox) + "\n46 " + ann_num(f.oy) + "\n79 " + std::to_string(f.dashes.size()) + "\n";
            for (double d : f.dashes) s += "49 " + ann_num(d) + "\n";
        }
    }
    return s + "98 0\n";
}

// The two ends as the record holds them, at bytes 16, 24, 32 and 40 of a line cell. Their order is
// the direction in which the line was stored.
struct AnnLine {
    double x1, y1, x2, y2;
};

// Every line cell of the document (members of polylines included).
std::vector<AnnLine> ann_lines(const CTovwinDoc& doc)
{
    std::vector<AnnLine> out;
    const Cgyz* a = doc.Records();
    // The walk goes cell by cell rather than record by record, which is how lines inside packages
    // and polylines are reached. It ends at the end marker or at the used count, whichever comes
    // first, and a document without records gives an empty list.
    for (int i = 0; a && i < doc.m_nUsedCells; ++i) {
        if (CellU8(a + i, kCellType) == kPrimEnd) break;
        if (CellU8(a + i, kCellType) == kPrimLine)
            out.push_back({CellF64(a + i, 16), CellF64(a + i, 24), CellF64(a + i, 32), CellF64(a + i, 40)});
    }
    return out;
}

// The stretches of each scan line, by y.
std::map<double, std::vector<std::pair<double, double>>> ann_rows(const std::vector<AnnLine>& lines)
{
    // The key is the exact y, so two stretches share a row only if the import stored the very same
    // number for both. Ordering the ends and sorting each row makes the result independent of the
    // direction and order in which the lines were stored.
    std::map<double, std::vector<std::pair<double, double>>> rows;
    for (const auto& l : lines) {
        EXPECT_DOUBLE_EQ(l.y1, l.y2);
        rows[l.y1].push_back({std::min(l.x1, l.x2), std::max(l.x1, l.x2)});
    }
    for (auto& r : rows) std::sort(r.second.begin(), r.second.end());
    return rows;
}

// ---- Pattern lines ----

TEST(DwgHatchEncoder, SquareGivesLinesBelowItsTop)
{
    // With a spacing of 2 the square from 0 to 10 gets lines at y = 0, 2, 4, 6 and 8. The line at
    // y = 10 would lie on the top edge and isn't drawn, while the one on the bottom edge is.
    ScopedProfile profile;
    auto run = ann_import(ann_hatch({ann_square(0, 0, 10, 10)}, false));
    const auto rows = ann_rows(ann_lines(*run->doc));
    ASSERT_EQ(rows.size(), 5u);
    double y = 0;
    for (const auto& r : rows) {
        EXPECT_NEAR(r.first, y, 1e-12);
        ASSERT_EQ(r.second.size(), 1u);
        EXPECT_NEAR(r.second[0].first, 0, 1e-12);
        EXPECT_NEAR(r.second[0].second, 10, 1e-12);
        y += 2;
    }
    // One package of the lines, in a group of its own.
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPackage);
    // Six cells are the package's head and the five lines.
    EXPECT_EQ(PrimCellCount(heads[0]), 6);
}

TEST(DwgHatchEncoder, DashesAreWalkedAndClipped)
{
    ScopedProfile profile;
    AnnFamily f;
    // The pattern repeats every 3 + 1 = 4 units from the base point at x = 0, which gives 0 to 3,
    // 4 to 7 and 8 to 11. The last dash is cut at the square's side, x = 10.
    f.dashes = {3, -1};
    auto run = ann_import(ann_hatch({ann_square(0, 0, 10, 10)}, false, 0, {f}));
    const auto rows = ann_rows(ann_lines(*run->doc));
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) {
        ASSERT_EQ(r.second.size(), 3u) << r.first;
        const double want[3][2] = {{0, 3}, {4, 7}, {8, 10}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.second[static_cast<size_t>(k)].first, want[k][0], 1e-12);
            EXPECT_NEAR(r.second[static_cast<size_t>(k)].second, want[k][1], 1e-12);
        }
    }
}

TEST(DwgHatchEncoder, IslandsByStyleAndOddCrossings)
{
    ScopedProfile profile;
    // The second square is an island inside the first. The line at y = 4 passes through both, so
    // it crosses at x = 0, 3, 7 and 10. Style 0 fills between alternate crossings and leaves 3 to
    // 7 open; style 2 ignores the island and draws one stretch from 0 to 10.
    const std::string loops[2] = {ann_square(0, 0, 10, 10, 3), ann_square(3, 3, 7, 7, 2)};
    for (int style : {0, 2}) {
        auto run = ann_import(ann_hatch({loops[0], loops[1]}, false, style));
        const auto rows = ann_rows(ann_lines(*run->doc));
        ASSERT_EQ(rows.size(), 5u);
        // This looks the row up by its exact key, which works because 0 + 2 * 2 is exact in a
        // double. If the row were missing, at() would throw and fail the test.
        const auto& row4 = rows.at(4);
        if (style == 0) {
            ASSERT_EQ(row4.size(), 2u);
            EXPECT_NEAR(row4[0].second, 3, 1e-12);
            EXPECT_NEAR(row4[1].first, 7, 1e-12);
        } else {
            ASSERT_EQ(row4.size(), 1u);
            EXPECT_NEAR(row4[0].second, 10, 1e-12);
        }
    }
    // Three vertical edges: the middle crossing is dropped.
    const std::string edges =
        "92 1\n93 3\n72 1\n10 0\n20 -1\n11 0\n21 3\n72 1\n10 5\n20 -1\n11 5\n21 3\n72 1\n10 10\n20 -1\n11 10\n21 3\n97 0\n";
    // The edges stand at x = 0, 5 and 10 and run from y = -1 to 3, so only the lines y = 0 and y =
    // 2 meet them. Three crossings can't be paired; the first and last are kept, which gives one
    // stretch from 0 to 10.
    auto run = ann_import(ann_hatch({edges}, false));
    const auto rows = ann_rows(ann_lines(*run->doc));
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) {
        ASSERT_EQ(r.second.size(), 1u);
        EXPECT_NEAR(r.second[0].first, 0, 1e-12);
        EXPECT_NEAR(r.second[0].second, 10, 1e-12);
    }
}

TEST(DwgHatchEncoder, PatternBeyondTheCapKeepsTheBoundaryAndIsCounted)
{
    ScopedProfile profile;
    AnnFamily f, none;
    // A spacing of 1e-5 over a height of 1e6 would need about 1e11 lines, far more than can be
    // stored. The ordinary hatch placed second shows that the import goes on normally after giving
    // up on one pattern.
    f.oy = 1e-5;
    none.oy = 0;
    auto run = ann_import(ann_hatch({ann_square(0, 0, 1e6, 1e6)}, false, 0, {f}) +
                          ann_hatch({ann_square(0, 0, 10, 10)}, false) +
                          ann_hatch({ann_square(0, 0, 10, 10)}, false, 0, {none}));
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);
    // Lines without spacing: the boundary too, but not counted.
    EXPECT_EQ(PrimCellCount(heads[2]), 1 + 5);
    EXPECT_EQ(CellU8(heads[2] + 1, kCellType), kPrimPolyline);
    // The first: its package holds the boundary polyline only.
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPackage);
    // An outlined hatch has a package head, a polyline head and four sides, six cells in all. The
    // ordinary hatch also has six (a head and five lines), so the count alone can't tell them
    // apart and the type of the second cell is checked as well.
    EXPECT_EQ(PrimCellCount(heads[0]), 1 + 5);
    EXPECT_EQ(CellU8(heads[0] + 1, kCellType), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(heads[1]), 6);
    // Only the hatch over the cap is counted. The one whose lines have no spacing also falls back
    // to its boundary but leaves this number and the note at 1.
    EXPECT_EQ(run->reader.nHatchesOutlined, 1);
    EXPECT_NE(run->dwg.importNote.find("ハッチング: 1 個"), std::string::npos) << run->dwg.importNote;
}

TEST(DwgHatchEncoder, SeenFromBelowTheLinesAreMirrored)
{
    ScopedProfile profile;
    AnnFamily f;
    // An upright family through x = 5, moved by -2 each time, crosses the square at x = 1, 3, 5, 7
    // and 9. With the extrusion direction (0, 0, -1) the entity's x axis points along -x of the
    // world, so the lines must come out at -1, -3, -5, -7 and -9.
    f.angle = 90;
    f.bx = 5;
    f.ox = -2;
    f.oy = 0;
    auto run = ann_import(ann_hatch({ann_square(0, 0, 10, 10)}, false, 0, {f}, "210 0\n220 0\n230 -1\n"));
    const auto lines = ann_lines(*run->doc);
    ASSERT_EQ(lines.size(), 5u);
    // The line at -5 is the one through the family's own base point, which shows that the base is
    // mirrored together with the boundary.
    bool atMinus5 = false;
    for (const auto& l : lines) {
        EXPECT_NEAR(l.x1, l.x2, 1e-9);
        EXPECT_LT(l.x1, 0);
        if (std::fabs(l.x1 + 5) < 1e-9) atMinus5 = true;
    }
    EXPECT_TRUE(atMinus5);
}

// ---- Fill loops and boundary edges ----

const Cgyz* ann_only_head(const CTovwinDoc& doc, uint8_t type)
{
    // ASSERT macros can't be used in a function that returns a value, so a wrong count or type is
    // recorded as a failure and answered with null. Callers must check for null before they read
    // the record.
    const auto heads = Heads(doc);
    EXPECT_EQ(heads.size(), 1u);
    if (heads.size() != 1) return nullptr;
    EXPECT_EQ(CellU8(heads[0], kCellType), type);
    return CellU8(heads[0], kCellType) == type ? heads[0] : nullptr;
}

TEST(DwgHatchEncoder, LooseLinesChainIntoOneFilledPolyline)
{
    ScopedProfile profile;
    const std::string edges = "92 1\n93 4\n"
                              "72 1\n10 0\n20 0\n11 10\n21 0\n"    // bottom
                              "72 1\n10 0\n20 10\n11 10\n21 10\n"  // top, the wrong way round
                              "72 1\n10 10\n20 0\n11 10\n21 10\n"  // right
                              "72 1\n10 0\n20 10\n11 0\n21 0\n97 0\n";  // left
    auto run = ann_import(ann_hatch({edges}, true, 0, {}, "62 3\n"));
    // Starting from the bottom edge, the chain takes the edge that touches its open end: the right
    // side, then the top turned round so that it runs from (10, 10) to (0, 10), then the left
    // side. The order of the edges in the file is therefore not the order of the cells.
    const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(PrimCellCount(p), 5);
    // Colour 3 of the drawing is looked up in the reader's own table, so the test doesn't depend
    // on which engine colour it maps to.
    EXPECT_EQ(PrimGetFillColor(p), run->reader.pColors[3].engineColor);
    const double want[4][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(CellF64(p + 1 + k, 16 + 8 * c), want[k][c]) << k << " " << c;
}

TEST(DwgHatchEncoder, ArcMetAtItsEndRunsBackwards)
{
    ScopedProfile profile;
    const std::string edges = "92 1\n93 2\n72 1\n10 10\n20 0\n11 0\n21 0\n"
                              "72 2\n10 5\n20 0\n40 5\n50 0\n51 180\n73 1\n97 0\n";
    auto run = ann_import(ann_hatch({edges}, true));
    const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(PrimCellCount(p), 4);
    // The line runs from (10, 0) to (0, 0), which is the arc's 180 degree end. The arc must then
    // be followed backwards, and this is stored as a flag while its angles stay 0 and 180. It
    // takes two cells after the head and the line, which makes four in all.
    const Cgyz* arc = p + 2;
    ASSERT_EQ(CellU8(arc, kCellType), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(arc, 88), 0);
    EXPECT_DOUBLE_EQ(CellF64(arc, 96), 180);
    EXPECT_TRUE(CellU8(arc, kCellFlag) & kFlagReversed);
}

TEST(DwgHatchEncoder, CircleAndArcEdges)
{
    ScopedProfile profile;
    // A single circle: no region head, the circle carries the fill.
    {
        auto run = ann_import(ann_hatch({"92 1\n93 1\n72 2\n10 0\n20 0\n40 5\n50 0\n51 360\n73 1\n97 0\n"}, true));
        const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
        ASSERT_NE(p, nullptr);
        // The full circle came as two half arcs.
        ASSERT_EQ(PrimCellCount(p), 5);
        EXPECT_DOUBLE_EQ(CellF64(p + 1, 88), 0);
        EXPECT_DOUBLE_EQ(CellF64(p + 1, 96), 180);
        EXPECT_DOUBLE_EQ(CellF64(p + 3, 88), 180);
        EXPECT_DOUBLE_EQ(CellF64(p + 3, 96), 360);
        EXPECT_NE(PrimGetFillColor(p), 0);
    }
    // A clockwise arc of 30 to 60 runs from 300 to 330.
    {
        // Clockwise angles are measured the other way round, so 30 to 60 becomes 360 - 60 = 300 to
        // 360 - 30 = 330. The line goes from the point at 330 to the one at 300 and so closes the
        // loop once the arc is stored counter-clockwise.
        const double r = 10, a = 300 * M_PI / 180, b = 330 * M_PI / 180;
        const std::string edges = "92 1\n93 2\n72 2\n10 0\n20 0\n40 10\n50 30\n51 60\n73 0\n72 1\n10 " +
                                  ann_num(r * std::cos(b)) + "\n20 " + ann_num(r * std::sin(b)) + "\n11 " +
                                  ann_num(r * std::cos(a)) + "\n21 " + ann_num(r * std::sin(a)) + "\n97 0\n";
        auto run = ann_import(ann_hatch({edges}, true));
        const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(CellF64(p + 1, 88), 300);
        EXPECT_DOUBLE_EQ(CellF64(p + 1, 96), 330);
    }
}

TEST(DwgHatchEncoder, EllipseSplineAndPolylineLoops)
{
    ScopedProfile profile("nDivEllipse=36\n");
    // A full ellipse: 36 lines 10 degrees apart, the last ending at the start.
    {
        // The major axis ends at (10, 0) and the ratio is 0.5, so the half axes are 10 and 5. The
        // profile's nDivEllipse sets the number of lines, and a change there changes the cell
        // count checked below.
        auto run = ann_import(
            ann_hatch({"92 1\n93 1\n72 3\n10 0\n20 0\n11 10\n21 0\n40 0.5\n50 0\n51 360\n73 1\n97 0\n"}, true));
        const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(PrimCellCount(p), 37);
        for (int k = 0; k < 36; ++k) {
            const double t = k * 10 * M_PI / 180;
            EXPECT_NEAR(CellF64(p + 1 + k, 16), 10 * std::cos(t), 1e-9);
            EXPECT_NEAR(CellF64(p + 1 + k, 24), 5 * std::sin(t), 1e-9);
        }
        EXPECT_DOUBLE_EQ(CellF64(p + 36, 32), 10);
        // The end is computed from an angle, and 5 * sin(2 * pi) is about -1.2e-15 in doubles
        // rather than 0. EXPECT_DOUBLE_EQ allows only a few units in the last place and would
        // refuse that, hence the absolute tolerance for y.
        EXPECT_NEAR(CellF64(p + 36, 40), 0, 1e-12);
    }
    // A closed spline of 4 control points: a head, 3 lines and the closing line.
    {
        // The edge is of degree 3 (94), periodic (74) and declares no knots (95), so the shape has
        // to come from the control points alone.
        const std::string spline = "92 1\n93 1\n72 4\n94 3\n73 0\n74 1\n95 0\n96 4\n10 0\n20 0\n10 10\n20 0\n"
                                   "10 10\n20 10\n10 0\n20 10\n97 0\n";
        auto run = ann_import(ann_hatch({spline}, true));
        const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PrimCellCount(p), 5);
    }
    // A square polyline loop, its last vertex not repeated: head and 4 lines.
    {
        auto run = ann_import(ann_hatch({ann_square(0, 0, 10, 10)}, true));
        const Cgyz* p = ann_only_head(*run->doc, kPrimPolyline);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PrimCellCount(p), 5);
        // The comparison with 3 needs both low bits of this byte to be set; the other bits aren't
        // tested.
        EXPECT_EQ(CellU8(p, 17) & 3, 3);
    }
}

TEST(DwgHatchEncoder, TextBoxLoopDropsOnlyItself)
{
    ScopedProfile profile;
    // The middle loop has the flags 10, which is 2 for a polyline and 8 for a text box. It must
    // vanish without taking its neighbours along or ending the reading of the loops.
    auto run = ann_import(ann_hatch({ann_square(0, 0, 10, 10, 3), ann_square(20, 0, 30, 10, 10),
                                     ann_square(40, 0, 50, 10, 2)},
                                    true));
    const Cgyz* region = ann_only_head(*run->doc, kPrimExtPoly);
    ASSERT_NE(region, nullptr);
    // Both real squares, the text box not.
    EXPECT_EQ(PrimCellCount(region), 1 + 5 + 5);
    // Cell 0 is the region's head, 1 the first square's head and 2 to 5 its sides; 6 is the second
    // head and 7 its first side. That side starts at x = 40, so the square that was kept is the
    // third loop and not the text box at x = 20.
    EXPECT_DOUBLE_EQ(CellF64(region + 7, 16), 40);
}

TEST(DwgHatchEncoder, BadBoundariesCostNoMoreThanTheirEntity)
{
    ScopedProfile profile;
    // Four kinds of bad boundary follow: a spline that claims a million knots and points but gives
    // three of each, an ellipse with an axis of no length, a polyline that claims 99,999,999
    // vertices but gives two, and an edge of an unknown type.
    const std::string knots = "92 1\n93 1\n72 4\n94 3\n73 0\n74 0\n95 1000000\n96 1000000\n40 0\n40 0\n40 1\n"
                              "10 0\n20 0\n10 5\n20 5\n10 10\n20 0\n97 0\n";
    const std::string flat = "92 1\n93 1\n72 3\n10 0\n20 0\n11 0\n21 0\n40 0\n50 0\n51 360\n73 1\n97 0\n";
    const std::string claimed = "92 2\n72 0\n73 1\n93 99999999\n10 0\n20 0\n10 1\n20 0\n97 0\n";
    auto run = ann_import(ann_hatch({knots}, false) + ann_hatch({flat}, true) + ann_hatch({claimed}, true) +
                          ann_hatch({"92 1\n93 1\n72 9\n97 0\n"}, true) + "0 LINE\n8 0\n10 0\n20 0\n11 1\n21 1\n");
    const auto heads = Heads(*run->doc);
    ASSERT_FALSE(heads.empty());
    // What the bad hatches leave behind isn't fixed here. The plain line written after them must
    // still arrive, as the last record, so no false count may swallow the groups of the next
    // entity.
    EXPECT_EQ(CellU8(heads.back(), kCellType), kPrimLine);
}

#ifdef QV_HAVE_GEOS
// Random star-shaped polygons with a hole: with style 0 the stretches of
// each scan line are GEOS's cut of that line with the region, and dashes
// lie inside them.
TEST(DwgHatchEncoder, PatternLinesAgreeWithGeos)
{
    ScopedProfile profile;
    // The seed is fixed, so a failing round fails again on the next run. The standard fixes the
    // numbers of mt19937 but not those of the distributions, so another standard library may draw
    // other polygons.
    std::mt19937 rng(92);
    std::uniform_real_distribution<double> outerR(6, 10), innerR(1, 2.5), jitter(-0.4, 0.4), spacing(0.3, 1.1);
    using Pts = std::vector<std::pair<double, double>>;
    auto star = [&](int n, std::uniform_real_distribution<double>& radius, double cx, double cy) {
        Pts pts;
        for (int k = 0; k < n; ++k) {
            // Each vertex stays within its own slot of the circle, from k + 0.1 to k + 0.9, so the
            // angles always increase and the outline can't cross itself. Two neighbours are at
            // most 1.8 slots apart, which for five vertices is 130 degrees and still less than a
            // half turn.
            const double a = (k + 0.5 + jitter(rng)) * 2 * M_PI / n;
            const double r = radius(rng);
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        return pts;
    };
    for (int round = 0; round < 20; ++round) {
        const Pts outer = star(7 + round % 9, outerR, 0, 0);
        // The hole always lies inside the outline. It reaches at most 2.5 + 0.36 = 2.86 from the
        // origin, while the outline, with seven or more vertices at a radius of at least 6, comes
        // no nearer than 6 * cos(46.3 degrees), about 4.1.
        const Pts hole = star(5 + round % 4, innerR, 0.3, -0.2);
        AnnFamily f;
        f.oy = spacing(rng);
        f.by = jitter(rng);
        AnnFamily dashed = f;
        dashed.dashes = {0.7, -0.3, 0, -0.2};
        // The same polygon is hatched twice, unbroken and dashed. The unbroken lines must match
        // the cut by GEOS end for end; the dashes need only lie inside it.
        for (const AnnFamily& fam : {f, dashed}) {
            auto run = ann_import(ann_hatch({ann_poly_loop(outer, 3), ann_poly_loop(hole, 2)}, false, 0, {fam}));
            const auto rows = ann_rows(ann_lines(*run->doc));
            regions_test::Geos g;
            GEOSGeometry* region = g.Polygon(outer, {hole});
            double ymin = 1e9, ymax = -1e9;
            for (const auto& p : outer) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
            // Every scan line of the family's spacing through the region.
            const double k0 = std::trunc((ymin - fam.by) / fam.oy);
            size_t linesWithStretches = 0;
            for (double y = fam.by + fam.oy * k0; y < ymax; y += fam.oy) {
                // The test line runs from x = -20 to 20 and the outline's radius is below 10, so
                // both ends lie outside and no stretch is cut short by the line itself.
                GEOSGeometry* cut = g.Keep(GEOSIntersection_r(g.h(), g.Line({{-20, y}, {20, y}}), region));
                std::vector<std::pair<double, double>> expect;
                const int parts = GEOSGetNumGeometries_r(g.h(), cut);
                for (int i = 0; i < parts; ++i) {
                    const GEOSGeometry* part = GEOSGetGeometryN_r(g.h(), cut, i);
                    // Where a line only touches a corner, the intersection contains a point. Such
                    // a part has no length and isn't expected among the stretches.
                    if (GEOSGeomTypeId_r(g.h(), part) != GEOS_LINESTRING) continue;
                    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(g.h(), part);
                    unsigned n = 0;
                    GEOSCoordSeq_getSize_r(g.h(), seq, &n);
                    if (n < 2) continue;
                    double a = 0, b = 0;
                    GEOSCoordSeq_getX_r(g.h(), seq, 0, &a);
                    GEOSCoordSeq_getX_r(g.h(), seq, n - 1, &b);
                    expect.push_back({std::min(a, b), std::max(a, b)});
                }
                std::sort(expect.begin(), expect.end());
                if (expect.empty()) continue;
                ++linesWithStretches;
                auto row = rows.end();
                // The rows are searched with a tolerance, not with find(): y is summed up step by
                // step here and may differ in the last digits from the y that the import stored.
                for (auto it = rows.begin(); it != rows.end(); ++it)
                    if (std::fabs(it->first - y) < 1e-9) row = it;
                // A short stretch may fall into a gap of the dashes.
                if (!fam.dashes.empty() && row == rows.end()) continue;
                ASSERT_NE(row, rows.end()) << "round " << round << " y " << y;
                if (fam.dashes.empty()) {
                    ASSERT_EQ(row->second.size(), expect.size()) << "round " << round << " y " << y;
                    for (size_t i = 0; i < expect.size(); ++i) {
                        EXPECT_NEAR(row->second[i].first, expect[i].first, 1e-9);
                        EXPECT_NEAR(row->second[i].second, expect[i].second, 1e-9);
                    }
                } else {
                    for (const auto& dash : row->second) {
                        bool inside = false;
                        for (const auto& s : expect)
                            if (dash.first >= s.first - 1e-9 && dash.second <= s.second + 1e-9) inside = true;
                        EXPECT_TRUE(inside) << dash.first << ".." << dash.second;
                        // No drawn piece may be longer than the longest dash, 0.7. Clipping at the
                        // boundary can only shorten it.
                        EXPECT_LE(dash.second - dash.first, 0.7 + 1e-9);
                    }
                }
            }
            if (fam.dashes.empty()) {
                // The loop above finds missing rows; this count finds extra ones, drawn where GEOS
                // has no stretch. It is left out for dashes, whose rows may be absent when a short
                // stretch falls into a gap.
                EXPECT_EQ(rows.size(), linesWithStretches) << "round " << round;
            }
        }
    }
}
#endif

// ---- Dimensions ----

std::string ann_dstyle(const std::vector<std::pair<int, std::string>>& vars)
{
    // Overrides travel as extended data: inside the DSTYLE braces, a 1070 group names the variable
    // and the next group holds its value. The value string brings its own group code, as in "1040
    // 2.5". No variables means no extended data at all, not an empty list.
    if (vars.empty()) return "";
    std::string s = "1001 ACAD\n1000 DSTYLE\n1002 {\n";
    for (const auto& v : vars) s += "1070 " + std::to_string(v.first) + "\n" + v.second + "\n";
    return s + "1002 }\n";
}

// Measures from (0, 0) to (100, 0) with the dimension line at y = 20, so the plain value is 100.
// The text "<>" stands for the measured value. The overrides are extended data and must come last
// in the entity.
std::string ann_aligned(const std::string& text, const std::vector<std::pair<int, std::string>>& vars = {},
                        const std::string& layer = "0")
{
    return "0 DIMENSION\n8 " + layer +
           "\n100 AcDbEntity\n100 AcDbDimension\n2 *D1\n10 100\n20 20\n30 0\n11 50\n21 20\n31 0\n70 33\n1 " + text +
           "\n3 Standard\n100 AcDbAlignedDimension\n13 0\n23 0\n33 0\n14 100\n24 0\n34 0\n" + ann_dstyle(vars);
}

const Cgyz* ann_cell(const Cgyz* rec, uint8_t type)
{
    // The count includes the head, so the search starts at 1 and never returns the record itself.
    // It gives the first cell of the type, or null when there is none.
    for (int i = 1; i < PrimCellCount(rec); ++i)
        if (CellU8(rec + i, kCellType) == type) return rec + i;
    return nullptr;
}

std::string ann_text(const Cgyz* rec)
{
    const int n = CellU16(rec, text_record::kLength);
    std::string s;
    // The text starts in the fourth cell, and each 64-byte cell holds 48 characters after 16 bytes
    // of its own. Character 50, for example, is in cell 3 + 1 = 4 at byte 16 + 2 = 18.
    for (int k = 0; k < n; ++k) s += static_cast<char>(CellBytes(rec)[(3 + k / 48) * 64 + 16 + k % 48]);
    return s;
}

const Cgyz* ann_value_text(const Cgyz* dim)
{
    // The value may be stored as a number text or as plain text, and the number text is preferred.
    // The result is null when the dimension has neither.
    const Cgyz* t = ann_cell(dim, kPrimNumText);
    return t ? t : ann_cell(dim, kPrimText);
}

TEST(DwgDimensionVariables, AScopeReadsWhatTheSearchesRead)
{
    ScopedProfile profile;
    // A style with a value before its subclass marker and after it, and one
    // only before it; overrides of which the first of a code counts.
    const std::string styles =
        "0 TABLE\n2 DIMSTYLE\n70 1\n0 DIMSTYLE\n105 1A\n40 9\n42 1.5\n71 1\n100 AcDbSymbolTableRecord\n"
        "100 AcDbDimStyleTableRecord\n2 S\n70 0\n40 2\n41 3\n140 4\n77 1\n0 ENDTAB\n";
    std::string dim = ann_aligned("<>", {{41, "1040 2.5"}, {41, "1040 7"}, {271, "1070 3"}, {5, "1070 1"}});
    // The length 10 covers exactly "3 Standard". Only the style's name changes, so the dimension
    // now refers to the style S defined above.
    dim.replace(dim.find("3 Standard"), 10, "3 S");
    // A second dimension of the same style and a third of the standard one.
    std::string same = ann_aligned("<>", {{41, "1040 6"}});
    same.replace(same.find("3 Standard"), 10, "3 S");
    auto run = ann_import(dim + same + ann_aligned("<>"), styles);
    OdDbDatabase* db = run->dwg.database();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(Model(*db)->entities().size(), 3u);
    const OdDbEntity* e = Model(*db)->entities()[0];
    // Read alone, and through a scope: its own (round 0), then scopes
    // sharing a cache of the styles (rounds 1 and 2, the second of them
    // and of a style's other dimension from the cache).
    std::unique_ptr<DwgDimStyleCache> styleCache;
    for (int round = 0; round < 3; ++round) {
        if (round == 1) styleCache = std::make_unique<DwgDimStyleCache>();
        for (const OdDbEntity* each : Model(*db)->entities())
            for (int code = -2; code < 1100; ++code) {
                // These four values are read before the scope below exists, so they come from the
                // plain searches. The scope ends with each turn of the loop, and the next code
                // again starts without one. The odd defaults make a value that wasn't found easy
                // to tell from one that was.
                const double real = DwgDimReal(each, code, -12345);
                const int64_t integer = DwgDimInteger(each, code, -777);
                const double orHeader = DwgDimReal(each, code, db->headerReal("$DIMSCALE", -5));
                const int64_t integerOrHeader = DwgDimInteger(each, code, db->headerInteger("$DIMZIN", -6));
                const DwgDimVariablesScope scope(each);
                EXPECT_EQ(DwgDimReal(each, code, -12345), real) << code;
                EXPECT_EQ(DwgDimInteger(each, code, -777), integer) << code;
                // Reading with a fallback to the header must give the same as a search that gets
                // the header's value as its default. Codes that the dimension and its style lack
                // are covered too, as the loop runs from -2 to 1099.
                EXPECT_EQ(DwgDimRealOrHeader(each, code, "$DIMSCALE", -5), orHeader) << code;
                EXPECT_EQ(DwgDimIntegerOrHeader(each, code, "$DIMZIN", -6), integerOrHeader) << code;
            }
    }
    styleCache.reset();
    // The values the searches find, read through a scope.
    const DwgDimVariablesScope scope(e);
    // The first override of 41 wins over the later 7 and over the style's 3. For 40 the style's
    // value after the subclass marker (2) wins over the one before it (9), while 42 stands only
    // before the marker and is still found.
    EXPECT_EQ(DwgDimReal(e, 41, 0), 2.5);
    EXPECT_EQ(DwgDimReal(e, 40, 0), 2);
    EXPECT_EQ(DwgDimReal(e, 42, 0), 1.5);
    EXPECT_EQ(DwgDimInteger(e, 71, -1), 1);  // before the marker: codes from 40 are found anywhere
    EXPECT_EQ(DwgDimInteger(e, 271, 0), 3);
    EXPECT_EQ(DwgDimInteger(e, 77, 0), 1);
}

TEST(DwgDimensionEncoder, AlignedPointsValueAndArrowheads)
{
    ScopedProfile profile;
    auto run = ann_import(ann_aligned("<>", {{144, "1040 2"}, {40, "1040 0"}, {41, "1040 2.5"}, {271, "1070 0"}}) +
                          ann_aligned("Hello", {{41, "1040 3"}, {40, "1040 2"}}));
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 2u);
    const Cgyz* d = heads[0];
    ASSERT_EQ(CellU8(d, kCellType), kPrimDimension);
    EXPECT_EQ(CellU8(d, 16), 1);
    const Cgyz* line = ann_cell(d, kKindDimLine);
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(CellF64(line, 16), 0);
    EXPECT_DOUBLE_EQ(CellF64(line, 24), 20);
    EXPECT_DOUBLE_EQ(CellF64(line, 32), 100);
    EXPECT_DOUBLE_EQ(CellF64(line, 40), 20);
    const Cgyz* value = ann_value_text(d);
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(CellF64(value, text_record::kNumber), 200);  // 100 x the linear factor
    EXPECT_EQ(ann_text(value), "200");
    EXPECT_EQ(CellU8(d, 17) & 1, 0);
    // Both ends closed filled, a third of the arrow size wide; a scale of
    // 0 counts as 1.
    EXPECT_EQ(CellU8(d, 19), 7);
    EXPECT_EQ(CellU8(d, 21), 7);
    const Cgyz* arrows = ann_cell(d, kKindDimArrow);
    ASSERT_NE(arrows, nullptr);
    EXPECT_DOUBLE_EQ(CellF64(arrows, 16), 2.5 / 3);
    EXPECT_DOUBLE_EQ(CellF64(arrows, 24), 2.5);
    EXPECT_DOUBLE_EQ(CellF64(arrows, 32), 2.5 / 3);
    EXPECT_DOUBLE_EQ(CellF64(arrows, 40), 2.5);
    // Any other text replaces the value and is marked.
    const Cgyz* d2 = heads[1];
    EXPECT_EQ(CellU8(d2, 17) & 1, 1);
    EXPECT_EQ(ann_text(ann_value_text(d2)), "Hello");
    // The arrow size 3 times the overall scale 2 gives 6. In the first dimension the scale was 0
    // and the size stayed at 2.5.
    EXPECT_DOUBLE_EQ(CellF64(ann_cell(d2, kKindDimArrow), 24), 6);
}

TEST(DwgDimensionEncoder, KindsByClass)
{
    ScopedProfile profile;
    // The measured points are (0, 0) and (100, 50), but the dimension is rotated to 0 degrees. It
    // must give 100, the distance along x, and not the slanted 111.8, with its line at y = 80.
    const std::string rotated =
        "0 DIMENSION\n8 0\n100 AcDbEntity\n100 AcDbDimension\n2 *D2\n10 50\n20 80\n30 0\n11 50\n21 80\n31 0\n70 32\n"
        "3 Standard\n100 AcDbAlignedDimension\n13 0\n23 0\n33 0\n14 100\n24 50\n34 0\n50 0\n"
        "100 AcDbRotatedDimension\n";
    const std::string radial = "0 DIMENSION\n8 0\n100 AcDbEntity\n100 AcDbDimension\n2 *D3\n10 10\n20 10\n30 0\n"
                               "11 0\n21 0\n31 0\n70 36\n3 Standard\n100 AcDbRadialDimension\n15 13\n25 14\n35 0\n";
    const std::string angular = "0 DIMENSION\n8 0\n100 AcDbEntity\n100 AcDbDimension\n2 *D4\n10 7\n20 7\n30 0\n"
                                "11 0\n21 0\n31 0\n70 37\n3 Standard\n100 AcDb3PointAngularDimension\n13 10\n23 0\n"
                                "33 0\n14 0\n24 10\n34 0\n15 0\n25 0\n35 0\n";
    const std::string ordinate = "0 DIMENSION\n8 0\n100 AcDbEntity\n100 AcDbDimension\n2 *D5\n10 0\n20 0\n30 0\n"
                                 "11 5\n21 5\n31 0\n70 38\n3 Standard\n100 AcDbOrdinateDimension\n13 3\n23 4\n33 0\n"
                                 "14 8\n24 9\n34 0\n";
    auto run = ann_import(rotated + radial + angular + ordinate);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 4u);
    const int kinds[4] = {2, 4, 3, 7};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CellU8(heads[static_cast<size_t>(k)], 16), kinds[k]) << k;
    const Cgyz* line = ann_cell(heads[0], kKindDimLine);
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(CellF64(line, 16), 0);
    EXPECT_DOUBLE_EQ(CellF64(line, 24), 80);
    EXPECT_DOUBLE_EQ(CellF64(line, 32), 100);
    EXPECT_DOUBLE_EQ(CellF64(line, 40), 80);
    EXPECT_DOUBLE_EQ(CellF64(ann_value_text(heads[0]), text_record::kNumber), 100);
    // The centre is (10, 10) and the point on the circle (13, 14), so the radius is the 3-4-5
    // triangle's 5. The angle checked next lies between the directions to (10, 0) and (0, 10),
    // which is 90 degrees.
    EXPECT_DOUBLE_EQ(CellF64(ann_value_text(heads[1]), text_record::kNumber), 5);
    EXPECT_NEAR(CellF64(ann_value_text(heads[2]), text_record::kNumber), 90, 1e-9);
    // The ordinate dimension keeps its feature and leader's end, and its
    // origin in the centre cell.
    const Cgyz* feature = ann_cell(heads[3], kKindDimLine);
    const Cgyz* origin = ann_cell(heads[3], kKindDimArc);
    ASSERT_NE(feature, nullptr);
    ASSERT_NE(origin, nullptr);
    EXPECT_DOUBLE_EQ(CellF64(feature, 16), 3);
    EXPECT_DOUBLE_EQ(CellF64(feature, 24), 4);
    EXPECT_DOUBLE_EQ(CellF64(feature, 32), 8);
    EXPECT_DOUBLE_EQ(CellF64(feature, 40), 9);
    EXPECT_DOUBLE_EQ(CellF64(origin, 16), 0);
    EXPECT_DOUBLE_EQ(CellF64(origin, 40), 90);  // along y (flag 64 clear)
    EXPECT_DOUBLE_EQ(CellF64(ann_value_text(heads[3]), text_record::kNumber), 4);
}

TEST(DwgDimensionEncoder, ExplodedOrFromItsBlock)
{
    const std::string block = "0 BLOCK\n8 0\n2 *D1\n70 1\n10 0\n20 0\n30 0\n3 *D1\n"
                              "0 LINE\n8 0\n62 0\n10 0\n20 20\n30 0\n11 100\n21 20\n31 0\n0 ENDBLK\n8 0\n";
    {
        ScopedProfile profile("nDimExplode=2\n");
        auto run = ann_import("0 LINE\n8 0\n10 0\n20 0\n11 1\n21 1\n" + ann_aligned("<>"), "", block);
        const auto heads = Heads(*run->doc);
        ASSERT_GT(heads.size(), 2u);
        const int before = CellU16(heads[0], kCellGroup);
        // The line comes first and keeps its own group. The pieces of the dimension must lie in
        // other groups, and no dimension record may remain.
        for (size_t k = 1; k < heads.size(); ++k) {
            EXPECT_NE(CellU8(heads[k], kCellType), kPrimDimension);
            EXPECT_NE(CellU16(heads[k], kCellGroup), before);
        }
    }
    {
        ScopedProfile profile("bDimBlock=1\n");
        // The second dimension names the block *NO, which isn't defined. The position of the name
        // is found in another copy of the same text, which is valid because both calls build
        // identical strings.
        auto run = ann_import(ann_aligned("<>", {}, "0") + ann_aligned("<>").replace(ann_aligned("<>").find("*D1"), 3, "*NO"),
                              "", block);
        const auto heads = Heads(*run->doc);
        // The block's line; the dimension whose block is missing makes nothing.
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimLine);
        EXPECT_DOUBLE_EQ(CellF64(heads[0], 24), 20);
        // The line in the block has colour 0, by block. Once it stands alone in the document no
        // block is left to supply a colour, so the record must hold a real one.
        EXPECT_NE(CellU8(heads[0], kCellColor), 0);
    }
}

// ---- Leaders ----

std::string ann_leader(int vertices, const std::vector<std::pair<int, std::string>>& vars, bool hook,
                       const std::string& colour = "")
{
    std::string s = "0 LEADER\n8 0\n" + colour + "100 AcDbEntity\n100 AcDbLeader\n3 Standard\n71 1\n72 0\n73 3\n74 0\n75 " +
                    (hook ? "1" : "0") + "\n40 0\n41 0\n76 " + std::to_string(vertices) + "\n";
    // Only three points are given, so the vertex count must not go above 3.
    const double pts[3][2] = {{0, 0}, {10, 10}, {20, 10}};
    for (int k = 0; k < vertices; ++k) s += "10 " + ann_num(pts[k][0]) + "\n20 " + ann_num(pts[k][1]) + "\n30 0\n";
    return s + "211 1\n221 0\n231 0\n" + ann_dstyle(vars);
}

TEST(DwgLeaderEncoder, HookArrowAndColours)
{
    ScopedProfile profile;
    auto run = ann_import(ann_leader(3, {{41, "1040 2.5"}, {40, "1040 1"}}, true) +
                          ann_leader(3, {{41, "1040 2.5"}, {40, "1040 0"}, {176, "1070 0"}}, false, "62 1\n") +
                          ann_leader(3, {{41, "1040 2.5"}, {176, "1070 3"}}, false, "62 1\n") +
                          ann_leader(1, {}, false));
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);  // one vertex makes nothing
    const Cgyz* l = heads[0];
    ASSERT_EQ(CellU8(l, kCellType), kPrimLeader);
    EXPECT_EQ(CellU8(l, 19), 7);
    // This byte is the number of segments: two between the three vertices, and a third for the
    // hook. The second leader has the same vertices without a hook and gives 2 below.
    EXPECT_EQ(CellU8(l, 20), 3);
    EXPECT_DOUBLE_EQ(CellF64(l, 56), 2.5 / 3);
    EXPECT_DOUBLE_EQ(CellF64(l, 48), 2.5);
    // The hook: the last segment runs along the text direction.
    EXPECT_DOUBLE_EQ(CellF64(l + 2, 32), 17.5);
    EXPECT_DOUBLE_EQ(CellF64(l + 3, 16), 17.5);
    EXPECT_DOUBLE_EQ(CellF64(l + 3, 32), 20);
    // A scale of 0 takes the arrow size as it is; a line colour by block
    // keeps the entity's colour, another replaces it.
    EXPECT_EQ(CellU8(heads[1], 20), 2);
    EXPECT_DOUBLE_EQ(CellF64(heads[1], 56), 2.5 / 3);
    EXPECT_EQ(CellU8(heads[1], kCellColor), run->reader.pColors[1].engineColor);
    EXPECT_EQ(CellU8(heads[2], kCellColor), run->reader.pColors[3].engineColor);
}

// ---- Viewports ----

OdDbViewport* ann_viewport(OdDbDatabase& db, OdDbBlockTableRecord* paper, int number)
{
    auto* v = Add<OdDbViewport>(db, paper);
    v->setCenterPoint({100, 100, 0});
    v->setWidth(80);
    v->setHeight(60);
    v->setViewCenter(50, 50);
    v->setViewHeight(120);  // a scale of 0.5
    v->setOn(true);
    // Group 69 is the viewport's number. Number 1 is the sheet's own view, which the import leaves
    // out, so a viewport that should arrive needs another number.
    v->setIntegerIn(u"AcDbViewport", 69, number);
    return v;
}

TEST(DwgViewportEncoder, ModelOriginScaleAndFrozenLayers)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    OdDbLayerTableRecord* frozen = AddLayer(*db, "3");
    OdDbLine* onLayer = Add<OdDbLine>(*db);
    onLayer->setEndPoint({1, 1, 0});
    onLayer->setLayer(u"3");
    OdDbLayout* sheet = kitCreateLayout(*db, u"Sheet");
    auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    ann_viewport(*db, paper, 1);  // the layout's own paper view
    OdDbViewport* v = ann_viewport(*db, paper, 2);
    char handle[24];
    // The frozen layer is named by its handle in hexadecimal, the form in which DXF writes
    // references. Sixteen digits and the final zero fit the buffer.
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(frozen->handle()));
    v->setTextIn(u"AcDbViewport", 341, kitUtf16(handle));
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    int sheetIndex = -1;
    for (size_t i = 0; i < run->dwg.pLayouts.size(); ++i)
        if (run->dwg.pLayouts[i].name == "Sheet") sheetIndex = static_cast<int>(i);
    ASSERT_GE(sheetIndex, 0);
    // The document counts its layouts from one above the index in pLayouts. The layout must be
    // made active first, as Heads then reads the sheet's records.
    run->doc->ChangeActiveLayout(sheetIndex + 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    const Cgyz* vp = heads[0];
    ASSERT_EQ(CellU8(vp, kCellType), kPrimViewport);
    // The model's origin on the sheet is the viewport's centre less the scaled view centre: 100 -
    // 50 * 0.5 = 75 in both directions.
    EXPECT_DOUBLE_EQ(CellF64(vp, 48), 75);
    EXPECT_DOUBLE_EQ(CellF64(vp, 56), 75);
    EXPECT_DOUBLE_EQ(CellF64(vp, 96), 0.5);
    EXPECT_DOUBLE_EQ(CellF64(vp, 104), 0.5);
    EXPECT_EQ(CellU8(vp, 19), 1);
    int engineLayer = -1;
    for (int k = 1; k <= 256; ++k)
        if (LayerName(*run->doc, k) == "3") engineLayer = k;
    ASSERT_GE(engineLayer, 1);
    // Of the 256 bits, just the one of the frozen layer may be set. The engine's number for that
    // layer was looked up by name, since it needn't equal the layer's position in the drawing.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(IsBitClear(CellBytes(vp) + 144, k), k != engineLayer) << k;
    run->doc->LeaveLayout();
}

TEST(DwgViewportEncoder, OverlayModeRefersToTheModelDrawing)
{
    ScopedProfile profile("bMakeLayoutOverlay=1\n");
    auto db = kitCreateDatabase();
    OdDbLayout* sheet = kitCreateLayout(*db, u"Sheet");
    auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    ann_viewport(*db, paper, 2);
    auto run = Import(*db, "AC1015", "Plan.dwg");
    ASSERT_EQ(run->result, 1);
    // Without this flag the test would pass when the sheet is missing altogether, as the checks
    // inside the loop would never run.
    bool found = false;
    for (size_t i = 0; i < run->dwg.pLayouts.size(); ++i) {
        DWGLayout& l = run->dwg.pLayouts[i];
        if (l.name != "Sheet") continue;
        ASSERT_NE(l.pDocument, nullptr);
        const auto heads = Heads(*l.pDocument);
        ASSERT_EQ(heads.size(), 1u);
        ASSERT_EQ(CellU8(heads[0], kCellType), kPrimOverlay);
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        ASSERT_EQ(GetReferencePaths(heads[0], absolute, relative), 1);
        const std::string path = absolute;
        // The length is checked first because size() - 8 is unsigned: a shorter path would wrap
        // round to a huge position and make substr throw.
        ASSERT_GE(path.size(), 8u);
        EXPECT_EQ(path.substr(path.size() - 8), "Plan.gyz") << path;
        EXPECT_DOUBLE_EQ(CellF64(heads[0], 80), 75);
        EXPECT_DOUBLE_EQ(CellF64(heads[0], 104), 0.5);
        found = true;
        // The flag has to be read before the document is closed. A document that deletes itself is
        // gone after OnCloseDocument, so reading its member then would touch freed memory, and
        // deleting it again would free it twice. The pointer is cleared so that the layout doesn't
        // keep a dead document.
        const bool autoDelete = l.pDocument->m_bAutoDelete != 0;
        l.pDocument->OnCloseDocument();
        if (!autoDelete) delete l.pDocument;
        l.pDocument = nullptr;
    }
    EXPECT_TRUE(found);
}

// ---- Images ----

TEST(DwgImageEncoder, CropsOfARectangularClip)
{
    float c[4];
    // Each crop is the part cut away from one side: left 10 / 100, right (100 - 90) / 100, top
    // (200 - 100) / 200 and bottom 20 / 200. The y values here count upwards from the bottom of
    // the picture.
    ASSERT_EQ(DwgImageCrops(100, 200, 10, 20, 90, 100, c), 1);
    EXPECT_FLOAT_EQ(c[0], 0.1f);  // left
    EXPECT_FLOAT_EQ(c[1], 0.1f);  // right
    EXPECT_FLOAT_EQ(c[2], 0.5f);  // top
    EXPECT_FLOAT_EQ(c[3], 0.1f);  // bottom
    // Less than a pixel, or beyond the picture, cuts nothing.
    DwgImageCrops(100, 200, 0.5, 0, 100, 200, c);
    // The array still holds 0.1 from the call before, so this also shows that the function writes
    // a zero rather than leaving the old value.
    EXPECT_FLOAT_EQ(c[0], 0);
    DwgImageCrops(100, 200, -5, -5, 120, 240, c);
    for (float f : c) EXPECT_FLOAT_EQ(f, 0);
    EXPECT_EQ(DwgImageCrops(0, 0, 1, 1, 2, 2, c), 0);
}

// The string ends the ENTITIES section and opens OBJECTS for the picture's definition, so nothing
// can be added after it as an entity. Group 340 must match the definition's handle, 2A. One pixel
// is 0.02 along +y for U and along -x for V, so 100 x 200 pixels measure 2 by 4, turned by 90
// degrees. An empty size leaves the pixel count out of the entity.
std::string ann_image(const std::string& path, int clipType, const std::string& size = "13 100\n23 200\n")
{
    return "0 IMAGE\n5 3A\n8 0\n100 AcDbEntity\n100 AcDbRasterImage\n90 0\n10 5\n20 6\n30 0\n11 0\n21 0.02\n31 0\n"
           "12 -0.02\n22 0\n32 0\n" + size + "340 2A\n70 7\n280 1\n71 " + std::to_string(clipType) +
           "\n91 2\n14 10\n24 20\n14 90\n24 100\n0 ENDSEC\n0 SECTION\n2 OBJECTS\n0 IMAGEDEF\n5 2A\n100 AcDbRasterImageDef\n"
           "90 0\n1 " + path + "\n10 100\n20 200\n";
}

TEST(DwgImageEncoder, PlacementAndAMissingPicture)
{
    ScopedProfile profile;
    const std::string missing = profile.folder() + "/none.png";
    // The second path can be opened but never ends and holds no picture. Reading it to its end
    // would hang the import; the record must come out just as it does for a file that isn't there.
    for (const std::string& path : {missing, std::string("/dev/zero")}) {
        auto run = ann_import(ann_image(path, 1));
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u) << path;
        const Cgyz* im = heads[0];
        ASSERT_EQ(CellU8(im, kCellType), kPrimImage);
        EXPECT_DOUBLE_EQ(CellF64(im, 80), 5);
        EXPECT_DOUBLE_EQ(CellF64(im, 88), 6);
        EXPECT_DOUBLE_EQ(CellF64(im, 160), 90);  // U along +y
        EXPECT_DOUBLE_EQ(CellF64(im, 144), 2);   // |U|
        EXPECT_DOUBLE_EQ(CellF64(im, 152), 4);   // |V|
        EXPECT_FLOAT_EQ(CellF32(im, 168), 0.1f);
        EXPECT_FLOAT_EQ(CellF32(im, 176), 0.5f);
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        GetReferencePaths(im, absolute, relative);
        // A POSIX path is kept in the records' stored form.
        EXPECT_EQ(std::string(absolute), platform::to_stored_path(path));
    }
    // A polygonal clip gives no crop; a picture of no pixels no failure.
    auto run = ann_import(ann_image(missing, 2, "13 0\n23 0\n"));
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_FLOAT_EQ(CellF32(heads[0], 168), 0);
    EXPECT_FLOAT_EQ(CellF32(heads[0], 176), 0);
}

TEST(DwgImageEncoder, ReadablePictureSizesTheRecord)
{
    ScopedProfile profile;
    // A 100 x 200 24-bit picture.
    const int w = 100, h = 200, stride = w * 3;
    // A file header of 14 bytes and an information header of 40 make the 54. Rows of a bitmap are
    // padded to a multiple of 4 bytes; 100 * 3 = 300 already is one, so no padding is added. The
    // pixels stay zero.
    std::string bmp(54 + static_cast<size_t>(stride) * h, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    // Planes and bits per pixel are 16-bit fields with the low byte first. Their high bytes are
    // already zero from the fill, so one byte each is enough.
    bmp[26] = 1;
    bmp[28] = 24;
    const std::string path = profile.folder() + "/pic.bmp";
    std::ofstream(path, std::ios::binary) << bmp;
    // Named relative to the drawing, as other programs keep pictures (and
    // as the export names a picture beside its file: by its name alone).
    {
        const char* name = "pic.bmp";
        // The entity gives no size, so the length of 2 checked below can come only from the width
        // in the file, 100 * 0.02. This proves that the name was found in the folder of the
        // drawing's file name.
        auto run = ann_import(ann_image(name, 1, ""), "", "", profile.folder() + "/Plan.dxf");
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u) << name;
        EXPECT_DOUBLE_EQ(CellF64(heads[0], 144), 2) << name;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        GetReferencePaths(heads[0], absolute, relative);
        EXPECT_EQ(std::string(absolute), platform::to_stored_path(path)) << name;
    }
    auto run = ann_import(ann_image(".\\pic.bmp", 1, ""), "", "", profile.folder() + "/Plan.dxf");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    const Cgyz* im = heads[0];
    EXPECT_DOUBLE_EQ(CellF64(im, 144), 2);
    EXPECT_DOUBLE_EQ(CellF64(im, 152), 4);
    // The size factors follow from the drawing size and the pixels.
    EXPECT_NE(CellF64(im, 104), 1);
    // Each factor follows from the size in the drawing over the pixels: 2 / 100 and 4 / 200 are
    // both 0.02, so the ratio is 1. Comparing the ratio keeps the test free of the unit in which
    // the factors are stored.
    EXPECT_NEAR(CellF64(im, 104) / CellF64(im, 112), (2.0 / 100) / (4.0 / 200), 1e-9);
    char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
    GetReferencePaths(im, absolute, relative);
    EXPECT_NE(std::string(absolute).find("pic.bmp"), std::string::npos) << absolute;
}

}  // namespace
