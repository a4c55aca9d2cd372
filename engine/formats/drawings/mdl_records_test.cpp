// MDL element lists and symbols into engine records and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/drawings/mdl_library.h"

namespace {

// Checks the conversions on small hand-built lists: elements go into a new document, the tests
// look at cell types, counts and fields, and several convert the document back and compare. No MDL
// file is read or written. Expected sizes follow from one rule, that a closed polyline of n
// vertices takes n + 1 cells and an open one n. Fields are often read by plain byte offsets, such
// as 16 and 40 for the start and end x of a line3d cell.
void Polyline(std::vector<MdlElement>& e, int kind, int n, int layer = 2, int color = 5)
{
    e.push_back(MdlElement::Head(kind, 0, n, layer, color));
    for (int k = 0; k < n; ++k) e.push_back(MdlElement::Vertex(k, k * k, 1.5));
}

TEST(MdlToRecords, ClosedAndOpenPolylines)
{
    CMdlDoc mdl;
    Polyline(mdl.elements, kMdlKindClosed, 4);
    Polyline(mdl.elements, kMdlKindOpen, 4, 3, 33);
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(MdlToRecords(*doc, mdl), 1);
    const Cgyz* a = doc->Records();
    ASSERT_EQ(PrimType(a), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(a), 5);
    EXPECT_EQ(CellU8(a, 17), 1);
    EXPECT_EQ(PrimGetMaterial(a), 5);
    // The last line closes the loop.
    EXPECT_DOUBLE_EQ(CellF64(a + 4, 16), 3.0);
    // Offset 40 is the end x: the line from vertex 3 at x = 3 returns to vertex 0 at x = 0.
    EXPECT_DOUBLE_EQ(CellF64(a + 4, 40), 0.0);
    const Cgyz* b = a + 5;
    ASSERT_EQ(PrimType(b), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(b), 4);
    EXPECT_EQ(PrimGetColor(b), 1);  // colour 33 wraps to 1
    EXPECT_EQ(PrimGetLayer(b), 3);
    EXPECT_EQ(PrimGetLayer(b + 1), 3);
    EXPECT_EQ(doc->m_nUsedCells, 9);
}

// The same colour 0 turns into 1 on the package but stays 0 on the polyline inside it.
TEST(MdlToRecords, ColourZeroByKind)
{
    CMdlDoc mdl;
    mdl.elements.push_back(MdlElement::Head(kMdlKindGroup, 0, 3, 1, 0));
    Polyline(mdl.elements, kMdlKindOpen, 2, 1, 0);
    auto doc = engine_test::NewDoc();
    MdlToRecords(*doc, mdl);
    EXPECT_EQ(PrimType(doc->Records()), kPrimPackage);
    EXPECT_EQ(CellU8(doc->Records(), kCellColor), 1);
    EXPECT_EQ(CellU8(doc->Records() + 1, kCellColor), 0);
}

TEST(MdlRecords, PackageFlagsBothWays)
{
    for (int packageFlag : {1, 3}) {
        auto doc = engine_test::NewDoc();
        // Three points make a head and two lines, so the package with its own cell covers 4.
        const double xs[] = {0, 1, 1}, ys[] = {0, 0, 1}, zs[] = {0, 0, 2};
        Cgyz cells[4];
        doc->MakePolyline3D(cells + 1, 3, xs, ys, zs, 0);
        cells[0] = engine_test::Package(kPackagePlain, 4);
        SetCellU8(cells, 17, static_cast<uint8_t>(packageFlag));
        doc->AppendRecords(4, cells);
        CMdlDoc mdl;
        ASSERT_EQ(RecordsToMdl(*doc, mdl), 1);
        ASSERT_EQ(mdl.elements.size(), 5u);  // group, polyline, three vertices
        EXPECT_EQ(mdl.elements[0].Kind(), kMdlKindGroup);
        EXPECT_EQ(mdl.elements[0].Flags(), packageFlag == 3 ? 8 : 0);
        EXPECT_EQ(mdl.elements[0].Count(), 4);
        EXPECT_EQ(mdl.elements[1].Count(), 3);
        auto back = engine_test::NewDoc();
        MdlToRecords(*back, mdl);
        EXPECT_EQ(CellU8(back->Records(), 17), packageFlag);
        EXPECT_EQ(PrimCellCount(back->Records()), 4);
    }
}

TEST(MdlRecords, NestedGroupsNest)
{
    CMdlDoc mdl;
    mdl.elements.push_back(MdlElement::Head(kMdlKindGroup, 0, 7, 1, 1));   // outer: 7 elements
    Polyline(mdl.elements, kMdlKindOpen, 2);                              // 3
    // The inner group sits at element 4 and ends at 4 + 3 = 7, the same as the outer one, so both
    // must close before the last polyline at element 8.
    mdl.elements.push_back(MdlElement::Head(kMdlKindGroup, 0, 3, 1, 1));   // inner: 3
    Polyline(mdl.elements, kMdlKindOpen, 2);
    Polyline(mdl.elements, kMdlKindOpen, 2);                              // after both groups
    auto doc = engine_test::NewDoc();
    MdlToRecords(*doc, mdl);
    const Cgyz* a = doc->Records();
    ASSERT_EQ(PrimType(a), kPrimPackage);
    EXPECT_EQ(PrimCellCount(a), 1 + 2 + 1 + 2);  // both polylines and the inner package
    ASSERT_EQ(PrimType(a + 3), kPrimPackage);
    EXPECT_EQ(PrimCellCount(a + 3), 3);
    EXPECT_EQ(PrimType(a + 6), kPrimPolyline3D);
    // And back: the same nesting.
    CMdlDoc again;
    RecordsToMdl(*doc, again);
    ASSERT_EQ(again.elements.size(), mdl.elements.size());
    for (std::size_t k = 0; k < mdl.elements.size(); ++k) {
        // Colours are left out of the comparison: a group is written with colour 0, not the 1 it
        // had here.
        EXPECT_EQ(again.elements[k].Kind(), mdl.elements[k].Kind()) << k;
        EXPECT_EQ(again.elements[k].Count(), mdl.elements[k].Count()) << k;
    }
}

TEST(MdlRecords, FacesCountTheirPolylines)
{
    CMdlDoc mdl;
    // Two triangles of one head and three vertices each make 2 * 4 = 8 elements.
    mdl.elements.push_back(MdlElement::Head(kMdlKindFace, 0, 8, 1, 4));
    Polyline(mdl.elements, kMdlKindClosed, 3);
    Polyline(mdl.elements, kMdlKindClosed, 3);
    auto doc = engine_test::NewDoc();
    MdlToRecords(*doc, mdl);
    ASSERT_EQ(PrimType(doc->Records()), kPrimHole3D);
    EXPECT_EQ(PrimCellCount(doc->Records()), 1 + 4 + 4);
    // Two closed polylines are an outline and one hole.
    EXPECT_EQ(CellU16(doc->Records(), 16), 1);
    CMdlDoc again;
    RecordsToMdl(*doc, again);
    ASSERT_EQ(again.elements.size(), 9u);
    EXPECT_EQ(again.elements[0].Kind(), kMdlKindFace);
    EXPECT_EQ(again.elements[0].Count(), 8);
}

// The reader takes the name from bytes 8 to 15, so it may have at most 8 characters, or the copy
// runs past the element.
MdlElement Named(const char* name)
{
    MdlElement e;
    std::memcpy(e.bytes.data() + 8, name, std::strlen(name));
    return e;
}

TEST(MdlToRecords, SymbolReferences)
{
    CMdlDoc mdl;
    MdlSymbol chair;
    chair.name = "CHAIR";
    Polyline(chair.elements, kMdlKindClosed, 3);
    // Min x and max x lie next to each other in the symbol header, but go to the first places of
    // the block's minimum and maximum.
    StoreF32LE(chair.header.data() + 8, -1);
    StoreF32LE(chair.header.data() + 12, 2);
    mdl.symbols.push_back(chair);
    // TABLE has no symbol, so its reference is dropped and is the one counted in missing.
    for (const char* name : {"CHAIR", "TABLE"}) {
        mdl.elements.push_back(MdlElement::Head(kMdlKindSymbol, 0, 4, 6, 0));
        mdl.elements.push_back(Named(name));
        mdl.elements.push_back(MdlElement::Vertex(10, 20, 30));
        mdl.elements.push_back(MdlElement::Vertex(2, 2, 1));
        mdl.elements.push_back(MdlElement::Vertex(0, 0, 90));
    }
    auto doc = engine_test::NewDoc();
    int missing = -1;
    ASSERT_EQ(MdlToRecords(*doc, mdl, &missing), 1);
    EXPECT_EQ(missing, 1);
    ASSERT_EQ(doc->m_nBlocks, 1);
    // A head and three lines; the end cell behind them is not in the count.
    EXPECT_EQ(doc->m_Blocks[0].Used(), 4);
    EXPECT_DOUBLE_EQ(LoadF64LE(doc->m_Blocks[0].header + block_def::kMin), -1.0);
    EXPECT_DOUBLE_EQ(LoadF64LE(doc->m_Blocks[0].header + block_def::kMax), 2.0);
    ASSERT_EQ(doc->m_nUsedCells, 3);  // one reference only
    const Cgyz* r = doc->Records();
    EXPECT_EQ(PrimType(r), kPrimBlock);
    EXPECT_EQ(PrimGetColor(r), 1);
    EXPECT_DOUBLE_EQ(CellF64(r, 80), 10.0);
    EXPECT_DOUBLE_EQ(CellF64(r, 104), 2.0);
    // The 90 stood in z of the rotation vertex, the fourth element after the head.
    EXPECT_DOUBLE_EQ(CellF64(r, 120), 90.0);
    EXPECT_DOUBLE_EQ(CellF64(r, 160), 1.0);
}

TEST(RecordsToMdl, HeaderAndTwoDimensionalRecordsByTheir3DForm)
{
    auto doc = engine_test::NewDoc();
    doc->AddLine3D(0, 0, 0, 10, 5, 2);
    // Init was not called here: capacity is 0 and RecordsToMdl makes the room itself.
    CMdlDoc only3d;
    RecordsToMdl(*doc, only3d);
    ASSERT_EQ(only3d.elements.size(), 3u);
    doc->AddLine(0, 0, 100, 100, 0, 50);  // a thick line: written as its face
    doc->AddText("A", 0, 0, 0, 0, 0, 0, 0);  // no 3D form: left out
    CMdlDoc mdl;
    RecordsToMdl(*doc, mdl);
    ASSERT_GT(mdl.elements.size(), 3u);
    const uint8_t* h = mdl.header.data();
    EXPECT_EQ(LoadI16LE(h), -3);
    EXPECT_EQ(LoadI32LE(h + 4), 256);
    EXPECT_EQ(LoadI32LE(h + 32), static_cast<int>(mdl.elements.size()));
    EXPECT_FLOAT_EQ(LoadF32LE(h + 48), 100.0f);  // max x, min x, max y ...
    EXPECT_FLOAT_EQ(LoadF32LE(h + 52), 0.0f);
    // Max z, the fifth of the floats that start at 48: 48 + 4 * 4 = 64.
    EXPECT_FLOAT_EQ(LoadF32LE(h + 64), 50.0f);
    // Read back: the face is a closed 3D polyline reaching the top.
    auto back = engine_test::NewDoc();
    ASSERT_EQ(MdlToRecords(*back, mdl), 1);
    bool face = false;
    for (int i = 0; i < back->m_nUsedCells; i += PrimCellCount(back->Records() + i)) {
        const Cgyz* r = back->Records() + i;
        // Five cells are a head and four lines; the 3D line added first comes back as a polyline
        // of two cells and is passed over.
        if (PrimType(r) != kPrimPolyline3D || PrimCellCount(r) < 5) continue;
        for (int k = 1; k < PrimCellCount(r); ++k)
            if (CellF64(r + k, 32) == 50 || CellF64(r + k, 56) == 50) face = true;
    }
    EXPECT_TRUE(face);
}

}  // namespace
