/*
 * Builds small record arrays in memory and checks the document calls that cut, find or rename the
 * ties between records: block and dimension keys, hatch numbers, dimension ids and block names.
 * Each test appends cells in a fixed layout, makes the call, then reads the array back by cell
 * index, so the expected indices depend on the order of the appended cells. Where a call takes
 * cells out, later records move down and the checks use their new places. Return values are
 * checked as well, since they carry the counts or the found index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records/block_table.h"
#include "engine/document/record_test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::Keyed;
using engine_test::NewDoc;
using engine_test::Package;

TEST(LinkUnlinking, BlocksLoseKeysAndPackagesAtEveryLevel)
{
    // The plain package at 3 spans cells 3 to 6 and the block package inside it spans 5 and 6. The
    // two block packages therefore meet different ends: the one at the top level is only marked
    // deleted, the nested one leaves the array.
    auto doc = NewDoc();
    Append(*doc, {Keyed(kPrimBlock, 4),                 // 0
                  Package(kPackageBlock, 2, 4),         // 1: deleted in place
                  Cell(kPrimLine),                      // 2
                  Package(kPackagePlain, 4),            // 3: entered
                  Keyed(kPrimBlock, 5),                 // 4
                  Package(kPackageBlock, 2, 5),         // 5: removed
                  Cell(kPrimPoint),                     // 6
                  Keyed(kPrimDimension, 7)});           // 7: other families untouched
    const int used = doc->m_nUsedCells;
    EXPECT_EQ(doc->UnlinkBlocks(0), 1);
    const Cgyz* r = doc->Records();
    EXPECT_EQ(CellU16(r, kCellKey), 0);
    EXPECT_EQ(PrimType(r + 1), kPrimDeleted);
    EXPECT_EQ(PrimCellCount(r + 1), 2);
    // The plain package had 4 cells and lost the nested package's 2, so its own count must shrink
    // with it; a stale 4 would make it swallow the dimension that follows.
    EXPECT_EQ(PrimCellCount(r + 3), 2);
    EXPECT_EQ(CellU16(r + 4, kCellKey), 0);
    // The dimension stood at 7 and has moved down by the two removed cells.
    EXPECT_EQ(PrimType(r + 5), kPrimDimension);
    EXPECT_EQ(CellU16(r + 5, kCellDimKey), 7);
    // Just the nested package shortens the array. The one deleted in place still takes up its 2
    // cells, so 8 used cells become 6.
    EXPECT_EQ(doc->m_nUsedCells, used - 2);
}

TEST(LinkUnlinking, DimensionsEnterBlockPackagesButBlocksDoNot)
{
    auto doc = NewDoc();
    // The block package covers cells 0 to 4 with its 4 cells counted from 0, so the dimension
    // package at 2 and 3 is nested and gets removed rather than marked.
    Append(*doc, {Package(kPackageBlock, 4, 9), Keyed(kPrimDimension, 2), Package(kPackageDimension, 2, 2),
                  Cell(kPrimLine), Keyed(kPrimDimension, 3)});
    EXPECT_EQ(doc->UnlinkDimensions(0), 1);
    const Cgyz* r = doc->Records();
    EXPECT_EQ(PrimCellCount(r), 2);
    EXPECT_EQ(CellU16(r + 1, kCellDimKey), 0);
    // This is the dimension with key 3, which stood at 4 before the two cells went.
    EXPECT_EQ(CellU16(r + 2, kCellDimKey), 0);
    EXPECT_EQ(CellU16(r, kCellKey), 9);  // the block package keeps its own key
}

TEST(LinkUnlinking, LookupsByKeyFromAStart)
{
    auto doc = NewDoc();
    Cgyz polygon = Keyed(kPrimExtPoly, 3);
    // The polygon holds the hatch number at byte 28 and the hatch holds its own at byte 18. The
    // shared 8 ties them together, while key 3 ties the polygon to its hatch package.
    SetCellU16(&polygon, 28, 8);
    Cgyz hatch = Cell(kPrimHatch);
    SetCellU16(&hatch, 18, 8);
    Append(*doc, {Package(kPackagePlain, 3), polygon, Package(kPackageHatch, 1, 3), hatch,
                  Keyed(kPrimBlock, 5), Package(kPackageBlock, 1, 5)});
    // The lookups run while this table is filled, against one unchanged document. Results are cell
    // indices, with -1 for nothing found, except for the type checks, which give 1 or 0. Cells 1
    // and 2 lie inside the plain package, so finding them shows that the key lookups go into
    // packages.
    struct Case {
        const char* what;
        int got, want;
    } cases[] = {
        {"hatch package", doc->FindHatchPackage(3, 0), 2},
        {"polygon by key", doc->FindExtPolyByKey(3, 0), 1},
        {"hatch", doc->FindHatchByKey(8, 0), 3},
        {"polygon by hatch number", doc->FindExtPolyByHatchNo(8, 0), 1},
        {"from beyond", doc->FindExtPolyByHatchNo(8, 2), -1},
        {"key 0", doc->FindHatchByKey(0, 0), -1},
        {"negative start", doc->FindHatchByKey(8, -1), -1},
        {"start past the end", doc->FindHatchByKey(8, doc->m_nUsedCells), -1},
        {"polygon's hatch", doc->FindLinkedRecord(doc->Records() + 1), 3},
        {"block package's reference", doc->FindLinkedRecord(doc->Records() + 5), 4},
        {"a reference has none", doc->FindLinkedRecord(doc->Records() + 4), -1},
        {"type at the top", doc->ContainsRecordType(kPrimHatch, 0, 0), 1},
        {"type only inside", doc->ContainsRecordType(kPrimExtPoly, 0, 0), 0},
        {"type inside", doc->ContainsRecordType(kPrimExtPoly, 1, 0), 1},
        {"type after the start", doc->ContainsRecordType(kPrimHatch, 1, 4), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A pattern hatch with its name cell.
std::vector<Cgyz> PatternHatch(const char* name, int key)
{
    std::vector<Cgyz> cells = {Cell(kPrimHatch, 4), Cell(76), Cell(77), Cell(78)};
    SetCellU8(&cells[0], 16, 1);
    SetCellU16(&cells[0], 18, static_cast<uint16_t>(key));
    // The name goes into the fourth cell from byte 16, without its terminator. It has to fit in
    // the rest of that cell, which is the last one in the vector.
    std::memcpy(CellBytes(&cells[3]) + 16, name, std::strlen(name));
    return cells;
}

TEST(LinkUnlinking, HatchPatternUsage)
{
    auto doc = NewDoc();
    auto brick = PatternHatch("Brick", 4);
    auto tiles = PatternHatch("TILES", 6);
    Append(*doc, brick);
    Append(*doc, tiles);
    Cgyz polygon = Cell(kPrimExtPoly);
    // Number 6 is the one given to the TILES hatch, so that pattern counts as used by a polygon
    // (2), while Brick is merely present (1).
    SetCellU16(&polygon, 28, 6);
    Append(*doc, {polygon});
    EXPECT_EQ(doc->HatchPatternUsage("BRICK"), 1);  // no polygon refers to it
    EXPECT_EQ(doc->HatchPatternUsage("tiles"), 2);
    EXPECT_EQ(doc->HatchPatternUsage("stone"), 0);
    EXPECT_EQ(doc->HatchPatternUsage(""), 0);
}

// Two pairs start out sharing id 7, and the renumbering has to give each pair an id of its own.
TEST(LinkUnlinking, DimensionIdsFollowTheFirstHoles)
{
    auto doc = NewDoc();
    auto withDim = [](Cgyz c, int id) {
        SetCellU16(&c, kCellDimId, static_cast<uint16_t>(id));
        return c;
    };
    // A dimension with its text, an element and its text, a lonely element.
    std::vector<Cgyz> cells = {withDim(Cell(kPrimDimension, 5), 7), Cell(kKindDimLine)};
    std::vector<Cgyz> text(4);
    text[0] = Cell(kPrimText, 4);
    for (int i = 1; i < 4; ++i) text[static_cast<std::size_t>(i)] = Cell(kKindContinue);
    cells.insert(cells.end(), text.begin(), text.end());
    cells.push_back(withDim(Cell(kPrimLine), 7));
    // The id is set after the first copy of the text went in, so the dimension's own text at 2
    // starts without it and just the element's text at 7 carries 7.
    text[0] = withDim(text[0], 7);
    cells.insert(cells.end(), text.begin(), text.end());
    cells.push_back(withDim(Cell(kPrimCircle, 2), 9));
    cells.push_back(Cell(kKindContinue));
    Append(*doc, cells);
    EXPECT_EQ(doc->RenumberDimIds(0), 2);  // each pair once
    const Cgyz* r = doc->Records();
    const int dimension = CellU16(r, kCellDimId);
    EXPECT_EQ(dimension, 1);  // ids 7 and 9 are in use: the lowest hole
    EXPECT_EQ(CellU16(r + 2, kCellDimId), dimension);  // its text
    const int element = CellU16(r + 6, kCellDimId);
    // The first pair has just taken 1, so the next free id is 2.
    EXPECT_EQ(element, 2);
    EXPECT_EQ(CellU16(r + 7, kCellDimId), element);
    EXPECT_EQ(CellU16(r + 11, kCellDimId), 0);  // no partner
}

TEST(LinkUnlinking, RenamingBlockReferencesInTheDrawingAndInABlock)
{
    auto doc = NewDoc();
    // A reference takes two cells here, as its long name is written through the head's pointer.
    // The copy below is renamed on its own, which leaves the first as Door.
    std::vector<Cgyz> refs = {Cell(kPrimBlock, 2), Cell(kKindContinue)};
    doc->SetRecordLongName(refs.data(), "Door");
    std::vector<Cgyz> other = refs;
    doc->SetRecordLongName(other.data(), "Window");
    Append(*doc, refs);
    Append(*doc, {Package(kPackagePlain, 3)});
    Append(*doc, refs);
    Append(*doc, other);
    // The two hits are the reference at 0 and the one at 3 inside the plain package. The search
    // ignores case, and Window is left alone.
    EXPECT_EQ(doc->RenameBlockReferences("DOOR", "Gate", 0), 2);
    char name[300];
    EXPECT_STREQ(doc->GetRecordLongName(doc->Records() + 3, name), "Gate");
    EXPECT_STREQ(doc->GetRecordLongName(doc->Records() + 5, name), "Window");
    // Starting at 3 passes over the reference at 0, which keeps the name Gate, so one is renamed.
    EXPECT_EQ(doc->RenameBlockReferences("Gate", "Door", 3), 1);

    BlockDefinition block;
    ASSERT_TRUE(block.cells.Allocate(5));
    // The array is cleared first so that the cells behind the end marker hold no stray bytes.
    std::memset(block.Records(), 0, 5 * sizeof(Cgyz));
    block.Records()[0] = refs[0];
    block.Records()[1] = refs[1];
    block.Records()[2] = Cell(kPrimEnd);
    block.SetUsed(2);
    EXPECT_EQ(doc->RenameBlockReferencesInBlock("door", "Porch", block), 1);
    EXPECT_STREQ(doc->GetRecordLongName(block.Records(), name), "Porch");
}

}  // namespace
