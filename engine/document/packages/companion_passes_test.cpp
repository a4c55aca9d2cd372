/*
 * Tests the passes that give curve definitions and block references inside one package their
 * companions, and the call that does so for a single curve outside any package. Helpers build
 * plain cell vectors, wrap them in packages and append them to a fresh document. A pass takes the
 * running key by reference, returns the number of cells it added and shifts the records behind
 * them, so positions are worked out from cell counts and the records pointer is fetched again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;
using engine_test::Package;

// The header counts itself and its two lines, hence 3. With r at 4 such a curve gains nine cells,
// the number on which the tests below build their positions.
std::vector<Cgyz> CompanionCurveDef(int key, double dx, int r = 4)
{
    std::vector<Cgyz> cells = {Cell(kPrimPolyline, 3)};
    SetCellU8(&cells[0], 16, kPolyCubicSpline);
    SetCellU8(&cells[0], 19, static_cast<uint8_t>(r));
    SetCellU16(&cells[0], kCellKey, static_cast<uint16_t>(key));
    const double xs[3] = {0, 10, 20}, ys[3] = {0, 10, 0};
    for (int i = 0; i < 2; ++i) {
        Cgyz l = Cell(kPrimLine);
        SetCellF64(&l, 16, xs[i] + dx);
        SetCellF64(&l, 24, ys[i]);
        SetCellF64(&l, 32, xs[i + 1] + dx);
        SetCellF64(&l, 40, ys[i + 1]);
        cells.push_back(l);
    }
    return cells;
}

// A package of the kind around the records.
std::vector<Cgyz> CompanionWrap(uint8_t kind, std::vector<Cgyz> inner)
{
    // A package's count takes in its own cell, so three inner cells give 4. The size is read
    // before the insertion changes it.
    inner.insert(inner.begin(), Package(kind, static_cast<int>(inner.size()) + 1));
    return inner;
}

std::vector<Cgyz> CompanionJoin(std::vector<Cgyz> a, const std::vector<Cgyz>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void CompanionDefineBlock(CTovwinDoc& doc, const char* name)
{
    BlockDefinition& block = doc.m_Blocks[doc.m_nBlocks++];
    doc.SetLongName(kLongNameBlock, block.header, name);
    Cgyz line{};
    doc.MakeLine(&line, 0, 0, 10, 0, 0, 0);
    ASSERT_TRUE(block.cells.Allocate(2));
    block.cells.data()[0] = line;
    SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
    // Only the line counts as used; the end mark lies behind it in the second cell.
    block.SetUsed(1);
    block.SyncCapacity();
}

TEST(CurveCompanions, PlainPackageGetsApproximationsBehindItsDefinitionsWithRunningKeys)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Append(*doc, CompanionCurveDef(40, 100));  // the highest curve key in use
    const int package = Append(*doc, CompanionWrap(kPackagePlain, CompanionJoin(CompanionCurveDef(0, 0), CompanionCurveDef(0, 50))));
    const int after = Append(*doc, {Cell(kPrimLine)});
    const int before = PrimCellCount(doc->Records() + package);
    // Zero makes the pass look up its start, one above the highest key in use. Curve 40 lies
    // outside the package but counts too, so the first key is 41.
    int key = 0;
    const int added = doc->InsertCurveApproximationsInPackage(package, key);
    EXPECT_EQ(added, 2 * 9);
    EXPECT_EQ(key, 43);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(PrimCellCount(a + package), before + added);
    // The second definition now starts twelve cells behind the first instead of three: three for
    // the first definition and nine for the approximation put in behind it.
    const int first = package + 1, second = first + 3 + 9;
    EXPECT_EQ(CellU16(a + first, kCellKey), 41);
    EXPECT_EQ(CellU8(a + first + 3, 16), kPolyGenerated);
    EXPECT_EQ(CellU16(a + first + 3, kCellKey), 41);
    EXPECT_EQ(CellU8(a + second, 16), kPolyCubicSpline);
    EXPECT_EQ(CellU16(a + second, kCellKey), 42);
    EXPECT_EQ(CellU16(a + second + 3, kCellKey), 42);
    EXPECT_EQ(CellF64(a + second + 4, 16), 50);  // its own curve's start, exactly
    EXPECT_EQ(PrimType(a + after + added), kPrimLine);
    EXPECT_EQ(PrimType(a + doc->m_nUsedCells), kPrimEnd);
}

TEST(CurveCompanions, NestedPackagesGrowWithWhatTheyGain)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int outer = Append(*doc, CompanionWrap(kPackagePlain, CompanionWrap(kPackageBlock, CompanionCurveDef(0, 0))));
    int key = 0;
    EXPECT_EQ(doc->InsertCurveApproximationsInPackage(outer, key), 9);
    // Both counts must take in the nine new cells: the inner package goes from 4 to 13, the outer
    // from 5 to 14. If only the inner one grew, a walk stepping over the outer package would land
    // inside it.
    EXPECT_EQ(PrimCellCount(doc->Records() + outer), 1 + 1 + 3 + 9);
    EXPECT_EQ(PrimCellCount(doc->Records() + outer + 1), 1 + 3 + 9);
    EXPECT_EQ(key, 2);
}

TEST(CurveCompanions, AppendAndInsertRefuseWhatIsNoCurveDefinition)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int line = Append(*doc, {Cell(kPrimLine)});
    EXPECT_EQ(doc->AppendCurveApproximation(line), -1);
    const int curve = Append(*doc, CompanionCurveDef(0, 0));
    const int at = doc->AppendCurveApproximation(curve);
    EXPECT_EQ(at, curve + 3);
    EXPECT_EQ(CellU8(doc->Records() + at, 16), kPolyGenerated);
    const int package = Append(*doc, CompanionWrap(kPackagePlain, {Cell(kPrimLine)}));
    EXPECT_EQ(doc->InsertCurveApproximation(package, package + 1, 0), -1);
}

TEST(CurveCompanions, PastTheLastRunningKeyTheLowestFreeKeyIsTaken)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // One above 65533 is past the last running key, so the pass falls back to the lowest free one,
    // here 1.
    Append(*doc, CompanionCurveDef(65533, 100));
    const int package = Append(*doc, CompanionWrap(kPackagePlain, CompanionCurveDef(0, 0)));
    int key = 0;
    EXPECT_EQ(doc->InsertCurveApproximationsInPackage(package, key), 9);
    EXPECT_EQ(CellU16(doc->Records() + package + 1, kCellKey), 1);
}

TEST(BlockCompanions, BlockPassEntersPlainPackagesOnly)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    CompanionDefineBlock(*doc, "B");
    const int ref = doc->AddBlockReference("B", 0, 0, 0, 1, 1, 0);
    ASSERT_GE(ref, 0);
    const int refCells = PrimCellCount(doc->Records() + ref);
    // The copy is taken before the original is marked deleted, or the copies would carry the
    // deleted type. Their key is cleared so that a nonzero one found later must come from the
    // pass.
    std::vector<Cgyz> refRec(doc->Records() + ref, doc->Records() + ref + refCells);
    SetCellU8(doc->m_Records.data() + ref, kCellType, kPrimDeleted);
    SetCellU16(refRec.data(), kCellKey, 0);
    // plain { ref, block package { ref }, plain { ref } }
    const auto inner = CompanionJoin(CompanionJoin(refRec, CompanionWrap(kPackageBlock, refRec)),
                                     CompanionWrap(kPackagePlain, refRec));
    const int package = Append(*doc, CompanionWrap(kPackagePlain, inner));
    int key = 0;
    const int added = doc->InsertBlockExpansionsInPackage(package, key);
    EXPECT_GT(added, 0);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(PrimCellCount(a + package), 1 + static_cast<int>(inner.size()) + added);
    // The first and the one in the nested plain package are linked; the one
    // inside the block package is not.
    std::vector<int> keys;
    for (int i = package + 1; i < package + PrimCellCount(a + package);) {
        const uint8_t t = PrimType(a + i);
        if (t == kPrimBlock) keys.push_back(CellU16(a + i, kCellKey));
        i += t == kPrimPackage ? 1 : PrimCellCount(a + i);  // into every package
    }
    // Exactly three: the packages made by the pass hold only the line of block B, so walking into
    // them meets no further references.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_NE(keys[0], 0);
    EXPECT_EQ(keys[1], 0);
    EXPECT_NE(keys[2], 0);
    EXPECT_NE(keys[0], keys[2]);
    EXPECT_GE(doc->FindBlockPackage(keys[0], 0), 0);
    EXPECT_GE(doc->FindBlockPackage(keys[2], 0), 0);
}

TEST(CurveCompanions, CurvePassEntersBlockPackagesInsidePlainOnes)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int package = Append(*doc, CompanionWrap(kPackagePlain, CompanionJoin(CompanionWrap(kPackageBlock, CompanionCurveDef(0, 0)), CompanionCurveDef(0, 5))));
    int key = 0;
    EXPECT_EQ(doc->InsertCurveApproximationsInPackage(package, key), 18);
    EXPECT_EQ(CellU16(doc->Records() + package + 2, kCellKey), 1);
    // The first curve and its approximation take 12 cells from package + 2 on, so the second curve
    // starts at package + 14.
    EXPECT_EQ(CellU16(doc->Records() + package + 2 + 12, kCellKey), 2);
}

}  // namespace
