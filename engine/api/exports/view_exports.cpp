// The view exports: the engine's own image device contexts, painting and
// printing of a document, the window and the projection,
// coordinate conversions and clipping, picking, selection and snapping.
// Drawing takes only contexts this library made: a pointer from anywhere
// else (another module's copy of the platform, a freed context) is never
// drawn into.
#include <cmath>
#include <memory>
#include <set>

#include "engine/api/exports/export_guard.h"
#include "engine/geometry/plane/distances.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/image_dc.h"

namespace {

// The limit applies to each side separately. An image at the limit on both sides has 16384 * 16384
// = 268,435,456 pixels, so a caller's buffer for GyzGetImageDCPixels then needs 1 GiB.
constexpr int kViewExportMaxPixels = 16384;

// The live image contexts this library made.
std::set<platform::ImageDC*>& ViewExportContexts()
{
    // The set is built on the first call, so it doesn't depend on the order in which static
    // objects in other source files are initialised.
    static std::set<platform::ImageDC*> contexts;
    return contexts;
}

// Turns a handle back into a context by looking its address up in the live set. The lookup
// compares pointer values and never reads through the handle, so a stale or foreign pointer gives
// null without being touched. Null itself also gives null.
platform::ImageDC* ViewExportContext(GyzDC* handle)
{
    auto* dc = reinterpret_cast<platform::ImageDC*>(handle);
    return dc && ViewExportContexts().count(dc) ? dc : nullptr;
}

// True when no value is NaN or infinite. Exports taking coordinates call it before they change the
// view or start a search, so a refused call leaves the view as it was. An empty list counts as
// finite.
bool ViewExportFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The document and its view behind a handle, or null.
CTovwinView* ViewExportView(GyzDocument* handle)
{
    // A null result covers both a handle that gives no document and a document without a view, so
    // callers need only one test.
    CTovwinDoc* d = GyzDocOf(handle);
    return d ? d->GetView() : nullptr;
}

// The view and the context for a drawing export; the context becomes the
// view's target.
CTovwinView* ViewExportTarget(GyzDocument* handle, GyzDC* dcHandle, platform::ImageDC** dc)
{
    // *dc is written even when the call fails, and is null if the handle is not a live context.
    // m_hDC changes only when both the view and the context are found, so a refused drawing call
    // keeps the view's earlier target.
    CTovwinView* v = ViewExportView(handle);
    *dc = ViewExportContext(dcHandle);
    if (!v || !*dc) return nullptr;
    v->m_hDC = *dc;
    return v;
}

// Both flags must be set. A secured document whose printProtect is 0 still prints, and so does one
// with printProtect set while m_bSecured is 0.
bool ViewExportPrintProtected(const CTovwinDoc& d) { return d.m_bSecured != 0 && d.m_Secure.printProtect != 0; }

// Every record of a caller's cells, within count.
template <class Draw>
void ViewExportEachRecord(const Cgyz* cells, int count, Draw&& draw)
{
    // count is a number of cells, not of records, since one record can take several cells. Records
    // that PrimIsDrawable turns down are skipped silently, so the array exports answer 1 even when
    // nothing in the array could be drawn.
    for (auto& r : WalkRecords(cells, count))
        if (PrimIsDrawable(r.rec)) draw(r.rec);
}

}  // namespace

extern "C" {

// ---- Image device contexts ----

GyzDC* GyzCreateImageDC(int32_t width, int32_t height, int32_t dpi, int32_t printing)
{
    // The lambda names its return type because it returns both nullptr and a GyzDC*, from which a
    // single type could not be deduced.
    return GyzGuarded<GyzDC*>(nullptr, 0, [&]() -> GyzDC* {
        // Zero and negative sizes are refused here, before anything is allocated; 16384 itself is
        // still allowed.
        if (width <= 0 || height <= 0 || width > kViewExportMaxPixels || height > kViewExportMaxPixels) return nullptr;
        // Only 0 selects the default of 96. A negative dpi is not replaced and fails the range
        // test on the next line, as does 4801.
        if (dpi == 0) dpi = 96;
        if (dpi < 1 || dpi > 4800) return nullptr;
        auto dc = std::make_unique<platform::ImageDC>(width, height, dpi);
        if (printing != 0) {
            // A printing context is marked as a page whose geometry takes the image's own width
            // and height, so one page covers the whole bitmap.
            dc->set_page(true);
            dc->set_page_geometry(width, height, 0, 0);
        }
        platform::ImageDC* raw = dc.get();
        // The context is registered while the unique_ptr still owns it. If the insert throws, the
        // context is freed; releasing it first would leak it. From release() on, the caller owns
        // the context and gives it back through GyzDeleteImageDC.
        ViewExportContexts().insert(raw);
        dc.release();
        return reinterpret_cast<GyzDC*>(raw);
    });
}

// Copies the whole image into the caller's buffer, row after row as the surface stores it, with no
// padding added. The buffer must hold width * height values of 32 bits; its size is not passed, so
// it can't be checked here.
int32_t GyzGetImageDCPixels(GyzDC* handle, uint32_t* pixels)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc = ViewExportContext(handle);
        if (!dc || !pixels) return 0;
        dc->image();  // painting finished
        const platform::Bitmap& s = dc->surface();
        // Both factors are widened before the multiplication, so the product is computed in size_t
        // and not in int.
        const std::size_t n = static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height());
        const uint32_t* src = s.pixels();
        // The top byte of each pixel is cleared and the lower 24 bits are kept: 0xFF102030 arrives
        // as 0x00102030.
        for (std::size_t i = 0; i < n; ++i) pixels[i] = src[i] & 0xFFFFFFu;
        return 1;
    });
}

// Frees a context made by GyzCreateImageDC. Once it is out of the live set the handle is no longer
// recognised, so a second delete with the same handle answers 0 instead of freeing twice.
int32_t GyzDeleteImageDC(GyzDC* handle)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc = ViewExportContext(handle);
        if (!dc) return 0;
        // The entry goes first, so the set never holds the address of a context that has already
        // been destroyed.
        ViewExportContexts().erase(dc);
        delete dc;
        return 1;
    });
}

// ---- Drawing and printing ----

int32_t GyzDisplay(GyzDocument* doc, GyzDC* hdc, int32_t first)
{
    // Each drawing export follows this pattern: ViewExportTarget checks both handles and points
    // the view at the context, and 0 comes back before any drawing if either is unusable.
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v) return 0;
        v->Paint(dc, first);
        return 1;
    });
}

int32_t GyzDisplay3D(GyzDocument* doc, GyzDC* hdc, int32_t first)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v) return 0;
        // The projection is rebuilt from the view's current kind and camera before painting.
        // GyzDisplay makes no such call itself, and that is the only difference between the two.
        v->SetupProjection();
        v->Paint(dc, first);
        return 1;
    });
}

// Shared body of GyzPrint and GyzPrint3D; projection chooses whether SetupProjection runs before
// the page is painted.
static int32_t ViewExportPrint(GyzDocument* doc, GyzDC* hdc, int32_t first, bool projection)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        // Protection is tested before the context is looked up, so a refused print changes neither
        // the view's target nor the context's printing state.
        if (!d || ViewExportPrintProtected(*d)) return 0;
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v) return 0;
        if (projection) v->SetupProjection();
        // The context is put into printing mode before PrintPaint runs, so that the whole page is
        // drawn in that mode.
        dc->set_printing(true);
        v->m_bPrintFlag = 1;
        v->PrintPaint(dc, first);
        v->m_bPrintFlag = 0;
        return 1;
    });
}

int32_t GyzPrint(GyzDocument* doc, GyzDC* hdc, int32_t first) { return ViewExportPrint(doc, hdc, first, false); }

int32_t GyzPrint3D(GyzDocument* doc, GyzDC* hdc, int32_t first) { return ViewExportPrint(doc, hdc, first, true); }

int32_t GyzRedawSpecificAttribute(GyzDocument* doc, GyzDC* hdc, int32_t first, int32_t line_type_source,
                                  int32_t width_source, int32_t colour_source, int32_t ignored1, int32_t line_type,
                                  int32_t width, int32_t colour, int32_t ignored2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v) return 0;
        // The two ignored values are still passed on in their places. The three source arguments
        // come before the three attribute values, and as all are plain integers the compiler won't
        // notice if two are swapped.
        v->RedrawWithAttributes(dc, first, line_type_source, width_source, colour_source, ignored1, line_type, width,
                                colour, ignored2);
        return 1;
    });
}

int32_t GyzDrawSelectedData(GyzDocument* doc, GyzDC* hdc, int32_t highlight, int32_t on, int32_t first)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v) return 0;
        v->DrawSelected(dc, highlight, on, first);
        return 1;
    });
}

// Picks between the highlighted and the normal drawing of one record. Any non-zero highlight
// counts as set, while on is handed through unchanged to either method.
static void ViewExportDrawObject(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int on, int highlight)
{
    if (highlight != 0) v.DrawRecordHighlight(dc, rec, on);
    else v.DrawRecordNormal(dc, rec, on);
}

int32_t GyzDrawObject(GyzDocument* doc, GyzDC* hdc, int32_t index, int32_t on, int32_t highlight)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        // index counts cells from the start of the document's records, not records, and must be
        // the first cell of one. d needs no test of its own, because a view is found only when the
        // same handle gives a document.
        if (!v || !d->Records() || index < 0 || index >= d->m_nUsedCells) return 0;
        const Cgyz* rec = d->Records() + index;
        // The record must end inside the used cells. With 10 cells used and index 8, a record of 3
        // cells is refused because 3 > 2. Subtracting index, which is already known to be in
        // range, avoids the overflow that index + count could bring.
        if (PrimCellCount(rec) > d->m_nUsedCells - index) return 0;
        ViewExportDrawObject(*v, dc, rec, on, highlight);
        return 1;
    });
}

// Draws a record held in the caller's memory instead of the document's. No length comes with the
// pointer, so the caller must supply a complete record; only null is refused here.
int32_t GyzDrawObjectPtr(GyzDocument* doc, GyzDC* hdc, const void* record, int32_t on, int32_t highlight)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v || !record) return 0;
        ViewExportDrawObject(*v, dc, static_cast<const Cgyz*>(record), on, highlight);
        return 1;
    });
}

// Draws a run of records from the caller's memory. A zero or negative count answers 0, unlike a
// valid run with nothing drawable in it, which answers 1.
int32_t GyzDrawObjectArray(GyzDocument* doc, GyzDC* hdc, const void* cells, int32_t count, int32_t on,
                           int32_t highlight)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v || !cells || count <= 0) return 0;
        ViewExportEachRecord(static_cast<const Cgyz*>(cells), count,
                             [&](const Cgyz* r) { ViewExportDrawObject(*v, dc, r, on, highlight); });
        return 1;
    });
}

int32_t GyzDrawPrimitive(GyzDocument* doc, GyzDC* hdc, int32_t index, int32_t line_type_source, int32_t width_source,
                         int32_t colour_source, int32_t line_type, int32_t width, int32_t colour)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v || !d->Records() || index < 0 || index >= d->m_nUsedCells) return 0;
        const Cgyz* rec = d->Records() + index;
        // The same bound as in GyzDrawObject: the record's cells must fit between index and the
        // end of the used cells.
        if (PrimCellCount(rec) > d->m_nUsedCells - index) return 0;
        // Three sources and three values are passed for line type, width and colour, in that
        // order. GyzDrawPrimitivePtr and GyzDrawPrimitiveArray use the same order, so a change
        // here belongs in all three.
        v->DrawRecord(dc, rec, line_type_source, width_source, colour_source, line_type, width, colour);
        return 1;
    });
}

int32_t GyzDrawPrimitivePtr(GyzDocument* doc, GyzDC* hdc, const void* record, int32_t line_type_source,
                            int32_t width_source, int32_t colour_source, int32_t line_type, int32_t width,
                            int32_t colour)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v || !record) return 0;
        v->DrawRecord(dc, static_cast<const Cgyz*>(record), line_type_source, width_source, colour_source, line_type,
                      width, colour);
        return 1;
    });
}

int32_t GyzDrawPrimitiveArray(GyzDocument* doc, GyzDC* hdc, const void* cells, int32_t count,
                              int32_t line_type_source, int32_t width_source, int32_t colour_source,
                              int32_t line_type, int32_t width, int32_t colour)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        platform::ImageDC* dc;
        CTovwinView* v = ViewExportTarget(doc, hdc, &dc);
        if (!v || !cells || count <= 0) return 0;
        // The lambda captures by reference, which is fine because the walk finishes before the
        // enclosing call returns.
        ViewExportEachRecord(static_cast<const Cgyz*>(cells), count, [&](const Cgyz* r) {
            v->DrawRecord(dc, r, line_type_source, width_source, colour_source, line_type, width, colour);
        });
        return 1;
    });
}

// ---- Window, device rectangle and projection ----

int32_t GyzSetWindow(GyzDocument* doc, double x1, double y1, double x2, double y2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        // One NaN or infinite corner refuses the whole window. The corners are not sorted here;
        // they reach SetWindow in the order given.
        if (!v || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        v->SetWindow(x1, y1, x2, y2, 0);
        return 1;
    });
}

int32_t GyzSetViewPort(GyzDocument* doc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v) return 0;
        // The edges are whole device units, so no finite test is needed as it is for the window.
        v->SetViewPort(left, top, right, bottom);
        return 1;
    });
}

int32_t GyzSet2DView(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v) return 0;
        // Only the view kind changes. The camera values stay in place and the projection is not
        // rebuilt here; GyzSetViewParameter does that on request.
        v->m_nViewKind = 0;
        return 1;
    });
}

// Sets up a view of kind 6 from an eye and a target point, then fits the drawing into it. Unlike
// GyzSetPersView it leaves m_Camera[0] and m_Camera[9] as they were.
int32_t GyzSetParallelView(GyzDocument* doc, double eye_x, double eye_y, double eye_z, double target_x,
                           double target_y, double target_z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({eye_x, eye_y, eye_z, target_x, target_y, target_z})) return 0;
        v->m_nViewKind = 6;
        v->m_nIsoDirection = 0;
        const double camera[6] = {eye_x, eye_y, eye_z, target_x, target_y, target_z};
        // Slots 1 to 3 take the eye and 4 to 6 the target, so k = 3 puts target_x into
        // m_Camera[4]. Slot 0 is skipped because GyzSetPersView keeps its factor there.
        for (int k = 0; k < 6; ++k) v->m_Camera[1 + k] = camera[k];
        // The order matters: the kind and camera are stored first, the eye point and projection
        // are then set up from them, and the zoom comes last so that it works with the new
        // projection.
        v->SetStandardEyePoint();
        v->SetupProjection();
        v->ZoomExtents3D();
        return 1;
    });
}

int32_t GyzSetPersView(GyzDocument* doc, double factor, double eye_x, double eye_y, double eye_z, double target_x,
                       double target_y, double target_z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({factor, eye_x, eye_y, eye_z, target_x, target_y, target_z})) return 0;
        // Kind 7 differs from the parallel kind 6 in also using the factor in m_Camera[0]. The
        // factor is only tested for being finite; zero and negative values are passed on.
        v->m_nViewKind = 7;
        v->m_Camera[0] = factor;
        const double camera[6] = {eye_x, eye_y, eye_z, target_x, target_y, target_z};
        for (int k = 0; k < 6; ++k) v->m_Camera[1 + k] = camera[k];
        v->m_Camera[9] = 0;
        v->SetStandardEyePoint();
        v->SetupProjection();
        v->ZoomExtents3D();
        return 1;
    });
}

// Rebuilds the projection from the values the view already holds. Use it after a change that
// doesn't do so itself, such as GyzSet2DView.
int32_t GyzSetViewParameter(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v) return 0;
        v->SetupProjection();
        return 1;
    });
}

int32_t GyzGetMinMax(GyzDocument* doc, GyzDC* hdc, int32_t shown_layers_only, double* min_x, double* min_y,
                     double* max_x, double* max_y)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        CTovwinView* v = ViewExportView(doc);
        if (!v || !min_x || !min_y || !max_x || !max_y) return 0;
        // The context is optional here. A null or unknown handle does not fail the call; it leaves
        // the view with no target while the extents are computed.
        v->m_hDC = ViewExportContext(hdc);
        d->ComputeDrawingExtents(shown_layers_only != 0 ? 1 : 0, 0, 0, 0);
        *min_x = d->m_dExtents[0];
        *min_y = d->m_dExtents[1];
        *max_x = d->m_dExtents[3];
        *max_y = d->m_dExtents[4];
        return 1;
    });
}

int32_t GyzGet2DMinMax(GyzDocument* doc, double* min_x, double* min_y, double* min_z, double* max_x, double* max_y,
                       double* max_z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        CTovwinView* v = ViewExportView(doc);
        if (!v || !min_x || !min_y || !min_z || !max_x || !max_y || !max_z) return 0;
        // The stored extents are used as they stand and are not recomputed. After the drawing
        // changes, call GyzGetMinMax first to refresh them.
        const double* e = d->m_dExtents;
        // Each axis is passed with its maximum before its minimum, for inputs and outputs alike,
        // which is the reverse of this export's own parameter order.
        v->GetProjectedExtents(e[3], e[0], e[4], e[1], e[5], e[2], max_x, min_x, max_y, min_y, max_z, min_z);
        return 1;
    });
}

// ---- Coordinates and clipping ----

int32_t GyzGCXY(GyzDocument* doc, int32_t px, int32_t py, double* x, double* y)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !x || !y) return 0;
        // The last argument is the rotate flag, fixed at 0. GyzSVConv makes the same conversion
        // but lets the caller choose it.
        v->ScreenToDrawing(px, py, x, y, 0);
        return 1;
    });
}

int32_t GyzMCXY(GyzDocument* doc, double x, double y, int32_t* px, int32_t* py)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !px || !py) return 0;
        // The results land in local ints first, so the method's int pointers needn't match the
        // caller's int32_t type, and the caller's values change only after the conversion has
        // returned.
        int ix = 0, iy = 0;
        v->DrawingToScreen(x, y, &ix, &iy, 0);
        *px = ix;
        *py = iy;
        return 1;
    });
}

int32_t GyzSVConv(GyzDocument* doc, int32_t px, int32_t py, double* x, double* y, int32_t rotate)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !x || !y) return 0;
        // rotate is passed on unchanged; with 0 the result equals that of GyzGCXY for the same
        // pixel.
        v->ScreenToDrawing(px, py, x, y, rotate);
        return 1;
    });
}

int32_t GyzVSConv(GyzDocument* doc, double x, double y, int32_t* px, int32_t* py, int32_t rotate)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !px || !py) return 0;
        int ix = 0, iy = 0;
        v->DrawingToScreen(x, y, &ix, &iy, rotate);
        *px = ix;
        *py = iy;
        return 1;
    });
}

int32_t GyzWDConv(GyzDocument* doc, double x, double y, double* u, double* v)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !u || !v) return 0;
        // The view is called view here because v is already an output parameter. GyzDWConv goes
        // the other way, through RotateFromView.
        view->RotateToView(x, y, u, v);
        return 1;
    });
}

int32_t GyzDWConv(GyzDocument* doc, double u, double v, double* x, double* y)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x || !y) return 0;
        view->RotateFromView(u, v, x, y);
        return 1;
    });
}

int32_t GyzTransCoord(GyzDocument* doc, double x, double y, double z, double* u, double* v, double* w)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !u || !v || !w) return 0;
        // Takes a world point into eye coordinates; GyzRevTrans is the way back.
        view->WorldToEye(x, y, z, u, v, w);
        return 1;
    });
}

int32_t GyzRevTrans(GyzDocument* doc, double u, double v, double w, double* x, double* y, double* z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x || !y || !z) return 0;
        view->EyeToWorld(u, v, w, x, y, z);
        return 1;
    });
}

int32_t Gyzxy2xyz(GyzDocument* doc, double u, double v, double* x, double* y, double* z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x || !y || !z || !ViewExportFinite({u, v})) return 0;
        // A ray that misses the work plane answers 0 and writes nothing.
        double p[3];
        if (view->ScreenToWorkPlane(u, v, &p[0], &p[1], &p[2]) != 1) return 0;
        *x = p[0];
        *y = p[1];
        *z = p[2];
        return 1;
    });
}

int32_t GyzPersTrans(GyzDocument* doc, double* x, double* y, double* z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x || !y || !z) return 0;
        // The three pointers are both input and output: the caller's point is handed over in
        // place, so a caller who needs the original must keep a copy.
        view->PerspectiveDivide(x, y, z);
        return 1;
    });
}

int32_t GyzClipCode(void* ignored, double p, double q, double pmin, double pmax, double qmin, double qmax)
{
    (void)ignored;
    // Works from its arguments alone, so it needs no document and the first parameter can be
    // anything, null included.
    return GyzGuarded<int32_t>(0, 0, [&] { return ClipOutCode2D(p, q, pmin, pmax, qmin, qmax); });
}

int32_t GyzClipCode3D(GyzDocument* doc, double x, double y, double z)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        // A missing view answers -1 here, not the 0 used by most exports, so that it can be told
        // apart from a clip code of 0.
        return view ? view->ClipCode3D(x, y, z) : -1;
    });
}

int32_t GyzClipLine(GyzDocument* doc, double* x1, double* y1, double* x2, double* y2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x1 || !y1 || !x2 || !y2) return 0;
        // The end points are passed as the caller's own pointers, so clipping can move them in
        // place. The result is the view's own answer, while a 0 may also mean a missing view or a
        // null pointer.
        return view->ClipLine2D(x1, y1, x2, y2);
    });
}

int32_t GyzClipPers(GyzDocument* doc, double* x1, double* y1, double* z1, double* x2, double* y2, double* z2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* view = ViewExportView(doc);
        if (!view || !x1 || !y1 || !z1 || !x2 || !y2 || !z2) return 0;
        return view->ClipLinePerspective(x1, y1, z1, x2, y2, z2);
    });
}

// ---- Picking, selection and snapping ----

int32_t GyzSelectOne(GyzDocument* doc, double x, double y, int32_t kind)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x, y})) return 0;
        // The view's own integer is returned unchanged, whereas the window and crossing selections
        // below reduce theirs to 0 or 1.
        return v->SelectOne(x, y, kind);
    });
}

int32_t GyzSelectWindow(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        return v->SelectWindow(x1, y1, x2, y2, action) ? 1 : 0;
    });
}

int32_t GyzSelectCross(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        return v->SelectCross(x1, y1, x2, y2, action) ? 1 : 0;
    });
}

int32_t GyzSelectCrossLine(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        return v->SelectCrossLine(x1, y1, x2, y2, action) ? 1 : 0;
    });
}

int32_t GyzSelectProperty(GyzDocument* doc, int32_t kind, double x, double y, int32_t action)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x, y})) return 0;
        return v->SelectProperty(kind, x, y, action);
    });
}

int32_t GyzSelectWindowText(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t base_point,
                            int32_t action)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        return v->SelectWindowText(x1, y1, x2, y2, base_point, action) ? 1 : 0;
    });
}

// Works on the document directly, so it needs no view.
int32_t GyzSelectAll(GyzDocument* doc, int32_t select, int32_t include_locked)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (!d) return 0;
        d->SelectAll(select, 0, include_locked);
        // The answer echoes select. A successful call with select 0 therefore returns 0, the same
        // as a call without a document, and the caller can't tell the two apart.
        return select;
    });
}

int32_t GyzSearchCheckPrimitive(GyzDocument* doc, const void* record, double x, double y, double* distance)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !record || !distance || !ViewExportFinite({x, y})) return 0;
        // The part number is required by the method but not reported here, so it starts at -1 and
        // is dropped. GyzSearchCheckPrimitive2 is the variant that exposes it, along with the
        // index and offset fixed at 0 here.
        int sub = -1;
        return v->SearchCheckRecord(static_cast<const Cgyz*>(record), x, y, distance, 0, 0, &sub);
    });
}

int32_t GyzSearchCheckPrimitive2(GyzDocument* doc, const void* record, double x, double y, double* distance,
                                 int32_t index, int32_t offset, int32_t* sub)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !record || !distance || !sub || !ViewExportFinite({x, y})) return 0;
        // sub is read as well as written: its incoming value is the starting part, and the value
        // left by the check is stored back whether or not there was a hit. The caller must set it
        // before the call.
        int part = *sub;
        const int hit = v->SearchCheckRecord(static_cast<const Cgyz*>(record), x, y, distance, index, offset, &part);
        *sub = part;
        return hit;
    });
}

int32_t GyzAreaCheckPrimitive(GyzDocument* doc, int32_t mode, const void* record, double x1, double y1, double x2,
                              double y2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !record || !ViewExportFinite({x1, y1, x2, y2})) return 0;
        return v->AreaCheckRecord(mode, static_cast<const Cgyz*>(record), x1, y1, x2, y2, 0);
    });
}

int32_t GyzSearchPrimitive(GyzDocument* doc, int32_t mask, double x, double y, int32_t limit, int32_t start,
                           int32_t expansion)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !ViewExportFinite({x, y})) return -1;
        // The second argument is the sign extension of mask: mask 5 goes on as 5 and 0, mask -1 as
        // -1 and -1, so a mask with all bits set stays so across both words. Failures answer -1,
        // not 0.
        return v->SearchPrimitive(mask, mask < 0 ? -1 : 0, x, y, 3, 3, limit, start, expansion);
    });
}

int32_t GyzSearchPrimitiveScreen(GyzDocument* doc, int32_t mask, int32_t px, int32_t py, int32_t limit,
                                 int32_t start, int32_t expansion)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v) return -1;
        double x, y;
        // The pixel is first turned into drawing coordinates without rotation, then searched with
        // the same fixed arguments as in GyzSearchPrimitive. Keep the two calls in step, or
        // picking by pixel and by coordinate will differ.
        v->ScreenToDrawing(px, py, &x, &y, 0);
        return v->SearchPrimitive(mask, mask < 0 ? -1 : 0, x, y, 3, 3, limit, start, expansion);
    });
}

int32_t GyzSnap(GyzDocument* doc, double x, double y, double* out_x, double* out_y, double* out_z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !out_x || !out_y || !out_z || !ViewExportFinite({x, y})) return 0;
        // Only the point and the three outputs come from the caller; the other arguments are
        // fixed, and GyzSnapScreen repeats them. Change both together so that a pixel and its
        // drawing position snap alike.
        return v->SnapPoint(x, y, out_x, out_y, out_z, 1, 3, 0, 3, 3, 0);
    });
}

int32_t GyzSnapScreen(GyzDocument* doc, int32_t px, int32_t py, double* out_x, double* out_y, double* out_z)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinView* v = ViewExportView(doc);
        if (!v || !out_x || !out_y || !out_z) return 0;
        double x, y;
        // x and y have no starting value; this conversion fills them before SnapPoint reads them,
        // so it has to come first.
        v->ScreenToDrawing(px, py, &x, &y, 0);
        return v->SnapPoint(x, y, out_x, out_y, out_z, 1, 3, 0, 3, 3, 0);
    });
}

}  // extern "C"
