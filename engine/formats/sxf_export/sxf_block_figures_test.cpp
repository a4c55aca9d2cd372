// Block definitions written as SXF composite figures whatever the drawing
// they came from: names longer than a block header holds, members of width
// 0 (a jww drawing's definitions keep it) and the real jww drawings with
// blocks of the shared samples, saved through the document's save and read
// back.  What the file layer refuses is told by the save notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/jww/jww_test_support.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "engine/records/style_tables.h"

namespace sxf_export_test {
namespace {

Cgyz SxfBfLine(double x, int width)
{
    Cgyz l{};
    engine_test::NewDoc()->MakeLine(&l, x, 0, x + 100, 0, 0, 0);
    PrimSetLineWidth(width, &l);
    return l;
}

// The features of the figures of flag 4 (block definitions) by kind.
int SxfBfInBlocks(const Written& w, const char* kind)
{
    int n = 0;
    for (const Item& i : w.items) n += i.assemblyType == 2 && i.figureFlag == 4 && i.kind == kind;
    return n;
}

TEST(SxfBlockFigures, ABlockOfALongNameIsWrittenAndPlaced)
{
    Folder folder;
    auto doc = Drawing();
    const std::string name = "sqr-circle-blocks@@SfigorgFlag@@4_0";  // longer than a header's name
    ASSERT_TRUE(engine_test::DefineBlock(*doc, name.c_str(), {SxfBfLine(0, 1)}));
    doc->AddBlockReference(name.c_str(), 500, 500, 0, 1, 1, 0);
    const ExportRun run = Export(*doc, folder, "long.sfc");
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(SxfBfInBlocks(run.written, "LINE"), 1);
    int placed = 0;
    for (const SxfFigurePlacement* p : run.written.All<SxfFigurePlacement>("SFIG_LOCATE"))
        placed += SxfNameView(p->name) == name;
    EXPECT_EQ(placed, 1);
}

// Two block names that differ only in the second byte of a double-byte
// character (CP932 83 41 and 83 61, which ASCII case would fold together)
// are two figures, each placed by its own references, in sfc and p21.
TEST(SxfBlockFigures, NamesThatDifferInsideADoubleByteCharacterAreTwoFigures)
{
    const std::string a = "\x95\x94\x95\x69\x83\x41";  // 部品ア
    const std::string b = "\x95\x94\x95\x69\x83\x61";  // 部品ヂ
    for (const char* file : {"pair.sfc", "pair.p21"}) {
        SCOPED_TRACE(file);
        Folder folder;
        auto doc = Drawing();
        ASSERT_TRUE(engine_test::DefineBlock(*doc, a.c_str(), {SxfBfLine(0, 1)}));
        ASSERT_TRUE(engine_test::DefineBlock(*doc, b.c_str(), {SxfBfLine(0, 1), SxfBfLine(300, 1)}));
        doc->AddBlockReference(a.c_str(), 100, 100, 0, 1, 1, 0);
        doc->AddBlockReference(b.c_str(), 500, 100, 0, 1, 1, 0);
        const ExportRun run = Export(*doc, folder, file);
        ASSERT_EQ(run.result, 1) << run.error;
        std::vector<std::string> placed;
        for (const SxfFigurePlacement* p : run.written.All<SxfFigurePlacement>("SFIG_LOCATE"))
            if (SxfNameView(p->name) != "\x90\x7d\x96\xca") placed.emplace_back(SxfNameView(p->name));  // 図面: the sheet's
        EXPECT_EQ(placed, (std::vector<std::string>{a, b}));
        int linesOfA = 0, linesOfB = 0;
        for (const Item& i : run.written.items) {
            if (i.assemblyType != 2 || i.figureFlag != 4 || i.kind != "LINE") continue;
            linesOfA += i.assemblyName == a;
            linesOfB += i.assemblyName == b;
        }
        EXPECT_EQ(linesOfA, 1);
        EXPECT_EQ(linesOfB, 2);
    }
}

// Width 0 is the only width of the drawing: its members still go out.
TEST(SxfBlockFigures, MembersOfWidthZeroAreWrittenWithTheWidthTheyHold)
{
    Folder folder;
    auto doc = Drawing();
    StoreU16LE(doc->WidthEntry(0) + width_entry::kValue, 18);
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "W0", {SxfBfLine(0, 0), SxfBfLine(200, 0)}));
    doc->AddBlockReference("W0", 500, 500, 0, 1, 1, 0);
    const ExportRun run = Export(*doc, folder, "w0.sfc");
    ASSERT_EQ(run.result, 1) << run.error;
    ASSERT_EQ(SxfBfInBlocks(run.written, "LINE"), 2);
    EXPECT_EQ(run.written.tableEntries[kSxfLineWidth], 1);
    // Beside a written width of the same value, width 0 takes its number.
    Folder again;
    auto two = Drawing();
    StoreU16LE(two->WidthEntry(0) + width_entry::kValue, 25);
    StoreU16LE(two->WidthEntry(3) + width_entry::kValue, 25);
    ASSERT_TRUE(engine_test::DefineBlock(*two, "W0", {SxfBfLine(0, 0)}));
    two->AddBlockReference("W0", 500, 500, 0, 1, 1, 0);
    two->AddLine(0, 0, 10, 10, 0, 0);
    PrimSetLineWidth(3, two->Records() + two->m_nRecordCount - 1);
    const ExportRun shared = Export(*two, again, "w0.p21");
    ASSERT_EQ(shared.result, 1) << shared.error;
    EXPECT_EQ(shared.written.tableEntries[kSxfLineWidth], 1);
    EXPECT_EQ(SxfBfInBlocks(shared.written, "LINE"), 1);
}

// What the layer refuses is left out with the save notice; a drawing it
// takes whole is saved without one.
TEST(SxfBlockFigures, RefusedRecordsSetTheSaveNotice)
{
    Folder folder;
    auto doc = Drawing();
    AddText(*doc, "short", 0, 0);
    ASSERT_EQ(doc->OnSaveDocument(folder.File("ok.sfc").c_str()), 1);
    EXPECT_EQ(doc->m_nSaveNotice, 0);
    AddText(*doc, std::string(300, 'x'), 0, 10);  // stored longer than a feature's text holds
    ASSERT_EQ(doc->OnSaveDocument(folder.File("cut.sfc").c_str()), 1);
    EXPECT_EQ(doc->m_nSaveNotice & kSaveNoticeLeftOut, kSaveNoticeLeftOut);
}

struct SxfBfSample {
    const char* file;
    int lines, circles, figures;  // in the block figures (the definitions)
};

// The jww drawings with blocks: every definition a figure with its members,
// every reference a placement, and nothing left out.
TEST(SxfBlockFigures, TheBlocksOfRealJwwDrawingsKeepTheirGeometry)
{
    const std::string samples = jww_test::SamplesFolder();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout";
    const SxfBfSample cases[] = {
        {"ezjww_block_2blocks.jww", 2, 2, 2},
        {"ezjww_block_3blocks.jww", 4, 2, 1},
        {"ezjww_block_sqr-circle-blocks.jww", 4, 1, 1},
        {"ezjww_block_out1_in2.jww", 2, 0, 1},
    };
    for (const SxfBfSample& c : cases) {
        for (const char* ext : {".sfc", ".p21"}) {
            SCOPED_TRACE(std::string(c.file) + ext);
            Folder folder;
            auto doc = engine_test::NewDoc();
            ASSERT_EQ(doc->OnOpenDocument((samples + "/" + c.file).c_str()), 1) << doc->m_nLastError;
            const std::string out = folder.File(std::string("plan") + ext);
            ASSERT_EQ(doc->OnSaveDocument(out.c_str()), 1) << doc->m_nLastError;
            EXPECT_EQ(doc->m_nSaveNotice, 0);
            std::string bytes;
            ASSERT_TRUE(platform::read_file(out, bytes));
            Written w;
            ASSERT_TRUE(Read(bytes, std::string(ext) == ".p21" ? kSxfAp202Mode : kSxfFeatureMode, w));
            EXPECT_EQ(SxfBfInBlocks(w, "LINE"), c.lines);
            EXPECT_EQ(SxfBfInBlocks(w, "CIRCLE"), c.circles);
            std::vector<std::string> names;
            for (const Item& i : w.items)
                if (i.assemblyType == 2 && i.figureFlag == 4 &&
                    std::find(names.begin(), names.end(), i.assemblyName) == names.end())
                    names.push_back(i.assemblyName);
            EXPECT_EQ(static_cast<int>(names.size()), c.figures);
        }
    }
}

}  // namespace
}  // namespace sxf_export_test
