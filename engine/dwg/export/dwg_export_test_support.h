// Helpers of the export's tests: engine documents made record by record,
// exported under a settings file of the test's own into a fresh kit
// database, and written as DXF.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"

namespace dwg_export_test {

// A settings file whose section "DWGWrite" holds the lines given.
class ScopedWriteProfile {
public:
    explicit ScopedWriteProfile(const std::string& lines = "") : profile_("[DWGWrite]\n" + lines) {}
    const std::string& folder() const { return profile_.folder(); }

private:
    dwg_import_test::ScopedProfile profile_;
};

// One export of a document (made by the test before Run).
struct ExportRun {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    CDwgDoc dwg;
    CDwgWrite writer;
    int result = 0;
    ExportRun()
    {
        doc->InitLayoutLimits();
        doc->SetUpLayouts();
        dwg.Init(0);
        dwg.CreateDatabase();
    }
    ~ExportRun() { dwg.Close(); }
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    int Run()
    {
        writer.Bind(*doc, dwg, nullptr);
        result = writer.ExportDwg();
        return result;
    }
    OdDbDatabase& db() { return *dwg.database(); }
    // The entities of model space, or of the kind only.
    std::vector<OdDbEntity*> Model()
    {
        auto* m = kitCast<OdDbBlockTableRecord>(db().getModelSpaceId().openObject());
        return m ? m->entities() : std::vector<OdDbEntity*>();
    }
    template <class T>
    std::vector<T*> Model()
    {
        std::vector<T*> out;
        for (OdDbEntity* e : Model())
            if (T* t = kitCast<T>(e); t && t->isA() == T::desc()) out.push_back(t);
        return out;
    }
    OdDbLayerTableRecord* Layer(const char* name)
    {
        auto* t = kitCast<OdDbSymbolTable>(db().getLayerTableId().openObject());
        return t ? kitCast<OdDbLayerTableRecord>(t->getAt(kitUtf16(name)).openObject()) : nullptr;
    }
    std::vector<std::string> Names(OdDbObjectId table)
    {
        std::vector<std::string> out;
        if (auto* t = kitCast<OdDbSymbolTable>(table.openObject()))
            for (OdDbSymbolTableRecord* r : t->records())
                if (!r->isErased()) out.push_back(kitCp932(r->getName()));
        return out;
    }
    std::string Dxf(const char* version = "AC1015") { return kitWriteDxf(db(), version); }
};

// A record of hand-made cells appended to the document; its index.
inline int AddCells(CTovwinDoc& doc, std::vector<Cgyz> cells)
{
    for (Cgyz& c : cells) doc.ApplyCurrentAttribute(&c);
    return engine_test::Append(doc, cells);
}

// The cells of a polyline member arc (two cells).
inline void PushArc(std::vector<Cgyz>& cells, double cx, double cy, double r, double start, double end,
                    bool reversed)
{
    Cgyz a = engine_test::Cell(kPrimArc, 2);
    SetCellF64(&a, 16, cx);
    SetCellF64(&a, 24, cy);
    if (reversed) SetCellU8(&a, kCellFlag, kFlagChild | kFlagReversed);
    else SetCellU8(&a, kCellFlag, kFlagChild);
    Cgyz b = engine_test::Cell(254);
    SetCellF64(&b, 16, r);
    SetCellF64(&b, 24, start);
    SetCellF64(&b, 32, end);
    cells.push_back(a);
    cells.push_back(b);
}

inline void PushLine(std::vector<Cgyz>& cells, double x1, double y1, double x2, double y2)
{
    Cgyz l = engine_test::Cell(kPrimLine);
    SetCellU8(&l, kCellFlag, kFlagChild);
    SetCellF64(&l, 16, x1);
    SetCellF64(&l, 24, y1);
    SetCellF64(&l, 32, x2);
    SetCellF64(&l, 40, y2);
    cells.push_back(l);
}

// A polyline head followed by its members (the count set from them).
inline std::vector<Cgyz> Polyline(std::vector<Cgyz> members, bool closed, int kind = 0)
{
    Cgyz head = engine_test::Cell(kPrimPolyline, static_cast<int>(members.size()) + 1);
    SetCellU8(&head, 16, static_cast<uint8_t>(kind));
    SetCellU8(&head, 17, closed ? 1 : 0);
    members.insert(members.begin(), head);
    return members;
}

// One record of each curve kind in the current attribute: a line, a point,
// a circle, an arc, an ellipse and an elliptic arc.
inline void AddCurvesOfEachKind(CTovwinDoc& doc)
{
    doc.AddLine(0, 0, 100, 50, 0, 0);
    doc.AddPoint(5, 5, 0, 0);
    doc.AddCircle(10, 20, 5, 0, 0);
    doc.AddArc(30, 20, 7, 350, 40, 0, 0);
    doc.AddEllipse(50, 20, 10, 4, 30, 0, 0);
    doc.AddEllipticArc(70, 20, 10, 4, 0, 20, 200, 0, 0);
}

// On layer 4 in colour 5: an open polyline of lines and an arc, a 3D
// polyline, a text "Plan 壁", a circle filled in colour 2 and a spline frame
// of kind 2 at eight segments a span; with `every_form` also a 3D polyline
// of the mesh kind and a frame of kind 3.
inline void AddPolylinesTextsAndFills(CTovwinDoc& doc, bool every_form)
{
    doc.m_CurAttr.layer = 4;
    doc.m_CurAttr.color = 5;
    std::vector<Cgyz> members;
    PushLine(members, 0, 40, 10, 40);
    PushArc(members, 10, 45, 5, 270, 90, false);
    PushLine(members, 10, 50, 0, 50);
    AddCells(doc, Polyline(members, false));
    const double xs[] = {0, 10, 10, 0}, ys[] = {60, 60, 70, 70}, zs[] = {0, 1, 2, 3};
    doc.AddPolyline3D(4, xs, ys, zs, 0);
    if (every_form) doc.AddPolyline3D(4, xs, ys, zs, 1);
    doc.AddText("Plan \x95\xc7", 0, 80, 0, 0, 0, 0, 0);
    const int filled = doc.m_nUsedCells;
    doc.AddCircle(40, 80, 3, 0, 0);
    PrimSetFillColor(doc.Records() + filled, 2, 0);
    std::vector<Cgyz> frame;
    PushLine(frame, 20, 40, 30, 50);
    PushLine(frame, 30, 50, 40, 40);
    PushLine(frame, 40, 40, 50, 50);
    for (int kind : {2, 3}) {
        if (kind == 3 && !every_form) break;
        std::vector<Cgyz> curve = Polyline(frame, false, kind);
        SetCellU8(&curve[0], 19, 8);  // eight segments a span
        AddCells(doc, curve);
    }
}

// A dimension record of the kind (1 aligned, 2 rotated, 3 angular, 4
// radius, 5 diameter): its line from a to b (with the vertex of an angle),
// its extension lines from the two origins, arrowheads 2.5 by 7.5 (the
// second of style `arrow2`) and its text "100" above the line's middle.
inline void AddDimensionRecord(CTovwinDoc& doc, int kind, double ax, double ay, double bx, double by, bool vertex,
                               double vx, double vy, double o1x, double o1y, double o2x, double o2y, int arrow2 = 5)
{
    auto cell = [](uint8_t k, std::initializer_list<std::pair<int, double>> v) {
        Cgyz c = engine_test::Cell(k);
        SetCellU8(&c, kCellType, k);
        for (auto [off, d] : v) SetCellF64(&c, off, d);
        return c;
    };
    std::vector<Cgyz> c;
    Cgyz head = engine_test::Cell(kPrimDimension);
    SetCellU8(&head, 16, static_cast<uint8_t>(kind));
    SetCellU8(&head, 19, 5);
    SetCellU8(&head, 20, 1);
    SetCellU8(&head, 21, static_cast<uint8_t>(arrow2));
    SetCellU8(&head, 22, 1);
    SetCellU8(&head, 23, 51);
    SetCellF64(&head, 40, 1);
    c.push_back(head);
    c.push_back(cell(kKindDimLine, {{16, ax}, {24, ay}, {32, bx}, {40, by}}));
    if (vertex) c.push_back(cell(kKindDimArc, {{16, vx}, {24, vy}}));
    if (kind != 4 && kind != 5) {
        c.push_back(cell(kKindDimExt, {{16, o1x}, {24, o1y}, {32, 1}, {40, 2}}));
        c.push_back(cell(kKindDimExt, {{16, o2x}, {24, o2y}, {32, 1}, {40, 2}}));
    }
    c.push_back(cell(kKindDimArrow, {{16, 2.5}, {24, 7.5}, {32, 2.5}, {40, 7.5}}));
    auto scratch = engine_test::NewDoc();
    const int at = scratch->m_nUsedCells;
    scratch->AddText("100", (ax + bx) / 2, (ay + by) / 2 + 2, 0, 0, 1, 0, 0);
    const Cgyz* t = scratch->Records() + at;
    c.insert(c.end(), t, t + PrimCellCount(t));
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    doc.ApplyCurrentAttribute(c.data());
    engine_test::Append(doc, c);
}

// A leader of two segments with its text "NOTE", framed by a rectangle;
// its arrowhead 7.5 long and 2.5 wide.
inline void AddLeaderRecord(CTovwinDoc& doc)
{
    std::vector<Cgyz> leader;
    Cgyz head = engine_test::Cell(kPrimLeader);
    SetCellU8(&head, 16, 2);
    SetCellU8(&head, 19, 5);
    SetCellF64(&head, 48, 7.5);  // the arrowhead's length
    SetCellF64(&head, 56, 2.5);  // and width
    leader.push_back(head);
    for (int i = 0; i < 2; ++i) {
        Cgyz s = engine_test::Cell(kKindLeaderLine);
        SetCellU8(&s, kCellType, kKindLeaderLine);
        SetCellF64(&s, 16, 400 + 10.0 * i), SetCellF64(&s, 24, 10.0 * i);
        SetCellF64(&s, 32, 410 + 10.0 * i), SetCellF64(&s, 40, 10.0 * (i + 1));
        leader.push_back(s);
    }
    auto scratch = engine_test::NewDoc();
    const int at = scratch->m_nUsedCells;
    scratch->AddText("NOTE", 420, 20, 0, 0, 0, 0, 0);
    const Cgyz* t = scratch->Records() + at;
    leader.insert(leader.end(), t, t + PrimCellCount(t));
    Cgyz box = engine_test::Cell(kKindLeaderRect);
    SetCellU8(&box, kCellType, kKindLeaderRect);
    SetCellF64(&box, 16, 419), SetCellF64(&box, 24, 19), SetCellF64(&box, 32, 12), SetCellF64(&box, 40, 5);
    leader.push_back(box);
    PrimSetCellCount(leader.data(), static_cast<int>(leader.size()));
    doc.ApplyCurrentAttribute(leader.data());
    engine_test::Append(doc, leader);
}

// A square of side 10 at (x, 0) as an extended polygon of the hatch key,
// hatched by a pattern of lines 2.5 apart at 45 degrees.
inline void AddHatchedSquare(CTovwinDoc& doc, double x, int key)
{
    std::vector<Cgyz> members;
    PushLine(members, x, 0, x + 10, 0);
    PushLine(members, x + 10, 0, x + 10, 10);
    PushLine(members, x + 10, 10, x, 10);
    PushLine(members, x, 10, x, 0);
    std::vector<Cgyz> poly = Polyline(members, true);
    Cgyz head = engine_test::Cell(kPrimExtPoly, static_cast<int>(poly.size()) + 1);
    SetCellU16(&head, 28, static_cast<uint16_t>(key));
    poly.insert(poly.begin(), head);
    AddCells(doc, poly);
    Cgyz hatch = engine_test::Cell(kPrimHatch, 2);
    SetCellU8(&hatch, 16, 0);
    SetCellU16(&hatch, 18, static_cast<uint16_t>(key));
    Cgyz pattern = engine_test::Cell(75);
    SetCellF64(&pattern, 16, x);
    SetCellF64(&pattern, 32, 2.5);
    SetCellF64(&pattern, 40, 45);
    AddCells(doc, {hatch, pattern});
}

}  // namespace dwg_export_test
