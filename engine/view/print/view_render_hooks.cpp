// The view as the off-screen render drives it: its state saved and put
// back, its scale, device rectangle and window set, the document drawn.
#include "engine/view/print/view_render_hooks.h"

#include <memory>
#include <new>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/records/view_state_rec.h"

namespace {

// Translates the render's calls into calls on one view. It keeps only a reference and is owned by
// that view's m_pRenderAdapter, so it must not be used after the view is gone.
class ViewRenderAdapter final : public EngineRenderView {
public:
    explicit ViewRenderAdapter(CTovwinView& view) : view_(view) {}
    void SaveViewState() override
    {
        ViewStateRec state = {};
        view_.SaveViewState(&state);
        // States form a stack, so save and restore pairs may nest; the last saved is the first put
        // back.
        saved_.push_back(state);
    }
    void RestoreViewState() override
    {
        // A restore without a matching save changes nothing.
        if (saved_.empty()) return;
        view_.RestoreViewState(&saved_.back());
        // Popped only after the restore, which reads the entry through a pointer.
        saved_.pop_back();
    }
    void SetScale(double x, double y) override
    {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values; the old scale then stays.
        if (!(x > 0) || !(y > 0)) return;
        view_.m_dScaleX = x;
        view_.m_dScaleY = y;
        // The inverses must change together with the scales: 4 goes with 0.25.
        view_.m_dInvScaleX = 1.0 / x;
        view_.m_dInvScaleY = 1.0 / y;
    }
    void DrawingToScreen(double x, double y, int* px, int* py) override { view_.DrawingToScreen(x, y, px, py, 0); }
    void SetViewPort(int left, int top, int right, int bottom) override
    {
        view_.SetViewPort(left, top, right, bottom);
    }
    void ComputeWindow(double left, double bottom, double right, double top) override
    {
        view_.ComputeWindow(left, bottom, right, top, 0);
    }
    void DrawDocument(platform::DeviceContext& dc) override
    {
        if (g_ViewDrawDocumentHook)
            g_ViewDrawDocumentHook(view_, &dc);
        else
            DrawDocumentFallback(view_, &dc);
    }

private:
    CTovwinView& view_;
    std::vector<ViewStateRec> saved_;
};

EngineRenderView* DocumentRenderView(CTovwinDoc& doc)
{
    CTovwinView* view = doc.m_pView;
    if (!view) return nullptr;
    // Made on first use and kept, so states saved through one call are there for the next. If the
    // allocation fails the result is null, as for a document without a view.
    if (!view->m_pRenderAdapter) view->m_pRenderAdapter.reset(new (std::nothrow) ViewRenderAdapter(*view));
    return view->m_pRenderAdapter.get();
}

}  // namespace

void InstallViewRenderHooks()
{
    engine_neighbours().render_view = DocumentRenderView;
}
