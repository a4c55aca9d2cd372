// The table of drawing formats: every kind the dispatch names has its
// entry, the dispatch runs whatever entry the table holds, and a missing
// entry or a driver that cannot run gives its error number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/file_kinds.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;
using platform::test::ScratchFolder;

TEST(DrawingFormats, EveryKindHasAnEntryWhoseKeysNameIt)
{
    struct Case {
        DrawingFileKind kind;
        bool opens, saves;
    };
    const Case cases[] = {
        {DrawingFileKind::Gyz, true, true}, {DrawingFileKind::Gys, true, true}, {DrawingFileKind::Gyx, true, true},
        {DrawingFileKind::Gyw, true, true}, {DrawingFileKind::Gyp, true, true}, {DrawingFileKind::Mdl, true, true},
        {DrawingFileKind::Dxf, true, true}, {DrawingFileKind::Dwg, true, true}, {DrawingFileKind::Jwc, true, true},
        {DrawingFileKind::Jww, true, true}, {DrawingFileKind::Sxf, true, true}, {DrawingFileKind::Om3, true, false},
    };
    const DrawingFormatTable& table = drawing_formats();
    EXPECT_EQ(table.Entries().size(), std::size(cases));
    EXPECT_EQ(table.Find(DrawingFileKind::None), nullptr);
    for (const Case& c : cases) {
        const DrawingFormat* format = table.Find(c.kind);
        ASSERT_NE(format, nullptr) << static_cast<int>(c.kind);
        SCOPED_TRACE(format->name);
        EXPECT_EQ(format->open != nullptr, c.opens);
        EXPECT_EQ(format->save != nullptr, c.saves);
        // Each key, as an extension, is opened (and saved) as the entry's kind.
        const std::string keys = format->extensions;
        ASSERT_FALSE(keys.empty());
        std::size_t at = 0;
        while (at < keys.size()) {
            std::size_t end = keys.find(' ', at);
            if (end == std::string::npos) end = keys.size();
            const std::string ext = "." + keys.substr(at, end - at);
            EXPECT_EQ(OpenKindOfExtension(ext), c.kind) << ext;
            if (c.saves) { EXPECT_EQ(SaveKindOfExtension(ext), c.kind) << ext; }
            at = end + 1;
        }
        // Only the archive kinds keep their storage over a save; only the
        // foreign block tables are purged after an open.
        const bool archive = c.kind == DrawingFileKind::Gyz || c.kind == DrawingFileKind::Gys ||
                             c.kind == DrawingFileKind::Gyx;
        EXPECT_EQ(format->keepsStorage, archive);
        EXPECT_EQ(format->purgeBlocksAfterOpen, c.kind == DrawingFileKind::Dxf || c.kind == DrawingFileKind::Dwg);
    }
}

std::vector<std::string>& DrawingFormatCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST(DrawingFormats, TheDispatchRunsTheEntryTheTableHolds)
{
    ScopedDrawingFormats keep;
    ScopedOpenSaveSteps steps;
    DrawingFormatCalls().clear();
    DrawingFormat fake;
    fake.kind = DrawingFileKind::Jww;
    fake.name = "fake";
    fake.extensions = "JWW";
    fake.open = [](CTovwinDoc& doc, const char*, const DrawingFileRequest& request) {
        DrawingFormatCalls().push_back("open " + request.extension);
        doc.AddLine(0, 0, 10, 10, 0, 0);
        return 1;
    };
    fake.save = [](CTovwinDoc&, const char*, const DrawingFileRequest& request) {
        DrawingFormatCalls().push_back("save " + request.extension);
        return 1;
    };
    drawing_formats().Add(fake);
    open_save_steps().purge_unused_blocks = [](CTovwinDoc&) { DrawingFormatCalls().push_back("purge"); };
    ScratchFolder dir;
    platform::test::write_text(dir / "plan.Jww", "anything");
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument((dir / "plan.Jww").c_str()), 1);
    EXPECT_GT(doc->m_nUsedCells, 0);
    ASSERT_EQ(doc->OnSaveDocument((dir / "out.jww").c_str()), 1);
    EXPECT_EQ(DrawingFormatCalls(), (std::vector<std::string>{"open .JWW", "save .JWW"}));

    // The foreign block tables' purge follows the entry's switch.
    DrawingFormatCalls().clear();
    fake.purgeBlocksAfterOpen = true;
    drawing_formats().Add(fake);
    ASSERT_EQ(doc->OnOpenDocument((dir / "plan.Jww").c_str()), 1);
    EXPECT_EQ(DrawingFormatCalls(), (std::vector<std::string>{"open .JWW", "purge"}));
}

TEST(DrawingFormats, AMissingEntryOrADriverThatCannotRunGivesItsNumber)
{
    ScopedDrawingFormats keep;
    ScratchFolder dir;
    platform::test::write_text(dir / "plan.jwc", "anything");
    auto doc = NewDoc();
    doc->AddLine(0, 0, 1, 1, 0, 0);

    drawing_formats().Remove(DrawingFileKind::Jwc);
    EXPECT_FALSE(CanOpenDrawingKind(DrawingFileKind::Jwc));
    EXPECT_FALSE(CanSaveDrawingKind(DrawingFileKind::Jwc));
    EXPECT_EQ(doc->OnOpenDocument((dir / "plan.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10012);
    EXPECT_EQ(doc->OnSaveDocument((dir / "out.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20012);

    DrawingFormat stopped;
    stopped.kind = DrawingFileKind::Jwc;
    stopped.open = [](CTovwinDoc&, const char*, const DrawingFileRequest&) { return 1; };
    stopped.can_open = [] { return false; };
    stopped.openUnavailable = 0x10077;
    stopped.save = [](CTovwinDoc&, const char*, const DrawingFileRequest&) { return 1; };
    stopped.can_save = [] { return false; };
    stopped.saveUnavailable = 0x20077;
    drawing_formats().Add(stopped);
    EXPECT_FALSE(CanOpenDrawingKind(DrawingFileKind::Jwc));
    EXPECT_EQ(doc->OnOpenDocument((dir / "plan.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10077);
    EXPECT_EQ(doc->OnSaveDocument((dir / "out.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20077);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.jwc"));
}

}  // namespace
