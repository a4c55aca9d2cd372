// The record dispatchers: each record by its type byte to the routine that
// draws it, in plan views and in 3D views.  A record is drawn only within
// its own cell count: a type whose fields need more cells than the record
// has, a child running past its parent and an unknown type draw nothing.
#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/drawing/composite_drawers.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Records inside records (3D polylines, hole groups, curves drawn through
// their approximations) are followed this deep at most.
constexpr int kDispatchMaxDepth = 64;
thread_local int g_DispatchDepth = 0;

class DispatchDepth {
public:
    DispatchDepth() { ++g_DispatchDepth; }
    ~DispatchDepth() { --g_DispatchDepth; }
    DispatchDepth(const DispatchDepth&) = delete;
    DispatchDepth& operator=(const DispatchDepth&) = delete;
    bool TooDeep() const { return g_DispatchDepth > kDispatchMaxDepth; }
};

// Calls a composite drawer when the table has one; the pen it leaves
// selected is not the view's any more.
void DispatchComposite(CTovwinView& v, CompositeDrawer fn, platform::DeviceContext* dc, const Cgyz* rec, int a, int b,
                       int c, int d, int e, int f)
{
    if (!fn) return;
    fn(v, dc, rec, a, b, c, d, e, f);
    v.m_nLastPenColor = -1;
    v.m_nLastPenStyle = -1;
    // It may have changed the tables or settings the pens come from.
    if (v.m_pPassPenCache) v.m_pPassPenCache->valid = false;
}

bool DispatchLinked(const Cgyz* rec) { return CellU16(rec, PrimLinkKeyOffset(PrimType(rec))) != 0; }

// Children of a 3D polyline or a hole group, each within the record.
template <class Draw>
void DispatchChildren(const Cgyz* rec, Draw draw)
{
    for (auto& m : WalkMembers(rec))
        if (PrimIsDrawable(m.rec)) draw(m.rec);
}

// The types both dispatchers route alike.
bool DispatchShared(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                    int f)
{
    const CompositeDrawers& t = composite_drawers();
    const bool printing = dc->is_printing();
    switch (PrimType(rec)) {
    case kPrimBlock:
        if (engineSettings.m_nBlockPickMode == 1 && !printing)
            DispatchComposite(v, t.blockBox, dc, rec, a, b, c, d, e, f);
        else if (!DispatchLinked(rec))
            DispatchComposite(v, t.blockReference, dc, rec, a, b, c, d, e, f);
        return true;
    case kPrimSymbol:
        if ((engineSettings.m_bSymbolBox == 0 && !(CellU8(rec, symbol_record::kSymbolFlag) & 1)) || printing)
            DispatchComposite(v, t.symbol, dc, rec, a, b, c, d, e, f);
        else
            DispatchComposite(v, t.symbolBox, dc, rec, a, b, c, d, e, f);
        return true;
    case kPrimOverlay:
        if (engineSettings.m_bDrawOverlayRecords) DispatchComposite(v, t.overlay, dc, rec, a, b, c, d, e, f);
        return true;
    case kPrimViewport: v.DrawViewport(dc, rec, a, b, c, d, e, f); return true;
    case kPrimPackage: DispatchComposite(v, t.package, dc, rec, a, b, c, d, e, f); return true;
    case kPrimCamera: DispatchComposite(v, t.camera, dc, rec, a, b, c, d, e, f); return true;
    case kPrimLight: DispatchComposite(v, t.light, dc, rec, a, b, c, d, e, f); return true;
    case kPrimArrowhead: DispatchComposite(v, t.arrowhead, dc, rec, a, b, c, d, e, f); return true;
    default: return false;
    }
}

}  // namespace

void CTovwinView::DrawRecord(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, int f)
{
    if (!dc || !rec) return;
    if (m_nViewKind != 0) {
        DrawRecord3D(dc, rec, a, b, c, d, e, f);
        return;
    }
    DispatchDepth depth;
    if (depth.TooDeep() || PrimCellCount(rec) < RecordCellsNeeded(rec)) return;
    const CompositeDrawers& t = composite_drawers();
    switch (PrimType(rec)) {
    case kPrimPoint: DrawPoint(dc, rec, a, b, c, d, e, f); break;
    case kPrimLine: DrawLine(dc, rec, a, b, c, d, e, f); break;
    case kPrimCircle: DrawCircle(dc, rec, a, b, c, d, e, f); break;
    case kPrimArc: DrawArc(dc, rec, a, b, c, d, e, f); break;
    case kPrimText:
    case kPrimNumText:
        if (CellU8(rec, text_record::kTextId) == 1)
            DrawTextRuns(dc, rec, a, b, c, d, e, f);
        else
            DrawText(dc, rec, a, b, c, d, e, f);
        break;
    case kPrimEllipse: DrawEllipse(dc, rec, a, b, c, d, e, f); break;
    case kPrimEArc: DrawEllipticArc(dc, rec, a, b, c, d, e, f); break;
    case kPrimPolyline: DrawPolyline(dc, rec, a, b, c, d, e, f); break;
    case kPrimExtPoly: DrawExtPoly(dc, rec, a, b, c, d, e, f); break;
    case kPrimPolyline3D:
    case kPrimHole3D:
        DispatchChildren(rec, [&](const Cgyz* child) { DrawRecord(dc, child, a, b, c, d, e, f); });
        break;
    case kPrimLine3D: DrawLine3D(dc, rec, a, b, c, d, e, f); break;
    case kPrimImage: DispatchComposite(*this, t.image, dc, rec, a, b, c, d, e, f); break;
    case kPrimDimension:
        if (!DispatchLinked(rec)) DispatchComposite(*this, t.dimension, dc, rec, a, b, c, d, e, f);
        break;
    case kPrimLeader:
        if (!DispatchLinked(rec)) DispatchComposite(*this, t.leader, dc, rec, a, b, c, d, e, f);
        break;
    case kPrimOleObject: DispatchComposite(*this, t.oleObject, dc, rec, a, b, c, d, e, f); break;
    default: DispatchShared(*this, dc, rec, a, b, c, d, e, f); break;
    }
}

void CTovwinView::DrawRecord3D(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                               int f)
{
    if (!dc || !rec) return;
    DispatchDepth depth;
    if (depth.TooDeep() || PrimCellCount(rec) < RecordCellsNeeded(rec)) return;
    const uint8_t type = PrimType(rec);
    // The 3D form of a plan record, made anew and drawn by its first record.
    auto extruded = [&]() {
        if (!m_pDocument) return;
        RecordArea area = m_pDocument->ExtrudeRecord(rec);
        if (area && area.count() > 0) DrawRecord3D(dc, area.data(), a, b, c, d, e, f);
    };
    switch (type) {
    case kPrimPoint: DrawPoint(dc, rec, a, b, c, d, e, f); break;
    case kPrimLine:
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc: extruded(); break;
    case kPrimPolyline: {
        const int kind = CellU8(rec, polyline_record::kKind);
        if (kind < kPolyQuadSpline || kind > kPolyBezier) extruded();
        break;
    }
    case kPrimExtPoly:
        if (!DispatchLinked(rec)) extruded();
        break;
    case kPrimPolyline3D:
        DispatchChildren(rec, [&](const Cgyz* child) {
            if (PrimType(child) == kPrimLine3D) DrawLine3D(dc, child, a, b, c, d, e, f);
        });
        break;
    case kPrimLine3D: DrawLine3D(dc, rec, a, b, c, d, e, f); break;
    case kPrimHole3D:
        DispatchChildren(rec, [&](const Cgyz* child) { DrawRecord(dc, child, a, b, c, d, e, f); });
        break;
    case kPrimImage:
        if (engineSettings.m_bDrawImage3D) DispatchComposite(*this, composite_drawers().image3D, dc, rec, a, b, c, d, e, f);
        break;
    default: DispatchShared(*this, dc, rec, a, b, c, d, e, f); break;
    }
}
