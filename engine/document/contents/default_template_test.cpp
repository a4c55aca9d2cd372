// New drawings start from the default template of the engine's folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/doc_template.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/archive/gyz_files.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;
using platform::test::ScratchFolder;

std::string FileBytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A template: colour 5 red, block "DOOR", a current attribute, paper
// rotated (header byte 744), a print scale.
void WriteTemplate(const std::string& path)
{
    auto t = NewDoc();
    StoreI32LE(t->ColorEntry(5) + color_entry::kDisplay, 0x020000FF);
    SetFixedText(t->ColorEntry(5) + color_entry::kName, 32, "red");
    BlockDefinition& door = t->m_Blocks[0];
    std::memcpy(door.header, "DOOR", 4);
    // Three cells: the line, the end marker and a spare one.
    ASSERT_TRUE(door.cells.Allocate(3));
    door.cells.data()[0].bytes[kCellType] = kPrimLine;
    PrimSetCellCount(door.cells.data(), 1);
    door.cells.data()[1].bytes[kCellType] = kPrimEnd;
    // The used count covers the line but not the marker, which the template copy has to bring
    // along by itself.
    door.SetUsed(1);
    door.SyncCapacity();
    t->m_nBlocks = 1;
    // Colour 7 differs from the 1 that a document without a template shows, so a skipped copy
    // cannot pass unnoticed.
    t->m_CurAttr.color = 7;
    t->m_CurAttr.layer = 9;
    t->m_CurAttr.width = 4;
    t->m_bPaperRotated = 1;
    t->m_dPrintScale = 0.5;
    t->AddLine(0, 0, 1, 1, 0, 0);  // records of the template never travel
    ASSERT_EQ(SaveGyzFile(*t, path.c_str()), 1);
}

// Counts files by prefix in the temporary folder, so a leftover of an earlier run would be counted
// too.
int PrivateCopiesLeft()
{
    int n = 0;
    for (const auto& e : platform::list_matching(platform::private_temp_folder() + "/TOV*")) {
        (void)e;
        ++n;
    }
    return n;
}

TEST(DefaultTemplate, ANewDrawingTakesTheTemplatesSettingsTablesAndBlocks)
{
    ScopedEngineSettings settings;
    ScratchFolder dir;
    engineSettings.m_strEngineFolder = dir.path();
    WriteTemplate(dir / "TovWin.GYZ");  // the name is found ignoring case

    // The template has its paper rotated in both rounds; only the engine setting decides whether
    // the new drawing follows.
    for (int allow744 : {0, 1}) {
        SCOPED_TRACE(allow744);
        engineSettings.m_bTemplatePaperRotated = allow744;
        auto doc = CTovwinDoc::CreateObject();
        ASSERT_EQ(doc->OnNewDocument(), 1);
        EXPECT_EQ(LoadI32LE(doc->ColorEntry(5) + color_entry::kDisplay), 0x020000FF);
        EXPECT_EQ(FixedText(doc->ColorEntry(5) + color_entry::kName, 32), "red");
        ASSERT_EQ(doc->m_nBlocks, 1);
        EXPECT_EQ(doc->m_Blocks[0].Name(), "DOOR");
        EXPECT_EQ(doc->m_Blocks[0].Used(), 1);
        EXPECT_EQ(PrimType(doc->m_Blocks[0].Records()), kPrimLine);
        EXPECT_EQ(doc->m_CurAttr.color, 7);
        EXPECT_EQ(doc->m_CurAttr.layer, 9);
        EXPECT_EQ(doc->m_CurAttr.width, 4);
        EXPECT_EQ(doc->m_bPaperRotated, allow744);
        EXPECT_EQ(doc->m_dPrintScale, 0.5);
        // The template holds a line, so a count above 0 would mean its records came along.
        EXPECT_EQ(doc->m_nUsedCells, 0);
    }
    // The template's own document is gone again.
    EXPECT_EQ(theApp.DocTemplate().DocumentCount(), 0);
    EXPECT_EQ(PrivateCopiesLeft(), 0);
}

TEST(DefaultTemplate, ATemplateOpenAsAUsersDrawingIsReadFromAPrivateCopy)
{
    ScopedEngineSettings settings;
    ScratchFolder dir;
    engineSettings.m_strEngineFolder = dir.path();
    const std::string path = dir / "tovwin.gyz";
    WriteTemplate(path);
    // A companion file beside the drawing, so that the check for leftover copies runs with one
    // present.
    std::ofstream(dir / "tovwin.mml") << "materials";
    const std::string bytes = FileBytesOf(path);
    // Taken before the first open, so the comparisons below cover both the user's open and the
    // template load.
    const auto time = std::filesystem::last_write_time(path);

    CTovwinDoc* user = theApp.DocTemplate().OpenDocumentFile(path.c_str(), 1);
    ASSERT_NE(user, nullptr);
    // Makes sure the load really meets an open file; otherwise the test would pass without using
    // the copy.
    ASSERT_TRUE(theApp.IsDocumentOpen(path.c_str()));
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    EXPECT_EQ(doc->m_Blocks[0].Name(), "DOOR");
    EXPECT_EQ(FileBytesOf(path), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(path), time);
    EXPECT_EQ(PrivateCopiesLeft(), 0);
    EXPECT_EQ(theApp.DocTemplate().DocumentCount(), 1);  // the user's drawing only
    // Closes the drawing, since the document list is shared and another test expects it to be
    // empty.
    user->OnCloseDocument();
}

TEST(DefaultTemplate, WithoutATemplateTheDefaultsStand)
{
    ScopedEngineSettings settings;
    ScratchFolder dir;
    engineSettings.m_strEngineFolder = dir.path();
    // A document made without OnNewDocument supplies the colour entry to compare with.
    auto plain = NewDoc();
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    EXPECT_EQ(std::memcmp(doc->ColorEntry(5), plain->ColorEntry(5), kColorEntryBytes), 0);
    EXPECT_EQ(doc->m_nBlocks, 0);
    EXPECT_EQ(doc->m_CurAttr.color, 1);
    // An explicit path is not replaced by the default one when the file is missing.
    EXPECT_EQ(doc->LoadDefaultTemplate((dir / "missing.gyz").c_str()), 0);
    // A damaged template is left out too.
    std::ofstream(dir / "tovwin.gyz") << "not a drawing";
    // The file exists, so this gets past the path check and has to fail on the opened document or
    // its header.
    EXPECT_EQ(doc->LoadDefaultTemplate(), 0);
    // The colour still being 1 shows that the failed load changed nothing here.
    EXPECT_EQ(doc->m_CurAttr.color, 1);
    EXPECT_EQ(PrivateCopiesLeft(), 0);
}

}  // namespace
