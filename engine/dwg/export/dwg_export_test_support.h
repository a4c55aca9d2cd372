// Helpers of the export's tests: engine documents made record by record,
// exported under a settings file of the test's own into a fresh kit
// database, and written as DXF.
#pragma once

#include <memory>
#include <string>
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
