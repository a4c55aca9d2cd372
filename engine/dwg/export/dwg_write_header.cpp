// The drawing's settings and tables put into the new kit database: the
// header variables, line types, layers, text styles, the active viewport,
// block records and layouts; the common attributes of every entity; and
// the final clean-up.
#include <cmath>
#include <cstdlib>

#include "engine/records/record_cell.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/outline_colours.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/od_error.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

OdString dwgheader_wide(const std::string& cp932) { return kitUtf16(platform::cp932_to_utf8(cp932)); }

// The kit's code page number by language and version.  A Japanese R10 or
// R12 file is of ANSI_932, which other programs' readers of those versions
// (ezdxf, LibreCAD, LibreDWG) take as Shift-JIS; R13 keeps DOS932.
int dwgheader_code_page(int language, int v)
{
    if (language == 1) return v >= 3 ? 40 : v == 2 ? 25 : 26;
    return v == 2 ? 22 : 38;
}

// The name, or the name followed by the first number that makes it free
// in the table (the database's own records, "ByLayer" or "Defpoints",
// may hold it already).
OdString dwgheader_free_name(OdDbDatabase& db, OdDbObjectId tableId, const std::string& cp932, std::string* chosen)
{
    auto* table = kitCast<OdDbSymbolTable>(tableId.openObject());
    std::string name = cp932;
    for (int n = 1; table && !table->getAt(dwgheader_wide(name)).isNull(); ++n) name = cp932 + std::to_string(n);
    (void)db;
    if (chosen) *chosen = name;
    return dwgheader_wide(name);
}

}  // namespace

int CDwgWrite::WriteHeaderVariables()
{
    CTovwinDoc& doc = *pDocument;
    OdDbDatabase& db = Db();
    const double* e = doc.m_dExtents;
    if (e[0] <= e[3] && e[1] <= e[4]) {
        db.setEXTMIN({e[0], e[1], e[2]});
        db.setEXTMAX({e[3], e[4], e[5]});
    }
    const double s = doc.m_dScale > 0 ? doc.m_dScale : 1.0;
    const double W = doc.m_dPaperWidth, H = doc.m_dPaperHeight, L = doc.m_dPaperLeft, T = doc.m_dPaperTop;
    db.setLIMMIN({L, T - H / s, 0});
    db.setLIMMAX({L + W / s, T, 0});
    db.setTILEMODE(1);
    db.setLTSCALE(1.0 / s);
    db.setDWGCODEPAGE(dwgheader_code_page(nLanguageCode, Version()));
    db.setPSTYLEMODE(true);
    return 0;
}

int CDwgWrite::WriteLineType(int k)
{
    if (k < 0 || k >= static_cast<int>(pLineTypes.size())) return 0;
    if (k == 0) return 1;
    DwgLineTypeEntry& e = pLineTypes[static_cast<size_t>(k)];
    OdDbDatabase& db = Db();
    // A line type of figures drawn at a scale of their own shares the
    // record of its name, written once with the dashes of the name.
    for (int j = 1; j < k; ++j) {
        const DwgLineTypeEntry& before = pLineTypes[static_cast<size_t>(j)];
        if (!before.id.isNull() && (before.figureScale != 1 || e.figureScale != 1) &&
            platform::equal_ascii_nocase(before.name, e.name)) {
            e.id = before.id;
            e.written = before.written;
            return 1;
        }
    }
    auto* lt = kitCreate<OdDbLinetypeTableRecord>(db);
    lt->setName(dwgheader_free_name(db, db.getLinetypeTableId(), e.name, &e.name));
    lt->setIsScaledToFit(false);
    lt->setComments(dwgheader_wide(e.description));
    // The formats hold 2 to 12 dashes: one dash is that dash with a dot of
    // no length (drawn as a continuous line, as the engine draws it), a
    // thirteenth is left out.
    std::vector<double> dashes(e.dashes, e.dashes + std::min(e.dashCount, 12));
    for (double& d : dashes) d /= e.figureScale;
    if (dashes.size() == 1) dashes.push_back(0.0);
    double length = 0;
    for (double d : dashes) length += std::fabs(d);
    lt->setNumDashes(static_cast<int>(dashes.size()));
    lt->setPatternLength(length);
    for (size_t i = 0; i < dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
    e.id = kitAddRecord(db, lt);
    e.written = lt->getName();
    return 1;
}

int CDwgWrite::WriteLineTypes()
{
    try {
        for (int k = 1; k <= 32; ++k)
            if (LoadU16LE(pDocument->LineTypeEntry(k) + line_type_entry::kKind) != 0) WriteLineType(k);
    } catch (const OdError&) {
        pDocument->m_nLastError = 0x20015;
        return -1;
    }
    return 0;
}

int CDwgWrite::WriteLayers()
{
    CTovwinDoc& doc = *pDocument;
    OdDbDatabase& db = Db();
    auto line_type_of = [&](int layer) -> OdDbObjectId {
        const int d = LoadI16LE(doc.LayerEntry(layer) + layer_entry::kLineType);
        if (d >= 1 && d <= 32 && LoadU16LE(doc.LineTypeEntry(d) + line_type_entry::kKind) != 0 &&
            !pLineTypes[static_cast<size_t>(d)].id.isNull())
            return pLineTypes[static_cast<size_t>(d)].id;
        return {};
    };
    // A layer colour the record form cannot hold (256) takes the index the
    // colour map gives engine colour 256.
    auto layer_color = [&](int c) {
        c = std::abs(c);
        return c >= 1 && c <= 255 ? c : pColors[256].dwgIndex;
    };
    // The colour (with the true colour it came with, beside its own index),
    // whether it is off, locked and frozen (the layer the program asks so
    // of, its settings layer, is also off and not plotted).
    auto colour_and_state = [&](OdDbLayerTableRecord* r, const DwgLayerEntry& e) {
        const int index = layer_color(e.color);
        r->setColorIndex(index);
        if (e.trueColor >= 0) {
            r->setTrueColor(static_cast<uint32_t>(e.trueColor));
            r->setColorIndex(index);
        }
        // A layer frozen in the file it came from is frozen again, and on:
        // frozen alone hides it in every program.
        const bool frozen = (e.flags & 1) != 0;
        r->setIsOff(e.color < 0 && (!frozen || (e.flags & 8) != 0));
        r->setIsFrozen(frozen);
        r->setIsLocked((e.flags & 4) != 0);
        if ((e.flags & 8) != 0) r->setIsPlottable(false);
    };
    try {
        for (int i = 1; i <= 256; ++i) {
            DwgLayerEntry& e = pLayers[static_cast<size_t>(i)];
            e.written.clear();
            const uint8_t* l = doc.LayerEntry(i);
            const bool used = (l[layer_entry::kFlags] & kLayerInUse) != 0;
            const bool named = l[layer_entry::kName] != 0;
            if (nLayerOut == 1 && !used && !named) continue;
            if (nLayerOut == 2 && !used) continue;
            auto* r = kitCreate<OdDbLayerTableRecord>(db);
            r->setName(dwgheader_free_name(db, db.getLayerTableId(), e.dwgName, &e.dwgName));
            colour_and_state(r, e);
            const OdDbObjectId lt = line_type_of(i);
            if (!lt.isNull()) e.lineTypeId = lt;
            r->setLinetypeObjectId(e.lineTypeId.isNull() ? idContinuous : e.lineTypeId);
            e.layerId = kitAddRecord(db, r);
            e.written = r->getName();
        }
    } catch (const OdError&) {
        doc.m_nLastError = 0x20015;
        return -1;
    }
    // Layer "0" of the database stands for engine layer 0: it takes its
    // colour, state and line type as the others do (a file's layer "0" of
    // its own colour keeps it, and so does the program's layer 0).
    try {
        if (auto* zero = kitCast<OdDbLayerTableRecord>(idLayer0.openObject())) {
            colour_and_state(zero, pLayers[0]);
            const OdDbObjectId lt = line_type_of(0);
            if (!lt.isNull()) zero->setLinetypeObjectId(lt);
        }
    } catch (const OdError&) {
    }
    return 0;
}

int CDwgWrite::WriteTextStyles()
{
    OdDbDatabase& db = Db();
    try {
        for (DwgTextStyleEntry& e : pTextStyles) {
            if (bTextStyle == 0 && e.fromEngineStyle) continue;
            // The document's style of the database's own standard style's
            // name is that style (a drawing's "Standard" goes back to it).
            OdDbTextStyleTableRecord* standard = nullptr;
            if (e.fromEngineStyle && platform::equal_ascii_nocase(e.dwgName, "Standard"))
                if (auto* table = kitCast<OdDbSymbolTable>(db.getTextStyleTableId().openObject()))
                    standard = kitCast<OdDbTextStyleTableRecord>(table->getAt(dwgheader_wide(e.dwgName)).openObject());
            auto* r = standard ? standard : kitCreate<OdDbTextStyleTableRecord>(db);
            if (!standard) r->setName(dwgheader_free_name(db, db.getTextStyleTableId(), e.dwgName, &e.dwgName));
            r->setTextSize(e.height);
            r->setXScale(e.widthFactor);
            r->setObliquingAngle(e.oblique);
            r->setIsVertical((e.flags & 4) != 0);
            r->setPriorSize(e.height > 0 ? e.height : 2.5);
            r->setIsShapeFile(false);
            if (e.flags & 1) {
                r->setFileName(dwgheader_wide(e.shapeFont));
                r->setBigFontFileName(dwgheader_wide(e.bigFont));
            } else if (!e.trueTypeFace.empty()) {
                r->setFileName(dwgheader_wide(e.trueTypeFile));
                r->setFont(dwgheader_wide(e.trueTypeFace), e.bold != 0, e.italic != 0, e.charSet, e.pitchAndFamily);
            }
            e.id = standard ? standard->objectId() : kitAddRecord(db, r);
        }
    } catch (const OdError&) {
        pDocument->m_nLastError = 0x20015;
        return -1;
    }
    return 0;
}

int CDwgWrite::WriteActiveViewport()
{
    CTovwinDoc& doc = *pDocument;
    try {
        auto* vp = kitCast<OdDbViewportTableRecord>(Db().activeViewportId().openObject());
        if (!vp) return 0;
        const double s = doc.m_dScale > 0 ? doc.m_dScale : 1.0;
        const double W = doc.m_dPaperWidth / s, H = doc.m_dPaperHeight / s;
        vp->setCenterPoint(doc.m_dPaperLeft + W / 2, doc.m_dPaperTop - H / 2);
        vp->setHeight(H);
        vp->setWidth(W);
        // A spacing of 0 (or less) is written as the engine repairs it.
        auto spacing = [](double v) { return v > 1e-13 ? v : 1000.0; };
        const double sx = spacing(doc.m_dGridSpacing[0]), sy = spacing(doc.m_dGridSpacing[1]);
        vp->setSnapIncrements(sx, sy);
        vp->setGridIncrements(sx, sy);
    } catch (const OdError&) {
        doc.m_nLastError = 0x20015;
        return -1;
    }
    return 0;
}

OdDbObjectId CDwgWrite::GetBlockRecord(const std::string& name, int createOnly)
{
    OdDbDatabase& db = Db();
    const OdString wide = dwgheader_wide(name);
    if (!createOnly) {
        // The block table's index of its names (ASCII letters without
        // regard to case); only when the record found is one no block may
        // be (a layout's, an erased one) are the blocks walked for another.
        auto* table = kitCast<OdDbSymbolTable>(db.getBlockTableId().openObject());
        auto* found = table ? kitCast<OdDbBlockTableRecord>(table->getAt(wide).openObject()) : nullptr;
        if (found && !found->isErased() && !found->isLayout()) return found->objectId();
        if (found) {
            for (OdDbBlockTableRecord* b : db.blocks()) {
                if (!b || b->isErased() || b->isLayout()) continue;
                std::string n = kitCp932(b->getName());
                if (n.size() > 1024) n.resize(1024);
                if (platform::equal_ascii_nocase(n, name)) return b->objectId();
            }
        }
    }
    try {
        auto* b = kitCreate<OdDbBlockTableRecord>(db);
        b->setName(wide);
        return kitAddRecord(db, b);
    } catch (const OdError&) {
        return {};
    }
}

OdDbLayout* CDwgWrite::CreateLayout(const LayoutEntry& entry)
{
    OdDbDatabase& db = Db();
    std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
    if (name.size() > 256) name.resize(256);
    if (name.empty()) name = "Layout" + std::to_string(entry.number);
    // A name the database holds already ("Layout1" of its default
    // contents, or a second layout of the same name) takes a number.
    OdDbLayout* layout = nullptr;
    for (int n = 1; !layout; ++n) {
        try {
            layout = kitCreateLayout(db, dwgheader_wide(n == 1 ? name : name + "(" + std::to_string(n) + ")"));
        } catch (const OdError& e) {
            if (e.code() != eDuplicateRecordName || n > 1000) throw;
        }
    }
    db.setCurrentLayout(layout->objectId());
    const double w = entry.paperWidth > 0 ? entry.paperWidth : 420.0;
    const double h = entry.paperHeight > 0 ? entry.paperHeight : 297.0;
    layout->setPlotPaperUnits(1);
    char media[64];
    std::snprintf(media, sizeof media, "USER_(%.2f_x_%.2f_MM)", w, h);
    layout->setPaper(kitUtf16(media), w, h, 0, 0, 0, 0);
    layout->setPlotRotation(0);
    layout->setPlotType(5);
    layout->setUseStandardScale(true);
    layout->setStdScale(1.0);
    layout->setStdScaleType(16);
    layout->setPlotOrigin(-layout->leftMargin(), -layout->bottomMargin());
    layout->setPaperImageOrigin(0, 0);
    return layout;
}

int CDwgWrite::SetEntityAttributes(const Cgyz* rec, OdDbEntity* entity)
{
    CTovwinDoc& doc = *pDocument;
    const int n = CellU16(rec, kCellLayerWord) & 0x1FF;
    const bool layerWritten = n >= 1 && n <= 256 && !pLayers[static_cast<size_t>(n)].written.empty();
    entity->setLayer(layerWritten ? pLayers[static_cast<size_t>(n)].written : nameLayer0);
    // Colour.
    int c = CellU8(rec, kCellColor);
    if (c == 255) {
        entity->setColorIndex(0);
    } else {
        if (c == 0) c = 256;
        const int mapped = pColors[static_cast<size_t>(c)].dwgIndex;
        if (bUseByLayerColorAll || (bUseByLayerColor && FollowsLayerColor(n, c, mapped)))
            entity->setColorIndex(256);
        else
            entity->setColorIndex(mapped >= 1 && mapped <= 255 ? mapped : 7);
    }
    // A true colour the record keeps beside its colour number (from R2004;
    // before it the number's index, the nearest).
    if (int32_t bgr = 0; c != 255 && RecordOutlineRgb(rec, &bgr)) {
        if (Version() >= 5)
            entity->setTrueColor(static_cast<uint32_t>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF)));
        else
            ++nTrueColoursToNearest;
    }
    // Line type.
    const int t = CellU8(rec, kCellLineType);
    if (t == 255) entity->setLinetype(nameByBlock);
    else if (bUseByLayerLTypeAll) entity->setLinetype(nameByLayer);
    else if (bUseByLayerLType && layerWritten && LoadI16LE(doc.LayerEntry(n) + layer_entry::kLineType) == t)
        entity->setLinetype(nameByLayer);
    else if (t >= 1 && t <= 32 && LoadU16LE(doc.LineTypeEntry(t) + line_type_entry::kKind) != 0 &&
             !pLineTypes[static_cast<size_t>(t)].id.isNull())
        entity->setLinetype(pLineTypes[static_cast<size_t>(t)].written);
    else
        entity->setLinetype(nameContinuous);
    // The figure's line-type scale, over the dashes of its line type's name
    // (R13 on).
    if (t >= 1 && t <= 32 && pLineTypes[static_cast<size_t>(t)].figureScale != 1 &&
        !pLineTypes[static_cast<size_t>(t)].id.isNull()) {
        if (Version() >= 2) entity->setLinetypeScale(pLineTypes[static_cast<size_t>(t)].figureScale);
        else ++nScalesLeftOut;
    }
    // Lineweight (R2000 on).  A width whose line weight is 0, the thinnest,
    // goes out by layer: the import gives that width to the figures of the
    // default weight.
    if (bConvertWidth) {
        int w = doc.m_bWidthByColor ? CellU8(rec, kCellColor) : CellU8(rec, kCellWidth);
        if (doc.m_bWidthByColor && w == 0) w = 256;
        const int weight =
            w >= 0 && w < static_cast<int>(pWidths.size()) ? pWidths[static_cast<size_t>(w)].lineWeight : -1;
        if (weight > 0) {
            if (Version() >= 4) entity->setLineWeight(weight);
            else ++nWeightsLeftOut;
        }
    }
    // Thickness, on the kinds that have one.
    // Lines, circles, arcs and polylines keep their extrusion height at one place.
    static_assert(line_record::kThickness == circle_record::kThickness &&
                  line_record::kThickness == polyline_record::kThickness);
    const double thickness = CellF64(rec, line_record::kThickness);
    if (std::fabs(thickness) > 1e-6) {
        const int type = CellU8(rec, kCellType);
        const bool kind = (kitCast<OdDbLine>(entity) && type == kPrimLine) || kitCast<OdDbCircle>(entity) ||
                          kitCast<OdDbArc>(entity) || kitCast<OdDbPolyline>(entity) ||
                          kitCast<OdDb2dPolyline>(entity);
        if (kind) entity->setThickness(thickness);
    }
    return 0;
}

int CDwgWrite::FinishDatabase()
{
    OdDbDatabase& db = Db();
    auto* root = kitCast<OdDbDictionary>(db.getNamedObjectsDictionaryId().openObject());
    if (!root) return 0;
    if (OdDbObject* styles = root->getAt(u"ACAD_TABLESTYLE").openObject()) styles->erase();
    return 0;
}
