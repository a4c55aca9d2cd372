#include <gtest/gtest.h>

#include <cstring>

#include "engine/api/engine_app.h"
#include "engine/document/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/gyz_buf.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

TEST(FileHeader, VersionWordsFollowTheSaveSetting)
{
    struct Case {
        int setting, version, sections;
    };
    const Case cases[] = {{1, 3, 2}, {2, 4, 2}, {3, 5, 3}, {4, 8, 3}, {0, 9, 3}, {7, 9, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScopedEngineSettings settings;
        theApp.m_nSaveVersion = c.setting;
        auto doc = NewDoc();
        ASSERT_EQ(doc->FillFileHeader(), 1);
        const uint8_t* h = doc->m_Header.data();
        EXPECT_EQ(std::memcmp(h, "TOVCAD for Windows", 18), 0);
        EXPECT_EQ(LoadU16LE(h + 34), c.version);
        EXPECT_EQ(LoadI32LE(h + 84), c.sections);
        EXPECT_EQ(LoadI32LE(h + 36), 8192);
    }
}

TEST(FileHeader, CountsPaperAndTheDefaultsOfADocumentWithoutAView)
{
    auto doc = NewDoc();
    Append(*doc, {Cell(kPrimPoint), Cell(kPrimLine)});
    doc->m_nBlocks = 2;
    doc->m_dScale = 0.02;
    doc->m_nPaperType = 4;
    doc->m_dPaperWidth = 420;
    doc->m_dPaperLeft = -5;
    doc->m_dExtents[3] = 123.5;
    // Whatever the buffer held before is cleared.
    std::memset(doc->m_Header.data(), 0xAB, doc->m_Header.size());
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    EXPECT_EQ(LoadI32LE(h + 88), 2);
    EXPECT_EQ(LoadI32LE(h + 128), 2);
    EXPECT_EQ(LoadI32LE(h + 816), 257);
    EXPECT_EQ(LoadI32LE(h + 440), 1);
    const double window[8] = {0, 0, 1, 1, -0.5, -0.5, 0.5, 0.5};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LoadF64LE(h + 256 + 8 * k), window[k]) << k;
    EXPECT_EQ(LoadF64LE(h + 544), 35);
    EXPECT_EQ(LoadI32LE(h + 624), 0);
    EXPECT_EQ(LoadF64LE(h + 376), 0.02);
    EXPECT_EQ(LoadI32LE(h + 384), 4);
    EXPECT_EQ(LoadF64LE(h + 392), 420);
    EXPECT_EQ(LoadF64LE(h + 408), -5);
    EXPECT_EQ(LoadF64LE(h + 232), 123.5);
    EXPECT_EQ(h[8191], 0);
}

TEST(FileHeader, TheTitleIsCutOnACharacterBoundary)
{
    auto doc = NewDoc();
    // 62 single bytes and then a double-byte character (U+3042): 64 bytes do
    // not fit the 63 of the short field, so the character is left out whole.
    doc->m_strTitle = std::string(62, 'a') + "\x82\xA0";
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h + 144)), 62u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 848)), doc->m_strTitle);
}

TEST(DocumentContents, PaperFrameOfAnA3SheetAtOneHundredth)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.01;
    doc->m_dPaperWidth = 420;
    doc->m_dPaperHeight = 297;
    doc->m_dPaperLeft = 0;
    doc->m_dPaperTop = 29700;
    doc->BuildPaperFrame();
    const double want[4][4] = {{0, 0, 42000, 0}, {42000, 0, 42000, 29700}, {42000, 29700, 0, 29700},
                               {0, 29700, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PrimType(&doc->m_PaperFrame[i]), kPrimLine);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(CellF64(&doc->m_PaperFrame[i], 16 + 8 * k), want[i][k], 1e-9);
    }
    EXPECT_EQ(PrimType(&doc->m_PaperFrame[4]), kPrimEnd);
}

TEST(DocumentContents, DeletingContentsKeepsTheCapacities)
{
    auto doc = NewDoc(500);
    Append(*doc, {Cell(kPrimPoint), Cell(kPrimLine), Cell(kPrimLine)});
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    ASSERT_TRUE(block.cells.Allocate(20));
    doc->m_nHatchPatterns = 1;
    const int cells = doc->Capacity(), blocks = doc->BlockCapacity(), patterns = doc->HatchPatternCapacity();
    doc->DeleteContents();
    EXPECT_EQ(doc->m_nUsedCells, 0);
    EXPECT_EQ(doc->m_nRecordCount, 0);
    EXPECT_EQ(PrimType(doc->Records()), kPrimEnd);
    EXPECT_EQ(doc->Capacity(), cells);
    EXPECT_EQ(doc->m_nBlocks, 0);
    EXPECT_EQ(doc->m_nHatchPatterns, 0);
    EXPECT_EQ(doc->BlockCapacity(), blocks);
    EXPECT_EQ(doc->HatchPatternCapacity(), patterns);
    EXPECT_EQ(doc->m_Blocks[0].Capacity(), 0);
    // The document takes new records at once.
    EXPECT_EQ(Append(*doc, {Cell(kPrimPoint)}), 0);
}

}  // namespace

namespace {

TEST(FileHeader, AViewSuppliesItsWindowModesAndProjection)
{
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    theApp.m_nSaveVersion = 4;
    engine_neighbours().view_header_fields = [](const CTovwinDoc&, ViewHeaderFields* out) {
        out->centreX = 100;
        out->centreY = 50;
        out->width = 40;
        out->height = 20;
        out->mode = 3;
        out->projectionModes[0] = 1;
        out->projectionModes[1] = 2;
        for (int k = 0; k < 7; ++k) out->projection[k] = k + 0.5;
        out->display = 9;
        return 1;
    };
    auto doc = NewDoc();
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    const double window[8] = {100, 50, 40, 20, 80, 40, 120, 60};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LoadF64LE(h + 256 + 8 * k), window[k]) << k;
    EXPECT_EQ(LoadI32LE(h + 624), 3);
    EXPECT_EQ(LoadI32LE(h + 1156), 3);
    EXPECT_EQ(LoadI32LE(h + 540), 1);
    EXPECT_EQ(LoadI32LE(h + 628), 2);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(LoadF64LE(h + 544 + 8 * k), k + 0.5) << k;
    EXPECT_EQ(LoadF64LE(h + 600), 0);
    EXPECT_EQ(h[1948], 9);

    // A view that answers "none" leaves the defaults; an old version has no
    // display byte.
    engine_neighbours().view_header_fields = [](const CTovwinDoc&, ViewHeaderFields* out) {
        out->centreX = 7;
        return 0;
    };
    theApp.m_nSaveVersion = 2;
    ASSERT_EQ(doc->FillFileHeader(), 1);
    h = doc->m_Header.data();
    EXPECT_EQ(LoadF64LE(h + 256), 0);
    EXPECT_EQ(LoadF64LE(h + 288), -0.5);
    EXPECT_EQ(LoadF64LE(h + 544), 35);
    EXPECT_EQ(LoadI32LE(h + 624), 0);
    EXPECT_EQ(h[1948], 0);
}

TEST(HatchPatternRecords, EntryRecordsOrTheBuiltInSymbol)
{
    auto doc = NewDoc();
    ASSERT_EQ(doc->AllocHatchPatternTable(4), 1);
    doc->m_nHatchPatterns = 1;
    HatchPatternEntry& brick = doc->m_HatchPatterns[0];
    SetFixedText(brick.header, 256, "Brick");
    ASSERT_TRUE(brick.cells.Allocate(4));
    std::memset(brick.Records(), 0, 4 * sizeof(Cgyz));
    brick.Records()[0] = Cell(kPrimLine);
    brick.Records()[1] = Cell(kPrimCircle, 2);
    brick.Records()[2] = Cell(kKindContinue);
    brick.SetCount(3);
    CGyzBuf buffer;
    EXPECT_EQ(doc->GetHatchPatternRecords("BRICK", buffer), 3);
    EXPECT_EQ(buffer.m_nMax, 13);
    EXPECT_EQ(PrimType(buffer.m_pRec + 1), kPrimCircle);
    EXPECT_EQ(doc->GetHatchPatternRecords("sxf_hatch_style_7_symbol", buffer), 4);
    EXPECT_EQ(doc->GetHatchPatternRecords("stone", buffer), -1);
    EXPECT_EQ(doc->GetHatchPatternRecords(nullptr, buffer), -1);
}

}  // namespace
