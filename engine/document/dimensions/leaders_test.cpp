/*
 * Builds leader records with MakeLeader and checks what the document makes of them: the cells of
 * the record, the package that ExpandLeader returns, the packages stored behind a leader, and the
 * extents. One helper gives the tests the same three-segment geometry, and they vary the frame,
 * flags, style, angle or text. Cells are addressed by position, so a cell added in front of others
 * moves the expected indexes behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Append;
using engine_test::NewDoc;
using engine_test::Package;

// A leader of three segments to (80, 20) with a box from (60, 10), 30 by
// 20, turned by `angle`.
std::vector<Cgyz> LeaderTestRecord(CTovwinDoc& doc, int frameKind, int flags, int style, double angle = 30,
                         const std::string& text = "AB")
{
    const double xs[4] = {0, 20, 40, 80}, ys[4] = {0, 20, 20, 20};
    const double frame[5] = {60, 10, 30, 20, angle};
    // The buffer has 20 cells and one more for each full 48 bytes of text, so 14000 characters
    // give 20 + 291 = 311. MakeLeader answers how many it filled, and the vector is cut to that,
    // so rec.size() is the record's true length in the tests.
    std::vector<Cgyz> cells(static_cast<std::size_t>(20 + text.size() / 48));
    const int n = doc.MakeLeader(cells.data(), static_cast<int>(cells.size()), frameKind, flags, style, 0, 4, xs, ys,
                                 frame, nullptr, 3, 1, 62, 15, 0, 0, text.c_str());
    cells.resize(static_cast<std::size_t>(n));
    return cells;
}

TEST(LeaderRecords, MakeLeaderWritesSegmentsFrameAndText)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = LeaderTestRecord(*doc, 2, 0, 1);
    // One header, three segments, one box and four text cells make 9, which the header must also
    // hold as its own cell count. The segments thus lie at 1 to 3, the box at 4 and the text from
    // 5 on.
    ASSERT_EQ(rec.size(), 1u + 3u + 1u + 4u);
    EXPECT_EQ(PrimType(rec.data()), kPrimLeader);
    EXPECT_EQ(PrimCellCount(rec.data()), 9);
    EXPECT_EQ(CellU8(rec.data(), 20), 3);
    EXPECT_EQ(CellF64(rec.data(), 48), 3);
    EXPECT_EQ(PrimType(rec.data() + 1), kKindLeaderLine);
    EXPECT_EQ(CellF64(rec.data() + 3, 32), 80);
    EXPECT_EQ(PrimType(rec.data() + 4), kKindLeaderRect);
    EXPECT_EQ(CellF64(rec.data() + 4, 48), 30);
    EXPECT_EQ(PrimType(rec.data() + 5), kPrimText);
}

TEST(LeaderExpansion, LinesTrimmedAtTheTurnedBoxWithArrowAndFrame)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = LeaderTestRecord(*doc, 2, 0x04, 1);
    RecordArea pkg = doc->ExpandLeader(rec.data(), 1);
    ASSERT_TRUE(pkg);
    const Cgyz* p = pkg.data();
    EXPECT_EQ(PrimType(p), kPrimPackage);
    EXPECT_EQ(CellU8(p, 16), kPackageLeader);
    EXPECT_EQ(PrimCellCount(p), pkg.count());
    ASSERT_EQ(PrimType(p + 1), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(p + 1), 4);  // the three lines are its members
    for (int i = 2; i < 5; ++i) {
        ASSERT_EQ(PrimType(p + i), kPrimLine);
        EXPECT_EQ(CellU8(p + i, kCellFlag) & kFlagChild, kFlagChild);
    }
    // The last line ends on the box's left side, turned by 30 degrees.
    const double s = std::sin(std::acos(-1.0) / 6), c = std::cos(std::acos(-1.0) / 6);
    // The left side runs 20 units from (60, 10) along (-s, c). It reaches y = 20 where 10 + 20 * c
    // * t = 20, so t is about 0.577 and the line stops at x = 60 - 20 * 0.5 * 0.577, about 54.23,
    // instead of 80.
    const double t = 10 / (20 * c);
    EXPECT_NEAR(CellF64(p + 4, 32), 60 - 20 * s * t, 1e-9);
    EXPECT_NEAR(CellF64(p + 4, 40), 20, 1e-9);
    // The arrowhead at the first point, pointing away from the second.
    ASSERT_EQ(PrimType(p + 5), kPrimArrowhead);
    EXPECT_EQ(CellF64(p + 5, 16), 0);
    // The first segment climbs from (0, 0) to (20, 20) at 45 degrees, so the opposite direction is
    // 225.
    EXPECT_NEAR(CellF64(p + 5, 48), 225, 1e-9);
    // Four frame lines round the turned box, then the text.
    for (int i = 6; i < 10; ++i) ASSERT_EQ(PrimType(p + i), kPrimLine);
    // The first frame line ends at the other end of the side 30 long, about (85.98, 25). The
    // fourth comes back to (60, 10), which closes the frame.
    EXPECT_NEAR(CellF64(p + 6, 32), 60 + 30 * c, 1e-9);
    EXPECT_NEAR(CellF64(p + 6, 40), 10 + 30 * s, 1e-9);
    EXPECT_EQ(CellF64(p + 9, 32), 60);
    EXPECT_EQ(CellF64(p + 9, 40), 10);
    EXPECT_EQ(PrimType(p + 10), kPrimText);
    // Ten cells precede the text: package, polyline, three lines, arrowhead and four frame lines.
    EXPECT_EQ(pkg.count(), 10 + PrimCellCount(p + 10));
}

TEST(LeaderExpansion, WithoutArrowTheFrameLinesJoinThePolyline)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    RecordArea pkg = doc->ExpandLeader(LeaderTestRecord(*doc, 2, 0, 0, 0).data(), 1);
    ASSERT_TRUE(pkg);
    // The polyline counts itself, so the sum is 8, against 4 in the test above, where the
    // arrowhead and the frame stand outside it.
    EXPECT_EQ(PrimCellCount(pkg.data() + 1), 1 + 3 + 4);
    // No text with flag bit 0; an ellipse frame is one record.
    RecordArea oval = doc->ExpandLeader(LeaderTestRecord(*doc, 3, 0x01 | 0x04, 2).data(), 1);
    ASSERT_TRUE(oval);
    int ellipses = 0, texts = 0;
    // Stepping by the cell count goes from record to record and passes over the members of the
    // polyline.
    for (int i = 1; i < oval.count(); i += PrimCellCount(oval.data() + i)) {
        ellipses += PrimType(oval.data() + i) == kPrimEllipse;
        texts += PrimType(oval.data() + i) == kPrimText;
    }
    EXPECT_EQ(ellipses, 1);
    EXPECT_EQ(texts, 0);
    // Not trimmed with flag bit 0: the last line still reaches (80, 20).
    EXPECT_EQ(CellF64(oval.data() + 4, 32), 80);
}

TEST(LeaderExpansion, LongLeaderExpandsWithoutOverrun)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = LeaderTestRecord(*doc, 2, 0x04, 1, 0, std::string(14000, 'x'));
    // Makes sure that the text really stretches the record over hundreds of cells.
    ASSERT_GE(rec.size(), 300u);
    RecordArea pkg = doc->ExpandLeader(rec.data(), 0);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(PrimCellCount(pkg.data()), pkg.count());
    // At least five cells must stay free behind the package.
    EXPECT_LE(pkg.count() + 5, pkg.capacity());
    EXPECT_EQ(doc->AttributeStackDepth(), 0);
}

TEST(LeaderPackages, AppendInsertAndPass)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int line = Append(*doc, {engine_test::Cell(kPrimLine)});
    EXPECT_EQ(doc->AppendLeaderPackage(line), -2);
    const auto rec = LeaderTestRecord(*doc, 2, 0x04, 1);
    const int leader = Append(*doc, rec);
    {
        // The forced failure ends with this block, so the next call allocates normally and must
        // still put its package right behind the leader.
        engine_test::FailingAllocation failing(1);
        EXPECT_EQ(doc->AppendLeaderPackage(leader), -4);
    }
    const int at = doc->AppendLeaderPackage(leader);
    EXPECT_EQ(at, leader + static_cast<int>(rec.size()));
    // Inside a block package inside a plain one.
    std::vector<Cgyz> block = {Package(kPackageBlock, 1 + static_cast<int>(rec.size()))};
    block.insert(block.end(), rec.begin(), rec.end());
    std::vector<Cgyz> outer = {Package(kPackagePlain, 1 + static_cast<int>(block.size()))};
    outer.insert(outer.end(), block.begin(), block.end());
    const int package = Append(*doc, outer);
    int key = 0;
    const int added = doc->InsertLeaderPackagesInPackage(package, key);
    EXPECT_GT(added, 0);
    // Both enclosing headers must grow by the inserted cells, the outer one from 11 and the block
    // from 10, or a walk by cell counts would end inside the new package.
    EXPECT_EQ(PrimCellCount(doc->Records() + package), static_cast<int>(outer.size()) + added);
    EXPECT_EQ(PrimCellCount(doc->Records() + package + 1), static_cast<int>(block.size()) + added);
    // The leader lies at package + 2, behind the two package headers. After the insertion it must
    // hold a key above 0, and the package found by that key starts just behind the leader's 9
    // cells.
    const int k = CellU16(doc->Records() + package + 2, kCellDimKey);
    EXPECT_GT(k, 0);
    EXPECT_EQ(doc->FindLeaderPackage(k, 0), package + 2 + static_cast<int>(rec.size()));
}

TEST(LeaderPackages, ExtentsComeFromTheExpansion)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = LeaderTestRecord(*doc, 2, 0, 0, 0, "");
    double x0, y0, z0, x1, y1, z1;
    doc->GetRecordExtents(rec.data(), &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    EXPECT_NEAR(x0, 0, 1e-9);
    EXPECT_NEAR(y0, 0, 1e-9);
    // The maximum comes from the box, 60 + 30 and 10 + 20, since the segments reach only (80, 20).
    // The minimum is the first point.
    EXPECT_NEAR(x1, 90, 1e-9);
    EXPECT_NEAR(y1, 30, 1e-9);
}

}  // namespace
