// The registry of drawing formats: every kind of the table of kinds has its
// entry in that table's order, the dispatch runs whatever entry the
// registry holds (a new format is one entry), and a missing entry or a
// driver that cannot run gives its error number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;
using platform::test::ScratchFolder;

TEST(DrawingFormats, EveryKindHasAnEntryWhoseKeysNameIt)
{
    namespace kinds = drawing_file_kinds;
    struct Case {
        const DrawingFileKind& kind;
        bool opens, saves;
    };
    const Case cases[] = {
        {kinds::kGyp, true, true}, {kinds::kGyw, true, true}, {kinds::kMdl, true, true}, {kinds::kDxf, true, true},
        {kinds::kDwg, true, true}, {kinds::kJwc, true, true}, {kinds::kJww, true, true}, {kinds::kGyx, true, true},
        {kinds::kSxf, true, true}, {kinds::kOm3, true, false}, {kinds::kGyz, true, true}, {kinds::kGys, true, true},
    };
    const DrawingFormatTable& table = drawing_formats();
    ASSERT_EQ(table.Entries().size(), std::size(cases));
    ASSERT_EQ(std::size(kinds::kAll), std::size(cases));
    EXPECT_EQ(table.Find(""), nullptr);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        // The registry holds the kinds of the table both sides read, in its
        // order, keys and all.
        const DrawingFormat& format = table.Entries()[n];
        SCOPED_TRACE(format.kind.name);
        EXPECT_EQ(kinds::kAll[n], &c.kind);
        EXPECT_STREQ(format.kind.name, c.kind.name);
        EXPECT_STREQ(format.kind.keys, c.kind.keys);
        EXPECT_EQ(format.kind.saveRank, c.kind.saveRank);
        EXPECT_EQ(table.Find(c.kind.name), &format);
        EXPECT_EQ(format.open != nullptr, c.opens);
        EXPECT_EQ(format.save != nullptr, c.saves);
        // Each key, as an extension, is opened (and saved) as the entry's kind.
        const std::string keys = format.kind.keys;
        ASSERT_FALSE(keys.empty());
        std::size_t at = 0;
        while (at < keys.size()) {
            std::size_t end = keys.find(' ', at);
            if (end == std::string::npos) end = keys.size();
            const std::string ext = "." + keys.substr(at, end - at);
            EXPECT_EQ(OpenFormatOfExtension(ext), &format) << ext;
            EXPECT_EQ(kinds::KindOfExtension(ext), &c.kind) << ext;
            if (c.saves) { EXPECT_EQ(SaveFormatOfExtension(ext), &format) << ext; }
            at = end + 1;
        }
        // Only the archive kinds keep their storage over a save; only the
        // foreign block tables are purged after an open.
        const bool archive = &c.kind == &kinds::kGyz || &c.kind == &kinds::kGys || &c.kind == &kinds::kGyx;
        EXPECT_EQ(format.keepsStorage, archive);
        EXPECT_EQ(format.purgeBlocksAfterOpen, &c.kind == &kinds::kDxf || &c.kind == &kinds::kDwg);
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
    fake.kind = drawing_file_kinds::kJww;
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

// A format the engine gains is one entry: its kind (name and keys), its
// reader and writer.  Its keys are tested after those of the entries before
// it, and the dispatch runs it like any other.
TEST(DrawingFormats, ANewFormatIsOneEntry)
{
    ScopedDrawingFormats keep;
    ScopedOpenSaveSteps steps;
    ScratchFolder dir;
    platform::test::write_text(dir / "plan.plt", "anything");
    auto doc = NewDoc();
    EXPECT_EQ(doc->OnOpenDocument((dir / "plan.plt").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10012);

    DrawingFormatCalls().clear();
    drawing_formats().Add({.kind = {"Plotted", "PLT"},
                           .open =
                               [](CTovwinDoc& d, const char*, const DrawingFileRequest& request) {
                                   DrawingFormatCalls().push_back(std::string("open ") + request.format->kind.name);
                                   d.AddLine(0, 0, 5, 5, 0, 0);
                                   return 1;
                               },
                           .save =
                               [](CTovwinDoc&, const char*, const DrawingFileRequest& request) {
                                   DrawingFormatCalls().push_back("save " + request.extension);
                                   return 1;
                               }});
    ASSERT_EQ(doc->OnOpenDocument((dir / "plan.plt").c_str()), 1);
    EXPECT_GT(doc->m_nUsedCells, 0);
    ASSERT_EQ(doc->OnSaveDocument((dir / "out.Plt").c_str()), 1);
    EXPECT_EQ(DrawingFormatCalls(), (std::vector<std::string>{"open Plotted", "save .PLT"}));
    EXPECT_EQ(OpenFormatOfExtension(".GYPPLT"), drawing_formats().Find(drawing_file_kinds::kGyp.name));
    EXPECT_EQ(SaveFormatOfExtension(".PLTGYZ"), drawing_formats().Find("Plotted"));
}

TEST(DrawingFormats, AMissingEntryOrADriverThatCannotRunGivesItsNumber)
{
    ScopedDrawingFormats keep;
    ScratchFolder dir;
    platform::test::write_text(dir / "plan.jwc", "anything");
    auto doc = NewDoc();
    doc->AddLine(0, 0, 1, 1, 0, 0);

    drawing_formats().Remove(drawing_file_kinds::kJwc.name);
    EXPECT_FALSE(CanOpenDrawingKind(drawing_file_kinds::kJwc.name));
    EXPECT_FALSE(CanSaveDrawingKind(drawing_file_kinds::kJwc.name));
    EXPECT_EQ(doc->OnOpenDocument((dir / "plan.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10012);
    EXPECT_EQ(doc->OnSaveDocument((dir / "out.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20012);

    DrawingFormat stopped;
    stopped.kind = drawing_file_kinds::kJwc;
    stopped.open = [](CTovwinDoc&, const char*, const DrawingFileRequest&) { return 1; };
    stopped.can_open = [] { return false; };
    stopped.openUnavailable = 0x10077;
    stopped.save = [](CTovwinDoc&, const char*, const DrawingFileRequest&) { return 1; };
    stopped.can_save = [] { return false; };
    stopped.saveUnavailable = 0x20077;
    drawing_formats().Add(stopped);
    EXPECT_FALSE(CanOpenDrawingKind(drawing_file_kinds::kJwc.name));
    EXPECT_EQ(doc->OnOpenDocument((dir / "plan.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10077);
    EXPECT_EQ(doc->OnSaveDocument((dir / "out.jwc").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20077);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.jwc"));
}

}  // namespace
