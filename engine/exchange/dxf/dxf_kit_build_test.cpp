// A database made with the default contents, filled through the setters
// the export calls, and written in every version of the version table:
// ezdxf's audit finds nothing to mend and ezdxf reads what the kit reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_degrade.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"

namespace {

// The audit test walks this table by index, so paths[i] and dumps[i] there belong to the version
// at i. An added version is then written, reread and audited too; if ezdxf takes it for a
// different version, it needs a branch of its own in that test.
const char* const kBuildTestVersions[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};

// The caller owns the result, and pointers taken from it last no longer than it does. A temporary
// is enough inside one kitDump call, but a test that looks at entities keeps the database in a
// variable.
std::unique_ptr<OdDbDatabase> build_test_read(const std::string& bytes)
{
    return kitReadDxf(bytes.data(), bytes.size());
}

// The pointer is borrowed from db. Callers use it without a null test, so db must have a model
// space, as one from kitCreateDatabase has.
OdDbBlockTableRecord* build_test_model(OdDbDatabase& db)
{
    return kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
}

// The entity is appended with its default values and returned so that the caller can set them
// afterwards. The setters below therefore run on entities that already stand in a block.
template <class T>
T* build_test_add(OdDbDatabase& db, OdDbBlockTableRecord* owner)
{
    T* e = kitCreate<T>(db);
    kitAppendEntity(owner, e);
    return e;
}

// Every entity and table kind the export makes.
std::unique_ptr<OdDbDatabase> build_test_drawing()
{
    // The tests count what older versions leave out of this drawing (5 entities for AC1009, 3 for
    // AC1014, none for AC1015) and search its dump for single values, so a new entity here can
    // change those expectations.
    auto db = kitCreateDatabase();
    db->setEXTMIN({0, -297, 0});
    db->setEXTMAX({420, 0, 0});
    db->setLIMMIN({0, -297, 0});
    db->setLIMMAX({420, 0, 0});
    db->setTILEMODE(1);
    db->setLTSCALE(100);
    db->setDWGCODEPAGE(38);
    db->setPSTYLEMODE(true);

    auto* dashed = kitCreate<OdDbLinetypeTableRecord>(*db);
    dashed->setName(u"DASHED");
    dashed->setComments(u"破線 __ __");
    dashed->setNumDashes(2);
    // Positive lengths are dashes and negative ones gaps. The pattern length is the sum of their
    // sizes: 5 + 2.5 = 7.5.
    dashed->setPatternLength(7.5);
    dashed->setDashLengthAt(0, 5);
    dashed->setDashLengthAt(1, -2.5);
    // The name has to be set before the record is added: kitAddRecord compares it with the names
    // in the table, refuses one in use and numbers an anonymous block by it.
    kitAddRecord(*db, dashed);

    auto* walls = kitCreate<OdDbLayerTableRecord>(*db);
    walls->setName(u"壁");
    walls->setColorIndex(3);
    walls->setLinetypeObjectId(dashed->objectId());
    walls->setIsLocked(true);
    // Line weights are in hundredths of a millimetre, so 35 is 0.35 mm.
    walls->setLineWeight(35);
    kitAddRecord(*db, walls);
    auto* hidden = kitCreate<OdDbLayerTableRecord>(*db);
    hidden->setName(u"HIDDEN");
    hidden->setColorIndex(5);
    hidden->setIsOff(true);
    hidden->setTrueColor(0x0A64C8);
    kitAddRecord(*db, hidden);

    auto* jis = kitCreate<OdDbTextStyleTableRecord>(*db);
    jis->setName(u"JIS");
    // A height of 0 leaves the style without a fixed text height, so each text brings its own.
    jis->setTextSize(0);
    jis->setXScale(0.8);
    jis->setFileName(u"romans.shx");
    jis->setBigFontFileName(u"extfont.shx");
    kitAddRecord(*db, jis);
    auto* gothic = kitCreate<OdDbTextStyleTableRecord>(*db);
    gothic->setName(u"GOTHIC");
    gothic->setFileName(u"msgothic.ttc");
    gothic->setFont(u"ＭＳ ゴシック", false, false, 128, 49);
    kitAddRecord(*db, gothic);

    auto* dimstyle = kitCreate<OdDbDimStyleTableRecord>(*db);
    // Dimension variables are addressed by their DXF group codes. The leader and the rotated
    // dimension below name this style, and its DIMASZ of 2 sets the size of the arrowhead the
    // leader gets in an AC1009 file.
    dimstyle->setName(u"QV1");
    dimstyle->setDimVarReal(140, 3.5);  // DIMTXT
    dimstyle->setDimVarReal(41, 2.0);   // DIMASZ
    dimstyle->setDimVarInteger(77, 1);  // DIMTAD
    kitAddRecord(*db, dimstyle);

    // The default contents already hold the active viewport, so it is fetched and changed; no
    // second record is added.
    auto* vp = kitCast<OdDbViewportTableRecord>(db->activeViewportId().openObject());
    // This is the middle of the limits set above: (0 + 420) / 2 = 210 and (-297 + 0) / 2 = -148.5.
    // Height and width then cover them exactly.
    vp->setCenterPoint(210, -148.5);
    vp->setHeight(297);
    vp->setWidth(420);
    vp->setSnapIncrements(10, 10);
    vp->setGridIncrements(10, 10);

    // A block with an attribute definition.
    auto* door = kitCreate<OdDbBlockTableRecord>(*db);
    door->setName(u"DOOR");
    kitAddRecord(*db, door);
    auto* l = build_test_add<OdDbLine>(*db, door);
    l->setEndPoint({1, 0, 0});
    // Index 0 is ByBlock: the line takes the colour of the insert that shows it. An entity may
    // carry it, while a layer refuses it, as the setter test checks.
    l->setColorIndex(0);
    auto* a = build_test_add<OdDbArc>(*db, door);
    a->setRadius(1);
    // The setters take angles in radians, though DXF stores those of an arc in degrees. This arc
    // is a quarter circle.
    a->setEndAngle(3.14159265358979323846 / 2);
    auto* def = build_test_add<OdDbAttributeDefinition>(*db, door);
    // The attribute on the insert below carries the same tag, which is what ties it to this
    // definition.
    def->setTag(u"NO");
    def->setPrompt(u"扉番号");
    def->setTextString(u"D-0");
    def->setPosition({0, 1, 0});
    def->setHeight(0.5);

    OdDbBlockTableRecord* ms = build_test_model(*db);
    auto* point = build_test_add<OdDbPoint>(*db, ms);
    point->setPosition({1, 2, 3});
    auto* line = build_test_add<OdDbLine>(*db, ms);
    line->setLayer(walls->objectId());
    line->setLinetype(u"DASHED");
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 5, 0});
    line->setThickness(5);
    // No other line weight in the drawing is 50, so the tests can search a dump for
    // "lineweight=50" to see whether a version kept the weights.
    line->setLineWeight(50);
    auto* orange = build_test_add<OdDbLine>(*db, ms);
    orange->setEndPoint({1, 1, 0});
    // 0xFF8000 is 16744448 in decimal, the number the AC1018 dump is searched for. Older versions
    // get the nearest colour index in its place.
    orange->setTrueColor(0xFF8000);
    auto* circle = build_test_add<OdDbCircle>(*db, ms);
    circle->setCenter({5, 5, 0});
    circle->setRadius(2.5);
    auto* flipped = build_test_add<OdDbCircle>(*db, ms);
    // With a normal of (0,0,-1) the X axis of the circle's object coordinates points along the
    // world's -X. Code that ignored the normal would put the circle in the wrong place.
    flipped->setNormal({0, 0, -1});
    flipped->setCenter({1, 1, 1});
    flipped->setRadius(1.5);
    auto* arc = build_test_add<OdDbArc>(*db, ms);
    arc->setRadius(3);
    arc->setStartAngle(3.14159265358979323846 / 6);
    arc->setEndAngle(3.14159265358979323846 * 2 / 3);
    auto* ellipse = build_test_add<OdDbEllipse>(*db, ms);
    // The parameters run from 0 to 3, short of a full turn, so this is an elliptical arc. Its
    // major radius is 4 and its minor radius 4 * 0.5 = 2.
    ellipse->set({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0, 3);
    auto* text = build_test_add<OdDbText>(*db, ms);
    // The kanji and brackets take two bytes each in code page 932 and the half-width katakana one,
    // so the text covers both lengths.
    text->setTextString(u"「図面」ｱｲｳ");
    text->setHeight(3.5);
    text->setRotation(3.14159265358979323846 / 12);
    text->setTextStyle(jis->objectId());
    auto* aligned = build_test_add<OdDbText>(*db, ms);
    aligned->setTextString(u"Aligned");
    aligned->setHorizontalMode(2);
    aligned->setVerticalMode(1);
    // With a justification other than the default, DXF places a text by its alignment point, so
    // the point must be set along with the two modes.
    aligned->setAlignmentPoint({20, 0, 0});
    auto* mtext = build_test_add<OdDbMText>(*db, ms);
    mtext->setLocation({0, 40, 0});
    mtext->setTextHeight(2.5);
    mtext->setWidth(30);
    mtext->setAttachment(1);
    // \P starts a new line and the braces limit \C1 to the second one. A version without MTEXT
    // gets one plain text for each line, without these codes.
    mtext->setContents(u"一行目\\P{\\C1;二行目}");
    auto* lw = build_test_add<OdDbPolyline>(*db, ms);
    // The third argument is the bulge, the tangent of a quarter of the arc's angle: 0.5 bends the
    // first side through 4 * atan(0.5), about 106 degrees.
    lw->addVertex(0, 0, 0.5);
    lw->addVertex(4, 0);
    lw->addVertex(4, 4);
    lw->setClosed(true);
    lw->setElevation(2);
    auto* p2 = build_test_add<OdDb2dPolyline>(*db, ms);
    kitAppendVertex(p2, {0, 0, 0}, 0.5, 0);
    kitAppendVertex(p2, {5, 0, 0}, 0, 0);
    kitAppendVertex(p2, {5, 5, 0}, 0, 0);
    p2->setClosed(true);
    auto* fit = build_test_add<OdDb2dPolyline>(*db, ms);
    fit->setSplineType(3);
    // The last argument is the vertex's DXF flags: 16 marks a control point of the spline's frame
    // and 8 a vertex made by the fitting.
    kitAppendVertex(fit, {0, 0, 0}, 0, 16);
    kitAppendVertex(fit, {1, 2, 0}, 0, 8);
    kitAppendVertex(fit, {3, 1, 0}, 0, 8);
    auto* p3 = build_test_add<OdDb3dPolyline>(*db, ms);
    kitAppendVertex(p3, {0, 0, 0}, 0, 0);
    kitAppendVertex(p3, {1, 1, 1}, 0, 0);
    kitAppendVertex(p3, {2, 0, 3}, 0, 0);
    auto* solid = build_test_add<OdDbSolid>(*db, ms);
    // The corners of a SOLID run in a zigzag: (0,0), (1,0), (0,1), (1,1) gives a square, and
    // swapping the last two would give a bow tie. The 3DFACE below goes round its edge instead.
    solid->setPointAt(1, {1, 0, 0});
    solid->setPointAt(2, {0, 1, 0});
    solid->setPointAt(3, {1, 1, 0});
    auto* face = build_test_add<OdDbFace>(*db, ms);
    face->setVertexAt(1, {1, 0, 0});
    face->setVertexAt(2, {1, 1, 1});
    face->setVertexAt(3, {0, 1, 0});
    auto* ins = build_test_add<OdDbBlockReference>(*db, ms);
    ins->setBlockTableRecord(door->objectId());
    ins->setPosition({3, 4, 0});
    ins->setScaleFactors({2, 2, 1});
    ins->setRotation(3.14159265358979323846 / 4);
    // The attribute belongs to the insert, not to the model space list, and its text, position and
    // height are set here on their own and not worked out from the definition.
    auto* att = kitAppendAttribute(ins);
    att->setTag(u"NO");
    att->setTextString(u"D-1");
    att->setPosition({3, 5, 0});
    att->setHeight(0.5);
    auto* grid = build_test_add<OdDbMInsertBlock>(*db, ms);
    grid->setBlockTableRecord(door->objectId());
    grid->setPosition({8, 8, 0});
    // Three columns and two rows make six copies of the door, their origins at x 8, 10 and 12 and
    // y 8 and 10.
    grid->setColumns(3);
    grid->setRows(2);
    grid->setColumnSpacing(2);
    grid->setRowSpacing(2);

    // A dimension drawn into its own anonymous block.
    auto* dim_block = kitCreate<OdDbBlockTableRecord>(*db);
    // "*D" asks for an anonymous block: adding the record completes the name with a number, so the
    // dimensions refer to the block by its id and not by this text.
    dim_block->setName(u"*D");
    kitAddRecord(*db, dim_block);
    auto* dl = build_test_add<OdDbLine>(*db, dim_block);
    dl->setStartPoint({0, -2, 0});
    dl->setEndPoint({10, -2, 0});
    auto* dim = build_test_add<OdDbRotatedDimension>(*db, ms);
    dim->setDimensionBlock(dim_block->objectId());
    dim->setDimensionStyle(u"QV1");
    // The points are addressed by DXF group code: 10 lies on the dimension line, 13 and 14 are the
    // origins of the extension lines. The measured length is 10.
    dim->setDefPoint(10, {10, -2, 0});
    dim->setDefPoint(13, {0, 0, 0});
    dim->setDefPoint(14, {10, 0, 0});
    dim->setTextPosition({5, -2, 0});
    dim->setKindFlags(32);
    // These two values override the style for this dimension alone: its text height is 1.5 where
    // QV1 has 3.5, and its DIMTAD is 0 where QV1 has 1.
    dim->setDimVarReal(140, 1.5);
    dim->setDimVarInteger(77, 0);
    auto* radial = build_test_add<OdDbRadialDimension>(*db, ms);
    radial->setDimensionBlock(dim_block->objectId());
    radial->setDefPoint(10, {5, 5, 0});
    // The distance from (5,5) to (7.5,5) is 2.5, the radius of the circle drawn above around the
    // same centre.
    radial->setDefPoint(15, {7.5, 5, 0});
    radial->setLeaderLength(1);

    auto* leader = build_test_add<OdDbLeader>(*db, ms);
    // Three vertices give two segments. In an AC1009 file they become two lines and a solid
    // arrowhead at this first vertex, whose coordinates the test of the written files checks.
    leader->appendVertex({0, 0, 0});
    leader->appendVertex({3, 3, 0});
    leader->appendVertex({6, 3, 0});
    leader->setDimensionStyle(u"QV1");

    auto* fill = build_test_add<OdDbHatch>(*db, ms);
    fill->setColorIndex(2);
    fill->setPattern(1, u"SOLID");
    fill->appendPolylineLoop(1, {{0, 0, 0}, {4, 0, 0.5}, {4, 4, 0}, {0, 4, 0}});
    fill->appendCircleLoop(0, {10, 10, 0}, 2);
    auto* hatch = build_test_add<OdDbHatch>(*db, ms);
    hatch->setPattern(1, u"ANSI31");
    KitPatternLine pl;
    pl.angle = 3.14159265358979323846 / 4;
    // The offset stands at right angles to the 45 degree line, so neighbouring lines lie 2.245 *
    // sqrt(2), about 3.175, apart.
    pl.offsetX = -2.245;
    pl.offsetY = 2.245;
    hatch->setPatternLines({pl}, 0, 1);
    hatch->appendPolylineLoop(1, {{20, 0, 0}, {24, 0, 0}, {24, 4, 0}});
    auto* ring = build_test_add<OdDbEllipse>(*db, ms);
    ring->set({30, 0, 0}, {0, 0, 1}, {3, 0, 0}, 0.5);
    // The loop repeats the centre, axis and ratio of the ring and names it as its source. The ring
    // has to exist first, since its id is passed here.
    hatch->appendEllipseLoop(0, {30, 0, 0}, {3, 0, 0}, 0.5, ring->objectId());

    auto* image_dict = kitNamedDictionary(*db, u"ACAD_IMAGE_DICT");
    auto* image_def = kitCreate<OdDbRasterImageDef>(*db);
    image_def->setSourceFileName(u"plan.png");
    image_def->setImageSize(640, 480);
    // The dictionary holds the definition under this key, while the image entity refers to it. One
    // definition can thus serve several images.
    kitAddObject(*db, image_dict, u"IMAGE001", image_def);
    auto* image = build_test_add<OdDbRasterImage>(*db, ms);
    image->setImageDef(image_def);
    // After the origin come the vectors of a single pixel along the image's width and height. With
    // 640 by 480 pixels of 0.01 the image covers 6.4 by 4.8 units.
    image->setOrientation({0, 20, 0}, {0.01, 0, 0}, {0, 0.01, 0});

    // A second layout with a viewport.
    OdDbLayout* sheet = kitCreateLayout(*db, u"Sheet A3");
    sheet->setPaper(u"ISO_A3_(420.00_x_297.00_MM)", 420, 297, 10, 10, 10, 10);
    sheet->setPlotRotation(0);
    sheet->setPlotType(5);
    sheet->setUseStandardScale(true);
    sheet->setStdScaleType(16);
    sheet->setStdScale(1);
    sheet->setPlotOrigin(-10, -10);
    sheet->setPaperImageOrigin(0, 0);
    db->setCurrentLayout(sheet->objectId());
    // A layout has no entities of its own: they go into the block it points to, so the viewport
    // and the line are appended there.
    auto* sheet_block = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    auto* view = build_test_add<OdDbViewport>(*db, sheet_block);
    view->setCenterPoint({200, 150, 0});
    view->setWidth(300);
    view->setHeight(200);
    view->setViewCenter(5, 5);
    // A height of 200 on paper shows 50 units of the model, which is a scale of 4 to 1. The width
    // of 300 then shows 75 units.
    view->setViewHeight(50);
    auto* sl = build_test_add<OdDbLine>(*db, sheet_block);
    sl->setEndPoint({100, 100, 0});
    // And one line on the first layout's paper.
    auto* pl1 = build_test_add<OdDbLine>(*db, kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject()));
    // AC1009 and AC1014 files have room for the paper space of one layout. This line stays in
    // them, while its counterpart on the second layout is counted as omitted.
    pl1->setEndPoint({10, 10, 0});
    return db;
}

struct BuildTestAudit {
    // The counts start at -1 so that output without an "audit" line cannot pass for a good result:
    // the tests expect 0 errors.
    int errors = -1, fixes = -1;
    std::string messages, dump;
};

// Takes apart what the oracle printed for one file: the line "audit <errors> <fixes>", then the
// indented messages, then the dump. "audit 0 3", for example, gives 0 errors and 3 fixes.
BuildTestAudit build_test_audit(const std::string& part)
{
    BuildTestAudit a;
    size_t p = 0;
    while (p < part.size()) {
        const size_t e = part.find('\n', p);
        const std::string line = part.substr(p, e - p);
        p = e == std::string::npos ? part.size() : e + 1;
        // Entity lines of the dump are indented by two spaces as well, just like messages. Where
        // they stand tells them apart: once the dump has begun, an indented line belongs to it.
        if (line.rfind("audit ", 0) == 0) std::sscanf(line.c_str(), "audit %d %d", &a.errors, &a.fixes);
        else if (line.rfind("  ", 0) == 0 && a.dump.empty()) a.messages += line + "\n";
        else a.dump += line + "\n";
    }
    return a;
}

// The oracle's dump without what ezdxf adds by itself to every drawing it
// loads: the layer "Defpoints" and, for files older than R2000, the blocks
// of its arrowheads ("_OPEN" ...).
std::string build_test_oracle_own(const std::string& dump, const std::string& kit_dump)
{
    std::string out;
    bool in_arrow = false;
    size_t p = 0;
    while (p < dump.size()) {
        size_t e = dump.find('\n', p);
        // A last line without a line break is taken up to the end of the text: p then becomes
        // dump.size() and the loop ends.
        if (e == std::string::npos) e = dump.size() - 1;
        // The line keeps its line break, so the searches in kit_dump below match up to the end of
        // a line and not a longer name that begins alike.
        const std::string line = dump.substr(p, e - p + 1);
        p = e + 1;
        if (line == "\n") continue;
        if (line.rfind("BLOCK_RECORD name=", 0) == 0)
            in_arrow = line.rfind("BLOCK_RECORD name=_", 0) == 0 && kit_dump.find(line) == std::string::npos;
        // The flag holds until the next BLOCK_RECORD line, so the lines of an arrowhead block's
        // entities go with it. A block whose record line the kit's dump has too is kept.
        if (in_arrow) continue;
        if (line == "LAYER name=Defpoints\n" && kit_dump.find(line) == std::string::npos) continue;
        out += line;
    }
    return out;
}

// The dump without its version line and layouts: what ezdxf reads of an
// R13 or R14 file it takes as R2000 (and gives layouts of its own).
std::string build_test_without_layouts(const std::string& dump)
{
    std::string out;
    // Starts after the first line, which holds the version. The two sides may differ there: ezdxf
    // reports AC1015 for an AC1014 file, while the kit reports AC1014.
    size_t p = dump.find('\n') + 1;
    while (p < dump.size()) {
        const size_t e = dump.find('\n', p);
        const std::string line = dump.substr(p, e - p + 1);
        p = e + 1;
        if (line.rfind("LAYOUT ", 0) != 0) out += line;
    }
    return out;
}

TEST(KitBuild, DefaultContentsAreThoseADraftingProgramWrites)
{
    auto db = kitCreateDatabase();
    EXPECT_EQ(db->version(), "AC1015");
    auto has = [&](const std::string& table, const OdString& name) {
        const auto* t = kitCast<OdDbSymbolTable>(db->tableId(table).openObject());
        return t && !t->getAt(name).isNull();
    };
    EXPECT_TRUE(has("LAYER", u"0"));
    for (const char16_t* lt : {u"ByBlock", u"ByLayer", u"Continuous"}) EXPECT_TRUE(has("LTYPE", lt));
    EXPECT_TRUE(has("STYLE", u"Standard"));
    EXPECT_TRUE(has("DIMSTYLE", u"Standard"));
    EXPECT_TRUE(has("APPID", u"ACAD"));
    EXPECT_TRUE(has("VPORT", u"*Active"));
    EXPECT_FALSE(db->getModelSpaceId().isNull());
    EXPECT_FALSE(db->getPaperSpaceId().isNull());
    auto* root = kitCast<OdDbDictionary>(db->getNamedObjectsDictionaryId().openObject());
    ASSERT_NE(root, nullptr);
    for (const char16_t* d : {u"ACAD_GROUP", u"ACAD_LAYOUT", u"ACAD_MLINESTYLE", u"ACAD_PLOTSTYLENAME"})
        EXPECT_FALSE(root->getAt(d).isNull()) << kitUtf8(d);
    const std::string dump = kitDump(*db);
    EXPECT_NE(dump.find("LAYOUT name=Model taborder=0 block=*Model_Space"), std::string::npos) << dump;
    EXPECT_NE(dump.find("LAYOUT name=Layout1 taborder=1 block=*Paper_Space"), std::string::npos) << dump;
    // New objects take handles from the seed, and every one has an owner.
    auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
    // The default contents use the handles below 0x30. A default object added or removed moves the
    // seed, and this number with it.
    EXPECT_EQ(layer->handle(), 0x30u);
    layer->setName(u"A");
    kitAddRecord(*db, layer);
    EXPECT_EQ(layer->ownerId(), db->getLayerTableId());
    // The root dictionary is the one object that may lack an owner. Any other object without one
    // is printed with its type and handle.
    for (const OdDbObject* o : db->objects())
        EXPECT_FALSE(o->ownerId().isNull() && o != root) << o->dxfName() << " " << o->handle();
}

// Objects made of one form share its parsed groups: each keeps the values
// set on it, the next starts from the defaults, and the form of another
// database holds that database's own texts.
TEST(KitBuild, ObjectsOfOneFormKeepTheirOwnValues)
{
    auto first_db = kitCreateDatabase();
    auto other_db = kitCreateDatabase();
    OdDbBlockTableRecord* model = build_test_model(*first_db);
    auto* a = kitCreate<OdDbText>(*first_db);
    // The values go into a before b is made, so a setter that wrote into the shared groups would
    // show in b's text and layer.
    a->setTextString(u"first");
    a->setLayer(u"WALLS");
    kitAppendEntity(model, a);
    auto* b = kitCreate<OdDbText>(*first_db);
    kitAppendEntity(model, b);
    auto* c = kitCreate<OdDbText>(*other_db);
    kitAppendEntity(build_test_model(*other_db), c);
    EXPECT_EQ(a->textString(), u"first");
    EXPECT_EQ(a->layer(), u"WALLS");
    for (const OdDbText* t : {b, c}) {
        EXPECT_EQ(t->textString(), u"");
        EXPECT_EQ(t->layer(), u"0");
        EXPECT_DOUBLE_EQ(t->height(), 1.0);
    }
    EXPECT_NE(a->handle(), b->handle());
    // The handle groups are each object's own.
    EXPECT_EQ(a->handleOf(5), a->handle());
    EXPECT_EQ(b->handleOf(5), b->handle());
    EXPECT_EQ(c->handleOf(5), c->handle());
    const auto read = build_test_read(kitWriteDxf(*other_db, "AC1015"));
    ASSERT_NE(read, nullptr);
}

TEST(KitBuild, SettersRefuseWhatTheFormatCannotHold)
{
    auto db = kitCreateDatabase();
    // Runs f and expects an OdError with this code. Getting past f() is itself a failure, and an
    // exception of another type is not caught here, so it fails the test.
    auto expect_code = [](OdResult code, auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), code) << e.what();
        }
    };
    auto* lt = kitCreate<OdDbLinetypeTableRecord>(*db);
    // 12 dashes are the most a line type takes and 13 the first count refused. A single dash makes
    // no pattern, so 1 is refused as well.
    for (int n : {1, 13, -1}) expect_code(eInvalidInput, [&] { lt->setNumDashes(n); });
    EXPECT_NO_THROW(lt->setNumDashes(12));
    EXPECT_EQ(lt->numDashes(), 12);
    auto* layer = kitCreate<OdDbLayerTableRecord>(*db);
    // 0 (ByBlock) and 256 (ByLayer) send an entity elsewhere for its colour, which makes no sense
    // for a layer. They are the values on either side of the range 1 to 255.
    for (int c : {0, 256}) expect_code(eInvalidInput, [&] { layer->setColorIndex(c); });
    auto* vp = kitCast<OdDbViewportTableRecord>(db->activeViewportId().openObject());
    expect_code(eInvalidInput, [&] { vp->setSnapIncrements(0, 10); });
    // 1e-14 is not zero but is refused too, so the check works with a tolerance and does not
    // compare with 0.
    expect_code(eInvalidInput, [&] { vp->setGridIncrements(10, 1e-14); });
    // A block name used already (in another case) cannot be added again,
    // and anonymous blocks are numbered.
    auto* b1 = kitCreate<OdDbBlockTableRecord>(*db);
    b1->setName(u"door");
    kitAddRecord(*db, b1);
    auto* b2 = kitCreate<OdDbBlockTableRecord>(*db);
    b2->setName(u"DOOR");
    // The clash shows when the record is added: setName(u"DOOR") passes, as b2 is not in the table
    // yet.
    expect_code(eDuplicateRecordName, [&] { kitAddRecord(*db, b2); });
    for (const char16_t* want : {u"*D1", u"*D2"}) {
        auto* anon = kitCreate<OdDbBlockTableRecord>(*db);
        anon->setName(u"*D");
        kitAddRecord(*db, anon);
        EXPECT_EQ(anon->getName(), want);
    }
    expect_code(eNotImplemented, [&] { kitCreateObject(*db, OdDbPolyFaceMesh::desc()); });
    // A spline's knots, points and degree fit together.
    auto* spline = kitCreate<OdDbSpline>(*db);
    const std::vector<OdGePoint3d> four = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    // A spline needs points + degree + 1 knots: 4 + 3 + 1 = 8, and here there are 6.
    expect_code(eInvalidInput, [&] { spline->setNurbsData(3, {0, 0, 0, 1, 1, 1}, four); });
    // The count of knots fits this time, 4 + 4 + 1 = 9, but degree 4 needs at least 5 control
    // points and there are 4.
    expect_code(eInvalidInput, [&] { spline->setNurbsData(4, {0, 0, 0, 0, 0, 1, 1, 1, 1}, four); });
    expect_code(eInvalidInput, [&] { spline->setFitData(3, false, {{0, 0, 0}}); });
    EXPECT_NO_THROW(spline->setNurbsData(3, {0, 0, 0, 0, 1, 1, 1, 1}, four));
    // The default contents already have a "Layout1". Layout names are compared without regard to
    // case, like block names.
    expect_code(eDuplicateRecordName, [&] { kitCreateLayout(*db, u"layout1"); });
}

TEST(KitBuild, TrueColoursGiveTheirNearestColourIndex)
{
    // An index of 0 names no expected colour: such a case goes through the comparison with the
    // whole palette and nothing more.
    struct Case {
        uint32_t rgb;
        int index;
    } cases[] = {
        {0xFF0000, 1}, {0xFFFFFF, 7},   // exact: the lowest index of the colour
        {0x000000, 250}, {0xFE0101, 1}, {0x808080, 8}, {0x0A64C8, 0},
    };
    for (const Case& c : cases) {
        const int got = kitNearestColorIndex(c.rgb);
        if (c.index) { EXPECT_EQ(got, c.index) << std::hex << c.rgb; }
        // No other index is nearer.
        auto d = [&](int i) {
            const uint32_t p = kitPaletteColor(i);
            const long dr = long(c.rgb >> 16 & 255) - long(p >> 16 & 255), dg = long(c.rgb >> 8 & 255) - long(p >> 8 & 255),
                       db = long(c.rgb & 255) - long(p & 255);
            return dr * dr + dg * dg + db * db;
        };
        // The distance is the sum of the squared differences of red, green and blue. No index may
        // come closer than the one found; ties are allowed, as the palette repeats colours.
        for (int i = 1; i <= 255; ++i) EXPECT_GE(d(i), d(got)) << std::hex << c.rgb << " " << std::dec << i;
    }
    // Every colour of the palette finds its own index or a lower one of
    // the same colour.
    for (int i = 1; i <= 255; ++i) {
        const int got = kitNearestColorIndex(kitPaletteColor(i));
        EXPECT_LE(got, i);
        EXPECT_EQ(kitPaletteColor(got), kitPaletteColor(i));
    }
    // An entity given a true colour carries the index beside it.
    auto db = kitCreateDatabase();
    auto* line = kitCreate<OdDbLine>(*db);
    line->setTrueColor(0xFF8000);
    EXPECT_EQ(line->trueColor(), 0xFF8000);
    EXPECT_EQ(line->colorIndex(), kitNearestColorIndex(0xFF8000));
    EXPECT_EQ(line->nearestColorIndex(), kitNearestColorIndex(0xFF8000));
    line->setColorIndex(3);
    // Setting an index takes the true colour away again, and -1 stands for none. The order of the
    // two setters therefore decides which colour an entity ends up with.
    EXPECT_EQ(line->trueColor(), -1);
    EXPECT_EQ(line->nearestColorIndex(), 3);
    // A file that gives a true colour without an index (other programs
    // write such files) still gives the nearest index.
    const std::string r2004 =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  5\n30\n  8\n0\n420\n16711680\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";
    // Group 420 holds 16711680 = 255 * 65536, which is 0xFF0000, and the entity has no group 62
    // for the index. The nearest index has to come from the true colour.
    const auto read = build_test_read(r2004);
    const auto* e = build_test_model(*read)->entities().at(0);
    EXPECT_EQ(e->trueColor(), 0xFF0000);
    EXPECT_EQ(e->nearestColorIndex(), 1);
}

TEST(KitBuild, TheDegradationTableSaysWhatEachVersionCannotHold)
{
    // Most features stand here with the last version that lacks them and the first that has them,
    // so a limit moved by one version shows up.
    struct Row {
        const char* what;
        const char* version;
        KitDegrade want;
    } rows[] = {
        {"true colour", "AC1015", KitDegrade::kNearestColorIndex}, {"true colour", "AC1018", KitDegrade::kKeep},
        {"line weight", "AC1014", KitDegrade::kDrop},              {"line weight", "AC1015", KitDegrade::kKeep},
        {"LAYOUT", "AC1014", KitDegrade::kDrop},                   {"LAYOUT", "AC1015", KitDegrade::kKeep},
        {"paper space of a further layout", "AC1012", KitDegrade::kLeaveOut},
        {"LWPOLYLINE", "AC1009", KitDegrade::kToPolyline},         {"LWPOLYLINE", "AC1012", KitDegrade::kKeep},
        {"ELLIPSE", "AC1006", KitDegrade::kToPolyline},            {"SPLINE", "AC1009", KitDegrade::kToPolyline},
        {"MTEXT", "AC1009", KitDegrade::kToTexts},                 {"LEADER", "AC1009", KitDegrade::kToLinesAndSolid},
        {"HATCH", "AC1009", KitDegrade::kToSolids},                {"IMAGE", "AC1009", KitDegrade::kLeaveOut},
        {"HATCH", "AC1014", KitDegrade::kKeep},                    {"3DSOLID", "AC1009", KitDegrade::kLeaveOut},
        {"LINE", "AC1006", KitDegrade::kKeep},                     {"DIMENSION", "AC1009", KitDegrade::kKeep},
    };
    for (const Row& r : rows) EXPECT_EQ(kitDegradeFor(r.what, r.version), r.want) << r.what << " " << r.version;

    // The plain lines of an MTEXT.
    const std::vector<OdString> lines = kitMTextPlainLines(u"{\\fArial|b1;Line} one\\PLine {\\C1;two}\\P1\\S1^2;\\~x");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"Line one");
    EXPECT_EQ(lines[1], u"Line two");
    // The first 1 is plain text, \S1^2; is a stacked fraction written out as 1/2, and \~ is a
    // fixed space that becomes an ordinary one. Together they read "11/2 x".
    EXPECT_EQ(lines[2], u"11/2 x");
}

TEST(KitBuild, EachRowOfTheTableShowsInTheWrittenFile)
{
    auto db = build_test_drawing();
    KitWriteReport r12;
    const auto back12 = build_test_read(kitWriteDxf(*db, "AC1009", &r12));
    const std::string d12 = kitDump(*back12);
    // The pattern hatch, an image, the layout's own paper viewport, the
    // viewport and the line of the second layout (the solid fill becomes
    // SOLIDs).
    EXPECT_EQ(r12.omitted, 5) << d12;
    EXPECT_EQ(d12.find("LWPOLYLINE"), std::string::npos);
    EXPECT_EQ(d12.find("ELLIPSE"), std::string::npos);
    EXPECT_EQ(d12.find("MTEXT"), std::string::npos);
    EXPECT_EQ(d12.find("LEADER"), std::string::npos);
    EXPECT_EQ(d12.find("HATCH"), std::string::npos);
    EXPECT_EQ(d12.find("lineweight=50"), std::string::npos);
    // The MTEXT's lines hang from its top left corner, 5/3 of the height apart.
    EXPECT_NE(d12.find("text=一行目 insert=0,37.5,0 height=2.5"), std::string::npos) << d12;
    // The corner is at y = 40 and the height 2.5, so the first line stands at 40 - 2.5 = 37.5 and
    // the second at 37.5 - 2.5 * 5 / 3 = 33.3333.
    EXPECT_NE(d12.find("text=二行目 insert=0,33.3333333333,0 height=2.5"), std::string::npos) << d12;
    // The leader: its two lines and an arrowhead of its style's DIMASZ (2)
    // pointing at its first vertex.
    EXPECT_NE(d12.find("start=0,0,0 end=3,3,0"), std::string::npos) << d12;
    EXPECT_NE(d12.find("start=3,3,0 end=6,3,0"), std::string::npos) << d12;
    EXPECT_NE(d12.find("SOLID"), std::string::npos);
    // The arrowhead is 2 long and a third of that wide at half its base, counted from the axis as
    // 2 / 6 = 0.3333. The base lies at (1.4142, 1.4142) on the way to (3,3); moving 0.3333
    // sideways gives (1.1785, 1.6499).
    EXPECT_NE(d12.find("vtx0=0,0,0 vtx1=1.17851130198,1.64991582277,0"), std::string::npos) << d12;
    // The true colour became its index.
    char want[64];
    std::snprintf(want, sizeof want, "color=%d", kitNearestColorIndex(0xFF8000));
    EXPECT_NE(d12.find(want), std::string::npos);
    EXPECT_EQ(d12.find("true_color"), std::string::npos);

    KitWriteReport r14;
    const auto back14 = build_test_read(kitWriteDxf(*db, "AC1014", &r14));
    const std::string d14 = kitDump(*back14);
    // Two fewer than for AC1009, since AC1014 can hold the pattern hatch and the image.
    EXPECT_EQ(r14.omitted, 3);  // the second layout's paper viewport, its viewport and its line
    EXPECT_EQ(d14.find("LAYOUT "), std::string::npos);
    EXPECT_EQ(d14.find("lineweight=50"), std::string::npos);
    EXPECT_NE(d14.find("HATCH"), std::string::npos);
    EXPECT_NE(d14.find("LWPOLYLINE"), std::string::npos);
    EXPECT_EQ(d14.find("true_color"), std::string::npos);

    KitWriteReport r15;
    const std::string d15 = kitDump(*build_test_read(kitWriteDxf(*db, "AC1015", &r15)));
    // The report counts entities left out, not values reduced: the true colour is lost in this
    // version as well, and the count is still 0.
    EXPECT_EQ(r15.omitted, 0);
    EXPECT_NE(d15.find("lineweight=50"), std::string::npos);
    EXPECT_EQ(d15.find("true_color"), std::string::npos);
    const std::string d18 = kitDump(*build_test_read(kitWriteDxf(*db, "AC1018")));
    EXPECT_NE(d18.find("true_color=16744448"), std::string::npos);
}

TEST(KitBuild, EveryVersionPassesTheOraclesAuditAndReadsAsTheKitReadsIt)
{
    // Without ezdxf there is nothing to compare with, so the test stops here before it writes a
    // file.
    if (!kit_oracle::have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle checks are skipped";
    kit_oracle::Folder folder;
    auto db = build_test_drawing();
    std::vector<std::string> paths;
    std::vector<std::string> dumps;
    for (const char* v : kBuildTestVersions) {
        const std::string bytes = kitWriteDxf(*db, v);
        const std::string path = folder.path + "/built_" + v + ".dxf";
        kit_oracle::write_bytes(path, bytes);
        paths.push_back(path);
        const auto back = build_test_read(bytes);
        // The kit reads an AC1006 file back as AC1009. The second writing below therefore passes v
        // and does not rely on the version of the database read.
        EXPECT_EQ(back->version(), std::string(v) == "AC1006" ? "AC1009" : v);
        dumps.push_back(kitDump(*back));
        // Kit -> DXF -> kit -> DXF -> kit gives the same dump.
        EXPECT_EQ(kitDump(*build_test_read(kitWriteDxf(*back, v))), dumps.back()) << v;
    }
    // One run of the oracle audits all the files, and its answers are keyed by path. The order of
    // paths still matters, as dumps is matched to it by index.
    const auto audits = kit_oracle::run(folder.path, "audit", paths);
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string v = kBuildTestVersions[i];
        ASSERT_TRUE(audits.count(paths[i])) << v;
        BuildTestAudit a = build_test_audit(audits.at(paths[i]));
        // The lines ezdxf adds by itself have to go before the comparison. The kit's dump is
        // passed along so that a layer or block the file really has is kept.
        a.dump = build_test_oracle_own(a.dump, dumps[i]);
        EXPECT_EQ(a.errors, 0) << v << "\n" << a.messages << audits.at(paths[i]).substr(0, 300);
        EXPECT_EQ(a.fixes, 0) << v << "\n" << a.messages;
        if (v == "AC1012" || v == "AC1014") {
            // ezdxf takes R13 and R14 files as R2000 and makes layouts of its own.
            EXPECT_EQ(a.dump.substr(0, a.dump.find('\n')), "HEADER $ACADVER=AC1015") << v;
            EXPECT_EQ(build_test_without_layouts(a.dump), build_test_without_layouts(dumps[i])) << v;
        } else if (v == "AC1006") {
            // The version line is left out here along with the layouts; the errors and fixes above
            // are still held to 0.
            EXPECT_EQ(build_test_without_layouts(a.dump), build_test_without_layouts(dumps[i])) << v;
        } else {
            EXPECT_EQ(a.dump, dumps[i]) << v;
        }
    }
}

TEST(KitBuild, JapaneseTextsKeepTheirCodePageOrBecomeUtf8)
{
    auto db = kitCreateDatabase();
    auto* t = kitCreate<OdDbText>(*db);
    kitAppendEntity(build_test_model(*db), t);
    t->setTextString(u"図面ｱ\U0001F600");
    const std::string r2000 = kitWriteDxf(*db, "AC1015");
    EXPECT_NE(r2000.find("ANSI_932"), std::string::npos);
    // The pairs 90 7D and 96 CA are the two kanji in code page 932 and B1 is the half-width
    // katakana. The emoji has no code there, so each half of its surrogate pair, D83D and DE00, is
    // written as a \U+ escape.
    EXPECT_NE(r2000.find("\n\x90\x7D\x96\xCA\xB1\\U+D83D\\U+DE00\n"), std::string::npos);
    const std::string r2007 = kitWriteDxf(*db, "AC1021");
    // The same text in UTF-8: three bytes for each of the first three characters and four for the
    // emoji, with no escape. The line breaks on both sides make sure that it is the whole value.
    EXPECT_NE(r2007.find("\n\xE5\x9B\xB3\xE9\x9D\xA2\xEF\xBD\xB1\xF0\x9F\x98\x80\n"), std::string::npos);
    for (const std::string* bytes : {&r2000, &r2007}) {
        const auto back = build_test_read(*bytes);
        const auto* e = kitCast<OdDbText>(build_test_model(*back)->entities().at(0));
        ASSERT_NE(e, nullptr);
        // The code page keeps the emoji as its escapes (the CP932 view turns
        // them into the engine's code); UTF-8 holds it.
        EXPECT_EQ(e->textString(), bytes == &r2000 ? u"図面ｱ\\U+D83D\\U+DE00" : u"図面ｱ\U0001F600");
    }
}

TEST(KitBuild, FilesOfOtherProgramsWrittenInOlderVersionsPassTheAudit)
{
    if (!kit_oracle::have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle checks are skipped";
    kit_oracle::Folder folder;
    const auto fixtures = kit_oracle::make_fixtures(folder.path);
    ASSERT_FALSE(fixtures.empty());
    std::vector<std::string> paths, dumps, versions;
    std::string own_r12;
    for (const std::string& f : fixtures) {
        if (f.find("r12_asc.dxf") != std::string::npos) own_r12 = f;
        // The R12 files are not rewritten: the one found above serves as the measure for the
        // fixes. Of the others, those without "_asc.dxf" in their path are passed over.
        if (f.find("_asc.dxf") == std::string::npos || f.find("r12_") != std::string::npos) continue;
        const auto db = build_test_read(kit_oracle::read_bytes(f));
        for (const char* v : {"AC1006", "AC1009", "AC1012", "AC1014"}) {
            const std::string bytes = kitWriteDxf(*db, v);
            const std::string path = f + "." + v + ".dxf";
            kit_oracle::write_bytes(path, bytes);
            paths.push_back(path);
            dumps.push_back(kitDump(*build_test_read(bytes)));
            versions.push_back(v);
        }
    }
    ASSERT_FALSE(own_r12.empty());
    // Four versions are written from each file, so 16 means that at least four files came through
    // the filter.
    ASSERT_GE(paths.size(), 16u);
    // This path goes in last and has no entry in dumps or versions. The loop below stops one short
    // of the end of paths for that reason.
    paths.push_back(own_r12);
    const auto audits = kit_oracle::run(folder.path, "audit", paths);
    // ezdxf mends its own R12 files too (sequence ends of its block
    // records): an R12 file of the kit may get as many fixes, no more.
    const int own_fixes = build_test_audit(audits.at(own_r12)).fixes;
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        BuildTestAudit a = build_test_audit(audits.at(paths[i]));
        a.dump = build_test_oracle_own(a.dump, dumps[i]);
        // The version codes have the same length and grow with time, so comparing them as text
        // puts AC1006 and AC1009 before AC1012.
        const bool r12 = versions[i] < "AC1012";
        EXPECT_EQ(a.errors, 0) << paths[i] << "\n" << a.messages;
        EXPECT_LE(a.fixes, r12 ? own_fixes : 0) << paths[i] << "\n" << a.messages;
        EXPECT_EQ(build_test_without_layouts(a.dump), build_test_without_layouts(dumps[i])) << paths[i];
    }
}

TEST(KitBuild, AnErasedDictionaryLeavesTheFileWithWhatItOwns)
{
    // The export's last step erases the table-style dictionary.
    auto db = kitCreateDatabase();
    OdDbDictionary* styles = kitNamedDictionary(*db, u"ACAD_TABLESTYLE");
    auto* inner = kitCreate<OdDbDictionary>(*db);
    kitAddObject(*db, styles, u"Standard", inner);
    // Only the outer dictionary is erased. The inner one is not touched here, yet it must be
    // missing from the file too, because its owner is gone.
    styles->erase();
    for (const char* v : {"AC1015", "AC1014"}) {
        const auto back = build_test_read(kitWriteDxf(*db, v));
        const auto* root = kitCast<OdDbDictionary>(back->getNamedObjectsDictionaryId().openObject());
        ASSERT_NE(root, nullptr) << v;
        EXPECT_TRUE(root->getAt(u"ACAD_TABLESTYLE").isNull()) << v;
        for (const OdDbObject* gone : {static_cast<const OdDbObject*>(inner), static_cast<const OdDbObject*>(styles)}) {
            // The erased objects still give their handles in db. Looking those up in the database
            // read back shows whether either was written, even without an entry that leads to it.
            const OdDbObject* o = back->objectOf(gone->handle());
            EXPECT_EQ(o, nullptr) << v << " " << std::hex << gone->handle() << " " << (o ? o->dxfName() : "");
        }
        // Another entry of the root is still there, so the erased dictionary did not take its
        // neighbours along.
        EXPECT_FALSE(root->getAt(u"ACAD_GROUP").isNull()) << v;
    }
}

}  // namespace

// Entities appended to a layout's block are marked as paper space's (67);
// a block only named like one ("*Paper_Space A") is an ordinary block
// whose entities stay unmarked, as the writers keep it.
TEST(KitBuild, OnlyALayoutsBlockMarksItsEntitiesAsPaperSpaces)
{
    auto db = kitCreateDatabase();
    // The second layout brings the block "*Paper_Space0", so the first two cases find blocks that
    // belong to layouts.
    kitCreateLayout(*db, u"平面図");
    const struct {
        const char16_t* name;
        bool paper;
    } cases[] = {
        {u"*Paper_Space", true}, {u"*Paper_Space0", true}, {u"*Paper_Space A", false},
        {u"*Paper_SpaceB", false}, {u"*Model_Space1x", false}, {u"DOOR", false},
    };
    for (const auto& c : cases) {
        OdDbBlockTableRecord* block = kitCast<OdDbBlockTableRecord>(
            kitCast<OdDbSymbolTable>(db->getBlockTableId().openObject())->getAt(c.name).openObject());
        // The remaining names have no block yet and get an ordinary one here, without a layout.
        // What tells the cases apart is thus more than the beginning of the name.
        if (!block) {
            block = kitCreate<OdDbBlockTableRecord>(*db);
            block->setName(c.name);
            kitAddRecord(*db, block);
        }
        EXPECT_EQ(block->isLayout(), c.paper) << kitUtf8(c.name);
        auto* line = build_test_add<OdDbLine>(*db, block);
        // The mark is set when the entity is appended, and an entity without group 67 reads as 0.
        // The check needs no writing or reading of a file.
        EXPECT_EQ(line->integer(67), c.paper ? 1 : 0) << kitUtf8(c.name);
    }
}
