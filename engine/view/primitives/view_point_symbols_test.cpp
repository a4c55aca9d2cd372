/*
 * Draws point symbols, point marks and grip marks into a recording device context and compares its
 * text dump with the expected moves, lines and shapes, pixel by pixel. SymbolView supplies a fresh
 * document, its view and the device, and its Draw clears the recording first, so a dump holds one
 * symbol. The drawing is steered through the global engineSettings, which have to be set before
 * the call they affect. Tests that call the mark functions directly clear the recording themselves
 * where they need a new start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/support/drawing_tables.h"
#include "engine/api/app/engine_app.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/recording_dc.h"

namespace {

using SymbolPrim = platform::RecordedPrimitive::Kind;

// Drawing units 0..1000 one to one on a 1000 x 1000 device, plot scale
// 0.01 (a millimetre on paper is 100 units).
struct SymbolView {
    // Members are destroyed in reverse order, so the device and the document go before the scoped
    // settings and hooks they were made under.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC dc{1000, 1000};
    SymbolView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        doc->m_dScale = 0.01;
        v = doc->m_pView;
        v->SetViewPort(0, 0, 1000, 1000);
        v->ComputeWindow(0, 0, 1000, 1000, 0);
        // Mode 0 measures on paper: size 2 is the full width in millimetres, so 2 / 0.01 = 200
        // units, 100 pixels to either side of the centre.
        engineSettings.m_nPointMarkMode = 0;
        engineSettings.m_dPointMarkSize = 2;
    }
    std::string Draw(double x, double y, int symbol, double angle = 0, double factor = 1)
    {
        dc.clear();
        v->DrawPointSymbol(&dc, x, y, symbol, angle, factor);
        return dc.dump();
    }
};

TEST(ViewPointSymbols, TheTwelvePixelSymbols)
{
    SymbolView s;
    // In mode 1 the size counts pixels outwards from the centre: 4 puts the box of symbol 5 at 496
    // to 504, and the arms of the plus run one pixel on, to 505.
    engineSettings.m_nPointMarkMode = 1;
    engineSettings.m_dPointMarkSize = 4;
    const std::string plus = "move 496,500\nline 496,500 505,500\nmove 500,496\nline 500,496 500,505\n";
    const struct {
        int symbol;
        std::string dump;
    } cases[] = {
        {1, "move 500,500\nline 500,500 501,500\nline 501,500 501,501\nline 501,501 500,501\nline 500,501 500,500\n"},
        {2, plus},
        {3, "move 498,498\nline 498,498 503,503\nmove 498,502\nline 498,502 503,497\n"},
        {4, "arc 496,496 504,504 504,500 504,500\n"},
        {5, "move 496,496\nline 496,496 504,496\nline 504,496 504,504\nline 504,504 496,504\nline 496,504 496,496\n"},
        {6, plus + "arc 498,498 502,502 502,500 502,500\n"},
        {7, plus + "move 498,498\nline 498,498 502,498\nline 502,498 502,502\nline 502,502 498,502\nline 498,502 498,498\n"},
        {8, "move 500,496\nline 500,496 500,504\nmove 497,498\nline 497,498 503,502\nmove 497,502\nline 497,502 503,498\n"},
        {9, "move 500,496\nline 500,496 496,502\nline 496,502 504,502\nline 504,502 500,496\n"},
        {10, "ellipse 496,496 504,504\n"},
        {11, "rectangle 496,496 504,504\n"},
        {12, "polygon 500,496 496,502 504,502 500,496\n"},
        {13, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Draw(500, 500, c.symbol), c.dump) << c.symbol;
    // Outside the clip rectangle nothing is drawn, however large.
    engineSettings.m_dPointMarkSize = 400;
    // The centre decides here: it lies half a unit past the edge, and no arm is drawn although 400
    // pixels would reach back to 600.
    EXPECT_EQ(s.Draw(1000.5, 500, 2), "");
    // On paper, and while printing, the symbols take their paper size.
    s.dc.set_printing(true);
    engineSettings.m_dPointMarkSize = 2;
    // The mode is still 1, so printing alone switches to paper size: 2 / 0.01 = 200 pixels across,
    // not 2 pixels to a side.
    EXPECT_EQ(s.Draw(500, 500, 2), "move 400,500\nline 400,500 600,500\nmove 500,600\nline 500,600 500,400\n");
}

TEST(ViewPointSymbols, PaperSymbolsScaleWithThePlotScale)
{
    SymbolView s;
    const std::string plus = "move 400,500\nline 400,500 600,500\nmove 500,600\nline 500,600 500,400\n";
    engineSettings.m_nDefaultMarkType = 2;
    EXPECT_EQ(s.Draw(500, 500, 0), plus);         // the default symbol
    EXPECT_EQ(s.Draw(500, 500, 2, 0, 0), plus);   // a factor of 0 counts as 1
    EXPECT_EQ(s.Draw(500, 500, 2, 0, 0.5), "move 450,500\nline 450,500 550,500\nmove 500,550\nline 500,550 500,450\n");
    // Turned by 90 degrees the same plus, its arms exchanged.
    EXPECT_EQ(s.Draw(500, 500, 2, 90), "move 500,600\nline 500,600 500,400\nmove 600,500\nline 600,500 400,500\n");
    // Half outside: the plus is cut at the edge, the filled circle drawn
    // whole by the device.
    EXPECT_EQ(s.Draw(950, 500, 2), "move 850,500\nline 850,500 1000,500\nmove 950,600\nline 950,600 950,400\n");
    // The circle spans 850 to 1050 and still touches the window; at 1200 it would start at 1100,
    // so nothing is handed over.
    EXPECT_EQ(s.Draw(950, 500, 10), "ellipse 850,400 1050,600\n");
    EXPECT_EQ(s.Draw(1200, 500, 10), "");
    EXPECT_EQ(s.Draw(500, 500, 11), "polygon 400,600 600,600 600,400 400,400 400,600\n");
    // The open circle's box ends one pixel later than that of the filled one, at 601 instead of
    // 600.
    EXPECT_EQ(s.Draw(500, 500, 4), "ellipse 400,400 601,601\n");
    EXPECT_EQ(s.Draw(500, 500, 13), "");
    // Symbol 1 stays a one-pixel box at paper size too, the same dump as in pixel mode.
    EXPECT_EQ(s.Draw(500, 500, 1), "move 500,500\nline 500,500 501,500\nline 501,500 501,501\nline 501,501 500,501\nline 500,501 500,500\n");
}

TEST(ViewPointSymbols, PointAndGripMarks)
{
    SymbolView s;
    // The marks take their fill from the shared brush cache, which must be filled before slots 261
    // and 0 are read below.
    CreateColorPens(nullptr, 0, 0);
    // With these sizes the point marks begin 3 pixels before the centre, at 497, and the grip
    // marks 2 pixels before it, at 498.
    engineSettings.m_nGripSize = 3;
    engineSettings.m_nMarkerSize = 2;
    EXPECT_EQ(s.v->DrawPointMark(&s.dc, 500, 500, 0, 1, 1), 1);
    ASSERT_EQ(s.dc.primitives().size(), 1u);
    const auto& fill = s.dc.primitives()[0];
    EXPECT_EQ(s.dc.dump(), "rectangle 497,497 505,505\n");
    EXPECT_EQ(fill.pen_style, platform::PEN_NULL);
    EXPECT_EQ(fill.brush_color, g_EngineBrushes.At(261)->color());
    // Erasing takes the background colour; the device's objects come back.
    s.dc.clear();
    // The pointer is kept, not the colour, so the check proves that the very same brush is
    // selected again.
    platform::Brush* before = s.dc.brush();
    EXPECT_EQ(s.v->DrawPointMark(&s.dc, 500, 500, 0, 0, 3), 1);
    EXPECT_EQ(s.dc.dump(), "ellipse 497,497 504,504\n");
    EXPECT_EQ(s.dc.primitives()[0].brush_color, g_EngineBrushes.At(0)->color());
    EXPECT_EQ(s.dc.brush(), before);
    s.dc.clear();
    // Shape 4 draws nothing and returns 0, while a point outside the window returns 2, so a
    // non-zero result does not by itself mean a drawn mark.
    EXPECT_EQ(s.v->DrawPointMark(&s.dc, 500, 500, 0, 1, 4), 0);
    EXPECT_EQ(s.v->DrawPointMark(&s.dc, 1500, 500, 0, 1, 1), 2);  // right of the window
    EXPECT_TRUE(s.dc.primitives().empty());
    // Grip marks.
    platform::Brush grip(false, 0x0000FF);
    EXPECT_EQ(s.v->DrawGripMark(&s.dc, 500, 500, 0, &grip, 0), 1);
    EXPECT_EQ(s.v->DrawGripMark(&s.dc, 500, 500, 0, &grip, 1), 1);
    EXPECT_EQ(s.dc.dump(), "rectangle 498,498 504,504\nellipse 498,498 504,504\n");
    EXPECT_EQ(s.dc.primitives()[1].pen_style, platform::PEN_NULL);
    EXPECT_EQ(s.dc.primitives()[1].brush_color, 0x0000FFu);
    DeleteColorPens();
}

TEST(ViewPointSymbols, AGripBehindThePerspectiveEyeIsNotDrawn)
{
    SymbolView s;
    s.doc->m_dExtents[0] = 0, s.doc->m_dExtents[3] = 10;
    s.doc->m_dExtents[1] = 0, s.doc->m_dExtents[4] = 10;
    s.doc->m_dExtents[2] = 0, s.doc->m_dExtents[5] = 10;
    s.v->m_nViewKind = 7;
    // The eye stands at (5, -50, 5) and looks at (5, 0, 5), so a point at y = -100 lies 50 units
    // behind it.
    s.v->m_Camera[1] = 5, s.v->m_Camera[2] = -50, s.v->m_Camera[3] = 5;
    s.v->m_Camera[4] = 5, s.v->m_Camera[5] = 0, s.v->m_Camera[6] = 5;
    s.v->SetupProjection();
    s.v->ZoomExtents3D();
    platform::Brush grip(false, 0x0000FF);
    EXPECT_NE(s.v->DrawGripMark(&s.dc, 5, -100, 5, &grip, 0), 0);
    EXPECT_TRUE(s.dc.primitives().empty());
    EXPECT_EQ(s.v->DrawGripMark(&s.dc, 5, 0, 5, &grip, 0), 1);
    EXPECT_EQ(s.dc.primitives().size(), 1u);
}

}  // namespace
