// Viewports on a layout sheet: their fill and frame, the device clipped to
// their outline, and the model drawn through them (placed on the paper in
// place, undone from snapshots of the records and block definitions, the
// active layout entered again, whatever happens); and the trimmed, turned
// frame of an image.
#include <cmath>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/view/drawing/composite_drawers.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/drawing/image_frames.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kViewportPi = 3.14159265358979323846;
constexpr int kViewportArcSteps = 36;

void ViewportAddPoint(const CTovwinView& v, double x, double y, std::vector<platform::Point>& out)
{
    platform::Point p;
    v.DrawingToScreen(x, y, &p.x, &p.y, 0);
    out.push_back(p);
}

// The device ring of an outline record (already in the display frame).
void ViewportRing(const CTovwinView& v, const Cgyz* outline, std::vector<platform::Point>& out)
{
    // The ellipse is taken in 72 steps of 5 degrees. Each point is scaled along the unturned axes
    // first, then rotated and moved to the centre; rotating before scaling would distort a turned
    // ellipse. The last point is at 355 degrees, as the first is not repeated.
    if (PrimType(outline) == kPrimEllipse) {
        const double cx = CellF64(outline, ellipse_record::kCenterX), cy = CellF64(outline, ellipse_record::kCenterY),
                     rx = CellF64(outline, ellipse_record::kRadiusX), ry = CellF64(outline, ellipse_record::kRadiusY),
                     rot = CellF64(outline, ellipse_record::kRotation) * kViewportPi / 180;
        for (int k = 0; k < 72; ++k) {
            const double t = k * 2 * kViewportPi / 72;
            const double x = rx * std::cos(t), y = ry * std::sin(t);
            ViewportAddPoint(v, cx + x * std::cos(rot) - y * std::sin(rot), cy + x * std::sin(rot) + y * std::cos(rot),
                             out);
        }
        return;
    }
    // Any other kind of outline adds no points.
    if (PrimType(outline) != kPrimPolyline) return;
    for (auto& member : WalkMembers(outline)) {
        const Cgyz* m = member.rec;
        const int cc = member.cells;
        if (PrimType(m) == kPrimLine) {
            // Only the start of a line is added, since its end is the start of the next member.
            ViewportAddPoint(v, CellF64(m, line_record::kStartX), CellF64(m, line_record::kStartY), out);
        } else if (PrimType(m) == kPrimArc && cc >= 2) {
            const double cx = CellF64(m, arc_record::kCenterX), cy = CellF64(m, arc_record::kCenterY),
                         r = CellF64(m, arc_record::kRadius);
            const double s = CellF64(m, arc_record::kStartAngle), e = CellF64(m, arc_record::kEndAngle);
            // An arc runs from its start angle up to its end angle, across 0 if need be: 300 to 60
            // sweeps 60 + 360 - 300 = 120 degrees. Equal angles give a full turn.
            const double sweep = e > s ? e - s : e + 360 - s;
            const bool reversed = (CellU8(m, kCellFlag) & kFlagReversed) != 0;
            for (int k = 0; k < kViewportArcSteps; ++k) {
                // A reversed arc is walked from its end angle back, to keep the ring in one
                // direction. For 0 to 90 the step is 2.5 degrees: forward gives 0 to 87.5,
                // reversed 90 to 2.5. The point left out is the one where the next member begins.
                const double f = reversed ? kViewportArcSteps - k : k;
                const double a = (s + sweep * f / kViewportArcSteps) * kViewportPi / 180;
                ViewportAddPoint(v, cx + r * std::cos(a), cy + r * std::sin(a), out);
            }
        }
    }
}

// Puts the document back as a viewport's drawing found it: the text
// scaling option, the records and block definitions, the active layout.
class ViewportModelScope {
public:
    explicit ViewportModelScope(CTovwinDoc& doc) : doc_(doc), layout_(doc.GetActiveLayoutNo())
    {
        // The layout number is read in the initialiser list, before this call, because leaving the
        // layout changes it. The snapshots must follow, so that they hold the model's records and
        // not the sheet's.
        doc_.LeaveLayout();
        recordsHeld_ = doc_.SaveRecordSnapshot(records_, used_, visible_, c1_, c2_, selected_) == 1;
        // The blocks are only tried once the records are held; a failure of either makes Held()
        // false.
        blocksHeld_ = recordsHeld_ && doc_.SaveBlockSnapshot(blockCount_, blocks_) == 1;
        scaling_ = engineSettings.m_bTextScaleTransform;
    }
    // Runs on every way out, including a failed snapshot, and puts back only what was really
    // saved. The records return before the layout is entered again, since entering it parks the
    // model's array. A layout number of 0 means none was active.
    ~ViewportModelScope()
    {
        engineSettings.m_bTextScaleTransform = scaling_;
        if (recordsHeld_) doc_.RestoreRecordSnapshot(records_, used_, visible_, c1_, c2_, selected_);
        if (blocksHeld_) doc_.RestoreBlockSnapshot(blockCount_, blocks_);
        if (layout_ > 0) doc_.EnterLayout(layout_);
    }
    ViewportModelScope(const ViewportModelScope&) = delete;
    ViewportModelScope& operator=(const ViewportModelScope&) = delete;
    // Must be true before the model is changed in place, or the change could not be undone.
    bool Held() const { return recordsHeld_ && blocksHeld_; }

private:
    CTovwinDoc& doc_;
    int layout_;
    RecordArea records_;
    int used_ = 0, visible_ = 0, c1_ = 0, c2_ = 0, selected_ = 0, blockCount_ = 0;
    BlockSnapshot blocks_;
    bool recordsHeld_ = false, blocksHeld_ = false;
    int scaling_;
};

}  // namespace

int CTovwinView::DrawViewport(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, int f)
{
    // Returns 0 when nothing could be drawn and 1 otherwise. Fill and frame come before the clip
    // is set, so the outline cannot cut the frame, and the model is drawn over both.
    if (!dc || !rec || !IsLayoutView()) return 0;
    const CompositeDrawers& t = composite_drawers();
    if (PrimGetFillColor(rec) != 0 && t.viewportFill) t.viewportFill(*this, dc, rec, a, b, c, d, e, f);
    const uint8_t flag = CellU8(rec, viewport_record::kFlags);
    if (t.viewportFrame) {
        // With flag 0x02 the frame is drawn as asked, on paper too. Without it the frame shows on
        // screen only: in fixed grey for a normal draw (c is 1), and with the caller's arguments
        // for other display modes such as highlighting.
        if (flag & 0x02)
            t.viewportFrame(*this, dc, rec, a, b, c, d, e, f);
        else if (!dc->is_printing() && c == 1)
            t.viewportFrame(*this, dc, rec, 2, 3, 6, 3, 1, static_cast<int>(platform::rgb(192, 192, 192)));
        else if (!dc->is_printing())
            t.viewportFrame(*this, dc, rec, a, b, c, d, e, f);
        // The drawer may have left another pen selected, so the remembered pen is dropped and the
        // next primitive selects its own.
        m_nLastPenColor = m_nLastPenStyle = -1;
        if (m_pPassPenCache) m_pPassPenCache->valid = false;
    }
    bool clipped = false;
    if (!(flag & 0x40)) {
        RecordArea outline = PrimViewportOutline(rec);
        if (outline && outline.count() > 0) {
            const Cgyz* shape = outline.data();
            std::vector<Cgyz> turned;
            // The ring is built in display coordinates, so under a turned view the outline is
            // rotated first, into a copy because the shape itself is the source.
            if (RotationApplies()) {
                turned.assign(shape, shape + outline.count());
                turned.resize(turned.size() + 10, Cgyz{});
                RotateRecordToView(shape, turned.data());
                shape = turned.data();
            }
            std::vector<platform::Point> ring;
            ViewportRing(*this, shape, ring);
            platform::Region* region = platform::create_polygon_region(ring.data(), static_cast<int>(ring.size()),
                                                                       platform::FILL_ALTERNATE);
            // Without a region the content is drawn unclipped. The outline is intersected with the
            // clip already set, so drawing stays inside the area being painted. The saved state is
            // popped after the content, and only if it was pushed here.
            if (region) {
                dc->save_dc();
                dc->ext_select_clip_region(region, platform::CLIP_AND);
                platform::delete_object(region);
                clipped = true;
            }
        }
    }
    // Flag 0x01 leaves out the content but keeps the fill and frame.
    if (!(flag & 0x01)) DrawViewportContent(dc, rec, a, b, c, d, e, f);
    if (clipped) dc->restore_dc(-1);
    return 1;
}

void CTovwinView::DrawViewportContent(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                                      int f)
{
    if (!dc || !rec || !m_pDocument) return;
    // The record is copied first: its layout's array is parked meanwhile.
    std::vector<Cgyz> copy(rec, rec + PrimCellCount(rec));
    // An end cell closes the copy, so that a walk from the viewport stops after it.
    copy.push_back(Cgyz{});
    SetCellU8(&copy.back(), kCellType, kPrimEnd);
    const Cgyz* viewport = copy.data();
    ViewportModelScope scope(*m_pDocument);
    // Without both snapshots nothing is drawn, and the destructor still enters the layout again.
    if (!scope.Held()) return;
    // Flag 0x80 of the viewport decides the text scaling for its model; the scope has already
    // saved the global setting.
    engineSettings.m_bTextScaleTransform = (CellU8(viewport, viewport_record::kFlags) & 0x80) ? 1 : 0;
    const double sx = CellF64(viewport, viewport_record::kScaleX), sy = CellF64(viewport, viewport_record::kScaleY),
                 angle = CellF64(viewport, viewport_record::kRotation);
    Matrix4 m;
    MakeViewportMatrix(&m, CellF64(viewport, viewport_record::kModelX), CellF64(viewport, viewport_record::kModelY), sx,
                       sy, angle, CellF64(viewport, viewport_record::kPaperX),
                       CellF64(viewport, viewport_record::kPaperY));
    // This moves the document's own records onto the paper. They stay moved until the scope ends,
    // so the drawing has to happen before this function returns.
    TransformModelForViewport(m, viewport, sx, sy, angle);
    DrawViewportStack(dc, viewport, a, b, c, d, e, f);
}

void CTovwinView::DrawViewportStack(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                                    int f)
{
    if (!dc || !rec) return;
    const CompositeDrawer model = composite_drawers().viewportModel;
    auto drawModel = [&]() {
        if (model) model(*this, dc, rec, a, b, c, d, e, f);
        m_nLastPenColor = m_nLastPenStyle = -1;
        if (m_pPassPenCache) m_pPassPenCache->valid = false;
    };
    // The model takes one place among count + 1 and the overlays the others: with count 2 and
    // order 2 the sequence is overlays of order 1, model, overlays of order 3. With no such order,
    // all overlays are drawn first and the model over them.
    int order = 0, count = 0;
    if (FindOverlayDrawOrder(&order, &count)) {
        for (int i = 1; i <= count + 1; ++i) {
            if (i == order)
                drawModel();
            else
                DrawOverlaysOfOrder(dc, i);
        }
    } else {
        DrawOverlaysOfOrder(dc, 0);
        drawModel();
    }
}

// Trims are fractions of the full width and height. An image of 100 by 50 trimmed by 0.1 on each
// side keeps x from 10 to 90 and y from 5 to 45.
void ImageFrameCorners(const Cgyz* image, double xs[5], double ys[5])
{
    const double w = CellF64(image, image_record::kWidth), h = CellF64(image, image_record::kHeight),
                 angle = CellF64(image, image_record::kRotation);
    const double bx = CellF64(image, image_record::kBaseX), by = CellF64(image, image_record::kBaseY);
    const float t0 = CellF32(image, image_record::kTrimLeft), t1 = CellF32(image, image_record::kTrimRight),
                t2 = CellF32(image, image_record::kTrimTop), t3 = CellF32(image, image_record::kTrimBottom);
    const double ma = t0 != 0 ? t0 * w : 0, mb = t1 != 0 ? t1 * w : 0, mc = t2 != 0 ? t2 * h : 0,
                 md = t3 != 0 ? t3 * h : 0;
    // The corners run from bottom left to top left, top right and bottom right. The fifth repeats
    // the first, so that consecutive pairs give four closed edges.
    const double px[5] = {ma, ma, w - mb, w - mb, ma}, py[5] = {md, h - mc, h - mc, md, md};
    for (int i = 0; i < 5; ++i) {
        double x = px[i], y = py[i];
        // The turn is made about the origin before the base is added, so the frame pivots on the
        // image's base point and not on its trimmed corner.
        if (angle != 0) RotatePointDeg(&x, &y, 0, 0, angle);
        xs[i] = x + bx;
        ys[i] = y + by;
    }
}

void CTovwinView::DrawImageFrame(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                                 int f)
{
    // The size and trim fields lie in the third cell, so a shorter record cannot be read.
    if (!dc || !rec || PrimType(rec) != kPrimImage || PrimCellCount(rec) < 3) return;
    double xs[5], ys[5];
    ImageFrameCorners(rec, xs, ys);
    Cgyz frame[5] = {};
    // The attributes go to all five cells first; type, flag and cell count are set afterwards and
    // so have the last word.
    for (Cgyz& cell : frame) PrimCopyAttributes(&cell, rec);
    SetCellU8(frame, kCellType, kPrimPolyline);
    PrimSetCellCount(frame, 5);
    // Line i joins corner i - 1 to corner i. The lines are marked as children of the polyline in
    // cell 0, so the frame is drawn as one record.
    for (int i = 1; i < 5; ++i) {
        Cgyz* line = frame + i;
        SetCellU8(line, kCellType, kPrimLine);
        SetCellU8(line, kCellFlag, kFlagChild);
        PrimSetCellCount(line, 1);
        SetCellF64(line, line_record::kStartX, xs[i - 1]);
        SetCellF64(line, line_record::kStartY, ys[i - 1]);
        SetCellF64(line, line_record::kEndX, xs[i]);
        SetCellF64(line, line_record::kEndY, ys[i]);
    }
    DrawRecord(dc, frame, a, b, c, d, e, f);
}
