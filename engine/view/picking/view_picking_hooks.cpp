/*
 * Routes the document side's rectangle test of a record to the document's view with the last
 * argument set to 1, answering -1 when the view or the record is missing.
 */
#include "engine/view/picking/view_picking_hooks.h"

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

int ViewPickingAreaCheck(CTovwinDoc& doc, const Cgyz* rec, double xmin, double ymin, double xmax, double ymax,
                         int mode)
{
    CTovwinView* view = doc.m_pView;
    if (!view || !rec) return -1;
    return view->AreaCheckRecord(mode, rec, xmin, ymin, xmax, ymax, 1);
}

}  // namespace

void InstallViewPickingHooks() { engine_neighbours().view_area_check = ViewPickingAreaCheck; }
