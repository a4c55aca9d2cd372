// For the DWG codec's tests: a drawing of tables and objects only: layers
// (one with a Japanese name, one off, frozen and locked, with true_colour
// one of a true colour), a dashed line type, text styles (one of a
// Japanese name, one of a TrueType face), a block, a second layout.
#pragma once

#include <memory>

#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_database.h"

inline std::unique_ptr<OdDbDatabase> DwgTablesTestDrawing(bool true_colour = false)
{
    auto db = kitCreateDatabase();
    auto* dashed = kitCreate<OdDbLinetypeTableRecord>(*db);
    dashed->setName(u"DASHED");
    kitAddRecord(*db, dashed);
    dashed->setComments(u"Dashed __ __ __");
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 12.7);
    dashed->setDashLengthAt(1, -6.35);
    dashed->setPatternLength(19.05);
    auto* walls = kitCreate<OdDbLayerTableRecord>(*db);
    walls->setName(u"壁");
    kitAddRecord(*db, walls);
    walls->setColorIndex(3);
    if (true_colour) walls->setTrueColor(0x12AB34);
    walls->setLinetypeObjectId(dashed->objectId());
    walls->setLineWeight(35);
    auto* hidden = kitCreate<OdDbLayerTableRecord>(*db);
    hidden->setName(u"HIDDEN-LAYER");
    kitAddRecord(*db, hidden);
    hidden->setColorIndex(200);
    hidden->setIsOff(true);
    hidden->setIsFrozen(true);
    hidden->setIsLocked(true);
    hidden->setLineWeight(-3);  // a DWG layer always has one
    auto* mincho = kitCreate<OdDbTextStyleTableRecord>(*db);
    mincho->setName(u"明朝");
    kitAddRecord(*db, mincho);
    mincho->setFileName(u"romans.shx");
    mincho->setBigFontFileName(u"extfont2.shx");
    mincho->setTextSize(3.5);
    mincho->setXScale(0.8);
    auto* face = kitCreate<OdDbTextStyleTableRecord>(*db);
    face->setName(u"ゴシック");
    kitAddRecord(*db, face);
    face->setFileName(u"msgothic.ttc");
    face->setFont(u"ＭＳ ゴシック", true, false, 128, 49);
    auto* door = kitCreate<OdDbBlockTableRecord>(*db);
    door->setName(u"DOOR");
    kitAddRecord(*db, door);
    door->setOrigin({10, 20, 0});
    kitCreateLayout(*db, u"平面図");
    return db;
}
