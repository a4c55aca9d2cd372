// The unit drawings of the standard arrowhead blocks.
#include "engine/exchange/kit_arrowheads.h"

#include "engine/exchange/kit_building.h"
#include "platform/text/ascii_case.h"

namespace {

// Half the width of the one-unit arrows at their back end. In "_OPEN" the barbs run from (-1, 1/6)
// and (-1, -1/6) to the tip at the origin, so the arrow is 1/3 wide at a length of 1.
constexpr double kKitArrowT = 1.0 / 6.0;

// Names that count as standard arrowheads. The list is wider than the branches of
// kitDrawArrowhead: a name such as "_CLOSEDFILL" is accepted here but has no branch, so its new
// block stays empty. Letter case in the list has no effect on matching.
const char* const kKitArrowNames[] = {
    "_CLOSEDFILL", "_CLOSEDBLANK", "_CLOSED", "_DOT", "_ARCHTICK", "_OBLIQUE", "_OPEN", "_ORIGIN",
    "_ORIGIN2", "_OPEN90", "_OPEN30", "_DOTSMALL", "_DOTBLANK", "_SMALL", "_BOXBLANK", "_BOXFILLED",
    "_DATUMBLANK", "_DATUMFILLED", "_INTEGRAL", "_NONE", "_HALF_ARROW", "_HALF_ARROW_UNFIlLED",
    "_HALF_ARROW_FIlLED",
};

// The names are ASCII: only A-Z fold.
bool kitarrow_same(const std::string& a, const char* b) { return platform::equal_ascii_nocase(a, b); }

// Colour 0, linetype ByBlock and line weight -2 are the DXF "by block" values, so the entity takes
// its look from the reference that shows the block.
template <class T>
T* kitarrow_add(OdDbDatabase& db, OdDbBlockTableRecord* block)
{
    T* e = kitCreate<T>(db);
    e->setLayer(OdString(u"0"));
    e->setColorIndex(0);
    e->setLinetype(OdString(u"ByBlock"));
    e->setLineWeight(-2);
    kitAppendEntity(block, e);
    return e;
}

void kitarrow_line(OdDbDatabase& db, OdDbBlockTableRecord* b, double x1, double y1, double x2, double y2)
{
    auto* l = kitarrow_add<OdDbLine>(db, b);
    l->setStartPoint({x1, y1, 0});
    l->setEndPoint({x2, y2, 0});
}

void kitarrow_circle(OdDbDatabase& db, OdDbBlockTableRecord* b, double r)
{
    auto* c = kitarrow_add<OdDbCircle>(db, b);
    c->setCenter({0, 0, 0});
    c->setRadius(r);
}

// The corners go in the order of a SOLID, where the third and fourth points lie across from each
// other in a Z, not around the outline.
void kitarrow_solid(OdDbDatabase& db, OdDbBlockTableRecord* b, const OdGePoint3d (&p)[4])
{
    auto* s = kitarrow_add<OdDbSolid>(db, b);
    for (int i = 0; i < 4; ++i) s->setPointAt(i, p[i]);
}

// The angles are in radians; setStartAngle and setEndAngle convert them to the degrees that are
// stored.
void kitarrow_arc(OdDbDatabase& db, OdDbBlockTableRecord* b, double cx, double cy, double r, double a1, double a2)
{
    auto* a = kitarrow_add<OdDbArc>(db, b);
    a->setCenter({cx, cy, 0});
    a->setRadius(r);
    a->setStartAngle(a1);
    a->setEndAngle(a2);
}

}  // namespace

bool kitIsArrowheadName(const std::string& name)
{
    for (const char* n : kKitArrowNames)
        if (kitarrow_same(name, n)) return true;
    return false;
}

void kitDrawArrowhead(OdDbDatabase& db, OdDbBlockTableRecord* b, const std::string& name)
{
    const double t = kKitArrowT;
    auto is = [&](const char* n) { return kitarrow_same(name, n); };
    if (is("_ORIGIN")) {
        kitarrow_circle(db, b, 0.5);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_DOT")) {
        // A filled disc made of a closed two-vertex polyline: bulge 1 makes two half circles of
        // radius 0.25, and width 0.5 spreads the stroke from radius 0 to radius 0.5.
        auto* p = kitarrow_add<OdDbPolyline>(db, b);
        p->addVertex(-0.25, 0, 1);
        p->addVertex(0.25, 0, 1);
        p->setClosed(true);
        p->setConstantWidth(0.5);
        kitarrow_line(db, b, -0.5, 0, -1, 0);
    } else if (is("_DOTBLANK")) {
        kitarrow_circle(db, b, 0.5);
        kitarrow_line(db, b, -0.5, 0, -1, 0);
    } else if (is("_OPEN90")) {
        kitarrow_line(db, b, -0.5, 0.5, 0, 0);
        kitarrow_line(db, b, 0, 0, -0.5, -0.5);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_OPEN")) {
        kitarrow_line(db, b, -1, t, 0, 0);
        kitarrow_line(db, b, -1, -t, 0, 0);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_CLOSED")) {
        kitarrow_line(db, b, -1, t, 0, 0);
        kitarrow_line(db, b, 0, 0, -1, -t);
        kitarrow_line(db, b, -1, t, -1, -t);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_CLOSEDBLANK")) {
        kitarrow_line(db, b, -1, t, 0, 0);
        kitarrow_line(db, b, 0, 0, -1, -t);
        kitarrow_line(db, b, -1, t, -1, -t);
    } else if (is("_BOXBLANK")) {
        kitarrow_line(db, b, -0.5, -0.5, 0.5, -0.5);
        kitarrow_line(db, b, 0.5, -0.5, 0.5, 0.5);
        kitarrow_line(db, b, 0.5, 0.5, -0.5, 0.5);
        kitarrow_line(db, b, -0.5, 0.5, -0.5, -0.5);
        kitarrow_line(db, b, -0.5, 0, -1, 0);
    } else if (is("_BOXFILLED")) {
        kitarrow_solid(db, b, {{-0.5, 0.5, 0}, {0.5, 0.5, 0}, {-0.5, -0.5, 0}, {0.5, -0.5, 0}});
        kitarrow_line(db, b, -0.5, 0, -1, 0);
    } else if (is("_OBLIQUE")) {
        kitarrow_line(db, b, -0.5, -0.5, 0.5, 0.5);
    } else if (is("_INTEGRAL")) {
        // The second arc is the first turned half a circle about the origin: its centre is negated
        // and its angles are larger by pi (1.780 + 3.142 = 4.922). Both arcs meet close to the
        // origin, which gives the S shape.
        kitarrow_arc(db, b, 0.44488802, -0.09133463, 0.45416667, 1.780235837, 2.932153143);
        kitarrow_arc(db, b, -0.44488802, 0.09133463, 0.45416667, 4.921828491, 6.073745797);
    } else if (is("_HALF_ARROW")) {
        kitarrow_line(db, b, -1, -t, 0, 0);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_HALF_ARROW_UNFIlLED")) {
        kitarrow_line(db, b, -1, -t, 0, 0);
        kitarrow_line(db, b, -1, -t, -1, 0);
        kitarrow_line(db, b, 0, 0, -1, 0);
    } else if (is("_HALF_ARROW_FIlLED")) {
        // The last corner repeats the first, so the four-point solid is a triangle.
        kitarrow_solid(db, b, {{0, 0, 0}, {-1, -t, 0}, {-1, 0, 0}, {0, 0, 0}});
    }
}

OdDbObjectId kitStandardArrowBlock(OdDbDatabase& db, const std::string& name)
{
    if (!kitIsArrowheadName(name)) return {};
    // An existing block is returned as it stands, without drawing into it again. Erased blocks and
    // layout blocks are passed over.
    for (OdDbBlockTableRecord* b : db.blocks())
        if (b && !b->isErased() && !b->isLayout() && kitarrow_same(kitUtf8(b->getName()), name.c_str()))
            return b->objectId();
    auto* b = kitCreate<OdDbBlockTableRecord>(db);
    // The name is set before kitAddRecord, which throws on a record without one. The new block
    // keeps the caller's spelling.
    b->setName(kitUtf16(name));
    const OdDbObjectId id = kitAddRecord(db, b);
    kitDrawArrowhead(db, b, name);
    return id;
}
