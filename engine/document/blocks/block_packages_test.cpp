/*
 * Checks how block definitions turn into packages in the drawing, and the checks that choose what
 * must be exploded. Definitions enter either raw, as ready cells, or by registering records
 * already in the drawing. Relinking a reference then expands its definition into a package behind
 * the records or, inside a plain package, right behind the reference. The two are tied only by a
 * key stored in both, so most tests read the key from the reference and follow it to the package.
 * Cell positions matter throughout: a line takes one cell, a circle and a block reference two, and
 * a package head counts itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/text/text_control_codes.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// ASSERT_TRUE needs a function returning void, hence the wrapper. A failure leaves only this
// helper; the calling test carries on and fails at its own later checks.
void DefineBlockCells(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

// The line is built in a loose cell and is not part of the document's records, so it can go into a
// definition without adding anything to the drawing.
Cgyz LineOf(CTovwinDoc& doc, double x1, double y1, double x2, double y2)
{
    Cgyz c{};
    doc.MakeLine(&c, x1, y1, x2, y2, 0, 0);
    return c;
}

// Registers the records from `start` on as the block the way the program's
// entry does: they are selected first and deselected after.
int Register(CTovwinDoc& doc, int start, const char* name, double bx, double by, double bz = 0, int space = 0)
{
    // Starts from an empty selection, so that a record before `start` left selected by earlier
    // work can't widen the block's box.
    doc.SelectAll(0, 0, 1);
    doc.ChangeFlagsFrom(start, kFlagSelected, 1);
    const int ok = doc.DefineBlock(start, name, bx, by, bz, space);
    doc.SelectAll(0, 0, 1);
    return ok;
}

// The live top-level packages of a kind.
std::vector<int> PackagesOf(CTovwinDoc& doc, int kind)
{
    std::vector<int> found;
    PrimWalk(doc.Records(), 0, doc.m_nUsedCells, PrimStep::IntoPlain, [&](int i) {
        const Cgyz* r = doc.Records() + i;
        if (PrimType(r) == kPrimPackage && CellU8(r, 16) == kind) found.push_back(i);
        return true;
    });
    return found;
}

TEST(BlockRegistration, RecordsAreCopiedRelativeToTheBasePointWithTheSelectionBox)
{
    auto doc = NewDoc();
    // Lies before `start` and must stay out of the block. If it were taken in, the box would begin
    // at x = 0 - 20 = -20 instead of 0.
    doc->AddLine(0, 0, 10, 0, 0, 0);
    const int start = doc->AddLine(20, 20, 30, 25, 0, 0);
    doc->AddCircle(40, 20, 5, 0, 0);
    ASSERT_EQ(Register(*doc, start, "Part", 20, 20), 1);
    ASSERT_EQ(doc->m_nBlocks, 1);
    const BlockDefinition* def = doc->GetBlockDefinition("PART");
    ASSERT_NE(def, nullptr);
    // One cell for the line and two for the circle. The end marker sits right behind them and is
    // not counted.
    ASSERT_EQ(def->Used(), 3);
    EXPECT_EQ(PrimType(def->Records() + 3), kPrimEnd);
    EXPECT_DOUBLE_EQ(CellF64(def->Records(), 16), 0);
    EXPECT_DOUBLE_EQ(CellF64(def->Records(), 32), 10);
    // The circle's centre x, 40 less the base point's 20.
    EXPECT_DOUBLE_EQ(CellF64(def->Records() + 1, 16), 20);
    // The records were selected while they were copied; the flag must not be carried into the
    // definition, or each placed copy would start out selected.
    EXPECT_EQ(CellU8(def->Records(), kCellFlag) & kFlagSelected, 0);
    // Box: x 0..25, y -5..5 relative to the base point.
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + 136), 0);
    // The circle sets this side: its lowest y is 20 - 5 = 15, less the base y of 20. Its right
    // edge gives the 25 below, 40 + 5 - 20.
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + 144), -5);
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + 112), 25);
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + 120), 5);
    EXPECT_EQ(LoadI32LE(def->header + 40) & 1, 0);
    // The records stay in the drawing.
    EXPECT_EQ(PrimType(doc->Records() + start), kPrimLine);

    // From the end marker nothing is copied: refused, the table as it was.
    EXPECT_EQ(Register(*doc, doc->m_nUsedCells, "Nothing", 0, 0), 0);
    EXPECT_EQ(doc->m_nBlocks, 1);
    // An empty name is refused as well, even though there are records to copy from index 0.
    EXPECT_EQ(doc->DefineBlock(0, "", 0, 0, 0, 0), 0);
}

TEST(BlockRegistration, ABlockThatWouldReferToItselfIsRefused)
{
    auto doc = NewDoc();
    const int start = doc->AddLine(0, 0, 1, 0, 0, 0);
    ASSERT_EQ(Register(*doc, start, "Self", 0, 0), 1);
    // A copy of the header's bytes, not a pointer to them, since the registration below works on
    // the same table entry and the comparison needs the state before it.
    const std::vector<uint8_t> before(doc->GetBlockDefinition("Self")->header,
                                      doc->GetBlockDefinition("Self")->header + kBlockDefinitionBytes);
    // Replacing it by records that hold a reference to itself.
    const int again = doc->AddBlockReference("Self", 5, 5, 0, 1, 1, 0);
    EXPECT_EQ(Register(*doc, again, "Self", 0, 0), 0);
    const BlockDefinition* def = doc->GetBlockDefinition("Self");
    ASSERT_NE(def, nullptr);
    // Still the one line cell; a reference would have taken two.
    EXPECT_EQ(def->Used(), 1);
    EXPECT_EQ(PrimType(def->Records()), kPrimLine);
    EXPECT_EQ(std::vector<uint8_t>(def->header, def->header + kBlockDefinitionBytes), before);
    EXPECT_EQ(doc->m_nBlocks, 1);

    // A new block through another one that refers to it.
    auto doc2 = NewDoc();
    const int inner = doc2->AddLine(0, 0, 1, 0, 0, 0);
    ASSERT_EQ(Register(*doc2, inner, "Outer", 0, 0), 1);
    // "Loop" holds "Outer", and "Outer" is replaced to hold "Loop": refused.
    DefineBlockCells(*doc2, "Loop", {});
    const int ref = doc2->AddBlockReference("Outer", 0, 0, 0, 1, 1, 0);
    // Replaces the empty "Loop" made above. This is allowed because "Outer" holds only a line at
    // this point, so no cycle arises yet.
    ASSERT_EQ(Register(*doc2, ref, "Loop", 0, 0), 1);
    const int back = doc2->AddBlockReference("Loop", 0, 0, 0, 1, 1, 0);
    // The cycle is indirect here: the new "Outer" would hold "Loop", which holds "Outer". Looking
    // only at the names directly inside the new records would not find it.
    EXPECT_EQ(Register(*doc2, back, "Outer", 0, 0), 0);
    EXPECT_EQ(doc2->GetBlockDefinition("Outer")->Used(), 1);
}

TEST(BlockRegistration, ReplacingABlockRebuildsExactlyTheDependentPackages)
{
    auto doc = NewDoc();
    DefineBlockCells(*doc, "B", {LineOf(*doc, 0, 0, 1, 0)});
    DefineBlockCells(*doc, "C", {LineOf(*doc, 0, 0, 0, 1)});
    std::vector<Cgyz> a(2);
    {
        // The reference to B is made in a scratch document and its two cells are copied out, so
        // the drawing under test gets no stray record. B has to be defined there too, but its
        // content doesn't matter.
        auto d = NewDoc();
        d->m_nBlocks = 0;
        DefineBlockCells(*d, "B", {});
        const int r = d->AddBlockReference("B", 100, 0, 0, 1, 1, 0);
        a.assign(d->Records() + r, d->Records() + r + 2);
    }
    DefineBlockCells(*doc, "A", a);
    // Widening from B to its holders goes through these lists. A is found as a holder of B only
    // when its list names B.
    doc->UpdateAllBlockReferenceLists();
    const int refA = doc->AddBlockReference("A", 0, 0, 0, 1, 1, 0);
    const int refB = doc->AddBlockReference("B", 0, 50, 0, 1, 1, 0);
    const int refC = doc->AddBlockReference("C", 0, 90, 0, 1, 1, 0);
    // Each package is appended behind the records, so the three reference indices stay valid while
    // the loop runs.
    for (int r : {refA, refB, refC}) ASSERT_GE(doc->RelinkBlockReference(r), 0);
    const int keyC = CellU16(doc->Records() + refC, kCellKey);
    const int packageC = doc->FindBlockPackage(keyC, 0);
    // Head and line of C's package as raw bytes, to show later that the package was left alone and
    // not merely rebuilt to something similar.
    const std::string cBefore = engine_test::Hex(doc->Records() + packageC, 2 * sizeof(Cgyz));

    // B becomes a line from (0,0) to (7,0).
    const int start = doc->AddLine(0, 0, 7, 0, 0, 0);
    // The lower-case name must replace "B" and not add a second block.
    ASSERT_EQ(Register(*doc, start, "b", 0, 0), 1);
    // Drops the records marked deleted, so package indices taken earlier are stale and are looked
    // up again by key. The references lie in front of all packages and keep their indices.
    doc->CompactRecords();
    const Cgyz* a0 = doc->Records();
    const int keyA = CellU16(a0 + refA, kCellKey), keyB = CellU16(a0 + refB, kCellKey);
    ASSERT_NE(keyA, 0);
    ASSERT_NE(keyB, 0);
    const int pa = doc->FindBlockPackage(keyA, 0), pb = doc->FindBlockPackage(keyB, 0);
    ASSERT_GE(pa, 0);
    ASSERT_GE(pb, 0);
    // A's package holds B's new line as a plain package placed at 100.
    EXPECT_EQ(PrimType(a0 + pa + 1), kPrimPackage);
    EXPECT_EQ(CellU8(a0 + pa + 1, 16), kPackagePlain);
    // A's package is its head, the head of the nested plain package, then B's line. The line ends
    // at 7 in B, and A places B at x = 100, which gives 107.
    EXPECT_DOUBLE_EQ(CellF64(a0 + pa + 2, 32), 107);
    EXPECT_DOUBLE_EQ(CellF64(a0 + pb + 1, 32), 7);
    EXPECT_DOUBLE_EQ(CellF64(a0 + pb + 1, 24), 50);
    // C keeps its key and its package.
    EXPECT_EQ(CellU16(a0 + refC, kCellKey), keyC);
    const int packageC2 = doc->FindBlockPackage(keyC, 0);
    ASSERT_GE(packageC2, 0);
    EXPECT_EQ(engine_test::Hex(a0 + packageC2, 2 * sizeof(Cgyz)), cBefore);
    // One for each reference: the old packages of A and B are gone rather than left beside the new
    // ones.
    EXPECT_EQ(PackagesOf(*doc, kPackageBlock).size(), 3u);
}

TEST(BlockPackages, SpaceIdentityPackageIsTheDefinitionMovedAndCarriesTheReferenceMarks)
{
    auto doc = NewDoc();
    std::vector<Cgyz> def = {LineOf(*doc, 1, 2, 3, 4)};
    Cgyz l3{};
    doc->MakeLine3D(&l3, 0, 0, 0, 1, 1, 1);
    def.push_back(l3);
    DefineBlockCells(*doc, "S", def);
    const int ref = doc->AddBlockReference3D("S", 10, 20, 30, 1, 1, 0, 0, 0, 1);
    ASSERT_GE(ref, 0);
    // Gives the reference a mark that differs from the default, so the check on the package head
    // below proves it was copied from here.
    SetCellU8(doc->m_Records.data() + ref, 13, 2);
    const int p = doc->RelinkBlockReference(ref);
    ASSERT_GE(p, 0);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(CellU8(a + p, 16), kPackageBlock);
    EXPECT_EQ(CellU8(a + p, 17), 1);
    // The head and the two lines, one cell each.
    EXPECT_EQ(PrimCellCount(a + p), 3);
    EXPECT_EQ(CellU16(a + p, kCellKey), CellU16(a + ref, kCellKey));
    EXPECT_EQ(CellU8(a + p, 13), 2);
    for (int k = 0; k < 2; ++k) {
        Cgyz moved = def[k];
        doc->MoveRecord(&moved, 10, 20, 30);
        // Compared byte for byte, not within a tolerance: without scaling or turning, the
        // expansion must give exactly what moving the record gives.
        EXPECT_EQ(engine_test::Hex(a + p + 1 + k, sizeof(Cgyz)), engine_test::Hex(&moved, sizeof(Cgyz))) << k;
    }
}

TEST(BlockPackages, LargePackagesCountOneAndEmptyBlocksStayUnlinked)
{
    auto doc = NewDoc();
    // With the head the package comes to 70001 cells, more than a head's count can hold.
    std::vector<Cgyz> many(70000, LineOf(*doc, 0, 0, 1, 1));
    DefineBlockCells(*doc, "Big", many);
    DefineBlockCells(*doc, "Empty", {});
    const int big = doc->AddBlockReference("Big", 0, 0, 0, 1, 1, 0);
    const int p = doc->RelinkBlockReference(big);
    ASSERT_GE(p, 0);
    // A head that can't state its true size counts only itself, so code stepping by the count
    // meets the lines one by one behind it. The real extent shows only in the used cells.
    EXPECT_EQ(PrimCellCount(doc->Records() + p), 1);
    EXPECT_EQ(doc->m_nUsedCells, p + 70001);

    const int used = doc->m_nUsedCells;
    const int empty = doc->AddBlockReference("Empty", 0, 0, 0, 1, 1, 0);
    ASSERT_GE(empty, 0);
    // A definition without cells is refused before anything is appended, and the reference's key
    // is set to 0. Only the reference's own two cells are added to the records.
    EXPECT_EQ(doc->RelinkBlockReference(empty), -1);
    EXPECT_EQ(CellU16(doc->Records() + empty, kCellKey), 0);
    EXPECT_EQ(doc->m_nUsedCells, used + 2);
}

TEST(BlockPackages, AFailedAllocationLeavesTheDocumentAsItWasWithTheReferenceUnlinked)
{
    std::vector<uint8_t> expected;
    // Builds a fresh document for each attempt, since an attempt that succeeds changes it.
    // `expected` is set here and read by the check after the attempt.
    auto setup = [&] {
        auto doc = NewDoc();
        std::vector<Cgyz> def;
        for (int k = 0; k < 300; ++k) def.push_back(LineOf(*doc, k, 0, k, 1));
        std::vector<Cgyz> poly = {Cell(kPrimExtPoly, 5), Cell(kPrimPolyline, 4)};
        // The polygon holds the same key as the hatch below, 3, which ties the two together. The
        // expansion has to give both a new key, so this definition takes it through more steps
        // than lines alone would.
        SetCellU16(&poly[0], 28, 3);
        for (auto c : {LineOf(*doc, 0, 0, 4, 0), LineOf(*doc, 4, 0, 4, 4), LineOf(*doc, 4, 4, 0, 0)}) poly.push_back(c);
        def.insert(def.end(), poly.begin(), poly.end());
        std::vector<Cgyz> hatch = {Cell(kPrimHatch, 2), Cell(75)};
        SetCellU16(&hatch[0], 18, 3);
        SetCellF64(&hatch[1], 32, 1);
        def.insert(def.end(), hatch.begin(), hatch.end());
        DefineBlockCells(*doc, "F", def);
        const int ref = doc->AddBlockReference("F", 3, 4, 0, 2, 2, 30);
        // A failed relink writes 0 into the reference's key. Starting from 0 lets the whole image
        // be compared without an exception for that field.
        SetCellU16(doc->m_Records.data() + ref, kCellKey, 0);
        expected = engine_test::Image(*doc);
        return doc;
    };
    const int failures = engine_test::ForEachFailingAllocation(
        setup, [](CTovwinDoc& doc) { return doc.RelinkBlockReference(0) >= 0; },
        [&](CTovwinDoc& doc, bool ok) {
            // A run that got through has gained a package and rightly differs from the image taken
            // before.
            if (ok) return;
            EXPECT_EQ(engine_test::Image(doc), expected);
        });
    // Without this the test would pass even if no allocation had ever been made to fail.
    EXPECT_GT(failures, 0);
}

TEST(BlockPackages, ExpansionsInsideAPlainPackageGrowEveryPackageAroundThem)
{
    auto doc = NewDoc();
    DefineBlockCells(*doc, "L", {LineOf(*doc, 0, 0, 1, 0)});
    std::vector<Cgyz> ref(2);
    {
        // The reference is made in the drawing only to get its cells, then deleted and compacted
        // away, so that the only reference left to link is the one inside the packages.
        const int r = doc->AddBlockReference("L", 5, 0, 0, 1, 1, 0);
        ref.assign(doc->Records() + r, doc->Records() + r + 2);
        SetCellU8(doc->m_Records.data() + r, kCellType, kPrimDeleted);
        doc->CompactRecords();
    }
    // Counts include the head: the inner package is its head and the two reference cells, 3; the
    // outer adds its own head and the last line, 5.
    std::vector<Cgyz> cells = {engine_test::Package(kPackagePlain, 5), engine_test::Package(kPackagePlain, 3)};
    cells.insert(cells.end(), ref.begin(), ref.end());
    cells.push_back(LineOf(*doc, 9, 9, 9, 8));
    const int outer = Append(*doc, cells);
    ASSERT_EQ(doc->RelinkBlockReferences("l", 0), 1);
    const Cgyz* a = doc->Records();
    // The expansion is two cells, a head and a line. Inserting it grows the inner package from 3
    // to 5, and the outer must grow by the same two, from 5 to 7, or its count would end before
    // its last line.
    EXPECT_EQ(PrimCellCount(a + outer), 7);
    EXPECT_EQ(PrimCellCount(a + outer + 1), 5);
    // Behind the two heads and the two reference cells, thus directly behind the reference.
    const Cgyz* head = a + outer + 4;
    EXPECT_EQ(PrimType(head), kPrimPackage);
    EXPECT_EQ(CellU8(head, 16), kPackageBlock);
    EXPECT_NE(CellU16(head, kCellKey), 0);
    EXPECT_EQ(CellU16(head, kCellKey), CellU16(a + outer + 2, kCellKey));
    EXPECT_DOUBLE_EQ(CellF64(head + 1, 16), 5);
    EXPECT_EQ(PrimType(a + outer + 6), kPrimLine);  // the line behind keeps its place in the package
}

TEST(BlockPackages, AnExpansionThatWouldOverfillItsPackageGoesBehindTheRecords)
{
    auto doc = NewDoc();
    std::vector<Cgyz> lines(1000, LineOf(*doc, 0, 0, 1, 1));
    DefineBlockCells(*doc, "Wide", lines);
    const int r = doc->AddBlockReference("Wide", 0, 0, 0, 1, 1, 0);
    std::vector<Cgyz> ref(doc->Records() + r, doc->Records() + r + 2);
    SetCellU8(doc->m_Records.data() + r, kCellType, kPrimDeleted);
    doc->CompactRecords();
    std::vector<Cgyz> cells = {engine_test::Package(kPackagePlain, 1)};
    cells.insert(cells.end(), ref.begin(), ref.end());
    cells.resize(65000, LineOf(*doc, 5, 5, 6, 6));
    // Set only after the filling: the head was made with a count of 1, and the cells were then
    // brought to 65000 in all.
    PrimSetCellCount(cells.data(), 65000);
    const int package = Append(*doc, cells);
    const int used = doc->m_nUsedCells;
    // The reference is the package's first member. Key 0 asks for a free key to be taken. The
    // expansion has 1001 cells, and 65000 + 1001 = 66001 is more than the head can count.
    const int at = doc->InsertBlockExpansion(package, package + 1, 0);
    ASSERT_EQ(at, used);
    // The package must not be touched at all; a count raised without the cells inside would make
    // it swallow the records behind it.
    EXPECT_EQ(PrimCellCount(doc->Records() + package), 65000);
    EXPECT_EQ(doc->m_nUsedCells, used + 1001);
    EXPECT_NE(CellU16(doc->Records() + at, kCellKey), 0);
    EXPECT_EQ(CellU16(doc->Records() + at, kCellKey), CellU16(doc->Records() + package + 1, kCellKey));
    // The key alone still leads to the expansion, although it lies outside the package that holds
    // its reference.
    EXPECT_EQ(doc->FindBlockPackage(CellU16(doc->Records() + at, kCellKey), package), at);
}

TEST(BlockPackages, KeptNestedReferencesArePlacedAndPackagesCopied)
{
    auto doc = NewDoc();
    DefineBlockCells(*doc, "Leaf", {LineOf(*doc, 0, 0, 1, 0)});
    const int r = doc->AddBlockReference("Leaf", 1, 2, 0, 2, 3, 10);
    std::vector<Cgyz> nested(doc->Records() + r, doc->Records() + r + 2);
    // A key left in the definition would name some unrelated package of the drawing, so the placed
    // copy must come out with 0.
    SetCellU16(&nested[0], kCellKey, 9);
    std::vector<Cgyz> def = {LineOf(*doc, 0, 0, 1, 0)};
    def.insert(def.end(), nested.begin(), nested.end());
    def.push_back(engine_test::Package(kPackagePlain, 2));
    def.push_back(LineOf(*doc, 0, 0, 0, 1));
    def.push_back(engine_test::Package(kPackageHatch, 2));
    def.push_back(LineOf(*doc, 5, 5, 6, 6));
    def.push_back(Cell(kPrimSymbol, 1));
    DefineBlockCells(*doc, "Holder", def);
    const int outer = doc->AddBlockReference("Holder", 100, 0, 0, 2, 2, 90);
    RecordArea out = doc->ExpandBlockReferenceKeepNested(doc->m_nBlocks, doc->m_Blocks.data(), doc->Records() + outer);
    ASSERT_TRUE(out);
    // One cell for the line, two for the reference and two for the plain package. The hatch
    // package and the symbol, the other three of the eight, are left out.
    ASSERT_EQ(out.count(), 5);
    const Cgyz* c = out.data();
    EXPECT_EQ(PrimType(c), kPrimLine);
    // The line's end (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (100,
    // 2).
    EXPECT_NEAR(CellF64(c, 32), 100, 1e-12);
    EXPECT_NEAR(CellF64(c, 40), 2, 1e-12);
    EXPECT_EQ(PrimType(c + 1), kPrimBlock);
    EXPECT_NEAR(CellF64(c + 1, 80), 100 - 4, 1e-12);  // (1, 2) scaled by 2, turned by 90
    EXPECT_NEAR(CellF64(c + 1, 88), 2, 1e-12);
    // Scales multiply, 2 * 2 = 4 and 3 * 2 = 6, while the angles add, 10 + 90 = 100.
    EXPECT_DOUBLE_EQ(CellF64(c + 1, 104), 4);
    EXPECT_DOUBLE_EQ(CellF64(c + 1, 112), 6);
    EXPECT_DOUBLE_EQ(CellF64(c + 1, 120), 100);
    EXPECT_EQ(CellU16(c + 1, kCellKey), 0);
    EXPECT_EQ(PrimType(c + 3), kPrimPackage);
    EXPECT_EQ(CellU8(c + 3, 16), kPackagePlain);
    EXPECT_EQ(PrimCellCount(c + 3), 2);
    EXPECT_NEAR(CellF64(c + 4, 16), 100, 1e-12);
    EXPECT_EQ(PrimType(c + 5), kPrimEnd);
}

TEST(BlockPackages, DocumentPackagesFollowThePlacedFamilyLinesOfHatches)
{
    struct Case {
        double sx, sy, direction, pitch, wantDirection, wantPitch;
    } cases[] = {
        {2, 2, 30, 1, 40, 2},           // equal scales: pitch times the scale, rotation added
        {2, 3, 0, 1, 10, 3},            // horizontal lines: the y scale sets the spacing
        {2, 3, 90, 1, 100, 2},          // vertical lines: the x scale
        {1, 2, 45, 1, 10 + 63.43494882292201, 2 / std::sqrt(5.0) * std::sqrt(2.0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sx << "," << k.sy << " at " << k.direction);
        auto doc = NewDoc();
        std::vector<Cgyz> def = {Cell(kPrimExtPoly, 5), Cell(kPrimPolyline, 4)};
        SetCellU16(&def[0], 28, 7);
        for (auto c : {LineOf(*doc, 0, 0, 4, 0), LineOf(*doc, 4, 0, 4, 4), LineOf(*doc, 4, 4, 0, 0)}) def.push_back(c);
        std::vector<Cgyz> hatch = {Cell(kPrimHatch, 3), Cell(75), Cell(84)};
        SetCellU16(&hatch[0], 18, 7);
        SetCellF64(&hatch[1], 16, 1);
        SetCellF64(&hatch[1], 32, k.pitch);
        SetCellF64(&hatch[1], 40, k.direction);
        SetCellF64(&hatch[2], 32, 1);
        SetCellF64(&hatch[2], 40, 1);
        def.insert(def.end(), hatch.begin(), hatch.end());
        DefineBlockCells(*doc, "H", def);
        // A hatch key already in use elsewhere: the package takes the lowest free one.
        std::vector<Cgyz> other = {Cell(kPrimHatch, 1)};
        // With key 1 taken by this hatch, the block's own 7 must become 2, in the hatch and in its
        // polygon alike.
        SetCellU16(&other[0], 18, 1);
        Append(*doc, other);
        const int ref = doc->AddBlockReference("H", 0, 0, 0, k.sx, k.sy, 10);
        // Builds the package without linking it, which is enough here as only the contents are
        // examined.
        const int p = doc->BuildBlockPackage(ref);
        ASSERT_GE(p, 0);
        // Past the package head and the five cells of the polygon.
        const Cgyz* h = doc->Records() + p + 1 + 5;
        ASSERT_EQ(PrimType(h), kPrimHatch);
        EXPECT_EQ(CellU16(h, 18), 2);
        EXPECT_EQ(CellU16(doc->Records() + p + 1, 28), 2);
        // Unequal scales bend the direction before the rotation of 10 is added. In the last case
        // 45 degrees is (1, 1), which becomes (1, 2), or 63.43 degrees, giving 73.43.
        EXPECT_NEAR(CellF64(h + 1, 40), k.wantDirection, 1e-9);
        // The spacing is the pitch times the area scale, divided by the stretch along the line. In
        // the last case the area scale is 1 * 2 = 2 and the stretch is sqrt(5) / sqrt(2), giving
        // about 1.265.
        EXPECT_NEAR(CellF64(h + 1, 32), k.wantPitch, 1e-9);
        // The point-and-sizes cell: both sizes by the x scale.
        EXPECT_NEAR(CellF64(h + 2, 32), std::fabs(k.sx), 1e-12);
        EXPECT_NEAR(CellF64(h + 2, 40), std::fabs(k.sx), 1e-12);
    }
}

TEST(BlockExplodeChecks, OptionBitsChooseTheRecordsThatMustBeExploded)
{
    auto doc = NewDoc();
    Cgyz ellipse[2] = {};
    doc->MakeEllipse(ellipse, 0, 0, 2, 1, 0, 0, 0);
    std::vector<Cgyz> coded(8), plain(8);
    ASSERT_GT(doc->MakeText(coded.data(), "A{\\sup\"2\"}", 0, 0, 0, 0, 0, nullptr, 0, 0), 0);
    ASSERT_GT(doc->MakeText(plain.data(), "plain", 0, 0, 0, 0, 0, nullptr, 0, 0), 0);
    // The buffers were made larger than needed; cut to the record's own count, no blank cells
    // follow the text in the definition.
    coded.resize(PrimCellCount(coded.data()));
    plain.resize(PrimCellCount(plain.data()));
    std::vector<Cgyz> run = plain;
    // The same text with only this byte changed, so a different answer from the plain text comes
    // from the byte alone.
    SetCellU8(run.data(), 66, 1);
    Cgyz hatch3 = Cell(kPrimHatch, 1);
    SetCellU8(&hatch3, 16, 3);
    Cgyz textPoly = Cell(kPrimExtPoly, 1);
    SetCellU8(&textPoly, 16, 1);

    struct Case {
        const char* what;
        std::vector<Cgyz> cells;
        int options;
        int want;
    } cases[] = {
        {"coded text", coded, 0x800, 1},
        {"plain text", plain, 0x800, 0},
        {"run text under 0x800 only tested for codes", run, 0x800 | 0x2000, 0},
        {"run text", run, 0x2000, 1},
        {"ellipse", {ellipse[0], ellipse[1]}, 0x8, 1},
        {"ellipse, other bits", {ellipse[0], ellipse[1]}, 0x2 | 0x4 | 0x10, 0},
        {"dimension", {Cell(kPrimDimension, 1)}, 0x2, 1},
        {"dimension by runs", {Cell(kPrimDimension, 1)}, 0x2000, 1},
        {"leader", {Cell(kPrimLeader, 1)}, 0x4, 1},
        {"polygon", {Cell(kPrimExtPoly, 1)}, 0x10, 1},
        {"text polygon", {textPoly}, 0x4000, 1},
        {"plain polygon under 0x4000", {Cell(kPrimExtPoly, 1)}, 0x4000, 0},
        {"block reference", {Cell(kPrimBlock, 2), Cell(64)}, 0x400, 1},
        {"image hatch", {hatch3}, 0x10000, 1},
        {"line hatch", {Cell(kPrimHatch, 1)}, 0x10000, 0},
        {"leader in a plain package", {engine_test::Package(kPackagePlain, 2), Cell(kPrimLeader, 1)}, 0x4, 1},
        {"leader in a nested plain package",
         {engine_test::Package(kPackagePlain, 3), engine_test::Package(kPackagePlain, 2), Cell(kPrimLeader, 1)}, 0x4,
         1},
        {"leader in a hatch package", {engine_test::Package(kPackageHatch, 2), Cell(kPrimLeader, 1)}, 0x4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto d = NewDoc();
        DefineBlockCells(*d, "X", k.cells);
        // The nested cases show how deep the search goes: a leader is found through one or two
        // plain packages, but not inside a hatch package.
        EXPECT_EQ(d->BlockDefinitionNeedsExplode(*d->GetBlockDefinition("X"), 0, k.options), k.want);
    }
    auto d = NewDoc();
    DefineBlockCells(*d, "None", {});
    // -1 sets every option bit, and an empty definition still has nothing to explode.
    EXPECT_EQ(d->BlockDefinitionNeedsExplode(*d->GetBlockDefinition("None"), 0, -1), 0);
}

TEST(TextControlCodes, SplitAtTheFirstCodeOnACharacterBoundary)
{
    struct Case {
        const char* text;
        int length;
        const char *before, *code, *after;
    } cases[] = {
        {"m{\\sup\"2\"}x", 9, "m", "{\\sup\"2\"}", "x"},
        {"{\\b\"bold\"}{\\i\"it\"}", 10, "", "{\\b\"bold\"}", "{\\i\"it\"}"},
        {"no code", 0, "no code", "", ""},
        {"{\\open \"but\" never closed", 0, "{\\open \"but\" never closed", "", ""},
        // 0x95 0x7B is one double-byte character, its trail byte no brace.
        {"\x95{\\x\"1\"}", 0, "\x95{\\x\"1\"}", "", ""},
        {"\x95\x5C{\\x\"1\"}", 7, "\x95\x5C", "{\\x\"1\"}", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Filled beforehand, so an output left unwritten shows up, also where no code is found and
        // the last two must come back empty.
        std::string before = "junk", code = "junk", after = "junk";
        // The result is the length of the code in bytes, not its position: {\sup"2"} is 9 although
        // it starts at 1. 0 means no complete code, and then the whole text is in `before`.
        EXPECT_EQ(SplitTextControlCode(k.text, before, code, after), k.length);
        EXPECT_EQ(before, k.before);
        EXPECT_EQ(code, k.code);
        EXPECT_EQ(after, k.after);
    }
    std::string name, value;
    EXPECT_EQ(SplitCodeNameValue("{\\sup\"2\"}", name, value), 1);
    EXPECT_EQ(name, "sup");
    EXPECT_EQ(value, "2");
    // A code without its closing brace gives -1, and the name still held from the call above must
    // be cleared rather than kept.
    EXPECT_EQ(SplitCodeNameValue("{\\sup", name, value), -1);
    EXPECT_TRUE(name.empty());
}

}  // namespace
