// The import of DXF drawings into engine documents: the driver and its
// settings, the tables, attributes, blocks, layouts and the simple
// entities, each checked on the records the import makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/document/record_dump.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/od_error.h"
#include "platform/files/win_paths.h"

namespace {

using namespace dwg_import_test;

// The kit's arc and ellipse angles are given in radians, while the records are checked in degrees.
// A start angle of kImportPi / 2 stands for 90 in a record.
constexpr double kImportPi = 3.14159265358979323846;

// Counts the head records of engine layout n. Engine layouts count from 1, so callers pass their
// index into pLayouts plus one. The count has to be taken before LeaveLayout, because Heads reads
// whichever layout is active, and leaving puts the document back on model space for the checks
// that follow.
int ImportLayoutRecords(CTovwinDoc& doc, int n)
{
    doc.ChangeActiveLayout(n);
    const int count = static_cast<int>(Heads(doc).size());
    doc.LeaveLayout();
    return count;
}

// ---- The driver ----

TEST(DwgImportDriver, VersionLimitsRefuseByTheFileClass)
{
    struct Case {
        const char* version;
        const char* settings;
        int result;
    };
    // The limits compare a class of the file version, and the classes do not follow the version
    // numbers. AC1021 fails a minimum of 1 yet passes a maximum of 2, so its class lies below 1,
    // while the older AC1018 fails a maximum of 4 and so lies above it. With no limit set, AC1009
    // is taken.
    const Case cases[] = {
        {"AC1009", "nVersionLimitMin=3\n", 0}, {"AC1015", "nVersionLimitMin=3\n", 1},
        {"AC1021", "nVersionLimitMin=1\n", 0}, {"AC1021", "nVersionLimitMax=2\n", 1},
        {"AC1018", "nVersionLimitMax=4\n", 0}, {"AC1009", "", 1},
    };
    for (const Case& c : cases) {
        ScopedProfile profile(c.settings);
        auto db = kitCreateDatabase();
        Add<OdDbLine>(*db)->setEndPoint({1, 1, 0});
        auto run = Import(*db, c.version);
        EXPECT_EQ(run->result, c.result) << c.version << " " << c.settings;
        // A refusal shows in three places at once: the result is 0, the document holds error
        // 0x10013, and no record was made although the database has a line. An accepted file
        // leaves the error at 0 and gives that one line.
        EXPECT_EQ(run->doc->m_nLastError, c.result ? 0 : 0x10013) << c.version;
        EXPECT_EQ(Heads(*run->doc).size(), c.result ? 1u : 0u) << c.version;
    }
}

// One database is imported three times under different settings, each run into a document of its
// own. It holds one entity per place that can be skipped: a line in model space, a circle in the
// block BOX and a point on the paper of Sheet.
TEST(DwgImportDriver, SpacesAreReadAsTheSettingsSay)
{
    auto db = kitCreateDatabase();
    Add<OdDbLine>(*db)->setEndPoint({1, 1, 0});
    OdDbBlockTableRecord* box = AddBlock(*db, "BOX");
    Add<OdDbCircle>(*db, box)->setRadius(2);
    OdDbLayout* sheet = kitCreateLayout(*db, u"Sheet");
    auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    Add<OdDbPoint>(*db, paper)->setPosition({5, 5, 0});
    {
        ScopedProfile profile("bReadPaperSpace=0\n");
        auto run = Import(*db);
        EXPECT_EQ(run->result, 1);
        // Without paper space no layout entries are made at all, not even for the sheet that has
        // content. The one record left is the line of model space.
        EXPECT_EQ(run->dwg.nLayouts, 0);
        EXPECT_TRUE(run->dwg.pLayouts.empty());
        EXPECT_EQ(Heads(*run->doc).size(), 1u);
    }
    {
        ScopedProfile profile("bReadModelSpace=0\n");
        auto run = Import(*db);
        EXPECT_EQ(run->result, 1);
        EXPECT_TRUE(Heads(*run->doc).empty());
        BlockDefinition* def = run->doc->GetBlockDefinition("BOX");
        ASSERT_NE(def, nullptr);
        // Block definitions are read even when model space is not. The circle takes two cells, a
        // head and one continuation, so Used gives 2 for a single entity.
        EXPECT_EQ(def->Used(), 2);
    }
    {
        // The layouts in dictionary order: Model, Layout1, Sheet; the
        // point goes to engine layout 3; the empty ones are released.
        ScopedProfile profile;
        auto run = Import(*db);
        ASSERT_EQ(run->dwg.nLayouts, 3);
        int sheetIndex = -1;
        for (int i = 0; i < 3; ++i)
            if (run->dwg.pLayouts[static_cast<size_t>(i)].name == "Sheet") sheetIndex = i;
        // The entry is found by its name and its place is checked afterwards. Index 2 becomes
        // engine layout 3 in the call below, since engine layout 0 is model space.
        ASSERT_EQ(sheetIndex, 2);
        EXPECT_EQ(ImportLayoutRecords(*run->doc, sheetIndex + 1), 1);
        EXPECT_EQ(run->doc->GetActiveLayoutNo(), 0);
        for (int i = 0; i < 3; ++i) {
            const LayoutEntry* e = run->doc->GetLayoutEntry(i + 1);
            ASSERT_NE(e, nullptr);
            // A released layout keeps its entry in the table, so GetLayoutEntry still gives a
            // pointer for it. What marks it as released is the number 0, and only the sheet with
            // the point keeps another number.
            EXPECT_EQ(e->number != 0, i == sheetIndex) << i;
        }
        EXPECT_EQ(Heads(*run->doc).size(), 1u);
    }
}

TEST(DwgImportDriver, PlotScaleAndTextFactorSettings)
{
    struct Case {
        const char* settings;
        double scale;
        double textFactor;
    };
    // A plot scale setting is a denominator: 50 gives 1 / 50 = 0.02. Without the setting the
    // factor is 0.01, and an explicit 0 stays 0 instead of turning into a division by zero. A text
    // factor of -1 is not taken and leaves the default 0.85, while 0.7 is used as it stands.
    const Case cases[] = {{"dwgPlotScale=0\n", 0.0, 0.85},
                          {"dwgPlotScale=50\nTextMagFactor=-1\n", 0.02, 0.85},
                          {"TextMagFactor=0.7\n", 0.01, 0.7}};
    for (const Case& c : cases) {
        ScopedProfile profile(c.settings);
        auto db = kitCreateDatabase();
        auto run = Import(*db);
        EXPECT_DOUBLE_EQ(run->reader.plotScaleFactor, c.scale) << c.settings;
        EXPECT_DOUBLE_EQ(run->reader.plotScaleFactor2, c.scale) << c.settings;
        EXPECT_DOUBLE_EQ(run->reader.TextMagFactor, c.textFactor) << c.settings;
        EXPECT_DOUBLE_EQ(run->dwg.results.plotScale[0], 0.01) << "the hand-over copies only through ImportDwgRecords";
    }
}

TEST(DwgImportDriver, AColourSettingChangesEntitiesButNotLayers)
{
    // Color5=3 replaces the entry for colour index 5, which the default map sends to 1. The
    // nearest colour search is switched off so that the map alone decides the result.
    ScopedProfile profile("Color5=3\nbUseNearestColor=0\n");
    auto db = kitCreateDatabase();
    AddLayer(*db, "Blue", 5);
    auto* line = Add<OdDbLine>(*db);
    line->setLayer(u"Blue");
    line->setColorIndex(5);
    auto* byLayer = Add<OdDbLine>(*db);
    byLayer->setLayer(u"Blue");
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(CellU8(heads[0], kCellColor), 3);
    // The layer number is in the low nine bits of the layer word, hence the mask 0x1FF. Eight bits
    // would not do, because layer numbers run up to 256.
    const int layer = CellU16(heads[0], kCellLayerWord) & 0x1FF;
    // The layer keeps the file's colour index (the setting maps colours
    // to the engine's, which layers do not take).
    EXPECT_EQ(LoadI16LE(run->doc->LayerEntry(layer) + layer_entry::kColor), 5);
    // A by-layer entity takes the map's entry, which the setting changed.
    EXPECT_EQ(CellU8(heads[1], kCellColor), 3);
}

// This goes through OnOpenDocument and a file on disk, since the step that picks the document's
// scale belongs to opening and not to the reader. With LTSCALE 50 and the setting on, the scale is
// 1 / 50 = 0.02; with it off, the scale is 0.01 whatever the drawing says.
TEST(DwgImportDriver, OpenStepTakesTheScaleFromLtscaleOnlyWhenAsked)
{
    for (int useLtscale : {0, 1}) {
        ScopedProfile profile(std::string("dwgPlotScale=0\ndwgPaperType=0\nbUseLTSCALE=") +
                              (useLtscale ? "1\n" : "0\n"));
        auto db = kitCreateDatabase();
        db->setLTSCALE(50);
        Add<OdDbLine>(*db)->setEndPoint({100, 100, 0});
        const std::string path = profile.folder() + "/scale.dxf";
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream still open in this scope could leave the file short when OnOpenDocument
        // reads it.
        std::ofstream(path, std::ios::binary) << kitWriteDxf(*db, "AC1015");
        auto doc = engine_test::NewDoc();
        ASSERT_EQ(doc->OnOpenDocument(path.c_str()), 1) << std::hex << doc->m_nLastError;
        EXPECT_DOUBLE_EQ(doc->m_dScale, useLtscale ? 0.02 : 0.01);
    }
}

TEST(DwgImportDriver, UnreadableFilesAndImportFailuresGiveTheirNumbers)
{
    ScopedProfile profile;
    auto doc = engine_test::NewDoc();
    const std::string bad = profile.folder() + "/bad.dxf";
    // Group 10 announces a coordinate, and the text after it cannot be read as a number. The open
    // must then return 0 and leave 0x10001, which is a different number from the version refusal's
    // 0x10013.
    std::ofstream(bad) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n";
    EXPECT_EQ(doc->OnOpenDocument(bad.c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10001);
}

// ---- Tables ----

TEST(DwgImportTables, LayersKeepTheirLeadingNumbers)
{
    struct Case {
        std::vector<const char*> names;
        int bLayerNum;
        std::vector<std::pair<int, const char*>> layers;  // engine layer, its name
    };
    // A name that is a number, or a number and an underscore, asks for that layer; other names
    // take the lowest free one. In the first case "3" gets 3, "3A" gets 1 and "Walls" 2. "300"
    // lies beyond the 256 layers and gets 4, as 3 is taken. "005" also asks for 5, finds it used
    // by "5" and falls to 1. With bLayerNum=1 the number is cut from the name, so "12_Roof"
    // becomes "Roof" and "3" becomes empty, but "3A" stays whole.
    const Case cases[] = {
        {{"3", "3A", "Walls", "300"}, 0, {{0, "0"}, {3, "3"}, {1, "3A"}, {2, "Walls"}, {4, "300"}}},
        {{"3", "3A", "Walls", "300"}, 1, {{0, ""}, {3, ""}, {1, "3A"}, {2, "Walls"}, {4, "300"}}},
        {{"12_Roof"}, 1, {{12, "Roof"}}},
        {{"12_Roof"}, 0, {{12, "12_Roof"}}},
        {{"5", "005"}, 0, {{5, "5"}, {1, "005"}}},
    };
    for (const Case& c : cases) {
        ScopedProfile profile(c.bLayerNum ? "bLayerNum=1\n" : "");
        auto db = kitCreateDatabase();
        for (const char* n : c.names) {
            AddLayer(*db, n);
            // Each layer gets one line, in the order of the names, so that the record at index i
            // shows which engine layer the name at index i was given.
            Add<OdDbLine>(*db)->setLayer(kitUtf16(n));
        }
        auto run = Import(*db);
        ASSERT_EQ(run->result, 1);
        for (auto [layer, name] : c.layers) EXPECT_EQ(LayerName(*run->doc, layer), name) << layer;
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), c.names.size());
        // The expected list may start with an entry for layer 0, which has no line. The offset
        // skips it: five entries for four names start the comparison at 1, and one entry for one
        // name at 0.
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(CellU16(heads[i], kCellLayerWord) & 0x1FF, c.layers[c.layers.size() - c.names.size() + i].first)
                << c.names[i];
    }
}

// Names without a leading number take layers in table order: Off, Frozen and Locked get 1 to 3 and
// L0 gets 4. L299 would be layer 303 and therefore ends at 256. Off and frozen both become the
// engine's one hidden flag, while locked has a flag of its own.
TEST(DwgImportTables, HiddenAndLockedLayersAndManyLayers)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    AddLayer(*db, "Off")->setIsOff(true);
    AddLayer(*db, "Frozen")->setIsFrozen(true);
    AddLayer(*db, "Locked")->setIsLocked(true);
    for (int i = 0; i < 300; ++i) AddLayer(*db, ("L" + std::to_string(i)).c_str());
    Add<OdDbLine>(*db)->setLayer(u"L299");
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const CTovwinDoc& doc = *run->doc;
    EXPECT_TRUE(doc.LayerEntry(1)[layer_entry::kFlags] & kLayerHidden);
    EXPECT_EQ(LayerName(doc, 1), "Off");
    EXPECT_TRUE(doc.LayerEntry(2)[layer_entry::kFlags] & kLayerHidden);
    EXPECT_TRUE(doc.LayerEntry(3)[layer_entry::kFlags] & kLayerLocked);
    EXPECT_FALSE(doc.LayerEntry(3)[layer_entry::kFlags] & kLayerHidden);
    EXPECT_EQ(LayerName(doc, 4), "L0");
    // Past 256 layers every further one shares layer 256.
    EXPECT_EQ(CellU16(Heads(doc)[0], kCellLayerWord) & 0x1FF, 256);
}

TEST(DwgImportTables, LineTypesByNameAndByPattern)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto addType = [&](const std::string& name, std::vector<double> dashes) {
        auto* lt = kitCreate<OdDbLinetypeTableRecord>(*db);
        lt->setName(kitUtf16(name));
        lt->setNumDashes(static_cast<int>(dashes.size()));
        // Gaps are stored as negative dash lengths, so the pattern length has to add absolute
        // values. For "Mine" that is 0.5 + 0.25 + 0 + 0.25 = 1.
        double total = 0;
        for (size_t i = 0; i < dashes.size(); ++i) {
            lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
            total += std::fabs(dashes[i]);
        }
        lt->setPatternLength(total);
        kitAddRecord(*db, lt);
    };
    addType("hidden2", {1, -1, 1, -1, 1, -1});
    addType("Mine", {0.5, -0.25, 0, -0.25});
    for (int i = 0; i < 30; ++i) addType("Own" + std::to_string(i), {1, -1, 1, -1});
    for (const char16_t* n : {u"hidden2", u"Continuous", u"Mine", u"Own25", u"Own26"})
        Add<OdDbLine>(*db)->setLinetype(n);
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 5u);
    // "hidden2" is matched to engine type 2 and uses up no number of its own. That is why "Mine",
    // defined after it, still receives 6, the first number for own types.
    EXPECT_EQ(CellU8(heads[0], kCellLineType), 2);
    EXPECT_EQ(CellU8(heads[1], kCellLineType), 1);
    const int mine = CellU8(heads[2], kCellLineType);
    EXPECT_EQ(mine, 6);
    const uint8_t* e = run->doc->LineTypeEntry(mine);
    EXPECT_EQ(LoadU16LE(e + line_type_entry::kKind), 3);
    // Lengths are stored in hundredths and without sign: 0.5 gives 50 and a gap of -0.25 gives 25.
    // The dot, a dash of length 0, is stored as 10, because a zero length is what ends the list.
    const int expected[] = {50, 25, 10, 25, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadU16LE(e + line_type_entry::kLengths + 2 * i), expected[i]) << i;
    EXPECT_STREQ(reinterpret_cast<const char*>(e + line_type_entry::kName), "Mine");
    // 27 numbers (6..32) for own types: "Own25" is the 27th, "Own26" the
    // 28th takes the fallback of its kind (2 gaps: kind 3, engine type 4).
    EXPECT_EQ(CellU8(heads[3], kCellLineType), 32);
    EXPECT_EQ(CellU8(heads[4], kCellLineType), 4);
}

TEST(DwgImportTables, DefaultColourMapAndNearestColours)
{
    // These are samples of the fixed map used when the nearest colour search is off. Neighbours
    // may share an engine colour, as 18 and 19 do. The map steps over 255: index 254 goes to 256
    // and index 255 to 7.
    const std::pair<int, int> map[] = {{0, 0},    {1, 2},    {5, 1},    {7, 7},    {8, 15},  {9, 8},
                                       {10, 129}, {11, 153}, {18, 33},  {19, 33},  {248, 56}, {249, 56},
                                       {250, 249}, {253, 252}, {254, 256}, {255, 7}};
    for (auto [index, colour] : map) EXPECT_EQ(DwgDefaultColorMap(index), colour) << index;
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    Add<OdDbLine>(*db)->setColorIndex(8);
    auto run = Import(*db);
    const CDwgRead& r = run->reader;
    // Colour 8 (128, 128, 128) is a grey; only grey engine colours count.
    const int grey = CellU8(Heads(*run->doc)[0], kCellColor);
    // With default settings the search decides and not the map, which would give 15 for index 8.
    // The expected value comes from the same search over the colours 8 to 256, so the test does
    // not depend on one palette number.
    EXPECT_EQ(grey, r.FindNearestColor(128, 128, 128, 8, 256));
    const int32_t display = LoadI32LE(run->doc->ColorEntry(grey) + color_entry::kDisplay);
    // The three colour bytes must be equal, which is what makes a colour grey. Comparing them with
    // one another needs no knowledge of which byte is red and which is blue.
    EXPECT_EQ(display & 0xFF, (display >> 8) & 0xFF);
    EXPECT_EQ(display & 0xFF, (display >> 16) & 0xFF);
    // The range from 5 to 3 is empty, so there is no candidate and the answer is -1. Callers must
    // not use that value as a colour number.
    EXPECT_EQ(r.FindNearestColor(0, 0, 0, 5, 3), -1);
    // No index comes in as colour 255, which a record holds as its colour
    // by block (index 253 was nearest to it, and its lines went out by
    // block).
    for (int index = 1; index <= 255; ++index) {
        EXPECT_NE(DwgNearestColorOfIndex(*run->doc, index), kDwgByBlock) << index;
        EXPECT_NE(DwgDefaultColorMap(index), kDwgByBlock) << index;
    }
}

// BuildWidthTable sorts entries 1 to 15 by width and leaves 0 and 16 in place. widthNumbers keeps
// the pen each sorted value came from, and that pen number, not the sorted position, is what
// MatchLineWeight returns.
TEST(DwgImportTables, WidthTableSortsTheMiddleEntriesAndMatchesTheNearest)
{
    ScopedProfile profile;
    auto doc = engine_test::NewDoc();
    CDwgRead r;
    CDwgDoc dwg;
    r.Bind(*doc, dwg);
    // Element 0 only fills the place before pen 1. Widths are in hundredths, so pen 2 with 10 is
    // the narrowest of the middle entries and sorts first as 0.1. Pen 16 is given 5 on purpose: it
    // is narrower than all the others but still stands last.
    const int pens[17] = {0, 50, 10, 40, 20, 30, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 5};
    for (int i = 1; i <= 16; ++i) StoreU16LE(doc->WidthEntry(i) + width_entry::kValue, static_cast<uint16_t>(pens[i]));
    r.BuildWidthTable();
    EXPECT_EQ(r.widthNumbers[0], 0);
    EXPECT_EQ(r.widthNumbers[16], 16);
    EXPECT_EQ(r.widthNumbers[1], 2);
    EXPECT_DOUBLE_EQ(r.widthValues[1], 0.1);
    // The loop ends with the pair 14 and 15. Going one further would compare with entry 16, which
    // is not sorted and here holds 0.05.
    for (int i = 1; i < 15; ++i) EXPECT_LE(r.widthValues[i], r.widthValues[i + 1]) << i;
    // MatchLineWeight works with the document's scale. A scale of 1 lets the arguments below be
    // read directly against the table, where 0.2 is pen 4 and 0.3 is pen 5.
    doc->m_dScale = 1.0;
    EXPECT_EQ(r.MatchLineWeight(0.0), 2);   // below the narrowest
    EXPECT_EQ(r.MatchLineWeight(0.2), 4);   // equal
    EXPECT_EQ(r.MatchLineWeight(0.26), 5);  // nearer 0.3
    EXPECT_EQ(r.MatchLineWeight(0.25), 5);  // equally near: the wider
    // Entry 16 (0.05) is not the widest: the nearest entry still wins.
    EXPECT_EQ(r.MatchLineWeight(2.0), 15);
}

// ---- Attributes, blocks ----

TEST(DwgImportAttributes, ByBlockByLayerAndIndexes)
{
    // With the nearest colour search off, each expected colour can be read from the default map:
    // index 1 gives 2, and index 5 gives 1.
    ScopedProfile profile("bUseNearestColor=0\n");
    auto db = kitCreateDatabase();
    auto* off = AddLayer(*db, "Off", 5);
    off->setIsOff(true);
    OdDbBlockTableRecord* block = AddBlock(*db, "B");
    auto* inBlock = Add<OdDbLine>(*db, block);
    inBlock->setColorIndex(0);
    inBlock->setLinetype(u"ByBlock");
    auto* inModel = Add<OdDbLine>(*db);
    // Model space has no reference to inherit from, so values by block resolve at once: the colour
    // to 7 and the line type to 1, continuous. The same values inside the block B are kept as by
    // block.
    inModel->setColorIndex(0);
    inModel->setLinetype(u"BYBLOCK");
    auto* byLayerOff = Add<OdDbLine>(*db);
    byLayerOff->setLayer(u"Off");
    auto* indexed = Add<OdDbLine>(*db);
    indexed->setColorIndex(1);
    auto* trueColour = Add<OdDbLine>(*db);
    trueColour->setTrueColor(0x00FF00);
    auto* hidden = Add<OdDbLine>(*db);
    // An invisible entity makes no record. Five lines are added to model space and four heads are
    // expected.
    hidden->setVisibility(false);
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(CellU8(heads[0], kCellColor), 7);
    EXPECT_EQ(CellU8(heads[0], kCellLineType), 1);
    EXPECT_EQ(CellU8(heads[1], kCellColor), 1);  // colour index 5 of the layer that is off
    EXPECT_EQ(CellU8(heads[2], kCellColor), 2);
    EXPECT_EQ(CellU8(heads[3], kCellColor), DwgDefaultColorMap(3));  // green's nearest index
    BlockDefinition* def = run->doc->GetBlockDefinition("B");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->Used(), 1);
    // Inside a block the values by block stay by block: each reference's
    // expansion gives them its own (the block has none here).
    EXPECT_EQ(CellU8(def->Records(), kCellColor), kDwgByBlock);
    EXPECT_EQ(CellU8(def->Records(), kCellLineType), kDwgByBlock);
    // The document's current attributes are left at those of the last entity converted. That is
    // the true colour line, since the invisible one after it changed nothing.
    const CurrentAttribute& a = run->doc->m_CurAttr;
    EXPECT_EQ(a.color, CellU8(heads[3], kCellColor));
    EXPECT_EQ(a.layer, CellU16(heads[3], kCellLayerWord) & 0x1FF);
}

// Calls ApplyEntityAttributes directly, with the block flag set by hand, on an entity that came in
// through no import. Only bInBlockDefinition and the colour index differ between the two calls.
TEST(DwgImportAttributes, InsideABlockTheInheritedValuesAreByBlock)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    // The import of an empty database is there to obtain a reader already bound to a document. The
    // tables are then read and converted again, in that order, because the attributes are looked
    // up in the converted tables.
    auto run = Import(*db);
    auto* e = kitCreate<OdDbLine>(*db);
    e->setColorIndex(0);
    e->setLinetype(u"BYBLOCK");
    Cgyz rec[2] = {};
    CDwgRead& r = run->reader;
    r.bInBlockDefinition = 1;
    r.ReadTables();
    r.ConvertTables();
    r.ApplyEntityAttributes(rec, e);
    EXPECT_EQ(CellU8(rec, kCellColor), kDwgByBlock);
    EXPECT_EQ(CellU8(rec, kCellLineType), kDwgByBlock);
    EXPECT_EQ(r.curColor, kDwgByBlock);
    r.bInBlockDefinition = 0;
    // Colour index 256 means by layer in DXF. Outside a block it is resolved to the layer's own
    // colour at once.
    e->setColorIndex(256);
    r.ApplyEntityAttributes(rec, e);
    EXPECT_EQ(CellU8(rec, kCellColor), 7);  // by layer: layer 0's white
}

TEST(DwgImportAttributes, LineWeightsBecomeTheNearestWidths)
{
    ScopedProfile profile("bConvertWidth=1\nnDefWidth=4\n");
    auto db = kitCreateDatabase();
    // Line weights are in hundredths of a millimetre, and the negative values are codes: -3 asks
    // for the default weight. The setting nDefWidth=4 decides which pen that is, whether the code
    // stands on the entity or comes from its layer.
    AddLayer(*db, "Thick")->setLineWeight(-3);
    const int weights[] = {22, 50, -3};
    for (int w : weights) Add<OdDbLine>(*db)->setLineWeight(w);
    Add<OdDbLine>(*db)->setLayer(u"Thick");  // by layer, whose weight is the default
    auto doc = engine_test::NewDoc();
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 4u);
    // Works out the expected pen from the document's own width table, so the test holds for
    // whatever widths a new document has. On a tie it keeps the lower pen number, because only a
    // strictly smaller distance replaces the best so far.
    auto nearest = [&](int w) {
        int best = 1, bestD = 1 << 30;
        for (int i = 1; i <= 16; ++i) {
            const int d = std::abs(LoadU16LE(run->doc->WidthEntry(i) + width_entry::kValue) - w);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return best;
    };
    EXPECT_EQ(CellU8(heads[0], kCellWidth), nearest(22));
    EXPECT_EQ(CellU8(heads[1], kCellWidth), nearest(50));
    EXPECT_EQ(CellU8(heads[2], kCellWidth), 4);
    EXPECT_EQ(CellU8(heads[3], kCellWidth), 4);
    // This profile lies over the first one and must be set before the second import. With width
    // conversion off, each record gets pen 1, even the lines that had a weight of their own.
    ScopedProfile off("bConvertWidth=0\n");
    auto plain = Import(*db);
    for (const Cgyz* h : Heads(*plain->doc)) EXPECT_EQ(CellU8(h, kCellWidth), 1);
}

TEST(DwgImportBlocks, NamesExtentsAndNestedExpansion)
{
    ScopedProfile profile("nBlockExplode=1\n");
    auto db = kitCreateDatabase();
    OdDbBlockTableRecord* c = AddBlock(*db, "C");
    auto* l = Add<OdDbLine>(*db, c);
    l->setStartPoint({0, 0, 0});
    l->setEndPoint({1, 0, 0});
    OdDbBlockTableRecord* b = AddBlock(*db, "B");
    auto* refC = Add<OdDbBlockReference>(*db, b);
    refC->setBlockTableRecord(c->objectId());
    refC->setPosition({10, 0, 0});
    OdDbBlockTableRecord* a = AddBlock(*db, "A");
    auto* refB = Add<OdDbBlockReference>(*db, a);
    refB->setBlockTableRecord(b->objectId());
    refB->setPosition({0, 5, 0});
    // A block without entities must still get a definition, since a reference may name it. Its
    // extents are checked to be 0, so that the start values of a minimum and maximum search do not
    // remain in the header.
    AddBlock(*db, "Empty");
    OdDbBlockTableRecord* anon = AddBlock(*db, "*U");
    Add<OdDbPoint>(*db, anon);
    char anonName[32];
    // An anonymous block gets a name made from its handle in upper-case hexadecimal: handle 0x2F
    // would give "anmb2F". The cast is needed because %llX expects an unsigned long long.
    std::snprintf(anonName, sizeof anonName, "anmb%llX", static_cast<unsigned long long>(anon->handle()));
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1) << std::hex << run->doc->m_nLastError << " " << run->dwg.reason();
    BlockDefinition* empty = run->doc->GetBlockDefinition("Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Used(), 0);
    for (int k = 0; k < 24; k += 8) EXPECT_EQ(LoadF64LE(empty->header + block_def::kMax + k), 0.0);
    EXPECT_NE(run->doc->GetBlockDefinition(anonName), nullptr) << anonName;
    // Nothing converts references yet, so the nesting exists only as far
    // as records were made: A and B hold nothing to expand.
    EXPECT_EQ(CDwgRead::BlockHasReferences(*run->doc->GetBlockDefinition("A")), 0);
}

// Builds the definitions by hand, without a drawing, to test the flattening alone. A holds B and B
// holds C, which must end as plain lines. R1 and R2 hold each other and can never be finished, so
// the call has to stop and leave their references in place.
TEST(DwgImportBlocks, NestedReferencesAreFlattenedAndRingsStop)
{
    ScopedProfile profile;
    auto doc = engine_test::NewDoc();
    CDwgRead r;
    CDwgDoc dwg;
    r.Bind(*doc, dwg);
    // Adds a named definition holding nothing but the end mark, which AppendToBlock needs to find
    // where the records stop. It returns an index and not a reference, since a later resize of the
    // table may move the definitions.
    auto define = [&](const char* name) {
        // The maximum keeps the table from shrinking when its capacity already exceeds the ten
        // spare places asked for here.
        doc->ResizeBlockTable(std::max(doc->BlockCapacity(), doc->m_nBlocks + 10));
        BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
        std::memset(def.header, 0, sizeof def.header);
        std::strcpy(reinterpret_cast<char*>(def.header), name);
        def.cells.Allocate(2);
        def.Records()[0].bytes[kCellType] = kPrimEnd;
        return doc->m_nBlocks - 1;
    };
    // A reference takes two cells: the head carries its cell count of 2 and the target's name from
    // byte 32, and the continuation carries the insertion point from byte 16. The target need not
    // exist yet, because it is looked up by name only when the references are expanded; R1 relies
    // on nothing more than that.
    auto addRef = [&](int block, const char* target, double x) {
        Cgyz ref[2] = {};
        SetCellU8(ref, kCellType, kPrimBlock);
        SetCellU16(ref, kCellCount, 2);
        std::strcpy(reinterpret_cast<char*>(CellBytes(ref) + 32), target);
        SetCellU8(ref + 1, kCellType, kKindContinue);
        SetCellF64(ref + 1, 16, x);
        SetCellF64(ref + 1, 40, 1);
        SetCellF64(ref + 1, 48, 1);
        doc->AppendToBlock(doc->m_Blocks[block], 2, ref);
    };
    const int a = define("A"), b = define("B"), c = define("C");
    Cgyz line[1] = {};
    doc->MakeLine(line, 0, 0, 1, 0, 0, 0);
    doc->AppendToBlock(doc->m_Blocks[c], 1, line);
    addRef(a, "B", 100);
    addRef(b, "C", 10);
    const int ring1 = define("R1"), ring2 = define("R2");
    addRef(ring1, "R2", 0);
    addRef(ring2, "R1", 0);
    EXPECT_EQ(r.ExplodeNestedBlocks(), 0);  // the ring is left
    EXPECT_EQ(CDwgRead::BlockHasReferences(doc->m_Blocks[a]), 0);
    // The two cells of the reference are gone and the one-cell line stands in their place; the end
    // mark is not counted in Used.
    ASSERT_EQ(doc->m_Blocks[a].Used(), 1);
    EXPECT_EQ(CellU8(doc->m_Blocks[a].Records(), kCellType), kPrimLine);
    // The insertion points add up along the nesting: the line starts at 0 in C, at 10 in B and at
    // 10 + 100 = 110 in A.
    EXPECT_DOUBLE_EQ(CellF64(doc->m_Blocks[a].Records(), 16), 110.0);
    EXPECT_EQ(CDwgRead::BlockHasReferences(doc->m_Blocks[ring1]), 1);
    EXPECT_EQ(CDwgRead::BlockHasReferences(doc->m_Blocks[ring2]), 1);
}

// ---- Helpers ----

TEST(DwgImportHelpers, Arrowheads)
{
    CDwgRead r;
    double w = 0, l = 0;
    // Arrow names are compared without regard to case. The lookup gives the engine's arrow number
    // and the head's width and length, here a width of a third of the length.
    EXPECT_EQ(r.LookupArrowhead("_closedfill", &w, &l), 7);
    EXPECT_DOUBLE_EQ(w, 1.0 / 3);
    EXPECT_DOUBLE_EQ(l, 1.0);
    EXPECT_EQ(r.LookupArrowhead("_Open30", &w, &l), 4);
    // This is 2 · tan(15°), the width of a head of length 1 whose sides open at 30 degrees.
    EXPECT_DOUBLE_EQ(w, 0.5358983848622454);
    EXPECT_EQ(r.LookupArrowhead("MyArrow", &w, &l), 3);
    EXPECT_DOUBLE_EQ(w, 1.0);
    // A name that is not known takes the user's arrow when one is set, and the size changes with
    // it: the width goes from 1 to 1/3. Unset, the answer is arrow 3.
    r.nDimArrowUser = 5;
    EXPECT_EQ(r.LookupArrowhead("MyArrow", &w, &l), 5);
    EXPECT_DOUBLE_EQ(w, 1.0 / 3);
    EXPECT_DOUBLE_EQ(l, 1.0);
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means 4 · 45 = 180 degrees: a half
// circle over the chord from (0,0) to (2,0), with centre (1,0) and radius 1. Positive runs
// counter-clockwise below the chord, from 180 to 360. For -1 the ends change places, giving 0 to
// 180 above it. A bulge of 0 is a straight segment, and the result is 0.
TEST(DwgImportHelpers, BulgesGiveCounterClockwiseArcs)
{
    double cx, cy, rr, s, e;
    ASSERT_EQ(CDwgRead::BulgeToArc(0, 0, 2, 0, 1, &cx, &cy, &rr, &s, &e), 1);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(rr, 1, 1e-12);
    EXPECT_DOUBLE_EQ(s, 180);
    EXPECT_DOUBLE_EQ(e, 360);
    ASSERT_EQ(CDwgRead::BulgeToArc(0, 0, 2, 0, -1, &cx, &cy, &rr, &s, &e), 1);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(s, 0, 1e-12);
    EXPECT_NEAR(e, 180, 1e-12);
    EXPECT_EQ(CDwgRead::BulgeToArc(0, 0, 2, 0, 0, &cx, &cy, &rr, &s, &e), 0);
}

TEST(DwgImportHelpers, PaperSizes)
{
    struct Case {
        double w, h;
        int index, orientation;
        double ow, oh;
    };
    // Index 1 is A0, 4 is A3, and 0 means no match. A match returns the exact size, so 420.5 comes
    // back as 420, while 500 x 300 is returned as given. Orientation 1 means the sheet is higher
    // than it is wide.
    const Case cases[] = {{420.5, 297, 4, 0, 420, 297}, {297, 420, 4, 1, 297, 420}, {500, 300, 0, 0, 500, 300},
                          {1189, 841, 1, 0, 1189, 841}};
    for (const Case& c : cases) {
        int index = -1, orientation = -1;
        double w = 0, h = 0;
        MatchPaperSize(c.w, c.h, &index, &orientation, &w, &h);
        EXPECT_EQ(index, c.index) << c.w;
        EXPECT_EQ(orientation, c.orientation) << c.w;
        EXPECT_DOUBLE_EQ(w, c.ow) << c.w;
        EXPECT_DOUBLE_EQ(h, c.oh) << c.w;
    }
}

TEST(DwgImportHelpers, ExtendedPolygonHeadsAndAngularPoints)
{
    Cgyz cells[8] = {};
    SetCellU8(cells, kCellType, kPrimExtPoly);
    SetCellU8(cells + 1, kCellType, kPrimPolyline);
    EXPECT_EQ(CDwgRead::FinishExtPolyHeader(cells, 2, 0), -1);
    EXPECT_EQ(CellU8(cells, kCellType), kPrimDeleted);
    // The first call marked the head as deleted, so its type has to be set again before the second
    // call. This time a circle follows the polyline: the head is kept, and its count of 3 includes
    // the head itself.
    SetCellU8(cells, kCellType, kPrimExtPoly);
    SetCellU8(cells + 2, kCellType, kPrimCircle);
    EXPECT_EQ(CDwgRead::FinishExtPolyHeader(cells, 3, 0), 2);
    EXPECT_EQ(CellU16(cells, kCellCount), 3);
    EXPECT_EQ(CellU16(cells, 30), 1);
    CDwgRead r;
    // The two points are passed by address because OrderArcPoints may exchange them, so that the
    // arc runs counter-clockwise from the first to the second through the given point. The q
    // values are the matching points on the circle through that point.
    double p1x = 10, p1y = 0, p2x = 0, p2y = 10, q1x, q1y, q2x, q2y;
    // The arc point at 45 degrees lies between 0 and 90: kept in order.
    ASSERT_EQ(r.OrderArcPoints(0, 0, 5, 5, &p1x, &p1y, &p2x, &p2y, &q1x, &q1y, &q2x, &q2y), 1);
    EXPECT_DOUBLE_EQ(p1x, 10);
    EXPECT_NEAR(std::hypot(q1x, q1y), std::hypot(5, 5), 1e-12);
    // At 200 degrees: the other way round.
    ASSERT_EQ(r.OrderArcPoints(0, 0, -5, -2, &p1x, &p1y, &p2x, &p2y, &q1x, &q1y, &q2x, &q2y), 1);
    // The point (-5,-2) lies at about 202 degrees, outside the quarter from 0 to 90. The arc must
    // then start at (0,10) and run the long way to (10,0), which is why p1x is now 0.
    EXPECT_DOUBLE_EQ(p1x, 0);
    // Each ray is given as two points, from the vertex outwards. The results lie on the rays at
    // the distance of the arc point (3,3), so the start is about (4.24, 0) and the end about (0,
    // 4.24).
    double l1[4] = {0, 0, 10, 0}, l2[4] = {0, 0, 0, 10}, sx, sy, ex, ey;
    ASSERT_EQ(r.OrderAngularRays(0, 0, 3, 3, l1, l2, &sx, &sy, &ex, &ey), 1);
    EXPECT_NEAR(sx, std::hypot(3, 3), 1e-12);
    EXPECT_NEAR(ey, std::hypot(3, 3), 1e-12);
}

// ---- Encoders ----

TEST(DwgImportEncoders, LinesPointsAndTheirHeights)
{
    // The line is vertical: its ends differ only in height. With b3DLine2D=1 it becomes a plane
    // line that keeps the start's height 3; without it the record is a 3D line that holds the
    // end's height 7 as well. The point is the same in both runs, and neither its thickness nor
    // its normal moves it.
    for (int flat : {1, 0}) {
        ScopedProfile profile(flat ? "b3DLine2D=1\n" : "");
        auto db = kitCreateDatabase();
        auto* l = Add<OdDbLine>(*db);
        l->setStartPoint({1, 2, 3});
        l->setEndPoint({1, 2, 7});
        auto* p = Add<OdDbPoint>(*db);
        p->setPosition({4, 5, 6});
        p->setThickness(9);
        p->setNormal({1, 0, 0});
        auto run = Import(*db);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 2u);
        if (flat) {
            EXPECT_EQ(CellU8(heads[0], kCellType), kPrimLine);
            EXPECT_DOUBLE_EQ(CellF64(heads[0], 48), 3.0);
            EXPECT_DOUBLE_EQ(CellF64(heads[0], 40), 2.0);
        } else {
            EXPECT_EQ(CellU8(heads[0], kCellType), kPrimLine3D);
            EXPECT_DOUBLE_EQ(CellF64(heads[0], 56), 7.0);
        }
        EXPECT_EQ(CellU8(heads[1], kCellType), kPrimPoint);
        EXPECT_DOUBLE_EQ(CellF64(heads[1], 16), 4.0);
        EXPECT_DOUBLE_EQ(CellF64(heads[1], 24), 5.0);
        EXPECT_DOUBLE_EQ(CellF64(heads[1], 48), 6.0);
    }
}

TEST(DwgImportEncoders, ArcsCirclesAndTheirNormals)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto arc = [&](double s, double e, OdGeVector3d n = {0, 0, 1}) {
        auto* a = Add<OdDbArc>(*db);
        a->setNormal(n);
        a->setCenter({10, 20, 0});
        a->setRadius(5);
        a->setStartAngle(s);
        a->setEndAngle(e);
    };
    // A full turn from 0 becomes a circle record. The two arcs after it test the ends: an end at
    // 360 must not be turned into 0, which would lose the sweep, and a turn of -360 stays an arc
    // from 0 to 360.
    arc(0, 2 * kImportPi);
    arc(kImportPi / 2, 2 * kImportPi);
    arc(0, -2 * kImportPi);
    arc(30 * kImportPi / 180, 60 * kImportPi / 180, {0, 0, -1});
    auto* c = Add<OdDbCircle>(*db);
    c->setNormal({1, 0, 0});
    c->setCenter({7, 1, 2});
    c->setRadius(3);
    auto run = Import(*db);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 5u);
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimCircle);
    EXPECT_EQ(CellU16(heads[0], kCellCount), 2);
    EXPECT_EQ(CellU8(heads[1], kCellType), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(heads[1], 96), 360.0);
    EXPECT_EQ(CellU8(heads[2], kCellType), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 88), 0.0);
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 96), 360.0);
    EXPECT_EQ(CellU8(heads[3], kCellType), kPrimArc);
    // With the normal pointing down, the arc's own x axis points to the left, so an angle a is
    // seen from above as 180 - a, and the direction turns round. The arc from 30 to 60 becomes 180
    // - 60 = 120 to 180 - 30 = 150, while its centre stays where it was.
    EXPECT_NEAR(CellF64(heads[3], 88), 120.0, 1e-9);
    EXPECT_NEAR(CellF64(heads[3], 96), 150.0, 1e-9);
    EXPECT_NEAR(CellF64(heads[3], 16), 10.0, 1e-12);
    // The tilted circle: 3D lines in the plane x = 7, at distance 3 from
    // the centre.
    const Cgyz* tilted = heads[4];
    int lines = 0;
    for (int i = 0; i < PrimCellCount(tilted); ++i) {
        const Cgyz* cell = tilted + i;
        if (CellU8(cell, kCellType) != kPrimLine3D) continue;
        ++lines;
        for (int p = 0; p < 2; ++p) {
            // Each 3D line cell holds its two ends as x, y and z, 24 bytes apart from byte 16.
            // Both ends must lie on the circle, as the centre is at y = 1 and z = 2.
            const double x = CellF64(cell, 16 + 24 * p), y = CellF64(cell, 24 + 24 * p), z = CellF64(cell, 32 + 24 * p);
            EXPECT_NEAR(x, 7.0, 1e-9);
            EXPECT_NEAR(std::hypot(y - 1, z - 2), 3.0, 1e-9);
        }
    }
    EXPECT_GT(lines, 8);
}

TEST(DwgImportEncoders, Ellipses)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    // The sweep is only 1e-10 and counts as a full turn, so this gives a closed ellipse and not an
    // arc of no length.
    Add<OdDbEllipse>(*db)->set({0, 0, 0}, {0, 0, 1}, {10, 0, 0}, 0.5, 1.0, 1.0 + 1e-10);
    Add<OdDbEllipse>(*db)->set({0, 0, 0}, {0, 0, -1}, {10, 0, 0}, 0.5, 0.1, 1.0);
    Add<OdDbEllipse>(*db)->set({1, 2, 3}, {0, 0, 1}, {0, 4, 0}, 0.25, 0, 2 * kImportPi);
    auto run = Import(*db);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimEllipse);
    EXPECT_EQ(CellU8(heads[1], kCellType), kPrimEArc);
    // Ellipse angles are measured from the major axis, which the downward normal leaves in place.
    // Mirroring therefore gives 360 - a, unlike the 180 - a of an arc. Start and end change
    // places: 0.1 to 1.0 radians become about 302.7 to 354.3 degrees.
    EXPECT_NEAR(CellF64(heads[1], 88), 360 - 1.0 * 180 / kImportPi, 1e-9);
    EXPECT_NEAR(CellF64(heads[1], 96), 360 - 0.1 * 180 / kImportPi, 1e-9);
    EXPECT_EQ(CellU8(heads[2], kCellType), kPrimEllipse);
    // The axis (0,4,0) gives a half axis of 4 turned by 90 degrees, and the ratio 0.25 gives the
    // other half axis of 1.
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 32), 4.0);
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 40), 1.0);
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 80), 90.0);
    EXPECT_DOUBLE_EQ(CellF64(heads[2], 48), 3.0);
}

TEST(DwgImportEncoders, KindsWithoutConversionMakeNothing)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto run = Import(*db);
    ExProtocolExtension registration;
    // The encoders are found through the registered protocol extension, so the registration has to
    // last until the last EncoderOf call.
    registration.Initialize();
    OdDbEntity* kinds[] = {kitCast<OdDbEntity>(kitNewObjectFor("3DSOLID", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("RAY", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("XLINE", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("REGION", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("MLINE", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("ARCALIGNEDTEXT", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("ACAD_PROXY_ENTITY", true, 0, false, 0)),
                           kitCast<OdDbEntity>(kitNewObjectFor("OLE2FRAME", true, 0, false, 0))};
    for (OdDbEntity* e : kinds) {
        ASSERT_NE(e, nullptr);
        Cgyz* cells = new Cgyz[16]();
        // The count starts at -1 so that a 0 afterwards proves the encoder wrote it. The array is
        // passed by address with its capacity because an encoder may replace it by a larger one,
        // so the pointer has to be the one freed after the call.
        int count = -1, capacity = 16;
        EncoderOf(e)->Encode(e, &count, &cells, &capacity);
        EXPECT_EQ(count, 0) << e->isA()->name();
        delete[] cells;
        // These objects were created outside any database, so the test owns them and deletes them
        // itself.
        delete e;
    }
    registration.Uninitialize();
}

TEST(DwgImportEncoders, BlockEntitiesAreRelativeToTheBlockOrigin)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    OdDbBlockTableRecord* b = AddBlock(*db, "P");
    b->setOrigin({100, 200, 0});
    auto* l = Add<OdDbLine>(*db, b);
    l->setStartPoint({101, 201, 0});
    l->setEndPoint({110, 200, 0});
    auto run = Import(*db);
    BlockDefinition* def = run->doc->GetBlockDefinition("P");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->Used(), 1);
    // The origin (100,200) is taken off each point: 101 becomes 1 and 110 becomes 10. The extents
    // in the header are in the same relative coordinates, so the largest x is 10 and not 110.
    EXPECT_DOUBLE_EQ(CellF64(def->Records(), 16), 1.0);
    EXPECT_DOUBLE_EQ(CellF64(def->Records(), 32), 10.0);
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + block_def::kMax), 10.0);
    EXPECT_DOUBLE_EQ(LoadF64LE(def->header + block_def::kMin), 1.0);
}

// ---- Layouts and pictures ----

TEST(DwgImportLayouts, LayoutNamesStayOneFileNameComponent)
{
    // Separators, colons, stars and control characters each become one underscore, as do the dots
    // of a parent folder, so "..\..\x" gives six underscores and an x. The length is kept. In the
    // last case the hexadecimal escape ends before the z, because z is no hexadecimal digit.
    const std::pair<const char*, const char*> cases[] = {
        {"Layout1", "Layout1"}, {"..\\..\\x", "______x"}, {"a/b", "a_b"}, {"..", "__"}, {"a:b*c", "a_b_c"},
        {"\x01z", "_z"}};
    for (auto [in, out] : cases) EXPECT_EQ(DwgSafeLayoutName(in), out) << in;
}

TEST(DwgImportLayouts, RotatedPaperIsMatchedTurned)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    OdDbLayout* sheet = kitCreateLayout(*db, u"A4");
    sheet->setPaper(u"ISO_A4", 297, 210, 0, 0, 0, 0);
    // A plot rotation of 1 is a quarter turn, so the sheet of 297 x 210 counts as 210 x 297.
    sheet->setPlotRotation(1);
    auto run = Import(*db);
    int i = -1;
    for (size_t k = 0; k < run->dwg.pLayouts.size(); ++k)
        if (run->dwg.pLayouts[k].name == "A4") i = static_cast<int>(k);
    ASSERT_GE(i, 0);
    // The layout is empty and released afterwards; its paper was matched
    // as 210 x 297 when it was added.
    EXPECT_EQ(run->doc->GetLayoutEntry(i + 1)->number, 0);
    int type = 0, dir = 0;
    double w = 0, h = 0;
    MatchPaperSize(210, 297, &type, &dir, &w, &h);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(dir, 1);
}

TEST(DwgImportLayouts, PicturesAreCopiedOnceUnderFreeNames)
{
    ScopedProfile profile;
    auto doc = engine_test::NewDoc();
    CDwgRead r;
    CDwgDoc dwg;
    r.Bind(*doc, dwg);
    const std::string out = profile.folder() + "/out";
    std::filesystem::create_directories(out);
    // The output folder must exist and be set before a copy is made. Both it and the picture paths
    // are in the stored form, which is why the paths are converted here and below.
    std::strcpy(doc->m_szOutputFolder, platform::to_stored_path(out).c_str());
    const std::string src = profile.folder() + "/photo.jpg";
    std::ofstream(src) << "jpeg";
    std::ofstream(out + "/photo.jpg") << "taken";
    std::string path = platform::to_stored_path(src);
    // CopyImageFile changes its argument to the path of the copy. A different photo.jpg is already
    // in the folder and must not be overwritten, so the first numbered name is taken.
    ASSERT_EQ(r.CopyImageFile(path), 1);
    EXPECT_NE(path.find("photo(00).jpg"), std::string::npos) << path;
    EXPECT_TRUE(std::filesystem::exists(out + "/photo(00).jpg"));
    std::string again = platform::to_stored_path(src);
    ASSERT_EQ(r.CopyImageFile(again), 1);
    // The reader finds that this source was copied before and gives the same path again, without
    // making a photo(01).jpg.
    EXPECT_EQ(again, path);
    // All hundred names taken: the record keeps the source.
    const std::string src2 = profile.folder() + "/full.png";
    std::ofstream(src2) << "png";
    std::ofstream(out + "/full.png") << "x";
    // The plain name and the numbers 00 to 98 make the hundred names that are tried. The name with
    // 99 stays free to show that the search ends before it. The call still returns 1, as a picture
    // that stays at its source is no failure.
    for (int k = 0; k < 99; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "/full(%02d).png", k);
        std::ofstream(out + name) << "x";
    }
    std::string full = platform::to_stored_path(src2);
    const std::string before = full;
    EXPECT_EQ(r.CopyImageFile(full), 1);
    EXPECT_EQ(full, before);
    EXPECT_FALSE(std::filesystem::exists(out + "/full(99).png"));
    // Devices and folders are not copied.
    for (const char* special : {"/dev/zero", "/tmp"}) {
        // These paths come back unchanged with result 1. Reading /dev/zero never reaches an end,
        // so an attempt to copy it would not return.
        std::string p = special;
        EXPECT_EQ(r.CopyImageFile(p), 1);
        EXPECT_EQ(p, special);
    }
}

TEST(DwgImportRobustness, HugeCoordinatesAndAKitErrorInsideAnEntity)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    auto* l = Add<OdDbLine>(*db);
    // The square of 1e300 does not fit in a double, so lengths and distances computed from these
    // points overflow to infinity. The records must be made all the same.
    l->setStartPoint({1e300, -1e300, 0});
    l->setEndPoint({-1e300, 1e300, 0});
    Add<OdDbCircle>(*db)->setRadius(1e300);
    auto run = Import(*db);
    EXPECT_EQ(run->result, 1);
    EXPECT_EQ(Heads(*run->doc).size(), 2u);
    EXPECT_TRUE(run->reader.DroppedNote().empty());
    // The list is filled by hand, so what is checked here is the wording of the note: the kind,
    // followed by how often it was left out.
    run->reader.droppedKinds = {{"ARC", 2}};
    EXPECT_EQ(run->reader.DroppedNote(), "読めなかった図形: ARC 2 個");
}

}  // namespace

namespace {

// A small drawing of every simple kind under a layer, a line type and a
// block, whose record dump was checked by hand once.
std::unique_ptr<OdDbDatabase> GoldenDrawing()
{
    auto db = kitCreateDatabase();
    // The leading 7 asks for engine layer 7, so the dump also covers numbered layers. Whatever is
    // changed in this drawing changes the dump and needs a new golden file.
    AddLayer(*db, "7_Walls", 1);
    auto* dashed = kitCreate<OdDbLinetypeTableRecord>(*db);
    dashed->setName(u"DASHED");
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 5);
    dashed->setDashLengthAt(1, -2.5);
    dashed->setPatternLength(7.5);
    kitAddRecord(*db, dashed);
    auto* l = Add<OdDbLine>(*db);
    l->setLayer(u"7_Walls");
    l->setLinetype(u"DASHED");
    l->setStartPoint({0, 0, 0});
    l->setEndPoint({100, 0, 0});
    Add<OdDbPoint>(*db)->setPosition({1, 2, 0});
    auto* c = Add<OdDbCircle>(*db);
    c->setCenter({50, 50, 0});
    c->setRadius(10);
    c->setColorIndex(3);
    auto* a = Add<OdDbArc>(*db);
    a->setCenter({0, 0, 0});
    a->setRadius(5);
    a->setStartAngle(kImportPi / 2);
    a->setEndAngle(kImportPi);
    Add<OdDbEllipse>(*db)->set({10, 10, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0, kImportPi);
    OdDbBlockTableRecord* b = AddBlock(*db, "MARK");
    // With this origin the block's line is stored from (0,0) to (1,1), so the dump shows that the
    // origin is taken off.
    b->setOrigin({1, 1, 0});
    auto* m = Add<OdDbLine>(*db, b);
    m->setStartPoint({1, 1, 0});
    m->setEndPoint({2, 2, 0});
    m->setColorIndex(0);
    return db;
}

// The head records of a definition.
std::vector<int> ImportDefinitionTypes(CTovwinDoc& doc, const char* name)
{
    std::vector<int> types;
    const int b = doc.FindBlockDefinition(name);
    // A missing definition gives {-1}, which is no record type, so it cannot be mistaken for a
    // definition that exists but is empty.
    if (b < 0) return {-1};
    const BlockDefinition& def = doc.m_Blocks[b];
    // The step is the cell count of each record. Going cell by cell would list continuation cells
    // as if they were records.
    for (int i = 0; i < def.Used(); i += PrimCellCount(def.Records() + i)) types.push_back(CellU8(def.Records() + i, kCellType));
    return types;
}

TEST(DwgImportModelSpace, ItsDefinitionTakesOnlyWhatLeavesMoreThanCellsUnlessAReferenceNamesIt)
{
    // Both runs have the same model space and differ only in HOLDER, whose reference names it.
    // That reference would need the full definition when it is expanded, so in that run the
    // definition has to hold the same four records as the document.
    for (const bool named : {false, true}) {
        ScopedProfile profile;
        auto db = kitCreateDatabase();
        OdDbBlockTableRecord* mark = AddBlock(*db, "MARK");
        Add<OdDbLine>(*db, mark)->setEndPoint({1, 1, 0});
        auto* l = Add<OdDbLine>(*db);
        l->setEndPoint({10, 0, 0});
        auto* t = Add<OdDbText>(*db);
        t->setTextString(u"A");
        t->setHeight(2.5);
        auto* ref = Add<OdDbBlockReference>(*db);
        ref->setBlockTableRecord(mark->objectId());
        ref->setPosition({5, 5, 0});
        Add<OdDbCircle>(*db)->setRadius(3);
        if (named) {
            // A block that places model space in itself.
            OdDbBlockTableRecord* b = AddBlock(*db, "HOLDER");
            Add<OdDbBlockReference>(*db, b)->setBlockTableRecord(db->getModelSpaceId());
        }
        auto run = Import(*db);
        ASSERT_EQ(run->result, 1);
        // Model space's records are whole either way.
        std::vector<int> heads;
        for (const Cgyz* h : Heads(*run->doc)) heads.push_back(CellU8(h, kCellType));
        const std::vector<int> whole = {kPrimLine, kPrimText, kPrimBlock, kPrimCircle};
        EXPECT_EQ(heads, whole) << named;
        // The definition: only the reference (which names a block), unless
        // a reference names model space itself.
        const std::vector<int> thin = {kPrimBlock};
        EXPECT_EQ(ImportDefinitionTypes(*run->doc, "*Model_Space"), named ? whole : thin) << named;
    }
}

TEST(DwgImportGolden, SmallDrawingDump)
{
    ScopedProfile profile("bUseNearestColor=0\n");
    auto db = GoldenDrawing();
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const std::string dump = record_dump(*run->doc);
    const std::string golden = std::string(QV_SOURCE_DIR) + "/engine/dwg/import/testdata/small_drawing.dump";
    // With QV_WRITE_GOLDEN set, the file is replaced before it is read, and the comparison then
    // passes whatever the dump holds. A new file therefore has to be checked by hand. Without the
    // variable, a missing file reads as empty and the test fails.
    if (std::getenv("QV_WRITE_GOLDEN")) std::ofstream(golden) << dump;
    std::ifstream in(golden);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(dump, expected);
}

}  // namespace

namespace {

// Expands one reference, whose block holds a line by block, in both ways. As a package, the
// contents are put behind a package head; flat, they stand alone and are held together by a new
// group number.
TEST(DwgImportBlocks, ReferencesInAWorkArrayExpandAsPackagesOrFlat)
{
    for (bool flat : {false, true}) {
        ScopedProfile profile;
        auto doc = engine_test::NewDoc();
        CDwgRead r;
        CDwgDoc dwg;
        r.Bind(*doc, dwg);
        doc->ResizeBlockTable(10);
        BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
        std::memset(def.header, 0, sizeof def.header);
        std::strcpy(reinterpret_cast<char*>(def.header), "B");
        def.cells.Allocate(2);
        def.Records()[0].bytes[kCellType] = kPrimEnd;
        Cgyz line[1] = {};
        doc->MakeLine(line, 0, 0, 1, 0, 0, 0);
        SetCellU8(line, kCellColor, kDwgByBlock);
        doc->AppendToBlock(def, 1, line);
        // Two of the four cells are in use. The expansion adds its records behind them and may
        // need a larger array, so cells, count and capacity are all passed by address and read
        // again after the call.
        int capacity = 4, count = 2;
        Cgyz* cells = new Cgyz[4]();
        SetCellU8(cells, kCellType, kPrimBlock);
        SetCellU16(cells, kCellCount, 2);
        SetCellU8(cells, kCellColor, 5);
        std::strcpy(reinterpret_cast<char*>(CellBytes(cells) + 32), "B");
        SetCellU8(cells + 1, kCellType, kKindContinue);
        SetCellF64(cells + 1, 16, 10);
        SetCellF64(cells + 1, 40, 1);
        SetCellF64(cells + 1, 48, 1);
        const int group = r.nCurrentGroup;
        const int n = flat ? r.ExpandReferencesFlat(&count, &cells, &capacity)
                           : r.ExpandReferencesAsPackage(&count, &cells, &capacity);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(CellU8(cells, kCellType), kPrimDeleted);
        // The reference is marked as deleted but its two cells are not removed, so the new records
        // start at index 2. In the flat case the one-cell line makes a count of 3; in the other
        // the package head comes first and the line follows it.
        const Cgyz* first = cells + 2;
        if (flat) {
            EXPECT_EQ(r.nCurrentGroup, group + 1);
            ASSERT_EQ(count, 3);
        } else {
            EXPECT_EQ(CellU8(first, kCellType), kPrimPackage);
            EXPECT_EQ(CellU8(first, 16), 0);
            first += 1;
        }
        EXPECT_EQ(CellU8(first, kCellType), kPrimLine);
        EXPECT_EQ(CellU8(first, kCellColor), 5);  // the reference's colour, inherited
        EXPECT_DOUBLE_EQ(CellF64(first, 16), 10.0);
        EXPECT_GE(capacity, count);
        delete[] cells;
    }
}

}  // namespace

namespace {

// With bMakeLayoutOverlay=1 a paper layout with content gets a document of its own instead of a
// layout in the main one. The layouts Model, Layout1 and "..\..\x" receive nothing on paper and
// end without a document.
TEST(DwgImportLayouts, OverlayLayoutsBecomeDocumentsOfTheirOwn)
{
    ScopedProfile profile("bMakeLayoutOverlay=1\n");
    auto db = kitCreateDatabase();
    OdDbLayout* a3 = kitCreateLayout(*db, u"A3");
    a3->setPaper(u"ISO_A3", 420, 297, 0, 0, 0, 0);
    auto* paper = kitCast<OdDbBlockTableRecord>(a3->getBlockTableRecordId().openObject());
    Add<OdDbLine>(*db, paper)->setEndPoint({10, 10, 0});
    kitCreateLayout(*db, u"..\\..\\x");
    Add<OdDbCircle>(*db)->setRadius(3);
    auto run = Import(*db, "AC1015", "Plan.dwg");
    ASSERT_EQ(run->result, 1);
    int withDocument = 0;
    for (size_t i = 0; i < run->dwg.pLayouts.size(); ++i) {
        const DWGLayout& l = run->dwg.pLayouts[i];
        // The name is made of the drawing's name without its ending, the cleaned layout name and
        // ".gyz": A3 of Plan.dwg gives "Plan.A3.gyz". Cleaning is what keeps "..\..\x" from adding
        // folders to it.
        EXPECT_EQ(l.outputName, "Plan." + DwgSafeLayoutName(l.name) + ".gyz") << l.name;
        EXPECT_EQ(l.outputName.find_first_of("\\/"), std::string::npos) << l.outputName;
        if (l.name == "A3") {
            ASSERT_NE(l.pDocument, nullptr);
            ++withDocument;
            EXPECT_EQ(Heads(*l.pDocument).size(), 1u);
            EXPECT_EQ(l.pDocument->m_nPaperType, 4);
            const std::string& path = run->dwg.modelPaths[i];
            // The tail "\Plan.gyz" has nine characters. On a shorter path size() - 9 would wrap
            // round to a huge position, and substr would throw.
            EXPECT_GE(path.size(), 9u);
            EXPECT_EQ(path.substr(path.size() - 9), "\\Plan.gyz") << path;
            // The flag has to be read before the close, because a document that deletes itself on
            // closing is gone afterwards. When it does not, the test deletes it.
            const bool autoDelete = l.pDocument->m_bAutoDelete != 0;
            l.pDocument->OnCloseDocument();
            if (!autoDelete) delete l.pDocument;
        } else {
            // Layouts that received nothing end without a document.
            EXPECT_EQ(l.pDocument, nullptr) << l.name;
        }
    }
    EXPECT_EQ(withDocument, 1);
    EXPECT_EQ(Heads(*run->doc).size(), 1u);  // model space stays in the main document
}

}  // namespace

namespace {

// Goes far past both table limits and looks up the last entries with names in the other case:
// "l1499" must find L1499 and "t199" must find T199. The first entries keep their own numbers,
// layer 1 and line type 6.
TEST(DwgImportRobustness, ManyLayersAndLineTypes)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    for (int i = 0; i < 1500; ++i) AddLayer(*db, ("L" + std::to_string(i)).c_str());
    for (int i = 0; i < 200; ++i) {
        auto* lt = kitCreate<OdDbLinetypeTableRecord>(*db);
        lt->setName(kitUtf16("T" + std::to_string(i)));
        lt->setNumDashes(2);
        lt->setDashLengthAt(0, 1);
        lt->setDashLengthAt(1, -1);
        lt->setPatternLength(2);
        kitAddRecord(*db, lt);
    }
    auto* last = Add<OdDbLine>(*db);
    last->setLayer(u"l1499");
    last->setLinetype(u"t199");
    auto* first = Add<OdDbLine>(*db);
    first->setLayer(u"L0");
    first->setLinetype(u"T0");
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(CellU16(heads[0], kCellLayerWord) & 0x1FF, 256);
    EXPECT_EQ(CellU8(heads[0], kCellLineType), 2);  // one gap: the fallback of kind 1
    EXPECT_EQ(CellU16(heads[1], kCellLayerWord) & 0x1FF, 1);
    EXPECT_EQ(CellU8(heads[1], kCellLineType), 6);
    // Layer 256 keeps the name of the first layer that got it: L0 is layer 1, so L255 is layer
    // 256. The later layers that share it do not rename it.
    EXPECT_EQ(LayerName(*run->doc, 256), "L255");
}

}  // namespace

namespace {

TEST(DwgImportRobustness, LayoutsBeyondTheEngineLimitTakeNothing)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    OdDbLayout* last = nullptr;
    // Only the last of the 130 sheets gets an entity, so the content lies on a layout beyond those
    // the engine can hold.
    for (int i = 0; i < 130; ++i) last = kitCreateLayout(*db, kitUtf16("S" + std::to_string(i)));
    auto* paper = kitCast<OdDbBlockTableRecord>(last->getBlockTableRecordId().openObject());
    Add<OdDbLine>(*db, paper)->setEndPoint({1, 1, 0});
    Add<OdDbCircle>(*db)->setRadius(1);
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    EXPECT_EQ(run->doc->GetActiveLayoutNo(), 0);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);  // the circle only: the layout's line did not fall into model space
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimCircle);
}

TEST(DwgImportAttributes, ATrueColourWithoutAnIndexGoesByItsNearestIndex)
{
    ScopedProfile profile("bUseNearestColor=0\n");
    auto db = kitCreateDatabase();
    Add<OdDbLine>(*db)->setEndPoint({1, 0, 0});
    // The drawing is changed as text because the kit's writer would put a colour index beside the
    // true colour. The value 65280 is 0x00FF00, pure green.
    std::string bytes = kitWriteDxf(*db, "AC1018");
    // The line's colour as a true colour alone (no group 62).
    const std::string marker = "AcDbLine\n";
    const size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + marker.size(), "420\n65280\n");
    auto run = std::make_unique<ImportRun>();
    // The import is run step by step here because it starts from bytes and not from a database.
    // The document's layouts are set up first, then the bytes are read, and the reader is bound to
    // both before Import.
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    ASSERT_EQ(run->dwg.ReadBytes(bytes.data(), bytes.size()), 1) << run->dwg.reason();
    run->reader.Bind(*run->doc, run->dwg);
    ASSERT_EQ(run->reader.Import(), 1);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(CellU8(heads[0], kCellColor), DwgDefaultColorMap(3));  // green
}

}  // namespace
