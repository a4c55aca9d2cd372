// The references of a drawing that the SXF export turns into figures of
// their own: only whole records are taken.
#include <gtest/gtest.h>

#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "platform/files/win_paths.h"

namespace sxf_export_test {
namespace {

// A symbol placement whose cells run past the end of the drawing's records
// (a damaged drawing: its head is the last record in use, the cells of its
// paths lie beyond) is no figure of the file: its paths, beyond the
// records, are not read.
TEST(SxfPrepare, AReferenceRunningPastTheRecordsIsNoFigure)
{
    struct Caches {
        ~Caches()
        {
            theApp.SymbolCache().Clear(1);
            theApp.OverlayCache().Clear(1);
        }
    } caches;
    Folder symbols, out;
    {
        auto sym = Drawing();
        sym->AddLine(0, 0, 10, 0, 0, 0);
        ASSERT_EQ(sym->OnSaveDocument(symbols.File("part.gyw").c_str()), 1);
    }
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "whole");
        auto doc = Drawing();
        doc->AddLine(0, 0, 50, 50, 0, 0);
        const std::string stored = platform::to_stored_path(symbols.File("part.gyw"));
        const int at = doc->AddSymbol("", stored.c_str(), 1, 0, 0, 100, 50, 0, 1, 1, 1, 0, 0, 0);
        ASSERT_GE(at, 0);
        ASSERT_GT(PrimCellCount(doc->Records() + at), 2);
        if (cut) {
            // Only the head in use, the end marker behind it.
            doc->m_nUsedCells = at + 1;
            SetCellU8(doc->Records() + at + 1, kCellType, kPrimEnd);
        }
        const ExportRun run =
            Export(*doc, out, cut ? "cut.sfc" : "whole.sfc", [](CStepDoc& s) { s.m_nSymbolConv = 0; });
        ASSERT_EQ(run.result, 1) << run.error;
        int figures = 0;
        for (const Item& i : run.written.items) figures += i.assemblyType == 2 && i.kind == "LINE" ? 1 : 0;
        EXPECT_EQ(figures, cut ? 0 : 1);
    }
}

}  // namespace
}  // namespace sxf_export_test
