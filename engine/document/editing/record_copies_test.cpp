/*
 * Runs record copies, matrix transforms, symbol expansion and box computations on small hand-built
 * records and checks the cells that come out. The cases fill cells directly or through the
 * document's Make calls, run an operation and read the doubles back by byte offset, so a changed
 * record layout shows up here as a wrong number. The arc boxes are checked twice, against known
 * values and against dense sampling of random arcs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/cell_array.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/curve_approximation.h"

using engine_test::Append;
using engine_test::Cell;
using engine_test::Keyed;
using engine_test::NewDoc;
using engine_test::Package;

TEST(RecordCopies, RecordsAreCopiedRelativeToTheBasePoint)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz line = Cell(kPrimLine);
    // Start x 10 and end x 20: with the base point at x 10 the copy must run from 0 to 10.
    SetCellF64(&line, 16, 10), SetCellF64(&line, 32, 20);
    // The selected flag and the hidden value start out set, so the zeros expected below prove that
    // the copy clears them.
    SetCellU8(&line, kCellFlag, kFlagSelected);
    SetCellU16(&line, kCellHidden, 3);
    Cgyz block[3] = {Keyed(kPrimBlock, 7, 3), Cell(kKindContinue), Cell(kKindContinue)};
    SetCellF64(block, 80, 10);
    Cgyz generated = Cell(kPrimPolyline);
    SetCellU8(&generated, 16, kPolyGenerated);
    // Eight cells go in. The symbol and the generated polyline stand between copied records, which
    // also checks that a skipped record advances the index without leaving a gap in the output.
    Append(*doc, {line, block[0], block[1], block[2], Cell(kPrimSymbol), generated, Package(kPackagePlain, 2), line});
    std::vector<Cgyz> out(32);
    const int n = doc->CopyRecordsRelative(0, out.data(), 10, 0, 0, 0);
    // The line, the block reference (unlinked), the package and its line;
    // the symbol and the generated polyline are left out.
    EXPECT_EQ(n, 1 + 3 + 2);
    EXPECT_EQ(CellF64(&out[0], 16), 0);
    EXPECT_EQ(CellF64(&out[0], 32), 10);
    EXPECT_EQ(CellU8(&out[0], kCellFlag), 0);
    EXPECT_EQ(CellU16(&out[0], kCellHidden), 0);
    EXPECT_EQ(PrimType(&out[1]), kPrimBlock);
    EXPECT_EQ(CellU16(&out[1], kCellKey), 0);
    EXPECT_EQ(CellF64(&out[1], 80), 0);
    EXPECT_EQ(PrimType(&out[4]), kPrimPackage);
    EXPECT_EQ(PrimCellCount(&out[4]), 2);
    EXPECT_EQ(CellF64(&out[5], 16), 0);
    // The end marker sits right after the six counted cells, so an output buffer needs one cell
    // more than the returned number.
    EXPECT_EQ(PrimType(&out[6]), kPrimEnd);

    // Keeping packages apart: only their children are copied.
    const int kept = doc->CopyRecordsRelative(0, out.data(), 10, 0, 0, 1);
    // The package head is stepped over by one cell and its line is then met as a record of its
    // own, landing in cell 4 where the head stood before.
    EXPECT_EQ(kept, 1 + 3 + 1);
    EXPECT_EQ(PrimType(&out[4]), kPrimLine);
}

TEST(RecordCopies, PackagesTooLargeForTheirHeadAreRefused)
{
    auto doc = NewDoc(70000);
    ASSERT_TRUE(doc);
    // One head and 65534 points make 65535 cells, exactly the limit at which a package is refused.
    std::vector<Cgyz> cells(1, Package(kPackagePlain, 65535));
    cells.resize(65535, Cell(kPrimPoint));
    Append(*doc, cells);
    // Room for the whole package is needed although it is refused: the children are written first
    // and the total is compared with the limit only afterwards.
    std::vector<Cgyz> out(65540);
    EXPECT_EQ(doc->CopyPackageMoved(0, out.data(), 0, 0, 0, 0), 0);
    // The refused copy has been cleared again, so no half-written package head is left in the
    // output.
    EXPECT_EQ(PrimType(&out[0]), 0);
    int index = 0;
    EXPECT_EQ(doc->CopyRecordMoved(&index, out.data(), 0, 0, 0, 0), 0);
    // The index has moved past the package despite the 0 result; a loop over records therefore
    // goes on behind it instead of meeting it again.
    EXPECT_EQ(index, 65535);
}

TEST(MatrixTransforms, PlaneCases)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Matrix3 mirror;
    Matrix3SetScale(&mirror, -1, 1);
    Cgyz arc[2];
    doc->MakeArc(arc, 0, 0, 1, 0, 90, 0, 0);
    // Mirroring in x takes 0 to 180 and leaves 90 in place, which also turns the running direction
    // round. The ends are swapped to match, giving 90 to 180.
    doc->TransformRecord(arc, mirror, -1, 1, 0);
    EXPECT_NEAR(CellF64(arc, 88), 90, 1e-12);
    EXPECT_NEAR(CellF64(arc, 96), 180, 1e-12);

    Matrix3 m;
    Matrix3Identity(&m);
    doc->MakeInsertMatrix(&m, 0, 0, 0, 2, 2, 30);
    doc->MakeArc(arc, 1, 0, 1, 0, 90, 0, 0);
    // The centre (1, 0) is scaled to (2, 0) and then turned by 30 degrees, hence x = 2 cos 30. The
    // radius doubles and both angles gain 30.
    doc->TransformRecord(arc, m, 2, 2, 30);
    EXPECT_EQ(CellF64(arc, 80), 2);
    EXPECT_NEAR(CellF64(arc, 88), 30, 1e-12);
    EXPECT_NEAR(CellF64(arc, 96), 120, 1e-12);
    EXPECT_NEAR(CellF64(arc, 16), 2 * std::cos(M_PI / 6), 1e-12);

    Cgyz block[3] = {Cell(kPrimBlock, 3), Cell(kKindContinue), Cell(kKindContinue)};
    SetCellF64(block, 104, 1), SetCellF64(block, 112, 1), SetCellF64(block, 120, 10);
    // The mirror matrix holds no turn, so the stored angle can only get its 20 degrees from the
    // argument: 10 + 20 = 30.
    doc->TransformRecord(block, mirror, -1, 1, 20);
    EXPECT_EQ(CellF64(block, 104), -1);
    EXPECT_EQ(CellF64(block, 120), 30);

    // A text with paper sizes keeps its height; its frame scales.
    Cgyz text[4];
    doc->MakeText(text, "A", 0, 0, 0, 0, 0, nullptr, 0, 0);
    SetCellU8(text, 76, 1);
    SetCellF64(text, 48, 2.5), SetCellF64(text, 96, 10);
    Matrix3 twice;
    Matrix3SetScale(&twice, 2, 2);
    doc->TransformRecord(text, twice, 2, 2, 0);
    EXPECT_EQ(CellF64(text, 48), 2.5);
    EXPECT_EQ(CellF64(text, 96), 20);
    ScopedEngineSettings settings;
    engineSettings.m_bScaleAllTexts = 1;
    // The height is still 2.5 after the first transform, so with the setting on this second one
    // doubles it to 5.
    doc->TransformRecord(text, twice, 2, 2, 0);
    EXPECT_EQ(CellF64(text, 48), 5);
}

TEST(MatrixTransforms, SpaceCases)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Matrix4 m;
    Matrix4Identity(&m);
    doc->MakeInsertMatrix3D(&m, 5, 0, 0, 1, 2, 25, 0, 0, 1);
    Cgyz circle[2];
    doc->MakeCircle(circle, 0, 0, 1, 0, 0);
    // Unequal factors 1 and 2 cannot keep a circle round, so the record changes its type in place
    // to an ellipse with radii 1 and 2 turned by 25 degrees.
    doc->TransformRecord3D(circle, m, 1, 2, 25, 0, 0, 1);
    ASSERT_EQ(PrimType(circle), kPrimEllipse);
    EXPECT_EQ(CellF64(circle, 80), 25);
    EXPECT_EQ(CellF64(circle, 32), 1);
    EXPECT_EQ(CellF64(circle, 40), 2);
    EXPECT_NEAR(CellF64(circle, 16), 5, 1e-12);

    Cgyz line3d;
    doc->MakeLine3D(&line3d, 0, 0, 1, 1, 0, 1);
    Matrix4 up;
    Matrix4SetTranslation(&up, 0, 0, 5);
    doc->TransformRecord3D(&line3d, up, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(CellF64(&line3d, 32), 6);
    EXPECT_EQ(CellF64(&line3d, 56), 6);
}

TEST(MatrixTransforms, SymbolPackagesAreExpandedThroughTheSymbolsPlacement)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // A package with a polyline of a line and an arc, placed by a symbol
    // scaled (2, 1) at (100, 0).
    std::vector<Cgyz> src = {Package(kPackagePlain, 5), Cell(kPrimPolyline, 4), Cell(kPrimLine)};
    SetCellF64(&src[2], 32, 1);
    Cgyz arc[2];
    // Centre (1, 1), radius 1, from 270 to 0 degrees: the arc starts at (1, 0), where the line
    // ends, and finishes at (2, 1).
    doc->MakeArc(arc, 1, 1, 1, 270, 0, 0, 0);
    src.push_back(arc[0]), src.push_back(arc[1]);
    src.push_back(Cell(kPrimEnd));
    Cgyz symbol[4] = {Cell(kPrimSymbol, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue)};
    SetCellF64(symbol, 80, 100), SetCellF64(symbol, 104, 2), SetCellF64(symbol, 112, 1), SetCellF64(symbol, 120, 1);
    RecordArea out;
    ASSERT_TRUE(out.Allocate(4));
    ASSERT_EQ(doc->ExpandSymbolPackage(symbol, src.data(), 0, out, 0), 1);
    EXPECT_EQ(PrimType(out.data()), kPrimPackage);
    EXPECT_EQ(PrimCellCount(out.data()), out.count());
    const Cgyz* poly = out.data() + 1;
    ASSERT_EQ(PrimType(poly), kPrimPolyline);
    EXPECT_EQ(PrimHasArcSegment(poly), 0);  // the arc became lines first
    EXPECT_EQ(CellF64(poly + 1, 16), 100);
    EXPECT_EQ(CellF64(poly + 1, 32), 102);
    const int cells = PrimCellCount(poly);
    // The last line must end at the placed arc end: (2, 1) scaled by (2, 1) is (4, 1), moved by
    // 100 it is (104, 1).
    EXPECT_NEAR(CellF64(poly + cells - 1, 32), 104, 1e-9);
    EXPECT_NEAR(CellF64(poly + cells - 1, 40), 1, 1e-9);
}

TEST(RecordExtents, ArcsEllipsesAndSectors)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    double x0, y0, z0, x1, y1, z1;
    // An inverted box, so that the first point merged into it sets both the lower and the upper
    // bounds.
    auto reset = [&] { x0 = y0 = z0 = 1e308, x1 = y1 = z1 = -1e308; };
    reset();
    // The arc passes 90 degrees, so its top is the full radius and not the height of its ends. A
    // thickness of -5 from z 2 reaches down to -3.
    doc->ArcExtents(0, 0, 1, 45, 135, 2, -5, &x0, &y0, &z0, &x1, &y1, &z1, 0);
    EXPECT_EQ(y1, 1);
    EXPECT_NEAR(x0, -std::sqrt(0.5), 1e-12);
    EXPECT_EQ(z0, -3);
    EXPECT_EQ(z1, 2);
    reset();
    doc->ArcExtents(0, 0, 1, 45, 135, 0, 0, &x0, &y0, &z0, &x1, &y1, &z1, 1);
    EXPECT_EQ(y0, 0);  // the centre joins the box of a sector
    // Random arcs against dense sampling, sectors with their centre.
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> ang(0, 360), pos(-5, 5);
    for (int k = 0; k < 200; ++k) {
        const double cx = pos(rng), cy = pos(rng), s = ang(rng), e = ang(rng);
        const int sector = k % 2;
        reset();
        doc->ArcExtents(cx, cy, 2, s, e, 0, 0, &x0, &y0, &z0, &x1, &y1, &z1, sector);
        double sx0 = sector ? cx : 1e308, sy0 = sector ? cy : 1e308;
        double sx1 = sector ? cx : -1e308, sy1 = sector ? cy : -1e308;
        // Ends given in falling order wrap through 0: from 300 to 40 the sweep is 100 degrees.
        const double sweep = s < e ? e - s : e + 360 - s;
        // Steps of at most 0.018 degrees miss a peak of radius 2 by about 2.5e-8, well inside the
        // 1e-6 allowed below.
        for (int i = 0; i <= 20000; ++i) {
            const double a = (s + sweep * i / 20000) * M_PI / 180;
            const double px = cx + 2 * std::cos(a), py = cy + 2 * std::sin(a);
            sx0 = std::fmin(sx0, px), sx1 = std::fmax(sx1, px), sy0 = std::fmin(sy0, py), sy1 = std::fmax(sy1, py);
        }
        EXPECT_NEAR(x0, sx0, 1e-6);
        EXPECT_NEAR(x1, sx1, 1e-6);
        EXPECT_NEAR(y0, sy0, 1e-6);
        EXPECT_NEAR(y1, sy1, 1e-6);
    }
    reset();
    Cgyz ellipse[2];
    // Turned by 90 degrees, the radius of 2 lies along y and the radius of 1 along x.
    doc->MakeEllipse(ellipse, 0, 0, 2, 1, 90, 0, 0);
    doc->EllipseRecordExtents(ellipse, &x0, &y0, &z0, &x1, &y1, &z1);
    EXPECT_NEAR(y1, 2, 1e-9);
    EXPECT_NEAR(x1, 1, 1e-2);
}
