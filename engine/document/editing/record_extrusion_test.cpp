/*
 * Builds 2D records through a fresh document, extrudes them with ExtrudeRecord and checks the
 * resulting cells by index and byte offset. The expected indexes follow from the layout: the
 * package head, then the top, the bottom and the side faces, where a face is a head cell followed
 * by its edges. The division setting and the engine hooks are global, so tests that change them
 * put them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/extrusion/polygon_extrusion.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// A polyline through the points (closed: back to the first).
std::vector<Cgyz> ExtrusionTestPolyline(CTovwinDoc& doc, const std::vector<std::pair<double, double>>& pts,
                                        bool closed, double z, double t)
{
    std::vector<double> xs, ys;
    for (const auto& p : pts) xs.push_back(p.first), ys.push_back(p.second);
    // Repeating the first point gives the closing segment: four corners become five points and
    // four lines.
    if (closed) xs.push_back(pts.front().first), ys.push_back(pts.front().second);
    std::vector<Cgyz> cells(pts.size() + 12);
    const int n = doc.MakePolyline(cells.data(), static_cast<int>(xs.size()), xs.data(), ys.data(), kPolyPlain,
                                   closed ? kPolyClosed : 0, 0, z, t);
    // The buffer starts larger than needed and is cut to the count MakePolyline returns, so a
    // region can join outlines end to end without stray cells.
    cells.resize(static_cast<std::size_t>(n));
    return cells;
}

// The sign gives the direction of the outline: positive is counter-clockwise seen from above,
// negative clockwise.
double ExtrusionTestNormalZ(CTovwinDoc& doc, const Cgyz* poly3d)
{
    double nx, ny, nz;
    doc.PolygonNormal(poly3d, &nx, &ny, &nz);
    return nz;
}

TEST(RecordExtrusion, LinesByThickness)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz line{};
    doc->MakeLine(&line, 0, 0, 10, 0, 2, 0);
    RecordArea flat = doc->ExtrudeRecord(&line);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat.count(), 1);
    EXPECT_EQ(PrimType(flat.data()), kPrimLine3D);
    EXPECT_EQ(CellF64(flat.data(), 32), 2);
    doc->MakeLine(&line, 0, 0, 10, 0, 2, 100);
    RecordArea face = doc->ExtrudeRecord(&line);
    ASSERT_TRUE(face);
    EXPECT_EQ(face.count(), 5);
    EXPECT_EQ(PrimType(face.data()), kPrimPolyline3D);
    EXPECT_EQ(CellU8(face.data(), 17), 1);
    // Offset 56 is the end z of the face's second edge, which has reached the top: 2 + 100 = 102.
    EXPECT_EQ(CellF64(face.data() + 2, 56), 102);
}

TEST(RecordExtrusion, CircleWithThicknessIsAPrism)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int saved = engineSettings.m_nDivision;
    // Pinned because the counts below depend on it: 36 divisions give 36 edges.
    engineSettings.m_nDivision = 36;
    Cgyz circle[2];
    doc->MakeCircle(circle, 0, 0, 10, 0, 5);
    RecordArea prism = doc->ExtrudeRecord(circle);
    // Restored before the first assertion on the result, since a failing ASSERT leaves the test at
    // once and would skip it.
    engineSettings.m_nDivision = saved;
    ASSERT_TRUE(prism);
    const Cgyz* p = prism.data();
    EXPECT_EQ(PrimType(p), kPrimPackage);
    EXPECT_EQ(CellU8(p, 17), 3);
    // The head, two caps of 1 + 36 cells, and 36 side faces of 5 cells: 254 in all.
    EXPECT_EQ(PrimCellCount(p), 1 + 37 + 37 + 180);
    EXPECT_EQ(prism.count(), 1 + 37 + 37 + 180);
    EXPECT_EQ(PrimCellCount(p + 1), 37);
    EXPECT_EQ(CellF64(p + 2, 32), 5);   // the top at z + t
    EXPECT_EQ(CellF64(p + 39, 32), 0);  // the bottom at z
    EXPECT_GT(ExtrusionTestNormalZ(*doc, p + 1), 0);
    // The bottom's head lies at 1 + 37 = 38, its first edge at 39.
    EXPECT_LT(ExtrusionTestNormalZ(*doc, p + 38), 0);
    // The side faces start behind both caps, at 1 + 37 + 37 = 75, and follow in steps of five.
    for (int i = 75; i < prism.count(); i += 5) EXPECT_EQ(PrimCellCount(p + i), 5);
}

TEST(RecordExtrusion, ClockwiseOutlineIsExtrudedReversed)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // These corners run clockwise, so the outline has to be turned before the top can face up.
    const auto rect = ExtrusionTestPolyline(*doc, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, true, 0, 3);
    RecordArea prism = doc->ExtrudeRecord(rect.data());
    ASSERT_TRUE(prism);
    ASSERT_EQ(PrimType(prism.data() + 1), kPrimPolyline3D);
    EXPECT_GT(ExtrusionTestNormalZ(*doc, prism.data() + 1), 0);
    // The reversed outline: its first segment runs from (0, 0) to (20, 0).
    EXPECT_EQ(CellF64(prism.data() + 2, 16), 0);
    EXPECT_EQ(CellF64(prism.data() + 2, 40), 20);
    EXPECT_EQ(CellF64(prism.data() + 2, 48), 0);
    EXPECT_EQ(PrimCellCount(prism.data()), 1 + 5 + 5 + 4 * 5);
    // Without thickness: one closed 3D polyline, no package.
    const auto flat = ExtrusionTestPolyline(*doc, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}, true, 4, 0);
    RecordArea face = doc->ExtrudeRecord(flat.data());
    ASSERT_TRUE(face);
    EXPECT_EQ(PrimType(face.data()), kPrimPolyline3D);
    EXPECT_EQ(CellU8(face.data(), 17), 1);
    EXPECT_EQ(face.count(), 5);
    EXPECT_EQ(CellF64(face.data() + 1, 32), 4);
    // An open one without thickness: an open 3D polyline.
    const auto open = ExtrusionTestPolyline(*doc, {{0, 0}, {0, 10}, {20, 10}}, false, 0, 0);
    RecordArea path = doc->ExtrudeRecord(open.data());
    ASSERT_TRUE(path);
    EXPECT_EQ(CellU8(path.data(), 17), 0);
    // A head and two segments; the open path gets no closing one.
    EXPECT_EQ(path.count(), 3);
    // A curve definition has no 3D form of its own.
    auto def = open;
    // Only the kind changes and the line cells stay, so it is the kind that makes the extrusion
    // refuse the record.
    SetCellU8(def.data(), 16, kPolyCubicSpline);
    EXPECT_FALSE(doc->ExtrudeRecord(def.data()));
    const Cgyz text = Cell(kPrimText);
    EXPECT_FALSE(doc->ExtrudeRecord(&text));
}

TEST(RecordExtrusion, RegionWithTwoHolesIsAFaceWithHoles)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // The outer outline clockwise, the holes counter-clockwise: all turned.
    const auto outer = ExtrusionTestPolyline(*doc, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, true, 0, 0);
    const auto hole1 = ExtrusionTestPolyline(*doc, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true, 0, 0);
    // This hole runs clockwise, unlike the first. ExtrudePolyline turns it up and the hole step
    // turns it down again, so both directions end alike.
    const auto hole2 = ExtrusionTestPolyline(*doc, {{50, 50}, {50, 70}, {70, 70}, {70, 50}}, true, 0, 0);
    std::vector<Cgyz> poly = {Cell(kPrimExtPoly)};
    for (const auto* part : {&outer, &hole1, &hole2}) poly.insert(poly.end(), part->begin(), part->end());
    PrimSetCellCount(poly.data(), static_cast<int>(poly.size()));
    // Offset 30 is the region flag. It is 1 although there are two holes; the count of 2 checked
    // below comes from the outlines.
    SetCellU16(poly.data(), 30, 1);
    RecordArea face = doc->ExtrudeRecord(poly.data());
    ASSERT_TRUE(face);
    const Cgyz* f = face.data();
    EXPECT_EQ(PrimType(f), kPrimHole3D);
    EXPECT_EQ(CellU16(f, 16), 2);
    EXPECT_EQ(PrimCellCount(f), 1 + 3 * 5);
    // The rings take 5 cells each behind the head, so they start at 1, 6 and 11: outer, then the
    // holes.
    EXPECT_GE(ExtrusionTestNormalZ(*doc, f + 1), 0);
    EXPECT_LE(ExtrusionTestNormalZ(*doc, f + 6), 0);
    EXPECT_LE(ExtrusionTestNormalZ(*doc, f + 11), 0);
    // Without the region flag: the first outline's form; with thickness as
    // a region: a slab of twelve side faces and two caps of three loops.
    SetCellU16(poly.data(), 30, 0);
    RecordArea first = doc->ExtrudeRecord(poly.data());
    ASSERT_TRUE(first);
    // The outer rectangle alone: a head and four edges, with no package as its thickness is 0.
    EXPECT_EQ(first.count(), 5);
    SetCellU16(poly.data(), 30, 1);
    SetCellF64(poly.data(), 56, 10);
    {
        // Without the view's extrusion (a document alone): none.
        ScopedEngineNeighbours plain;
        // The inner scope puts the hook back at its closing brace, so clearing it affects this one
        // check only.
        engine_neighbours().extrude_region = nullptr;
        EXPECT_FALSE(doc->ExtrudeRecord(poly.data()));
    }
    // Keeps the hooks installed next from reaching later tests.
    ScopedEngineNeighbours hooks;
    InstallViewExtrusionHooks();
    RecordArea slab = doc->ExtrudeRecord(poly.data());
    ASSERT_TRUE(slab);
    EXPECT_EQ(PrimType(slab.data()), kPrimPackage);
    // Twelve sides of 5 cells, and two caps of 16, each a head with three rings of 5: 1 + 60 + 32
    // = 93.
    EXPECT_EQ(slab.count(), 1 + 12 * 5 + 2 * 16);
    EXPECT_EQ(PrimCellCount(slab.data()), slab.count());
}

}  // namespace
