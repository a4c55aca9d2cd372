/*
 * Connects a document's text queries to the view it owns a pointer to, through three functions
 * placed in the shared hook table. A result of 0 tells the caller that no view answered or, for
 * corners and frame height, that the text did not qualify.
 */
#include "engine/view/text/view_text_hooks.h"

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

int ViewTextHooksCorners(CTovwinDoc& doc, const Cgyz* text, double xs[4], double ys[4])
{
    CTovwinView* view = doc.m_pView;
    if (!view || !text || !xs || !ys) return 0;
    if (PrimType(text) != kPrimText && PrimType(text) != kPrimNumText) return 0;
    double x[5], y[5];
    // GetTextOutline can return without writing, so the points start from the record's own values
    // at 16 and 24.
    for (int i = 0; i < 5; ++i) x[i] = CellF64(text, 16), y[i] = CellF64(text, 24);
    view->GetTextOutline(text, x, y);
    for (int i = 0; i < 4; ++i) xs[i] = x[i], ys[i] = y[i];
    return 1;
}

// A result of 1 only means that a view was asked; xs and ys keep the caller's values wherever
// GetTextOutline writes nothing.
int ViewTextHooksOutline(CTovwinDoc& doc, const Cgyz* text, double xs[5], double ys[5])
{
    CTovwinView* view = doc.m_pView;
    if (!view) return 0;
    view->GetTextOutline(text, xs, ys);
    return 1;
}

int ViewTextHooksFrame(CTovwinDoc& doc, const Cgyz* text, double* height)
{
    CTovwinView* view = doc.m_pView;
    if (!view) return 0;
    return view->MeasureRectTextHeight(text, height);
}

}  // namespace

void InstallViewTextHooks()
{
    EngineNeighbours& hooks = engine_neighbours();
    hooks.view_text_corners = ViewTextHooksCorners;
    hooks.view_text_outline = ViewTextHooksOutline;
    hooks.view_measure_text_frame = ViewTextHooksFrame;
}
