// The two builders behind the hatch encoder: the line records of one
// pattern line family cut by the boundary (scan lines in the family's own
// frame, stretches between crossings, dashes walked along them), and the
// filled region of a solid hatch (an extended polygon head over the closed
// loops, loose lines and arcs chained end to end into closed polylines).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/exchange/kit_palette.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kHatchBuildPi = 3.14159265358979323846;
// End points closer than this (squared) meet.
constexpr double kHatchChainMeet = 1e-6;

// Room for n more cells after count: grown by at least 500 cells (and by
// half the array, so that long runs of lines are not copied over and over).
bool hatchbuild_room(Cgyz** cells, int* capacity, int count, int n)
{
    // Ten cells are kept spare beyond the request. With a capacity of 1000, a count of 980 and n =
    // 15, 1005 is over, so the array grows to the larger of 1495 and 1500. Growing may move the
    // array, so a pointer into it has to be taken again from *cells after this call.
    if (count + n + 10 <= *capacity) return true;
    const long want = std::max<long>(static_cast<long>(count) + n + 500, static_cast<long>(*capacity) * 3 / 2);
    return DwgGrowWorkArray(cells, capacity, static_cast<int>(std::min<long>(want, CellArray::kMaxCells)));
}

// The step from one record to the next. A count of zero and the kinds from kCellFirstKind on give
// 1, so a loop that adds this value moves on at each turn.
int hatchbuild_cells(const Cgyz* rec)
{
    const int t = CellU8(rec, kCellType);
    const int n = CellU16(rec, kCellCount);
    return t >= kCellFirstKind || n == 0 ? 1 : n;
}

// The crossings of the scan line y with the boundary records (continuation
// and segment cells visited one by one), appended to xs.
void hatchbuild_crossings(const Cgyz* b, int n, double y, double xmin, double xmax, std::vector<double>& xs)
{
    for (int i = 0; i < n;) {
        const Cgyz* r = b + i;
        const int t = CellU8(r, kCellType);
        if (t == kPrimEnd) break;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The scan segment reaches one unit past the extents on both sides, so its own ends lie
        // clear of the boundary and cannot cut a crossing short.
        if (t == kPrimLine) {
            if (IntersectLines2D(CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY),
                                 CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY), xmin - 1, y, xmax + 1,
                                 y, &x1, &y1, 0, 0) == 1)
                xs.push_back(x1);
            i += hatchbuild_cells(r);
        } else if (t == kPrimArc && i + 1 < n) {
            const int k =
                IntersectArcWithLine2D(CellF64(r, arc_record::kCenterX), CellF64(r, arc_record::kCenterY),
                                       CellF64(r, arc_record::kRadius), CellF64(r, arc_record::kStartAngle),
                                       CellF64(r, arc_record::kEndAngle), xmin - 1, y, xmax + 1, y, &x1, &y1, &x2, &y2);
            if (k >= 1) xs.push_back(x1);
            if (k >= 2) xs.push_back(x2);
            i += hatchbuild_cells(r);
        } else if (t == kPrimCircle && i + 1 < n) {
            const int k =
                IntersectLineCircle2D(CellF64(r, circle_record::kCenterX), CellF64(r, circle_record::kCenterY),
                                      CellF64(r, circle_record::kRadius), xmin - 1, y, xmax + 1, y, &x1, &y1, &x2, &y2);
            if (k >= 1) xs.push_back(x1);
            if (k >= 2) xs.push_back(x2);
            i += hatchbuild_cells(r);
        } else {
            // A polyline head lands here and is stepped over as one cell, so the lines and arcs
            // behind it are met by the next turns. Stepping by its full count would lose all their
            // crossings.
            ++i;
        }
    }
}

// Selection sort, ascending; among equal values the first found stays first.
void hatchbuild_sort(std::vector<double>& xs)
{
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        size_t m = i;
        for (size_t j = i + 1; j < xs.size(); ++j)
            if (xs[j] < xs[m]) m = j;
        if (m != i) std::swap(xs[i], xs[m]);
    }
}

bool hatchbuild_is_curve(const Cgyz* r)
{
    const int t = CellU8(r, kCellType);
    return t == kPrimLine || t == kPrimArc;
}

// Ends in the record's own direction, start to end. Whatever is not a line is read as an arc, so
// callers pass only records that hatchbuild_is_curve accepts. kFlagReversed is not looked at here.
void hatchbuild_ends(const Cgyz* r, double* sx, double* sy, double* ex, double* ey)
{
    if (CellU8(r, kCellType) == kPrimLine) {
        *sx = CellF64(r, line_record::kStartX);
        *sy = CellF64(r, line_record::kStartY);
        *ex = CellF64(r, line_record::kEndX);
        *ey = CellF64(r, line_record::kEndY);
        return;
    }
    const double cx = CellF64(r, arc_record::kCenterX), cy = CellF64(r, arc_record::kCenterY),
                 rad = CellF64(r, arc_record::kRadius);
    PolarPoint2D(cx, cy, rad, CellF64(r, arc_record::kStartAngle), sx, sy);
    PolarPoint2D(cx, cy, rad, CellF64(r, arc_record::kEndAngle), ex, ey);
}

bool hatchbuild_meet(double ax, double ay, double bx, double by)
{
    // Squares are compared to spare the root: 1e-6 stands for a distance of 0.001. A gap of 0.0008
    // gives 6.4e-7 and meets, one of 0.002 gives 4e-6 and does not.
    const double dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy <= kHatchChainMeet;
}

}  // namespace

// The result is an engine colour number; 257 says that the colour is in *rgb, which otherwise
// stays white. The first boundary record is asked only when the hatch's own index is 0 or 256.
int CDwgRead::HatchFillColor(const OdDbEntity* hatch, const Cgyz* boundary, int* rgb) const
{
    *rgb = 0xFFFFFF;
    const int64_t tc = hatch->trueColor();
    if (tc >= 0) {
        // A Windows colour value: red in the low byte.
        *rgb = static_cast<int>(((tc >> 16) & 0xFF) | (tc & 0xFF00) | ((tc & 0xFF) << 16));
        // Example: 0xFF8000 comes out as 0x0080FF, the outer bytes swapped and the middle one
        // kept.
        return 257;
    }
    const int index = hatch->colorIndex();
    if (index == 0 || index == 256) {
        const int c = boundary ? CellU8(boundary, kCellColor) : 0;
        return c == 0 ? 256 : c;
    }
    // Only indices inside the table are looked up; negative ones and those past its end give 0.
    if (index >= 1 && index < static_cast<int>(pColors.size())) return pColors[static_cast<size_t>(index)].engineColor;
    return 0;
}

int CDwgRead::MakeHatchPatternLines(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count,
                                    const double* dashes, int nDashes, double angle, int style, double baseX,
                                    double baseY, double offsetX, double offsetY, const Cgyz* boundary,
                                    int boundaryCells, long* budget)
{
    // Results: 1 when the family is done or has nothing to draw, 0 when it has no usable spacing
    // or the array cannot grow, -1 when the allowance is used up. The allowance is shared: each
    // family takes its lines from the same *budget.
    if (boundaryCells <= 0 || !boundary) return 1;
    // 1. The boundary in the family's frame: lines horizontal.
    std::vector<Cgyz> copy(boundary, boundary + boundaryCells);
    Cgyz* b = copy.data();
    const double deg = angle / kHatchBuildPi * 180.0;
    // Moved first and turned second, because the turn is about the origin and the family's base
    // point has to lie there. Step 6 undoes both in the opposite order. Only the copy changes, so
    // the caller can hand the same boundary to the next family.
    PrimArrayMove(b, boundaryCells, -baseX, -baseY, 0);
    if (angle != 0) PrimArrayRotate(b, boundaryCells, 0, 0, 0, -deg, std::cos(-angle), std::sin(-angle));
    // 2. Its extents.
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool any = false;
    // Whole records are stepped here, a polyline with its members at once, since one call gives
    // the extents of the record. Records with inverted extents do not count, and the first usable
    // one sets the box instead of being joined to the zeros.
    for (int i = 0; i < boundaryCells; i += hatchbuild_cells(b + i)) {
        const int t = CellU8(b + i, kCellType);
        if (t == kPrimEnd) break;
        if (t < 1 || t > 63) continue;
        double x0, y0, z0, x1, y1, z1;
        pDocument->GetRecordExtents(b + i, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
        if (x0 > x1 || y0 > y1) continue;
        if (!any) {
            xmin = x0, ymin = y0, xmax = x1, ymax = y1;
            any = true;
        } else {
            xmin = std::min(xmin, x0), ymin = std::min(ymin, y0);
            xmax = std::max(xmax, x1), ymax = std::max(ymax, y1);
        }
    }
    if (!any) return 1;
    // 3. The offset in the same frame.
    double gx = offsetX, gy = offsetY;
    if (angle != 0) RotatePoint2D(&gx, &gy, 0, 0, -deg);
    // gy is a divisor below and the step of the scan loop, so a value near zero would give endless
    // lines. The 0 lets the caller tell this case from an empty one.
    if (gy == 0 || std::fabs(gy) < engineSettings.m_dTolerance || !std::isfinite(gy) || !std::isfinite(gx)) return 0;
    // 4. The pattern's length.
    double P = 1;
    if (nDashes > 0) {
        P = 0;
        // Gaps are negative and dots zero, so absolute values are summed: 6, -2, 0, -2 gives 10. A
        // sum above zero also makes each full round of the dash loop move forward.
        for (int k = 0; k < nDashes; ++k) P += std::fabs(dashes[k]);
        // Dots only: nothing to draw.
        if (!(P > 0) || !std::isfinite(P)) return 1;
    }
    // The lines this family can make, against what is left of the hatch's
    // allowance: beyond it the hatch keeps its boundary only.
    const double lines = (ymax - ymin) / std::fabs(gy) + 2;
    // Checked before a line is made, so a refusal here leaves the array as it was. A height of 100
    // with a spacing of 0.5 counts as 202 lines. The negated comparison also turns down a value
    // that is not a number.
    if (budget && !(lines < static_cast<double>(*budget))) return -1;
    if (budget && nDashes > 0) {
        const double perLine = (xmax - xmin) / P + 3;
        // This bounds the dash steps, gaps included, which cost time but take nothing from the
        // allowance. Example: a width of 100 with a length of 10 gives 13 rounds; with 4 dashes
        // and 202 lines that makes 10504 steps, held against four times the allowance.
        if (!(lines * perLine * nDashes < static_cast<double>(*budget) * 4)) return -1;
    }
    // 5. The scan lines.
    Cgyz tmpl;
    std::memset(&tmpl, 0, sizeof tmpl);
    ApplyEntityAttributes(&tmpl, hatch);
    SetCellU8(&tmpl, kCellType, kPrimLine);
    SetCellU16(&tmpl, kCellCount, 1);
    const int first = *count;
    // The scan starts on a whole multiple of the offset, so the lines stay tied to the base point
    // and not to the boundary. With gy = 2, a ymin of 5 starts at 4 and a ymin of -5 at -4; either
    // way no multiple inside the extents is missed.
    const double k = std::trunc(ymin / gy);
    double y = gy * k, s = gx * k;
    // The scan goes upwards whatever the sign of gy, and the shift changes sign with it. For an
    // offset of (1, -2) each step is 2 up and -1 along, which is the same family walked backwards.
    const double stepY = std::fabs(gy), stepS = gy < 0 ? -gx : gx;
    std::vector<double> xs;
    // Adds one line at the current y. It fails when the allowance or the array runs out; the
    // callers tell the two apart by the sign of *budget. The record pointer is taken only after
    // the room check, which may move the array.
    auto emit = [&](double a, double c) -> bool {
        if (budget && --*budget < 0) return false;
        if (!hatchbuild_room(cells, capacity, *count, 1)) return false;
        Cgyz* r = *cells + *count;
        *r = tmpl;
        SetCellF64(r, line_record::kStartX, a);
        SetCellF64(r, line_record::kStartY, y);
        SetCellF64(r, line_record::kEndX, c);
        SetCellF64(r, line_record::kEndY, y);
        ++*count;
        return true;
    };
    int result = 1;
    for (; y < ymax && result == 1; y += stepY, s += stepS) {
        xs.clear();
        hatchbuild_crossings(b, boundaryCells, y, xmin, xmax, xs);
        if (xs.size() > 1) hatchbuild_sort(xs);
        // Stretches are made from pairs, so an odd count has to lose one. The middle one goes and
        // the outer limits stay: 0, 4, 9 becomes 0, 9.
        if (xs.size() % 2 == 1) xs.erase(xs.begin() + static_cast<long>(xs.size() / 2));
        // Style 1 keeps the outermost stretch at each side: of the crossings 0 to 5 it leaves 0-1
        // and 4-5. Style 2 runs from the first to the last across everything between. Other styles
        // fill every second stretch.
        if (style == 1 && xs.size() > 5) xs = {xs[0], xs[1], xs[xs.size() - 2], xs[xs.size() - 1]};
        else if (style == 2 && xs.size() > 2) xs = {xs.front(), xs.back()};
        for (size_t p = 0; p + 1 < xs.size() && result == 1; p += 2) {
            const double x0 = xs[p], x1 = xs[p + 1];
            if (nDashes <= 0) {
                if (!emit(x0, x1)) result = budget && *budget < 0 ? -1 : 0;
                continue;
            }
            // The walk starts at a whole number of pattern lengths from s, at or before x0, so
            // dashes line up across separate stretches of the same line. Example with s = 0 and P
            // = 10: x0 = 25 starts at 0, x0 = -25 at -40.
            double pos = s + P * (std::trunc((x0 - s) / P) - 2);
            for (int d = 0; pos < x1 && result == 1; d = (d + 1) % nDashes) {
                const double len = dashes[d];
                if (len > 0) {
                    const double end = pos + len;
                    if (end >= x0) {
                        // The dash is cut to the stretch. One that passes x1 sets pos to x1, which
                        // ends the loop; one that merely touches x0 has no length and makes no
                        // line.
                        const double a = std::max(pos, x0), c = std::min(end, x1);
                        if (c > a && !emit(a, c)) result = budget && *budget < 0 ? -1 : 0;
                        pos = c;
                    } else {
                        pos = end;
                    }
                } else {
                    pos += std::fabs(len);
                }
            }
        }
    }
    // 6. Back into the drawing's frame.
    const int made = *count - first;
    if (made > 0) {
        if (angle != 0) PrimArrayRotate(*cells + first, made, 0, 0, 0, deg, std::cos(angle), std::sin(angle));
        PrimArrayMove(*cells + first, made, baseX, baseY, 0);
    }
    return result;
}

int CDwgRead::MakeHatchFillLoops(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count, int /*style*/,
                                 const Cgyz* boundary, int boundaryCells)
{
    // The result is 0 only when the array cannot grow; a boundary that gives no loop still returns
    // 1.
    if (boundaryCells <= 0 || !boundary) return 1;
    // 1. The fill colour.
    int rgb = 0xFFFFFF;
    const int fill = HatchFillColor(hatch, boundary, &rgb);
    // 2. A copy to mark used records in.
    std::vector<Cgyz> copy(boundary, boundary + boundaryCells);
    Cgyz* b = copy.data();
    // 3. The head.
    if (!hatchbuild_room(cells, capacity, *count, 1)) return 0;
    // Kept as an index, since the later room checks may move the array under a pointer.
    const int head = *count;
    Cgyz* h = *cells + head;
    std::memset(h, 0, sizeof(Cgyz));
    ApplyEntityAttributes(h, hatch);
    SetCellU8(h, kCellType, kPrimExtPoly);
    SetCellU16(h, kCellCount, 1);
    SetCellU8(h, extpoly_record::kFlags, 3);
    PrimSetFillColor(h, fill, rgb);
    ++*count;
    // 4. The closed polylines, circles and ellipses as they are.
    std::vector<int> loose;
    for (int i = 0; i < boundaryCells;) {
        Cgyz* r = b + i;
        const int t = CellU8(r, kCellType);
        if (t == kPrimEnd) break;
        const int n = std::min(hatchbuild_cells(r), boundaryCells - i);
        // n covers the members of a polyline as well, so they are copied with their head and never
        // reach the loose list.
        if ((t == kPrimPolyline && (CellU8(r, polyline_record::kFlags) & 1)) ||
            ((t == kPrimCircle || t == kPrimEllipse) && n >= 2)) {
            if (!hatchbuild_room(cells, capacity, *count, n)) return 0;
            Cgyz* out = *cells + *count;
            std::memcpy(out, r, static_cast<size_t>(n) * sizeof(Cgyz));
            PrimSetFillColor(out, fill, rgb);
            if (t == kPrimPolyline)
                SetCellU8(out, polyline_record::kFlags, static_cast<uint8_t>(CellU8(out, polyline_record::kFlags) | 2));
            else
                SetCellU8(out, circle_record::kFillFlags,
                          static_cast<uint8_t>(CellU8(out, circle_record::kFillFlags) | 2));
            *count += n;
            SetCellU8(r, kCellType, kPrimDeleted);
        } else if (hatchbuild_is_curve(r) && i + n <= boundaryCells) {
            loose.push_back(i);
        }
        i += n;
    }
    // 5. Lines and arcs chained end to end.
    std::vector<int> chain;
    // The loose list is kept in three parts: before next the chains already dealt with, from next
    // to pos the chain being built, from pos on the records still free.
    size_t next = 0;
    while (next < loose.size()) {
        chain.assign(1, loose[next]);
        size_t pos = next + 1;
        double qx, qy, ex, ey;
        hatchbuild_ends(b + loose[next], &qx, &qy, &ex, &ey);
        // A single arc may close on itself, but a very short line whose two ends meet is not taken
        // for a loop.
        bool closed = hatchbuild_meet(ex, ey, qx, qy) && CellU8(b + loose[next], kCellType) == kPrimArc;
        while (!closed) {
            size_t found = loose.size();
            for (size_t j = pos; j < loose.size(); ++j) {
                Cgyz* r = b + loose[j];
                double ax, ay, zx, zy;
                hatchbuild_ends(r, &ax, &ay, &zx, &zy);
                if (hatchbuild_meet(ax, ay, ex, ey)) {
                    ex = zx, ey = zy;
                } else if (hatchbuild_meet(zx, zy, ex, ey)) {
                    // The record runs against the chain. A line gets its ends swapped, while an
                    // arc keeps its angles and is only flagged. Example: with the chain at (5, 0),
                    // a line from (5, 5) to (5, 0) is turned and the chain goes on from (5, 5).
                    if (CellU8(r, kCellType) == kPrimLine) {
                        SetCellF64(r, line_record::kStartX, zx), SetCellF64(r, line_record::kStartY, zy);
                        SetCellF64(r, line_record::kEndX, ax), SetCellF64(r, line_record::kEndY, ay);
                    } else {
                        SetCellU8(r, kCellFlag, static_cast<uint8_t>(CellU8(r, kCellFlag) | kFlagReversed));
                    }
                    ex = ax, ey = ay;
                } else {
                    continue;
                }
                found = j;
                break;
            }
            // Nothing free continues the chain. It stays open, makes no polyline, and its records
            // are not tried again in later chains.
            if (found == loose.size()) break;
            // Moved to the place after the chain so far.
            const int taken = loose[found];
            // The free records that were passed over keep their order: with pos 1 and found 3, A B
            // C D becomes A D B C.
            loose.erase(loose.begin() + static_cast<long>(found));
            loose.insert(loose.begin() + static_cast<long>(pos), taken);
            chain.push_back(taken);
            ++pos;
            closed = hatchbuild_meet(ex, ey, qx, qy);
        }
        if (closed) {
            int n = 0;
            for (int c : chain) n += hatchbuild_cells(b + c);
            // The cell count of a record has 16 bits and includes the head, so a longer chain is
            // passed over.
            if (n + 1 > 0xFFFF) {
                next = pos;
                continue;
            }
            // Room for the head and all members is made at once, so the array stays put while they
            // are copied.
            if (!hatchbuild_room(cells, capacity, *count, n + 1)) return 0;
            Cgyz* ph = *cells + *count;
            std::memset(ph, 0, sizeof(Cgyz));
            ApplyEntityAttributes(ph, hatch);
            SetCellU8(ph, kCellType, kPrimPolyline);
            SetCellU16(ph, kCellCount, static_cast<uint16_t>(n + 1));
            SetCellU8(ph, polyline_record::kFlags, 3);
            PrimSetFillColor(ph, fill, rgb);
            int at = *count + 1;
            for (int c : chain) {
                const int k = hatchbuild_cells(b + c);
                std::memcpy(*cells + at, b + c, static_cast<size_t>(k) * sizeof(Cgyz));
                // Added to the flags already there, so that an arc keeps its kFlagReversed.
                SetCellU8(*cells + at, kCellFlag, static_cast<uint8_t>(CellU8(*cells + at, kCellFlag) | kFlagChild));
                at += k;
            }
            *count = at;
        }
        next = pos;
    }
    // 6. Two loops or more make the region; one loop carries the fill
    // itself (the head taken out again).
    if (FinishExtPolyHeader(*cells, *count, head) < 0) {
        // Example: with the head at 0 and a count of 6, cells 1 to 5 move to 0 to 4, the count
        // becomes 5 and the freed cell 5 is cleared.
        std::memmove(*cells + head, *cells + head + 1, static_cast<size_t>(*count - head - 1) * sizeof(Cgyz));
        --*count;
        std::memset(*cells + *count, 0, sizeof(Cgyz));
    }
    return 1;
}

int CDwgRead::MakeHatchGradient(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count, int style,
                                const Cgyz* boundary, int boundaryCells)
{
    // The region is built as for a solid fill, then its colours are taken off and a hatch record
    // with the gradient is put behind it.
    const int first = *count;
    if (!MakeHatchFillLoops(hatch, cells, capacity, count, style, boundary, boundaryCells)) return 0;
    if (*count <= first) return 1;
    // One loop: a polygon around it all the same (the hatch fills polygons).
    if (PrimType(*cells + first) != kPrimExtPoly) {
        if (!hatchbuild_room(cells, capacity, *count, 1)) return 0;
        Cgyz* a = *cells + first;
        std::memmove(a + 1, a, static_cast<size_t>(*count - first) * sizeof(Cgyz));
        std::memset(a, 0, sizeof(Cgyz));
        ApplyEntityAttributes(a, hatch);
        SetCellU8(a, kCellType, kPrimExtPoly);
        SetCellU8(a, extpoly_record::kFlags, 3);
        ++*count;
        // Set after the count has gone up, so that it covers the new head and the loop behind it.
        PrimSetCellCount(a, *count - first);
    }
    Cgyz* polygon = *cells + first;
    // Unfilled: the gradient's bands fill it.
    PrimSetFillColor(polygon, 0, 0);
    int loops = 0;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<std::pair<double, double>, double>> rounds;  // centre and radius
    for (auto& m : WalkMembers(polygon).AtPastEnd(PastEnd::MeetLast)) {
        const int t = m.type();
        if (t == kPrimPolyline || t == kPrimCircle || t == kPrimEllipse) {
            PrimSetFillColor(m.rec, 0, 0);
            ++loops;
        }
        if (t == kPrimPolyline) {
            // Without this step the walk would pass the polyline as a whole and its lines and arcs
            // would not count towards the extents.
            m.StepIn();  // into its lines and arcs
            continue;
        }
        if (t == kPrimLine) {
            points.emplace_back(CellF64(m.rec, line_record::kStartX), CellF64(m.rec, line_record::kStartY));
            points.emplace_back(CellF64(m.rec, line_record::kEndX), CellF64(m.rec, line_record::kEndY));
        } else if (t == kPrimArc || t == kPrimCircle) {
            // An arc counts as its full circle, so the extents may be larger than the arc itself.
            // An ellipse counts as a circle of its larger radius, which covers it at any rotation.
            rounds.push_back({{CellF64(m.rec, circle_record::kCenterX), CellF64(m.rec, circle_record::kCenterY)},
                              CellF64(m.rec, circle_record::kRadius)});
        } else if (t == kPrimEllipse || t == kPrimEArc) {
            const double r = std::max(CellF64(m.rec, ellipse_record::kRadiusX), CellF64(m.rec, ellipse_record::kRadiusY));
            rounds.push_back({{CellF64(m.rec, ellipse_record::kCenterX), CellF64(m.rec, ellipse_record::kCenterY)}, r});
        }
    }
    SetCellU16(polygon, extpoly_record::kHoles, static_cast<uint16_t>(loops > 0 ? loops - 1 : 0));
    for (const auto& p : points) {
        lo[0] = std::min(lo[0], p.first), hi[0] = std::max(hi[0], p.first);
        lo[1] = std::min(lo[1], p.second), hi[1] = std::max(hi[1], p.second);
    }
    for (const auto& c : rounds) {
        lo[0] = std::min(lo[0], c.first.first - c.second), hi[0] = std::max(hi[0], c.first.first + c.second);
        lo[1] = std::min(lo[1], c.first.second - c.second), hi[1] = std::max(hi[1], c.first.second + c.second);
    }
    // Nothing was measured: the box falls back to the origin in place of the huge starting values.
    if (lo[0] > hi[0]) lo[0] = hi[0] = lo[1] = hi[1] = 0;
    // The gradient: its angle (radians, group 460) and its two colours.
    const double angle = hatch->real(460);
    const double dx = std::cos(angle), dy = std::sin(angle);
    // Each point is projected on the gradient's direction, and the smallest and largest values say
    // where the colours begin and end. A circle reaches its radius to both sides of its centre.
    double smin = 1e300, smax = -1e300;
    for (const auto& p : points) {
        const double s = p.first * dx + p.second * dy;
        smin = std::min(smin, s), smax = std::max(smax, s);
    }
    for (const auto& c : rounds) {
        const double s = c.first.first * dx + c.first.second * dy;
        smin = std::min(smin, s - c.second), smax = std::max(smax, s + c.second);
    }
    if (smin > smax) smin = smax = 0;
    const double ox = (lo[0] + hi[0]) / 2, oy = (lo[1] + hi[1]) / 2, so = ox * dx + oy * dy;
    int32_t bgr[2] = {0xFF0000, 0x0000FF};
    int colours = 0;
    for (int k = 0; k < 2; ++k) {
        uint32_t rgb = 0;
        // The true colour wins over the palette index. Both are turned to red in the low byte, as
        // in the defaults above, which run from blue to red.
        if (const KitGroup* g = hatch->find(421, k)) rgb = static_cast<uint32_t>(g->integer) & 0xFFFFFF;
        else if (const KitGroup* g = hatch->find(63, k)) rgb = kitPaletteColor(static_cast<int>(g->integer));
        else continue;
        bgr[k] = static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        ++colours;
    }
    if (colours == 1) bgr[1] = bgr[0];
    // Held as it came only as a linear gradient of two colours, unshifted.
    const KitGroup* name = hatch->find(470);
    const bool linear = !name || hatch->text(*name).empty() || hatch->text(*name) == OdString(u"LINEAR");
    // This only notes the hatch's handle; the gradient is still built below.
    if (!linear || hatch->integer(452) != 0 || colours != 2 || hatch->real(461) != 0)
        gradientEntities.insert(hatch->handle());
    // The polygon and its hatch share a key.
    const int key = ++nGradientKey;
    // Written before the next room check, because polygon points into the array and may not
    // outlive its growth. Both records store the same low 16 bits of the key.
    SetCellU16(polygon, extpoly_record::kHatchNo, static_cast<uint16_t>(key));
    if (!hatchbuild_room(cells, capacity, *count, hatch_gradient_fill::kCells)) return 0;
    Cgyz* h = *cells + *count;
    std::memset(h, 0, hatch_gradient_fill::kCells * sizeof(Cgyz));
    ApplyEntityAttributes(h, hatch);
    SetCellU8(h, kCellType, kPrimHatch);
    PrimSetCellCount(h, hatch_gradient_fill::kCells);
    SetCellU8(h, hatch_record::kFillKind, 2);
    SetCellU16(h, hatch_record::kKey, static_cast<uint16_t>(key));
    SetCellU8(h, record_cells::kSecondCell, hatch_gradient_fill::kSecondCellKind);
    // The ends lie on the line through the middle of the box. Example at angle 0 with a box of 0
    // to 10 by 0 to 4: the middle is (5, 2) and so is 5, which gives a start of (0, 2) and an end
    // of (10, 2).
    SetCellF64(h, hatch_gradient_fill::kStartX, ox + dx * (smin - so));
    SetCellF64(h, hatch_gradient_fill::kStartY, oy + dy * (smin - so));
    SetCellF64(h, hatch_gradient_fill::kEndX, ox + dx * (smax - so));
    SetCellF64(h, hatch_gradient_fill::kEndY, oy + dy * (smax - so));
    SetCellI32(h, hatch_gradient_fill::kStartColor, bgr[0]);
    SetCellI32(h, hatch_gradient_fill::kEndColor, bgr[1]);
    SetCellU8(h, hatch_gradient_fill::kStep, 5);
    *count += hatch_gradient_fill::kCells;
    return 1;
}
