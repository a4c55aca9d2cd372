#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"

namespace {

const char* const kDwgEntitiesTestVersions[] = {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
// The versions whose object records lie in the file as they are (R2004
// compresses them).
const char* const kDwgEntitiesTestPlainVersions[] = {"AC1012", "AC1014", "AC1015"};

// A drawing with an entity of every kind the kit holds: in model space,
// in a block (with attribute definitions) and in the paper space.
std::unique_ptr<OdDbDatabase> dwg_entities_test_database()
{
    auto db = kitCreateDatabase();
    auto* walls = kitCreate<OdDbLayerTableRecord>(*db);
    walls->setName(u"壁");
    kitAddRecord(*db, walls);
    walls->setColorIndex(3);
    walls->setLineWeight(-3);  // a DWG layer always has one
    auto* dashed = kitCreate<OdDbLinetypeTableRecord>(*db);
    dashed->setName(u"DASHED");
    kitAddRecord(*db, dashed);
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 5);
    dashed->setDashLengthAt(1, -2.5);
    dashed->setPatternLength(7.5);
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* ps = kitCast<OdDbBlockTableRecord>(db->getPaperSpaceId().openObject());

    auto* door = kitCreate<OdDbBlockTableRecord>(*db);
    door->setName(u"DOOR");
    kitAddRecord(*db, door);
    door->setOrigin({1, 2, 0});
    auto* edge = kitCreate<OdDbLine>(*db);
    edge->setStartPoint({0, 0, 0});
    edge->setEndPoint({0.9, 0, 0});
    kitAppendEntity(door, edge);
    auto* tagdef = kitCreate<OdDbAttributeDefinition>(*db);
    tagdef->setPosition({0, 1, 0});
    tagdef->setHeight(0.25);
    tagdef->setTag(u"NUMBER");
    tagdef->setPrompt(u"番号");
    tagdef->setTextString(u"D1");
    kitAppendEntity(door, tagdef);

    auto* line = kitCreate<OdDbLine>(*db);
    line->setStartPoint({1.5, 2.25, 0});
    line->setEndPoint({10.125, -3, 4});
    line->setLayer(u"壁");
    line->setColorIndex(1);
    line->setLinetype(u"DASHED");
    line->setLineWeight(50);
    line->setLinetypeScale(2);
    kitAppendEntity(ms, line);
    auto* flat = kitCreate<OdDbLine>(*db);
    flat->setStartPoint({0, 0, 0});
    flat->setEndPoint({100, 50, 0});
    flat->setColorIndex(0);
    flat->setLinetype(u"ByBlock");
    kitAppendEntity(ms, flat);
    auto* point = kitCreate<OdDbPoint>(*db);
    point->setPosition({3, 4, 5});
    kitAppendEntity(ms, point);
    auto* circle = kitCreate<OdDbCircle>(*db);
    circle->setCenter({20, 20, 0});
    circle->setRadius(7.5);
    circle->setThickness(2);
    kitAppendEntity(ms, circle);
    auto* arc = kitCreate<OdDbArc>(*db);
    arc->setCenter({30, 10, 0});
    arc->setRadius(4);
    arc->setStartAngle(0.5);
    arc->setEndAngle(2.5);
    kitAppendEntity(ms, arc);
    auto* tilted = kitCreate<OdDbArc>(*db);
    tilted->setNormal({0, 0.6, 0.8});
    tilted->setCenter({5, 5, 5});
    tilted->setRadius(1);
    tilted->setEndAngle(3);
    kitAppendEntity(ms, tilted);
    auto* ellipse = kitCreate<OdDbEllipse>(*db);
    ellipse->set({40, 40, 0}, {0, 0, 1}, {10, 5, 0}, 0.4, 0.25, 4);
    kitAppendEntity(ms, ellipse);
    auto* text = kitCreate<OdDbText>(*db);
    text->setPosition({2, 3, 0});
    text->setHeight(2.5);
    text->setTextString(u"平面図 1:100");
    text->setRotation(0.3);
    text->setWidthFactor(0.8);
    text->setHorizontalMode(1);
    text->setVerticalMode(2);
    text->setAlignmentPoint({12, 3, 0});
    kitAppendEntity(ms, text);
    auto* mtext = kitCreate<OdDbMText>(*db);
    mtext->setLocation({50, 60, 0});
    mtext->setTextHeight(3);
    mtext->setWidth(40);
    mtext->setAttachment(5);
    mtext->setContents(OdString(u"一行目\\P") + OdString(300, u'x'));
    kitAppendEntity(ms, mtext);
    auto* lw = kitCreate<OdDbPolyline>(*db);
    lw->addVertex(0, 0);
    lw->addVertex(10, 0, 0.5);
    lw->addVertex(10, 10);
    lw->addVertex(0, 10, -1);
    lw->setClosed(true);
    lw->setElevation(1.5);
    kitAppendEntity(ms, lw);
    auto* pl = kitCreate<OdDb2dPolyline>(*db);
    kitAppendEntity(ms, pl);
    kitAppendVertex(pl, {1, 1, 0}, 0.25, 0);
    kitAppendVertex(pl, {5, 1, 0}, 0, 0);
    kitAppendVertex(pl, {5, 6, 0}, 0, 0);
    pl->setClosed(true);
    auto* pl3 = kitCreate<OdDb3dPolyline>(*db);
    kitAppendEntity(ms, pl3);
    kitAppendVertex(pl3, {0, 0, 0}, 0, 32);
    kitAppendVertex(pl3, {1, 2, 3}, 0, 32);
    auto* solid = kitCreate<OdDbSolid>(*db);
    solid->setPointAt(0, {0, 0, 0});
    solid->setPointAt(1, {1, 0, 0});
    solid->setPointAt(2, {0, 1, 0});
    solid->setPointAt(3, {1, 1, 0});
    kitAppendEntity(ms, solid);
    auto* trace = kitCreate<OdDbTrace>(*db);
    trace->setPointAt(0, {2, 0, 0});
    trace->setPointAt(1, {3, 0, 0});
    trace->setPointAt(2, {2, 1, 0});
    trace->setPointAt(3, {3, 1, 0});
    kitAppendEntity(ms, trace);
    auto* face = kitCreate<OdDbFace>(*db);
    face->setVertexAt(0, {0, 0, 1});
    face->setVertexAt(1, {1, 0, 1});
    face->setVertexAt(2, {1, 1, 2});
    face->setVertexAt(3, {0, 1, 2});
    face->setEdgeInvisibility(5);
    kitAppendEntity(ms, face);
    auto* insert = kitCreate<OdDbBlockReference>(*db);
    insert->setBlockTableRecord(door->objectId());
    insert->setPosition({100, 200, 0});
    insert->setScaleFactors({2, 2, 2});
    insert->setRotation(1.0);
    kitAppendEntity(ms, insert);
    auto* number = kitAppendAttribute(insert);
    number->setTag(u"NUMBER");
    number->setTextString(u"D-101");
    number->setPosition({100, 202, 0});
    number->setHeight(0.5);
    auto* grid = kitCreate<OdDbMInsertBlock>(*db);
    grid->setBlockTableRecord(door->objectId());
    grid->setPosition({0, 300, 0});
    // A scale of 1 is left out of the groups, as DXF files leave it out.
    grid->setScaleFactors({1.5, 0.5, 1.5});
    grid->setColumns(3);
    grid->setRows(2);
    grid->setColumnSpacing(12);
    grid->setRowSpacing(8);
    kitAppendEntity(ms, grid);
    auto* leader = kitCreate<OdDbLeader>(*db);
    leader->appendVertex({0, 0, 0});
    leader->appendVertex({5, 5, 0});
    leader->appendVertex({10, 5, 0});
    kitAppendEntity(ms, leader);
    auto* hatch = kitCreate<OdDbHatch>(*db);
    kitAppendEntity(ms, hatch);
    hatch->setPattern(1, u"ANSI31");
    KitPatternLine l;
    l.angle = 0.785398163397448;
    l.offsetX = -2.24506;
    l.offsetY = 2.24506;
    l.dashes = {3, -1.5};
    hatch->setPatternLines({l}, 0.785398163397448, 2);
    hatch->appendPolylineLoop(1, {{0, 0, 0}, {20, 0, 0.3}, {20, 20, 0}, {0, 20, 0}});
    hatch->appendCircleLoop(16, {10, 10, 0}, 3, circle->objectId());
    hatch->appendEllipseLoop(16, {5, 5, 0}, {2, 0, 0}, 0.5);
    auto* fill = kitCreate<OdDbHatch>(*db);
    kitAppendEntity(ms, fill);
    fill->setPattern(1, u"SOLID");
    fill->appendPolylineLoop(1, {{30, 0, 0}, {40, 0, 0}, {40, 10, 0}});

    // Dimensions of every kind.
    auto* rotated = kitCreate<OdDbRotatedDimension>(*db);
    rotated->setDefPoint(13, {0, 0, 0});
    rotated->setDefPoint(14, {10, 0, 0});
    rotated->setDefPoint(10, {10, 5, 0});
    rotated->setTextPosition({5, 5, 0});
    rotated->setRotation(0);
    kitAppendEntity(ms, rotated);
    auto* aligned = kitCreate<OdDbAlignedDimension>(*db);
    aligned->setDefPoint(13, {0, 0, 0});
    aligned->setDefPoint(14, {10, 10, 0});
    aligned->setDefPoint(10, {8, 12, 0});
    aligned->setDimensionText(u"<> mm");
    aligned->setDimVarReal(140, 3.5);
    kitAppendEntity(ms, aligned);
    auto* ang2 = kitCreate<OdDb2LineAngularDimension>(*db);
    ang2->setDefPoint(13, {0, 0, 0});
    ang2->setDefPoint(14, {10, 0, 0});
    ang2->setDefPoint(15, {0, 0, 0});
    ang2->setDefPoint(10, {10, 10, 0});
    ang2->setDefPoint(16, {6, 3, 0});
    kitAppendEntity(ms, ang2);
    auto* ang3 = kitCreate<OdDb3PointAngularDimension>(*db);
    ang3->setDefPoint(13, {10, 0, 0});
    ang3->setDefPoint(14, {0, 10, 0});
    ang3->setDefPoint(15, {0, 0, 0});
    ang3->setDefPoint(10, {7, 7, 0});
    kitAppendEntity(ms, ang3);
    auto* dia = kitCreate<OdDbDiametricDimension>(*db);
    dia->setDefPoint(15, {20, 25, 0});
    dia->setDefPoint(10, {20, 15, 0});
    dia->setLeaderLength(2);
    kitAppendEntity(ms, dia);
    auto* rad = kitCreate<OdDbRadialDimension>(*db);
    rad->setDefPoint(10, {20, 20, 0});
    rad->setDefPoint(15, {27.5, 20, 0});
    rad->setLeaderLength(1);
    kitAppendEntity(ms, rad);
    auto* ord = kitCreate<OdDbOrdinateDimension>(*db);
    ord->setDefPoint(10, {0, 0, 0});
    ord->setDefPoint(13, {5, 5, 0});
    ord->setDefPoint(14, {5, 12, 0});
    ord->setKindFlags(64);
    kitAppendEntity(ms, ord);

    // Paper space: a viewport and a circle.
    auto* vp = kitCreate<OdDbViewport>(*db);
    vp->setCenterPoint({148.5, 105, 0});
    vp->setWidth(250);
    vp->setHeight(180);
    vp->setViewCenter(50, 60);
    vp->setViewHeight(200);
    vp->setTwistAngle(0.1);
    vp->setOn(true);
    kitAppendEntity(ps, vp);
    auto* mark = kitCreate<OdDbCircle>(*db);
    mark->setCenter({10, 10, 0});
    mark->setRadius(5);
    kitAppendEntity(ps, mark);
    return db;
}

std::string dwg_entities_test_dxf_route(const OdDbDatabase& db, const char* version)
{
    const std::string dxf = kitWriteDxf(db, version);
    return kitDump(*kitReadDxf(dxf.data(), dxf.size()));
}

const OdDbEntity* dwg_entities_test_nth(const OdDbDatabase& db, const char* dxf, int nth = 0)
{
    for (const OdDbBlockTableRecord* b : db.blocks())
        for (const OdDbEntity* e : b->entities())
            if (e->dxfName() == dxf && nth-- == 0) return e;
    return nullptr;
}

}  // namespace

TEST(DwgEntities, EveryKindRoundTripsInEveryVersionAsTheDxfRouteDoes)
{
    const auto db = dwg_entities_test_database();
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwg(*db, v);
        const auto back = DwgTestRead(bytes);
        const std::string dump = kitDump(*back);
        EXPECT_EQ(dump, dwg_entities_test_dxf_route(*db, v));
        for (const char* kind : {"LINE", "POINT", "CIRCLE", "ARC", "ELLIPSE", "TEXT", "MTEXT", "LWPOLYLINE", "POLYLINE",
                                 "SOLID", "TRACE", "3DFACE", "INSERT", "LEADER", "HATCH", "DIMENSION", "VIEWPORT"})
            EXPECT_TRUE(dwg_entities_test_nth(*back, kind)) << kind;
        // The DXF route of what was read gives the same, and writing what
        // was read changes nothing from then on.
        EXPECT_EQ(dwg_entities_test_dxf_route(*back, v), dump);
        const std::string again = kitWriteDwg(*back, v);
        const auto back2 = DwgTestRead(again);
        EXPECT_EQ(kitDump(*back2), dump);
        EXPECT_EQ(kitWriteDwg(*back2, v), again);
    }
}

TEST(DwgEntities, ValuesTheDumpDoesNotShowSurviveTheFile)
{
    const auto db = dwg_entities_test_database();
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        const auto back = DwgTestRead(kitWriteDwg(*db, v));
        const auto* line = kitCast<OdDbLine>(dwg_entities_test_nth(*back, "LINE"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->layer(), u"壁");
        EXPECT_EQ(line->linetype(), u"DASHED");
        EXPECT_DOUBLE_EQ(line->linetypeScale(), 2);
        EXPECT_EQ(line->endPoint(), (OdGePoint3d{10.125, -3, 4}));
        EXPECT_EQ(kitCast<OdDbEntity>(dwg_entities_test_nth(*back, "LINE", 1))->linetype(), u"ByBlock");
        const auto* tilted = kitCast<OdDbArc>(dwg_entities_test_nth(*back, "ARC", 1));
        ASSERT_TRUE(tilted);
        EXPECT_NEAR(tilted->normal().y, 0.6, 1e-12);
        EXPECT_NEAR(tilted->endAngle(), 3, 1e-12);
        const auto* text = kitCast<OdDbText>(dwg_entities_test_nth(*back, "TEXT"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->textString(), u"平面図 1:100");
        EXPECT_NEAR(text->rotation(), 0.3, 1e-12);
        EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
        EXPECT_EQ(text->verticalMode(), 2);
        EXPECT_EQ(text->alignmentPoint(), (OdGePoint3d{12, 3, 0}));
        const auto* mtext = kitCast<OdDbMText>(dwg_entities_test_nth(*back, "MTEXT"));
        ASSERT_TRUE(mtext);
        EXPECT_EQ(mtext->contents(), OdString(u"一行目\\P") + OdString(300, u'x'));
        const auto* lw = kitCast<OdDbPolyline>(dwg_entities_test_nth(*back, "LWPOLYLINE"));
        ASSERT_TRUE(lw);
        ASSERT_EQ(lw->numVerts(), 4u);
        EXPECT_DOUBLE_EQ(lw->bulgeAt(1), 0.5);
        EXPECT_DOUBLE_EQ(lw->bulgeAt(3), -1);
        EXPECT_TRUE(lw->isClosed());
        EXPECT_DOUBLE_EQ(lw->elevation(), 1.5);
        // The polylines keep their vertices and end.
        const OdDbEntity* pl = dwg_entities_test_nth(*back, "POLYLINE");
        ASSERT_TRUE(kitCast<OdDb2dPolyline>(pl));
        const auto subs = back->subEntities(pl);
        ASSERT_EQ(subs.size(), 4u);
        EXPECT_EQ(subs.back()->dxfName(), "SEQEND");
        EXPECT_DOUBLE_EQ(kitCast<OdDbVertex>(subs[0])->bulge(), 0.25);
        EXPECT_TRUE(kitCast<OdDb3dPolyline>(dwg_entities_test_nth(*back, "POLYLINE", 1)));
        // The insert's attribute and the multiple insert's grid.
        const auto* insert = kitCast<OdDbBlockReference>(dwg_entities_test_nth(*back, "INSERT"));
        ASSERT_TRUE(insert);
        EXPECT_EQ(insert->blockName(), u"DOOR");
        EXPECT_NEAR(insert->rotation(), 1.0, 1e-12);
        const auto attribs = back->subEntities(insert);
        ASSERT_EQ(attribs.size(), 2u);
        EXPECT_EQ(kitCast<OdDbAttribute>(attribs[0])->textString(), u"D-101");
        const auto* grid = kitCast<OdDbMInsertBlock>(dwg_entities_test_nth(*back, "INSERT", 1));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->integer(70), 3);
        EXPECT_DOUBLE_EQ(grid->real(45), 8);
        EXPECT_DOUBLE_EQ(grid->scaleFactors().y, 0.5);
        EXPECT_DOUBLE_EQ(grid->scaleFactors().x, 1.5);
        // The hatch: paths, their source, the pattern lines.
        const auto* hatch = kitCast<OdDbHatch>(dwg_entities_test_nth(*back, "HATCH"));
        ASSERT_TRUE(hatch);
        EXPECT_EQ(hatch->numLoops(), 3);
        EXPECT_EQ(hatch->text(2), u"ANSI31");
        EXPECT_EQ(hatch->integer(78), 1);
        EXPECT_NEAR(hatch->real(53), 45, 1e-9);
        EXPECT_DOUBLE_EQ(hatch->real(49, 0, 1), -1.5);
        const OdDbEntity* circle = dwg_entities_test_nth(*back, "CIRCLE");
        EXPECT_EQ(hatch->handleOf(330, 1), circle->handle());
        EXPECT_EQ(kitCast<OdDbHatch>(dwg_entities_test_nth(*back, "HATCH", 1))->integer(70), 1);
        // Dimensions: kind, points, override.
        const auto* aligned = kitCast<OdDbAlignedDimension>(dwg_entities_test_nth(*back, "DIMENSION", 1));
        ASSERT_TRUE(aligned);
        EXPECT_EQ(aligned->text(1), u"<> mm");
        EXPECT_EQ(aligned->point(14), (OdGePoint3d{10, 10, 0}));
        EXPECT_DOUBLE_EQ(aligned->dimVarReal(140), 3.5);
        EXPECT_TRUE(kitCast<OdDb2LineAngularDimension>(dwg_entities_test_nth(*back, "DIMENSION", 2)));
        EXPECT_EQ(dwg_entities_test_nth(*back, "DIMENSION", 2)->point(16), (OdGePoint3d{6, 3, 0}));
        EXPECT_TRUE(kitCast<OdDb3PointAngularDimension>(dwg_entities_test_nth(*back, "DIMENSION", 3)));
        EXPECT_TRUE(kitCast<OdDbDiametricDimension>(dwg_entities_test_nth(*back, "DIMENSION", 4)));
        EXPECT_TRUE(kitCast<OdDbRadialDimension>(dwg_entities_test_nth(*back, "DIMENSION", 5)));
        const OdDbEntity* ord = dwg_entities_test_nth(*back, "DIMENSION", 6);
        ASSERT_TRUE(kitCast<OdDbOrdinateDimension>(ord));
        EXPECT_EQ(ord->integer(70) & 64, 64);
        // Paper space: the layout's own viewport (made with the first one
        // put in), then the drawing's.
        const auto* sheet = dwg_entities_test_nth(*back, "VIEWPORT");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->integer(69), 1);
        const auto* vp = dwg_entities_test_nth(*back, "VIEWPORT", 1);
        ASSERT_TRUE(vp);
        EXPECT_TRUE(kitCast<OdDbEntity>(vp)->isInPaperSpace());
        EXPECT_DOUBLE_EQ(vp->real(40), 250);
        EXPECT_EQ(vp->integer(69), 2);
        if (std::string(v) >= "AC1015") {
            EXPECT_DOUBLE_EQ(vp->real(45), 200);
            EXPECT_NEAR(vp->real(51), 0.1 * 57.29577951308232, 1e-9);
            EXPECT_EQ(line->lineWeight(), 50);
        }
    }
}

namespace {

// The offset of the record of the handle (the object map read as the
// reader does), or 0.
size_t dwg_entities_test_record_at(const std::string& b, uint64_t handle)
{
    auto rl = [&](size_t at) {
        return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
               (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
    };
    size_t p = 0;
    for (uint32_t k = 0; k < rl(0x15); ++k)
        if (b[0x19 + 9 * k] == 2) p = rl(0x19 + 9 * k + 1);
    for (;;) {
        const size_t page = (static_cast<uint8_t>(b[p]) << 8) | static_cast<uint8_t>(b[p + 1]);
        if (page <= 2) return 0;
        DwgBitReader r(reinterpret_cast<const uint8_t*>(b.data()) + p + 2, page - 2, "map");
        uint64_t h = 0;
        int64_t o = 0;
        while (r.bitsLeft() >= 8) {
            h += r.umc();
            o += r.mc();
            if (h == handle) return static_cast<size_t>(o);
        }
        p += page + 2;
    }
}

std::string dwg_entities_test_bits(const std::string& bytes)
{
    std::string bits;
    for (char c : bytes)
        for (int k = 7; k >= 0; --k) bits += (static_cast<uint8_t>(c) >> k) & 1 ? '1' : '0';
    return bits;
}

}  // namespace

TEST(DwgEntities, EntitiesKeepTheirOrderInTheirBlockWhateverTheirHandles)
{
    // Made in one order and placed in the other: the file keeps the
    // placing (R2004 by the block record's list, before by the chain).
    auto db = kitCreateDatabase();
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* first = kitCreate<OdDbLine>(*db);
    first->setEndPoint({1, 0, 0});
    auto* second = kitCreate<OdDbCircle>(*db);
    second->setRadius(2);
    auto* third = kitCreate<OdDbPoint>(*db);
    kitAppendEntity(ms, third);
    kitAppendEntity(ms, second);
    kitAppendEntity(ms, first);
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        const auto back = DwgTestRead(kitWriteDwg(*db, v));
        const auto* bms = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
        ASSERT_TRUE(bms);
        std::vector<std::string> kinds;
        for (const OdDbEntity* e : bms->entities()) kinds.push_back(e->dxfName());
        EXPECT_EQ(kinds, (std::vector<std::string>{"POINT", "CIRCLE", "LINE"}));
    }
}

TEST(DwgEntities, ValuesBeyondTheRecordDropTheEntityAndKeepTheFile)
{
    // A lightweight polyline whose point count is patched from 3 to 255
    // (its record's check value made right again): only the entity is bad,
    // so it is left out and the rest of the drawing reads.
    auto db = kitCreateDatabase();
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    auto* lw = kitCreate<OdDbPolyline>(*db);
    lw->addVertex(1234.5678, 2);
    lw->addVertex(3, 4);
    lw->addVertex(5, 6);
    kitAppendEntity(ms, lw);
    auto* keep = kitCreate<OdDbCircle>(*db);
    keep->setRadius(2);
    kitAppendEntity(ms, keep);
    const double x = 1234.5678;
    std::string xbytes(8, '\0');
    std::memcpy(xbytes.data(), &x, 8);
    for (const char* v : kDwgEntitiesTestPlainVersions) {
        SCOPED_TRACE(v);
        std::string bytes = kitWriteDwg(*db, v);
        const size_t at = dwg_entities_test_record_at(bytes, lw->handle());
        ASSERT_GT(at, 0u);
        DwgBitReader ms_reader(reinterpret_cast<const uint8_t*>(bytes.data()) + at, 4, "ms");
        const uint32_t size = ms_reader.ms();
        const size_t start = at + ms_reader.bitPos() / 8;
        std::string bits = dwg_entities_test_bits(bytes.substr(start, size));
        const std::string count3 = "0100000011" + dwg_entities_test_bits(xbytes);
        const size_t found = bits.find(count3);
        ASSERT_NE(found, std::string::npos);
        bits.replace(found + 2, 8, "11111111");
        for (size_t k = 0; k < size; ++k) {
            uint8_t c = 0;
            for (int j = 0; j < 8; ++j) c = static_cast<uint8_t>((c << 1) | (bits[8 * k + j] == '1'));
            bytes[start + k] = static_cast<char>(c);
        }
        const uint16_t crc = dwgCrc16(bytes.data() + at, start + size - at, kDwgCrcSeed);
        bytes[start + size] = static_cast<char>(crc & 0xFF);
        bytes[start + size + 1] = static_cast<char>(crc >> 8);
        KitReadReport report;
        const auto back = kitReadDwg(bytes.data(), bytes.size(), &report);
        EXPECT_FALSE(dwg_entities_test_nth(*back, "LWPOLYLINE"));
        EXPECT_TRUE(dwg_entities_test_nth(*back, "CIRCLE"));
        // The caller learns the drawing is not whole; the sound file says nothing.
        EXPECT_EQ(report.damaged, 1);
        const std::string sound = kitWriteDwg(*db, v);
        kitReadDwg(sound.data(), sound.size(), &report);
        EXPECT_EQ(report.damaged, 0);
    }
}

TEST(DwgEntities, CountsBeyondTheRecordAreRefusedBeforeAnythingIsMade)
{
    // The fields of a kind alone, with a count no record of their size holds.
    struct Case {
        const char* what;
        void (*write)(DwgBitWriter&);
        void (*read)(DwgEntityIn&);
        DwgVersion version = DwgVersion::kR2000;
    };
    const Case cases[] = {
        {"lightweight polyline of 10^9 points",
         [](DwgBitWriter& w) {
             w.bs(0);
             w.bl(1000000000);
         },
         [](DwgEntityIn& in) { dwgReadPolylineEntity(in, 77); }},
        {"hatch path of 10^6 edges",
         [](DwgBitWriter& w) {
             w.bd(0);
             w.bd3({0, 0, 1});
             w.tv("SOLID");
             w.b(1);
             w.b(0);
             w.bl(1);
             w.bl(1);
             w.bl(1000000);
         },
         [](DwgEntityIn& in) { dwgReadHatch(in); }},
        {"spline with knots beyond the record",
         [](DwgBitWriter& w) {
             w.bl(1);
             w.bl(3);
             w.b(0);
             w.b(0);
             w.b(0);
             w.bd(0);
             w.bd(0);
             w.bl(500000);
             w.bl(4);
             w.b(0);
         },
         [](DwgEntityIn& in) { dwgReadPolylineEntity(in, 36); }},
        {"leader of 10^9 points",
         [](DwgBitWriter& w) {
             w.b(0);
             w.bs(3);
             w.bs(0);
             w.bl(1000000000);
         },
         [](DwgEntityIn& in) { dwgReadLeader(in); }},
        {"R2004 insert owning 10^6 attributes",
         [](DwgBitWriter& w) {
             w.bd3({0, 0, 0});
             w.bb(3);
             w.bd(0);
             w.bd3({0, 0, 1});
             w.b(1);
             w.bl(1000000);
         },
         [](DwgEntityIn& in) { dwgReadBasicEntity(in, 7); }, DwgVersion::kR2004},
        {"R2004 polyline owning 10^6 vertices",
         [](DwgBitWriter& w) {
             w.rc(0);
             w.rc(0);
             w.bl(1000000);
         },
         [](DwgEntityIn& in) { dwgReadPolylineEntity(in, 16); }, DwgVersion::kR2004},
        {"R2004 hatch of 10^6 gradient colours",
         [](DwgBitWriter& w) {
             w.bl(1);
             w.bl(0);
             w.bd(0);
             w.bd(0);
             w.bl(0);
             w.bd(0);
             w.bl(1000000);
         },
         [](DwgEntityIn& in) { dwgReadHatch(in); }, DwgVersion::kR2004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DwgBitWriter w;
        c.write(w);
        for (int k = 0; k < 40; ++k) w.rc(0x55);
        const std::string data = w.take();
        DwgBitReader r(reinterpret_cast<const uint8_t*>(data.data()), data.size(), "図形");
        DwgBitReader hs(reinterpret_cast<const uint8_t*>(data.data()), data.size(), "図形");
        DwgKitReadObject o;
        DwgEntityIn in(r, hs, c.version, 0x40, "CP932", o);
        EXPECT_THROW(c.read(in), OdError);
        EXPECT_LT(o.groups.size(), 20u);
    }
}

namespace {

// The dump without the lines the twin holds for reasons outside the
// entities (see the test).
std::string dwg_entities_test_without(std::string dump, const std::vector<std::string>& lines)
{
    for (const std::string& l : lines) {
        const size_t at = dump.find(l + "\n");
        if (at != std::string::npos) dump.erase(at, l.size() + 1);
    }
    return dump;
}

}  // namespace

TEST(DwgEntities, FilesOfAnotherProgramReadAsTheirDxfTwins)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    struct Case {
        const char* name;
        std::vector<std::string> dwg_only, dxf_only;
    };
    // Where the twin differs outside the entities: the program that wrote
    // the DXF twins cut application names to 31 characters, and the R2000
    // sample's twin holds two applications its DWG does not; the R14
    // Leader's twin leaves out the paper space of a second layout, which
    // R14 has no place for (the writer leaves it out too).  (Its multileader, of a class R14 does
    // not know, is a proxy on both sides.)
    const Case cases[] = {
        {"r2000_entities-2d", {}, {}},
        {"r2000_entities-3d", {}, {}},
        {"r2000_Leader", {}, {}},
        {"r2000_sample",
         {"APPID name=ACAD_EXEMPT_FROM_CAD_STANDARDS"},
         {"APPID name=ACAD_NAV_VCDISPLAY", "APPID name=ACAD_MLEADERVER", "APPID name=ACAD_EXEMPT_FROM_CAD_STAND"}},
        {"r14_Leader", {"APPID name=ACAD_EXEMPT_FROM_CAD_STANDARDS", "BLOCK_RECORD name=*PAPER_SPACE0"},
         {"APPID name=ACAD_EXEMPT_FROM_CAD_STAND"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dwg = DwgTestFileBytes(folder + "/" + c.name + ".dwg");
        const std::string dxf = DwgTestFileBytes(folder + "/" + c.name + ".dxf");
        if (dwg.empty() || dxf.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << c.name;
        const auto db = kitReadDwg(dwg.data(), dwg.size());
        const std::string ours = kitDump(*db);
        EXPECT_NE(ours.find("\n  "), std::string::npos);  // entities are there
        EXPECT_EQ(dwg_entities_test_without(ours, c.dwg_only),
                  dwg_entities_test_without(kitDump(*kitReadDxf(dxf.data(), dxf.size())), c.dxf_only));
        // Written back in its version, it reads the same.
        const std::string again = kitWriteDwg(*db, db->version().c_str());
        EXPECT_EQ(kitDump(*kitReadDwg(again.data(), again.size())),
                  dwg_entities_test_without(ours, {"BLOCK_RECORD name=*PAPER_SPACE0"}));
    }
}

namespace {

// The default drawing's DXF with a spline of control points (rational), a
// spline of fit points and a raster image with its definition.
std::unique_ptr<OdDbDatabase> dwg_entities_test_curves_and_image()
{
    const auto base = kitCreateDatabase();
    std::string dxf = kitWriteDxf(*base, "AC1015");
    const std::string entities = "  2\nENTITIES\n";
    const size_t at = dxf.find(entities);
    EXPECT_NE(at, std::string::npos);
    dxf.insert(at + entities.size(),
               "  0\nSPLINE\n  5\n300\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n12\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n"
               " 42\n0.0000000001\n 43\n0.0000000001\n 40\n0.0\n 40\n0.0\n 40\n0.0\n 40\n0.0\n 40\n1.0\n 40\n1.0\n"
               " 40\n1.0\n 40\n1.0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 10\n10.0\n 20\n20.0\n 30\n0.0\n 10\n30.0\n 20\n20.0\n"
               " 30\n0.0\n 10\n40.0\n 20\n0.0\n 30\n0.0\n 41\n1.0\n 41\n0.5\n 41\n0.5\n 41\n1.0\n"
               "  0\nSPLINE\n  5\n301\n100\nAcDbEntity\n  8\n0\n 62\n5\n100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n0\n 73\n0\n"
               " 74\n3\n 44\n0.0000000001\n 11\n0.0\n 21\n0.0\n 31\n0.0\n 11\n5.0\n 21\n5.0\n 31\n0.0\n 11\n10.0\n 21\n0.0\n"
               " 31\n0.0\n"
               "  0\nIMAGE\n  5\n302\n100\nAcDbEntity\n  8\n0\n100\nAcDbRasterImage\n 90\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
               " 11\n0.01\n 21\n0.0\n 31\n0.0\n 12\n0.0\n 22\n0.01\n 32\n0.0\n 13\n640.0\n 23\n480.0\n340\n310\n 70\n7\n"
               "280\n0\n281\n50\n282\n50\n283\n0\n 71\n2\n 91\n3\n 14\n-0.5\n 24\n-0.5\n 14\n639.5\n 24\n-0.5\n"
               " 14\n300.0\n 24\n479.5\n");
    const std::string objects_end = "  0\nENDSEC\n  0\nEOF\n";
    dxf.insert(dxf.rfind(objects_end),
               "  0\nIMAGEDEF\n  5\n310\n330\nC\n100\nAcDbRasterImageDef\n 90\n0\n  1\nplan.png\n 10\n640.0\n 20\n480.0\n"
               " 11\n1.0\n 21\n1.0\n280\n1\n281\n0\n");
    return kitReadDxf(dxf.data(), dxf.size());
}

}  // namespace

TEST(DwgEntities, SplinesAndImagesRoundTripInEveryVersion)
{
    const auto db = dwg_entities_test_curves_and_image();
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        const auto back = DwgTestRead(kitWriteDwg(*db, v));
        EXPECT_EQ(kitDump(*back), dwg_entities_test_dxf_route(*db, v));
        const OdDbEntity* s = dwg_entities_test_nth(*back, "SPLINE");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->integer(70), 12);
        EXPECT_EQ(s->integer(72), 8);
        EXPECT_DOUBLE_EQ(s->real(41, 0, 1), 0.5);
        EXPECT_EQ(s->point(10, {}, 1), (OdGePoint3d{10, 20, 0}));
        const OdDbEntity* fit = dwg_entities_test_nth(*back, "SPLINE", 1);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->integer(74), 3);
        EXPECT_EQ(fit->point(11, {}, 2), (OdGePoint3d{10, 0, 0}));
        EXPECT_EQ(fit->integer(62), 5);
        const OdDbEntity* image = dwg_entities_test_nth(*back, "IMAGE");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->handleOf(340), 0x310u);
        EXPECT_EQ(image->integer(91), 3);
        EXPECT_EQ(image->point(14, {}, 2), (OdGePoint3d{300, 479.5, 0}));
        EXPECT_DOUBLE_EQ(image->real(13), 640);
        const OdDbObject* def = back->objectOf(0x310);
        ASSERT_TRUE(def);
        EXPECT_EQ(def->text(1), u"plan.png");
    }
}

namespace {

// The default drawing's DXF with a line of a true colour and a
// transparency, a text with a background fill of a true colour and a
// hatch of a two-colour gradient.
std::unique_ptr<OdDbDatabase> dwg_entities_test_colours()
{
    const auto base = kitCreateDatabase();
    std::string dxf = kitWriteDxf(*base, "AC1018");
    const std::string entities = "  2\nENTITIES\n";
    const size_t at = dxf.find(entities);
    EXPECT_NE(at, std::string::npos);
    // The colour's number is the nearest to its RGB, as DXF files give it.
    const std::string nearest = std::to_string(kitNearestColorIndex(0x12AB34));
    dxf.insert(at + entities.size(),
               "  0\nLINE\n  5\n300\n100\nAcDbEntity\n  8\n0\n 62\n" + nearest +
               "\n420\n1223476\n440\n33554559\n100\nAcDbLine\n"
               " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n 21\n5.0\n 31\n0.0\n"
               "  0\nMTEXT\n  5\n301\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n"
               " 41\n30.0\n 71\n1\n 72\n1\n  1\nFilled\n 90\n1\n 63\n3\n421\n16744448\n 45\n1.25\n441\n0\n"
               "  0\nHATCH\n  5\n302\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
               "210\n0.0\n220\n0.0\n230\n1.0\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n3\n 72\n0\n 73\n1\n 93\n3\n"
               " 10\n0.0\n 20\n0.0\n 10\n10.0\n 20\n0.0\n 10\n10.0\n 20\n10.0\n 97\n0\n 75\n1\n 76\n1\n 98\n0\n"
               "450\n1\n451\n0\n452\n0\n453\n2\n463\n0.0\n 63\n5\n421\n255\n463\n1.0\n 63\n2\n421\n16776960\n"
               "460\n0.5235987755982988\n461\n0.25\n462\n1.0\n470\nLINEAR\n");
    return kitReadDxf(dxf.data(), dxf.size());
}

}  // namespace

TEST(DwgEntities, TrueColoursGradientsAndBackgroundsSurviveR2004Exactly)
{
    const auto db = dwg_entities_test_colours();
    const std::string bytes = kitWriteDwg(*db, "AC1018");
    const auto back = DwgTestRead(bytes);
    EXPECT_EQ(kitDump(*back), dwg_entities_test_dxf_route(*db, "AC1018"));
    const OdDbEntity* line = dwg_entities_test_nth(*back, "LINE");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->integer(420, -1), 1223476);
    EXPECT_EQ(line->integer(62), kitNearestColorIndex(0x12AB34));
    EXPECT_EQ(line->integer(440, -1), 33554559);
    const OdDbEntity* mtext = dwg_entities_test_nth(*back, "MTEXT");
    ASSERT_TRUE(mtext);
    EXPECT_EQ(mtext->integer(90), 1);
    EXPECT_EQ(mtext->integer(63), 3);
    EXPECT_EQ(mtext->integer(421, -1), 16744448);
    EXPECT_DOUBLE_EQ(mtext->real(45), 1.25);
    const OdDbEntity* hatch = dwg_entities_test_nth(*back, "HATCH");
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->integer(450), 1);
    EXPECT_EQ(hatch->integer(453), 2);
    EXPECT_EQ(hatch->integer(421, -1, 1), 16776960);
    EXPECT_EQ(hatch->integer(63, -1, 1), 2);
    EXPECT_DOUBLE_EQ(hatch->real(463, 0, 1), 1.0);
    EXPECT_NEAR(hatch->real(460), 0.5235987755982988, 1e-15);  // 30 degrees, in radians as DXF holds it
    EXPECT_DOUBLE_EQ(hatch->real(461), 0.25);
    EXPECT_EQ(hatch->text(470), u"LINEAR");
    // Written again, it reads the same, and from then on nothing changes.
    const std::string again = kitWriteDwg(*back, "AC1018");
    const auto back2 = DwgTestRead(again);
    EXPECT_EQ(kitDump(*back2), kitDump(*back));
    EXPECT_EQ(back2->objectOf(0x302)->integer(421, -1, 1), 16776960);
    EXPECT_TRUE(kitWriteDwg(*back2, "AC1018") == again);
    // R2000 keeps the numbers alone.
    const auto old = DwgTestRead(kitWriteDwg(*db, "AC1015"));
    const OdDbEntity* old_line = dwg_entities_test_nth(*old, "LINE");
    ASSERT_TRUE(old_line);
    EXPECT_EQ(old_line->integer(62), kitNearestColorIndex(0x12AB34));
    EXPECT_FALSE(old_line->find(420));
    EXPECT_EQ(kitDump(*old), dwg_entities_test_dxf_route(*db, "AC1015"));
}

// Writes one DWG file per entity kind into the fuzz corpus in one of R13
// to R2000, and one in R2004 (run by hand:
// --gtest_also_run_disabled_tests --gtest_filter=*FuzzSeeds*).
TEST(DwgEntities, DISABLED_WritesTheFuzzSeeds)
{
    const std::string dir = std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_dwg_file/";
    const char* const kinds[] = {"LINE", "POINT", "CIRCLE", "ARC", "ELLIPSE", "TEXT", "MTEXT", "LWPOLYLINE", "POLYLINE",
                                 "SOLID", "TRACE", "3DFACE", "INSERT", "LEADER", "HATCH", "DIMENSION", "VIEWPORT"};
    int n = 0;
    for (const char* kind : kinds) {
        auto db = dwg_entities_test_database();
        for (const OdDbBlockTableRecord* b : db->blocks()) {
            if (!b->isLayout()) continue;
            for (OdDbEntity* e : b->entities())
                if (e->dxfName() != kind) e->erase();
        }
        for (const char* v : {kDwgEntitiesTestPlainVersions[n++ % 3], "AC1018", "AC1021"}) {
            std::string name = std::string("entity_") + kind + "_" + v + ".dwg";
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::ofstream(dir + name, std::ios::binary) << kitWriteDwg(*db, v);
        }
    }
    const auto curves = dwg_entities_test_curves_and_image();
    std::ofstream(dir + "entity_spline_image_ac1015.dwg", std::ios::binary) << kitWriteDwg(*curves, "AC1015");
    std::ofstream(dir + "entity_spline_image_ac1014.dwg", std::ios::binary) << kitWriteDwg(*curves, "AC1014");
    std::ofstream(dir + "entity_spline_image_ac1018.dwg", std::ios::binary) << kitWriteDwg(*curves, "AC1018");
    std::ofstream(dir + "entity_colours_ac1018.dwg", std::ios::binary) << kitWriteDwg(*dwg_entities_test_colours(), "AC1018");
    std::ofstream(dir + "entity_spline_image_ac1021.dwg", std::ios::binary) << kitWriteDwg(*curves, "AC1021");
}

namespace {

// A polyline listing many reactors: its reactors are handles, bounded by
// the record's handle stream, not by its data, which ends soon after the
// common fields (a closed 2D polyline of defaults holds a few bytes).
std::string dwg_entities_test_hex(uint64_t h)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(h));
    return text;
}

TEST(DwgEntities, AnEntityWithMoreReactorsThanDataBytesReadsWhole)
{
    auto db = kitCreateDatabase();
    auto* model = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    ASSERT_TRUE(model);
    std::vector<uint64_t> lines;
    for (int k = 0; k < 16; ++k) {
        auto* line = kitCreate<OdDbLine>(*db);
        line->setEndPoint({1.0 + k, 1, 0});
        kitAppendEntity(model, line);
        lines.push_back(line->handle());
    }
    auto* pl = kitCreate<OdDb2dPolyline>(*db);
    kitAppendEntity(model, pl);
    kitAppendVertex(pl, {0, 0, 0}, 0, 0);
    kitAppendVertex(pl, {5, 0, 0}, 0, 0);
    kitAppendVertex(pl, {5, 5, 0}, 0, 0);
    pl->setClosed(true);
    const uint64_t polyline = pl->handle();
    // Its reactors, put in its DXF form after its handle.
    std::string dxf = kitWriteDxf(*db, "AC1015");
    const std::string marker = "POLYLINE\n  5\n" + dwg_entities_test_hex(polyline) + "\n";
    const size_t at = dxf.find(marker);
    ASSERT_NE(at, std::string::npos);
    std::string reactors = "102\n{ACAD_REACTORS\n";
    for (uint64_t h : lines) reactors += "330\n" + dwg_entities_test_hex(h) + "\n";
    reactors += "102\n}\n";
    dxf.insert(at + marker.size(), reactors);
    auto with = kitReadDxf(dxf.data(), dxf.size());
    ASSERT_TRUE(with);
    ASSERT_EQ(dwgReactorsOf(with->objectOf(polyline)), lines);
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        const std::string bytes = kitWriteDwg(*with, v);
        KitReadReport report;
        auto back = kitReadDwg(bytes.data(), bytes.size(), &report);
        ASSERT_TRUE(back);
        EXPECT_EQ(report.damaged, 0);
        const OdDbObject* again = back->objectOf(polyline);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->dxfName(), "POLYLINE");
        EXPECT_EQ(dwgReactorsOf(again), lines);
    }
}

}  // namespace

namespace {

// Two records that name each other their owner (LibreDWG writes proxy
// objects so): the file opens, the cycle broken, both records kept.
TEST(DwgEntities, AnOwnerCycleIsBrokenAndItsRecordsKept)
{
    for (const char* v : kDwgEntitiesTestVersions) {
        SCOPED_TRACE(v);
        auto db = kitCreateDatabase();
        auto* a = kitCreate<OdDbDictionary>(*db);
        auto* b = kitCreate<OdDbDictionary>(*db);
        kitAddObject(*db, kitCast<OdDbDictionary>(db->getNamedObjectsDictionaryId().openObject()), u"A", a);
        kitAddObject(*db, kitCast<OdDbDictionary>(db->getNamedObjectsDictionaryId().openObject()), u"B", b);
        a->kitSetOwner(b);
        b->kitSetOwner(a);
        const uint64_t ha = a->handle(), hb = b->handle();
        const std::string bytes = kitWriteDwg(*db, v);
        std::unique_ptr<OdDbDatabase> back;
        ASSERT_NO_THROW(back = kitReadDwg(bytes.data(), bytes.size())) << DwgTestRefusal(bytes);
        ASSERT_TRUE(back);
        ASSERT_TRUE(back->objectOf(ha) && back->objectOf(hb));
        for (uint64_t h : {ha, hb}) {
            size_t steps = 0;
            for (OdDbObject* q = back->objectOf(h); q && steps < 100; q = q->ownerId().openObject()) ++steps;
            EXPECT_LT(steps, 100u);
        }
    }
}

}  // namespace
