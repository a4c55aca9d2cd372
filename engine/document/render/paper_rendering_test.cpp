#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/render/rendered_bitmap.h"

namespace {

using engine_test::NewDoc;

// A view that records what the renderer does to it and paints a mark in
// the middle of the device rectangle.
class RecordingView final : public EngineRenderView {
public:
    std::string state = "model view";
    std::vector<std::string> saved;
    std::vector<std::string> calls;
    double scaleX = 0, scaleY = 0;
    int viewport[4] = {};
    double window[4] = {};
    int displayWhileDrawing = -1;
    int colourOfLayerWhileDrawing = -1;
    CTovwinDoc* doc = nullptr;

    void SaveViewState() override
    {
        saved.push_back(state);
        calls.push_back("save");
    }
    void RestoreViewState() override
    {
        // Needs a SaveViewState before it, since back and pop_back on an empty vector are
        // undefined.
        state = saved.back();
        saved.pop_back();
        calls.push_back("restore");
    }
    void SetScale(double x, double y) override
    {
        scaleX = x;
        scaleY = y;
        state = "bitmap scale";
    }
    // Uses the scale last given to SetScale and turns y over, as model y grows upwards and screen
    // y downwards. At 0.1 the point (0, 21000) lands on (0, -2100) and (29700, 0) on (2970, 0),
    // which makes the height 2101.
    void DrawingToScreen(double x, double y, int* px, int* py) override
    {
        *px = static_cast<int>(std::lround(x * scaleX));
        *py = static_cast<int>(std::lround(-y * scaleY));
    }
    void SetViewPort(int l, int t, int r, int b) override
    {
        viewport[0] = l;
        viewport[1] = t;
        viewport[2] = r;
        viewport[3] = b;
        state = "bitmap viewport";
    }
    void ComputeWindow(double l, double b, double r, double t) override
    {
        window[0] = l;
        window[1] = b;
        window[2] = r;
        window[3] = t;
    }
    void DrawDocument(platform::DeviceContext& dc) override
    {
        calls.push_back("draw");
        // Read during the drawing, because the renderer has put the setting back by the time a
        // test can look.
        displayWhileDrawing = engineSettings.m_nDisplaySetting;
        dc.set_pixel(viewport[2] / 2, viewport[3] / 2, 0x0000FF);
    }
};

// The hook's lambda captures nothing, so it reaches the current fixture's view through this
// pointer.
RecordingView* g_view = nullptr;

struct Fixture {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc = NewDoc();
    RecordingView view;
    Fixture()
    {
        g_view = &view;
        engine_neighbours().render_view = [](CTovwinDoc&) -> EngineRenderView* { return g_view; };
        // A4 landscape at 1/100.
        doc->m_dScale = 0.01;
        doc->m_nPaperType = 5;
        // Paper sizes are in millimetres and the paper's corner in model units, so a height of 210
        // at 0.01 below a top of 21000 puts the lower edge at 0.
        doc->m_dPaperWidth = 297;
        doc->m_dPaperHeight = 210;
        doc->m_dPaperLeft = 0;
        doc->m_dPaperTop = 21000;
    }
};

TEST(PaperRendering, A4At254DotsPerInch)
{
    Fixture f;
    // Any value but 0 would do: it lets the test tell the 0 used while drawing from the value
    // restored afterwards.
    engineSettings.m_nDisplaySetting = 3;
    RenderedBitmap out;
    ASSERT_EQ(f.doc->RenderToBitmap(out, 254), 1);
    EXPECT_EQ(out.bitsPerPixel, 24);
    // 254 / 25.4 is 10 dots per millimetre, so 10000 per metre.
    EXPECT_EQ(out.dotsPerMetreX, 10000);
    EXPECT_EQ(out.dotsPerMetreY, 10000);
    // The tolerance leaves room for the extra pixel that comes from counting both edges.
    EXPECT_NEAR(out.width(), 2970, 2);
    EXPECT_NEAR(out.height(), 2100, 2);
    EXPECT_DOUBLE_EQ(f.view.scaleX, 0.1);  // pixels per model unit
    EXPECT_EQ(f.view.viewport[2], out.width());
    EXPECT_EQ(f.view.viewport[3], out.height());
    // In the order ComputeWindow takes them: left, bottom, right, top.
    const double window[4] = {0, 0, 29700, 21000};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(f.view.window[k], window[k]) << k;
    // Drawn with the display setting 0 on white, the setting back after.
    EXPECT_EQ(f.view.displayWhileDrawing, 0);
    EXPECT_EQ(engineSettings.m_nDisplaySetting, 3);
    const uint32_t* px = out.bitmap->pixels();
    // The corner was never painted, so it shows the white the bitmap was filled with. The mask
    // leaves out the unused high byte.
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);
    const int w = out.width();
    // Rows are w pixels long without padding, so this is the same middle pixel that DrawDocument
    // marked.
    EXPECT_NE(px[(out.height() / 2) * w + w / 2] & 0xFFFFFF, 0xFFFFFFu);
    // The view is as it was.
    EXPECT_EQ(f.view.state, "model view");
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"save", "draw", "restore"}));
}

TEST(PaperRendering, FailuresLeaveTheViewAndTheBitmapAsTheyWere)
{
    Fixture f;
    RenderedBitmap out;
    // No bitmap: a paper of no size.
    f.doc->m_dPaperWidth = -1e9;
    EXPECT_EQ(f.doc->RenderToBitmap(out, 254), 0);
    EXPECT_EQ(f.doc->m_nLastError, 0x20002);
    EXPECT_EQ(f.view.state, "model view");
    // The bitmap fails after the view was saved, so a restore follows although nothing was drawn.
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"save", "restore"}));
    EXPECT_FALSE(out.bitmap);

    // No view.
    engine_neighbours().render_view = nullptr;
    // Cleared so that the code checked below can only come from the next call.
    f.doc->m_nLastError = 0;
    EXPECT_EQ(f.doc->RenderToBitmap(out, 254), 0);
    EXPECT_EQ(f.doc->m_nLastError, 0x20001);
    EXPECT_FALSE(out.bitmap);
}

TEST(PaperRendering, TheColourTableIsTheDocumentsOwnAgainAfterwards)
{
    Fixture f;
    std::vector<uint8_t> before(sizeof f.doc->m_Colors);
    std::memcpy(before.data(), f.doc->m_Colors, before.size());
    RenderedBitmap out;
    // A low resolution is enough for a test of colours and keeps the bitmap small, about 293 by
    // 208 pixels.
    ASSERT_EQ(f.doc->RenderToBitmap(out, 25), 1);
    EXPECT_EQ(std::memcmp(before.data(), f.doc->m_Colors, before.size()), 0);
    // Equal bytes alone would not reveal an entry left behind on the stack, so its depth is
    // checked too.
    EXPECT_EQ(f.doc->TableStackDepth(TableStack::Colors), 0);
}

}  // namespace
