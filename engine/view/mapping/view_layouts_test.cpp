/*
 * Checks how layouts travel between a document and its view once InstallEngineView has filled the
 * hooks. One test follows a stored window through ApplyLayoutToView and back through
 * ReadViewIntoLayout, the other switches from the model to a layout and returns. Each keeps a
 * ScopedEngineNeighbours around the installation and creates its document afterwards, since a
 * document gets its view only from hooks that are already in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"

namespace {

int AddA3(CTovwinDoc& doc, int number)
{
    // Window centre (50, 60), 300 x 400: a diagonal of 500.
    return doc.AddLayout(&number, "sheet", 2, 4, 0, 0, 0, 5, 7, 1, 2, 0, 0, 8, 9, 25, 35, 1, 2, 50, 60, 300, 400);
}

TEST(ViewLayouts, ALayoutShowsItsStoredDiagonalWithTheDevicesAspect)
{
    // Declared before the document and so destroyed after it, which leaves the view's hooks in
    // place while the document is taken down.
    ScopedEngineNeighbours hooks;
    InstallEngineView();
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc && doc->m_pView);
    doc->InitLayoutLimits();
    ASSERT_EQ(AddA3(*doc, 4), 4);
    CTovwinView& v = *doc->m_pView;
    // The device size has to be set before the layout is applied, because the window takes its
    // proportions from it.
    v.SetViewPort(0, 0, 800, 600);  // a device diagonal of 1000
    doc->ApplyLayoutToView(&v, 4);
    EXPECT_EQ(v.m_nLayoutNo, 4);
    EXPECT_EQ(v.IsLayoutView(), 1);
    EXPECT_STREQ(v.m_szLayoutName, "sheet");
    EXPECT_EQ(v.m_dLayoutPaperWidth, 420);
    EXPECT_EQ(v.m_dLayoutScale, 1);
    EXPECT_EQ(v.m_dLayoutTextFactor, 2);
    EXPECT_EQ(v.m_dGrid[0], 25);
    EXPECT_EQ(v.m_bWorkPlaneSnap, 1);  // flag bit 1
    EXPECT_DOUBLE_EQ(v.m_dWinCenterX, 50);
    EXPECT_DOUBLE_EQ(v.m_dWinCenterY, 60);
    EXPECT_DOUBLE_EQ(v.m_dWinWidth, 400);
    EXPECT_DOUBLE_EQ(v.m_dWinHeight, 300);
    EXPECT_DOUBLE_EQ(std::hypot(v.m_dWinWidth, v.m_dWinHeight), 500);

    // The view's state read back into an entry.
    v.ComputeWindow(0, 0, 80, 60, 0);
    doc->ReadViewIntoLayout(&v, 4);
    EXPECT_EQ(doc->m_Layouts[4].window[2], 80);
    EXPECT_EQ(doc->m_Layouts[4].window[3], 60);
    // Bit 1 is set from the work-plane snap, and bit 0 is clear because the layout flag is 0.
    EXPECT_EQ(doc->m_Layouts[4].flags & 0x03, 0x02);

    // A device without a size keeps its window.
    CTovwinView bare;
    bare.SetViewPort(0, 0, 0, 0);
    // The window keeps its width of 1, but the layout number is already taken over.
    bare.ShowLayout(doc->m_Layouts[4]);
    EXPECT_EQ(bare.m_dWinWidth, 1);
    EXPECT_EQ(bare.m_nLayoutNo, 4);
}

TEST(ViewLayouts, SwitchingToALayoutAndBackKeepsTheModel)
{
    ScopedEngineNeighbours hooks;
    InstallEngineView();
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    ASSERT_EQ(AddA3(*doc, 2), 2);
    doc->AllocLayoutSlots();
    CTovwinView& v = *doc->m_pView;
    v.SetViewPort(0, 0, 800, 600);
    // This window is 800 x 600 like the device, so no fitting to the device's proportions can
    // change it and its centre (300, 200) and width can be compared exactly after the return.
    v.SetWindow(-100, -100, 700, 500, 0);
    // The scale and the paper top differ from the layout's 1 and 304, so the checks after the
    // switch back show that the model's own values were restored.
    doc->m_dScale = 0.02;
    doc->m_dPaperTop = 21000;
    doc->BuildPaperFrame();
    // The return value is the number that was active before the call: 0 here, 2 on the way back.
    EXPECT_EQ(doc->SwitchLayout(2, &v), 0);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 2);
    EXPECT_EQ(doc->m_dScale, 1);
    EXPECT_EQ(doc->m_dPaperTop, 297 + 7);
    EXPECT_EQ(v.m_nLayoutNo, 2);
    EXPECT_EQ(doc->SwitchLayout(0, &v), 2);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 0);
    EXPECT_EQ(doc->m_dScale, 0.02);
    EXPECT_EQ(doc->m_dPaperTop, 21000);
    EXPECT_EQ(v.m_nLayoutNo, 0);
    EXPECT_DOUBLE_EQ(v.m_dWinCenterX, 300);
    EXPECT_DOUBLE_EQ(v.m_dWinWidth, 800);
    // A negative number only stores the view.
    EXPECT_EQ(doc->SwitchLayout(-1, &v), 0);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 0);
}

}  // namespace
