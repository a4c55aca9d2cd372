/*
 * Fills archive headers from prepared documents and reads the result back at literal byte offsets,
 * mostly without the struct, so that a field that moves in the layout shows up as a failure. Other
 * tests cover the paper frame, the emptying of a document and the lookup of hatch pattern records.
 * The save setting and the view hook are shared by the whole program, so each test that changes
 * them first declares the matching Scoped object. A header is read only after FillFileHeader has
 * returned 1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/api/app/engine_app.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/engine_neighbours.h"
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
    // Settings 0 and 7 both take the default branch. The sections value is compared with byte 84,
    // the revision, which is 3 above version 4 and 2 otherwise.
    const Case cases[] = {{1, 3, 2}, {2, 4, 2}, {3, 5, 3}, {4, 8, 3}, {0, 9, 3}, {7, 9, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScopedEngineSettings settings;
        engineSettings.m_nSaveVersion = c.setting;
        auto doc = NewDoc();
        ASSERT_EQ(doc->FillFileHeader(), 1);
        const uint8_t* h = doc->m_Header.data();
        EXPECT_EQ(std::memcmp(h, "TOVCAD for Windows", 18), 0);
        // The version is read as 16 bits, because it shares its four-byte group with the reserved
        // word at byte 32.
        EXPECT_EQ(LoadU16LE(h + 34), c.version);
        EXPECT_EQ(LoadI32LE(h + 84), c.sections);
        // The records begin right behind the header, so their offset equals the header's size.
        EXPECT_EQ(LoadI32LE(h + 36), 8192);
    }
}

// Works only while no view hook supplies a view, since the window and projection checks expect the
// defaults.
TEST(FileHeader, CountsPaperAndTheDefaultsOfADocumentWithoutAView)
{
    auto doc = NewDoc();
    Append(*doc, {Cell(kPrimPoint), Cell(kPrimLine)});
    // Only the count is raised; the fill copies the number and never looks at the block entries.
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
    EXPECT_EQ(LoadF64LE(h + 440), 1.0);
    // The order is centre, size, then left, bottom, right and top; a size of 1 around centre 0
    // puts the edges at -0.5 and 0.5.
    const double window[8] = {0, 0, 1, 1, -0.5, -0.5, 0.5, 0.5};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LoadF64LE(h + 256 + 8 * k), window[k]) << k;
    // Byte 544 is the first projection value, and 35 is what ViewHeaderFields holds there by
    // default.
    EXPECT_EQ(LoadF64LE(h + 544), 35);
    EXPECT_EQ(LoadI32LE(h + 624), 0);
    EXPECT_EQ(LoadF64LE(h + 376), 0.02);
    EXPECT_EQ(LoadI32LE(h + 384), 4);
    EXPECT_EQ(LoadF64LE(h + 392), 420);
    EXPECT_EQ(LoadF64LE(h + 408), -5);
    // The extents start at byte 208, so element 3 lies at 208 + 3 * 8 = 232.
    EXPECT_EQ(LoadF64LE(h + 232), 123.5);
    // The last byte held 0xAB before the fill, so a zero here shows that the copy reaches the end
    // of the header.
    EXPECT_EQ(h[8191], 0);
}

TEST(FileHeader, TheTitleIsCutOnACharacterBoundary)
{
    auto doc = NewDoc();
    // 62 single bytes and then a double-byte character (U+3042): 64 bytes do
    // not fit the 63 of the short field, so the character is left out whole.
    doc->m_strComment.assign(62, 'a');
    // Only one of the two bytes would fit as byte 63; a plain byte cut would leave half a
    // character at the end of the title.
    doc->m_strComment += "\x82\xA0";
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(h + 144)), 62u);
    // The long field has room for 255 bytes, so the same 64-byte comment arrives there uncut.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 848)), doc->m_strComment);
}

// At scale 0.01 the sheet measures 420 / 0.01 = 42000 by 297 / 0.01 = 29700, and with its top at
// 29700 the bottom falls on 0.
TEST(DocumentContents, PaperFrameOfAnA3SheetAtOneHundredth)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.01;
    doc->m_dPaperWidth = 420;
    doc->m_dPaperHeight = 297;
    doc->m_dPaperLeft = 0;
    doc->m_dPaperTop = 29700;
    doc->BuildPaperFrame();
    // Each row is x1, y1, x2, y2 of one side, going round from the lower left corner; each side
    // starts where the previous one ended.
    const double want[4][4] = {{0, 0, 42000, 0}, {42000, 0, 42000, 29700}, {42000, 29700, 0, 29700},
                               {0, 29700, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PrimType(&doc->m_PaperFrame[i]), kPrimLine);
        // The four coordinates are doubles from byte 16 of the cell on. Since 0.01 has no exact
        // binary form, the division is compared with a tolerance.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(CellF64(&doc->m_PaperFrame[i], 16 + 8 * k), want[i][k], 1e-9);
    }
    EXPECT_EQ(PrimType(&doc->m_PaperFrame[4]), kPrimEnd);
}

TEST(DocumentContents, DeletingContentsKeepsTheCapacities)
{
    auto doc = NewDoc(500);
    Append(*doc, {Cell(kPrimPoint), Cell(kPrimLine), Cell(kPrimLine)});
    // The increment comes after the indexing, so this takes entry 0 and leaves the count at 1.
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    // The block is given storage of its own so that the last capacity check can show it being
    // given up.
    ASSERT_TRUE(block.cells.Allocate(20));
    doc->m_nHatchPatterns = 1;
    // The capacities are noted before the call, as the test compares them with those after it.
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
    // The table keeps its entries, but the entry itself is back to an empty definition without
    // cells.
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
    // Setting 4 gives version 8, which is new enough to carry the display value checked at byte
    // 1948.
    engineSettings.m_nSaveVersion = 4;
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
    // The edges follow from centre and size: 100 - 40 / 2 = 80, 50 - 20 / 2 = 40, 100 + 20 = 120
    // and 50 + 10 = 60.
    const double window[8] = {100, 50, 40, 20, 80, 40, 120, 60};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LoadF64LE(h + 256 + 8 * k), window[k]) << k;
    // The one mode value must appear twice, here and at byte 1156.
    EXPECT_EQ(LoadI32LE(h + 624), 3);
    EXPECT_EQ(LoadI32LE(h + 1156), 3);
    // The two projection modes are neighbours in ViewHeaderFields but lie apart in the header, at
    // bytes 540 and 628.
    EXPECT_EQ(LoadI32LE(h + 540), 1);
    EXPECT_EQ(LoadI32LE(h + 628), 2);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(LoadF64LE(h + 544 + 8 * k), k + 0.5) << k;
    // The seven projection values end at byte 599; this checks that the copy did not run on into
    // the reserved doubles.
    EXPECT_EQ(LoadF64LE(h + 600), 0);
    EXPECT_EQ(h[1948], 9);

    // A view that answers "none" leaves the defaults; an old version has no
    // display byte.
    engine_neighbours().view_header_fields = [](const CTovwinDoc&, ViewHeaderFields* out) {
        // The hook writes a value and still answers 0; the expected centre of 0 proves that the
        // fill throws such a partial answer away.
        out->centreX = 7;
        return 0;
    };
    engineSettings.m_nSaveVersion = 2;
    // The same document is filled a second time, so the 9 left at byte 1948 by the first fill must
    // turn into 0 under version 4.
    ASSERT_EQ(doc->FillFileHeader(), 1);
    // The pointer is fetched again after the fill, which is free to allocate the buffer.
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
    // Room is made for four cells but SetCount(3) declares three, so the result of 3 below comes
    // from the count and not from the capacity.
    ASSERT_TRUE(brick.cells.Allocate(4));
    std::memset(brick.Records(), 0, 4 * sizeof(Cgyz));
    brick.Records()[0] = Cell(kPrimLine);
    // The circle is made with a cell count of 2, and the continuation cell after it is its second
    // cell; all three cells count in the result.
    brick.Records()[1] = Cell(kPrimCircle, 2);
    brick.Records()[2] = Cell(kKindContinue);
    brick.SetCount(3);
    CGyzBuf buffer;
    // The stored name is "Brick", so this also shows that the lookup ignores case.
    EXPECT_EQ(doc->GetHatchPatternRecords("BRICK", buffer), 3);
    EXPECT_EQ(buffer.m_nMax, 13);
    EXPECT_EQ(PrimType(buffer.m_pRec + 1), kPrimCircle);
    // This name is not in the document's table; its four records come from the built-in symbol.
    EXPECT_EQ(doc->GetHatchPatternRecords("sxf_hatch_style_7_symbol", buffer), 4);
    // An unknown name and a null name both answer -1, which keeps them apart from a pattern with a
    // count of zero or more.
    EXPECT_EQ(doc->GetHatchPatternRecords("stone", buffer), -1);
    EXPECT_EQ(doc->GetHatchPatternRecords(nullptr, buffer), -1);
}

}  // namespace

namespace {

// A document whose every header setting holds its own value, so that a
// field written at the wrong offset shows.
std::unique_ptr<CTovwinDoc> DocumentWithDistinctSettings()
{
    // Most values equal the byte offset of their header field, with .5 added for doubles, so a
    // wrong value read back tells which field it belongs to. Fields with their own small ranges,
    // such as the unit and the current attribute, get other numbers.
    auto doc = NewDoc();
    doc->m_dPaperExtra[0] = 320.5;
    doc->m_dPaperExtra[1] = 328.5;
    doc->m_nPaperExtraFlag = 1856;
    doc->m_nUnit = 4;
    // The first two origin values are expected twice, at bytes 344 and 352 and again at 1104 and
    // 1112; the third appears only at 1120. The grid spacing is doubled in the same way.
    doc->m_dWorkOrigin[0] = 344.5;
    doc->m_dWorkOrigin[1] = 352.5;
    doc->m_dWorkOrigin[2] = 1120.5;
    doc->m_dGridSpacing[0] = 360.5;
    doc->m_dGridSpacing[1] = 368.5;
    doc->m_dGridSpacing[2] = 1144.5;
    doc->m_nViewRotationSwitch = 428;
    doc->m_dViewRotation = 432.5;
    doc->m_nPrintMode = 448;
    for (int k = 0; k < 4; ++k) doc->m_nPrintValues[k] = 452 + 4 * k;
    for (int k = 0; k < 4; ++k) doc->m_dPrintMargins[k] = 472.5 + 8 * k;
    // A switch set to 504 instead of 1 shows that the fill copies the integer as it is, without
    // reducing it to 0 or 1.
    doc->m_bMarginsOn = 504;
    doc->m_nPrintScaleMode = 508;
    doc->m_bWidthByColor = 512;
    doc->m_dPrintScale = 520.5;
    doc->m_bFitToMargins = 528;
    doc->m_nPrintAlignment = 532;
    doc->m_nPrintValue536 = 536;
    doc->m_dSizeFactor = 632.5;
    for (int k = 0; k < 4; ++k) doc->m_nDrawingInts[k] = 640 + 4 * k;
    for (int k = 0; k < 9; ++k) doc->m_dDrawingDoubles[k] = 656.5 + 8 * k;
    doc->m_bPlotScaleFollowsPrint = 728;
    doc->m_nDrawingValue88 = 732;
    doc->m_dDrawingValue89 = 736.5;
    doc->m_bPaperRotated = 744;
    doc->m_crDocumentColor = 0x123456;
    doc->m_bViewSnapAssist = 752;
    doc->m_CurAttr.layer = 200;
    doc->m_CurAttr.color = 201;
    doc->m_CurAttr.ltype = 20;
    doc->m_CurAttr.width = 12;
    doc->m_CurAttr.group = 772;
    doc->m_CurAttr.fill = 257;
    doc->m_CurAttr.fillRGB = 0x00ABCDEF;
    doc->m_nDocumentInt1152 = 1152;
    for (int k = 0; k < 9; ++k) doc->m_Matrix[k] = 1160.5 + 8 * k;
    doc->m_strNames[0] = "first name";
    // 254 bytes and a double-byte character (U+3042) do not fit 255.
    doc->m_strNames[1].assign(254, 'n');
    // 254 + 2 makes 256 bytes, one more than the field can hold before its closing zero, so only
    // the 254 letters are expected back.
    doc->m_strNames[1] += "\x82\xA0";
    doc->m_nDocumentInts1744[0] = 1744;
    // This second value belongs at byte 1752, because byte 1748 is skipped and stays zero.
    doc->m_nDocumentInts1744[1] = 1752;
    doc->m_nDocumentInts1744[2] = 1756;
    SetFixedText(doc->m_TextFontA.bytes + text_style::kFaceName, text_style::kFaceNameBytes, "FontA");
    // 128 lies above the range of a signed byte, so a sign error in widening it would show as
    // -128.
    doc->m_TextFontA.bytes[text_style::kCharSet] = 128;
    doc->m_TextFontA.bytes[text_style::kCharSet + 1] = 49;
    SetTextStyleF64(doc->m_TextFontA, text_style::kHeight, 1800.5);
    SetFixedText(doc->m_TextFontB.bytes + text_style::kFaceName, text_style::kFaceNameBytes, "FontB");
    doc->m_TextFontB.bytes[text_style::kCharSet] = 1;
    doc->m_TextFontB.bytes[text_style::kCharSet + 1] = 2;
    SetTextStyleF64(doc->m_TextFontB, text_style::kHeight, 1848.5);
    doc->m_nDrawingValue1860 = 1860;
    for (int k = 0; k < 4; ++k) doc->m_PaperRect[k] = 1864.5 + 8 * k;
    doc->m_bEmbedFiles = 1912;
    doc->m_bEmbedExtData = 1916;
    doc->m_bWhiteNotPrinted = 1924;
    doc->m_bZeroWidthNotPrinted = 1928;
    doc->m_nDrawingValue91 = 1932;
    doc->m_nDrawingValue95 = 1936;
    doc->m_nDrawingValue96 = 200;
    doc->m_nDocumentValue = 1944;
    std::strcpy(doc->m_szKinsokuHead, "head");
    std::strcpy(doc->m_szKinsokuTail, "tail");
    doc->m_nKinsokuHeadMode = 2464;
    doc->m_nKinsokuTailMode = 2468;
    doc->m_bKinsoku = 2472;
    doc->m_nDrawingValue2476 = 2476;
    return doc;
}

// Reads up to the first zero byte, so the field must be closed by one. The result is a copy and
// does not depend on the header buffer afterwards.
std::string TextAt(const uint8_t* h, int offset) { return reinterpret_cast<const char*>(h + offset); }

TEST(FileHeader, EveryDocumentSettingLandsAtItsOffset)
{
    ScopedEngineSettings settings;
    // Setting 0 gives version 9, the only version for which every version-dependent field is
    // written.
    engineSettings.m_nSaveVersion = 0;
    // These four values come from the engine settings and not from the document, so the helper
    // cannot set them.
    for (int k = 0; k < 4; ++k) engineSettings.m_nHeaderValue[k] = 1896 + 4 * k;
    auto doc = DocumentWithDistinctSettings();
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();

    struct Int {
        int offset;
        int64_t value;
    };
    const Int ints[] = {
        {336, 4},     {428, 428},   {448, 448},   {452, 452},   {456, 456},   {460, 460},     {464, 464},
        {504, 504},   {508, 508},   {512, 512},   {528, 528},   {532, 532},   {536, 536},     {640, 640},
        {644, 644},   {648, 648},   {652, 652},   {728, 728},   {732, 732},   {744, 744},     {748, 0x123456},
        {752, 752},   {756, 200},   {760, 201},   {764, 20},    {768, 12},    {772, 772},     {776, 257},
        {780, 0xABCDEF}, {1152, 1152}, {1744, 1744}, {1748, 0}, {1752, 1752}, {1756, 1756}, {1792, 128},
        {1796, 49},   {1840, 1},    {1844, 2},    {1856, 1856}, {1860, 1860}, {1896, 1896},   {1900, 1900},
        {1904, 1904}, {1908, 1908}, {1912, 1912}, {1916, 1916}, {1920, 0},    {1924, 1924},   {1928, 1928},
        {1932, 1932}, {1936, 1936}, {1940, 200},  {1944, 1944}, {2464, 2464}, {2468, 2468},   {2472, 2472},
        {2476, 2476},
    };
    // The offset is added to the message, since a failure inside the loop would otherwise not say
    // which field is wrong.
    for (const Int& c : ints) EXPECT_EQ(LoadI32LE(h + c.offset), static_cast<int32_t>(c.value)) << c.offset;

    struct Double {
        int offset;
        double value;
    };
    const Double doubles[] = {
        {320, 320.5},   {328, 328.5},   {344, 344.5},   {352, 352.5},   {360, 360.5},   {368, 368.5},
        {432, 432.5},   {440, 1.0},     {472, 472.5},   {480, 480.5},   {488, 488.5},   {496, 496.5},
        {520, 520.5},   {632, 632.5},   {656, 656.5},   {664, 664.5},   {720, 720.5},   {736, 736.5},
        {1104, 344.5},  {1112, 352.5},  {1120, 1120.5}, {1128, 360.5},  {1136, 368.5},  {1144, 1144.5},
        {1160, 1160.5}, {1224, 1224.5}, {1800, 1800.5}, {1848, 1848.5}, {1864, 1864.5}, {1888, 1888.5},
        {600, 0},       {608, 0},       {616, 0},
    };
    // Exact comparison is right here: the values are copied, not computed, and numbers ending in
    // .5 are exact in binary. The zeros at 600, 608 and 616 are the reserved doubles.
    for (const Double& c : doubles) EXPECT_EQ(LoadF64LE(h + c.offset), c.value) << c.offset;

    EXPECT_EQ(TextAt(h, 1232), "first name");
    EXPECT_EQ(TextAt(h, 1488), std::string(254, 'n'));
    EXPECT_EQ(TextAt(h, 1760), "FontA");
    EXPECT_EQ(TextAt(h, 1808), "FontB");
    EXPECT_EQ(TextAt(h, 1952), "head");
    EXPECT_EQ(TextAt(h, 2208), "tail");
}

TEST(FileHeader, OlderVersionsLeaveTheirMissingFieldsZero)
{
    struct Case {
        int setting;
        // Each flag says whether fields introduced with that version are expected. Version6 and
        // version7 change together, because no setting yields a version between 5 and 8.
        bool embed, version6, version7, version9;
    };
    const Case cases[] = {
        {2, false, false, false, false},  // version 4
        {3, true, false, false, false},   // version 5
        {4, true, true, true, false},     // version 8
        {0, true, true, true, true},      // version 9
    };
    ScopedEngineNeighbours hooks;
    engine_neighbours().view_header_fields = [](const CTovwinDoc&, ViewHeaderFields* out) {
        // A display value other than zero is needed, or its absence in older versions could not be
        // told from its presence.
        out->display = 7;
        return 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScopedEngineSettings settings;
        engineSettings.m_nSaveVersion = c.setting;
        auto doc = DocumentWithDistinctSettings();
        ASSERT_EQ(doc->FillFileHeader(), 1);
        const uint8_t* h = doc->m_Header.data();
        EXPECT_EQ(LoadI32LE(h + 1912), c.embed ? 1912 : 0);
        EXPECT_EQ(LoadI32LE(h + 1916), c.version6 ? 1916 : 0);
        EXPECT_EQ(LoadI32LE(h + 1940), c.version6 ? 200 : 0);
        EXPECT_EQ(LoadI32LE(h + 1944), c.version7 ? 1944 : 0);
        // The whole 32-bit field is read, so the three bytes above the display byte are checked to
        // be zero as well.
        EXPECT_EQ(LoadI32LE(h + 1948), c.version7 ? 7 : 0);
        EXPECT_EQ(LoadI32LE(h + 2464), c.version9 ? 2464 : 0);
        EXPECT_EQ(LoadI32LE(h + 2476), c.version9 ? 2476 : 0);
        // An unwritten text field starts with a zero byte, so it reads as an empty string.
        EXPECT_EQ(TextAt(h, 1952), c.version9 ? "head" : "");
        // Fields every version carries.
        EXPECT_EQ(LoadI32LE(h + 1856), 1856);
        EXPECT_EQ(TextAt(h, 1232), "first name");
    }
}

TEST(FileHeader, TheSectionFieldsAndTheGapsStayZero)
{
    auto doc = DocumentWithDistinctSettings();
    Append(*doc, {Cell(kPrimPoint)});
    // With the buffer full of 0xAB, a byte the fill failed to overwrite cannot pass for a zero.
    std::memset(doc->m_Header.data(), 0xAB, doc->m_Header.size());
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    // Offsets the archive writer fills, and bytes no field owns.
    const int zeroInts[] = {40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 120, 124, 784, 788, 792, 796, 800, 824, 832};
    for (int off : zeroInts) EXPECT_EQ(LoadI32LE(h + off), 0) << off;
    // Each pair is a half-open range: {18, 32} covers bytes 18 to 31, the zeros after the 18
    // characters of the magic text.
    const std::pair<int, int> gaps[] = {{18, 32}, {132, 144}, {340, 344}, {468, 472}, {516, 520},
                                        {804, 816}, {836, 848}, {1920, 1924}, {2480, 8192}};
    for (const auto& [from, to] : gaps)
        for (int i = from; i < to; ++i) ASSERT_EQ(h[i], 0) << i;
    // The struct view of the same bytes agrees with the offsets.
    GyzFileHeader view;
    // The bytes are copied into a real struct instead of casting the pointer, which avoids
    // alignment and aliasing trouble.
    std::memcpy(&view, h, sizeof view);
    EXPECT_EQ(view.recordCount, 1);
    // This test does not choose a save setting, so it relies on the current one mapping to version
    // 9.
    EXPECT_EQ(view.version, 9);
    EXPECT_EQ(view.recordsOffset, 8192);
    EXPECT_EQ(view.drawingValue2476, 2476);
}

TEST(FileHeader, ANewDocumentCarriesTheEngineSettingsAndDefaults)
{
    ScopedEngineSettings settings;
    // These settings must be in place before NewDoc: a document takes them over when it is made,
    // and the fill reads the document's own members.
    engineSettings.m_bEmbedFiles = 0;
    engineSettings.m_bEmbedExtData = 1;
    engineSettings.m_nDocumentValue = 5;
    auto doc = NewDoc();
    ASSERT_EQ(doc->FillFileHeader(), 1);
    const uint8_t* h = doc->m_Header.data();
    EXPECT_EQ(LoadI32LE(h + 1912), 0);
    EXPECT_EQ(LoadI32LE(h + 1916), 1);
    EXPECT_EQ(LoadI32LE(h + 1944), 5);
    // Grid spacing 1000, identity transform, grey, the print scale of 1:100.
    EXPECT_EQ(LoadF64LE(h + 360), 1000.0);
    // Byte 1144 is the third grid spacing, which has no counterpart beside bytes 360 and 368.
    EXPECT_EQ(LoadF64LE(h + 1144), 1000.0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The matrix is stored row by row, so the ones of the identity fall on elements 0, 4 and 8.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(LoadF64LE(h + 1160 + 8 * k), identity[k]) << k;
    EXPECT_EQ(LoadI32LE(h + 748), 0x808080);
    EXPECT_EQ(LoadF64LE(h + 520), 0.01);
    EXPECT_EQ(LoadI32LE(h + 728), 1);
    EXPECT_EQ(LoadI32LE(h + 1940), 256);
    EXPECT_EQ(LoadF64LE(h + 1800), 5.0);
    EXPECT_EQ(LoadI32LE(h + 756), 1);
}

}  // namespace
