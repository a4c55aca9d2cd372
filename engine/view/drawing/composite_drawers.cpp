/*
 * Adapts the view's drawing methods to the plain function signature the record dispatcher calls,
 * and collects them in one shared table. Most adapters just forward their arguments and answer 1,
 * but the three viewport ones do work of their own. Frame and fill derive a temporary outline
 * record from the viewport and draw that, while the model drawer walks the document's records and
 * sends the shown ones back through DrawRecord. The table is built on first use and handed out by
 * reference, so a replaced entry takes effect for later callers too.
 */
#include "engine/view/drawing/composite_drawers.h"

#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "platform/gfx/device_context.h"

namespace {

int CompositeCamera(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                    int f)
{
    // The answer is 1 whatever the view's routine managed to draw, so it means tried, not drawn.
    v.DrawCamera(dc, rec, a, b, c, d, e, f);
    return 1;
}

int CompositeLight(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                   int f)
{
    v.DrawLight(dc, rec, a, b, c, d, e, f);
    return 1;
}

// The viewport's outline record through the dispatcher.
int CompositeViewportFrame(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d,
                           int e, int f)
{
    RecordArea outline = PrimViewportOutline(rec);
    // The outline lives in a local area, so it has to be drawn before this function returns; a
    // viewport that yields none answers 0.
    if (!outline || outline.count() < 1) return 0;
    v.DrawRecord(dc, outline.data(), a, b, c, d, e, f);
    return 1;
}

// The viewport's area in its fill code: its outline given the viewport's
// fill and filled as a closed polyline or an ellipse.
int CompositeViewportFill(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d,
                          int e, int f)
{
    int rgb = 0;
    const int code = PrimGetFill(rec, &rgb);
    if (code == 0) return 0;
    RecordArea outline = PrimViewportOutline(rec);
    if (!outline || outline.count() < 1) return 0;
    Cgyz* o = outline.data();
    PrimSetFillColor(o, code, rgb);
    PrimFillOffsets from, to;
    // The fill field lies at different offsets in different record types, so both are looked up,
    // and the byte is copied only when both records have one.
    if (PrimFillFields(rec, &from) && PrimFillFields(o, &to)) SetCellU8(o, to.tp, CellU8(rec, from.tp));
    if (PrimType(o) == kPrimPolyline) {
        // The closed bit is added with an OR so that the other flags in byte 17 survive.
        SetCellU8(o, 17, static_cast<uint8_t>(CellU8(o, 17) | kPolyClosed));
        v.FillPolyline(dc, o, a, b, c, d, e, f);
    } else if (PrimType(o) == kPrimEllipse) {
        v.FillEllipse(dc, o, a, b, c, d, e, f);
    }
    // An outline that is neither a polyline nor an ellipse gets no fill but still answers 1; 0 is
    // kept for a missing fill code or outline.
    return 1;
}

// The model records (placed on the paper by the caller) through the
// dispatcher: viewports and records on layers the viewport leaves out
// skipped, by layers in plan views with draw order 0 or 1, else in record
// order.
int CompositeViewportModel(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* viewport, int a, int b, int c,
                           int d, int e, int f)
{
    CTovwinDoc* doc = v.m_pDocument;
    if (!doc || !doc->Records()) return 0;
    const Cgyz* cells = doc->Records();
    const int used = doc->m_nUsedCells;
    const int mode = CellU8(viewport, 19);
    // A record must pass the view's layer test as well as the viewport's own. Viewports are
    // refused first, since DrawRecord on one could lead back into this function.
    auto shown = [&](const Cgyz* r) {
        return PrimType(r) != kPrimViewport && !PrimIsHidden(r) && !PickLayerHidden(v, PrimGetLayer(r)) &&
               PickViewportShowsLayer(v, viewport, mode, PrimGetLayer(r));
    };
    // Makes one pass over all records and draws those on the given layer; a negative layer takes
    // them all.
    auto walk = [&](int layer) {
        for (auto& w : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* r = w.rec;
            if (!PrimIsDrawable(r)) {
                w.StepIn();
                continue;
            }
            // A drawable record that the walker reports as past the end stops the pass before it
            // is drawn.
            if (w.past()) break;
            if ((layer < 0 || PrimGetLayer(r) == layer) && shown(r)) v.DrawRecord(dc, r, a, b, c, d, e, f);
        }
    };
    const int order = engineSettings.m_nDrawOrder;
    if (v.m_nViewKind != 0 || (order != 0 && order != 1)) {
        walk(-1);
        return 1;
    }
    // Each layer costs a full pass over the records, so layers with no drawable record are found
    // first and skipped.
    std::vector<char> inUse(kLayerCount, 0);
    for (auto& w : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        if (PrimIsDrawable(r) && PrimGetLayer(r) < kLayerCount) inUse[static_cast<std::size_t>(PrimGetLayer(r))] = 1;
        if (!PrimIsDrawable(r)) w.StepIn();
    }
    for (int k = 0; k < kLayerCount; ++k) {
        // Order 1 goes up through the layers, order 0 goes down. With layers 2 and 5 in use, order
        // 1 draws 2 then 5 and order 0 draws 5 then 2; the layer drawn last ends up on top.
        const int layer = engineSettings.m_nDrawOrder == 1 ? k : kLayerCount - 1 - k;
        if (inUse[static_cast<std::size_t>(layer)]) walk(layer);
    }
    return 1;
}

// The composite drawers of the view (engine/view/composites/, images/)
// under the dispatcher's signature.
#define QV_VIEW_COMPOSITE(name, method)                                                                          \
    int name(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, \
             int f)                                                                                            \
    {                                                                                                          \
        v.method(dc, rec, a, b, c, d, e, f);                                                                   \
        return 1;                                                                                              \
    }
// Each line generates one forwarding function. The method named must take the eight arguments in
// this order, and anything it returns is dropped.
QV_VIEW_COMPOSITE(CompositeBlockReference, DrawBlockReference)
QV_VIEW_COMPOSITE(CompositeBlockBox, DrawBlockFrame)
QV_VIEW_COMPOSITE(CompositeSymbol, DrawSymbol)
QV_VIEW_COMPOSITE(CompositeSymbolBox, DrawSymbolFrame)
QV_VIEW_COMPOSITE(CompositeOverlay, DrawOverlay)
QV_VIEW_COMPOSITE(CompositeImage, DrawImage)
QV_VIEW_COMPOSITE(CompositeImage3D, DrawImage3D)
QV_VIEW_COMPOSITE(CompositeDimension, DrawDimension)
QV_VIEW_COMPOSITE(CompositeLeader, DrawLeader)
QV_VIEW_COMPOSITE(CompositeOleObject, DrawOleRecord)
QV_VIEW_COMPOSITE(CompositePackage, DrawPackage)
QV_VIEW_COMPOSITE(CompositeArrowhead, DrawArrowhead)
#undef QV_VIEW_COMPOSITE

}  // namespace

CompositeDrawers DefaultCompositeDrawers()
{
    // The entries start out null, so a new member of the struct draws nothing until it is assigned
    // here.
    CompositeDrawers t;
    t.blockReference = CompositeBlockReference;
    t.blockBox = CompositeBlockBox;
    t.symbol = CompositeSymbol;
    t.symbolBox = CompositeSymbolBox;
    t.overlay = CompositeOverlay;
    t.image = CompositeImage;
    t.image3D = CompositeImage3D;
    t.dimension = CompositeDimension;
    t.leader = CompositeLeader;
    t.oleObject = CompositeOleObject;
    t.package = CompositePackage;
    t.arrowhead = CompositeArrowhead;
    t.camera = CompositeCamera;
    t.light = CompositeLight;
    t.viewportFrame = CompositeViewportFrame;
    t.viewportFill = CompositeViewportFill;
    t.viewportModel = CompositeViewportModel;
    return t;
}

CompositeDrawers& composite_drawers()
{
    // Being a local static, the table is complete for its first caller, even one that runs during
    // the start-up of another source file.
    static CompositeDrawers table = DefaultCompositeDrawers();
    return table;
}
