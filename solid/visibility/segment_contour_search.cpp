// CSegLineCon: finding the segment or point nearest to a line, such as the
// line an eye gives back for the picture point under the cursor.
#include <cmath>

#include "solid/base/tolerance.h"
#include "solid/visibility/segment_contour.h"

int CSegLineCon::SearchSegment(int point, int from, unsigned char which) const {
    if (CheckPoint(point) < 0 || CheckSegment(from) < 0) return -1;
    for (int k = from; k < GetNumberOfSegments(); ++k) {
        const CSegLine* s = segments[static_cast<std::size_t>(k)];
        if (((which & 1) && s->stt == point) || ((which & 2) && s->end == point)) return k;
    }
    return -1;
}

int CSegLineCon::SearchSegment(const CLine& line, double maxDistance, int deep, const CSegLineCon** owner) const {
    double best = maxDistance;
    return NearestSegment(line, &best, deep, owner);
}

int CSegLineCon::NearestSegment(const CLine& line, double* best, int deep, const CSegLineCon** owner) const {
    const CVector& o = line.getOrigin();
    const CVector& v = line.getVector();
    int result = -1;
    for (int k = 0; k < GetNumberOfSegments(); ++k) {
        const CSegLine* s = segments[static_cast<std::size_t>(k)];
        if (CheckPoint(s->stt) < 0 || CheckPoint(s->end) < 0) continue;
        const CVector a = points[static_cast<std::size_t>(s->stt)];
        const CVector along = points[static_cast<std::size_t>(s->end)] - a;
        const double length = along.GetAbsolute();
        if (length <= 1e-6) continue;  // a point, not a segment
        const CVector dir = along / length;
        // The common perpendicular of the segment's line and the query line:
        // t along the segment, u along the query line.
        const double c = dir.GetInnerProduct(v);
        const double den = c * c - 1.0;
        const CVector w = a - o;
        double t = 0.0;
        double u = w.GetInnerProduct(v);
        if (getSign(den, 1e-6) != 0) {
            const double wa = w.GetInnerProduct(dir);
            t = (wa - u * c) / den;
            u = (wa * c - u) / den;
        }
        if (getSign(t, 1e-6) == -1 || getSign(t - length, 1e-6) == 1) continue;
        const double distance = ((a + dir * t) - (o + v * u)).GetAbsolute();
        if (distance < *best) {
            *best = distance;
            result = k;
            if (owner) *owner = this;
        }
        if (deep == 1 && s->chld) {
            const int inner = s->chld->NearestSegment(line, best, 1, owner);
            if (inner >= 0) result = inner;
        }
    }
    return result;
}

int CSegLineCon::SearchPoint(const CLine& line, double maxDistance) const {
    const CVector& o = line.getOrigin();
    const CVector& v = line.getVector();
    double best = maxDistance;
    int result = -1;
    for (int k = 0; k < GetNumberOfPoints(); ++k) {
        const CVector w = points[static_cast<std::size_t>(k)] - o;
        const double distance = (w - v * w.GetInnerProduct(v)).GetAbsolute();
        if (distance < best) {
            best = distance;
            result = k;
        }
    }
    return result;
}
