// The grips of a selected record: hollow squares on its end and control
// points, filled squares on centres and midpoints, drawn in the grip
// colour or, to erase them, in the background colour, each projected like
// a point record and left out beyond the visible window.
#include <cmath>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kGripPi = 3.14159265358979323846;
constexpr int kGripHollow = 0;
constexpr int kGripFilled = 1;

double GripRad(double degrees) { return degrees * kGripPi / 180; }

// The middle angle of a sweep from start to end (counter-clockwise).
double GripMiddle(double start, double end) { return (start + end) / 2 + (end <= start ? 180 : 0); }

// Marks the four corners of a rectangle, all at the one height z.
void GripBox(CTovwinView& v, platform::DeviceContext* dc, int on, double x0, double y0, double x1, double y1, double z)
{
    v.DrawGrip(dc, x0, y0, z, on, kGripHollow);
    v.DrawGrip(dc, x1, y0, z, on, kGripHollow);
    v.DrawGrip(dc, x1, y1, z, on, kGripHollow);
    v.DrawGrip(dc, x0, y1, z, on, kGripHollow);
}

// Corners of a box at its lowest height, and at its highest too when asked.
void GripExtents(CTovwinView& v, platform::DeviceContext* dc, int on, double x0, double y0, double z0, double x1,
                 double y1, double z1, bool top)
{
    // A minimum above its maximum marks empty extents, which get no grips. The heights are not
    // tested.
    if (x0 > x1 || y0 > y1) return;
    GripBox(v, dc, on, x0, y0, x1, y1, z0);
    if (top) GripBox(v, dc, on, x0, y0, x1, y1, z1);
}

void GripArc(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* arc, int on)
{
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius), z = CellF64(arc, arc_record::kZ);
    // A sweep that passes through 0 needs the half turn that GripMiddle adds: 350 to 10 averages
    // 180, and adding 180 gives 360, the true middle. Equal angles count as a full turn, so 90 to
    // 90 gives 270.
    const double s = CellF64(arc, arc_record::kStartAngle), e = CellF64(arc, arc_record::kEndAngle),
                 m = GripMiddle(s, e);
    for (double a : {s, e, m}) v.DrawGrip(dc, cx + r * std::cos(GripRad(a)), cy + r * std::sin(GripRad(a)), z, on, kGripHollow);
}

template <class Visit>
void GripChildren(const Cgyz* rec, Visit visit)
{
    // Members that are not drawable are skipped; the visitor gets each remaining record along with
    // its cell count.
    for (auto& m : WalkMembers(rec))
        if (PrimIsDrawable(m.rec)) visit(m.rec, m.cells);
}

void GripPolyline(CTovwinView& v, platform::DeviceContext* dc, const Cgyz* rec, int on)
{
    const int kind = CellU8(rec, polyline_record::kKind);
    if (kind == kPolyPlain) {
        // Arcs of fewer than two cells are skipped, the same limit DrawGrips sets for arcs that
        // stand alone.
        GripChildren(rec, [&](const Cgyz* m, int cc) {
            if (PrimType(m) == kPrimLine) {
                const double z = CellF64(m, line_record::kZ);
                // Where two lines meet, the shared vertex is drawn twice at the same spot in the
                // same colour, which does not show.
                v.DrawGrip(dc, CellF64(m, line_record::kStartX), CellF64(m, line_record::kStartY), z, on, kGripHollow);
                v.DrawGrip(dc, CellF64(m, line_record::kEndX), CellF64(m, line_record::kEndY), z, on, kGripHollow);
            } else if (PrimType(m) == kPrimArc && cc >= 2) {
                GripArc(v, dc, m, on);
            }
        });
        return;
    }
    // The curve kinds are tested as a range, so this relies on their constants being consecutive
    // from kPolyQuadSpline to kPolyBezier. Other kinds get no grips.
    if (kind < kPolyQuadSpline || kind > kPolyBezier) return;
    // The control polygon: dotted hair lines in the grip colour.
    const int colour = static_cast<int>((on ? engineSettings.m_clrGrip : engineSettings.m_clrBackground) & 0xFFFFFFu);
    // Counts line members only, because other members return before the increment. The odd and
    // even test for Bezier spans depends on that.
    int span = 0;
    GripChildren(rec, [&](const Cgyz* m, int) {
        if (PrimType(m) != kPrimLine) return;
        v.DrawLine(dc, m, 3, 3, 6, platform::PEN_DOT, 0, colour);
        const double z = CellF64(m, line_record::kZ);
        if (kind == kPolyBezier) {
            // Spans of two members: anchor to handle, handle to anchor.
            const bool firstOfSpan = span % 2 == 0;
            // Anchors are filled and handles hollow. Member 0 has a filled start and a hollow end,
            // member 1 the reverse, so the handle they share comes out hollow from both sides and
            // the next anchor filled.
            v.DrawGrip(dc, CellF64(m, line_record::kStartX), CellF64(m, line_record::kStartY), z, on,
                       firstOfSpan ? kGripFilled : kGripHollow);
            v.DrawGrip(dc, CellF64(m, line_record::kEndX), CellF64(m, line_record::kEndY), z, on,
                       firstOfSpan ? kGripHollow : kGripFilled);
        } else {
            v.DrawGrip(dc, CellF64(m, line_record::kStartX), CellF64(m, line_record::kStartY), z, on, kGripHollow);
            v.DrawGrip(dc, CellF64(m, line_record::kEndX), CellF64(m, line_record::kEndY), z, on, kGripHollow);
        }
        ++span;
    });
}

// Keeps the background mode transparent while the grips draw.
class GripBackground {
public:
    // The old mode is taken from the call that sets the new one, and the destructor puts it back
    // on whichever way the scope is left.
    explicit GripBackground(platform::DeviceContext* dc) : dc_(dc), mode_(dc->set_bk_mode(platform::BK_TRANSPARENT)) {}
    ~GripBackground() { dc_->set_bk_mode(mode_); }
    // A copy would set the saved mode a second time when it is destroyed, so copying is ruled out.
    GripBackground(const GripBackground&) = delete;
    GripBackground& operator=(const GripBackground&) = delete;

private:
    platform::DeviceContext* dc_;
    int mode_;
};

}  // namespace

int CTovwinView::DrawGrip(platform::DeviceContext* dc, double x, double y, double z, int on, int kind)
{
    // Coordinates that are not finite are stopped here, before they could be turned into pixel
    // positions. The answer 0 means no grip was drawn.
    if (!dc || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    if (RotationApplies()) RotateToView(x, y, &x, &y);
    if (m_nViewKind != 0) {
        WorldToEye(x, y, z, &x, &y, &z);
        if (m_nViewKind == 7) {
            // In perspective the clip test must come before the divide, since a point at or behind
            // the eye has no valid projection.
            if (ClipCode3D(x, y, z) != 0) return 0;
            PerspectiveDivide(&x, &y, &z);
        }
    }
    // The test is on the grip's centre, so a grip centred just outside the window is left out
    // whole, even if part of its box would reach in.
    if (ClipOutCode2D(x, y, m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop) != 0) return 0;
    int px, py;
    DrawingToScreen(x, y, &px, &py, 0);
    // A negative size is treated as 0, which still leaves a box one pixel wide.
    const int h = engineSettings.m_nGripSize > 0 ? engineSettings.m_nGripSize : 0;
    const platform::ColorRef colour = (on ? engineSettings.m_clrGrip : engineSettings.m_clrBackground) & 0xFFFFFFu;
    // The box is centred on the pixel, and the extra 1 makes up for right and bottom edges that
    // are not drawn. With h = 3 and px = 100, l is 97 and r is 104, so pixels 97 to 103 are
    // covered.
    const int l = px - h, t = py - h, r = px + h + 1, b = py + h + 1;
    platform::Pen pen(platform::PEN_SOLID, 1, colour, false);
    platform::Brush brush(false, colour);
    // Stock objects belong to the platform and are not released here, unlike the pen and brush
    // above.
    platform::Pen* nullPen = static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen));
    platform::Brush* hollow = static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush));
    // Odd kinds are filled and even ones hollow; kinds up to 1 are squares, higher ones round.
    const bool filled = kind == 1 || kind == 3;
    platform::Pen* oldPen = dc->select_pen(filled ? nullPen : &pen);
    platform::Brush* oldBrush = dc->select_brush(filled ? &brush : hollow);
    // Without a border pen, a filled figure comes out one pixel smaller on the right and at the
    // bottom, as GDI draws it. The filled calls therefore add 1 to both, so that filled and hollow
    // grips cover the same area.
    bool done;
    if (kind <= 1)
        done = filled ? dc->rectangle(l, t, r + 1, b + 1) : dc->rectangle(l, t, r, b);
    else
        done = filled ? dc->ellipse(l, t, r + 1, b + 1) : dc->ellipse(l, t, r, b);
    // The previous objects go back in before the local pen and brush are destroyed at the end of
    // the function, so the device is not left holding dead ones.
    dc->select_brush(oldBrush);
    dc->select_pen(oldPen);
    return done ? 1 : 0;
}

void CTovwinView::DrawGrips(platform::DeviceContext* dc, const Cgyz* rec, int on)
{
    if (!dc || !rec || !PrimIsDrawable(rec)) return;
    // This must follow the null test, because its constructor uses the device at once.
    GripBackground background(dc);
    // The cell count guards the cases that read beyond a record's first cell; a record that is too
    // short gets no grips.
    const int n = PrimCellCount(rec);
    double x0, y0, z0, x1, y1, z1;
    switch (PrimType(rec)) {
    case kPrimPoint:
        DrawGrip(dc, CellF64(rec, point_record::kX), CellF64(rec, point_record::kY), CellF64(rec, point_record::kZ), on,
                 kGripHollow);
        break;
    case kPrimLine: {
        const double ax = CellF64(rec, line_record::kStartX), ay = CellF64(rec, line_record::kStartY),
                     bx = CellF64(rec, line_record::kEndX), by = CellF64(rec, line_record::kEndY);
        const double z = CellF64(rec, line_record::kZ);
        DrawGrip(dc, ax, ay, z, on, kGripHollow);
        DrawGrip(dc, bx, by, z, on, kGripHollow);
        DrawGrip(dc, (ax + bx) / 2, (ay + by) / 2, z, on, kGripFilled);
        break;
    }
    case kPrimCircle: {
        if (n < 2) break;
        const double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY),
                     r = CellF64(rec, circle_record::kRadius), z = CellF64(rec, circle_record::kZ);
        // The centre is filled, and the four hollow grips mark where the circle crosses the
        // horizontal and vertical through it.
        DrawGrip(dc, cx, cy, z, on, kGripFilled);
        DrawGrip(dc, cx - r, cy, z, on, kGripHollow);
        DrawGrip(dc, cx + r, cy, z, on, kGripHollow);
        DrawGrip(dc, cx, cy - r, z, on, kGripHollow);
        DrawGrip(dc, cx, cy + r, z, on, kGripHollow);
        break;
    }
    case kPrimArc:
        if (n < 2) break;
        DrawGrip(dc, CellF64(rec, arc_record::kCenterX), CellF64(rec, arc_record::kCenterY),
                 CellF64(rec, arc_record::kZ), on, kGripFilled);
        GripArc(*this, dc, rec, on);
        break;
    case kPrimText:
    case kPrimNumText: {
        if (n < 4) break;
        double xs[5], ys[5];
        // The arrays have room for five points, but only the first four are marked. Text grips are
        // placed at height 0.
        GetTextOutline(rec, xs, ys);
        for (int k = 0; k < 4; ++k) DrawGrip(dc, xs[k], ys[k], 0, on, kGripHollow);
        break;
    }
    case kPrimBlock:
        if (!m_pDocument) break;
        m_pDocument->GetBlockReferenceExtents(rec, &x0, &y0, &z0, &x1, &y1, &z1, 0);
        // The upper corners are added only for references of exactly three cells, and only in view
        // kinds 2 and above.
        GripExtents(*this, dc, on, x0, y0, z0, x1, y1, z1, n == 3 && m_nViewKind >= 2);
        break;
    case kPrimEllipse:
    case kPrimEArc: {
        if (n < 2) break;
        const double cx = CellF64(rec, ellipse_record::kCenterX), cy = CellF64(rec, ellipse_record::kCenterY),
                     rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY);
        const double rot = GripRad(CellF64(rec, ellipse_record::kRotation)), z = CellF64(rec, ellipse_record::kZ);
        // Finds a point on the ellipse from its parameter t: it is scaled by the radii first and
        // then turned by the rotation. With rx = 4, ry = 2 and a rotation of 90, t = 0 gives u = 4
        // and w = 0, which lands 4 above the centre.
        auto at = [&](double t) {
            const double u = rx * std::cos(GripRad(t)), w = ry * std::sin(GripRad(t));
            DrawGrip(dc, cx + u * std::cos(rot) - w * std::sin(rot), cy + u * std::sin(rot) + w * std::cos(rot), z, on,
                     kGripHollow);
        };
        DrawGrip(dc, cx, cy, z, on, kGripFilled);
        if (PrimType(rec) == kPrimEllipse) {
            for (double t : {0.0, 90.0, 180.0, 270.0}) at(t);
        } else {
            const double s = CellF64(rec, ellipse_record::kStartAngle), e = CellF64(rec, ellipse_record::kEndAngle);
            at(s);
            at(e);
            // The middle is taken between the parameters, with the same half turn for a sweep that
            // passes through 0.
            at(GripMiddle(s, e));
        }
        break;
    }
    case kPrimPolyline: GripPolyline(*this, dc, rec, on); break;
    case kPrimExtPoly:
        GripChildren(rec, [&](const Cgyz* m, int) {
            if (PrimType(m) == kPrimPolyline) GripPolyline(*this, dc, m, on);
        });
        break;
    case kPrimPolyline3D: {
        // Each segment marks only its start, and the last one also its end, so a chain of three
        // segments gets four grips. With no line member, last stays null and nothing is drawn.
        const Cgyz* last = nullptr;
        GripChildren(rec, [&](const Cgyz* m, int) {
            if (PrimType(m) != kPrimLine3D) return;
            DrawGrip(dc, CellF64(m, line3d_record::kStartX), CellF64(m, line3d_record::kStartY),
                     CellF64(m, line3d_record::kStartZ), on, kGripHollow);
            last = m;
        });
        if (last)
            DrawGrip(dc, CellF64(last, line3d_record::kEndX), CellF64(last, line3d_record::kEndY),
                     CellF64(last, line3d_record::kEndZ), on, kGripHollow);
        break;
    }
    case kPrimLine3D: {
        const double ax = CellF64(rec, line3d_record::kStartX), ay = CellF64(rec, line3d_record::kStartY),
                     az = CellF64(rec, line3d_record::kStartZ);
        const double bx = CellF64(rec, line3d_record::kEndX), by = CellF64(rec, line3d_record::kEndY),
                     bz = CellF64(rec, line3d_record::kEndZ);
        DrawGrip(dc, ax, ay, az, on, kGripHollow);
        DrawGrip(dc, bx, by, bz, on, kGripHollow);
        DrawGrip(dc, (ax + bx) / 2, (ay + by) / 2, (az + bz) / 2, on, kGripFilled);
        break;
    }
    case kPrimHole3D:
        // Segments lie either directly in the hole or one level down in 3D polylines. Only their
        // starts are marked, so each vertex of a closed contour gets one grip.
        GripChildren(rec, [&](const Cgyz* m, int) {
            if (PrimType(m) == kPrimLine3D) {
                DrawGrip(dc, CellF64(m, line3d_record::kStartX), CellF64(m, line3d_record::kStartY),
                         CellF64(m, line3d_record::kStartZ), on, kGripHollow);
            } else if (PrimType(m) == kPrimPolyline3D) {
                GripChildren(m, [&](const Cgyz* l, int) {
                    if (PrimType(l) == kPrimLine3D)
                        DrawGrip(dc, CellF64(l, line3d_record::kStartX), CellF64(l, line3d_record::kStartY),
                                 CellF64(l, line3d_record::kStartZ), on, kGripHollow);
                });
            }
        });
        break;
    case kPrimSymbol:
        if (!m_pDocument) break;
        m_pDocument->GetRecordExtents(rec, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
        GripExtents(*this, dc, on, x0, y0, z0, x1, y1, z1, m_nViewKind >= 2);
        break;
    case kPrimImage: {
        if (!m_pDocument || n < 3) break;
        double xs[5], ys[5];
        // An image whose outline cannot be worked out gets no grips.
        if (!m_pDocument->ImageOutline(rec, xs, ys, 1)) break;
        m_pDocument->GetRecordExtents(rec, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
        // Only the lowest height is used from these extents; if they come back inverted, the grips
        // go to height 0.
        const double z = z0 <= z1 ? z0 : 0;
        for (int k = 0; k < 4; ++k) DrawGrip(dc, xs[k], ys[k], z, on, kGripHollow);
        break;
    }
    case kPrimViewport: {
        RecordArea outline = PrimViewportOutline(rec);
        // The grips are those of the outline figure, drawn by a second call of this method.
        // Refusing an outline that is itself a viewport keeps that call from repeating without
        // end.
        if (outline && outline.count() > 0 && PrimType(outline.data()) != kPrimViewport)
            DrawGrips(dc, outline.data(), on);
        break;
    }
    case kPrimOleObject: {
        // The stored point is the top left corner, so the height is subtracted. With x = 10, y =
        // 50, w = 20 and h = 5, the corners are (10, 50), (30, 50), (10, 45) and (30, 45).
        const double x = CellF64(rec, ole_record::kX), y = CellF64(rec, ole_record::kY),
                     w = CellF64(rec, ole_record::kWidth), h = CellF64(rec, ole_record::kHeight);
        DrawGrip(dc, x, y, 0, on, kGripHollow);
        DrawGrip(dc, x + w, y, 0, on, kGripHollow);
        DrawGrip(dc, x, y - h, 0, on, kGripHollow);
        DrawGrip(dc, x + w, y - h, 0, on, kGripHollow);
        break;
    }
    case kPrimPackage: {
        const int kind = CellU8(rec, package_record::kKind);
        // Packages of kind 1, or of a kind above 4, get no grips.
        if (!m_pDocument || !(kind == 0 || kind == 2 || kind == 3 || kind == 4)) break;
        m_pDocument->GetRecordExtents(rec, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
        // The upper corners need both the lowest flag bit and a view kind of 2 or above.
        GripExtents(*this, dc, on, x0, y0, z0, x1, y1, z1,
                    (CellU8(rec, package_record::kFlag) & 1) && m_nViewKind >= 2);
        break;
    }
    default: break;
    }
}
