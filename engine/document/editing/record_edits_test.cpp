/*
 * Checks attribute edits, heights, extrusions, normals, text scanning, moves and insert matrices
 * on hand-built records. The small helpers build cells with a known colour, so that an edit to
 * another colour shows which cells it reached and which it passed over. Geometry is read back by
 * byte offset and compared with values worked out by hand. Where a rule excludes something, such
 * as block packages or 3D lines, the excluded cell is checked as well.
 */
#include "engine/document/editing/record_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/cell_array.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"

using engine_test::Cell;
using engine_test::NewDoc;
using engine_test::Package;

namespace {

// Colour 1 is the starting value throughout, so a cell still showing 1 after an edit to 9 was not
// touched.
Cgyz Colored(uint8_t type, int count = 1, int color = 1)
{
    Cgyz c = Cell(type, count);
    SetCellU8(&c, kCellColor, static_cast<uint8_t>(color));
    return c;
}

int ColorOf(const Cgyz& c) { return CellU8(&c, kCellColor); }

// A text record of four cells: the coloured head, which carries the count, and three continuation
// cells.
std::vector<Cgyz> Text(int color)
{
    std::vector<Cgyz> t = {Colored(kPrimText, 4, color), Cell(kKindContinue), Cell(kKindContinue),
                           Cell(kKindContinue)};
    return t;
}

}  // namespace

TEST(RecordEdits, AttributeChangesFollowTheCompositeRules)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // Only the colour switch is on. The zeros in the other places are ignored and do not reset the
    // layer or the rest.
    auto colour = [&](Cgyz* r, int c) { doc->ChangeRecordAttributes(r, 0, 1, 0, 0, 0, 0, 0, c, 0, 0, 0, 0); };

    std::vector<Cgyz> block = {Package(kPackageBlock, 3), Colored(kPrimLine), Colored(kPrimLine)};
    colour(block.data(), 9);
    EXPECT_EQ(ColorOf(block[0]), 9);
    EXPECT_EQ(ColorOf(block[1]), 1);
    EXPECT_EQ(ColorOf(block[2]), 1);

    // The last line belongs to the two-cell polyline, so it turns 9 only if the edit passes
    // through both the package and the polyline.
    std::vector<Cgyz> plain = {Package(kPackagePlain, 4), Colored(kPrimLine), Colored(kPrimPolyline, 2),
                               Colored(kPrimLine)};
    colour(plain.data(), 9);
    for (const Cgyz& c : plain) EXPECT_EQ(ColorOf(c), 9);

    std::vector<Cgyz> dim = {Colored(kPrimDimension), Colored(kKindDimLine), Colored(kKindDimArrow)};
    auto t = Text(1);
    dim.insert(dim.end(), t.begin(), t.end());
    // The count can be set only now that the text has been appended: one head, two dimension cells
    // and four text cells make seven.
    PrimSetCellCount(dim.data(), static_cast<int>(dim.size()));
    colour(dim.data(), 9);
    EXPECT_EQ(ColorOf(dim[0]), 9);
    EXPECT_EQ(ColorOf(dim[1]), 1);
    EXPECT_EQ(ColorOf(dim[2]), 1);
    // Cell 3 is the head of the text, the one member of the dimension that follows the edit.
    EXPECT_EQ(ColorOf(dim[3]), 9);

    Cgyz overlay = Colored(kPrimOverlay);
    // All six switches are on, yet an overlay is not among the types that take attributes and
    // keeps its values.
    doc->ChangeRecordAttributes(&overlay, 1, 1, 1, 1, 1, 1, 5, 9, 2, 2, 2, 2);
    EXPECT_EQ(ColorOf(overlay), 1);
    EXPECT_EQ(PrimGetLayer(&overlay), 0);

    // Hatches of kind 0 pass colour, line type and width to their 'K' cells.
    std::vector<Cgyz> hatch = {Colored(kPrimHatch, 3), Colored(75), Colored(76)};
    doc->ChangeRecordAttributes(hatch.data(), 0, 1, 1, 0, 0, 0, 0, 9, 4, 0, 0, 0);
    EXPECT_EQ(ColorOf(hatch[1]), 9);
    EXPECT_EQ(PrimGetLineType(&hatch[1]), 4);
    // The type 76 cell belongs to hatches of kind 1, so it stays unchanged here.
    EXPECT_EQ(ColorOf(hatch[2]), 1);

    auto text = Text(1);
    // Code 4 selects the group in this call.
    EXPECT_EQ(doc->SetAttributeOfText(text.data(), 4, 77), 1);
    EXPECT_EQ(PrimGetGroup(text.data()), 77);
    EXPECT_EQ(doc->SetAttributeOfText(&overlay, 1, 3), 0);
}

TEST(RecordEdits, HeightsThicknessesAndFills)
{
    std::vector<Cgyz> pkg = {Package(kPackagePlain, 3), Cell(kPrimLine), Cell(kPrimLine3D)};
    EXPECT_EQ(PrimSetHeightThickness(pkg.data(), 1, 1, 5, 6), 1);
    // Offset 48 holds the height of a flat line and offset 56 its thickness.
    EXPECT_EQ(CellF64(&pkg[1], 48), 5);
    EXPECT_EQ(CellF64(&pkg[1], 56), 6);
    EXPECT_EQ(CellF64(&pkg[2], 48), 0);  // a 3D line keeps its coordinates
    std::vector<Cgyz> block = {Package(kPackageBlock, 2), Cell(kPrimLine)};
    PrimSetHeightThickness(block.data(), 1, 1, 5, 6);
    // The members of a block package keep their height, just as they keep their colour.
    EXPECT_EQ(CellF64(&block[1], 48), 0);
    auto text = Text(1);
    PrimSetHeightThickness(text.data(), 1, 1, 5, 6);
    EXPECT_EQ(CellF64(text.data(), 32), 5);

    Cgyz circle[2] = {Cell(kPrimCircle, 2), Cell(kKindContinue)};
    PrimChangeFillColor(circle, 0, 5, 0);
    EXPECT_EQ(PrimGetFillColor(circle), 0);
    PrimChangeFillColor(circle, 1, 5, 0);
    EXPECT_EQ(PrimGetFillColor(circle), 5);

    EXPECT_EQ(ArcSweepDegrees(10, 100), 90);
    EXPECT_EQ(ArcSweepDegrees(350, 10), 20);
    // Equal ends mean a full circle and not an empty arc.
    EXPECT_EQ(ArcSweepDegrees(40, 40), 360);
}

TEST(RecordEdits, ExtrudedLinesAndNormals)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz line;
    doc->MakeLine(&line, 0, 0, 10, 0, 1, 0);
    // Room for two faces of five cells, the most an extruded line writes.
    Cgyz out[10] = {};
    doc->ExtrudeLineToFaces(&line, out, 1);
    // The thickness is still 0, so even with the back face requested one 3D line at height 1 comes
    // out.
    EXPECT_EQ(PrimType(out), kPrimLine3D);
    EXPECT_EQ(CellF64(out, 32), 1);

    SetCellF64(&line, 56, 100);
    std::memset(out, 0, sizeof out);
    doc->ExtrudeLineToFaces(&line, out, 1);
    ASSERT_EQ(PrimType(out), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(out), 5);
    EXPECT_EQ(CellU8(out, 17), 1);
    EXPECT_EQ(CellF64(out + 2, 56), 101);  // up the far end
    ASSERT_EQ(PrimType(out + 5), kPrimPolyline3D);
    EXPECT_EQ(CellF64(out + 6, 16), 10);   // the back face starts at the far end
    // Front and back face have opposite normals.
    double nx, ny, nz, bx, by, bz;
    EXPECT_EQ(doc->PolygonNormal(out, &nx, &ny, &nz), 1);
    EXPECT_EQ(doc->PolygonNormal(out + 5, &bx, &by, &bz), 1);
    // Without this check two zero normals would also pass the comparison that follows.
    EXPECT_NE(ny, 0);
    EXPECT_EQ(ny, -by);

    // A counter-clockwise square: positive nz.
    const double xs[] = {0, 4, 4, 0, 0}, ys[] = {0, 0, 4, 4, 0};
    Cgyz square[5];
    doc->MakePolyline(square, 5, xs, ys, 0, 1, 0, 0, 0);
    EXPECT_EQ(doc->PolygonNormal(square, &nx, &ny, &nz), 1);
    // Only the top edge from (4, 4) to (0, 4) contributes: 4 * 8 = 32, twice the area of 16.
    EXPECT_EQ(nz, 32);
    // A single line has no ring, so the call reports 0.
    EXPECT_EQ(doc->PolygonNormal(&line, &nx, &ny, &nz), 0);

    // A half disc (line, then an arc back): its arc counts by its middle,
    // so the winding shows even without a third line.
    std::vector<Cgyz> half(4);
    doc->MakePolyline(half.data(), 2, xs, ys, 0, 1, 0, 0, 0);  // head and the line (0,0)-(4,0)
    doc->MakeArc(&half[2], 2, 0, 2, 0, 180, 0, 0);
    // The head was made for one line; the count has to grow to 4 before the walk can see the two
    // cells of the arc.
    PrimSetCellCount(half.data(), 4);
    EXPECT_EQ(doc->PolygonNormal(half.data(), &nx, &ny, &nz), 1);
    EXPECT_EQ(nz, 8);  // twice the triangle (0, 0), (4, 0), (2, 2)
    // The same figure the other way round: the line back, the arc reversed.
    SetCellF64(&half[1], 16, 4), SetCellF64(&half[1], 32, 0);
    // The reversed arc now runs from (0, 0) over (2, 2) to (4, 0), giving -2 * 2 - 2 * 2 = -8.
    SetCellU8(&half[2], kCellFlag, kFlagReversed);
    doc->PolygonNormal(half.data(), &nx, &ny, &nz);
    EXPECT_EQ(nz, -8);
}

TEST(RecordEdits, ScanLineOfText)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const char* end = nullptr;
    int dbl = -1, sgl = -1, n = -1;
    const char* text = "AB\rmore";
    // The scan stops at the carriage return, and the text behind it does not count.
    EXPECT_EQ(doc->ScanLineOfText(text, &end, &dbl, &sgl, &n), 2);
    EXPECT_EQ(end, text + 2);
    EXPECT_EQ(dbl, 0);
    EXPECT_EQ(sgl, 1);
    EXPECT_EQ(n, 2);
    // Three bytes but two characters: the first two bytes form one double-byte character.
    EXPECT_EQ(doc->ScanLineOfText("\x82\xa0" "x", &end, &dbl, &sgl, &n), 3);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(n, 2);
}

TEST(RecordEdits, SelectedAndIndexedRecordsMove)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int a = doc->AddLine(0, 0, 1, 0, 0, 0);
    const int b = doc->AddLine(0, 0, 1, 0, 0, 0);
    doc->ChangeRecordFlags(doc->Records() + b, kFlagSelected, 1);
    // Only b is selected, so the line at a must stay where it is.
    doc->MoveSelected(5, 0, 0, 0);
    EXPECT_EQ(CellF64(doc->Records() + a, 16), 0);
    EXPECT_EQ(CellF64(doc->Records() + b, 16), 5);
    // The cosine 0 and sine 1 are passed along with the 90 degrees. The end point (1, 0) turns to
    // (0, 1), and offset 40 holds its y.
    EXPECT_EQ(doc->RotateRecordAt(a, 0, 0, 0, 90, 0, 1), 1);
    EXPECT_NEAR(CellF64(doc->Records() + a, 40), 1, 1e-12);
    EXPECT_EQ(doc->ScaleRecordAt(a, 0, 0, 0, 2, 2, 1, 0), 1);
    EXPECT_NEAR(CellF64(doc->Records() + a, 40), 2, 1e-12);
    // The used count is one past the last valid index and is refused, as is -1.
    EXPECT_EQ(doc->MoveRecordAt(doc->m_nUsedCells, 1, 1, 1), 0);
    EXPECT_EQ(doc->MoveRecordAt(-1, 1, 1, 1), 0);

    // A count of 0 takes the engine's division count.
    Cgyz ellipse[2];
    doc->MakeEllipse(ellipse, 0, 0, 2, 1, 0, 0, 0);
    RecordArea e = doc->EllipseToPolyline(ellipse, 0);
    ASSERT_TRUE(e);
    // One head cell plus one line for each division.
    EXPECT_EQ(e.count(), engineSettings.m_nDivision + 1);
}

TEST(RecordEdits, InsertMatrices)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Matrix3 m;
    Matrix3Identity(&m);
    // Starts from the identity, because the call multiplies onto what the matrix already holds.
    doc->MakeInsertMatrix(&m, 10, 20, 0, 2, 3, 90);
    double x = 1, y = 1;
    Matrix3TransformPoint(&m, &x, &y);
    // Scaled to (2, 3), turned to (-3, 2), moved to (7, 22).
    EXPECT_NEAR(x, 7, 1e-12);
    EXPECT_NEAR(y, 22, 1e-12);

    Matrix4 m4;
    Matrix4Identity(&m4);
    // The last argument is the z scale of 2 and the 90 is the angle about x. After the turn the
    // point (0, -2, 0) is moved by (1, 2, 3) to (1, 0, 3).
    doc->MakeInsertMatrix3D(&m4, 1, 2, 3, 1, 1, 0, 90, 0, 2);
    double z = 1;
    x = 0, y = 0;
    Matrix4TransformPoint(&m4, &x, &y, &z);
    // (0, 0, 2) turned about x by 90 is (0, -2, 0).
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, 3, 1e-12);
}
