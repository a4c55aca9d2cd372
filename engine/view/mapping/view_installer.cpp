/*
 * Connects the engine documents with CTovwinView by storing small adapter functions in the table
 * that engine_neighbours() returns. One pair of adapters creates and deletes a view; the others
 * carry the layout scale, the header fields and whole layout entries between a view and plain
 * records. The adapters that reach the view through the document's m_pView return 0 when there is
 * none, so callers can tell a missing view from a filled result. InstallEngineView fills the table
 * and then lets the other view modules add their hooks.
 */
#include "engine/view/mapping/view_installer.h"

#include <new>

#include "engine/support/engine_memory.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/pictures/metafile.h"
#include "engine/view/extrusion/polygon_extrusion.h"
#include "engine/view/drawing/view_drawing_hooks.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_hooks.h"
#include "engine/view/print/view_render_hooks.h"
#include "engine/view/text/view_text_hooks.h"

namespace {

// Gives null when allocation is refused or fails, so the caller must check. The view learns its
// document here, but setting the document's m_pView is left to the caller.
CTovwinView* MakeDocumentView(CTovwinDoc& doc)
{
    if (!engine::AllocationAllowed()) return nullptr;
    auto* view = new (std::nothrow) CTovwinView;
    if (view) view->m_pDocument = &doc;
    return view;
}

void DeleteDocumentView(CTovwinView* view)
{
    delete view;
}

int DocumentViewScale(const CTovwinDoc& doc, double* scale)
{
    if (!doc.m_pView) return 0;
    // The pointer may be null when the caller just wants to know whether there is a view.
    if (scale) *scale = doc.m_pView->m_dLayoutScale;
    return 1;
}

int DocumentViewHeaderFields(const CTovwinDoc& doc, ViewHeaderFields* out)
{
    const CTovwinView* v = doc.m_pView;
    if (!v || !out) return 0;
    out->centreX = v->m_dWinCenterX;
    out->centreY = v->m_dWinCenterY;
    out->width = v->m_dWinWidth;
    out->height = v->m_dWinHeight;
    out->mode = v->m_bWorkPlaneSnap;
    // Only element 1 of projectionModes is written; the others keep what the caller put there.
    out->projectionModes[1] = v->m_bViewRotation;
    return 1;
}

int ApplyDocumentViewHeaderFields(CTovwinDoc& doc, const ViewHeaderFields& in)
{
    CTovwinView* v = doc.m_pView;
    if (!v) return 0;
    // The record holds a centre and a size, the view wants corners: centre 50 and width 400 become
    // -150 and 250.
    v->ComputeWindow(in.centreX - in.width / 2, in.centreY - in.height / 2, in.centreX + in.width / 2,
                     in.centreY + in.height / 2, 0);
    v->m_bWorkPlaneSnap = in.mode;
    v->m_bViewRotation = in.projectionModes[1];
    return 1;
}

void ShowLayoutInView(CTovwinView& view, const LayoutEntry& entry)
{
    view.ShowLayout(entry);
}

void ReadLayoutFromView(const CTovwinView& view, LayoutEntry& entry)
{
    view.ReadIntoLayout(entry);
}

}  // namespace

void InstallEngineView()
{
    EngineNeighbours& hooks = engine_neighbours();
    hooks.make_view = MakeDocumentView;
    hooks.delete_view = DeleteDocumentView;
    hooks.view_scale = DocumentViewScale;
    hooks.view_header_fields = DocumentViewHeaderFields;
    hooks.apply_view_header_fields = ApplyDocumentViewHeaderFields;
    hooks.view_show_layout = ShowLayoutInView;
    hooks.view_read_layout = ReadLayoutFromView;
    InstallViewTextHooks();
    InstallViewPickingHooks();
    InstallViewExtrusionHooks();
    InstallViewRenderHooks();
    InstallViewDrawingHooks();
    InstallMetafileHooks();
}
