/*
 * Checks copying a package under a placement, removing block packages by name, renaming
 * references, marking layers and renumbering link keys. The tests build small cell lists by hand,
 * store them as definitions or append them to the drawing, and then read results at fixed cell
 * positions, so inserting a cell into a list shifts the indexes checked below it. References are
 * made by the document itself, which also leaves them in the drawing. Tests that need an exact
 * record layout therefore empty the drawing before appending their own cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;
using engine_test::Package;

// A failed assertion here leaves the helper but not the calling test, which runs on without the
// definition.
void DefineBlockWith(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

Cgyz LineCell(CTovwinDoc& doc, double x1, double y1, double x2, double y2)
{
    Cgyz c = {};
    doc.MakeLine(&c, x1, y1, x2, y2, 0, 0);
    return c;
}

// The reference is added to the drawing and its two cells are copied from there; the original
// stays behind. The key is written to the copy alone.
std::vector<Cgyz> RefCells(CTovwinDoc& doc, const char* name, double x, double y, double s, double angle, int key)
{
    Cgyz cells[2] = {};
    const int at = doc.AddBlockReference(name, x, y, 0, s, s, angle);
    EXPECT_GE(at, 0);
    std::vector<Cgyz> c(doc.Records() + at, doc.Records() + at + 2);
    (void)cells;
    SetCellU16(c.data(), kCellKey, static_cast<uint16_t>(key));
    return c;
}

TEST(BlockPackageCopy, KeepsNestedReferencesPlacedAndLeavesOutOtherKinds)
{
    auto doc = NewDoc();
    DefineBlockWith(*doc, "Leaf", {LineCell(*doc, 0, 0, 1, 0)});
    std::vector<Cgyz> def;
    def.push_back(Package(kPackagePlain, 0));  // count set below
    def.push_back(LineCell(*doc, 0, 0, 1, 0));
    // Key 7 has no block package here; it is set so that the copy can be seen to drop it.
    auto ref = RefCells(*doc, "Leaf", 1, 0, 2, 30, 7);
    def.insert(def.end(), ref.begin(), ref.end());
    def.push_back(Package(kPackagePlain, 2));
    def.push_back(LineCell(*doc, 0, 1, 1, 1));
    // This package must vanish with its line, unlike the plain one before it whose line is kept.
    // The symbol is dropped too, and the one-cell overlay leads straight on to the polygon.
    def.push_back(Package(kPackageBlock, 2));
    def.push_back(LineCell(*doc, 5, 5, 6, 6));
    def.push_back(Cell(kPrimSymbol, 1));
    def.push_back(Cell(kPrimOverlay, 1));
    // A polygon with its hatch; the hatch's kind-84 cell moves with it.
    Cgyz poly[4] = {Cell(kPrimExtPoly, 4), LineCell(*doc, 0, 0, 1, 0), LineCell(*doc, 1, 0, 1, 1),
                    LineCell(*doc, 1, 1, 0, 0)};
    // The number 3 here and in the hatch's own cell is what ties the two together.
    SetCellU16(&poly[0], 28, 3);
    def.insert(def.end(), poly, poly + 4);
    Cgyz hatch[2] = {Cell(kPrimHatch, 2), Cell(84)};
    SetCellU16(&hatch[0], 18, 3);
    SetCellF64(&hatch[1], 16, 1);
    SetCellF64(&hatch[1], 32, 2);
    def.insert(def.end(), hatch, hatch + 2);
    // The head must span all 16 cells; with its first count of 0 the copy would find no children.
    PrimSetCellCount(def.data(), static_cast<int>(def.size()));
    DefineBlockWith(*doc, "Host", def);

    Matrix3 m3;
    Matrix4 m4;
    Matrix3Identity(&m3);
    Matrix4Identity(&m4);
    doc->MakeInsertMatrix(&m3, 10, 0, 0, 1, 1, 90);
    RecordArea out;
    // Deliberately small: the first append already needs more than 8 cells, so the copy has to
    // grow the area.
    ASSERT_TRUE(out.Allocate(8));
    const int written =
        doc->CopyPackageTransformed(doc->m_Blocks[1], 0, out, m3, m4, 10, 0, 0, 1, 1, 90, 0, 0, 1, 0);
    ASSERT_EQ(written, out.count());
    const Cgyz* head = out.data();
    EXPECT_EQ(CellU8(head, 16), 0);
    EXPECT_EQ(PrimCellCount(head), written);
    std::vector<uint8_t> types;
    // A package is stepped over by its head alone, so its children are listed as well; other
    // records are passed whole.
    for (int i = 1; i < written;) {
        types.push_back(PrimType(out.data() + i));
        i += PrimType(out.data() + i) == kPrimPackage ? 1 : PrimCellCount(out.data() + i);
    }
    EXPECT_EQ(types, (std::vector<uint8_t>{kPrimLine, kPrimBlock, kPrimPackage, kPrimLine, kPrimExtPoly,
                                            kPrimHatch}));
    const Cgyz* nested = out.data() + 2;
    // The reference at (1, 0) turned by 90 and moved by 10 lands at (10, 1); its scale stays 2 x 1
    // and its angle becomes 30 + 90 = 120.
    EXPECT_NEAR(CellF64(nested, 80), 10, 1e-9);
    EXPECT_NEAR(CellF64(nested, 88), 1, 1e-9);
    EXPECT_NEAR(CellF64(nested, 104), 2, 1e-9);
    EXPECT_NEAR(CellF64(nested, 120), 120, 1e-9);
    EXPECT_EQ(CellU16(nested, kCellKey), 0);
    // The 12 cells written end with the hatch at 10 and 11; its four-cell polygon starts at 6,
    // which is 4 before the hatch.
    const Cgyz* copiedHatch = out.data() + written - 2;
    ASSERT_EQ(PrimType(copiedHatch), kPrimHatch);
    EXPECT_NEAR(CellF64(copiedHatch + 1, 16), 10, 1e-9);  // (1, 0) turned and moved
    EXPECT_NEAR(CellF64(copiedHatch + 1, 24), 1, 1e-9);
    EXPECT_NE(CellU16(copiedHatch, 18), 0);
    EXPECT_EQ(CellU16(copiedHatch - 4, 28), CellU16(copiedHatch, 18));

    // A package of nothing copyable gives 0 and leaves the output as it was.
    DefineBlockWith(*doc, "Hollow", {Package(kPackagePlain, 2), Cell(kPrimSymbol, 1)});
    // The head is appended before the children are looked at, so the count shows that it was taken
    // back again.
    const int before = out.count();
    EXPECT_EQ(doc->CopyPackageTransformed(doc->m_Blocks[2], 0, out, m3, m4, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(out.count(), before);
}

TEST(BlockCompanions, BlockPackagesOfListedNamesLeaveThePackage)
{
    auto doc = NewDoc();
    DefineBlockWith(*doc, "A", {LineCell(*doc, 0, 0, 1, 0)});
    DefineBlockWith(*doc, "B", {LineCell(*doc, 0, 0, 1, 0)});
    doc->m_nUsedCells = 0;
    SetCellU8(doc->Records(), kCellType, kPrimEnd);
    doc->m_nRecordCount = 0;
    // The 9 cells are the head and four pairs; the line appended last lies outside the package.
    std::vector<Cgyz> cells = {Package(kPackagePlain, 9)};
    auto a = RefCells(*doc, "A", 0, 0, 1, 0, 5);
    auto b = RefCells(*doc, "B", 0, 0, 1, 0, 6);
    // Making the two references put them in the drawing. Both counts and the end marker are reset
    // so that the appended package starts at cell 0.
    doc->m_nUsedCells = 0;
    doc->m_nRecordCount = 0;
    SetCellU8(doc->Records(), kCellType, kPrimEnd);
    cells.insert(cells.end(), a.begin(), a.end());
    cells.push_back(Package(kPackageBlock, 2, 5));
    cells.push_back(LineCell(*doc, 0, 0, 1, 0));
    cells.insert(cells.end(), b.begin(), b.end());
    cells.push_back(Package(kPackageBlock, 2, 6));
    cells.push_back(LineCell(*doc, 0, 0, 1, 0));
    cells.push_back(LineCell(*doc, 0, 0, 2, 0));
    ASSERT_EQ(engine_test::Append(*doc, cells), 0);
    // Lower case on purpose, to match the block "A".
    std::vector<platform::CString> names = {platform::CString("a")};
    EXPECT_EQ(doc->RemoveBlockPackagesInPackage(0, names), 2);
    const Cgyz* r = doc->Records();
    // Two cells leave: the head goes from 9 to 7 and the drawing from 10 to 8.
    EXPECT_EQ(PrimCellCount(r), 7);
    EXPECT_EQ(doc->m_nUsedCells, 8);
    EXPECT_EQ(CellU16(r + 1, kCellKey), 0);
    // B's reference moves from 5 to 3 and its package from 7 to 5, still joined by key 6.
    EXPECT_EQ(PrimType(r + 3), kPrimBlock);
    EXPECT_EQ(CellU16(r + 3, kCellKey), 6);
    EXPECT_EQ(CellU8(r + 5, 16), kPackageBlock);
    EXPECT_EQ(PrimType(r + 8), kPrimEnd);
}

TEST(BlockCompanions, RenamesReachRecordsAndDefinitions)
{
    auto doc = NewDoc();
    DefineBlockWith(*doc, "Old", {LineCell(*doc, 0, 0, 1, 0)});
    // The reference this leaves in the drawing at cell 0 is the one the first rename is checked
    // on.
    auto inner = RefCells(*doc, "Old", 0, 0, 1, 0, 0);
    DefineBlockWith(*doc, "Holder", inner);
    doc->m_BlockRenameOld = {"OLD"};
    doc->m_BlockRenameNew = {"Fresh"};
    doc->m_nBlockRenames = 1;
    EXPECT_EQ(doc->ApplyBlockRenamesToRecords(0), 1);
    char name[kLongNameBufferBytes];
    ASSERT_TRUE(doc->GetRecordLongName(doc->Records(), name));
    EXPECT_STREQ(name, "Fresh");
    EXPECT_EQ(doc->RenameReferencesInDefinitions("old", "Fresh", 0), 1);
    ASSERT_TRUE(doc->GetRecordLongName(doc->m_Blocks[1].Records(), name));
    EXPECT_STREQ(name, "Fresh");
    // There are two definitions, so starting at 2 leaves nothing to rename.
    EXPECT_EQ(doc->RenameReferencesInDefinitions("old", "Fresh", 2), 0);
}

TEST(BlockCompanions, LayersOfDefinitionsAreMarkedInUse)
{
    auto doc = NewDoc();
    Cgyz line = LineCell(*doc, 0, 0, 1, 0);
    PrimSetLayer(77, &line);
    // The line lies inside a package, so layer 77 is reached only if the walk enters packages.
    DefineBlockWith(*doc, "L", {Package(kPackagePlain, 2), line});
    DefineBlockWith(*doc, "Empty", {});
    // Cleared beforehand, so that a flag found set later comes from the marking.
    for (int l = 0; l < kLayerTableEntries; ++l) doc->LayerEntry(l)[layer_entry::kFlags] &= ~kLayerInUse;
    EXPECT_EQ(doc->MarkBlockLayersUsed("Empty"), 1);
    EXPECT_EQ(doc->MarkBlockLayersUsed("Nowhere"), 1);
    EXPECT_EQ(doc->MarkAllBlockLayersUsed(), 0);
    EXPECT_TRUE(doc->LayerEntry(77)[layer_entry::kFlags] & kLayerInUse);
    EXPECT_FALSE(doc->LayerEntry(78)[layer_entry::kFlags] & kLayerInUse);
}

TEST(BlockCompanions, RenumberingKeepsPairsAndUnlinksOrphans)
{
    auto doc = NewDoc();
    DefineBlockWith(*doc, "K", {LineCell(*doc, 0, 0, 1, 0)});
    auto paired = RefCells(*doc, "K", 0, 0, 1, 0, 900);
    // Removes the reference left by the helper, so that the pair starts at cell 0.
    doc->m_nUsedCells = 0;
    doc->m_nRecordCount = 0;
    SetCellU8(doc->Records(), kCellType, kPrimEnd);
    std::vector<Cgyz> cells = paired;
    cells.push_back(Package(kPackageBlock, 2, 900));
    cells.push_back(LineCell(*doc, 0, 0, 1, 0));
    cells.push_back(Package(kPackageBlock, 2, 901));  // no reference names it
    cells.push_back(LineCell(*doc, 0, 0, 1, 0));
    ASSERT_EQ(engine_test::Append(*doc, cells), 0);
    EXPECT_EQ(doc->RenumberLinkKeys(0), 0);
    const Cgyz* r = doc->Records();
    // Checked before the equality, since a pair unlinked to 0 on both sides would be equal too.
    EXPECT_NE(CellU16(r, kCellKey), 0);
    EXPECT_EQ(CellU16(r, kCellKey), CellU16(r + 2, kCellKey));
    EXPECT_EQ(CellU16(r + 4, kCellKey), 0);
}

}  // namespace
