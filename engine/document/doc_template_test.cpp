/*
 * Tests the reset of a document to the defaults of a new drawing, the template that makes, lists
 * and closes documents, and the freeing of a document that is inside a layout. Allocation failures
 * are forced one after another to show that a reset answers 0 and that the template keeps no
 * half-made document. Documents from the template are raw pointers that end by OnCloseDocument or
 * delete, while the others are held by smart pointers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/doc_template.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/archive/gyz_files.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Cell;
using engine_test::ForEachFailingAllocation;

std::string HexOf(const char* text)
{
    return engine_test::Hex(text, std::strlen(text));
}

TEST(DocumentReset, ANewDrawingHasTheDefaultsOfAnEmptyDrawing)
{
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->OnNewDocument(), 1);
    const CurrentAttribute& a = doc->m_CurAttr;
    EXPECT_EQ(a.layer, 1);
    EXPECT_EQ(a.layout, 0);
    EXPECT_EQ(a.color, 1);
    EXPECT_EQ(a.ltype, 1);
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.group, 1);
    EXPECT_EQ(a.fill, 0);
    EXPECT_EQ(doc->m_dPaperWidth, 594.0);
    EXPECT_EQ(doc->m_dPaperHeight, 420.0);
    EXPECT_EQ(doc->m_dScale, 0.01);
    // Drawing sizes are paper sizes divided by the scale: 420 / 0.01 = 42000, and 594 / 0.01 =
    // 59400 for the width below.
    EXPECT_EQ(doc->m_dPaperTop, 42000.0);
    const double area[4] = {0, 0, 59400, 42000};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(doc->m_PaperRect[k], area[k]) << k;
    // The extents are the paper frame: minimum x, y, z, maximum x, y, z.
    const double extents[6] = {0, 0, 0, 59400, 42000, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(doc->m_dExtents[k], extents[k]) << k;
    EXPECT_EQ(doc->Capacity(), 3000);
    EXPECT_EQ(doc->m_nUsedCells, 0);
    // An empty drawing still holds an end record, which marks where the records stop.
    EXPECT_EQ(PrimType(doc->Records()), kPrimEnd);
    EXPECT_EQ(doc->m_nLayoutLimit, 127);
    EXPECT_EQ(doc->m_nLayoutLimit2, 127);
    EXPECT_EQ(doc->m_nActiveLayout, 0);
    EXPECT_EQ(doc->m_bMeasureByView, 1);
    EXPECT_EQ(doc->m_bKinsoku, 1);
    EXPECT_EQ(doc->BlockCapacity(), 100);
    EXPECT_EQ(doc->HatchPatternCapacity(), 100);
    EXPECT_TRUE(doc->m_pRootStorage);
    // The paper outline: four lines round the paper, then the end.
    EXPECT_EQ(PrimType(&doc->m_PaperFrame[0]), kPrimLine);
    // The second outline line ends at the corner opposite the origin, at full width and height.
    EXPECT_EQ(CellF64(&doc->m_PaperFrame[1], 32), 59400.0);
    EXPECT_EQ(CellF64(&doc->m_PaperFrame[1], 40), 42000.0);
    EXPECT_EQ(PrimType(&doc->m_PaperFrame[4]), kPrimEnd);
    // Layout entries start with scales 1 and grid spacings 10.
    EXPECT_EQ(doc->m_Layouts[5].plotScale, 1.0);
    EXPECT_EQ(doc->m_Layouts[5].grid[2], 10.0);
    EXPECT_EQ(doc->m_Layouts[5].number, 0);
}

TEST(DocumentReset, TheKinsokuSetsAreTheirShiftJisTexts)
{
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc);
    // The bytes of the two texts in code page 932, made by an independent
    // encoder.
    EXPECT_EQ(std::strlen(doc->m_szKinsokuHead), 82u);
    EXPECT_EQ(HexOf(doc->m_szKinsokuHead),
              "2125292C2E3A3B3F5D7D818B8166816881F1818C818D818E8141814281588172817481768178817A816C814A814B"
              "8154815581458152815381498193816A81438144814681478148816E8170A1A3A4A5DEDF");
    EXPECT_EQ(std::strlen(doc->m_szKinsokuTail), 32u);
    EXPECT_EQ(static_cast<uint8_t>(doc->m_szKinsokuTail[3]), 0x5C);
    EXPECT_EQ(HexOf(doc->m_szKinsokuTail), "24285B5C7B8165816781718173817581778179816B81908169816D816FA2818F");
    // Both modes get values other than 0 first, so the zeros below can only come from the reset.
    doc->m_nKinsokuHeadMode = 3;
    doc->m_nKinsokuTailMode = 4;
    ASSERT_EQ(doc->ResetDocument(100), 1);
    EXPECT_EQ(doc->m_nKinsokuHeadMode, 0);
    EXPECT_EQ(doc->m_nKinsokuTailMode, 0);
}

TEST(DocumentReset, AFailedAllocationFailsTheResetAndTheNewDrawing)
{
    // The three functions make a document, run the step under test and check the outcome, here
    // once for each allocation that is made to fail.
    const int runs = ForEachFailingAllocation(
        [] { return CTovwinDoc::CreateObject(); }, [](CTovwinDoc& doc) { return doc.ResetDocument(500) == 1; },
        [](CTovwinDoc&, bool) {});
    EXPECT_GE(runs, 4);  // header, records, blocks, hatch patterns
    ForEachFailingAllocation(
        [] { return CTovwinDoc::CreateObject(); }, [](CTovwinDoc& doc) { return doc.OnNewDocument() == 1; },
        [](CTovwinDoc& doc, bool ok) {
            // Only a successful run has a capacity to check.
            if (!ok) return;
            EXPECT_EQ(doc.Capacity(), 3000);
        });
    // Each failing reset really answers 0.
    for (int n = 1; n <= 4; ++n) {
        // The document is made before the failure is armed, so n counts only the allocations of
        // the reset itself.
        auto doc = CTovwinDoc::CreateObject();
        {
            engine_test::FailingAllocation failing(n);
            EXPECT_EQ(doc->ResetDocument(500), 0) << n;
        }
        // The same document, whose reset has just failed, is used again: a new drawing on it must
        // fail cleanly too.
        engine_test::FailingAllocation failing(n);
        EXPECT_EQ(doc->OnNewDocument(), 0) << n;
    }
}

TEST(DocumentTemplate, NewDrawingsAreNumberedAndOpenedOnesAreNot)
{
    platform::test::ScratchFolder dir;
    const std::string plan = dir / "plan.gyx";
    {
        // The file is saved from a document outside the template, so it does not show up in the
        // counts below.
        auto saved = engine_test::NewDoc();
        saved->AddLine(0, 0, 10, 10, 0, 0);
        ASSERT_EQ(SaveGyxFile(*saved, plan.c_str()), 1);
    }
    CTovDocTemplate t;
    CTovwinDoc* first = t.OpenDocumentFile(nullptr, 1);
    ASSERT_TRUE(first);
    CTovwinDoc* opened = t.OpenDocumentFileEx(plan.c_str(), 1, 0, 4);
    ASSERT_TRUE(opened);
    // A failed opening must leave neither a list entry nor a used number; the count of 3 and the
    // title TOVWIN2 below depend on it.
    EXPECT_EQ(t.OpenDocumentFile((dir / "missing.gyz").c_str(), 1), nullptr);
    CTovwinDoc* second = t.OpenDocumentFile(nullptr, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->GetTitle(), "TOVWIN1");
    EXPECT_EQ(second->GetTitle(), "TOVWIN2");
    // Only the two drawings without a path count, not the opened file.
    EXPECT_EQ(t.m_nUntitledCount, 2);
    EXPECT_EQ(first->m_bEmbedded, 0);
    EXPECT_EQ(second->m_bEmbedded, 1);  // not made visible
    EXPECT_EQ(opened->GetPathName(), plan);
    EXPECT_EQ(opened->GetTitle(), "plan.gyx");
    EXPECT_EQ(opened->m_nAuxKind, 4);
    // An opened file gets room for 10000 cells, where a new drawing has 3000.
    EXPECT_EQ(opened->Capacity(), 10000);
    ASSERT_EQ(t.DocumentCount(), 3);

    // The list in order of making; a null position is refused.
    DocPosition pos = t.GetFirstDocPosition();
    EXPECT_EQ(t.GetNextDoc(pos), first);
    EXPECT_EQ(t.GetNextDoc(pos), opened);
    EXPECT_EQ(t.GetNextDoc(pos), second);
    // After the last document the position is 0, and using it once more must throw instead of
    // starting again.
    EXPECT_EQ(pos, 0);
    EXPECT_THROW(t.GetNextDoc(pos), std::invalid_argument);

    // Closing a document of the template ends it and takes it off the list.
    opened->OnCloseDocument();
    EXPECT_EQ(t.DocumentCount(), 2);
    EXPECT_EQ(second->m_pTemplate, &t);
    // Deleting directly, without closing, must take the document off the list as well.
    delete second;
    EXPECT_EQ(t.DocumentCount(), 1);
    first->OnCloseDocument();
    EXPECT_EQ(t.DocumentCount(), 0);
}

TEST(DocumentTemplate, ANewDrawingThatCannotBeMadeLeavesNothing)
{
    CTovDocTemplate t;
    int failures = 0;
    // Each pass lets a later allocation fail until a drawing is made. The same template serves all
    // passes, so anything left by one failure would show in the counts.
    for (int n = 1; n <= 6; ++n) {
        engine_test::FailingAllocation failing(n);
        CTovwinDoc* doc = t.OpenDocumentFile(nullptr, 1);
        if (doc) {
            doc->OnCloseDocument();
            break;
        }
        ++failures;
        EXPECT_EQ(t.DocumentCount(), 0);
        // The number is still free, so the first drawing that succeeds would be TOVWIN1.
        EXPECT_EQ(t.m_nUntitledCount, 0);
    }
    EXPECT_GE(failures, 5);  // the document, then each block of its reset
}

TEST(DocumentTemplate, ADocumentOutlivingItsTemplateForgetsIt)
{
    CTovwinDoc* doc = nullptr;
    {
        CTovDocTemplate t;
        doc = t.OpenDocumentFile(nullptr, 1);
        ASSERT_TRUE(doc);
    }
    // The template's destructor has cleared the pointer, so the delete below does not reach into a
    // destroyed object.
    EXPECT_EQ(doc->m_pTemplate, nullptr);
    delete doc;  // no template to tell
}

TEST(DocumentTemplate, TheApplicationHoldsOneTemplate)
{
    CTovDocTemplate& t = theApp.DocTemplate();
    // The application's template is shared by the whole process and may have numbered drawings
    // already, so the title is checked against the count found here.
    const int before = t.m_nUntitledCount;
    CTovwinDoc* doc = t.OpenDocumentFile(nullptr, 1);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetTitle(), "TOVWIN" + std::to_string(before + 1));
    EXPECT_EQ(doc->m_pTemplate, &theApp.DocTemplate());
    doc->OnCloseDocument();
    EXPECT_EQ(engineSettings.m_nAperture, 15);
}

TEST(DocumentTemplate, AnEmptyPathClearsPathAndTitle)
{
    auto doc = engine_test::NewDoc();
    // The title is taken from the last part of the path.
    doc->SetPathName("/drawings/site/plan.gyx");
    EXPECT_EQ(doc->GetTitle(), "plan.gyx");
    doc->SetPathName("");
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->GetTitle(), "");
    // A title is set again so that its clearing by a null path can be seen.
    doc->SetTitle("x");
    doc->SetPathName(nullptr);
    EXPECT_EQ(doc->GetTitle(), "");
    // A file that is not there cannot be opened.
    EXPECT_EQ(doc->OnOpenDocument("plan.gyz"), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10009);
}

TEST(DocumentLayouts, DestroyingADocumentInALayoutFreesEveryArrayOnce)
{
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    int number = 3;
    ASSERT_EQ(doc->AddLayout(&number, "A3", 0, 4, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0), 3);
    Cgyz line = Cell(kPrimLine);
    // The layout number in the record decides which layout MoveAllLayoutRecords moves it to.
    PrimSetLayoutNo(3, &line);
    ASSERT_GE(doc->AppendRecords(1, &line), 0);
    // The order matters: the slots must exist before records are moved into them, and the move
    // comes before entering, so that layout 3 already holds its line.
    doc->AllocLayoutSlots();
    doc->MoveAllLayoutRecords();
    ASSERT_EQ(doc->EnterLayout(3), 0);
    EXPECT_EQ(doc->m_nActiveLayout, 3);
    // Records() now gives the layout's own array, which starts with the moved line.
    EXPECT_EQ(PrimType(doc->Records()), kPrimLine);
    ASSERT_GE(doc->AppendRecords(1, &line), 0);
    // The document is destroyed while layout 3 is active, so both the active array and the one set
    // aside for the drawing have to be freed, each exactly once.
    doc.reset();  // the sanitizer reports a double or missing free

    // Closing a template's document inside a layout ends it the same way.
    CTovDocTemplate t;
    CTovwinDoc* opened = t.OpenDocumentFile(nullptr, 1);
    ASSERT_TRUE(opened);
    // AddLayout takes the number by address, so it is set again before the second call.
    number = 3;
    opened->AddLayout(&number, "A3", 0, 4, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0);
    // The new drawing has no records, so nothing needs moving before the layout is entered.
    opened->AllocLayoutSlots();
    ASSERT_EQ(opened->EnterLayout(3), 0);
    ASSERT_GE(opened->AppendRecords(1, &line), 0);
    opened->OnCloseDocument();
    EXPECT_EQ(t.DocumentCount(), 0);
}

}  // namespace
