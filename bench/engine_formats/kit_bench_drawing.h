// The drawing the exchange kit's and the DXF import's benchmarks build
// through the kit's setters: a layer "WALLS", ten blocks of one line each,
// and n entities in rows of 1,000, every second one on "WALLS", in turn a
// line, a circle, an arc, two kinds the benchmark chooses and a reference
// to one of the blocks.
#pragma once

#include <memory>
#include <string>

#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/kit_building.h"

// The entity of the benchmark's own kinds (0 and 1) at (x, y).
using KitBenchOwnKind = OdDbEntity* (*)(OdDbDatabase& db, int kind, double x, double y);

// The text of the benchmarks' own kind 0: "Room 101", 2.5 high, at (x, y).
inline OdDbEntity* kit_bench_room_text(OdDbDatabase& db, double x, double y)
{
    auto* t = kitCreate<OdDbText>(db);
    t->setPosition({x, y, 0});
    t->setHeight(2.5);
    t->setTextString(u"Room 101");
    return t;
}

// The DWG benchmarks' own kinds: kind 0 the room text, kind 1 a polyline
// of two straight pieces and an arc piece at (x, y).
inline OdDbEntity* kit_bench_text_or_polyline(OdDbDatabase& db, int kind, double x, double y)
{
    if (kind == 0) return kit_bench_room_text(db, x, y);
    auto* p = kitCreate<OdDbPolyline>(db);
    p->addVertex(x, y);
    p->addVertex(x + 4, y);
    p->addVertex(x + 4, y + 4, 0.5);
    return p;
}

inline std::unique_ptr<OdDbDatabase> kit_bench_drawing(int n, KitBenchOwnKind own)
{
    auto db = kitCreateDatabase();
    auto* walls = kitCreate<OdDbLayerTableRecord>(*db);
    walls->setName(u"WALLS");
    walls->setColorIndex(3);
    kitAddRecord(*db, walls);
    OdDbObjectId blocks[10];
    for (int b = 0; b < 10; ++b) {
        auto* r = kitCreate<OdDbBlockTableRecord>(*db);
        r->setName(u"B" + kitUtf16(std::to_string(b)));
        blocks[b] = kitAddRecord(*db, r);
        auto* l = kitCreate<OdDbLine>(*db);
        l->setEndPoint({static_cast<double>(b + 1), 1, 0});
        kitAppendEntity(r, l);
    }
    auto* ms = kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject());
    for (int i = 0; i < n; ++i) {
        const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
        OdDbEntity* e = nullptr;
        switch (i % 6) {
        case 0: {
            auto* l = kitCreate<OdDbLine>(*db);
            l->setStartPoint({x, y, 0});
            l->setEndPoint({x + 5, y + 3, 0});
            e = l;
            break;
        }
        case 1: {
            auto* c = kitCreate<OdDbCircle>(*db);
            c->setCenter({x, y, 0});
            c->setRadius(2.5);
            e = c;
            break;
        }
        case 2: {
            auto* a = kitCreate<OdDbArc>(*db);
            a->setCenter({x, y, 0});
            a->setRadius(2.5);
            a->setStartAngle(0.5235987755982988);
            a->setEndAngle(2.0943951023931953);
            e = a;
            break;
        }
        case 3:
        case 4: e = own(*db, i % 6 - 3, x, y); break;
        default: {
            auto* r = kitCreate<OdDbBlockReference>(*db);
            r->setBlockTableRecord(blocks[(i / 6) % 10]);
            r->setPosition({x, y, 0});
            e = r;
            break;
        }
        }
        if (i % 2) e->setLayer(u"WALLS");
        kitAppendEntity(ms, e);
    }
    return db;
}
