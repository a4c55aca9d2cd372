// The export of engine documents as DXF: the converter's settings and name
// rules, the header and symbol tables, attributes, blocks, layouts and
// model space, simple entities, polylines, curves, 3D faces, texts and
// fills, each checked on the kit database the export fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/document/record_dump.h"
#include "engine/document/style_tables.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/kit/kit_building.h"

namespace {

using namespace dwg_export_test;

constexpr double kExportPi = 3.14159265358979323846;

void export_set_layer(CTovwinDoc& doc, int layer, const char* name, int colour = 7)
{
    uint8_t* e = doc.LayerEntry(layer);
    SetFixedText(e + layer_entry::kName, layer_entry::kNameBytes, name);
    StoreI16LE(e + layer_entry::kColor, static_cast<int16_t>(colour));
}

// ---- Name rules ----

TEST(DwgExportNames, CleanNameFollowsTheVersion)
{
    struct Case {
        int version;
        const char* in;
        const char* out;
        int result;
    };
    const Case cases[] = {
        {1, "\x88\x9f A", "XX_A", 1},   {4, "\x88\x9f A", "\x88\x9f A", 0},
        {3, "a@b c", "A$B_C", 0},        {4, "a@b c", "a@b c", 0},
        {4, "a:b", "a_b", 4},            {4, "a+b", "a+b", 0},
        {3, "a+b", "A_B", 4},            {2, "\xb1\xb2", "\x83\x41\x83\x43", 0},
        {1, "\xb1\xb2", "$$", 2},        {4, "\xb1\xb2", "\xb1\xb2", 0},
        {4, "a<b>c/d\\e\"f;g?h*i|j,k=l`m", "a_b_c_d_e_f_g_h_i_j_k_l_m", 4},
    };
    for (const Case& c : cases) {
        CDwgWrite w;
        CDwgDoc dwg;
        dwg.nVersionIndex = c.version;
        w.pDwgDoc = &dwg;
        std::string name = c.in;
        EXPECT_EQ(w.CleanName(name), c.result) << c.version << " " << c.in;
        EXPECT_EQ(name, c.out) << c.version << " " << c.in;
    }
}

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

TEST(DwgExportNames, MakeNamesUniqueNumbersRepeats)
{
    CDwgWrite w;
    w.pLayers.assign(257, DwgLayerEntry());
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

TEST(DwgExportNames, BlanksAreRemovedOutsideDoubleByteCharacters)
{
    std::string name = "a b\x81\x40" "c ";
    EXPECT_EQ(CDwgWrite::RemoveBlanks(name), 1);
    EXPECT_EQ(name, "ab\x81\x40" "c");
    std::string none = "abc";
    EXPECT_EQ(CDwgWrite::RemoveBlanks(none), 0);
}

// ---- Options and colours ----

TEST(DwgExportOptions, ItalicAngleOutsideItsRangeBecomes15)
{
    const struct {
        const char* value;
        double expected;
    } cases[] = {{"45", 45}, {"-45", -45}, {"45.5", 15}, {"-60", 15}, {"30", 30}};
    for (const auto& c : cases) {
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

TEST(DwgExportColors, NearestIndexKeepsGreysAmongGreys)
{
    EXPECT_EQ(CDwgWrite::NearestColorIndex(128, 128, 128, 8, 255), 8);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, 8, 255), 10);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, 1, 7), 1);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(254, 0, 0, -5, 300), 1);
    EXPECT_EQ(CDwgWrite::NearestColorIndex(0, 0, 0, 9, 8), -1);
}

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
        const double k = 1 / s;
        const OdGePoint3d lo = run.db().headerPoint("$LIMMIN"), hi = run.db().headerPoint("$LIMMAX");
        EXPECT_NEAR(lo.x, 0, 1e-9);
        EXPECT_NEAR(lo.y, -297 * k, 1e-9);
        EXPECT_NEAR(hi.x, 420 * k, 1e-9);
        EXPECT_NEAR(hi.y, 0, 1e-9);
        EXPECT_NEAR(run.db().getLTSCALE(), k, 1e-12);
        OdDbViewportTableRecord* vp = export_active_viewport(run);
        ASSERT_TRUE(vp);
        EXPECT_NEAR(vp->real(12), 210 * k, 1e-9);
        EXPECT_NEAR(vp->real(22), -148.5 * k, 1e-9);
        EXPECT_NEAR(vp->real(40), 297 * k, 1e-9);
        EXPECT_NEAR(vp->real(41) * vp->real(40), 420 * k, 1e-6);
    }
}

TEST(DwgExportHeader, CodePageByLanguageAndVersion)
{
    const struct {
        int language, version;
        const char* page;
    } cases[] = {{0, 2, "DOS932"}, {0, 3, "ANSI_932"}, {0, 4, "ANSI_932"}, {1, 1, "JOHAB"},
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
    const struct {
        const char* settings;
        const char* name5;
    } cases[] = {{"nLayerName=0\n", "005"}, {"nLayerName=1\n", "WALL"}, {"nLayerName=2\n", "005_WALL"},
                 {"nLayerName=0\nbLayer3Digit=0\n", "5"}};
    for (const auto& c : cases) {
        ScopedWriteProfile profile(c.settings);
        ExportRun run;
        export_set_layer(*run.doc, 5, "WALL");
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
    export_set_layer(*run.doc, 5, "A:B");
    ASSERT_EQ(run.Run(), 1);
    EXPECT_TRUE(run.Layer("005"));
}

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

TEST(DwgExportTables, HiddenLockedLayersAndLineTypes)
{
    ScopedWriteProfile profile("bUseNearestColor=0\n");
    ExportRun run;
    export_set_layer(*run.doc, 9, "HIDE", 3);
    run.doc->LayerEntry(9)[layer_entry::kFlags] |= kLayerHidden | kLayerLocked;
    StoreI16LE(run.doc->LayerEntry(9) + layer_entry::kLineType, 0);
    export_set_layer(*run.doc, 10, "FIFTEEN", 15);
    export_set_layer(*run.doc, 11, "TOP", 256);
    ASSERT_EQ(run.Run(), 1);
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
    // Engine line type 0 is never a record; 1 starts as CONTINUOUS too and
    // is made unique; 2..5 have their standard names.
    const std::vector<std::string> lts = run.Names(run.db().getLinetypeTableId());
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "HIDDEN"), 1);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "Continuous"), 1);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "CONTINUOUS1"), 1);
    EXPECT_EQ(std::count(lts.begin(), lts.end(), "DOT"), 1);
}

TEST(DwgExportTables, EntityColoursGoThroughTheMap)
{
    ScopedWriteProfile profile("bUseNearestColor=0\n");
    ExportRun run;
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

TEST(DwgExportTables, ThicknessOnlyOnKindsThatHaveOne)
{
    ScopedWriteProfile profile;
    ExportRun run;
    run.doc->AddLine(0, 0, 1, 1, 0, 5);
    run.doc->AddEllipse(0, 0, 5, 3, 0, 0, 5);
    run.doc->AddPoint(1, 1, 0, 0);
    SetCellF64(run.doc->Records() + run.doc->m_nUsedCells - 1, 56, 5);
    ASSERT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Model<OdDbLine>().size(), 1u);
    EXPECT_DOUBLE_EQ(run.Model<OdDbLine>()[0]->thickness(), 5);
    ASSERT_EQ(run.Model<OdDbEllipse>().size(), 1u);
    EXPECT_FALSE(run.Model<OdDbEllipse>()[0]->find(39));
    ASSERT_EQ(run.Model<OdDbPoint>().size(), 1u);
    EXPECT_FALSE(run.Model<OdDbPoint>()[0]->find(39));
}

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
    uint8_t* lt = run.doc->LineTypeEntry(12);
    StoreU16LE(lt + line_type_entry::kKind, 1);
    // Thirteen dashes: the formats hold twelve.
    for (int j = 0; j < 13; ++j) StoreU16LE(lt + line_type_entry::kLengths + 2 * j, static_cast<uint16_t>(100 + j));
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
