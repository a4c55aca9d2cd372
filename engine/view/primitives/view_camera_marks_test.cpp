/*
 * Draws camera and light records into a recording device and checks the moves, lines and dots that
 * come out. MarkRecord lays a position and a target into a two-cell record, a MarkView supplies a
 * view that maps one drawing unit to one pixel, and the tests read the recorded primitives back.
 * The device keeps what it has recorded, so it has to be cleared between two drawings in one test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/recording_dc.h"

namespace {

using MarkPrim = platform::RecordedPrimitive::Kind;

// The view covers 0..1000 both ways with y turned over, so drawing point (100, 100) is device
// (100, 900). The hooks and settings stand before the document so that they are destroyed after
// it.
struct MarkView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC dc{1000, 1000};
    MarkView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 1000, 1000);
        v->ComputeWindow(0, 0, 1000, 1000, 0);
    }
};

// A camera or light record from its position to its target.
std::vector<Cgyz> MarkRecord(uint8_t type, double px, double py, double tx, double ty, int entry = 0)
{
    std::vector<Cgyz> rec = {engine_test::Cell(type, 2), engine_test::Cell(64)};
    SetCellF64(rec.data(), 80, px);
    SetCellF64(rec.data(), 88, py);
    SetCellF64(rec.data(), 104, tx);
    SetCellF64(rec.data(), 112, ty);
    // For a light this number picks the entry of m_LightDefinitions; the light test passes 3.
    SetCellU16(rec.data(), 20, static_cast<uint16_t>(entry));
    return rec;
}

TEST(ViewCameraMarks, ACameraIsARedLineAndABlueDot)
{
    MarkView m;
    const auto cam = MarkRecord(kPrimCamera, 100, 100, 300, 100);
    m.v->DrawCamera(&m.dc, cam.data(), 1, 1, 1, 0, 0, 0);
    // The dot's box runs from 4 below the centre to 5 above it, 96..105 around 100.
    EXPECT_EQ(m.dc.dump(), "move 100,900\nline 100,900 300,900\nellipse 96,896 105,905\n");
    const auto& p = m.dc.primitives();
    EXPECT_EQ(p[1].pen_color, 0x0000FFu);
    EXPECT_EQ(p[1].pen_width, 0);
    EXPECT_EQ(p[2].brush_color, 0xFF0000u);
    EXPECT_EQ(p[2].pen_style, platform::PEN_NULL);
    // Highlighted: both in the highlight colour.
    m.dc.clear();
    m.v->DrawCamera(&m.dc, cam.data(), 1, 1, 4, 0, 0, 0);
    EXPECT_EQ(m.dc.primitives()[1].pen_color, engineSettings.m_clrSelect);
    EXPECT_EQ(m.dc.primitives()[2].brush_color, engineSettings.m_clrSelect);
    // Not on paper.
    m.dc.clear();
    m.dc.set_printing(true);
    m.v->DrawCamera(&m.dc, cam.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(m.dc.primitives().empty());
}

TEST(ViewCameraMarks, ACameraOutsideShowsOnlyTheLineThatCrosses)
{
    MarkView m;
    // The position lies left of the window, so the line is cut at x = 0 and no dot appears.
    const auto cam = MarkRecord(kPrimCamera, -100, 500, 200, 500);
    m.v->DrawCamera(&m.dc, cam.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(m.dc.dump(), "move 0,500\nline 0,500 200,500\n");
    m.dc.clear();
    const auto away = MarkRecord(kPrimCamera, -100, 500, -50, 600);
    m.v->DrawCamera(&m.dc, away.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(m.dc.primitives().empty());
}

TEST(ViewCameraMarks, LightsByTheirKind)
{
    MarkView m;
    const struct {
        uint16_t flags;
        int lines;
        uint32_t line, dot;
    } cases[] = {{1, 1, 0xFF0000, 0x0000FF}, {2, 0, 0, 0x00FF00}, {4, 1, 0xFF0000, 0x00FFFF}, {0, 1, 0xFF0000, 0x808080}};
    for (const auto& c : cases) {
        // The flags go into the entry that the record below names with its last argument.
        m.doc->m_LightDefinitions[3][36] = static_cast<uint8_t>(c.flags);
        const auto light = MarkRecord(kPrimLight, 100, 100, 300, 100, 3);
        m.dc.clear();
        m.v->DrawLight(&m.dc, light.data(), 1, 1, 1, 0, 0, 0);
        EXPECT_EQ(m.dc.count(MarkPrim::Line), c.lines) << c.flags;
        // Stops here without a dot, since back() on an empty list is undefined.
        ASSERT_EQ(m.dc.count(MarkPrim::Ellipse), 1) << c.flags;
        EXPECT_EQ(m.dc.primitives().back().brush_color, c.dot) << c.flags;
        if (c.lines) { EXPECT_EQ(m.dc.primitives()[1].pen_color, c.line) << c.flags; }
    }
}

}  // namespace
