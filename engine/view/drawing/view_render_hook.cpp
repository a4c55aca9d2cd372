/*
 * Lets the document's renderer draw through the document's view by way of an adapter with the
 * EngineRenderView interface. InstallViewRenderHook registers a function that binds the adapter to
 * the view and returns it, or null for a document without one. The adapter changes the scale, port
 * and window of the real view, so SaveViewState belongs before those calls and RestoreViewState
 * after them.
 */
#include "engine/view/drawing/view_render_hook.h"

#include "engine/api/app/engine_app.h"
#include "engine/document/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// The view as the paper renderer drives it.  Its picture shows the
// records as they are: no highlight of selected records, no view rotation.
class ViewRenderAdapter final : public EngineRenderView {
public:
    void Bind(CTovwinView* view) { view_ = view; }
    void SaveViewState() override { view_->SaveViewState(&saved_); }
    void RestoreViewState() override { view_->RestoreViewState(&saved_); }
    void SetScale(double x, double y) override
    {
        // Zero, negative and NaN scales leave the view unchanged. The inverses are set together
        // with the scales: 4 gives 0.25.
        if (!(x > 0) || !(y > 0)) return;
        view_->m_dScaleX = x;
        view_->m_dScaleY = y;
        view_->m_dInvScaleX = 1 / x;
        view_->m_dInvScaleY = 1 / y;
    }
    void DrawingToScreen(double x, double y, int* px, int* py) override { view_->DrawingToScreen(x, y, px, py, 0); }
    void SetViewPort(int left, int top, int right, int bottom) override { view_->SetViewPort(left, top, right, bottom); }
    void ComputeWindow(double left, double bottom, double right, double top) override
    {
        view_->ComputeWindow(left, bottom, right, top, 0);
    }
    void DrawDocument(platform::DeviceContext& dc) override
    {
        const int highlight = theApp.m_bSelectHighlight, suspended = view_->m_bRotationSuspended;
        theApp.m_bSelectHighlight = 0;
        view_->m_bRotationSuspended = 1;
        view_->Paint(&dc, 0);
        view_->m_bRotationSuspended = suspended;
        theApp.m_bSelectHighlight = highlight;
    }

private:
    CTovwinView* view_ = nullptr;
    ViewStateRec saved_ = {};
};

EngineRenderView* DocumentRenderView(CTovwinDoc& doc)
{
    if (!doc.m_pView) return nullptr;
    // One adapter serves the whole thread: a later call binds the same object to another view, and
    // its single saved state is shared too.
    thread_local ViewRenderAdapter adapter;
    adapter.Bind(doc.m_pView);
    return &adapter;
}

}  // namespace

void InstallViewRenderHook()
{
    engine_neighbours().render_view = DocumentRenderView;
}
