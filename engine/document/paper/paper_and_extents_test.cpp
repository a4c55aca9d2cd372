/*
 * Checks scale fitting, paper size choice, the extents and the stack of paper settings on fresh
 * documents. The tests set the paper, scale and extents fields directly, call one operation and
 * compare the fields it leaves behind. Results that pass through a division by the scale or a
 * power of ten are compared with a tolerance, others exactly.
 */
#include <gtest/gtest.h>

#include "engine/document/record_test_support.h"

namespace {

using engine_test::NewDoc;

// The box starts at 0, so the maximum corner is also the size of the drawing.
void SetExtents(CTovwinDoc& doc, double w, double h)
{
    const double e[6] = {0, 0, 0, w, h, 0};
    std::copy(e, e + 6, doc.m_dExtents);
}

TEST(Paper, FittingTheScaleToThePaper)
{
    struct Case {
        double w, h;
        int margin;
        int result;
        double scale;
    };
    const Case cases[] = {
        {42000, 20000, 0, 1, 0.01},        // 0.05 .. 0.02 all too wide
        {1000, 500, 0, 1, 0.1 / 0.3},      // c = 0.42: 0.5 too wide, 0.333 fits
        {0, 29700, 0, 1, 0.01},            // no width: the height decides
        {1300, 0, 0, 1, 0.1 / 0.4},        // no height: 0.5 and 0.333 too wide
        {0, 0, 0, 0, 0.5},                 // nothing to fit: refused, scale kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        auto doc = NewDoc();
        doc->m_dPaperWidth = 420;
        doc->m_dPaperHeight = 297;
        // A start value that differs from every fitted result, so the refused case shows that the
        // scale was kept.
        doc->m_dScale = 0.5;
        SetExtents(*doc, c.w, c.h);
        EXPECT_EQ(doc->FitScaleToPaper(c.margin), c.result);
        EXPECT_NEAR(doc->m_dScale, c.scale, 1e-12);
    }
}

TEST(Paper, TheMarginTakesTheDrawingSmaller)
{
    // 2100 wide: 0.2 fits only when the drawing counts as 2100 / 1.01.
    auto doc = NewDoc();
    doc->m_dPaperWidth = 420;
    doc->m_dPaperHeight = 297;
    SetExtents(*doc, 2100, 100);
    doc->FitScaleToPaper(0);
    EXPECT_NEAR(doc->m_dScale, 0.1, 1e-12);  // 0.2 gives exactly 420: not inside
    doc->FitScaleToPaper(1);
    // 2100 / 1.01 is about 2079.2, and at 0.2 that takes 415.8 of the 420.
    EXPECT_NEAR(doc->m_dScale, 0.2, 1e-12);
}

TEST(Paper, ChoosingThePaperSize)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.01;
    doc->m_nPaperDir = 0;
    SetExtents(*doc, 29000, 20000);  // A4 landscape at 1/100 is 29700 x 21000
    EXPECT_EQ(doc->ChoosePaperSize(0), 1);
    EXPECT_EQ(doc->m_nPaperType, 5);
    EXPECT_EQ(doc->m_dPaperWidth, 297);
    EXPECT_EQ(doc->m_dPaperHeight, 210);
    // Upright, type 5 covers 21000 x 29700 at this scale, too narrow for 29000. Type 4 covers
    // 29700 x 42000.
    doc->m_nPaperDir = 1;  // upright: the height no longer fits A4
    EXPECT_EQ(doc->ChoosePaperSize(0), 1);
    EXPECT_EQ(doc->m_nPaperType, 4);
    EXPECT_EQ(doc->m_dPaperWidth, 297);
    EXPECT_EQ(doc->m_dPaperHeight, 420);
    // At 0.01 this needs a paper 2000 wide, more than any type offers, so the call returns 0 and
    // falls back to type 1.
    SetExtents(*doc, 200000, 10);
    EXPECT_EQ(doc->ChoosePaperSize(0), 0);
    EXPECT_EQ(doc->m_nPaperType, 1);
    EXPECT_EQ(doc->m_dPaperWidth, 841);
}

TEST(Paper, ExtentsFromThePaperAndWidenedByPoints)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.01;
    doc->m_dPaperWidth = 420;
    doc->m_dPaperHeight = 297;
    doc->m_dPaperLeft = 100;
    doc->m_dPaperTop = 29800;
    doc->ResetExtentsToPaper();
    const double want[6] = {100, 100, 0, 42100, 29800, 0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(doc->m_dExtents[k], want[k], 1e-9) << k;
    // The first point moves only the minimum x and z, as its y of 200 is inside; the second raises
    // the maximum y and z.
    doc->ExtendExtents(50, 200, -3);
    doc->ExtendExtents(1000, 40000, 2);
    const double widened[6] = {50, 100, -3, 42100, 40000, 2};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(doc->m_dExtents[k], widened[k], 1e-9) << k;
}

TEST(Paper, RecordExtentsOfLinesAndCircles)
{
    auto doc = NewDoc();
    // Room for records of more than one cell: the circle's radius lies in its second cell.
    Cgyz lineCells[4], circleCells[4];
    Cgyz& line = lineCells[0];
    Cgyz& circle = circleCells[0];
    doc->MakeLine(lineCells, 5, 1, -2, 4, 10, -3);
    doc->MakeCircle(circleCells, 1, 2, 3, 0, 4);
    double e[6];
    doc->LineRecordExtents(&line, e, e + 1, e + 2, e + 3, e + 4, e + 5);
    // The line runs from x 5 to -2, and the box has them in order; its z range is 10 - 3 = 7 to
    // 10.
    EXPECT_EQ(std::vector<double>(e, e + 6), (std::vector<double>{-2, 1, 7, 5, 4, 10}));
    doc->CircleRecordExtents(&circle, e, e + 1, e + 2, e + 3, e + 4, e + 5);
    // Centre 1, 2 and radius 3 give x -2 to 4 and y -1 to 5; the thickness 4 gives z 0 to 4.
    EXPECT_EQ(std::vector<double>(e, e + 6), (std::vector<double>{-2, -1, 0, 4, 5, 4}));
}

TEST(Paper, TheStackHoldsFourSets)
{
    auto doc = NewDoc();
    EXPECT_EQ(doc->PopPaperSettings(), 0);
    for (int i = 1; i <= 4; ++i) {
        // Each set gets its own values, so the pops below prove the order, last in first out.
        doc->m_nPaperType = i;
        doc->m_dScale = 1.0 / i;
        doc->m_dPaperExtra[1] = i;
        EXPECT_EQ(doc->PushPaperSettings(), 1);
    }
    // The refused push must not store this 9 over a saved set; the first pop has to bring back 4.
    doc->m_nPaperType = 9;
    EXPECT_EQ(doc->PushPaperSettings(), 0);
    for (int i = 4; i >= 1; --i) {
        EXPECT_EQ(doc->PopPaperSettings(), 1);
        EXPECT_EQ(doc->m_nPaperType, i);
        EXPECT_EQ(doc->m_dScale, 1.0 / i);
        EXPECT_EQ(doc->m_dPaperExtra[1], i);
    }
    EXPECT_EQ(doc->PopPaperSettings(), 0);
    // A pop from the empty stack leaves the current settings untouched.
    EXPECT_EQ(doc->m_nPaperType, 1);
}

}  // namespace
