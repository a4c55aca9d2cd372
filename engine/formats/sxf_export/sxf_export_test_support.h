// Test helpers of the SXF export: a drawing at 1:1 whose paper's lower
// left corner is the origin, the export run into a fresh folder, and the
// written file read back through the SXF file layer as a list of features
// with the assembly each belongs to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"

namespace sxf_export_test {

struct Item {
    int assemblyType = 0;     // 1 sheet, 2 figure, 3 composite curve
    int assemblyNumber = 0;
    std::string assemblyName;  // figures and the sheet
    int figureFlag = 0;
    int curveFlag = 1;  // composite curves: 0 hidden, 1 shown
    std::string kind;
    std::unique_ptr<SxfFeature> feature;
};

struct Written {
    std::vector<Item> items;
    int tableEntries[8] = {};
    template <class T>
    std::vector<const T*> All(const char* kind) const
    {
        std::vector<const T*> out;
        for (const Item& i : items)
            if (i.kind == kind) out.push_back(static_cast<const T*>(i.feature.get()));
        return out;
    }
    int Count(const char* kind) const
    {
        int n = 0;
        for (const Item& i : items) n += i.kind == kind;
        return n;
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> k;
        for (const Item& i : items) k.push_back(i.kind);
        return k;
    }
};

// Reads an SXF file (or bytes) back; false when the layer refuses it.
inline bool Read(const std::string& bytes, int mode, Written& out)
{
    SxfFile f;
    if (f.OpenReadMemory(bytes, mode, 1e-5, 1e-11, 2) < 0) return false;
    for (int t = 1; t <= 7; ++t) {
        SxfTableEntry e;
        int end = 0;
        while (!end && f.ReadTable(t, e, end) > 0) ++out.tableEntries[t];
    }
    for (int type : {3, 2, 1}) {
        int end = 0;
        for (int guard = 0; !end && guard < 100000; ++guard) {
            std::unique_ptr<SxfAssembly> a;
            const int n = f.ReadAssemblyName(type, a, end);
            if (n <= 0) break;
            std::string name;
            int flag = 0, curveFlag = 1;
            if (auto* curve = dynamic_cast<SxfCompositeCurve*>(a.get())) curveFlag = curve->flag;
            if (auto* fig = dynamic_cast<SxfFigureDefinition*>(a.get())) {
                name = SxfNameView(fig->name);
                flag = fig->flag;
            } else if (auto* sheet = dynamic_cast<SxfSheet*>(a.get())) {
                name = SxfNameView(sheet->name);
            }
            int fend = 0;
            for (int g2 = 0; !fend && g2 < 1000000; ++g2) {
                std::string kind;
                std::unique_ptr<SxfFeature> feature;
                const int r = f.ReadNextFeature(kind, feature, fend);
                if (r <= 0) {
                    if (fend) break;
                    continue;
                }
                Item item;
                item.assemblyType = type;
                item.assemblyNumber = n;
                item.assemblyName = name;
                item.figureFlag = flag;
                item.curveFlag = curveFlag;
                item.kind = kind;
                item.feature = std::move(feature);
                out.items.push_back(std::move(item));
            }
        }
    }
    f.Close();
    return true;
}

// A fresh folder removed at the end.
struct Folder {
    std::string path;
    Folder() { path = platform::create_unique_folder(testing::TempDir(), "sxfexp"); }
    ~Folder() { platform::remove_folder_tree(path, true, true); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// A drawing at 1:1 whose paper's lower left corner lies at (0, 0).
inline std::unique_ptr<CTovwinDoc> Drawing()
{
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 1.0;
    doc->m_dPaperLeft = 0.0;
    doc->m_dPaperTop = doc->m_dPaperHeight;
    return doc;
}

// A stroke-font text of height 3 and width 2: its index.
inline int AddText(CTovwinDoc& doc, const std::string& text, double x, double y)
{
    const int i = doc.AddText(text.c_str(), x, y, 0, 0, 0, 0, 0);
    if (i < 0) return i;
    Cgyz* t = doc.Records() + i;
    SetCellU8(t, 72, 0);
    SetCellU8(t, 76, 0);
    SetCellF64(t, 40, 2.0);
    SetCellF64(t, 48, 3.0);
    return i;
}

// Exports the drawing to name in the folder; the result, the document's
// last error and what the file holds.
struct ExportRun {
    int result = 0;
    int error = 0;
    int reportCount = 0;
    bool fileWritten = false;
    Written written;
};

template <class Setup>
inline ExportRun Export(CTovwinDoc& doc, const Folder& folder, const std::string& name, Setup setup, int refusedWrites = 0)
{
    ExportRun run;
    const std::string path = folder.File(name);
    auto s = CStepDoc::ForDocument(&doc, path.c_str());
    setup(*s);
    doc.m_nLastError = 0;
    run.result = s->WriteSxf(path.c_str());
    run.error = doc.m_nLastError;
    run.reportCount = s->m_nReportCount;
    // Every write the layer refused is counted: the test drawings have none
    // but those a test names.
    if (run.result == 1) {
        EXPECT_EQ(run.reportCount, refusedWrites) << name;
    }
    std::string bytes;
    run.fileWritten = platform::read_file(path, bytes);
    if (run.fileWritten) {
        const bool p21 = name.find(".p21") != std::string::npos;
        EXPECT_TRUE(Read(bytes, p21 ? kSxfAp202Mode : kSxfFeatureMode, run.written)) << bytes.substr(0, 2000);
    }
    return run;
}

inline ExportRun Export(CTovwinDoc& doc, const Folder& folder, const std::string& name = "plan.sfc")
{
    return Export(doc, folder, name, [](CStepDoc&) {});
}

}  // namespace sxf_export_test
