// The export as a whole: the figures and the sheet in their order, the
// drawing at a scale as one figure, group and block figures, and the
// refusals that leave no file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "engine/formats/sxf_export/sxf_write_hooks.h"
#include "platform/text/cp932.h"

namespace sxf_export_test {
namespace {

// Runs whole drawings through the SXF export and checks what comes out: the items in run.written,
// or the result and error codes when no file is left. An export test builds a document in memory
// and calls Export with a name under its own Folder and, where needed, a callback that changes the
// CStepDoc settings before writing. Items are checked in the order written, with assembly type 2
// for a figure and 1 for the sheet. The last test writes nothing: it compares the group names from
// MakeAllGroupNamesUnique with those of a plain walk. This lambda is the callback that sets
// m_nSymbolConv to 0.
auto SxfDrvSheet = [](CStepDoc& s) { s.m_nSymbolConv = 0; };

// A group package (kind 0) around the cells; its name, when given, as its
// long name.
int SxfDrvAddGroup(CTovwinDoc& doc, const std::vector<Cgyz>& members, const char* name)
{
    // The package's count includes its own cell, so a group of one line is a package of 2 followed
    // by the line.
    std::vector<Cgyz> cells{engine_test::Package(0, static_cast<int>(members.size()) + 1)};
    cells.insert(cells.end(), members.begin(), members.end());
    const int i = engine_test::Append(doc, cells);
    // The append can fail with a negative index, which must not reach the naming. A null name
    // leaves the group unnamed, for the export to name.
    if (i >= 0 && name) doc.SetRecordLongNameAt(i, name);
    return i;
}

Cgyz SxfDrvLine(CTovwinDoc& doc, double x1, double y1, double x2, double y2)
{
    // The line is made in a loose cell so that the caller can place it behind a package or in a
    // block definition.
    Cgyz c{};
    doc.MakeLine(&c, x1, y1, x2, y2, 0, 0);
    return c;
}

TEST(SxfWriteDriver, ADrawingAtAScaleIsOneFigurePlacedAtThatScale)
{
    Folder folder;
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    // With the paper's left edge at 100 and a scale of 0.01, the drawing's origin falls at -100 *
    // 0.01 = -1 on the sheet.
    doc->m_dPaperLeft = 100.0;
    doc->m_dPaperTop = 42000.0 + 200.0;
    doc->AddLine(100, 200, 1100, 200, 0, 0);
    const ExportRun run = Export(*doc, folder, "plan.sfc", SxfDrvSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const std::string drawing = platform::utf8_to_cp932("図面");
    // Two items and no more: the line inside the figure, then the sheet's placement of that
    // figure.
    ASSERT_EQ(run.written.items.size(), 2u);
    const Item& line = run.written.items[0];
    EXPECT_EQ(line.assemblyType, 2);
    EXPECT_EQ(line.assemblyName, drawing);
    // Flag 1 belongs to the figure made for the drawing's scale; the block test below expects 4.
    EXPECT_EQ(line.figureFlag, 1);
    // The figure keeps the drawing's coordinates ...
    const auto* l = static_cast<const SxfLine*>(line.feature.get());
    EXPECT_NEAR(l->start_x, 100.0, 1e-9);
    EXPECT_NEAR(l->start_y, 200.0, 1e-9);
    EXPECT_NEAR(l->end_x, 1100.0, 1e-9);
    const Item& place = run.written.items[1];
    EXPECT_EQ(place.assemblyType, 1);
    EXPECT_EQ(place.assemblyName, "plan");  // untitled: the file's name
    ASSERT_EQ(place.kind, "SFIG_LOCATE");
    const auto* p = static_cast<const SxfFigurePlacement*>(place.feature.get());
    EXPECT_EQ(SxfNameView(p->name), drawing);
    // ... and is placed where the drawing's origin lies on the paper, so
    // that the line lies on the sheet where the paper shows it: from the
    // paper's corner (100, 200 - 42000 + paper height / 0.01) at 0.01.
    const double paperBottom = doc->m_dPaperTop - doc->m_dPaperHeight / 0.01;
    EXPECT_NEAR(p->x, -1.0, 1e-9);
    EXPECT_NEAR(p->y, -paperBottom * 0.01, 1e-9);
    // Placement plus scaled coordinate gives the sheet position: -1 + 100 * 0.01 = 0, so the line
    // starts on the paper's left edge.
    EXPECT_NEAR(p->x + l->start_x * p->ratio_x, 0.0, 1e-9);
    EXPECT_NEAR(p->y + l->start_y * p->ratio_y, (200.0 - paperBottom) * 0.01, 1e-9);
    EXPECT_DOUBLE_EQ(p->ratio_x, 0.01);
    EXPECT_DOUBLE_EQ(p->ratio_y, 0.01);
}

TEST(SxfWriteDriver, GroupsAreFiguresInnerFirstAndUnnamedOnesGetNumberedNames)
{
    Folder folder;
    auto doc = Drawing();
    const Cgyz inner[2] = {engine_test::Package(0, 2), SxfDrvLine(*doc, 0, 0, 1, 0)};
    // The outer package counts 4 cells: itself, the inner package, the inner line and its own
    // second line.
    std::vector<Cgyz> outer{engine_test::Package(0, 4), inner[0], inner[1], SxfDrvLine(*doc, 0, 1, 1, 1)};
    const int o = engine_test::Append(*doc, outer);
    doc->SetRecordLongNameAt(o, "outer");
    // The inner package is the cell right behind the outer one, hence o + 1.
    doc->SetRecordLongNameAt(o + 1, "inner");
    SxfDrvAddGroup(*doc, {SxfDrvLine(*doc, 5, 5, 6, 6)}, nullptr);
    SxfDrvAddGroup(*doc, {SxfDrvLine(*doc, 7, 7, 8, 8)}, nullptr);
    SxfDrvAddGroup(*doc, {SxfDrvLine(*doc, 9, 9, 10, 10)}, nullptr);
    const ExportRun run = Export(*doc, folder, "g.sfc", SxfDrvSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    // One name for each run of items of the same figure; a figure split by another one's items
    // would appear twice and fail the comparison.
    std::vector<std::string> figures;
    for (const Item& i : run.written.items)
        if (i.assemblyType == 2 && (figures.empty() || figures.back() != i.assemblyName)) figures.push_back(i.assemblyName);
    EXPECT_EQ(figures, (std::vector<std::string>{"inner", "outer", "SXF_GROUP", "SXF_GROUP(0)", "SXF_GROUP(1)"}));
    // The outer figure places the inner one; the sheet places the outer one.
    bool innerPlaced = false, outerPlaced = false;
    for (const Item& i : run.written.items) {
        if (i.kind != "SFIG_LOCATE") continue;
        const auto* p = static_cast<const SxfFigurePlacement*>(i.feature.get());
        innerPlaced = innerPlaced || (i.assemblyName == "outer" && SxfNameView(p->name) == "inner");
        outerPlaced = outerPlaced || (i.assemblyType == 1 && SxfNameView(p->name) == "outer");
    }
    EXPECT_TRUE(innerPlaced);
    EXPECT_TRUE(outerPlaced);
}

TEST(SxfWriteDriver, OnlyRecordsSxfCannotTakeEndWithoutAFile)
{
    Folder folder;
    auto doc = Drawing();
    doc->AddLine3D(0, 0, 0, 1, 1, 1);
    const double xs[3] = {0, 1, 2}, ys[3] = {0, 1, 0}, zs[3] = {0, 0, 1};
    doc->AddPolyline3D(3, xs, ys, zs, 0);
    const ExportRun run = Export(*doc, folder, "three_d.sfc");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.error, 0x20016);
    EXPECT_FALSE(run.fileWritten);
}

TEST(SxfWriteDriver, AFolderThatCannotBeWrittenEndsWithoutAFile)
{
    Folder folder;
    auto doc = Drawing();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    const ExportRun run = Export(*doc, folder, "missing/plan.sfc");
    EXPECT_EQ(run.result, 0);
    // A target that cannot be written from the start gives 0x20008, while the failing close in the
    // next test gives 0x20001.
    EXPECT_EQ(run.error, 0x20008);
    EXPECT_FALSE(run.fileWritten);
}

TEST(SxfWriteDriver, ACloseThatCannotWriteFailsAndLeavesNoFile)
{
    Folder folder;
    const std::string sub = platform::create_unique_folder(folder.path, "sub");
    ASSERT_FALSE(sub.empty());
    auto doc = Drawing();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    // The hook is a plain function pointer and cannot capture, so the path reaches it through a
    // static.
    static std::string s_gone;
    s_gone = sub;
    sxf_write::g_beforeClose = [](CStepDoc&) { platform::remove_folder_tree(s_gone, true, true); };
    // Export takes a name relative to the folder; the cut drops folder.path and the separator
    // after it.
    const ExportRun run = Export(*doc, folder, sub.substr(folder.path.size() + 1) + "/plan.sfc");
    // The hook is global, so it is cleared before the checks; otherwise later exports would run it
    // too.
    sxf_write::g_beforeClose = nullptr;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.error, 0x20001);
    EXPECT_FALSE(run.fileWritten);
}

TEST(SxfWriteDriver, ABlockUsedTwiceIsOneFigurePlacedTwice)
{
    Folder folder;
    auto doc = Drawing();
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "W1", {SxfDrvLine(*doc, 0, 0, 10, 0)}));
    doc->AddBlockReference("W1", 5, 5, 0, 1, 1, 0);
    // The second reference differs in place, ratios and angle, so the checks on places[1] show
    // values taken from the reference and not from the shared figure.
    doc->AddBlockReference("W1", 50, 5, 0, 2, 3, 90);
    const ExportRun run = Export(*doc, folder, "b.p21", SxfDrvSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    int blockLines = 0;
    std::vector<const SxfFigurePlacement*> places;
    for (const Item& i : run.written.items) {
        if (i.assemblyType == 2 && i.assemblyName == "W1") {
            EXPECT_EQ(i.figureFlag, 4);
            blockLines += i.kind == "LINE";
        }
        if (i.assemblyType == 1 && i.kind == "SFIG_LOCATE") places.push_back(static_cast<const SxfFigurePlacement*>(i.feature.get()));
    }
    // One line although the block is placed twice: its content is written once.
    EXPECT_EQ(blockLines, 1);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_DOUBLE_EQ(places[1]->x, 50);
    EXPECT_DOUBLE_EQ(places[1]->ratio_x, 2);
    EXPECT_DOUBLE_EQ(places[1]->ratio_y, 3);
    EXPECT_NEAR(places[1]->angle, 90, 1e-9);
}

TEST(SxfWriteDriver, TheSaveDispatchWritesSfcAndP21ThroughTheExport)
{
    Folder folder;
    // The capital P21 also checks that the extension is matched without regard to case, and its P
    // selects the mode for reading back.
    for (const char* name : {"d.sfc", "d.P21"}) {
        auto doc = Drawing();
        doc->AddLine(0, 0, 3, 4, 0, 0);
        EXPECT_EQ(SaveSxfDrawing(*doc, folder.File(name).c_str(), 0), 1) << name;
        std::string bytes;
        ASSERT_TRUE(platform::read_file(folder.File(name), bytes));
        Written w;
        ASSERT_TRUE(Read(bytes, std::strchr(name, 'P') ? kSxfAp202Mode : kSxfFeatureMode, w)) << name;
        EXPECT_EQ(w.Count("LINE"), 1) << name;
    }
}

TEST(SxfWriteDriver, TheLevelAndModeAreTheLibrarysWhateverTheSettingsSay)
{
    Folder folder;
    auto doc = Drawing();
    doc->AddLine(0, 0, 1, 1, 0, 0);
    const ExportRun run = Export(*doc, folder, "lv.sfc", [](CStepDoc& s) {
        s.m_nWriteLevel = 1;
        s.m_nWriteMode = 2;
    });
    ASSERT_EQ(run.result, 1) << run.error;
    std::string bytes;
    ASSERT_TRUE(platform::read_file(folder.File("lv.sfc"), bytes));
    EXPECT_NE(bytes.find("level2"), std::string::npos) << bytes.substr(0, 400);
    EXPECT_NE(bytes.find("/*SXF"), std::string::npos);
}

TEST(SxfWriteDriver, ATextOfThreeLinesIsThreeTexts)
{
    Folder folder;
    auto doc = Drawing();
    AddText(*doc, "one\r\ntwo\r\nthree", 10, 10);
    const ExportRun run = Export(*doc, folder, "t3.sfc", SxfDrvSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto texts = run.written.All<SxfText>("TEXT");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::string(SxfNameView(texts[0]->str)), "one");
    EXPECT_EQ(std::string(SxfNameView(texts[2]->str)), "three");
}

}  // namespace
}  // namespace sxf_export_test

namespace sxf_export_test {
namespace {

// The names the groups of a drawing end with, in record order.
std::vector<std::string> SxfDrvGroupNames(CTovwinDoc& doc)
{
    std::vector<std::string> names;
    // The walk steps by each record's cell count and ends at the used cells or at a record of type
    // 255, whichever comes first.
    for (int i = 0; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255; i += PrimCellCount(doc.Records() + i)) {
        if (PrimType(doc.Records() + i) != kPrimPackage) continue;
        char n[kLongNameBufferBytes] = {};
        // A group without a name adds an empty string, so both lists keep one entry for each group
        // visited.
        if (!doc.GetRecordLongNameAt(i, n)) n[0] = 0;
        names.push_back(n);
    }
    return names;
}

std::unique_ptr<CTovwinDoc> SxfDrvGroups(const std::vector<const char*>& names)
{
    auto doc = Drawing();
    for (const char* n : names) SxfDrvAddGroup(*doc, {SxfDrvLine(*doc, 0, 0, 1, 1)}, *n ? n : nullptr);
    return doc;
}

TEST(SxfWriteDriver, TheGroupNameIndexGivesTheNamesOfTheWalkOverEveryGroup)
{
    // Lists that collide in different ways: repeats, names that already look numbered, unnamed
    // groups, and the default name given by hand.
    const std::vector<std::vector<const char*>> cases = {
        {"", "", ""},
        {"A", "A", "A"},
        {"A", "A(0)", "A", ""},
        {"A(0)", "A", "A(0)", "A"},
        {"B", "", "SXF_GROUP", "", "B(0)", "B"},
    };
    for (const auto& names : cases) {
        // Both ways rename in place, so each needs its own copy of the same drawing.
        auto indexed = SxfDrvGroups(names);
        auto walked = SxfDrvGroups(names);
        auto s = CStepDoc::ForDocument(indexed.get(), "g.sfc");
        s->MakeAllGroupNamesUnique();
        // The walk: each group in turn, its candidates tried against every
        // other group.
        auto w = CStepDoc::ForDocument(walked.get(), "g.sfc");
        for (int i = 0; i < walked->m_nUsedCells && PrimType(walked->Records() + i) != 255;
             i += PrimCellCount(walked->Records() + i)) {
            if (PrimType(walked->Records() + i) != kPrimPackage) continue;
            char n[kLongNameBufferBytes] = {};
            // The default name is given only when the group's turn comes, so a later unnamed group
            // does not yet compete for it.
            if (!walked->GetRecordLongNameAt(i, n) || !n[0]) {
                std::strcpy(n, "SXF_GROUP");
                walked->SetRecordLongNameAt(i, n);
            }
            std::string candidate = n;
            // For A, A, A the first group becomes A(0), since two others hold A; the second finds
            // A and A(0) taken and becomes A(1); the third then finds A free and keeps it.
            // Candidates are built from n, so numbers do not pile up.
            for (int k = 0; w->GroupNameTaken(walked.get(), candidate.c_str(), walked.get(), i); ++k) {
                char buffer[300];
                CStepDoc::FormatNumberedName(buffer, n, k);
                candidate = buffer;
            }
            walked->SetRecordLongNameAt(i, candidate.c_str());
        }
        EXPECT_EQ(SxfDrvGroupNames(*indexed), SxfDrvGroupNames(*walked)) << names.size();
    }
}

}  // namespace
}  // namespace sxf_export_test
