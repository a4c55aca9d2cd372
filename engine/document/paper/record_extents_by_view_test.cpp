/*
 * Checks the extents routines for embedded objects, lights, viewports and texts by calling them
 * directly on hand-built cells, without the dispatcher that resets the box first. Each test writes
 * fields at their byte offsets, runs one routine and compares six numbers, the three minimums
 * followed by the three maximums. The viewport test depends on what the box holds before the call,
 * the text test on the installed hook and the document's measuring switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/records/text_outlines.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// Minimum x, y, z in 0 to 2 and maximum x, y, z in 3 to 5. It is left uninitialized where the
// routine under test writes all six values.
struct Six {
    double v[6];
};

TEST(RecordExtentsByView, EmbeddedObjectsHangBelowTheirBasePoint)
{
    auto doc = NewDoc();
    Cgyz ole = Cell(kPrimOleObject);
    SetCellF64(&ole, 16, 10);
    SetCellF64(&ole, 24, 50);
    SetCellF64(&ole, 32, 30);
    SetCellF64(&ole, 40, 20);
    Six e;
    doc->OleRecordExtents(&ole, &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    // The base point (10, 50) is the upper left corner: x runs to 10 + 30 = 40, y down to 50 - 20
    // = 30, and z is flat at 0.
    const double want[6] = {10, 30, 0, 40, 50, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], want[k]) << k;
}

TEST(RecordExtentsByView, LightIsAPointWhenItsMaterialSaysSo)
{
    auto doc = NewDoc();
    std::vector<Cgyz> light = {Cell(kPrimLight, 2), Cell(kKindContinue)};
    // This 7 is the index into m_LightDefinitions whose byte 36 the test switches below.
    SetCellU16(&light[0], 20, 7);
    // Two points in a row from offset 80: (1, 2, 3) and (-4, 8, 9). Only x falls from the first to
    // the second, which shows that the box is sorted axis by axis.
    const double pts[6] = {1, 2, 3, -4, 8, 9};
    for (int k = 0; k < 6; ++k) SetCellF64(light.data(), 80 + 8 * k, pts[k]);
    Six e;
    doc->m_LightDefinitions[7][36] = 0;
    doc->LightRecordExtents(light.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    const double box[6] = {-4, 2, 3, 1, 8, 9};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], box[k]) << k;
    // With bit 0x02 set the second point no longer matters and the box shrinks to the first.
    doc->m_LightDefinitions[7][36] = 0x02;
    doc->LightRecordExtents(light.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    const double point[6] = {1, 2, 3, 1, 2, 3};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], point[k]) << k;
}

TEST(RecordExtentsByView, ViewportOutlinesOnlyWidenTheBox)
{
    auto doc = NewDoc();
    // Builds a viewport of three cells plus its tail. The head's count must include the tail, as
    // the outline cells are part of the record.
    auto viewport = [](int kind, std::vector<Cgyz> tail) {
        std::vector<Cgyz> v = {Cell(kPrimViewport, 3 + static_cast<int>(tail.size())), Cell(kKindContinue),
                               Cell(kKindContinue)};
        SetCellU8(&v[0], 16, static_cast<uint8_t>(kind));
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // Centre (100, 50) with half sizes 20 and 10, turned by 90 degrees. The turn swaps the half
    // sizes, so x spans 100 ± 10 and y spans 50 ± 20; the ellipse with the same values touches the
    // same box.
    Cgyz rect = Cell(kKindViewportRect);
    SetCellF64(&rect, 16, 100);
    SetCellF64(&rect, 24, 50);
    SetCellF64(&rect, 32, 20);
    SetCellF64(&rect, 40, 10);
    SetCellF64(&rect, 48, 90);
    Cgyz arc = Cell(kKindViewportOutline);  // a half circle from (0,0) over (5,5) to (10,0)
    SetCellU8(&arc, kCellFlag, 0x01);
    SetCellF64(&arc, 32, 10);
    SetCellF64(&arc, 48, 5);
    SetCellF64(&arc, 56, 5);
    // The straight way back from (10, 0) to (0, 0); its end point is left at the zeros of the
    // fresh cell.
    Cgyz back = Cell(kKindViewportOutline);
    SetCellF64(&back, 16, 10);
    struct Case {
        const char* what;
        std::vector<Cgyz> cells;
        double want[6];
    } cases[] = {
        {"turned rectangle", viewport(0, {rect}), {90, 30, 0, 110, 70, 0}},
        {"turned ellipse", viewport(1, {rect}), {90, 30, 0, 110, 70, 0}},
        {"outline with an arc", viewport(2, {arc, back}), {0, 0, 0, 10, 5, 0}},
        {"no outline", viewport(0, {}), {1e9, 1e9, 1e9, -1e9, -1e9, -1e9}},
    };
    for (Case& c : cases) {
        // An inverted start box lets the outline alone decide the result. In the case without an
        // outline these numbers must come back unchanged.
        Six e = {{1e9, 1e9, 1e9, -1e9, -1e9, -1e9}};
        doc->ViewportRecordExtents(c.cells.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(e.v[k], c.want[k], 1e-9) << c.what << " " << k;
        // Values passed in beyond the outline stay.
        Six wide = {{-500, -500, -5, 500, 500, 5}};
        doc->ViewportRecordExtents(c.cells.data(), &wide.v[0], &wide.v[1], &wide.v[2], &wide.v[3], &wide.v[4],
                                   &wide.v[5]);
        const double same[6] = {-500, -500, -5, 500, 500, 5};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(wide.v[k], same[k]) << c.what << " " << k;
    }
}

TEST(RecordExtentsByView, TextsMeasuredByTheViewOrFromTheirSizes)
{
    ScopedEngineNeighbours hooks;
    auto doc = NewDoc();
    std::vector<Cgyz> text(4);
    doc->MakeText(text.data(), "ABC", 10, 20, 3, 0, 0, nullptr, 0, 5);
    Six e, want;
    // The expected box comes straight from GetTextBounds at the document's scale, so the
    // comparison holds as long as no view scale takes its place.
    GetTextBounds(text.data(), doc->m_dScale, &want.v[0], &want.v[1], &want.v[2], &want.v[3], &want.v[4],
                  &want.v[5]);
    doc->TextRecordExtents(text.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], want.v[k]) << k;

    // Stands in for the view with a fixed 4 by 2 box hanging below the origin, unlike the laid-out
    // box, so the result shows which path was taken.
    engine_neighbours().view_text_corners = [](CTovwinDoc&, const Cgyz*, double xs[4], double ys[4]) {
        const double x[4] = {0, 4, 4, 0}, y[4] = {0, 0, -2, -2};
        for (int k = 0; k < 4; ++k) {
            xs[k] = x[k];
            ys[k] = y[k];
        }
        return 1;
    };
    EXPECT_EQ(doc->m_bMeasureByView, 1);  // a new document measures by its view
    doc->m_bMeasureByView = 0;            // as the loaders set it while they recompute
    doc->TextRecordExtents(text.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], want.v[k]) << k;  // the switch is off
    doc->m_bMeasureByView = 1;
    doc->TextRecordExtents(text.data(), &e.v[0], &e.v[1], &e.v[2], &e.v[3], &e.v[4], &e.v[5]);
    // The hook supplies x and y only; both z values must come from the record's own field at
    // offset 32.
    const double measured[6] = {0, -2, CellF64(text.data(), 32), 4, 0, CellF64(text.data(), 32)};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.v[k], measured[k]) << k;
}

}  // namespace
