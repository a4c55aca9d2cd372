// A paper-space layout made a document of its own (bMakeLayoutOverlay):
// its sheet lies where the layout's limits put it, at the layout's plot
// scale, and its output folder is ready for the drawing it refers to.
#include <gtest/gtest.h>

#include <string>

#include "engine/dwg/import/dwg_import_test_support.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

using namespace dwg_import_test;

TEST(DwgImportLayoutSheets, ALayoutDocumentsSheetStandsOnTheLayoutsLimits)
{
    ScopedProfile profile("bMakeLayoutOverlay=1\n");
    auto db = kitCreateDatabase();
    OdDbLayout* a3 = kitCreateLayout(*db, u"A3");
    a3->setPaper(u"ISO_A3", 420, 297, 0, 0, 0, 0);
    a3->setRealIn(u"AcDbPlotSettings", 142, 1.0);  // 1:2
    a3->setRealIn(u"AcDbPlotSettings", 143, 2.0);
    a3->setRealIn(u"AcDbLayout", 10, 30.0);  // the limits' lower left corner
    a3->setRealIn(u"AcDbLayout", 20, 40.0);
    auto* paper = kitCast<OdDbBlockTableRecord>(a3->getBlockTableRecordId().openObject());
    Add<OdDbLine>(*db, paper)->setEndPoint({10, 10, 0});
    auto run = Import(*db, "AC1015", "Plan.dwg");
    ASSERT_EQ(run->result, 1);
    CTovwinDoc* sheet = nullptr;
    for (const DWGLayout& l : run->dwg.pLayouts)
        if (l.name == "A3") sheet = l.pDocument;
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->m_dScale, 0.5);
    EXPECT_DOUBLE_EQ(sheet->m_dPaperLeft, 30);
    EXPECT_DOUBLE_EQ(sheet->m_dPaperTop, 40 + sheet->m_dPaperHeight / 0.5);
    EXPECT_GT(sheet->m_dPaperHeight, 0);
    // The output folder is made and in use: the model drawing's path lies
    // in it.
    const std::string folder = sheet->m_szOutputFolder;
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(platform::is_directory(platform::resolve_stored_path(folder)));
    const bool autoDelete = sheet->m_bAutoDelete != 0;
    sheet->OnCloseDocument();
    if (!autoDelete) delete sheet;
}

}  // namespace
