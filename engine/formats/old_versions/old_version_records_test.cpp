// Records converted to and from the forms of older archive versions.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/test_support.h"

namespace old_version_test {

using engine_test::Append;
using engine_test::Cell;

// Builds small documents from hand-made cells, runs the upgrade, downgrade, strip and colour
// search on them and checks the fields that result. Line and Circle make the records, SetColour
// and Rgb write and read colour table entries, and PaletteDoc gives a fresh document with default
// tables. The conversions change a document in place, so expectations read the same records
// afterwards, by cell index. The dispatch test goes through a real save and open, with the global
// settings and steps held by scoped objects.
Cgyz Line(int layer, int colour, int ltype = 1)
{
    Cgyz c = Cell(kPrimLine);
    PrimSetLayer(layer, &c);
    PrimSetColor(colour, &c);
    PrimSetLineType(ltype, &c);
    SetCellF64(&c, 32, 10.0 + layer);
    SetCellF64(&c, 40, 5.0);
    return c;
}

// A circle of two cells with the given fill fields in its second cell.
std::vector<Cgyz> Circle(int colour, int fillIndex, int fillFlags, int rgb)
{
    std::vector<Cgyz> c(2);
    c[0] = Cell(kPrimCircle, 2);
    c[1] = Cell(254);
    PrimSetColor(colour, &c[0]);
    PrimSetLayer(1, &c[0]);
    // The fill fields go into the first cell: the index at byte 112, the flags at 115 and the RGB
    // value at 116. The later tests read them back at these offsets.
    SetCellU8(&c[0], 112, static_cast<uint8_t>(fillIndex));
    SetCellU8(&c[0], 115, static_cast<uint8_t>(fillFlags));
    SetCellI32(&c[0], 116, rgb);
    return c;
}

void SetColour(CTovwinDoc& doc, int index, int r, int g, int b)
{
    // An entry holds red, green and blue in its bytes 0, 1 and 2, and each value is cut to its low
    // 8 bits.
    uint8_t* e = doc.ColorEntry(index);
    e[0] = static_cast<uint8_t>(r);
    e[1] = static_cast<uint8_t>(g);
    e[2] = static_cast<uint8_t>(b);
}

// Packs an entry as 0x00BBGGRR, the form NearestColour takes and the fill's RGB field is compared
// with.
int Rgb(const CTovwinDoc& doc, int index)
{
    const uint8_t* e = doc.ColorEntry(index);
    return e[0] | (e[1] << 8) | (e[2] << 16);
}

std::unique_ptr<CTovwinDoc> PaletteDoc()
{
    auto doc = engine_test::NewDoc();
    doc->SetTableDefaults();
    return doc;
}

TEST(OldVersionUpgrade, InheritedAttributesAndOldFills)
{
    auto doc = PaletteDoc();
    Append(*doc, {Line(1, 255, 255)});
    Append(*doc, Circle(3, 253, 0, 0x00336699));
    Append(*doc, Circle(3, 17, 0, 0));
    // A non-zero value is planted in the first circle so that the clearing of this byte can be
    // seen.
    SetCellU8(doc->Records() + 1, 114, 9);
    EXPECT_EQ(UpgradeOldRecords(*doc, 3), 1);
    const Cgyz* a = doc->Records();
    // The line's inherited 255 values become colour 7 and line type 1. The circles take two cells
    // each, so they start at cells 1 and 3; old fill index 253 turns into an RGB fill (code 257),
    // while 17 stays an index.
    EXPECT_EQ(PrimGetColor(a), 7);
    EXPECT_EQ(PrimGetLineType(a), 1);
    EXPECT_EQ(PrimGetFillColor(a + 1), 257);
    EXPECT_EQ(PrimGetFillRGB(a + 1), 0x00336699);
    EXPECT_EQ(CellU8(a + 1, 112), 0);
    EXPECT_EQ(CellU8(a + 1, 114), 0);  // cleared for versions 1..3
    EXPECT_EQ(PrimGetFillColor(a + 3), 17);
}

TEST(OldVersionUpgrade, BlockAttributesTakeTheMostFrequentReference)
{
    auto doc = PaletteDoc();
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "DOOR", {Line(1, 255, 255)}));
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "LONELY", {Line(1, 255, 255)}));
    // Colour 3 is used twice and 5 once, so the block's inherited colour becomes 3; line type 4 is
    // the same in all three references. The lower-case name still has to find the block DOOR.
    // LONELY has no reference and falls back to 7 and 1.
    for (int colour : {3, 5, 3}) {
        Cgyz ref = Cell(kPrimBlock);
        PrimSetColor(colour, &ref);
        PrimSetLineType(4, &ref);
        doc->SetRecordLongName(&ref, "door");
        Append(*doc, {ref});
    }
    UpgradeOldRecords(*doc, 4);
    EXPECT_EQ(PrimGetColor(doc->m_Blocks[0].Records()), 3);
    EXPECT_EQ(PrimGetLineType(doc->m_Blocks[0].Records()), 4);
    EXPECT_EQ(PrimGetColor(doc->m_Blocks[1].Records()), 7);
    EXPECT_EQ(PrimGetLineType(doc->m_Blocks[1].Records()), 1);
}

TEST(OldVersionSave, VersionOneFoldsLayersZeroAndAbove200)
{
    auto doc = PaletteDoc();
    // Layers 200, 199 and 1 are in use and stay where they are. That leaves 198 as the highest
    // free layer for 0 and 2 as the lowest free one for 230; the names must move along with them.
    Append(*doc, {Line(0, 1), Line(230, 1), Line(200, 1), Line(199, 1), Line(1, 1)});
    std::memcpy(doc->LayerEntry(0) + layer_entry::kName, "ZERO", 5);
    std::memcpy(doc->LayerEntry(230) + layer_entry::kName, "HIGH", 5);
    ConvertForSaveVersion(*doc, 1);
    const Cgyz* a = doc->Records();
    EXPECT_EQ(PrimGetLayer(a), 198);      // the highest free layer at or below 200
    EXPECT_EQ(PrimGetLayer(a + 1), 2);    // the lowest free layer from 1
    EXPECT_EQ(PrimGetLayer(a + 2), 200);
    EXPECT_STREQ(reinterpret_cast<const char*>(doc->LayerEntry(198) + layer_entry::kName), "ZERO");
    EXPECT_STREQ(reinterpret_cast<const char*>(doc->LayerEntry(2) + layer_entry::kName), "HIGH");
}

TEST(OldVersionSave, VersionTwoLayers)
{
    auto doc = PaletteDoc();
    // Layer 255 is in use, so 0 moves to 254. That takes 254 as well, and 256 gets the next one
    // down, 253.
    Append(*doc, {Line(0, 1), Line(256, 1), Line(255, 1)});
    ConvertForSaveVersion(*doc, 2);
    EXPECT_EQ(PrimGetLayer(doc->Records()), 254);
    EXPECT_EQ(PrimGetLayer(doc->Records() + 1), 253);
    EXPECT_EQ(PrimGetLayer(doc->Records() + 2), 255);
}

// What a colour and a circle's fill become for each kind.
struct OldColourCase {
    int kind;
    int colour;
    int fill;  // fill code: 1..256 index, 257 RGB, 258 special
    // -1 asks the test to work out the nearest of entries 1..32 itself.
    int wantColourByte;
    int wantIndexByte;
    bool wantRgbOfFill;  // the RGB field holds the fill colour's RGB
    int wantRgb;         // else this value (-1: not checked)
};

TEST(OldVersionSave, ColoursAndFillsByKind)
{
    // Kind 1 replaces colour 40 by a near one among the first 32, while kind 2 lowers 253, 255 and
    // 256 by 4, to 249, 251 and 252. A fill index that the kind cannot hold becomes index byte 253
    // with the colour written out as RGB.
    const OldColourCase cases[] = {
        {1, 40, 40, -1, 253, true, -1},
        {1, 5, 5, 5, 5, false, -1},
        {1, 7, 257, 7, 253, false, 0x123456},
        {1, 7, 258, 7, 253, false, 0xFFFFFF},
        {2, 253, 254, 249, 253, true, -1},
        {2, 256, 252, 252, 252, false, -1},
        {2, 255, 100, 251, 100, false, -1},
        {3, 255, 258, 255, 253, false, 0xFFFFFF},
        {3, 40, 40, 40, 40, false, -1},
    };
    for (const OldColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " colour " << c.colour << " fill " << c.fill);
        auto doc = PaletteDoc();
        std::vector<Cgyz> circle = Circle(c.colour, 0, 0, 0);
        // The RGB value is passed for each case, but the table expects it back just for fill code
        // 257.
        PrimSetFillColor(&circle[0], c.fill, 0x123456);
        Append(*doc, circle);
        ConvertForSaveVersion(*doc, c.kind);
        const Cgyz* a = doc->Records();
        // The one case marked -1 has colour 40, which is why that entry is named here.
        const int wantColour =
            c.wantColourByte >= 0 ? c.wantColourByte : NearestColour(*doc, static_cast<uint32_t>(Rgb(*doc, 40)), 1, 32);
        EXPECT_EQ(CellU8(a, kCellColor), wantColour & 0xFF);
        EXPECT_EQ(CellU8(a, 112), c.wantIndexByte);
        if (c.wantRgbOfFill) { EXPECT_EQ(CellI32(a, 116), Rgb(*doc, c.fill)); }
        if (c.wantRgb >= 0) { EXPECT_EQ(CellI32(a, 116), c.wantRgb); }
        // The special fill keeps its marks in the flag byte for kind 3; for kinds 1 and 2 the same
        // bits must be clear.
        if (c.kind == 3 && c.fill == 258) {
            EXPECT_EQ(CellU8(a, 115) & 0x2C, 0x0C);
        } else if (c.kind != 3) {
            EXPECT_EQ(CellU8(a, 115) & 0x2C, 0);
        }
    }
}

TEST(OldVersionSave, ColourFortyBecomesItsNearestOfThirtyTwo)
{
    auto doc = PaletteDoc();
    SetColour(*doc, 40, 250, 10, 10);
    for (int i = 1; i <= 32; ++i) SetColour(*doc, i, 0, 0, static_cast<uint8_t>(i));
    // Set after the loop, which also writes entry 12. Its squared distance to entry 40 is 100 +
    // 100 + 100 = 300, while the other entries are at least 62600 away.
    SetColour(*doc, 12, 240, 20, 0);
    Append(*doc, {Line(1, 40)});
    ConvertForSaveVersion(*doc, 1);
    EXPECT_EQ(PrimGetColor(doc->Records()), 12);
}

TEST(OldVersionColours, NearestTakesTheFirstExactMatch)
{
    auto doc = PaletteDoc();
    SetColour(*doc, 9, 1, 2, 3);
    SetColour(*doc, 20, 1, 2, 3);
    SetColour(*doc, 5, 1, 2, 4);
    // 0x030201 is red 1, green 2, blue 3. Entry 5 comes first but is off by one in blue, so the
    // search goes on to 9; starting at 10 leaves 20 as the match.
    EXPECT_EQ(NearestColour(*doc, 0x030201, 1, 256), 9);
    EXPECT_EQ(NearestColour(*doc, 0x030201, 10, 256), 20);
    EXPECT_EQ(NearestColour(*doc, 0x030201, 5, 4), -1);
}

TEST(OldVersionColours, NearestAgreesWithBruteForceOnRandomPalettes)
{
    // A fixed seed gives the same palettes on each run, so a failure can be repeated.
    std::mt19937 rng(103);
    auto doc = PaletteDoc();
    for (int round = 0; round < 50; ++round) {
        for (int i = 1; i <= 256; ++i)
            SetColour(*doc, i, static_cast<int>(rng() & 0xFF), static_cast<int>(rng() & 0xFF),
                      static_cast<int>(rng() & 0xFF));
        const uint32_t rgb = rng() & 0xFFFFFF;
        // first is at most 100 and last at most 249, so the range is not empty and stays within
        // the entries filled above.
        const int first = 1 + static_cast<int>(rng() % 100), last = first + static_cast<int>(rng() % 150);
        int best = -1;
        long long bestD = 0;
        for (int i = first; i <= last; ++i) {
            const uint8_t* e = doc->ColorEntry(i);
            const long long dr = e[0] - static_cast<int>(rgb & 0xFF), dg = e[1] - static_cast<int>((rgb >> 8) & 0xFF),
                            db = e[2] - static_cast<int>(rgb >> 16);
            const long long d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the first of equally near entries, the same tie rule as
            // the function under test.
            if (best < 0 || d < bestD) best = i, bestD = d;
        }
        EXPECT_EQ(NearestColour(*doc, rgb, first, last), best);
    }
}

TEST(OldVersionStrip, HatchesAndDimensionsGoAtTopLevelAndInBlocks)
{
    auto doc = PaletteDoc();
    Append(*doc, {Cell(kPrimHatch), Line(3, 9), Cell(kPrimDimension)});
    Append(*doc, {engine_test::Package(0, 2), Cell(kPrimLeader)});
    // Layer 230 and colour 40 are beyond what kind 1 allows, so they would show it if the strip
    // also folded attributes.
    Cgyz inside = Line(230, 40);
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "B", {Cell(kPrimHatch), inside, Cell(kPrimDimension)}));
    EXPECT_EQ(StripForOldVersion(*doc, 3), 1);
    const Cgyz* a = doc->Records();
    // Removal changes the type and leaves the cells in place, so the indexes below are those of
    // the records as appended; cell 4 is the leader.
    EXPECT_EQ(PrimType(a), kPrimDeleted);
    EXPECT_EQ(PrimType(a + 1), kPrimLine);
    EXPECT_EQ(PrimType(a + 2), kPrimDeleted);
    EXPECT_EQ(PrimType(a + 4), kPrimDeleted);
    const Cgyz* b = doc->m_Blocks[0].Records();
    EXPECT_EQ(PrimType(b), kPrimDeleted);
    EXPECT_EQ(PrimType(b + 2), kPrimDeleted);
    // The block's other records keep their layer and colour.
    EXPECT_EQ(PrimGetLayer(b + 1), 230);
    EXPECT_EQ(PrimGetColor(b + 1), 40);
    EXPECT_EQ(StripForOldVersion(*doc, 6), 0);
}

// Through the dispatch: a save for version 1 changes the live document,
// and the archive it wrote (header version 3) is upgraded on opening.
TEST(OldVersionDispatch, SaveForVersionOneThenOpenUpgrades)
{
    platform::test::ScratchFolder dir;
    ScopedEngineSettings settings;
    ScopedOpenSaveSteps steps;
    auto doc = PaletteDoc();
    // The first line exceeds the limits of 200 layers and 32 colours and inherits its line type;
    // the second is within them, and its colour must come back unchanged.
    Append(*doc, {Line(230, 40, 255), Line(3, 5, 2)});
    engineSettings.m_nSaveVersion = 1;
    ASSERT_EQ(doc->OnSaveDocument((dir / "old.gyz").c_str()), 1);
    // The document saved down-level keeps the downgraded records.
    const Cgyz* a = doc->Records();
    ASSERT_EQ(PrimType(a), kPrimLine);
    EXPECT_LE(PrimGetLayer(a), 200);
    EXPECT_LE(PrimGetColor(a), 32);

    engineSettings.m_nSaveVersion = 0;
    auto back = PaletteDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "old.gyz").c_str()), 1);
    const Cgyz* b = back->Records();
    ASSERT_EQ(PrimType(b), kPrimLine);
    // Compared with the saved document rather than with 230, since the layer was already folded
    // there.
    EXPECT_EQ(PrimGetLayer(b), PrimGetLayer(a));
    EXPECT_EQ(PrimGetLineType(b), 1);  // inherited 255 resolved on opening
    EXPECT_EQ(PrimGetColor(b + 1), 5);
}

// JPEG pictures: the oldest versions size them at 72 dots per inch, the
// current one by the picture's own resolution.
TEST(OldVersionImages, JpegSizesBothWays)
{
    platform::test::ScratchFolder dir;
    struct Case {
        const char* name;
        int pixelsPerMetre;
    };
    for (const Case c : {Case{"at72.jpg", 2835}, Case{"at300.jpg", 11811}}) {
        SCOPED_TRACE(c.name);
        CDIBitmap b;
        ASSERT_TRUE(b.CreateBlank(&platform::measuring_dc(), 100, 50, 24, c.pixelsPerMetre, c.pixelsPerMetre, 0, 0,
                                  CDIBitmap::kOwned));
        ASSERT_TRUE(b.WriteJpeg(dir / c.name));
        auto doc = PaletteDoc();
        doc->m_dScale = 0.01;
        const int i = doc->AddImage(nullptr, platform::to_stored_path(dir / c.name).c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                    0, 0, 0, 0, 0);
        ASSERT_GE(i, 0);
        Cgyz* image = doc->Records() + i;
        // 200 by 100 for a picture of 100 by 50 pixels is 2 per pixel in both directions.
        SetCellF64(image, 144, 200);
        SetCellF64(image, 152, 100);
        const CachedBitmap* bitmap = doc->GetImageBitmap(image);
        ASSERT_NE(bitmap, nullptr);
        // The resolution is read from the decoded bitmap's header, so the first check below can be
        // exact. The second compares with the value asked for, and its 1e-4 allows a difference of
        // about 5 pixels per metre.
        const int xres = LoadI32LE(bitmap->dib.data() + 24);
        ASSERT_GT(xres, 0);
        UpgradeOldRecord(*doc, doc->Records(), i, doc->m_nUsedCells, 3);
        EXPECT_DOUBLE_EQ(CellF64(image, 104), 200.0 / 100 * 0.01 * xres / 1000);
        EXPECT_NEAR(CellF64(image, 104), 200.0 / 100 * 0.01 * c.pixelsPerMetre / 1000, 1e-4);
        OldVersionMaps maps;
        // Both maps have to be built before the downgrade, which just reads them.
        BuildOldColourMap(*doc, 1, maps);
        BuildOldLayerMap(*doc, 1, maps);
        DowngradeOldRecord(*doc, 1, maps, doc->Records(), i, doc->m_nUsedCells);
        // 2834.6457 pixels per metre is 72 / 0.0254. The picture's own resolution no longer
        // matters, so both files give about 0.0567.
        EXPECT_DOUBLE_EQ(CellF64(image, 104), 200.0 / 100 * 0.01 * 2834.645669291339 / 1000);
        EXPECT_DOUBLE_EQ(CellF64(image, 112), 100.0 / 50 * 0.01 * 2834.645669291339 / 1000);
    }
}

}  // namespace old_version_test
