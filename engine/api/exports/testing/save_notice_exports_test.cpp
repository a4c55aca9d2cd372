// What a save through the library left out of its file (GyzGetSaveNotice):
// an R12 DWG has no form for a pattern hatch, so a drawing holding one is
// written without it and the caller is told; a version that holds it, or a
// save that failed, tells nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/api/app/engine_formats.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/view/mapping/view_installer.h"

namespace {

TEST(SaveNoticeExports, ASaveThatLeavesRecordsOutSaysSo)
{
    InstallEngineView();
    InstallEngineFormats();
    struct SaveNoticeCase {
        const char* version;  // the "DwgVersion" setting
        const char* file;
        int notice;
    };
    const SaveNoticeCase cases[] = {
        {"1", "plan12.dwg", kSaveNoticeLeftOut},  // R12: the pattern hatch is left out
        {"4", "plan2000.dwg", 0},                 // R2000 holds it
    };
    for (const SaveNoticeCase& c : cases) {
        SCOPED_TRACE(c.file);
        dwg_export_test::ScopedWriteProfile profile(std::string("bExplodeHatch=0\nDwgVersion=") + c.version + "\n");
        ASSERT_EQ(GyzLoadProfile(), 1);
        GyzDocument* made = GyzNew();
        ASSERT_NE(made, nullptr);
        CTovwinDoc& doc = *reinterpret_cast<CTovwinDoc*>(made);
        doc.AddLine(0, 0, 10, 10, 0, 0);
        dwg_export_test::AddHatchedSquare(doc, 20, 7);
        const std::string path = profile.folder() + "/" + c.file;
        ASSERT_EQ(GyzWrite(made, path.c_str()), 1);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(GyzGetSaveNotice(), c.notice);
        // A save that fails tells nothing, whatever the one before said.
        EXPECT_EQ(GyzWrite(made, (profile.folder() + "/no/such/folder/" + c.file).c_str()), 0);
        EXPECT_EQ(GyzGetSaveNotice(), 0);
        GyzDelete(made);
    }
}

}  // namespace
