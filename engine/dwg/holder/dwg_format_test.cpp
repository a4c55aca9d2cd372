// The DWG/DXF entry's import and export runs: the import's paper and scale
// results reach the holder only when the import succeeded, and the export
// fills the holder's database from the document.
#include "engine/dwg/holder/dwg_format.h"

#include <gtest/gtest.h>

#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"

namespace {

using dwg_import_test::ScopedProfile;

TEST(DwgFormatRuns, TheImportCarriesItsResultsOnlyOnSuccess)
{
    ScopedProfile profile("dwgPlotScale=50\n");
    {
        // No database to convert: the import fails and the holder keeps its
        // own values.
        auto doc = engine_test::NewDoc();
        CDwgDoc dwg;
        EXPECT_EQ(ImportDwgRecords(*doc, dwg), 0);
        EXPECT_EQ(doc->m_nLastError, 0x10015);
        EXPECT_DOUBLE_EQ(dwg.results.plotScale[0], 0.01);
        EXPECT_DOUBLE_EQ(dwg.plotScaleFactor, 0.01);
    }
    auto db = kitCreateDatabase();
    dwg_import_test::Add<OdDbLine>(*db)->setEndPoint({10, 10, 0});
    const std::string bytes = kitWriteDxf(*db, "AC1015");
    auto doc = engine_test::NewDoc();
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    CDwgDoc dwg;
    dwg.Init(0);
    ASSERT_EQ(dwg.ReadBytes(bytes.data(), bytes.size()), 1) << dwg.reason();
    dwg.fileName = "Plan.dxf";
    EXPECT_EQ(ImportDwgRecords(*doc, dwg), 1);
    EXPECT_EQ(dwg_import_test::Heads(*doc).size(), 1u);
    EXPECT_DOUBLE_EQ(dwg.results.plotScale[0], 0.02);
    EXPECT_DOUBLE_EQ(dwg.plotScaleFactor, 0.02);
    EXPECT_DOUBLE_EQ(dwg.plotScaleFactor2, dwg.results.plotScale[1]);
    dwg.Close();
}

TEST(DwgFormatRuns, TheExportFillsTheHoldersDatabase)
{
    dwg_export_test::ScopedWriteProfile profile;
    auto doc = engine_test::NewDoc();
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    doc->AddLine(0, 0, 10, 10, 0, 0);
    CDwgDoc dwg;
    dwg.Init(0);
    ASSERT_EQ(dwg.CreateDatabase(), 1) << dwg.reason();
    EXPECT_EQ(ExportDwgRecords(*doc, dwg), 1);
    auto* model = kitCast<OdDbBlockTableRecord>(dwg.database()->getModelSpaceId().openObject());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->entities().size(), 1u);
    dwg.Close();
}

}  // namespace
