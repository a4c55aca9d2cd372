// The hatch conversion: the boundary loops of a hatch (polyline loops with
// their bulges, edge loops of lines, circular and elliptic arcs and
// splines) as engine records in the hatch's plane, less the block's base
// point, handed to the fill builder (solid hatches) or to the pattern line
// builder once per pattern line family (hatch_builders.cpp).  A hatch
// whose pattern would pass the fill cap keeps its boundary only.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/spline_points.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/support/engine_settings.h"

namespace {

constexpr double kHatchEncPi = 3.14159265358979323846;
constexpr int kHatchLoopPolyline = 2;
constexpr int kHatchLoopTextBox = 8;

// A walk over the groups of the hatch from its boundary data on.
struct HatchGroupCursor {
    const OdDbEntity* e;
    size_t i, n;
    const KitGroup* peek() const { return i < n ? &e->group(i) : nullptr; }
    bool at(int code) const { return i < n && e->group(i).code == code; }
    // The group of the code when it comes next (taken), else null.
    const KitGroup* take(int code)
    {
        if (!at(code)) return nullptr;
        return &e->group(i++);
    }
    double real(int code, double if_absent = 0)
    {
        const KitGroup* g = take(code);
        return g ? g->real : if_absent;
    }
    int64_t integer(int code, int64_t if_absent = 0)
    {
        const KitGroup* g = take(code);
        return g ? g->integer : if_absent;
    }
    // Groups up to the next one of the codes (not taken).
    void skipTo(std::initializer_list<int> codes)
    {
        for (; i < n; ++i)
            for (int c : codes)
                if (e->group(i).code == c) return;
    }
};

struct HatchBoundary {
    CDwgRead* r;
    CTovwinDoc* doc;
    const OdDbEntity* e;
    std::vector<Cgyz> cells;
    double bx, by;

    Cgyz* grow(int n)
    {
        const size_t at = cells.size();
        cells.resize(at + static_cast<size_t>(n));
        std::memset(cells.data() + at, 0, static_cast<size_t>(n) * sizeof(Cgyz));
        return cells.data() + at;
    }
    void line(double x1, double y1, double x2, double y2)
    {
        Cgyz* c = grow(1);
        doc->MakeLine(c, x1 - bx, y1 - by, x2 - bx, y2 - by, 0, 0);
        r->ApplyEntityAttributes(c, e);
    }
    void arc(double cx, double cy, double radius, double start, double end)
    {
        Cgyz* c = grow(2);
        doc->MakeArc(c, cx - bx, cy - by, radius, start, end, 0, 0);
        r->ApplyEntityAttributes(c, e);
    }
    // A head of a closed polyline over the cells from `from`.
    size_t head()
    {
        const size_t at = cells.size();
        Cgyz* h = grow(1);
        SetCellU8(h, kCellType, kPrimPolyline);
        SetCellU16(h, kCellCount, 1);
        SetCellU8(h, 17, 1);
        r->ApplyEntityAttributes(h, e);
        return at;
    }
    void closeHead(size_t at)
    {
        const size_t n = cells.size() - at;
        if (n > 0xFFFF) throw OdError(eOutOfMemory, "hatch loop too large for a record");
        SetCellU16(&cells[at], kCellCount, static_cast<uint16_t>(n));
    }
    // A segment with its bulge: an arc, or a line.
    void segment(double x1, double y1, double x2, double y2, double bulge)
    {
        double cx, cy, radius, start, end;
        if (bulge != 0 && CDwgRead::BulgeToArc(x1, y1, x2, y2, bulge, &cx, &cy, &radius, &start, &end) &&
            std::isfinite(radius))
            arc(cx, cy, radius, start, end);
        else
            line(x1, y1, x2, y2);
    }
};

double hatchenc_norm(double deg)
{
    if (deg < -1e-7 || deg > 360.0000001) NormalizeAngleDeg(&deg);
    return deg;
}

void hatchenc_polyline_loop(HatchGroupCursor& g, HatchBoundary& out)
{
    g.take(72);
    g.take(73);
    const int64_t claimed = g.integer(93);
    std::vector<double> xs, ys, bs;
    int bulges = 0;
    while (g.at(10) && static_cast<int64_t>(xs.size()) < claimed) {
        xs.push_back(g.real(10));
        ys.push_back(g.real(20));
        bs.push_back(0);
        if (g.at(42)) {
            bs.back() = g.real(42);
            ++bulges;
        }
    }
    const size_t n = xs.size();
    if (n == 0) return;
    // Bulges are used only when every vertex has one.
    const bool useBulges = bulges == static_cast<int>(n);
    const size_t h = out.head();
    for (size_t k = 0; k + 1 < n; ++k) out.segment(xs[k], ys[k], xs[k + 1], ys[k + 1], useBulges ? bs[k] : 0);
    if (xs[n - 1] != xs[0] || ys[n - 1] != ys[0])
        out.segment(xs[n - 1], ys[n - 1], xs[0], ys[0], useBulges ? bs[n - 1] : 0);
    out.closeHead(h);
}

void hatchenc_arc_edge(HatchGroupCursor& g, HatchBoundary& out)
{
    const double cx = g.real(10), cy = g.real(20), radius = g.real(40);
    double a = g.real(50) / 180.0 * kHatchEncPi, b = g.real(51) / 180.0 * kHatchEncPi;
    const bool ccw = g.integer(73, 1) != 0;
    if (!ccw) {
        const double t = a;
        a = -b;
        b = -t;
    }
    double as = hatchenc_norm(a / kHatchEncPi * 180.0), be = hatchenc_norm(b / kHatchEncPi * 180.0);
    const double tol = engineSettings.m_dAngleTolerance;
    if (std::fabs(as) < tol && std::fabs(360.0 - be) < tol) {
        out.arc(cx, cy, radius, 0, 180);
        out.arc(cx, cy, radius, 180, 360);
    } else {
        out.arc(cx, cy, radius, as, be);
    }
}

void hatchenc_ellipse_edge(HatchGroupCursor& g, HatchBoundary& out, int division)
{
    const double cx = g.real(10), cy = g.real(20);
    const double mx = g.real(11), my = g.real(21);
    const double ratio = g.real(40);
    double a = g.real(50) / 180.0 * kHatchEncPi, b = g.real(51) / 180.0 * kHatchEncPi;
    const bool ccw = g.integer(73, 1) != 0;
    if (!ccw) {
        const double t = a;
        a = -b;
        b = -t;
    }
    double ad = a / kHatchEncPi * 180.0, bd = b / kHatchEncPi * 180.0;
    NormalizeAngleDeg(&ad);
    NormalizeAngleDeg(&bd);
    a = ad / 180.0 * kHatchEncPi;
    b = bd / 180.0 * kHatchEncPi;
    const double R = std::hypot(mx, my), rr = R * ratio;
    if (!std::isfinite(R) || !std::isfinite(rr)) return;
    const double rot = VectorAngleDeg(mx, my) / 180.0 * kHatchEncPi;
    const double c = std::cos(rot), s = std::sin(rot);
    const double step = 2 * kHatchEncPi / (division > 0 ? division : 36);
    std::vector<double> ts;
    ts.push_back(a);
    double t = a + step;
    if (a < b) {
        for (; t < b; t += step) ts.push_back(t);
    } else {
        for (; t < 2 * kHatchEncPi; t += step) ts.push_back(t);
        t -= 2 * kHatchEncPi;
        for (; t < b; t += step) ts.push_back(t);
    }
    ts.push_back(b);
    auto px = [&](double u) { return cx + c * R * std::cos(u) - s * rr * std::sin(u); };
    auto py = [&](double u) { return cy + s * R * std::cos(u) + c * rr * std::sin(u); };
    for (size_t k = 0; k + 1 < ts.size(); ++k) out.line(px(ts[k]), py(ts[k]), px(ts[k + 1]), py(ts[k + 1]));
}

void hatchenc_spline_edge(HatchGroupCursor& g, HatchBoundary& out, int d)
{
    g.take(94);
    const bool rational = g.integer(73) != 0;
    const bool periodic = g.integer(74) != 0;
    const int64_t knots = g.integer(95);
    const int64_t controls = g.integer(96);
    for (int64_t k = 0; k < knots && g.at(40); ++k) g.take(40);
    std::vector<double> xs, ys;
    while (g.at(10) && static_cast<int64_t>(xs.size()) < controls) {
        xs.push_back(g.real(10));
        ys.push_back(g.real(20));
        if (rational || g.at(42)) g.take(42);
    }
    // Fit data (newer files): a count followed by its points and tangents.
    if (g.at(97) && g.i + 1 < g.n) {
        const int next = g.e->group(g.i + 1).code;
        if (next == 11 || next == 12 || next == 13 || next == 97) {
            g.take(97);
            while (g.at(11) || g.at(21) || g.at(12) || g.at(22) || g.at(13) || g.at(23)) ++g.i;
        }
    }
    const size_t n = xs.size();
    if (n < 2) return;
    // A closed spline: the first and last points meet (or the curve is periodic).
    const bool closed = periodic || (xs[0] == xs[n - 1] && ys[0] == ys[n - 1]);
    if (d < 1) d = 1;
    std::vector<double> ex(n + 2), ey(n + 2);
    for (size_t k = 0; k < n; ++k) ex[k + 1] = xs[k], ey[k + 1] = ys[k];
    if (closed) {
        ex[0] = xs[n - 1], ey[0] = ys[n - 1];
        ex[n + 1] = xs[0], ey[n + 1] = ys[0];
    } else {
        ex[0] = 2 * xs[0] - xs[1], ey[0] = 2 * ys[0] - ys[1];
        ex[n + 1] = 2 * xs[n - 1] - xs[n - 2], ey[n + 1] = 2 * ys[n - 1] - ys[n - 2];
    }
    const size_t h = closed ? out.head() : 0;
    double fx = 0, fy = 0, lx = 0, ly = 0;
    bool first = true;
    for (size_t k = 0; k + 1 < n; ++k) {
        double px, py;
        BSplinePoint2D(ex[k], ey[k], ex[k + 1], ey[k + 1], ex[k + 2], ey[k + 2], ex[k + 3], ey[k + 3], 0, &px, &py);
        if (first) fx = px, fy = py, first = false;
        for (int j = 1; j <= d; ++j) {
            double qx, qy;
            BSplinePoint2D(ex[k], ey[k], ex[k + 1], ey[k + 1], ex[k + 2], ey[k + 2], ex[k + 3], ey[k + 3],
                           static_cast<double>(j) / d, &qx, &qy);
            out.line(px, py, qx, qy);
            px = qx, py = qy;
        }
        lx = px, ly = py;
    }
    if (closed) {
        out.line(lx, ly, fx, fy);
        out.closeHead(h);
    }
}

void hatchenc_edge_loop(HatchGroupCursor& g, HatchBoundary& out, int division, int splineDivision)
{
    const int64_t edges = g.integer(93);
    for (int64_t k = 0; k < edges && g.at(72); ++k) {
        const int64_t kind = g.integer(72);
        switch (kind) {
        case 1: {
            const double x1 = g.real(10), y1 = g.real(20), x2 = g.real(11), y2 = g.real(21);
            out.line(x1, y1, x2, y2);
            break;
        }
        case 2: hatchenc_arc_edge(g, out); break;
        case 3: hatchenc_ellipse_edge(g, out, division); break;
        case 4: hatchenc_spline_edge(g, out, splineDivision); break;
        default: g.skipTo({72, 97, 92, 75}); break;
        }
    }
}

// Every cell of the result mirrored at the y axis (a hatch seen from below).
void hatchenc_mirror(Cgyz* cells, int count)
{
    for (int i = 0; i < count;) {
        Cgyz* r = cells + i;
        const int t = CellU8(r, kCellType);
        if (t == kPrimLine) {
            SetCellF64(r, 16, -CellF64(r, 16));
            SetCellF64(r, 32, -CellF64(r, 32));
            ++i;
        } else if ((t == kPrimCircle || t == kPrimArc) && i + 1 < count) {
            SetCellF64(r, 16, -CellF64(r, 16));
            if (t == kPrimArc) {
                double s = 180.0 - CellF64(r, 96), e = 180.0 - CellF64(r, 88);
                NormalizeAngleDeg(&s);
                NormalizeAngleDeg(&e);
                SetCellF64(r, 88, s);
                SetCellF64(r, 96, e);
            }
            i += 2;
        } else if ((t == kPrimEllipse || t == kPrimEArc) && i + 1 < count) {
            i += 2;
        } else if (t == kPrimHatch && CellU8(r, hatch_record::kFillKind) == 2 && i + 1 < count) {
            // A gradient's ends.
            SetCellF64(r, hatch_gradient_fill::kStartX, -CellF64(r, hatch_gradient_fill::kStartX));
            SetCellF64(r, hatch_gradient_fill::kEndX, -CellF64(r, hatch_gradient_fill::kEndX));
            i += 2;
        } else {
            ++i;
        }
    }
}

}  // namespace

void OdDbHatch_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbHatch>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    // 1. The plane.
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    r->ApplyEntityAttributes(*cells, e);
    // The boundary data start at the loop count of the hatch's subclass.
    size_t start = e->groupCount();
    bool inHatch = false;
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& gr = e->group(k);
        if (gr.code == 100) inHatch = e->text(gr) == OdString(u"AcDbHatch");
        else if (inHatch && gr.code == 91) {
            start = k;
            break;
        }
    }
    // A file without subclass markers: the first loop count.
    if (start >= e->groupCount())
        for (size_t k = 0; k < e->groupCount(); ++k)
            if (e->group(k).code == 91) {
                start = k;
                break;
            }
    if (start >= e->groupCount()) return;
    HatchGroupCursor g{e, start, e->groupCount()};
    const int64_t loops = g.integer(91);
    if (loops <= 0) return;
    HatchBoundary out{r, pDocument, e, {}, r->basePoint[0], r->basePoint[1]};
    out.cells.reserve(1000);
    for (int64_t l = 0; l < loops && g.at(92); ++l) {
        const int64_t type = g.integer(92);
        const size_t before = out.cells.size();
        if (type & kHatchLoopPolyline) hatchenc_polyline_loop(g, out);
        else hatchenc_edge_loop(g, out, r->nDivEllipse, r->nSplineDivision);
        // A text box is no boundary: only that loop is left out.
        if (type & kHatchLoopTextBox) out.cells.resize(before);
        // The loop's source objects.
        if (g.at(97)) {
            const int64_t sources = g.integer(97);
            for (int64_t k = 0; k < sources && g.at(330); ++k) g.take(330);
        }
        g.skipTo({92, 75, 76});
    }
    // 5. Solid or pattern, and the style.
    const bool solid = e->integer(70) == 1;
    const int style = static_cast<int>(static_cast<int16_t>(g.integer(75, e->integer(75))));
    const Cgyz* boundary = out.cells.data();
    const int boundaryCells = static_cast<int>(out.cells.size());
    if (boundaryCells == 0) return;
    int n = 0;
    if (solid && e->integer(450) == 1) {
        // A gradient: its region and the hatch record of its colours.
        if (!r->MakeHatchGradient(e, cells, capacity, &n, style, boundary, boundaryCells)) {
            *count = n;
            return;
        }
    } else if (solid) {
        if (!r->MakeHatchFillLoops(e, cells, capacity, &n, style, boundary, boundaryCells)) {
            *count = n;
            return;
        }
    } else {
        // 7. A package of the pattern's lines in a group of its own (the
        // records hold no pattern hatch: every save says so).
        ++r->patternHatchesAsLines;
        ++r->nCurrentGroup;
        Cgyz* head = *cells;
        std::memset(head, 0, sizeof(Cgyz));
        r->ApplyEntityAttributes(head, e);
        SetCellU8(head, kCellType, kPrimPackage);
        SetCellU16(head, kCellCount, 1);
        n = 1;
        long budget = kMaxPatternCells;
        bool outline = false, degenerate = false;
        // The pattern line families, each: angle, base point, offset, dashes.
        g.skipTo({78});
        const int64_t families = g.integer(78);
        std::vector<double> dashes;
        for (int64_t f = 0; f < families && g.at(53) && !outline; ++f) {
            const double angle = g.real(53) / 180.0 * kHatchEncPi;
            const double px = g.real(43), py = g.real(44), ox = g.real(45), oy = g.real(46);
            const int ndash = static_cast<int16_t>(g.integer(79));
            dashes.clear();
            for (int k = 0; k < ndash && g.at(49); ++k) dashes.push_back(g.real(49));
            const int res = r->MakeHatchPatternLines(e, cells, capacity, &n, dashes.data(),
                                                     static_cast<int>(dashes.size()), angle, style, px - out.bx,
                                                     py - out.by, ox, oy, boundary, boundaryCells, &budget);
            if (res < 0) outline = true;
            else if (res == 0) degenerate = true;
        }
        // A family without spacing made nothing: the boundary stands for it.
        if (outline || (degenerate && n == 1)) {
            // Too many lines: the boundary alone stands for the hatch.
            std::memset(*cells + 1, 0, static_cast<size_t>(n - 1) * sizeof(Cgyz));
            n = 1;
            if (!DwgGrowWorkArray(cells, capacity, boundaryCells + 10)) return;
            std::memcpy(*cells + 1, boundary, static_cast<size_t>(boundaryCells) * sizeof(Cgyz));
            for (int i = 1; i <= boundaryCells; ++i)
                if (CellU8(*cells + i, kCellType) >= 1 && CellU8(*cells + i, kCellType) <= 63)
                    r->ApplyEntityAttributes(*cells + i, e);
            n = 1 + boundaryCells;
            // Counted once, though a hatch of model space is met again
            // among the block definitions.
            if (outline && r->outlinedHatches.insert(e->handle()).second) ++r->nHatchesOutlined;
        }
        if (n == 1) {
            // No line at all: no package either.
            std::memset(*cells, 0, sizeof(Cgyz));
            n = 0;
        } else if (n <= 0xFFFF) {
            SetCellU16(*cells, kCellCount, static_cast<uint16_t>(n));
        }
    }
    // 9. Seen from below: mirrored.
    if (cls == 1) hatchenc_mirror(*cells, n);
    *count = n;
}
