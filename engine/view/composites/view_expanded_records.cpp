// Records drawn through what the record store expands them into: curve
// definitions through their approximating polylines, dimensions and
// leaders through their packages, arrowheads through their shapes.
#include <algorithm>

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// Draws the head of an expansion, if there is one, and frees it.
void ExpandedDrawHead(CTovwinView& view, platform::DeviceContext* dc, RecordArea area, int a1, int a2, int a3,
                      int a4, int a5, int a6)
{
    // A null or empty expansion draws nothing. The area is taken by value, so its cells stay alive
    // until the draw below has returned.
    if (!area || area.count() <= 0) return;
    // Only the first record is handed on; the dispatcher reaches its members from there, as
    // NestedFallbackMembers does for a polyline.
    view.DrawNestedRecord(dc, area.data(), a1, a2, a3, a4, a5, a6);
}

}  // namespace

// Draws by substitution: the definition is turned into another record, which goes back through
// DrawNestedRecord with the same six arguments. The result must not be a curve definition of the
// same kind, because DrawNestedRecordFallback would route it straight back here.
void CTovwinView::DrawCurveKind2(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument) return;
    ExpandedDrawHead(*this, dc, m_pDocument->QuadSplineToPolyline(rec), lineTypeMode, widthMode, displayMode,
                     lineTypeArg, widthArg, colourArg);
}

// Same path as DrawCurveKind2, reached from the fallback dispatcher for kPolyCubicSpline.
void CTovwinView::DrawCurveKind3(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument) return;
    ExpandedDrawHead(*this, dc, m_pDocument->BSplineToPolyline(rec), lineTypeMode, widthMode, displayMode,
                     lineTypeArg, widthArg, colourArg);
}

// Same path again, for kPolyBezier. None of the three curve routines tests the record's type or
// kind; they rely on the dispatcher having chosen by kind.
void CTovwinView::DrawCurveKind4(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument) return;
    ExpandedDrawHead(*this, dc, m_pDocument->SplineToPolyline(rec), lineTypeMode, widthMode, displayMode,
                     lineTypeArg, widthArg, colourArg);
}

void CTovwinView::DrawDimension(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    // Unlike the curve routines, this one checks the type itself, so a record of another type is
    // ignored and never reaches the expansion.
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimDimension) return;
    ExpandedDrawHead(*this, dc, m_pDocument->ExpandDimension(rec, 1, false), lineTypeMode, widthMode, displayMode,
                     lineTypeArg, widthArg, colourArg);
}

void CTovwinView::DrawLeader(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimLeader) return;
    ExpandedDrawHead(*this, dc, m_pDocument->ExpandLeader(rec, 1), lineTypeMode, widthMode, displayMode,
                     lineTypeArg, widthArg, colourArg);
}

void CTovwinView::DrawArrowhead(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimArrowhead) return;
    // The shapes go into a zeroed local array, so nothing is allocated or freed, and the records
    // are valid only until this method returns.
    Cgyz shapes[20] = {};
    const int n = m_pDocument->ExpandArrowhead(rec, shapes);
    // An expansion can yield several shapes, and each goes to the dispatcher on its own. The walk
    // is held to the 20 cells of the array: a count of 6 walks 6 cells, a count of 25 would walk
    // 20.
    for (auto& r : WalkRecords(shapes, std::min(n, 20)).AtPastEnd(PastEnd::MeetLast))
        DrawNestedRecord(dc, r.rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}
