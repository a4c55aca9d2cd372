// Clip regions of closed figures (circles, ellipses, closed polylines and
// extended polygons) in device pixels, their curves stepped at about ten
// pixels a chord.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kFigurePi = 3.14159265358979323846;
// Bit of an arc's flag byte that makes FigureArcPoints walk it from its end angle back to its
// start angle.
constexpr uint8_t kFigureArcReversed = 0x10;
// Upper limit on segments per curve, so a huge curve at a tiny step cannot ask for an unbounded
// number of points.
constexpr int kFigureMaxSteps = 4096;

// Segments of a curve of a length at a chord step (4 at least).
int FigureSteps(double length, double step)
{
    // Written as a negated comparison so that a NaN step is caught along with zero and negative
    // ones. These cases and an infinite or NaN length get a fixed 36 segments.
    if (!(step > 0) || !std::isfinite(length)) return 36;
    const double n = std::ceil(std::fabs(length) / step);
    // A length of 314 at step 10 gives 32 segments, a length of 5 is raised to 4, and 1,000,000 is
    // cut to 4096. The clamp is done in double, before the cast, so a quotient too large for int
    // is never converted.
    return static_cast<int>(std::clamp(n, 4.0, static_cast<double>(kFigureMaxSteps)));
}

// Points of all rings lie end to end in xs and ys, and sizes holds how many belong to each ring in
// turn. The sizes must add up to the number of points, because GetFigurePolygons finds a ring's
// start by summing the earlier sizes.
struct FigureLoops {
    std::vector<double> xs, ys;
    std::vector<int> sizes;
    void Begin() { sizes.push_back(0); }
    void Add(double x, double y)
    {
        // A point that arrives before any ring was begun opens one, so sizes.back() always has an
        // element to count in.
        if (sizes.empty()) Begin();
        xs.push_back(x);
        ys.push_back(y);
        ++sizes.back();
    }
};

// An arc member's points from its start (not its end), in the direction
// it is walked.
void FigureArcPoints(const Cgyz* arc, double step, FigureLoops& loops)
{
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius);
    double a = CellF64(arc, arc_record::kStartAngle), b = CellF64(arc, arc_record::kEndAngle);
    // The loops below bring the sweep above 0 and up to 360. Start 350 and end 10 give -340, then
    // 20; equal angles give 0, then 360, a full circle.
    double sweep = b - a;
    while (sweep <= 0) sweep += 360.0;
    while (sweep > 360.0) sweep -= 360.0;
    double from = a, dir = 1.0;
    // A reversed arc from 0 to 90 yields its points from 90 down towards 0, keeping the ring's
    // points in walking order.
    if (CellU8(arc, kCellFlag) & kFigureArcReversed) {
        from = b;
        dir = -1.0;
    }
    // Radius 100 with a sweep of 90 is about 157 long, which at step 10 makes 16 segments.
    const int n = FigureSteps(r * sweep * kFigurePi / 180.0, step);
    // Stopping at n - 1 leaves the end point to the next member, which adds it as its own start;
    // otherwise the corner would appear twice.
    for (int i = 0; i < n; ++i) {
        const double t = (from + dir * sweep * i / n) * kFigurePi / 180.0;
        loops.Add(cx + r * std::cos(t), cy + r * std::sin(t));
    }
}

}  // namespace

// Collects the rings in drawing units first, then converts them to pixels. On 1 the caller owns
// both arrays and must release them with delete[]. On 0 there is nothing to release: once the
// arguments have passed the null check, the pointers are null and the counts zero.
int CTovwinView::GetFigurePolygons(const Cgyz* figure, platform::Point** points, int* pointCount, int** loopSizes,
                                   int* loopCount)
{
    if (!figure || !points || !pointCount || !loopSizes || !loopCount) return 0;
    *points = nullptr;
    *loopSizes = nullptr;
    *pointCount = *loopCount = 0;
    // The chord step in drawing units: an inverse scale of 0.5 gives 5. The absolute value keeps
    // it positive for a negative factor.
    const double step = 10.0 * std::fabs(m_dInvScaleX);
    FigureLoops loops;
    const uint8_t type = PrimType(figure);
    if (type == kPrimCircle || type == kPrimEllipse) {
        if (PrimCellCount(figure) < 2 && type == kPrimEllipse) return 0;
        const double cx = CellF64(figure, circle_record::kCenterX), cy = CellF64(figure, circle_record::kCenterY);
        // A circle is handled as an ellipse with equal radii and no rotation, so one loop serves
        // both.
        const double a =
            type == kPrimCircle ? CellF64(figure, circle_record::kRadius) : CellF64(figure, ellipse_record::kRadiusX);
        const double b = type == kPrimCircle ? a : CellF64(figure, ellipse_record::kRadiusY);
        const double rot = type == kPrimCircle ? 0.0 : CellF64(figure, ellipse_record::kRotation) * kFigurePi / 180.0;
        // Rejects zero and NaN radii; negative ones pass, since only their size matters for the
        // step count.
        if (!(std::fabs(a) > 0) || !(std::fabs(b) > 0)) return 0;
        // The larger radius sets the count, so the flatter parts of an ellipse get shorter chords
        // than needed, never longer. Radii 100 and 20 at step 10 give 63 segments.
        const int n = FigureSteps(2 * kFigurePi * std::max(std::fabs(a), std::fabs(b)), step);
        const double c = std::cos(rot), s = std::sin(rot);
        loops.Begin();
        for (int i = 0; i < n; ++i) {
            const double t = 2 * kFigurePi * i / n;
            const double x = a * std::cos(t), y = b * std::sin(t);
            loops.Add(cx + x * c - y * s, cy + x * s + y * c);
        }
    } else if (type == kPrimPolyline || type == kPrimExtPoly) {
        // An open polyline bounds no area. Extended polygons are not tested for the flag.
        if (type == kPrimPolyline && (CellU8(figure, polyline_record::kFlags) & kPolyClosed) == 0) return 0;
        const int n = PrimCellCount(figure);
        // A polyline is a single ring, opened here; an extended polygon opens one at each ring
        // header in the walk.
        if (type == kPrimPolyline) loops.Begin();
        for (auto& m : WalkMembers(figure, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = m.rec;
            const uint8_t t = PrimType(c);
            if (t == kPrimPolyline && type == kPrimExtPoly) {
                loops.Begin();
                m.StepIn();  // a ring: its members follow
                continue;
            }
            // Only a line's start is added, as its end is the next member's start and the polygon
            // closes itself. An arc counts only if another cell of the figure follows its first
            // one.
            if (t == kPrimLine)
                loops.Add(CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY));
            else if (t == kPrimArc && m.at + 1 < n) FigureArcPoints(c, step, loops);
        }
    } else {
        return 0;
    }
    // Rings of fewer than three points enclose nothing.
    std::vector<int> sizes;
    std::vector<platform::Point> pts;
    std::size_t at = 0;
    for (int size : loops.sizes) {
        if (size >= 3) {
            for (int k = 0; k < size; ++k) {
                platform::Point p;
                DrawingToScreen(loops.xs[at + k], loops.ys[at + k], &p.x, &p.y, 0);
                pts.push_back(p);
            }
            sizes.push_back(size);
        }
        // Advances past dropped rings as well. With sizes 5, 2 and 4 the second ring is skipped
        // and the third still starts at point 7.
        at += static_cast<std::size_t>(size);
    }
    if (pts.empty()) return 0;
    auto* outPoints = new (std::nothrow) platform::Point[pts.size()];
    auto* outSizes = new (std::nothrow) int[sizes.size()];
    // If either allocation fails both are given up; delete[] on the null one does nothing.
    if (!outPoints || !outSizes) {
        delete[] outPoints;
        delete[] outSizes;
        return 0;
    }
    std::copy(pts.begin(), pts.end(), outPoints);
    std::copy(sizes.begin(), sizes.end(), outSizes);
    *points = outPoints;
    *loopSizes = outSizes;
    *pointCount = static_cast<int>(pts.size());
    *loopCount = static_cast<int>(sizes.size());
    return 1;
}

// Returns null when the figure yields no polygon; otherwise the region is handed to the caller and
// not released here.
platform::Region* CTovwinView::CreateFigureRegion(const Cgyz* figure)
{
    platform::Point* points = nullptr;
    int* sizes = nullptr;
    int count = 0, loops = 0;
    if (!GetFigurePolygons(figure, &points, &count, &sizes, &loops)) return nullptr;
    // Alternate filling makes a ring inside another one a hole, whichever way the two are wound.
    platform::Region* region =
        loops <= 1 ? platform::create_polygon_region(points, count, platform::FILL_ALTERNATE)
                   : platform::create_poly_polygon_region(points, sizes, loops, platform::FILL_ALTERNATE);
    delete[] points;
    delete[] sizes;
    return region;
}
