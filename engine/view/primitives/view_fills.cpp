// Area fills of circles, ellipses and closed polylines: opaque, or blended
// over what is drawn by the record's transparency through a layer of the
// blend box whose key colour marks the pixels the figure leaves alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The top byte lies outside the 24 colour bits, so the 0xFFFFFF masks below drop it, and
// FillSameRgb treats a flagged and a plain colour as equal.
constexpr double kFillPi = 3.14159265358979323846;
// At 15 degrees per chord a full turn gets at least 24 chords, however small the radius; larger
// figures use a finer step.
constexpr double kFillMaxStep = 0.2617993877991494;  // pi / 12
constexpr uint32_t kFillPalette = 0x02000000u;
// Chord points one figure may take; a figure needing more has no place on
// a device of this size.
constexpr double kFillMaxPoints = 4e6;

// A missing document or an entry outside 1..256 gives 0, which paints as black rather than
// failing. The mask keeps only the 24 colour bits of the stored word.
uint32_t FillEntryColour(const CTovwinDoc* doc, int entry, int offset)
{
    if (!doc || entry < 1 || entry > 256) return 0;
    return LoadI32LE(doc->m_Colors[entry] + offset) & 0x00FFFFFFu;
}

// The top byte is ignored, so a colour carrying kFillPalette can be compared with a plain setting.
bool FillSameRgb(uint32_t a, uint32_t b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

// By the document's print mode: black, the grey of the colour, the colour.
uint32_t FillByPrintMode(const CTovwinDoc* doc, uint32_t colour)
{
    // Without a document the mode falls to 2, which leaves the colour as it is. The result carries
    // no palette flag, so a caller that wants it must add it.
    const int mode = doc ? doc->m_nPrintMode : 2;
    if (mode == 0) return 0;
    if (mode == 1) return GreyPaletteColour(colour) & 0xFFFFFFu;
    return colour & 0xFFFFFFu;
}

// One figure in device coordinates. An ellipse is described by box alone; a polygon is drawn from
// points, with box as its bounds. FillPaint sizes the blend layer from box, so a polygon must have
// Bound() called after its last point is added. When counts is not empty its entries must add up
// to points.size().
struct FillFigure {
    bool ellipse = false;
    int box[4] = {0, 0, 0, 0};  // left, top, right, bottom
    std::vector<platform::Point> points;
    // The point count of each ring of a poly-polygon (empty: one polygon).
    std::vector<int> counts;
    void Bound()
    {
        // With no points the box keeps its earlier values, zeros in a new figure.
        if (points.empty()) return;
        box[0] = box[2] = points[0].x;
        box[1] = box[3] = points[0].y;
        for (const platform::Point& p : points) {
            box[0] = std::min(box[0], p.x), box[2] = std::max(box[2], p.x);
            box[1] = std::min(box[1], p.y), box[3] = std::max(box[3], p.y);
        }
    }
};

// Draws with whatever pen, brush and fill mode dc has selected. dx and dy are the device position
// of the target's origin: a point at x 120 drawn into a layer that starts at 100 lands on 20.
void FillDrawFigure(platform::DeviceContext* dc, const FillFigure& f, int dx, int dy)
{
    if (f.ellipse) {
        dc->ellipse(f.box[0] - dx, f.box[1] - dy, f.box[2] - dx, f.box[3] - dy);
        return;
    }
    std::vector<platform::Point> shifted;
    const platform::Point* points = f.points.data();
    // The points are copied only when they have to move, so the figure stays unchanged and the
    // direct path avoids a copy of a large array.
    if (dx != 0 || dy != 0) {
        shifted = f.points;
        for (platform::Point& p : shifted) p.x -= dx, p.y -= dy;
        points = shifted.data();
    }
    if (!f.counts.empty())
        dc->poly_polygon(points, f.counts.data(), static_cast<int>(f.counts.size()));
    else
        dc->polygon(points, static_cast<int>(f.points.size()));
}

// Paints the figure opaque, or blended at transparency t/255: the figure
// is painted into a layer of the blend box filled with a key colour, and
// the layer's other pixels are blended into a copy of the box taken from
// the device, which then goes back.
void FillPaint(const CTovwinView& view, platform::DeviceContext* dc, const FillFigure& f, uint32_t colour, int t,
               int displayMode)
{
    const platform::ColorRef c = colour & 0x00FFFFFFu;
    platform::Pen* nullPen = static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen));
    // Blending needs a transparency, plain copy drawing and a mode other than 3. Mode 3 paints the
    // background colour, and a blend would leave part of the old pixels showing. Exclusive-or
    // drawing has to combine with the device itself, so it takes the opaque path too.
    if (t != 0 && dc->rop2() == platform::ROP2_COPYPEN && displayMode != 3) {
        // The box is cut to the device area, which bounds the size of the bitmaps: a box from 150
        // to 260 on a device ending at 200 needs a layer 50 wide. A figure wholly outside leaves r
        // <= l or b <= tp and draws nothing.
        const int l = std::max(f.box[0], static_cast<int>(view.m_dDevLeft));
        const int tp = std::max(f.box[1], static_cast<int>(view.m_dDevTop));
        const int r = std::min(f.box[2], static_cast<int>(view.m_dDevRight));
        const int b = std::min(f.box[3], static_cast<int>(view.m_dDevBottom));
        if (r <= l || b <= tp) return;
        const int w = r - l, h = b - tp;
        std::unique_ptr<platform::DeviceContext> layer = dc->create_compatible();
        std::unique_ptr<platform::DeviceContext> back = dc->create_compatible();
        platform::Bitmap* layerBitmap = platform::create_bitmap(w, h);
        platform::Bitmap* backBitmap = platform::create_bitmap(w, h);
        if (!layer || !back || !layerBitmap || !backBitmap) {
            platform::delete_object(layerBitmap);
            platform::delete_object(backBitmap);
            return;
        }
        platform::Bitmap* oldLayerBitmap = layer->select_bitmap(layerBitmap);
        platform::Bitmap* oldBackBitmap = back->select_bitmap(backBitmap);
        // The blend reads the old pixels from this copy, so it has to be taken before anything is
        // written back to the device.
        back->bit_blt(0, 0, w, h, dc, l, tp, platform::BLT_SRCCOPY);
        // The key colour: black, or white for a black fill.
        const uint32_t key = c == 0 ? 0xFFFFFFu : 0;  // 0x00RRGGBB in the bitmap
        std::fill(layerBitmap->pixels(), layerBitmap->pixels() + static_cast<std::size_t>(w) * h, key | 0xFF000000u);
        platform::Brush* brush = platform::create_solid_brush(c);
        // The null pen keeps an outline out of the layer; an outline in another colour would
        // differ from the key and be blended in as part of the fill.
        layer->select_pen(nullPen);
        platform::Brush* oldLayerBrush = layer->select_brush(brush);
        layer->set_poly_fill_mode(platform::FILL_ALTERNATE);
        FillDrawFigure(layer.get(), f, l, tp);
        layer->select_brush(oldLayerBrush);
        // The weight of the old pixels is t/255: at t = 128 a blue fill over red gives about 128
        // red and 127 blue, and at 255 the old pixels stay as they were.
        CTovwinView::BlendColorKey(*layerBitmap, *backBitmap, key, t / 255.0);
        dc->bit_blt(l, tp, w, h, back.get(), 0, 0, platform::BLT_SRCCOPY);
        // Each bitmap is selected out and its context released before the bitmap is deleted, since
        // a GDI object must not be deleted while a context still holds it. The brush left the
        // layer earlier for the same reason.
        layer->select_bitmap(oldLayerBitmap);
        back->select_bitmap(oldBackBitmap);
        layer.reset();
        back.reset();
        platform::delete_object(layerBitmap);
        platform::delete_object(backBitmap);
        platform::delete_object(brush);
        return;
    }
    const int oldRop = dc->rop2();
    // Exclusive-or is the one raster mode that is kept; any other is replaced by plain copy for
    // this figure and put back at the end.
    if (oldRop != platform::ROP2_XORPEN) dc->set_rop2(platform::ROP2_COPYPEN);
    // The alternate mode fills by crossing parity, so a ring inside another ring of the same
    // poly-polygon becomes a hole, whichever way either one runs.
    const int oldFillMode = dc->set_poly_fill_mode(platform::FILL_ALTERNATE);
    platform::Brush* brush = platform::create_solid_brush(c);
    platform::Pen* oldPen = dc->select_pen(nullPen);
    platform::Brush* oldBrush = dc->select_brush(brush);
    FillDrawFigure(dc, f, 0, 0);
    dc->select_brush(oldBrush);
    dc->select_pen(oldPen);
    // A return of 0 from the earlier call is not written back as a fill mode.
    if (oldFillMode != 0) dc->set_poly_fill_mode(oldFillMode);
    dc->set_rop2(oldRop);
    platform::delete_object(brush);
}

// The chord points of an arc child, in the view frame.
void FillArcPoints(const CTovwinView& view, const Cgyz* arc, std::vector<platform::Point>& out)
{
    // The centre turns with the view and both angles drop by the view rotation, so the arc keeps
    // its shape and the sweep is found afterwards from the normalized angles.
    double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY);
    const double r = CellF64(arc, arc_record::kRadius);
    double s = CellF64(arc, arc_record::kStartAngle), e = CellF64(arc, arc_record::kEndAngle);
    if (view.m_bViewRotation != 0) {
        view.RotateToView(cx, cy, &cx, &cy);
        s -= view.m_dViewRotation;
        e -= view.m_dViewRotation;
        NormalizeAngleDeg(&s);
        NormalizeAngleDeg(&e);
    }
    auto add = [&](double angle) {
        double x, y;
        PolarPoint2D(cx, cy, r, angle, &x, &y);
        platform::Point p;
        view.DrawingToScreen(x, y, &p.x, &p.y, 0);
        out.push_back(p);
    };
    // An arc with a radius under one pixel shrinks to a single point at its end angle. The negated
    // test also takes this branch for a radius that is not a number.
    if (!(r * view.m_dScaleX >= 1)) {
        add(e);
        return;
    }
    // A sweep through zero is unrolled: 350 to 10 becomes 350 to 370, which is 20 degrees and not
    // minus 340.
    if (e < s) e += 360;
    // A chord spans about ten pixels of arc, but no more than 15 degrees. With radius 50 at one
    // pixel per unit the step is 10 / 50 = 0.2 radians, or 11.46 degrees, so a half circle takes
    // 16 stepped points and its end point. Radius 20 would give 0.5 radians and is capped.
    const double step = std::fmin(10 * view.m_dInvScaleX / r, kFillMaxStep) * 180 / kFillPi;
    if (!(step > 0) || (e - s) / step > kFillMaxPoints) return;
    // Flag bit 0x10 means the outline runs through the arc from its end angle back to its start.
    // The points have to come in that direction to join the neighbouring members. The last angle
    // is added on its own because the steps rarely land on it.
    if ((CellU8(arc, kCellFlag) & 0x10) == 0) {
        for (double a = s; a < e; a += step) add(a);
        add(e);
    } else {
        for (double a = e; a > s; a -= step) add(a);
        add(s);
    }
}

}  // namespace

// Both bitmaps are walked with one index, so unequal sizes return with the background untouched.
// Pixels equal to the key are skipped; the others are mixed channel by channel and written with a
// full top byte. The top byte of the key and of the layer is ignored.
void CTovwinView::BlendColorKey(const platform::Bitmap& layer, platform::Bitmap& background, uint32_t key,
                                double transparency)
{
    if (layer.width() != background.width() || layer.height() != background.height()) return;
    const double a = transparency < 0 ? 0 : (transparency > 1 ? 1 : transparency);
    const std::size_t n = static_cast<std::size_t>(layer.width()) * static_cast<std::size_t>(layer.height());
    const uint32_t* src = layer.pixels();
    uint32_t* dst = background.pixels();
    key &= 0xFFFFFFu;
    auto mix = [a](uint32_t fill, uint32_t old) -> uint32_t {
        // The cast cuts off the fraction, so a channel can come out one step below the exact mix.
        const int v = static_cast<int>(fill * (1 - a) + old * a);
        return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t px = src[i] & 0xFFFFFFu;
        if (px == key) continue;
        const uint32_t under = dst[i];
        dst[i] = 0xFF000000u | (mix((px >> 16) & 0xFF, (under >> 16) & 0xFF) << 16) |
                 (mix((px >> 8) & 0xFF, (under >> 8) & 0xFF) << 8) | mix(px & 0xFF, under & 0xFF);
    }
}

// Returns false with *colour unset when the record has no fill, so callers must stop there.
// Otherwise the record's own colour is found first and the display mode may then replace it. Modes
// without a case, such as 4, keep the own colour.
bool CTovwinView::ResolveFillColour(const platform::DeviceContext* dc, const Cgyz* rec, int displayMode,
                                    int colourArg, uint32_t* colour) const
{
    int rgb = 0;
    const int code = PrimGetFill(rec, &rgb);
    if (code == 0) return false;
    const bool printing = dc->is_printing();
    const uint32_t v = static_cast<uint32_t>(rgb) & 0xFFFFFFu;
    uint32_t base;
    // Code 258 is the paper colour, 257 an RGB value stored in the record, and other codes are
    // entries of the document's colour table.
    if (code == 258)
        base = printing ? 0xFFFFFFu : engineSettings.m_clrBackground & 0xFFFFFFu;
    else if (code == 257)
        base = v;
    else
        base = FillEntryColour(m_pDocument, code, color_entry::kDisplay);
    base |= kFillPalette;
    uint32_t out = base;
    switch (displayMode) {
    case 1:
        if (code == 257) {
            // On paper, or on screen when print colours are asked for, the print mode decides.
            // Otherwise a fill that matches the background may be swapped for the grip colour, so
            // that it doesn't vanish on screen.
            if (printing || engineSettings.m_bPrintColorsOnScreen != 0)
                out = FillByPrintMode(m_pDocument, v);
            else if (engineSettings.m_bFillBackgroundSubstitute != 0 && FillSameRgb(v, engineSettings.m_clrBackground))
                out = engineSettings.m_clrGrip | kFillPalette;
            else
                out = v;
        } else if (code != 258) {
            if (printing)
                out = base;
            else if (engineSettings.m_bPrintColorsOnScreen != 0)
                out = FillByPrintMode(m_pDocument, FillEntryColour(m_pDocument, code, color_entry::kOwn)) | kFillPalette;
            else if (engineSettings.m_bFillBackgroundSubstitute != 0 && FillSameRgb(base, engineSettings.m_clrBackground))
                out = engineSettings.m_clrGrip | kFillPalette;
        }
        break;
    // Here colourArg is a colour table entry, and one outside 1..256 gives black; in mode 6 the
    // same argument is the RGB value itself.
    case 2: out = FillEntryColour(m_pDocument, colourArg, color_entry::kDisplay) | kFillPalette; break;
    case 3: out = engineSettings.m_clrBackground | kFillPalette; break;
    case 5: out = engineSettings.m_clrGrip | kFillPalette; break;
    case 6: out = (static_cast<uint32_t>(colourArg) & 0xFFFFFFu) | kFillPalette; break;
    // An option colour of 0xFFFFFFFF counts as not set and leaves the record's own colour.
    case 7: out = engineSettings.m_clrOption1 == 0xFFFFFFFFu ? base : engineSettings.m_clrOption1 | kFillPalette; break;
    case 8: out = engineSettings.m_clrOption2 == 0xFFFFFFFFu ? base : engineSettings.m_clrOption2 | kFillPalette; break;
    default: break;
    }
    // Printed colours go out without the palette flag, whichever branch chose them.
    if (printing) out &= 0xFFFFFFu;
    *colour = out;
    return true;
}

void CTovwinView::FillCircle(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int,
                             int, int colourArg)
{
    uint32_t colour;
    if (!ResolveFillColour(dc, rec, displayMode, colourArg, &colour)) return;
    double x = CellF64(rec, circle_record::kCenterX), y = CellF64(rec, circle_record::kCenterY);
    const double r = CellF64(rec, circle_record::kRadius);
    if (!std::isfinite(x) || !std::isfinite(y) || !(r > 0) || !std::isfinite(r)) return;
    if (m_bViewRotation != 0) RotateToView(x, y, &x, &y);
    int cx, cy;
    DrawingToScreen(x, y, &cx, &cy, 0);
    if (r * m_dScaleY > 2147483647.0) return;
    // The added pixel keeps a tiny circle visible: radius 0.3 gives v = 1 and, with the + 1 on the
    // right and bottom below, a 3 x 3 box. The sums are 64-bit so that a large radius can't
    // overflow them.
    const int64_t v = static_cast<int64_t>(r * m_dScaleX) + 1;
    const int64_t l = cx - v, t = cy - v, rt = cx + v, b = cy + v;
    // The device ellipse is used only while its coordinates and extents stay within 16-bit range;
    // the limit of 32766 leaves room for the later + 1. Centre 100 with radius 20000 gives -19901
    // and 20101, whose sizes add up to 40002, so that circle is drawn as chords.
    const bool gdi = std::llabs(l) <= 32766 && std::llabs(t) <= 32766 && std::llabs(rt) <= 32766 &&
                     std::llabs(b) <= 32766 && std::llabs(l) + std::llabs(rt) <= 32767 &&
                     std::llabs(t) + std::llabs(b) <= 32767;
    double f[4];
    DrawingToScreenF(x - r, y + r, &f[0], &f[1], 0);
    DrawingToScreenF(x + r, y - r, &f[2], &f[3], 0);
    // The corners must fit an int before points are converted to device integers. The negated
    // comparison rejects values that are not numbers as well.
    for (double d : f)
        if (!(std::fabs(d) < 2147483647.0)) return;
    FillFigure fig;
    if (gdi) {
        fig.ellipse = true;
        fig.box[0] = static_cast<int>(l), fig.box[1] = static_cast<int>(t);
        fig.box[2] = static_cast<int>(rt) + 1, fig.box[3] = static_cast<int>(b) + 1;
    } else {
        if (r * m_dScaleX < 1) return;
        const double step = std::fmin(10 * m_dInvScaleX / r, kFillMaxStep);
        // With ten-pixel chords the point limit is reached at a radius of about 6.4 million
        // pixels; past it nothing is drawn.
        if (!(step > 0) || 2 * kFillPi / step > kFillMaxPoints) return;
        for (double a = 0; a < 2 * kFillPi; a += step) {
            platform::Point p;
            DrawingToScreen(x + r * std::cos(a), y + r * std::sin(a), &p.x, &p.y, 0);
            fig.points.push_back(p);
        }
        platform::Point p;
        DrawingToScreen(x + r, y, &p.x, &p.y, 0);
        fig.points.push_back(p);
        fig.Bound();
    }
    FillPaint(*this, dc, fig, colour, CellU8(rec, circle_record::kFillTp), displayMode);
}

void CTovwinView::FillEllipse(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int,
                              int, int colourArg)
{
    uint32_t colour;
    if (!ResolveFillColour(dc, rec, displayMode, colourArg, &colour)) return;
    double x = CellF64(rec, ellipse_record::kCenterX), y = CellF64(rec, ellipse_record::kCenterY);
    const double a = CellF64(rec, ellipse_record::kRadiusX), b = CellF64(rec, ellipse_record::kRadiusY);
    double phi = CellF64(rec, ellipse_record::kRotation);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(phi))
        return;
    if (m_bViewRotation != 0) {
        RotateToView(x, y, &x, &y);
        phi -= m_dViewRotation;
        NormalizeAngleDeg(&phi);
    }
    // The larger radius bounds the ellipse at any rotation, so the range checks and the chord step
    // can use one circle around it. The absolute values allow for negative radii.
    const double R = std::fmax(std::fabs(a), std::fabs(b));
    if (R * m_dScaleY > 2147483647.0) return;
    double f[4];
    DrawingToScreenF(x - R, y + R, &f[0], &f[1], 0);
    DrawingToScreenF(x + R, y - R, &f[2], &f[3], 0);
    for (double d : f)
        if (!(std::fabs(d) < 2147483647.0)) return;
    // Unlike a circle, an ellipse whose larger radius is under a pixel is not drawn.
    if (R * m_dScaleX < 1) return;
    const double step = std::fmin(10 * m_dInvScaleX / R, kFillMaxStep);
    if (!(step > 0) || 2 * kFillPi / step > kFillMaxPoints) return;
    const double w = phi * kFillPi / 180, cw = std::cos(w), sw = std::sin(w);
    FillFigure fig;
    auto add = [&](double th) {
        platform::Point p;
        // The point is taken on the unrotated ellipse and then turned by w. With radii 80 and 30
        // and a rotation of 90 degrees, th = 0 gives the point 80 above the centre.
        DrawingToScreen(x + a * std::cos(th) * cw - b * std::sin(th) * sw, y + a * std::cos(th) * sw + b * std::sin(th) * cw,
                        &p.x, &p.y, 0);
        fig.points.push_back(p);
    };
    for (double th = 0; th < 2 * kFillPi; th += step) add(th);
    add(2 * kFillPi);
    fig.Bound();
    FillPaint(*this, dc, fig, colour, CellU8(rec, ellipse_record::kFillTp), displayMode);
}

void CTovwinView::FillPolyline(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int,
                               int, int colourArg)
{
    uint32_t colour;
    if (!ResolveFillColour(dc, rec, displayMode, colourArg, &colour)) return;
    int count = CellU16(rec, kCellCount);
    if (count == 0) count = 1;
    int lines = 0, arcs = 0;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        if (m.type() == kPrimLine) ++lines;
        if (m.type() == kPrimArc) ++arcs;
        m.StepByCountWord();
    }
    // The members must be able to enclose an area: three lines, two arcs, or an arc with a line.
    // Two lines, or one arc alone, draw nothing.
    if (!((lines > 2 || arcs > 0) && (lines > 0 || arcs > 1))) return;
    FillFigure fig;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        // The member is kept before the walk steps on, because the step moves m to the next one.
        const Cgyz* child = m.rec;
        m.StepByCountWord();
        if (PrimType(child) == kPrimLine) {
            // Only the start of a line is taken: its end is the start of the next member, and the
            // polygon closes itself from the last point to the first.
            double x = CellF64(child, line_record::kStartX), y = CellF64(child, line_record::kStartY);
            if (m_bViewRotation != 0) RotateToView(x, y, &x, &y);
            platform::Point p;
            DrawingToScreen(x, y, &p.x, &p.y, 0);
            fig.points.push_back(p);
        } else if (PrimType(child) == kPrimArc) {
            FillArcPoints(*this, child, fig.points);
        }
    }
    // The member test is not enough by itself: two arcs under a pixel pass it but give one point
    // each.
    if (fig.points.size() < 3) return;
    fig.Bound();
    FillPaint(*this, dc, fig, colour, CellU8(rec, polyline_record::kFillTp), displayMode);
}

void CTovwinView::FillExtPolygon(platform::DeviceContext* dc, const Cgyz* rec, int, int, int displayMode, int, int,
                                 int colourArg)
{
    uint32_t colour;
    if (!ResolveFillColour(dc, rec, displayMode, colourArg, &colour)) return;
    int count = CellU16(rec, kCellCount);
    if (count == 0) count = 1;
    // The cells at one level: a ring header counts one cell, its line and
    // arc members their own cells, anything else one cell.
    int lines = 0, arcs = 0;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        const int type = m.type();
        if (type == kPrimLine || type == kPrimArc) (type == kPrimLine ? lines : arcs) += 1;
        else m.StepIn();
    }
    // This counts the members of all rings together; rings too small on their own are dropped
    // after the walk.
    if (!((lines > 2 || arcs > 0) && (lines > 0 || arcs > 1))) return;
    FillFigure fig;
    bool inRing = false;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* cell = m.rec;
        // Position and type are read before StepIn, which moves the walk.
        const int i = m.at;
        const int type = PrimType(cell);
        if (type != kPrimLine && type != kPrimArc) m.StepIn();
        if (type == kPrimPolyline) {
            fig.counts.push_back(0);
            inRing = true;
        } else if (type == kPrimLine || type == kPrimArc) {
            // Members before the first ring header make a ring of their own.
            if (!inRing) {
                fig.counts.push_back(0);
                inRing = true;
            }
            const std::size_t before = fig.points.size();
            if (type == kPrimLine) {
                double x = CellF64(cell, line_record::kStartX), y = CellF64(cell, line_record::kStartY);
                if (m_bViewRotation != 0) RotateToView(x, y, &x, &y);
                platform::Point p;
                DrawingToScreen(x, y, &p.x, &p.y, 0);
                fig.points.push_back(p);
            } else if (i + 1 < count) {
                FillArcPoints(*this, cell, fig.points);
            }
            // Every point is credited to the newest ring, which keeps the sum of counts equal to
            // points.size(). The copying below depends on that.
            fig.counts.back() += static_cast<int>(fig.points.size() - before);
            if (static_cast<double>(fig.points.size()) > kFillMaxPoints) return;
        }
    }
    // Rings of fewer than three points enclose nothing.
    std::vector<platform::Point> kept;
    std::vector<int> keptCounts;
    std::size_t at = 0;
    for (int ringCount : fig.counts) {
        if (ringCount >= 3) {
            kept.insert(kept.end(), fig.points.begin() + static_cast<std::ptrdiff_t>(at),
                        fig.points.begin() + static_cast<std::ptrdiff_t>(at + ringCount));
            keptCounts.push_back(ringCount);
        }
        // The offset moves past dropped rings too. Counts 4, 2, 5 give offsets 0, 4, 6, so points
        // 0..3 and 6..10 are kept with counts 4 and 5.
        at += static_cast<std::size_t>(ringCount);
    }
    if (keptCounts.empty()) return;
    fig.points.swap(kept);
    fig.counts.swap(keptCounts);
    fig.Bound();
    FillPaint(*this, dc, fig, colour, CellU8(rec, extpoly_record::kFillTp), displayMode);
}
