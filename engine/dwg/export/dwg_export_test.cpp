// The export of engine documents as DXF: the converter's settings and name
// rules, the header and symbol tables, attributes, blocks, layouts and
// model space, simple entities, polylines, curves, 3D faces, texts and
// fills, each checked on the kit database the export fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/document/record_dump.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/style_tables.h"
#include "engine/dwg/common/layer_colours.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/geometry/plane/nurbs_beziers.h"
#include "engine/geometry/plane/angles.h"
#include "engine/dwg/holder/dwg_format.h"
#include "engine/exchange/kit_building.h"
#include "platform/text/cp932.h"

namespace {

using namespace dwg_export_test;

// The engine's Add calls take angles in degrees while the kit database keeps them in radians, so
// the checks convert by this: a block reference added at 90 is expected back with a rotation of
// kExportPi / 2.
constexpr double kExportPi = 3.14159265358979323846;

// Writes straight into the layer's entry bytes. The colour goes in as a 16-bit little-endian
// number, which leaves room for 256, a value that the one-byte colour of a record cell cannot
// hold. Flags, line type and a kept true colour are left alone, so a test that needs those sets
// them itself, after or before this call.
void export_set_layer(CTovwinDoc& doc, int layer, const char* name, int colour = 7)
{
    uint8_t* e = doc.LayerEntry(layer);
    SetFixedText(e + layer_entry::kName, layer_entry::kNameBytes, name);
    StoreI16LE(e + layer_entry::kColor, static_cast<int16_t>(colour));
}

// ---- Name rules ----

TEST(DwgExportNames, CleanNameFollowsTheVersion)
{
    // One row feeds CleanName a name under a version, a language and the DWG or DXF choice. The
    // results in the rows tell what was changed: 4 when a forbidden character became an
    // underscore, 1 when double-byte characters became X, 2 when half-width kana became a dollar
    // sign. Blanks turned into underscores, capitals and widened kana still give 0, so 0 does not
    // mean that the name is unchanged.
    struct Case {
        int version;
        const char* in;
        const char* out;
        int result;
        int language = 0;  // "nLanguageCode": 0 Japanese (code page ANSI_932, DOS932 of R13)
        int dwg = 1;
    };
    // Two rows with the same name show how little may separate the cases: for version 0 the
    // double-byte name is kept when dwg is 0 and becomes XX_A when it is 1. Likewise "a+b" passes
    // in version 4 with result 0 but comes out as A_B with result 4 in version 3.
    const Case cases[] = {
        {4, "\x88\x9f A", "\x88\x9f A", 0},
        // R10 and R12 of code page ANSI_932 hold double-byte names (half-width
        // kana as full-width), R10 DWG, whose code page no reader takes,
        // and a code page of another language do not.
        {1, "\x88\x9f A", "\x88\x9f_A", 0},  {0, "\x88\x9f A", "\x88\x9f_A", 0, 0, 0},
        {0, "\x88\x9f A", "XX_A", 1},         {1, "\x88\x9f A", "XX_A", 1, 1},
        {1, "\xb1\xb2", "\x83\x41\x83\x43", 0}, {1, "\xb1\xb2", "$$", 2, 1},
        {3, "a@b c", "A$B_C", 0},        {4, "a@b c", "a@b c", 0},
        {4, "a:b", "a_b", 4},            {4, "a+b", "a+b", 0},
        {3, "a+b", "A_B", 4},            {2, "\xb1\xb2", "\x83\x41\x83\x43", 0},
        {4, "\xb1\xb2", "\xb1\xb2", 0},
        {4, "a<b>c/d\\e\"f;g?h*i|j,k=l`m", "a_b_c_d_e_f_g_h_i_j_k_l_m", 4},
    };
    for (const Case& c : cases) {
        // The version, language and file kind are set by hand and LoadOptions is not called, so no
        // settings file has a say in these rows. CleanName rewrites the string it is given, hence
        // the copy in name, and both the returned code and the rewritten text are checked.
        CDwgWrite w;
        CDwgDoc dwg;
        dwg.nVersionIndex = c.version;
        dwg.bDwg = c.dwg;
        w.nLanguageCode = c.language;
        w.pDwgDoc = &dwg;
        std::string name = c.in;
        EXPECT_EQ(w.CleanName(name), c.result) << c.version << " " << c.in;
        EXPECT_EQ(name, c.out) << c.version << " " << c.in;
    }
}

// The limit works in bytes but must not leave half a character behind. The name here is 1 + 200 *
// 2 = 401 bytes; the single "a" in front puts the character boundaries on odd lengths, so 1 + 127
// * 2 = 255 is a whole number of characters. The last byte being 0x9F, a trail byte here, shows
// that the last one is complete. Cutting alone leaves the result at 0.
TEST(DwgExportNames, LongNamesAreCutOnACharacterBoundary)
{
    CDwgWrite w;
    CDwgDoc dwg;
    w.pDwgDoc = &dwg;
    std::string name = "a";
    for (int i = 0; i < 200; ++i) name += "\x88\x9f";
    EXPECT_EQ(w.CleanName(name), 0);
    EXPECT_EQ(name.size(), 255u);  // "a" and 127 double-byte characters
    EXPECT_EQ(static_cast<unsigned char>(name.back()), 0x9F);
}

// The first holder of a name keeps it and later ones get a number, compared without regard to
// letter case but written in their own case: Wall, WALL, wall become Wall, WALL1, wall2. Layer "0"
// repeats take another form, 000-1 and 000-2. The style "Standard" is numbered although no other
// entry has that very name, and its number skips 1 because STANDARD1 already stands in the list.
TEST(DwgExportNames, MakeNamesUniqueNumbersRepeats)
{
    CDwgWrite w;
    w.pLayers.assign(257, DwgLayerEntry());
    // Each of the 257 entries, layers 0 to 256, first gets a name of its own. Left as default
    // entries they would all share one name and be numbered too, which would disturb the counts
    // expected for the repeats set below.
    for (size_t i = 0; i < w.pLayers.size(); ++i) w.pLayers[i].dwgName = "L" + std::to_string(i);
    w.pLayers[0].dwgName = "0";
    w.pLayers[3].dwgName = "0";
    w.pLayers[7].dwgName = "0";
    w.pLayers[10].dwgName = "Wall";
    w.pLayers[11].dwgName = "WALL";
    w.pLayers[12].dwgName = "wall";
    w.pTextStyles.resize(3);
    w.pTextStyles[0].dwgName = "STANDARD1";
    w.pTextStyles[1].dwgName = "Standard";
    w.pTextStyles[2].dwgName = "Other";
    w.MakeNamesUnique();
    EXPECT_EQ(w.pLayers[0].dwgName, "0");
    EXPECT_EQ(w.pLayers[3].dwgName, "000-1");
    EXPECT_EQ(w.pLayers[7].dwgName, "000-2");
    EXPECT_EQ(w.pLayers[10].dwgName, "Wall");
    EXPECT_EQ(w.pLayers[11].dwgName, "WALL1");
    EXPECT_EQ(w.pLayers[12].dwgName, "wall2");
    EXPECT_EQ(w.pTextStyles[0].dwgName, "STANDARD1");
    EXPECT_EQ(w.pTextStyles[1].dwgName, "Standard2");
    EXPECT_EQ(w.pTextStyles[2].dwgName, "Other");
}

// Only the single-byte blanks go, inside the name and at its end; the double-byte blank 0x81 0x40
// stays because both of its bytes are stepped over together. The result is 1 when something was
// removed and 0 when the name was left as it was.
TEST(DwgExportNames, BlanksAreRemovedOutsideDoubleByteCharacters)
{
    // The literal is split after \x40 because a hexadecimal escape in C++ runs on through every
    // following hex digit, and the "c" would be taken as one more.
    std::string name = "a b\x81\x40" "c ";
    EXPECT_EQ(CDwgWrite::RemoveBlanks(name), 1);
    EXPECT_EQ(name, "ab\x81\x40" "c");
    std::string none = "abc";
    EXPECT_EQ(CDwgWrite::RemoveBlanks(none), 0);
}

// ---- Options and colours ----

TEST(DwgExportOptions, ItalicAngleOutsideItsRangeBecomes15)
{
    // Both ends of the range count as inside it: 45 and -45 are kept. 45.5 and -60 lie outside and
    // are replaced by 15 instead of being moved to the nearer end.
    const struct {
        const char* value;
        double expected;
    } cases[] = {{"45", 45}, {"-45", -45}, {"45.5", 15}, {"-60", 15}, {"30", 30}};
    for (const auto& c : cases) {
        // The same settings also carry a version and a big font number that LoadOptions does not
        // accept. They fall back to 4 and 0, and that must hold on each row whatever the angle is.
        ScopedWriteProfile profile(std::string("angleItalicObliq=") + c.value + "\nDwgVersion=9\nnBigFont=7\n");
        CDwgWrite w;
        CDwgDoc dwg;
        w.pDwgDoc = &dwg;
        w.LoadOptions();
        EXPECT_DOUBLE_EQ(w.angleItalicObliq, c.expected) << c.value;
        EXPECT_EQ(dwg.nVersionIndex, 4);
        EXPECT_EQ(w.nBigFont, 0);
    }
}

// The last two arguments are the first and last index that may be chosen. With 8 to 255 the red
// 254,0,0 gives 10, with 1 to 7 it gives 1. A range reaching past the table, -5 to 300, is cut to
// it, and between the equally red 1 and 10 the lower index is taken. A range whose first index is
// above its last has no candidate and gives -1.
TEST(DwgExportColors, NearestIndexKeepsGreysAmongGreys)
{
    EXPECT_EQ(CDwgWrite::NearestColorIndex(128, 128, 128, 8, 255), 8);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, 8, 255), 10);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, 1, 7), 1);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, -5, 300), 1);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(0, 0, 0, 9, 8), -1);
}

// The map turns the engine's colour numbers into DWG indices and is not one to one: 0 and 7 both
// give 7, so a colour cannot be traced back from the index. Number 256 has its own entry, 254.
// Line weights go to the nearest value DWG has: 22 becomes 20, and anything above the largest,
// such as 500, becomes 211.
TEST(DwgExportColors, DefaultMapAndLineWeights)
{
    EXPECT_EQ(DwgExportDefaultColor(0), 7);
    EXPECT_EQ(DwgExportDefaultColor(7), 7);
    EXPECT_EQ(DwgExportDefaultColor(3), 6);
    EXPECT_EQ(DwgExportDefaultColor(15), 8);
    EXPECT_EQ(DwgExportDefaultColor(33), 18);
    EXPECT_EQ(DwgExportDefaultColor(56), 248);
    EXPECT_EQ(DwgExportDefaultColor(57), 16);
    EXPECT_EQ(DwgExportDefaultColor(248), 247);
    EXPECT_EQ(DwgExportDefaultColor(256), 254);
    EXPECT_EQ(DwgNearestLineWeight(22), 20);
    EXPECT_EQ(DwgNearestLineWeight(0), 0);
    EXPECT_EQ(DwgNearestLineWeight(500), 211);
}

}  // namespace

namespace {

using namespace dwg_export_test;

// The viewport is reached through its id, and the cast gives null when the id does not lead to
// such a record, so the caller asserts the pointer before reading groups from it.
OdDbViewportTableRecord* export_active_viewport(ExportRun& run)
{
    return kitCast<OdDbViewportTableRecord>(run.db().activeViewportId().openObject());
}

// ---- Header and symbol tables ----

TEST(DwgExportHeader, LimitsScaleAndViewportFollowThePaper)
{
    for (double s : {1.0, 0.01}) {
        ScopedWriteProfile profile;
        ExportRun run;
        run.doc->m_dScale = s;
        run.doc->m_dPaperWidth = 420;
        run.doc->m_dPaperHeight = 297;
        run.doc->m_dPaperLeft = 0;
        run.doc->m_dPaperTop = 0;
        ASSERT_EQ(run.Run(), 1);
        // Sizes on paper are divided by the scale to give drawing units. At 0.01 the factor is
        // 100, so a 420 by 297 sheet spans 42000 by 29700 units. The sheet hangs down from its top
        // edge at 0, which is why the lower limit is -297 * k and the upper one 0. The line type
        // scale grows by the same factor, keeping dashes in proportion.
        const double k = 1 / s;
        const OdGePoint3d lo = run.db().headerPoint("$LIMMIN"), hi = run.db().headerPoint("$LIMMAX");
        EXPECT_NEAR(lo.x, 0, 1e-9);
        EXPECT_NEAR(lo.y, -297 * k, 1e-9);
        EXPECT_NEAR(hi.x, 420 * k, 1e-9);
        EXPECT_NEAR(hi.y, 0, 1e-9);
        EXPECT_NEAR(run.db().getLTSCALE(), k, 1e-12);
        OdDbViewportTableRecord* vp = export_active_viewport(run);
        ASSERT_TRUE(vp);
        // The view is centred on the sheet: half of 420 across and half of 297 down. Group 40
        // holds the view's height and group 41 its ratio of width to height, so the width has to
        // be checked as their product.
        EXPECT_NEAR(vp->real(12), 210 * k, 1e-9);
        EXPECT_NEAR(vp->real(22), -148.5 * k, 1e-9);
        EXPECT_NEAR(vp->real(40), 297 * k, 1e-9);
        EXPECT_NEAR(vp->real(41) * vp->real(40), 420 * k, 1e-6);
    }
}

TEST(DwgExportHeader, CodePageByLanguageAndVersion)
{
    // The page depends on both keys together. Language 0 gives ANSI_932 except for version 2,
    // where it is DOS932; language 1 gives a different page for each of the versions 1, 2 and 3. A
    // change to one row of the rule therefore needs checking against the other language too.
    const struct {
        int language, version;
        const char* page;
    } cases[] = {{0, 0, "ANSI_932"}, {0, 1, "ANSI_932"}, {0, 2, "DOS932"}, {0, 3, "ANSI_932"},
                 {0, 4, "ANSI_932"}, {1, 1, "JOHAB"},
                 {1, 2, "KSC5601"}, {1, 3, "ANSI_949"}};
    for (const auto& c : cases) {
        ScopedWriteProfile profile("nLanguageCode=" + std::to_string(c.language) +
                                   "\nDwgVersion=" + std::to_string(c.version) + "\n");
        ExportRun run;
        ASSERT_EQ(run.Run(), 1);
        EXPECT_EQ(kitUtf8(run.db().headerText("$DWGCODEPAGE")), c.page) << c.language << " " << c.version;
    }
}

TEST(DwgExportTables, LayersAreNamedAndWrittenAsTheSettingsSay)
{
    // Setting 0 writes the layer's number, 1 its name and 2 both, joined by an underscore. The
    // number is padded to three digits unless bLayer3Digit is 0, so layer 5 is "005" or "5".
    const struct {
        const char* settings;
        const char* name5;
    } cases[] = {{"nLayerName=0\n", "005"}, {"nLayerName=1\n", "WALL"}, {"nLayerName=2\n", "005_WALL"},
                 {"nLayerName=0\nbLayer3Digit=0\n", "5"}};
    for (const auto& c : cases) {
        ScopedWriteProfile profile(c.settings);
        ExportRun run;
        export_set_layer(*run.doc, 5, "WALL");
        // The line takes its layer from the current attributes at the moment it is added, so this
        // must come before AddLine. The line in the database has to name the layer exactly as the
        // layer table does, under each setting.
        run.doc->m_CurAttr.layer = 5;
        run.doc->AddLine(0, 0, 1, 1, 0, 0);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_TRUE(run.Layer(c.name5)) << c.settings;
        ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
        EXPECT_EQ(kitCp932(run.Model<OdDbLine>()[0]->layer()), c.name5);
    }
    // A name the rule must change keeps the number.
    ScopedWriteProfile profile;
    ExportRun run;
    // The colon is a character that CleanName has to replace. Instead of writing the layer as A_B,
    // the export drops such a name and falls back to the number form, 005.
    export_set_layer(*run.doc, 5, "A:B");
    ASSERT_EQ(run.Run(), 1);
    EXPECT_TRUE(run.Layer("005"));
}

// Layer 4 has a name but no records, layer 8 has a record, and layer 6 has neither a record nor a
// name that earns it a place. Setting 0 writes all three, 1 leaves out layer 6, and 2 keeps just
// the layer in use. Layer 8 has to be there under each setting, because the line refers to it.
TEST(DwgExportTables, LayerOutChoosesTheLayersWritten)
{
    for (int out : {0, 1, 2}) {
        ScopedWriteProfile profile("nLayerOut=" + std::to_string(out) + "\n");
        ExportRun run;
        export_set_layer(*run.doc, 4, "EMPTY");
        export_set_layer(*run.doc, 6, "");
        run.doc->m_CurAttr.layer = 8;
        run.doc->AddLine(0, 0, 1, 1, 0, 0);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_EQ(run.Layer("EMPTY") != nullptr, out != 2) << out;
        EXPECT_EQ(run.Layer("006") != nullptr, out == 0) << out;
        EXPECT_TRUE(run.Layer("008")) << out;
    }
}

// Layers in their colour numbers (DWG indices), hidden and locked, with a
// true colour kept beside the index it came with (an index set after it
// goes out alone); layer "0" of the database is engine layer 0, in its
// colour, state and line type as the other layers.
TEST(DwgExportTables, HiddenLockedLayersAndLineTypes)
{
    // The nearest colour search is switched off so that the layer colours can be compared with the
    // numbers stored here: 30, 3 and 15 come out as they went in, without passing through the map
    // used for record colours.
    ScopedWriteProfile profile("bUseNearestColor=0\n");
    ExportRun run;
    export_set_layer(*run.doc, 9, "HIDE", 3);
    run.doc->LayerEntry(9)[layer_entry::kFlags] |= kLayerHidden | kLayerLocked;
    StoreI16LE(run.doc->LayerEntry(9) + layer_entry::kLineType, 0);
    export_set_layer(*run.doc, 10, "FIFTEEN", 15);
    export_set_layer(*run.doc, 11, "TOP", 256);
    export_set_layer(*run.doc, 0, "", 30);
    run.doc->LayerEntry(0)[layer_entry::kFlags] |= kLayerHidden | kLayerLocked;
    StoreI16LE(run.doc->LayerEntry(0) + layer_entry::kLineType, 2);
    export_set_layer(*run.doc, 2, "TRUE", 1);
    // The true colour is stored together with the index it belongs to, here 1. It is written as
    // long as the layer's colour is still that index.
    DwgSetLayerTrueColour(run.doc->LayerEntry(2), 1, 0xFA1E14);
    export_set_layer(*run.doc, 3, "CHANGED", 1);
    DwgSetLayerTrueColour(run.doc->LayerEntry(3), 1, 0xFA1E14);
    // Changing the colour behind the stored true colour makes the two disagree: the entry now says
    // 4 while the true colour was kept for index 1. The export must then trust the index and write
    // no true colour, which reads back as -1.
    StoreI16LE(run.doc->LayerEntry(3) + layer_entry::kColor, 4);
    ASSERT_EQ(run.Run(), 1);
    OdDbLayerTableRecord* zero = run.Layer("0");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->colorIndex(), 30);
    EXPECT_TRUE(zero->isOff());
    EXPECT_TRUE(zero->isLocked());
    EXPECT_EQ(kitUtf8(zero->linetype()), "HIDDEN");
    ASSERT_TRUE(run.Layer("TRUE") && run.Layer("CHANGED"));
    EXPECT_EQ(run.Layer("TRUE")->colorIndex(), 1);
    EXPECT_EQ(run.Layer("TRUE")->trueColor(), 0xFA1E14);
    EXPECT_EQ(run.Layer("CHANGED")->colorIndex(), 4);
    EXPECT_EQ(run.Layer("CHANGED")->trueColor(), -1);
    OdDbLayerTableRecord* hide = run.Layer("HIDE");
    ASSERT_TRUE(hide);
    EXPECT_TRUE(hide->isOff());
    EXPECT_TRUE(hide->isLocked());
    EXPECT_EQ(hide->colorIndex(), 3);
    EXPECT_EQ(kitUtf8(hide->linetype()), "Continuous");
    ASSERT_TRUE(run.Layer("FIFTEEN"));
    EXPECT_EQ(run.Layer("FIFTEEN")->colorIndex(), 15);
    // Colour 256 has no layer form: the colour map's index of 256.
    ASSERT_TRUE(run.Layer("TOP"));
    EXPECT_EQ(run.Layer("TOP")->colorIndex(), 254);
    // Engine line types 0 and 1 (solid, no pattern) are never records;
    // 2..5 have their standard names.
    const std::vector<std::string> lts = run.Names(run.db().getLinetypeTableId());
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "HIDDEN"), 1);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "Continuous"), 1);
    // The count compares letter case, so this checks that no second record for the solid line type
    // was added beside the database's own Continuous.
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "CONTINUOUS"), 0);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "DOT"), 1);
}

TEST(DwgExportTables, EntityColoursGoThroughTheMap)
{
    // Each colour by the map, not by layer.
    ScopedWriteProfile profile("bUseNearestColor=0\nbUseByLayerColor=0\n");
    ExportRun run;
    // A record keeps its colour in one byte, so 256 cannot be stored and 0 takes its place: it
    // goes out as 254, the map's answer for 256, and not as 7, the map's answer for 0. The others
    // follow the map directly: 7 stays 7, 15 becomes 8 and 3 becomes 6. The colour is patched in
    // after AddLine, on the last used cell, since a line takes one cell.
    for (int c : {0, 7, 15, 3}) {
        run.doc->AddLine(0, c, 1, c, 0, 0);
        SetCellU8(run.doc->Records() + run.doc->m_nUsedCells - 1, kCellColor, static_cast<uint8_t>(c));
    }
    ASSERT_EQ(run.Run(), 1);
    const auto lines = run.Model<OdDbLine>();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->colorIndex(), 254);  // colour 0 stands for 256
    EXPECT_EQ(lines[1]->colorIndex(), 7);
    EXPECT_EQ(lines[2]->colorIndex(), 8);
    EXPECT_EQ(lines[3]->colorIndex(), 6);
}

// The record's colour byte 0 stands for 256, which maps to DWG index 254, and the layer is in 254
// as well. With the setting on, the equal colours turn into 256, which in DWG means by layer and
// has nothing to do with the engine's colour 256. With it off, the index 254 is written on the
// line itself.
TEST(DwgExportTables, ByLayerColourWhenTheLayerHasIt)
{
    for (int byLayer : {0, 1}) {
        ScopedWriteProfile profile("bUseNearestColor=0\nbUseByLayerColor=" + std::to_string(byLayer) + "\n");
        ExportRun run;
        export_set_layer(*run.doc, 2, "L254", 254);
        run.doc->m_CurAttr.layer = 2;
        run.doc->AddLine(0, 0, 1, 1, 0, 0);
        SetCellU8(run.doc->Records(), kCellColor, 0);
        ASSERT_EQ(run.Run(), 1);
        ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
        EXPECT_EQ(run.Model<OdDbLine>()[0]->colorIndex(), byLayer ? 256 : 254);
    }
}

// Group 39 is the thickness. All three records hold the value 5, but the ellipse and the point
// must come out without the group at all, not with a group of zero.
TEST(DwgExportTables, ThicknessOnlyOnKindsThatHaveOne)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddLine(0, 0, 1, 1, 0, 5);
    run.doc->AddEllipse(0, 0, 5, 3, 0, 0, 5);
    run.doc->AddPoint(1, 1, 0, 0);
    // The point's 5 is put into its record at byte 56 directly. The point was added last and takes
    // one cell, so it is the last used one.
    SetCellF64(run.doc->Records() + run.doc->m_nUsedCells - 1, 56, 5);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_DOUBLE_EQ(run.Model<OdDbLine>()[0]->thickness(), 5);
    ASSERT_EQ(run.Model<OdDbEllipse>().size(), 1u);
    EXPECT_FALSE(run.Model<OdDbEllipse>()[0]->find(39));
    ASSERT_EQ(run.Model<OdDbPoint>().size(), 1u);
    EXPECT_FALSE(run.Model<OdDbPoint>()[0]->find(39));
}

// The two styles are made even when no text asks for them, and their order matters: entry 0 is the
// one horizontal texts fall back to, and entry 1, with bit 4 in its flags, is the one vertical
// texts get.
TEST(DwgExportTables, DrawingWithoutTextsHasTheTwoShapeStyles)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.writer.pTextStyles.size(), 2u);
    EXPECT_EQ(run.writer.pTextStyles[0].dwgName, "TOVCAD");
    EXPECT_EQ(run.writer.pTextStyles[1].dwgName, "VIZUVIRIDE");
    EXPECT_EQ(run.writer.pTextStyles[1].flags & 4, 4);
    const std::vector<std::string> styles = run.Names(run.db().getTextStyleTableId());
    EXPECT_EQ(std::count(styles.begin(), styles.end(), "TOVCAD"), 1);
    EXPECT_EQ(std::count(styles.begin(), styles.end(), "VIZUVIRIDE"), 1);
}

TEST(DwgExportTables, WidthsBecomeLineWeights)
{
    ScopedWriteProfile profile("bConvertWidth=1\n");
    ExportRun run;
    run.doc->m_bWidthByColor = 0;
    // The record holds a width number, not a width. Number 3 leads to this entry, its value 22
    // goes through the nearest line weight, and the line comes out with 20.
    StoreU16LE(run.doc->WidthEntry(3) + width_entry::kValue, 22);
    run.doc->m_CurAttr.width = 3;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_EQ(run.Model<OdDbLine>()[0]->lineWeight(), 20);
}

TEST(DwgExportTables, LineTypesKeepTheirDashes)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // Lengths are stored in hundredths and are alternately drawn and blank; the database marks a
    // blank by a negative length. So 100 becomes 1.0 and 101 becomes -1.01. The entry gets no name
    // in this test and is written under a made one, TOVCAD12, which the line must use as well.
    uint8_t* lt = run.doc->LineTypeEntry(12);
    StoreU16LE(lt + line_type_entry::kKind, 1);
    // Thirteen dashes: the formats hold twelve.
    for (int j = 0; j < 13; ++j) StoreU16LE(lt + line_type_entry::kLengths + 2 * j, static_cast<uint16_t>(100 + j));
    // A pattern with a single length still goes out with two elements, the first being 250 / 100 =
    // 2.5. No record uses this line type, and it is written all the same.
    uint8_t* one = run.doc->LineTypeEntry(13);
    StoreU16LE(one + line_type_entry::kKind, 1);
    StoreU16LE(one + line_type_entry::kLengths, 250);
    StoreU16LE(one + line_type_entry::kLengths + 2, 0);
    SetFixedText(one + line_type_entry::kName, 256, "ONE");
    run.doc->m_CurAttr.ltype = 12;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    auto* table = kitCast<OdDbSymbolTable>(run.db().getLinetypeTableId().openObject());
    auto* t12 = kitCast<OdDbLinetypeTableRecord>(table->getAt(u"TOVCAD12").openObject());
    ASSERT_TRUE(t12);
    EXPECT_EQ(t12->numDashes(), 12);
    EXPECT_DOUBLE_EQ(t12->dashLengthAt(0), 1.0);
    EXPECT_DOUBLE_EQ(t12->dashLengthAt(1), -1.01);
    auto* t13 = kitCast<OdDbLinetypeTableRecord>(table->getAt(u"ONE").openObject());
    ASSERT_TRUE(t13);
    EXPECT_EQ(t13->numDashes(), 2);
    EXPECT_DOUBLE_EQ(t13->dashLengthAt(0), 2.5);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_EQ(kitUtf8(run.Model<OdDbLine>()[0]->linetype()), "TOVCAD12");
}

}  // namespace

namespace {

using namespace dwg_export_test;

// ---- Per-name keys and the ByLayer file ----

TEST(DwgExportPerName, ColourAndLineTypeKeys)
{
    // A line type key may name the type by its number (12) or by its name (DASH2). Color7 replaces
    // the index for records of colour 7, so the line goes out as 3, but the layer of the same
    // colour keeps 7: the key does not reach the layer table.
    ScopedWriteProfile profile("bUseNearestColor=0\nColor7=3\nLType:12=MYDASH\nLType:DASH2=SECOND\n");
    ExportRun run;
    for (int k : {12, 14}) {
        uint8_t* lt = run.doc->LineTypeEntry(k);
        StoreU16LE(lt + line_type_entry::kKind, 1);
        StoreU16LE(lt + line_type_entry::kLengths, 200);
        StoreU16LE(lt + line_type_entry::kLengths + 2, 100);
    }
    SetFixedText(run.doc->LineTypeEntry(12) + line_type_entry::kName, 256, "");
    SetFixedText(run.doc->LineTypeEntry(14) + line_type_entry::kName, 256, "DASH2");
    export_set_layer(*run.doc, 3, "SEVEN", 7);
    run.doc->m_CurAttr.layer = 3;
    run.doc->m_CurAttr.color = 7;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_EQ(run.Model<OdDbLine>()[0]->colorIndex(), 3);
    EXPECT_EQ(run.Layer("SEVEN")->colorIndex(), 7);
    const std::vector<std::string> lts = run.Names(run.db().getLinetypeTableId());
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "MYDASH"), 1);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "SECOND"), 1);
}

// The fields are, in order: flags, kind, shape font, big font, the face looked up for widths, the
// TrueType face and its file. The result counts the fields read, at most seven, so "extra" is
// dropped. An empty field keeps what the entry already had, as the shape font "txt" shows, and so
// does a field missing at the end.
TEST(DwgExportPerName, FontSpecifications)
{
    DwgTextStyleEntry e;
    e.flags = 1;
    e.shapeFont = "txt";
    e.bigFont = "extfont";
    EXPECT_EQ(CDwgWrite::ParseFontSpec("0\\0\\\\\\MS Gothic\\Mincho\\mincho.ttf\\extra", e), 7);
    EXPECT_EQ(e.flags, 0);
    EXPECT_EQ(e.shapeFont, "txt");
    EXPECT_EQ(e.bigFont, "extfont");
    EXPECT_EQ(e.fontWidthFace, "MS Gothic");
    EXPECT_EQ(e.trueTypeFace, "Mincho");
    EXPECT_EQ(e.trueTypeFile, "mincho.ttf");
    DwgTextStyleEntry two;
    two.shapeFont = "keep";
    // A short specification stops after what it holds: flags 5 and kind 9 are set, the shape font
    // stays "keep" and the result is 2. An empty specification changes nothing and gives 0.
    EXPECT_EQ(CDwgWrite::ParseFontSpec("5\\9", two), 2);
    EXPECT_EQ(two.flags, 5);
    EXPECT_EQ(two.kind, 9);
    EXPECT_EQ(two.shapeFont, "keep");
    EXPECT_EQ(CDwgWrite::ParseFontSpec("", two), 0);
    // A backslash that is the trail byte of a double-byte character does
    // not split.
    std::string text = "\x83\x5c" "a\\b";
    // SplitAtChar returns the part before the separator and leaves the part after it in its
    // argument, so repeated calls walk through a list. The byte 0x5C after 0x83 belongs to that
    // character; splitting there would break the character and shift each field after it by one.
    EXPECT_EQ(CDwgWrite::SplitAtChar(text, '\\'), "\x83\x5c" "a");
    EXPECT_EQ(text, "b");
}

TEST(DwgExportPerName, StyleFontMakesATrueTypeStyle)
{
    // The value splits into 0, 0, three empty fields, the face Mincho and the file mincho.ttf.
    // Flag bit 1 marks a shape font style, so flags of 0 turn the built-in style TOVCAD into a
    // TrueType one, and its record carries the font file instead of a shape file.
    ScopedWriteProfile profile("bFontFromStyle=0\nShapeFont:TOVCAD=0\\0\\\\\\\\Mincho\\mincho.ttf\n");
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    ASSERT_FALSE(run.writer.pTextStyles.empty());
    const DwgTextStyleEntry& e = run.writer.pTextStyles[0];
    EXPECT_EQ(e.flags & 1, 0);
    EXPECT_EQ(e.trueTypeFace, "Mincho");
    auto* table = kitCast<OdDbSymbolTable>(run.db().getTextStyleTableId().openObject());
    auto* style = kitCast<OdDbTextStyleTableRecord>(table->getAt(u"TOVCAD").openObject());
    ASSERT_TRUE(style);
    EXPECT_EQ(kitUtf8(style->fileName()), "mincho.ttf");
}

// The ByLayer file is looked for in the engine folder, which is a global setting. These tests
// point it at the profile's own folder, and the fixture puts the old value back in TearDown, which
// runs even when an assertion ends the test early. Without that, later tests would look in a
// folder of a finished test.
class DwgExportByLayer : public ::testing::Test {
protected:
    void SetUp() override { engineFolder_ = engineSettings.m_strEngineFolder; }
    void TearDown() override { engineSettings.m_strEngineFolder = engineFolder_; }
    std::string engineFolder_;
};

TEST_F(DwgExportByLayer, TheFileSetsLayerColoursAndLineTypes)
{
    for (int autocad : {0, 1}) {
        // bByLayerConvertColorAutoCAD decides how the file's colour numbers are read: with 1 they
        // are DWG indices and are written as they stand, with 0 they are engine colours and pass
        // through the default map first.
        ScopedWriteProfile profile("bUseNearestColor=0\nbByLayerConvert=1\nbByLayerConvertColorAutoCAD=" +
                                   std::to_string(autocad) + "\n");
        engineSettings.m_strEngineFolder = profile.folder();
        // The stream is a temporary and is closed at the end of this statement, so the whole file
        // is on disk before the export reads it. The keys are layer numbers of four digits. In the
        // second row 300 is no usable colour, so layer 3 stays at 4.
        std::ofstream(profile.folder() + "/ByLayerConvert.ini")
            << "[ByLayerTable]\n0002=2,,5\n0003=300,1\n0004=30\n";
        ExportRun run;
        export_set_layer(*run.doc, 2, "TWO", 7);
        run.doc->LayerEntry(2)[layer_entry::kFlags] |= kLayerHidden;
        export_set_layer(*run.doc, 3, "THREE", 4);
        export_set_layer(*run.doc, 4, "FOUR", 4);
        // A copy of all 257 layer entries, 0 to 256, taken after the test's own changes and before
        // the export. It must be compared byte for byte afterwards, because the file's colours,
        // line types and visibility may apply to the written drawing and must not stay in the
        // document.
        const std::vector<uint8_t> layersBefore(run.doc->LayerEntry(0), run.doc->LayerEntry(0) + 257 * kLayerEntryBytes);
        ASSERT_EQ(run.Run(), 1);
        // 2,,5: colour 2 and line type 5 (the empty field collapses); the
        // hidden layer comes out on.
        OdDbLayerTableRecord* two = run.Layer("TWO");
        ASSERT_TRUE(two);
        EXPECT_FALSE(two->isOff());
        EXPECT_EQ(two->colorIndex(), autocad ? 2 : DwgExportDefaultColor(2));
        EXPECT_EQ(kitUtf8(two->linetype()), "DIVIDE");
        EXPECT_EQ(run.Layer("THREE")->colorIndex(), 4);  // 300 changes nothing
        EXPECT_EQ(run.Layer("FOUR")->colorIndex(), autocad ? 30 : DwgExportDefaultColor(30));
        // The document keeps its layers.
        EXPECT_EQ(std::memcmp(layersBefore.data(), run.doc->LayerEntry(0), layersBefore.size()), 0);
    }
}

// A layer given an engine colour by the ByLayer file is written in that
// colour's DWG index, and records of that colour on it follow the layer
// with the export's by-layer colours.
TEST_F(DwgExportByLayer, RecordsOfTheFilesColourFollowTheLayer)
{
    ScopedWriteProfile profile("bUseNearestColor=0\nbByLayerConvert=1\nbUseByLayerColor=1\n");
    engineSettings.m_strEngineFolder = profile.folder();
    std::ofstream(profile.folder() + "/ByLayerConvert.ini") << "[ByLayerTable]\n0002=2\n";
    ExportRun run;
    export_set_layer(*run.doc, 2, "TWO", 7);
    // The true colour is stored for index 7, which the layer has at this point, so on its own it
    // would be written. The file then gives the layer colour 2, and the old true colour must go
    // with the old index or it would hide the new one.
    DwgSetLayerTrueColour(run.doc->LayerEntry(2), 7, 0x123456);
    run.doc->m_CurAttr.layer = 2;
    run.doc->m_CurAttr.color = 2;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_TRUE(run.Layer("TWO"));
    EXPECT_EQ(run.Layer("TWO")->colorIndex(), DwgExportDefaultColor(2));
    EXPECT_EQ(run.Layer("TWO")->trueColor(), -1);  // the layer's own colour is replaced
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    // 256 is the DWG index for by layer. The line's engine colour 2 and the layer's new colour 2
    // pass through the same map and meet at the same index, which is what makes the line follow
    // the layer.
    EXPECT_EQ(run.Model<OdDbLine>()[0]->colorIndex(), 256);
}

// ---- Polylines, curves, 3D faces ----

TEST(DwgExportPolylines, VerticesAndBulges)
{
    ScopedWriteProfile profile;
    ExportRun run;
    std::vector<Cgyz> open;
    PushLine(open, 0, 0, 10, 0);
    PushLine(open, 10, 0, 10, 10);
    // An open polyline of n members has n + 1 vertices: two lines give three. A closed one has n,
    // since the end of the last member is the first vertex again: the box of four lines below
    // gives four, not five.
    AddCells(*run.doc, Polyline(open, false));
    std::vector<Cgyz> box;
    PushLine(box, 0, 0, 10, 0);
    PushLine(box, 10, 0, 10, 10);
    PushLine(box, 10, 10, 0, 10);
    PushLine(box, 0, 10, 0, 0);
    AddCells(*run.doc, Polyline(box, true));
    // A bulge is the tangent of a quarter of the arc's sweep. 90 degrees gives tan(22.5 degrees),
    // about 0.414; the same arc run backwards gives the negative value and starts at its other
    // end, (0, 5); from 270 to 90 the sweep is 180 degrees and the bulge 1. Each bulge sits on the
    // vertex where its member starts.
    std::vector<Cgyz> arcs;
    PushArc(arcs, 0, 0, 5, 0, 90, false);
    PushArc(arcs, 0, 0, 5, 0, 90, true);
    PushArc(arcs, 0, 0, 5, 270, 90, false);
    AddCells(*run.doc, Polyline(arcs, false));
    // A line from (-5, 0) to (5, 0) and a half circle back to the start. The arc's end is the
    // first vertex, so two vertices are enough, and the arc must survive as the bulge on the
    // second one; losing it would close the shape with a straight line.
    std::vector<Cgyz> closing;
    PushLine(closing, -5, 0, 5, 0);
    PushArc(closing, 0, 0, 5, 0, 180, false);
    AddCells(*run.doc, Polyline(closing, true));
    ASSERT_EQ(run.Run(), 1);
    const auto pls = run.Model<OdDbPolyline>();
    ASSERT_EQ(pls.size(), 4u);
    EXPECT_EQ(pls[0]->numVerts(), 3u);
    EXPECT_FALSE(pls[0]->isClosed());
    EXPECT_EQ(pls[0]->vertexAt(2), (OdGePoint3d{10, 10, 0}));
    EXPECT_EQ(pls[1]->numVerts(), 4u);
    EXPECT_TRUE(pls[1]->isClosed());
    ASSERT_EQ(pls[2]->numVerts(), 4u);
    EXPECT_NEAR(pls[2]->bulgeAt(0), std::tan(kExportPi / 8), 1e-12);
    EXPECT_NEAR(pls[2]->vertexAt(0).x, 5, 1e-12);
    EXPECT_NEAR(pls[2]->bulgeAt(1), -std::tan(kExportPi / 8), 1e-12);
    EXPECT_NEAR(pls[2]->vertexAt(1).y, 5, 1e-12);
    EXPECT_NEAR(pls[2]->bulgeAt(2), 1.0, 1e-12);
    // The closing arc gives the last vertex with its bulge.
    ASSERT_EQ(pls[3]->numVerts(), 2u);
    EXPECT_TRUE(pls[3]->isClosed());
    EXPECT_NEAR(pls[3]->vertexAt(1).x, 5, 1e-12);
    EXPECT_NEAR(pls[3]->bulgeAt(1), 1.0, 1e-12);
}

TEST(DwgExportPolylines, ClosedThreeDPolylinesBecomeFacesOrTriangles)
{
    for (int divide : {0, 1}) {
        ScopedWriteProfile profile("bDivPolyTri=" + std::to_string(divide) + "\n");
        ExportRun run;
        const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10}, zs[] = {0, 0, 1, 1};
        // Four points with the last argument 1 make a closed polyline that goes out as one face.
        // The face has four corner places, so the third corner is written twice, in groups 12 and
        // 13.
        run.doc->AddPolyline3D(4, xs, ys, zs, 1);
        const int head = run.doc->m_nUsedCells - PrimCellCount(run.doc->Records() + 0);
        (void)head;
        // Member 2 carries the invisible-edge bit.
        SetCellU8(run.doc->Records() + 2, kCellFlag, static_cast<uint8_t>(CellU8(run.doc->Records() + 2, kCellFlag) | 2));
        // Five edges, the last one back to the start.
        const double px[] = {0, 10, 20, 10, 0, 0}, py[] = {0, -5, 0, 10, 10, 0}, pz[] = {0, 0, 0, 0, 0, 0};
        // Six points whose last repeats the first, so five edges: too many for one face. With
        // bDivPolyTri it is cut into 5 - 2 = 3 triangles, otherwise it stays a 3D polyline.
        run.doc->AddPolyline3D(6, px, py, pz, 1);
        const double ox[] = {0, 1, 2}, oy[] = {0, 1, 0}, oz[] = {0, 1, 2};
        // An open polyline, which stays a 3D polyline under both settings. Because it is added
        // last, it is the one found at the back of the list below.
        run.doc->AddPolyline3D(3, ox, oy, oz, 0);
        ASSERT_EQ(run.Run(), 1);
        const auto faces = run.Model<OdDbFace>();
        ASSERT_GE(faces.size(), 1u);
        EXPECT_EQ(faces[0]->point(12), faces[0]->point(13));
        // Group 70 of a face has one bit for each edge that is not drawn, and the value 2 stands
        // for the second edge. It comes from the flag set on the second member's cell above, the
        // head being cell 0.
        EXPECT_EQ(faces[0]->integer(70) & 2, 2);
        const auto polys = run.Model<OdDb3dPolyline>();
        if (divide) {
            EXPECT_EQ(polys.size(), 1u);
            EXPECT_EQ(faces.size(), 4u);  // the face and three triangles
        } else {
            EXPECT_EQ(polys.size(), 2u);
            EXPECT_EQ(faces.size(), 1u);
        }
        ASSERT_FALSE(polys.empty());
        EXPECT_EQ(run.db().subEntities(polys.back()).size(), 4u);  // three vertices and the end
    }
}

// ---- Simple entities ----

TEST(DwgExportEntities, EllipsesAndEllipticArcs)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddEllipse(0, 0, 5, 10, 0, 0, 0);
    // The sweep is 0.00005 degrees, too short for an elliptic arc. The export writes this record
    // as a line, which accounts for two ellipses and one line out of three records.
    run.doc->AddEllipticArc(0, 0, 10, 5, 0, 10, 10.00005, 0, 0);
    run.doc->AddEllipticArc(0, 0, 10, 5, 0, 0, 90, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    const auto ellipses = run.Model<OdDbEllipse>();
    ASSERT_EQ(ellipses.size(), 2u);
    // The ellipse is 5 wide and 10 high, while DWG wants the longer axis as the major one with a
    // ratio of at most 1. So the major axis becomes (0, 10) and the ratio 5 / 10.
    EXPECT_NEAR(ellipses[0]->majorAxis().x, 0, 1e-12);
    EXPECT_NEAR(ellipses[0]->majorAxis().y, 10, 1e-12);
    EXPECT_NEAR(ellipses[0]->radiusRatio(), 0.5, 1e-12);
    EXPECT_NEAR(ellipses[1]->endAngle(), kExportPi / 2, 1e-9);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
}

// An elliptic arc's angles are the parameters the engine draws it by: they
// go out as they are (20 to 200 degrees on a 10 by 4 ellipse are not the
// polar angles 20 and 200), and the arc of a taller ellipse turns with its
// axes.
TEST(DwgExportEntities, EllipticArcsKeepTheirParameters)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddEllipticArc(0, 0, 10, 4, 0, 20, 200, 0, 0);
    run.doc->AddEllipticArc(0, 0, 4, 10, 0, 120, 300, 0, 0);
    ASSERT_EQ(run.Run(), 1);
    const auto arcs = run.Model<OdDbEllipse>();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0]->startAngle(), 20 * kExportPi / 180, 1e-12);
    EXPECT_NEAR(arcs[0]->endAngle(), 200 * kExportPi / 180, 1e-12);
    // This ellipse is 4 wide and 10 high, so its major axis is turned by 90 degrees. The
    // parameters count from that axis and must lose the same 90: 120 to 300 becomes 30 to 210.
    EXPECT_NEAR(arcs[1]->startAngle(), 30 * kExportPi / 180, 1e-12);
    EXPECT_NEAR(arcs[1]->endAngle(), 210 * kExportPi / 180, 1e-12);
    // The start point is the engine's.
    double x, y;
    EllipsePoint2D(0, 0, 4, 10, 0, 120, &x, &y);
    const OdGeVector3d major = arcs[1]->majorAxis();
    const double t = arcs[1]->startAngle(), ratio = arcs[1]->radiusRatio();
    // The point of a DWG ellipse is the major axis times cos t plus the minor axis times sin t,
    // the minor axis being the major one turned left by 90 degrees and shortened by the ratio.
    // With (0, 10), 0.4 and 30 degrees this gives (-2, 8.66), the same as the engine's 4 cos 120
    // and 10 sin 120.
    EXPECT_NEAR(major.x * std::cos(t) - major.y * ratio * std::sin(t), x, 1e-9);
    EXPECT_NEAR(major.y * std::cos(t) + major.x * ratio * std::sin(t), y, 1e-9);
}

TEST(DwgExportEntities, FilledCirclesGiveSolidHatches)
{
    for (int noOutline : {0, 1}) {
        ScopedWriteProfile profile("bUseNearestColor=0\n");
        ExportRun run;
        run.doc->AddCircle(1, 2, 5, 0, 0);
        Cgyz* c = run.doc->Records();
        PrimSetFillColor(c, 3, 0);
        // Bit 2 of byte 115 takes the outline away. The hatch is still written, but the circle
        // itself is not. Fill colour 3 goes through the map like a record colour and gives index
        // 6.
        if (noOutline) SetCellU8(c, 115, static_cast<uint8_t>(CellU8(c, 115) | 2));
        ASSERT_EQ(run.Run(), 1);
        const auto hatches = run.Model<OdDbHatch>();
        ASSERT_EQ(hatches.size(), 1u);
        EXPECT_EQ(kitUtf8(hatches[0]->text(2)), "SOLID");
        EXPECT_EQ(hatches[0]->colorIndex(), 6);
        EXPECT_EQ(hatches[0]->numLoops(), 1);
        EXPECT_EQ(run.Model<OdDbCircle>().size(), noOutline ? 0u : 1u);
    }
}

TEST(DwgExportEntities, RgbFillsByVersion)
{
    for (int version : {3, 5}) {
        ScopedWriteProfile profile("DwgVersion=" + std::to_string(version) + "\n");
        ExportRun run;
        const double xs[] = {0, 10, 10, 0, 0}, ys[] = {0, 0, 10, 10, 0};
        run.doc->AddPolyline(5, xs, ys, 0, 1, 0, 0, 0);
        // Fill colour 257 says that the second value is an RGB colour. That value has red in its
        // lowest byte, the database has it in the highest, so 0x336699 must come out as 0x996633.
        // Version 3 gets the hatch without a true colour.
        PrimSetFillColor(run.doc->Records(), 257, 0x00336699);
        ASSERT_EQ(run.Run(), 1);
        const auto hatches = run.Model<OdDbHatch>();
        ASSERT_EQ(hatches.size(), 1u);
        if (version == 5) EXPECT_EQ(hatches[0]->trueColor(), 0x996633);
        else EXPECT_EQ(hatches[0]->trueColor(), -1);
    }
}

TEST(DwgExportEntities, FilledEllipseAddsItsBoundary)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddEllipse(0, 0, 10, 5, 30, 0, 0);
    // A filled circle leaves a single circle entity beside its hatch; a filled ellipse needs one
    // more ellipse, because its hatch comes with a boundary entity of its own.
    PrimSetFillColor(run.doc->Records(), 2, 0);
    ASSERT_EQ(run.Run(), 1);
    EXPECT_EQ(run.Model<OdDbHatch>().size(), 1u);
    EXPECT_EQ(run.Model<OdDbEllipse>().size(), 2u);  // the boundary and the outline
}

TEST(DwgExportEntities, DrawOrderWritesLayersInTurn)
{
    ScopedWriteProfile profile("bWriteDrawOrder=1\n[General]\nnDrawOrder=0\n");
    ExportRun run;
    // Each line has its layer number as its x, so the order written can be read from the start
    // points. The records are added as 0, 256, 5 and come out as 256, 5, 0: from the highest layer
    // down to layer 0.
    for (int layer : {0, 256, 5}) {
        run.doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
        run.doc->AddLine(layer, 0, layer, 1, 0, 0);
    }
    ASSERT_EQ(run.Run(), 1);
    const auto lines = run.Model<OdDbLine>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0]->startPoint().x, 256);
    EXPECT_DOUBLE_EQ(lines[1]->startPoint().x, 5);
    EXPECT_DOUBLE_EQ(lines[2]->startPoint().x, 0);
}

TEST(DwgExportEntities, PackagesByKindAndName)
{
    ScopedWriteProfile profile;
    ExportRun run;
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 32, 1);
    // The second argument counts the cells of the package with its own head, so 2 covers the head
    // and one line. The contents of the package of kind 2 are written, those of kind 1 are not,
    // which leaves one line of the two.
    AddCells(*run.doc, {engine_test::Package(2, 2), line});
    AddCells(*run.doc, {engine_test::Package(1, 2), line});
    ASSERT_EQ(run.Run(), 1);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
}

}  // namespace

namespace {

using namespace dwg_export_test;

// A text record added to the document with its sizes; its index.
int export_add_text(CTovwinDoc& doc, const char* s, double h, double w, int align = 0)
{
    // The record starts at the first unused cell, so its index has to be taken before AddText
    // moves that mark. Taking it afterwards from the end would need the length of the record,
    // which grows with the text.
    const int at = doc.m_nUsedCells;
    if (doc.AddText(s, 0, 0, 0, 0, align, 0, 0) < 0) return -1;
    Cgyz* t = doc.Records() + at;
    SetCellF64(t, 48, h);
    SetCellF64(t, 40, w);
    SetCellF64(t, 56, 0);
    SetCellU16(t, 82, static_cast<uint16_t>(align));
    return at;
}

// Each character has the width 1.0, so the results expected of a table can be worked out by
// counting characters. A test changes Width on the returned table when it needs a font with
// another width for double-byte characters.
std::unique_ptr<DwgFontWidth> export_font_width(const char* file, double height, double base)
{
    auto fw = std::make_unique<DwgFontWidth>();
    fw->FontFile = file;
    fw->name = file;
    fw->Height = height;
    fw->Base = base;
    fw->Width = 1.0;
    for (double& d : fw->widths) d = 1.0;
    return fw;
}

// ---- Texts ----

TEST(DwgExportTexts, WidthFactorWithoutTables)
{
    ScopedWriteProfile profile("bTextWidthFromTable=0\nbTextHeightFromTable=0\n");
    ExportRun run;
    ASSERT_GE(export_add_text(*run.doc, "ABC", 2.5, 2.5), 0);
    ASSERT_EQ(run.Run(), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 1u);
    // A text as wide as it is high does not get a factor of 1: without the width table it comes
    // out at 0.85, and the height stays as it is when the height table is off too.
    EXPECT_NEAR(texts[0]->widthFactor(), 0.85, 1e-12);
    EXPECT_NEAR(texts[0]->height(), 2.5, 1e-12);
    EXPECT_EQ(kitUtf8(texts[0]->textString()), "ABC");
    EXPECT_EQ(kitUtf8(texts[0]->textStyle()), "TOVCAD");
}

TEST(DwgExportTexts, WidthFactorFromTheTable)
{
    auto fw = export_font_width("tw", 1.0, 0);
    // Four characters of width 1.0 at height 2 would be 8 long; to be 6 long they need the factor
    // 6 / 8 = 0.75. LengthFromTable is the way back: 2 * 0.75 * 4 = 6. The two must stay inverse
    // to each other.
    EXPECT_NEAR(CDwgWrite::WidthFactorFromTable(fw.get(), nullptr, 2, 6, "ABCD"), 0.75, 1e-12);
    EXPECT_NEAR(CDwgWrite::LengthFromTable(fw.get(), nullptr, 2, 0.75, "ABCD"), 6, 1e-12);
    // Double-byte characters count the big font's width.
    auto big = export_font_width("big", 1.0, 0);
    big->Width = 2.0;
    // The "A" counts 1.0 from the first table and the double-byte character 2.0 from the big
    // font's, together 3 at height 1. A length of 6 then gives the factor 2.
    EXPECT_NEAR(CDwgWrite::WidthFactorFromTable(fw.get(), big.get(), 1, 6, "A\x88\x9f"), 2.0, 1e-12);
}

TEST(DwgExportTexts, HeightCorrectionMovesTheBasePointOnTheCopy)
{
    ScopedWriteProfile profile("bTextWidthFromTable=0\n");
    ExportRun run;
    // The export runs on an empty document first, to make the styles and the model space. After
    // that the test puts a table of its own behind style 0 and writes the text by calling
    // WriteTextEntity directly, so the font files of the system play no part in the numbers.
    ASSERT_EQ(run.Run(), 1);
    run.writer.fontWidths.Append(export_font_width("tw", 1.34, -0.15963));
    run.writer.pTextStyles[0].shapeFont = "tw";
    run.writer.pTextStyles[0].bigFont.clear();
    run.writer.bTextHeightFromTable = 1;
    run.writer.ForgetFontWidths();
    ASSERT_GE(export_add_text(*run.doc, "AB", 2.68, 2.68), 0);
    // The correction changes the record handed over, so it gets a copy of all cells of the text,
    // the string included, and the document keeps its own. The last two checks of the test would
    // fail if the document's cells were passed.
    std::vector<Cgyz> copy(run.doc->Records(), run.doc->Records() + PrimCellCount(run.doc->Records()));
    auto* model = kitCast<OdDbBlockTableRecord>(run.db().getModelSpaceId().openObject());
    ASSERT_EQ(run.writer.WriteTextEntity(copy.data(), "AB", model), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 1u);
    // The height is divided by the table's Height: 2.68 / 1.34 = 2.0. The base point then moves up
    // by the table's Base at the new height: 0.15963 * 2.0 = 0.31926.
    EXPECT_NEAR(texts[0]->height(), 2.0, 1e-9);
    EXPECT_NEAR(texts[0]->position().y, 0.31926, 1e-9);
    EXPECT_NEAR(texts[0]->position().x, 0, 1e-9);
    // The document's record is untouched.
    EXPECT_DOUBLE_EQ(CellF64(run.doc->Records(), 48), 2.68);
    EXPECT_DOUBLE_EQ(CellF64(run.doc->Records(), 24), 0);
}

TEST(DwgExportTexts, FitPlacesTheTextBetweenTheBaseLineEnds)
{
    ScopedWriteProfile profile("bTextFit=1\nbTextHeightFromTable=0\n");
    ExportRun run;
    ASSERT_GE(export_add_text(*run.doc, "ABCD", 2, 2), 0);
    ASSERT_EQ(run.Run(), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 1u);
    // Horizontal mode 5 is DWG's Fit. A reader then stretches the text between two points, so both
    // ends of the base line must be written: the position at its start and the alignment point at
    // its end, at the same y for a text that is not turned.
    EXPECT_EQ(texts[0]->horizontalMode(), 5);
    EXPECT_EQ(texts[0]->verticalMode(), 0);
    EXPECT_NEAR(texts[0]->position().x, 0, 1e-9);
    EXPECT_GT(texts[0]->alignmentPoint().x, 1.0);
    EXPECT_NEAR(texts[0]->alignmentPoint().y, 0, 1e-9);
}

TEST(DwgExportTexts, EmptyLinesAndItalics)
{
    ScopedWriteProfile profile("bTextHeightFromTable=0\n");
    ExportRun run;
    ASSERT_GE(export_add_text(*run.doc, "", 2, 2), 0);
    // Each line of a text becomes a text entity of its own, the first one highest. Three lines
    // here and one from the italic text make the four expected; the text added before them gives
    // none.
    ASSERT_GE(export_add_text(*run.doc, "ONE\r\nTWO\r\nTHREE", 2, 2), 0);
    const int italic = export_add_text(*run.doc, "IT", 2, 2);
    ASSERT_GE(italic, 0);
    Cgyz* t = run.doc->Records() + italic;
    SetCellU8(t, 72, 1);
    SetCellU8(t, 138, 1);
    SetCellF64(t, 152, 30);
    ASSERT_EQ(run.Run(), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(kitUtf8(texts[0]->textString()), "ONE");
    EXPECT_EQ(kitUtf8(texts[2]->textString()), "THREE");
    EXPECT_GT(texts[0]->position().y, texts[2]->position().y);
    // The slant written is 15 degrees, not the 30 put into the record at byte 152.
    EXPECT_NEAR(texts[3]->oblique(), 15 * kExportPi / 180, 1e-12);
}

TEST(DwgExportTexts, PaperSizesAreConvertedOnTheCopy)
{
    ScopedWriteProfile profile("bTextHeightFromTable=0\n");
    ExportRun run;
    run.doc->m_dScale = 0.01;
    const int at = export_add_text(*run.doc, "P", 2.5, 2.5);
    // Byte 76 says that the sizes are meant on paper. The export divides them by the scale, 2.5 /
    // 0.01 = 250, but it does so on a copy: the flag and the 2.5 must still be in the document, or
    // a second save would convert them again.
    SetCellU8(run.doc->Records() + at, 76, 1);
    ASSERT_EQ(run.Run(), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->height(), 250, 1e-9);
    EXPECT_EQ(CellU8(run.doc->Records() + at, 76), 1);
    EXPECT_DOUBLE_EQ(CellF64(run.doc->Records() + at, 48), 2.5);
}

// ---- Blocks, layouts, the document kept ----

TEST(DwgExportSpaces, BlocksReferencesAndLayouts)
{
    ScopedWriteProfile profile;
    ExportRun run;
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 32, 3);
    ASSERT_TRUE(engine_test::DefineBlock(*run.doc, "Door", {line}));
    ASSERT_GE(run.doc->AddBlockReference("Door", 5, 6, 0, 2, 2, 90), 0);
    int number = -1;
    ASSERT_GE(run.doc->AddLayout(&number, "Sheet", 0, 4, 0, 0, 0, 0, 29700, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 14850,
                                 10500, 29700, 21000),
              0);
    ASSERT_EQ(run.Run(), 1);
    auto* blocks = kitCast<OdDbSymbolTable>(run.db().getBlockTableId().openObject());
    auto* door = kitCast<OdDbBlockTableRecord>(blocks->getAt(u"Door").openObject());
    ASSERT_TRUE(door);
    EXPECT_EQ(door->entities().size(), 1u);
    const auto refs = run.Model<OdDbBlockReference>();
    ASSERT_EQ(refs.size(), 1u);
    // The reference has to point at the very record in the block table, by its id; a second record
    // of the same contents would not do. The block's scale of 2 belongs to the reference, and the
    // one line stays in the block.
    EXPECT_EQ(refs[0]->blockTableRecord(), door->objectId());
    EXPECT_NEAR(refs[0]->rotation(), kExportPi / 2, 1e-12);
    EXPECT_EQ(refs[0]->position(), (OdGePoint3d{5, 6, 0}));
    bool sheet = false;
    for (OdDbObject* o : run.db().objects())
        if (auto* l = kitCast<OdDbLayout>(o); l && kitUtf8(l->getLayoutName()) == "Sheet") sheet = true;
    EXPECT_TRUE(sheet);
    // A block found again whatever its letter case.
    EXPECT_EQ(run.writer.GetBlockRecord("DOOR", 0), door->objectId());
}

TEST(DwgExportSpaces, TheDocumentIsTheSameAfterTwoSaves)
{
    // The ByLayer conversion and a text in paper sizes are both in play here, since these are the
    // steps that work on changed layers and records and could leave something behind in the
    // document.
    ScopedWriteProfile profile("bByLayerConvert=1\n");
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    const int at = export_add_text(*doc, "ABC", 2.5, 2.5);
    SetCellU8(doc->Records() + at, 76, 1);
    doc->AddLine(0, 0, 10, 10, 0, 0);
    doc->AddCircle(0, 0, 5, 0, 0);
    const std::string before = record_dump(*doc);
    const std::vector<uint8_t> layers(doc->LayerEntry(0), doc->LayerEntry(0) + 257 * kLayerEntryBytes);
    std::string files[2];
    // Each save gets a database and a writer of its own while the document is shared. If the first
    // save changed the document, the second file would differ from the first. The DXF is made
    // before Close, as it is read from the database that dwg holds.
    for (std::string& file : files) {
        CDwgDoc dwg;
        dwg.Init(0);
        ASSERT_EQ(dwg.CreateDatabase(), 1);
        CDwgWrite writer;
        writer.Bind(*doc, dwg, nullptr);
        ASSERT_EQ(writer.ExportDwg(), 1);
        file = kitWriteDxf(*dwg.database(), "AC1015");
        dwg.Close();
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(record_dump(*doc), before);
    EXPECT_EQ(std::memcmp(layers.data(), doc->LayerEntry(0), layers.size()), 0);
}

TEST(DwgExportSpaces, UnknownRecordsAreSkipped)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // Kind 40 is one the export does not know. It is passed over and counted in nSkippedRecords,
    // the run still reports success, and the record right behind it must be found and written.
    AddCells(*run.doc, {engine_test::Cell(40), engine_test::Cell(kPrimLine)});
    ASSERT_EQ(run.Run(), 1);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_GE(run.writer.nSkippedRecords, 1);
}

}  // namespace

namespace {

using namespace dwg_export_test;

// ---- Bad input ----

TEST(DwgExportBadInput, FullLengthNamesCutOnACharacterAndLayoutsOfOneName)
{
    ScopedWriteProfile profile;
    ExportRun run;
    // 256 bytes: "a", 127 double-byte characters and half of one more.
    std::string name = "a";
    for (int i = 0; i < 127; ++i) name += "\x88\x9f";
    name += '\x88';
    // The bytes are copied as they are, so they fill the field to its last byte and leave no
    // ending zero. Reading such a name must stop at the size of the field, and the half character
    // at the end must be dropped, leaving 255 of the 256 bytes.
    std::memcpy(run.doc->LayerEntry(7) + layer_entry::kName, name.data(), 256);
    run.doc->m_CurAttr.layer = 7;
    run.doc->AddLine(0, 0, 1, 1, 0, 0);
    // A new database already has a layout named Layout1, so the document's own is written as
    // Layout1(2). The second Sheet meets the first in the same way. Layout names have to differ
    // within a file, so the later one is numbered.
    for (const char* layout : {"Layout1", "Sheet", "Sheet"}) {
        int number = -1;
        ASSERT_GE(run.doc->AddLayout(&number, layout, 0, 4, 0, 0, 0, 0, 29700, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 14850,
                                     10500, 29700, 21000),
                  0);
    }
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    const std::string written = kitCp932(run.Model<OdDbLine>()[0]->layer());
    EXPECT_EQ(written, name.substr(0, 255));
    std::vector<std::string> layouts;
    for (OdDbObject* o : run.db().objects())
        if (auto* l = kitCast<OdDbLayout>(o)) layouts.push_back(kitUtf8(l->getLayoutName()));
    EXPECT_EQ(std::count(layouts.begin(), layouts.end(), "Layout1(2)"), 1);
    EXPECT_EQ(std::count(layouts.begin(), layouts.end(), "Sheet"), 1);
    EXPECT_EQ(std::count(layouts.begin(), layouts.end(), "Sheet(2)"), 1);
}

TEST(DwgExportBadInput, DeeplyNestedPackagesAndAManyLayerDrawing)
{
    ScopedWriteProfile profile("nLayerOut=0\n");
    ExportRun run;
    std::vector<Cgyz> cells;
    const int depth = 100;
    // Each head counts itself and all that follows it: the outermost 101 cells, which are 100
    // heads and the line, and the innermost 2. At this depth the line is still reached and
    // written.
    for (int d = 0; d < depth; ++d) cells.push_back(engine_test::Package(2, depth - d + 1));
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellF64(&line, 32, 1);
    cells.push_back(line);
    AddCells(*run.doc, cells);
    for (int i = 1; i <= 256; ++i) {
        // 256 layers share seven names, so nearly all of them need a number before the table is
        // written. The names begin with a double-byte character, which must come through the
        // numbering whole.
        const std::string n = "\x95\xc7 layer " + std::to_string(i % 7);  // repeated names
        SetFixedText(run.doc->LayerEntry(i) + layer_entry::kName, layer_entry::kNameBytes, n);
    }
    // And packages nested deeper than any drawing nests them.
    std::vector<Cgyz> deep;
    // A thousand levels are more than the export follows. It gives up on the package, counts it as
    // skipped and goes on, instead of going ever deeper on the stack; the line inside is lost, so
    // the one line found is that of the first package.
    for (int d = 0; d < 1000; ++d) deep.push_back(engine_test::Package(2, 1000 - d + 1));
    deep.push_back(line);
    AddCells(*run.doc, deep);
    ASSERT_EQ(run.Run(), 1);
    EXPECT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_GE(run.writer.nSkippedRecords, 1);
    // Every layer written, each name once.
    const std::vector<std::string> names = run.Names(run.db().getLayerTableId());
    EXPECT_EQ(names.size(), 256u + 1u);  // with "0"
    // Names that differ in letter case alone count as the same in a drawing, so they are compared
    // in capitals. After sorting, two equal names would stand next to each other.
    std::vector<std::string> sorted = names;
    for (std::string& s : sorted)
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(DwgExportBadInput, ATargetThatCannotBeWrittenKeepsTheOldFile)
{
    ScopedWriteProfile profile;
    auto doc = engine_test::NewDoc();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    // A folder stands where the file would go.
    const std::string target = profile.folder() + "/plan.dxf";
    // A folder of the target's name makes writing fail. The save must return 0, leave its error in
    // the document and not remove or replace what stands there.
    std::filesystem::create_directory(target);
    EXPECT_EQ(SaveDwgDrawing(*doc, target.c_str(), {}), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20001);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // A file is written, and written over.
    const std::string good = profile.folder() + "/good.dxf";
    std::ofstream(good) << "old";
    doc->m_nLastError = 0;
    EXPECT_EQ(SaveDwgDrawing(*doc, good.c_str(), {}), 1);
    std::ifstream in(good);
    std::string first;
    std::getline(in, first);
    // A DXF text starts with the group code 0, so this first line shows that the old contents are
    // gone and not merely added to.
    EXPECT_EQ(first, "  0");
}

// ---- Curves ----

TEST(DwgExportPolylines, CurveDefinitionsBecomeSplineFitPolylinesWhenAskedFor)
{
    ScopedWriteProfile profile("bSplineFitPolyline=1\n");
    ExportRun run;
    std::vector<Cgyz> members;
    PushLine(members, 0, 0, 10, 10);
    PushLine(members, 10, 10, 20, 0);
    std::vector<Cgyz> curve = Polyline(members, false, 2);
    SetCellU8(&curve[0], 19, 8);  // eight segments a span
    const int at = AddCells(*run.doc, curve);
    // The engine's own approximation gives the expected number of segments, so the test does not
    // have to know how many spans the curve has. The first cell is the polyline's head and is not
    // counted.
    RecordArea approx = run.doc->CurveToPolyline(run.doc->Records() + at);
    ASSERT_TRUE(approx);
    const int segments = PrimCellCount(approx.data()) - 1;
    ASSERT_GT(segments, 1);
    ASSERT_EQ(run.Run(), 1);
    const auto polys = run.Model<OdDb2dPolyline>();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->integer(75), 5);  // a quadratic B-spline in DXF
    // The frame's first point, the fitted points, the other frame points,
    // and the sequence end.
    EXPECT_EQ(run.db().subEntities(polys[0]).size(), static_cast<size_t>(1 + (segments + 1) + 2 + 1));
}

// A curve definition of each kind goes out as a SPLINE of the curve the
// engine draws: every point of its approximation lies on the spline at
// the same parameter (its spans cubic Bezier spans, one knot each).  A
// curve through its points goes out by its points.  R12 has no SPLINE: a
// polyline of the curve, divided finely.
TEST(DwgExportPolylines, CurveDefinitionsBecomeSplinesOfTheirCurve)
{
    for (int kind : {2, 3, 4}) {
        ScopedWriteProfile profile;
        ExportRun run;
        std::vector<Cgyz> members;
        PushLine(members, 0, 0, 10, 20);
        PushLine(members, 10, 20, 30, 25);
        PushLine(members, 30, 25, 40, 0);
        PushLine(members, 40, 0, 60, 10);
        std::vector<Cgyz> curve = Polyline(members, false, kind);
        SetCellU8(&curve[0], 19, 8);  // eight segments a span
        const int at = AddCells(*run.doc, curve);
        RecordArea approx = run.doc->CurveToPolyline(run.doc->Records() + at);
        ASSERT_TRUE(approx);
        ASSERT_EQ(run.Run(), 1);
        const auto splines = run.Model<OdDbSpline>();
        ASSERT_EQ(splines.size(), 1u) << kind;
        std::vector<double> knots;
        std::vector<NurbsPoint> controls;
        // The groups are read in file order: a 10 opens a control point and the 20 after it fills
        // in its y. A 20 without a 10 before it would reach into an empty list.
        for (size_t k = 0; k < splines[0]->groupCount(); ++k) {
            const KitGroup& g = splines[0]->group(k);
            if (g.code == 40) knots.push_back(g.real);
            if (g.code == 10) controls.push_back({g.real, 0, 0});
            if (g.code == 20) controls.back().y = g.real;
        }
        EXPECT_EQ(splines[0]->integer(71), 3);
        // Cubic Bezier spans share their end points, so n spans have 3 * n + 1 control points: two
        // spans have seven.
        ASSERT_EQ((controls.size() - 1) % 3, 0u) << kind;
        const int spans = static_cast<int>(controls.size() - 1) / 3;
        const int segments = PrimCellCount(approx.data()) - 1;
        ASSERT_EQ(segments, spans * 8) << kind;
        for (int j = 0; j <= segments; ++j) {
            // There is one point more than there are lines. Each point is the start of its line,
            // except the last, which is the end of the last line; min keeps the index on that line
            // instead of running past it.
            const Cgyz* line = approx.data() + 1 + std::min(j, segments - 1);
            const double x = j < segments ? CellF64(line, line_record::kStartX) : CellF64(line, line_record::kEndX);
            const double y = j < segments ? CellF64(line, line_record::kStartY) : CellF64(line, line_record::kEndY);
            // Each span is one unit of the parameter and eight segments of the approximation, so
            // point j lies at j / 8: point 12 is at 1.5, the middle of the second span. Comparing
            // at equal parameters is stricter than asking that the point lies somewhere on the
            // curve.
            const NurbsPoint p = NurbsPointAt(3, knots, controls, {}, j / 8.0);
            EXPECT_NEAR(p.x, x, 1e-9) << kind << " " << j;
            EXPECT_NEAR(p.y, y, 1e-9) << kind << " " << j;
        }
    }
    {
        // Through its points: the SPLINE of those fit points.
        ScopedWriteProfile profile;
        ExportRun run;
        std::vector<Cgyz> members;
        PushLine(members, 0, 0, 20, 30);
        PushLine(members, 20, 30, 50, 10);
        std::vector<Cgyz> curve = Polyline(members, false, 3);
        // This bit in byte 17 marks a curve that runs through its points. It is written by fit
        // points (group 11) alone, with no control points (group 10): two members give three
        // points, the start of the first and the end of each.
        SetCellU8(&curve[0], 17, 0x10);
        AddCells(*run.doc, curve);
        ASSERT_EQ(run.Run(), 1);
        const auto splines = run.Model<OdDbSpline>();
        ASSERT_EQ(splines.size(), 1u);
        EXPECT_FALSE(splines[0]->find(10));
        ASSERT_TRUE(splines[0]->find(11, 2));
        EXPECT_DOUBLE_EQ(splines[0]->point(11, {}, 1).x, 20);
        EXPECT_DOUBLE_EQ(splines[0]->point(11, {}, 2).y, 10);
    }
    {
        ScopedWriteProfile profile("DwgVersion=1\n");
        ExportRun run;
        std::vector<Cgyz> members;
        PushLine(members, 0, 0, 10, 20);
        PushLine(members, 10, 20, 30, 25);
        std::vector<Cgyz> curve = Polyline(members, false, 4);
        SetCellU8(&curve[0], 19, 1);  // one segment a span: the polyline still has sixteen
        AddCells(*run.doc, curve);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_TRUE(run.Model<OdDbSpline>().empty());
        const auto polys = run.Model<OdDbPolyline>();
        ASSERT_EQ(polys.size(), 1u);
        // Sixteen segments of an open polyline make 17 vertices.
        EXPECT_EQ(polys[0]->numVerts(), 17u);
    }
}

}  // namespace

namespace {

using namespace dwg_export_test;

// Fills in one of the document's text styles directly. The face name is stored in code page 932
// like the other names of the document, so callers convert it before the call. Height and width
// are 3, the same as export_add_styled_text gives its texts.
void export_set_style(CTovwinDoc& doc, int number, const char* name, const std::string& face)
{
    TEXT_STYLE& s = doc.m_TextStyles[number];
    SetFixedText(s.bytes + text_style::kName, text_style::kNameBytes, name);
    SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, face);
    SetTextStyleF64(s, text_style::kHeight, 3);
    SetTextStyleF64(s, text_style::kWidth, 3);
}

// Byte 78 of a text record is the number of its style, an index into m_TextStyles that has to fit
// one byte.
int export_add_styled_text(CTovwinDoc& doc, const char* s, int style)
{
    const int at = export_add_text(doc, s, 3, 3);
    SetCellU8(doc.Records() + at, 78, static_cast<uint8_t>(style));
    return at;
}

// ---- Text styles ----

TEST(DwgExportTextStyles, DocumentStylesWithFontWidthFacesBecomeTrueTypeStyles)
{
    const std::string gothic = platform::utf8_to_cp932("ＭＳ ゴシック");
    for (int withStyles : {1, 0}) {
        ScopedWriteProfile profile("bTextStyle=" + std::to_string(withStyles) + "\n");
        ExportRun run;
        export_set_style(*run.doc, 1, "", gothic);        // used, but without a name
        export_set_style(*run.doc, 2, "BAD:NAME", gothic);
        export_set_style(*run.doc, 3, "Body", gothic);
        export_add_styled_text(*run.doc, "a", 1);
        export_add_styled_text(*run.doc, "b", 2);
        export_add_styled_text(*run.doc, "c", 3);
        ASSERT_EQ(run.Run(), 1);
        // The nameless style makes no entry but uses up number 1.
        ASSERT_EQ(run.writer.nTextStyleDoc, 2);
        // The colon in BAD:NAME is not allowed, so the style is written under its number in the
        // document, 2, and not under its place in this list, which is 0.
        EXPECT_EQ(run.writer.pTextStyles[0].dwgName, "STYLE02");
        const DwgTextStyleEntry& body = run.writer.pTextStyles[1];
        EXPECT_EQ(body.dwgName, "Body");
        EXPECT_EQ(body.flags & 1, 0);
        EXPECT_EQ(body.trueTypeFace, "MS Gothic");
        const std::vector<std::string> styles = run.Names(run.db().getTextStyleTableId());
        // With bTextStyle at 0 the entries are still collected, but no record is written for them
        // and the texts fall back to TOVCAD. The count expected is thus the setting itself, 1 or
        // 0.
        EXPECT_EQ(std::count(styles.begin(), styles.end(), "Body"), withStyles);
        EXPECT_EQ(std::count(styles.begin(), styles.end(), "TOVCAD"), 1);
        const auto texts = run.Model<OdDbText>();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(kitUtf8(texts[2]->textStyle()), withStyles ? "Body" : "TOVCAD");
        if (withStyles) {
            auto* table = kitCast<OdDbSymbolTable>(run.db().getTextStyleTableId().openObject());
            auto* r = kitCast<OdDbTextStyleTableRecord>(table->getAt(u"Body").openObject());
            ASSERT_TRUE(r);
            // The style has a face but no font file of its own, so the record's file name is made
            // from the face with .ttf added. The Japanese face name has already become MS Gothic
            // by then.
            EXPECT_EQ(kitUtf8(r->fileName()), "MS Gothic.ttf");
        }
    }
}

TEST(DwgExportTextStyles, VerticalTextsUseTheVerticalStyle)
{
    ScopedWriteProfile profile("bTextHeightFromTable=0\n");
    ExportRun run;
    const int at = export_add_text(*run.doc, "TATE", 2, 2);
    // Byte 77 makes the text vertical. It then gets the second built-in style, and the rotation
    // written is a quarter turn although the record's own angle is 0.
    SetCellU8(run.doc->Records() + at, 77, 1);
    ASSERT_EQ(run.Run(), 1);
    const auto texts = run.Model<OdDbText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(kitUtf8(texts[0]->textStyle()), "VIZUVIRIDE");
    EXPECT_NEAR(texts[0]->rotation(), kExportPi / 2, 1e-12);
}

TEST(DwgExportTextStyles, TheTableStyleDictionaryIsErased)
{
    ScopedWriteProfile profile;
    ExportRun run;
    ASSERT_EQ(run.Run(), 1);
    auto* root = kitCast<OdDbDictionary>(run.db().getNamedObjectsDictionaryId().openObject());
    ASSERT_TRUE(root);
    OdDbObject* styles = root->getAt(u"ACAD_TABLESTYLE").openObject();
    EXPECT_TRUE(styles == nullptr || styles->isErased());
    // Nothing to erase the second time.
    EXPECT_EQ(run.writer.FinishDatabase(), 0);
}

}  // namespace

namespace {

using namespace dwg_export_test;

TEST(DwgExportEntities, ALineAndTextOfOneDimensionIdBecomeADimensionOnlyWhenAsked)
{
    for (int pair : {1, 0}) {
        ScopedWriteProfile profile(std::string("bDimLineToDim=") + (pair ? "1" : "0") + "\n");
        ExportRun run;
        run.doc->AddLine(0, 0, 100, 0, 0, 0);
        // The line is the first record, and the text below gets the same number 5; that shared
        // number is what ties the two together. With the setting on, one aligned dimension takes
        // the place of both, otherwise both are written as they are.
        SetCellU16(run.doc->Records(), kCellDimId, 5);
        const int at = export_add_text(*run.doc, "100", 2.5, 2.5);
        SetCellU16(run.doc->Records() + at, kCellDimId, 5);
        const std::string before = record_dump(*run.doc);
        ASSERT_EQ(run.Run(), 1);
        EXPECT_EQ(run.Model<OdDbLine>().size(), pair ? 0u : 1u);
        EXPECT_EQ(run.Model<OdDbText>().size(), pair ? 0u : 1u);
        EXPECT_EQ(run.Model<OdDbAlignedDimension>().size(), pair ? 1u : 0u);
        // The text is counted as belonging to a dimension under both settings, so this counter
        // does not tell whether a dimension was made.
        EXPECT_EQ(run.writer.nDimensionTexts, 1);
        EXPECT_EQ(record_dump(*run.doc), before);
    }
}

}  // namespace
