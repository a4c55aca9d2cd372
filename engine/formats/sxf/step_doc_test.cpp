// The SXF conversion object: the form chosen by the extension, settings,
// the name helpers, and the current folder that never changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/text/cp932.h"

namespace {

// Exercises the conversion object from two sides. The first tests call its static helpers on plain
// strings and buffers, or construct a CStepDoc directly and look at its members. The later ones
// take an object from ForDocument and run it against files in the test's temporary folder: open
// for write, close, open for read, close. They hold the failure contract as well: a negative
// SxfOpen must leave the document's records, its layer table and the process's current folder
// untouched.
TEST(StepDoc, TheExtensionChoosesTheForm)
{
    EXPECT_EQ(0, CStepDoc::LibraryFlagForPath("C:\\work\\plan.p21"));
    EXPECT_EQ(0, CStepDoc::LibraryFlagForPath("/tmp/PLAN.P21"));
    EXPECT_EQ(1, CStepDoc::LibraryFlagForPath("plan.sfc"));
    EXPECT_EQ(1, CStepDoc::LibraryFlagForPath("plan.SFC"));
    // The dot in the folder name must not count: this path has no extension of its own, and
    // anything but .p21 gives 1.
    EXPECT_EQ(1, CStepDoc::LibraryFlagForPath("p21.folder\\plan"));
}

TEST(StepDoc, DefaultsStandWhenTheProfileHasNoSxfKeys)
{
    CStepDoc s;
    s.LoadSettings();
    EXPECT_EQ(2, s.m_nReadLevel);
    EXPECT_EQ(0, s.m_nReadMode);
    EXPECT_EQ(1, s.m_nFigureConv);
    EXPECT_EQ(0, s.m_bExplodeOneFigure);
    EXPECT_EQ(2, s.m_nFontReplace);
    EXPECT_EQ(0, s.m_bANKHalfWidth);
    EXPECT_EQ(2, s.m_nWriteLevel);
    EXPECT_EQ(1, s.m_nWriteMode);
    EXPECT_EQ(1, s.m_nSymbolConv);
    EXPECT_EQ(0, s.m_bOverlayConv);
    EXPECT_DOUBLE_EQ(1e-5, s.m_dReadTolerance[0]);
    EXPECT_DOUBLE_EQ(1e-11, s.m_dWriteTolerance[1]);
}

TEST(StepDoc, CopyNameLimitedNeverSplitsADoubleByteCharacter)
{
    // Two characters of two bytes each in CP932, so the whole name takes four bytes and a
    // terminator.
    const std::string two = platform::utf8_to_cp932("平面");
    char target[8];
    std::memset(target, 'x', sizeof target);
    // The limit includes the terminator. A limit of 4 leaves three bytes, the second character
    // would need bytes 2 and 3, so it is dropped whole and the length is 2.
    EXPECT_EQ(2, CStepDoc::CopyNameLimited(two.c_str(), target, 4));
    EXPECT_EQ(platform::utf8_to_cp932("平"), std::string(target));
    // The string already ends at index 2; the 'x' fill shows that the byte after the terminator is
    // cleared too.
    EXPECT_EQ(0, target[3]);
    EXPECT_EQ(4, CStepDoc::CopyNameLimited(two.c_str(), target, 5));
    EXPECT_EQ(two, std::string(target));
    // A limit of -1 means no cut.
    EXPECT_EQ(3, CStepDoc::CopyNameLimited("abc", target, -1));
    EXPECT_EQ(3, CStepDoc::CopyNameLimited("abcd", target, 4));
    EXPECT_STREQ("abc", target);
}

TEST(StepDoc, FigurePathsAndNamesAreMadeUnique)
{
    SxfFigureEntry list[3];
    std::strcpy(list[0].path, "C:\\out\\part.gyz");
    std::strcpy(list[1].path, "C:\\OUT\\PART(0).gyz");
    char path[260] = "c:\\out\\Part.gyz";
    // Paths are compared without regard to case. Part.gyz meets the first entry and Part(0).gyz
    // the second, so the counter reaches 1, while the spelling of the caller's own path is kept.
    CStepDoc::MakeUniqueFigurePath(path, list, 2);
    EXPECT_STREQ("c:\\out\\Part(1).gyz", path);
    char fresh[260] = "c:\\out\\other.gyz";
    CStepDoc::MakeUniqueFigurePath(fresh, list, 2);
    EXPECT_STREQ("c:\\out\\other.gyz", fresh);

    std::strcpy(list[0].name, "A");
    std::strcpy(list[1].name, "A");
    std::strcpy(list[2].name, "A(0)");
    for (SxfFigureEntry& e : list) e.kind = 1;
    // The first clash appends (0), the second (1) after it.
    EXPECT_EQ(1, CStepDoc::MakeUniqueFigureNames(list, 3));
    // Entry 0 is the one renamed: "A" meets entry 1 and becomes "A(0)", which meets entry 2. The
    // suffix is added to the name reached so far, not to the original one.
    EXPECT_STREQ("A(0)(1)", list[0].name);
    EXPECT_STREQ("A", list[1].name);
    EXPECT_STREQ("A(0)", list[2].name);
}

TEST(StepDoc, CharacterGapsCountTheFirstLine)
{
    int s = 0, d = 0, sg = 0, dg = 0;
    // Only "ab平" counts, as the line break ends the count before "zz". Its three characters have
    // two gaps between them, both counted as single-byte ones.
    EXPECT_EQ(1, CStepDoc::CountCharacterGaps(platform::utf8_to_cp932("ab平\r\nzz").c_str(), &s, &d, &sg, &dg));
    EXPECT_EQ(2, s);
    EXPECT_EQ(1, d);
    EXPECT_EQ(2, sg);
    EXPECT_EQ(0, dg);
    // An empty text must also reset the counters, which still hold the values of the call above.
    EXPECT_EQ(0, CStepDoc::CountCharacterGaps("", &s, &d, &sg, &dg));
    EXPECT_EQ(0, s + d + sg + dg);
}

TEST(StepDoc, SamePointsAndAnglesUseTheWriteTolerances)
{
    CStepDoc s;
    // The tolerance holds for each axis by itself: this point lies about 1.4e-5 away, yet neither
    // axis differs by more than 1e-5.
    EXPECT_EQ(1, s.IsSamePoint(0, 0, 1e-5, -1e-5));
    EXPECT_EQ(0, s.IsSamePoint(0, 0, 1.1e-5, 0));
    EXPECT_EQ(1, s.IsSameAngle(1.0, 1.0 + 1e-11));
    EXPECT_EQ(0, s.IsSameAngle(1.0, 1.0 + 2e-11));
}

TEST(StepDoc, ReservingCellsGrowsTheTargetDocument)
{
    auto doc = engine_test::NewDoc(3000);
    ASSERT_TRUE(doc);
    CStepDoc s;
    s.m_pTargetDoc = doc.get();
    const int before = doc->Capacity();
    EXPECT_EQ(1, s.ReserveTargetCells(before - 1000));
    // Growth is the larger of half the capacity and the request plus 5000. From a capacity of 3000
    // the request would be 2000 and the growth max(1500, 7000), giving 10000.
    EXPECT_EQ(before + std::max(before / 2, before - 1000 + 5000), doc->Capacity());
    const int now = doc->Capacity();
    EXPECT_EQ(1, s.ReserveTargetCells(10));
    EXPECT_EQ(now, doc->Capacity());
}

// The process's current folder stays where it was, whatever happens.
TEST(StepDoc, TheCurrentFolderNeverChanges)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string folder = ::testing::TempDir();
    auto doc = engine_test::NewDoc();
    for (const char* name : {"folder_check.sfc", "folder_check.p21"}) {
        const std::string path = folder + "/" + name;
        auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
        ASSERT_TRUE(s);
        ASSERT_EQ(1, s->OpenSxfForWrite(path.c_str()));
        EXPECT_EQ(before, std::filesystem::current_path());
        EXPECT_EQ(1, s->CloseSxf());
        EXPECT_EQ(before, std::filesystem::current_path());
        // Reads back the file just written, so a successful open is covered for both forms.
        EXPECT_GE(s->SxfOpen(path.c_str(), 0, 1e-5, 1e-11, 0, 2, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(before, std::filesystem::current_path());
        s->SxfClose();
        // Failures: a missing file, a folder that cannot be written.
        EXPECT_LT(s->SxfOpen((folder + "/missing.sfc").c_str(), 0, 1e-5, 1e-11, 0, 2, 0, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(before, std::filesystem::current_path());
        // Opening for write succeeds even in a folder that does not exist. The failure comes out
        // at CloseSxf, so a caller has to check the result of the close.
        ASSERT_EQ(1, s->OpenSxfForWrite((folder + "/no_such_folder/x.sfc").c_str()));
        EXPECT_EQ(0, s->CloseSxf());
        EXPECT_EQ(before, std::filesystem::current_path());
    }
}

// A refused file: the open fails with the line in its message and the
// document keeps its records and tables.
TEST(StepDoc, ARefusedFileLeavesTheDocumentAsItWas)
{
    const std::string header =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
        "FILE_NAME('a.sfc','t',(''),(''),'v','s','');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
    // Three ways to break off: a section without its end, a string that is never closed, and a
    // record cut in the middle of its arguments.
    const char* const bodies[] = {
        "/*SXF\n#10 = layer_feature(\\'L\\','1')\nSXF*/\n",  // no ENDSEC;
        "#10=LINE('a);\nENDSEC;\nEND-ISO-10303-21;\n",
        "#5=LINE(1,2",
    };
    auto doc = engine_test::NewDoc();
    // One line record gives the document something that a refused import could damage.
    engine_test::Append(*doc, {engine_test::Cell(kPrimLine)});
    std::vector<uint8_t> layers(doc->LayerEntry(0), doc->LayerEntry(0) + kLayerEntryBytes * kLayerCount);
    const int used = doc->m_nUsedCells;
    for (const char* body : bodies) {
        const std::string path = ::testing::TempDir() + "/refused.sfc";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before SxfOpen reads it.
        std::ofstream(path, std::ios::binary) << header << body;
        auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
        ASSERT_EQ(1, s->AllocImportTables());
        EXPECT_LT(s->SxfOpen(path.c_str(), 0, 1e-5, 1e-11, 0, 2, 0, nullptr, nullptr, nullptr), 0) << body;
        EXPECT_EQ(0, s->ReadTables());
        char feature[257], text[257];
        int number = 0;
        EXPECT_GT(s->SxfPopMsg(feature, &number, text), 1);
        EXPECT_NE(std::string::npos, platform::cp932_to_utf8(text).find("行目")) << platform::cp932_to_utf8(text);
        EXPECT_EQ(used, doc->m_nUsedCells);
        EXPECT_EQ(0, std::memcmp(layers.data(), doc->LayerEntry(0), layers.size()));
    }
}

}  // namespace
