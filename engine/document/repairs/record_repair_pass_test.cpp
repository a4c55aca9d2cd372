/*
 * Builds small documents in memory, runs RepairRecords over them and checks what is left in the
 * main array, the tables and the block definitions. The helpers only make cells; Append or
 * RepairPassDefine puts them into a document, and the index from Append is used to find the record
 * again after the repair. That works because a deleted main-array record keeps its place as
 * kPrimDeleted until CompactRecords closes the gaps. Inside packages and block definitions the
 * cells do close up, so those tests look at shifted positions. The last test takes the longer way,
 * from a drawing file on disk through OnOpenDocument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// The centre (10, 20) goes into the first cell, radius and angles into the second. The tests read
// the angles back at 88 and 96 from the first cell, which are 24 and 32 of the second, a cell
// being 64 bytes.
std::vector<Cgyz> RepairPassArcCells(double r, double start, double end)
{
    std::vector<Cgyz> c = {Cell(kPrimArc, 2), Cell(kKindContinue)};
    SetCellF64(&c[0], 16, 10);
    SetCellF64(&c[0], 24, 20);
    SetCellF64(&c[1], 16, r);
    SetCellF64(&c[1], 24, start);
    SetCellF64(&c[1], 32, end);
    SetCellU8(&c[0], kCellLineType, 1);
    SetCellU8(&c[0], kCellWidth, 1);
    return c;
}

// One cell holds the whole line, start at 16 and 24, end at 32 and 40. Passing the same point
// twice gives the line of no length that several tests need.
Cgyz RepairPassLineCell(double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    SetCellU8(&c, kCellLineType, 1);
    SetCellU8(&c, kCellWidth, 1);
    return c;
}

// gtest allows ASSERT_TRUE only in a function that returns void. A failure leaves this helper
// alone; the calling test runs on.
void RepairPassDefine(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

// The name need not belong to a definition yet, or ever: "LoopA" is referred to before it is
// defined and "Nowhere" never is. Offsets 104 and 112 lie past the first 64-byte cell, at 40 and
// 48 of the second, so both cells must sit side by side in memory when they are written.
std::vector<Cgyz> RepairPassRef(CTovwinDoc& doc, const char* name)
{
    std::vector<Cgyz> c = {Cell(kPrimBlock, 2), Cell(kKindContinue)};
    SetCellF64(&c[0], 104, 1);
    SetCellF64(&c[0], 112, 1);
    SetCellU8(&c[0], kCellLineType, 1);
    SetCellU8(&c[0], kCellWidth, 1);
    doc.SetRecordLongName(c.data(), name);
    return c;
}

TEST(RecordRepairPass, ArcsBecomeCirclesLinesOrGoByTheirSpan)
{
    ScopedEngineSettings settings;
    // The fate of each arc below hangs on these two limits, so they are fixed here: 1e-4 degrees
    // for the sweep and 1e-6 for lengths.
    engineSettings.m_dAngleTolerance = 1e-4;
    engineSettings.m_dTolerance = 1e-6;
    auto doc = NewDoc();
    // The sweep is 359.99998 degrees, 0.00002 short of a full turn and so within the angle
    // tolerance: a circle is expected.
    const int nearlyFull = Append(*doc, RepairPassArcCells(5, 0.00001, 359.99999));
    // The sweep of 0.00001 degrees is below the tolerance, but at radius 1000 the chord is about
    // 0.00017, well above 1e-6, so a line remains.
    const int flat = Append(*doc, RepairPassArcCells(1000, 10, 10.00001));
    // This has the same sweep at radius 0.001, which gives a chord of about 1.7e-10. That is too
    // short even for a line, and the record goes.
    const int tiny = Append(*doc, RepairPassArcCells(0.001, 10, 10.00001));
    const int wide = Append(*doc, RepairPassArcCells(5, -90, 45));
    // Both angles are more than a turn up and come down by 360, to 40 and 90.
    const int wrapped = Append(*doc, RepairPassArcCells(5, 400, 450));
    doc->RepairRecords(0, 0);
    Cgyz* a = doc->Records();

    EXPECT_EQ(PrimType(a + nearlyFull), kPrimCircle);
    EXPECT_EQ(CellF64(a + nearlyFull, 88), 0.0);
    EXPECT_EQ(CellF64(a + nearlyFull, 96), 360.0);

    ASSERT_EQ(PrimType(a + flat), kPrimLine);
    // The line needs one cell where the arc had two. The second must stay as a deleted cell of its
    // own, or the indexes of the later records would no longer fit.
    EXPECT_EQ(PrimCellCount(a + flat), 1);
    EXPECT_EQ(PrimType(a + flat + 1), kPrimDeleted);
    EXPECT_NEAR(CellF64(a + flat, 16), 10 + 1000 * std::cos(10 * M_PI / 180), 1e-9);
    EXPECT_NEAR(CellF64(a + flat, 24), 20 + 1000 * std::sin(10 * M_PI / 180), 1e-9);

    EXPECT_EQ(PrimType(a + tiny), kPrimDeleted);
    // -90 lies outside -A .. 360 + A: brought into 0..360.
    EXPECT_EQ(PrimType(a + wide), kPrimArc);
    // Only the start moves, -90 + 360 = 270. The sweep is unchanged: 45 - 270 + 360 = 135, as 45 -
    // (-90) was before.
    EXPECT_DOUBLE_EQ(CellF64(a + wide, 88), 270.0);
    EXPECT_DOUBLE_EQ(CellF64(a + wide, 96), 45.0);
    EXPECT_DOUBLE_EQ(CellF64(a + wrapped, 88), 40.0);
    EXPECT_DOUBLE_EQ(CellF64(a + wrapped, 96), 90.0);
}

TEST(RecordRepairPass, LinesOfNoLengthGoOnlyWithTheirBit)
{
    auto doc = NewDoc();
    const int zero = Append(*doc, {RepairPassLineCell(3, 3, 3, 3)});
    const int good = Append(*doc, {RepairPassLineCell(0, 0, 3, 3)});
    // The extra bits 0x18 must be gone after the repairs while the selection survives, which the
    // last check of this test compares.
    SetCellU8(doc->Records() + good, kCellFlag, 0x18 | kFlagSelected);
    // The first argument is a set of bits. With 0x2 the zero line must stay and no notice may be
    // raised; the second run with 0x1 takes it out. The indexes hold for both runs.
    doc->RepairRecords(0x2, 0);
    EXPECT_EQ(PrimType(doc->Records() + zero), kPrimLine);
    EXPECT_EQ(doc->m_nOpenNotice, 0);
    doc->RepairRecords(0x1, 0);
    EXPECT_EQ(PrimType(doc->Records() + zero), kPrimDeleted);
    // The open tells that a line went.
    EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeEmptyShapesLeftOut);
    EXPECT_EQ(PrimType(doc->Records() + good), kPrimLine);
    EXPECT_EQ(CellU8(doc->Records() + good, kCellFlag), kFlagSelected);
}

TEST(RecordRepairPass, AttributesAreClampedButContainersKeepTheirLayer)
{
    auto doc = NewDoc();
    RepairPassDefine(*doc, "B", {RepairPassLineCell(0, 0, 1, 0)});
    Cgyz line = RepairPassLineCell(0, 0, 1, 0);
    // The word holds the layer in its low 9 bits and the layout number above them. Layer 300 must
    // come down to 256 without disturbing layout 3, so a clamp of the whole word would fail here.
    SetCellU16(&line, kCellLayerWord, static_cast<uint16_t>((3 << 9) | 300));
    SetCellU8(&line, kCellWidth, 20);
    SetCellU8(&line, kCellLineType, 0);
    const int l = Append(*doc, {line});
    std::vector<Cgyz> ref = RepairPassRef(*doc, "B");
    SetCellU16(&ref[0], kCellLayerWord, 300);
    const int r = Append(*doc, ref);
    // The count of 2 takes in the package's own cell and its one line.
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 2), RepairPassLineCell(0, 0, 2, 0)};
    SetCellU16(&pkg[0], kCellLayerWord, 300);
    SetCellU8(&pkg[0], kCellLineType, 1);
    SetCellU8(&pkg[0], kCellWidth, 1);
    const int p = Append(*doc, pkg);

    doc->RepairRecords(0x40, 0);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(PrimGetLayer(a + l), 256);
    EXPECT_EQ(PrimGetLayoutNo(a + l), 3);
    EXPECT_EQ(CellU8(a + l, kCellWidth), 1);
    EXPECT_EQ(CellU8(a + l, kCellLineType), 1);
    EXPECT_EQ(PrimGetLayer(a + r), 300);
    EXPECT_EQ(PrimGetLayer(a + p), 300);
}

TEST(RecordRepairPass, TablesGridAndLayerNamesAreMadeUsable)
{
    auto doc = NewDoc();
    // Zero and negative spacings are both unusable and both end as 1000.
    doc->m_dGridSpacing[0] = 0;
    doc->m_dGridSpacing[1] = -5;
    // "A", a control byte, the double-byte character 0x88 0x9F, a half-width
    // katakana 0xB1, then a lead byte whose trail is missing.
    uint8_t* name = doc->LayerEntry(7) + layer_entry::kName;
    // Expected byte by byte: 'A' stays, 0x07 is dropped, 0x88 0x9F stays as a pair, 0xB1 stays,
    // 0x0A is dropped, 'b' stays, and 0x82 before the zero byte ends the name. The 'z' behind the
    // terminator never shows.
    const uint8_t raw[] = {'A', 0x07, 0x88, 0x9F, 0xB1, 0x0A, 'b', 0x82, 0x00, 'z'};
    std::memset(name, 0, layer_entry::kNameBytes);
    std::memcpy(name, raw, sizeof raw);
    uint8_t* lead = doc->LayerEntry(8) + layer_entry::kName;
    std::memset(lead, 0, layer_entry::kNameBytes);
    const uint8_t rawLead[] = {'x', 0x82, 0x0A, 'y'};  // 0x0A is no trail byte: the name ends
    std::memcpy(lead, rawLead, sizeof rawLead);
    uint8_t* lt = doc->LineTypeEntry(5);
    StoreU16LE(lt + line_type_entry::kKind, 3);
    StoreU16LE(lt + line_type_entry::kLengths, 100);
    // A second length of 0 spoils the whole pattern: the kind falls back to 0 and the good first
    // length of 100 is cleared too.
    StoreU16LE(lt + line_type_entry::kLengths + 2, 0);

    doc->RepairRecords(0, 0);
    EXPECT_EQ(doc->m_dGridSpacing[0], 1000.0);
    EXPECT_EQ(doc->m_dGridSpacing[1], 1000.0);
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xB1 escape.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name)), std::string("A\x88\x9F\xB1" "b"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lead)), std::string("x"));
    EXPECT_EQ(LoadU16LE(lt + line_type_entry::kKind), 0);
    EXPECT_EQ(LoadU16LE(lt + line_type_entry::kLengths), 0);
}

TEST(RecordRepairPass, SelfReferringDefinitionsGoUnlessUsedAndMissingBlocksGo)
{
    auto doc = NewDoc();
    RepairPassDefine(*doc, "Leaf", {RepairPassLineCell(-2, -3, 4, 5)});
    // Nothing but LoopA itself refers to LoopA, so it is expected to go.
    RepairPassDefine(*doc, "LoopA", RepairPassRef(*doc, "LoopA"));
    // The reference is spelled in capitals, unlike the definition's name.
    RepairPassDefine(*doc, "LoopB", RepairPassRef(*doc, "LOOPB"));
    std::vector<Cgyz> holder = RepairPassRef(*doc, "Nowhere");
    std::vector<Cgyz> leafRef = RepairPassRef(*doc, "Leaf");
    holder.insert(holder.end(), leafRef.begin(), leafRef.end());
    // A block package with key 7 inside a definition must come out as a plain package with key 0.
    Cgyz blockPkg = engine_test::Package(kPackageBlock, 1, 7);
    holder.push_back(blockPkg);
    RepairPassDefine(*doc, "Holder", holder);
    RepairPassDefine(*doc, "Empty", {});
    // This reference from the main array is what keeps LoopB. It is also the first record, from
    // which the expansion at the end of the test starts.
    Append(*doc, RepairPassRef(*doc, "LoopB"));

    doc->RepairRecords(0x20, 0);
    ASSERT_EQ(doc->FindBlockDefinition("LoopA"), -1);
    EXPECT_GE(doc->FindBlockDefinition("LoopB"), 0);
    const BlockDefinition* leaf = doc->GetBlockDefinition("Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(LoadF64LE(leaf->header + block_def::kMin), -2.0);
    EXPECT_EQ(LoadF64LE(leaf->header + block_def::kMin + 8), -3.0);
    EXPECT_EQ(LoadF64LE(leaf->header + block_def::kMax), 4.0);
    EXPECT_EQ(LoadF64LE(leaf->header + block_def::kMax + 8), 5.0);
    const BlockDefinition* empty = doc->GetBlockDefinition("Empty");
    ASSERT_NE(empty, nullptr);
    // A definition without cells has no extent to measure and gets a box from -1 to 1.
    EXPECT_EQ(LoadF64LE(empty->header + block_def::kMin), -1.0);
    EXPECT_EQ(LoadF64LE(empty->header + block_def::kMax + 8), 1.0);
    // The reference to a missing block went; the block package is plain.
    const BlockDefinition* h = doc->GetBlockDefinition("Holder");
    ASSERT_NE(h, nullptr);
    // Holder began with 5 cells: two for the missing block, two for Leaf, one for the package.
    // Losing the first two moves the Leaf reference to 0 and the package to 2.
    ASSERT_EQ(h->Used(), 3);
    EXPECT_EQ(PrimType(h->Records()), kPrimBlock);
    EXPECT_EQ(PrimType(h->Records() + 2), kPrimPackage);
    EXPECT_EQ(CellU8(h->Records() + 2, 16), kPackagePlain);
    EXPECT_EQ(CellU16(h->Records() + 2, kCellKey), 0);
    EXPECT_EQ(doc->m_bMeasureByView, 1);
    // A used self-referring definition expands without recursing.
    RecordArea placed = doc->ExpandBlockReference(doc->Records());
    (void)placed;
}

TEST(RecordRepairPass, ReferencesToEmptyOrMissingBlocksAndShortRecordsGo)
{
    auto doc = NewDoc();
    RepairPassDefine(*doc, "Full", {RepairPassLineCell(0, 0, 1, 0)});
    RepairPassDefine(*doc, "Void", {});
    const int full = Append(*doc, RepairPassRef(*doc, "Full"));
    const int empty = Append(*doc, RepairPassRef(*doc, "Void"));
    const int missing = Append(*doc, RepairPassRef(*doc, "Gone"));
    // A circle keeps its angles at 88 and 96, in a second cell, so a count of 1 cannot be a whole
    // circle.
    Cgyz circle = Cell(kPrimCircle, 1);
    const int shortCircle = Append(*doc, {circle});
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 3), RepairPassLineCell(1, 1, 1, 1),
                             RepairPassLineCell(0, 0, 5, 0)};
    const int p = Append(*doc, pkg);
    doc->RepairRecords(0, 0);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(PrimType(a + full), kPrimBlock);
    EXPECT_EQ(PrimType(a + empty), kPrimDeleted);
    EXPECT_EQ(PrimType(a + missing), kPrimDeleted);
    EXPECT_EQ(PrimType(a + shortCircle), kPrimDeleted);
    // The degenerate line inside the package went, the good one stays.
    EXPECT_EQ(PrimType(a + p), kPrimPackage);
    // The count falls from 3 to 2 and the good line moves up into the freed cell, so its end at x
    // = 5 is now found right behind the package's cell.
    EXPECT_EQ(PrimCellCount(a + p), 2);
    EXPECT_EQ(CellF64(a + p + 1, 32), 5.0);
}

TEST(RecordRepairPass, RecordsPastTheEndGoAndTheCellsBehindThemAreStillChecked)
{
    auto doc = NewDoc();
    // A polyline claiming 100 cells with one member left, then one claiming
    // 50 with none: both go, the member stays a line of its own.
    Append(*doc, {RepairPassLineCell(0, 0, 1, 0), Cell(kPrimPolyline, 100), RepairPassLineCell(2, 0, 3, 0),
                  Cell(kPrimPolyline, 50)});
    doc->RepairRecords(0, 0);
    doc->CompactRecords();
    const Cgyz* a = doc->Records();
    // Four cells went in. A pass that trusted the count of 100 would step from cell 1 past the end
    // and miss the polyline in cell 3. After compacting, two lines remain and the end marker
    // follows the last used cell.
    ASSERT_EQ(doc->m_nUsedCells, 2);
    EXPECT_EQ(PrimType(a), kPrimLine);
    EXPECT_EQ(PrimType(a + 1), kPrimLine);
    EXPECT_EQ(CellF64(a + 1, 16), 2.0);
    EXPECT_EQ(PrimType(a + 2), kPrimEnd);
}

// A drawing file that holds lines of no length (one, or many) opens without
// them and says so; one without them opens with no notice.
TEST(RecordRepairPass, AnOpenThatLeavesOutLinesOfNoLengthSaysSo)
{
    platform::test::ScratchFolder dir;
    for (int zeros : {0, 1, 1000}) {
        SCOPED_TRACE(zeros);
        // One good line from (0, 0) to (3, 3) is in each file, so an open that loses everything
        // cannot pass.
        std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n3\n 21\n3\n";
        for (int i = 0; i < zeros; ++i) {
            const std::string x = std::to_string(i);
            // Each zero line has its own x, so they are not duplicates of one another.
            dxf += "  0\nLINE\n  8\n0\n 10\n" + x + "\n 20\n1\n 11\n" + x + "\n 21\n1\n";
        }
        dxf += "  0\nENDSEC\n  0\nEOF\n";
        const std::string path = dir / "zero.dxf";
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(dxf.data(), 1, dxf.size(), f);
            std::fclose(f);
        }
        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1);
        EXPECT_EQ(back->m_nOpenNotice, zeros > 0 ? kOpenNoticeEmptyShapesLeftOut : 0);
        int lines = 0;
        // Stepping cell by cell is enough, since each line takes one cell.
        for (int i = 0; i < back->m_nUsedCells && PrimType(back->Records() + i) != kPrimEnd; ++i)
            lines += PrimType(back->Records() + i) == kPrimLine;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
