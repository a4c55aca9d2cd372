// Helpers of the import's tests: drawings built with the kit and written
// as DXF, imported into a fresh engine document under a settings file of
// the test's own.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_building.h"

namespace dwg_import_test {

// A settings file with the lines of section "DWGRead" given, made the
// engine's for the scope (every setting put back afterwards).
class ScopedProfile {
public:
    explicit ScopedProfile(const std::string& dwgReadLines = "")
    {
        char name[] = "/tmp/qv_dwg_import_XXXXXX";
        folder_ = mkdtemp(name) ? name : "/tmp";
        path_ = folder_ + "/GYZCAD.INI";
        std::ofstream(path_) << "[DWGRead]\n" << dwgReadLines;
        theApp.m_strInitPath = path_;
    }
    ~ScopedProfile()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& folder() const { return folder_; }

private:
    ScopedEngineSettings settings_;
    std::string folder_, path_;
};

// "code value" lines (one group a line, leading blanks ignored) as the
// lines of DXF groups.
inline std::string DxfGroupsFromLines(const std::string& lines)
{
    std::istringstream in(lines);
    std::string line, out;
    while (std::getline(in, line)) {
        const size_t a = line.find_first_not_of(' ');
        if (a == std::string::npos) continue;
        const size_t sp = line.find(' ', a);
        out += line.substr(a, sp - a) + "\n" + (sp == std::string::npos ? "" : line.substr(sp + 1)) + "\n";
    }
    return out;
}

inline OdDbBlockTableRecord* Model(OdDbDatabase& db)
{
    return kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
}

template <class T>
T* Add(OdDbDatabase& db, OdDbBlockTableRecord* owner = nullptr)
{
    T* e = kitCreate<T>(db);
    kitAppendEntity(owner ? owner : Model(db), e);
    return e;
}

inline OdDbLayerTableRecord* AddLayer(OdDbDatabase& db, const char* name, int colour = 7)
{
    auto* l = kitCreate<OdDbLayerTableRecord>(db);
    l->setName(kitUtf16(name));
    l->setColorIndex(colour);
    kitAddRecord(db, l);
    return l;
}

inline OdDbBlockTableRecord* AddBlock(OdDbDatabase& db, const char* name)
{
    auto* b = kitCreate<OdDbBlockTableRecord>(db);
    b->setName(kitUtf16(name));
    kitAddRecord(db, b);
    return b;
}

// One import of a database written as DXF of the version.
struct ImportRun {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    CDwgDoc dwg;
    CDwgRead reader;
    int result = 0;
    ~ImportRun() { dwg.Close(); }
};

inline std::unique_ptr<ImportRun> Import(const OdDbDatabase& db, const char* version = "AC1015",
                                         const char* fileName = "Plan.dxf")
{
    auto run = std::make_unique<ImportRun>();
    const std::string bytes = kitWriteDxf(db, version);
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    if (!run->dwg.ReadBytes(bytes.data(), bytes.size())) return run;
    run->dwg.fileName = fileName;
    run->reader.Bind(*run->doc, run->dwg);
    run->result = run->reader.Import();
    return run;
}

// The head records (types 1..63) of the document's array as it stands.
inline std::vector<const Cgyz*> Heads(const CTovwinDoc& doc)
{
    std::vector<const Cgyz*> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; a && i < doc.m_nUsedCells; i += PrimCellCount(a + i)) {
        const int t = CellU8(a + i, kCellType);
        if (t == kPrimEnd) break;
        if (t >= 1 && t <= 63) out.push_back(a + i);
    }
    return out;
}

inline std::string LayerName(const CTovwinDoc& doc, int layer)
{
    const uint8_t* e = doc.LayerEntry(layer) + layer_entry::kName;
    return std::string(reinterpret_cast<const char*>(e), strnlen(reinterpret_cast<const char*>(e), 256));
}

}  // namespace dwg_import_test
