// Measurements of solids: boxes of loops, faces, bodies and groups, loop
// normals, loop and face areas, extents along a line and body volumes.
#include <cmath>
#include <vector>

#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/node_array.h"
#include "solid/base/tolerance.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// The start positions of the loop's edges in ring order (edges without a
// start vertex are left out).
std::vector<CVector> LoopPoints(const CWNGLoop* loop) {
    std::vector<CVector> points;
    wng_walk::ForEachChild<const CWNGEdge>(loop, [&](const CWNGEdge* e) {
        if (e->getSttVrtx()) points.push_back(e->getSttVrtx()->GetPosition());
    });
    return points;
}

// |0.5 * sum (x[i+1] - x[i]) (y[i] + y[i+1])| over the closed ring.
double RingArea(const std::vector<CVector>& p) {
    const std::size_t n = p.size();
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector& a = p[i];
        const CVector& b = p[(i + 1) % n];
        sum += (b.x - a.x) * (a.y + b.y);
    }
    return std::fabs(0.5 * sum);
}

}  // namespace

// Boxes.

void CWNGLoop::SetMinMaxBox() {
    volume.ResetF();
    for (const CVector& p : LoopPoints(this)) volume.Union(p);
}

void CWNGFace::SetMinMaxBox(int deep) {
    volume.ResetF();
    wng_walk::ForEachChild<CWNGLoop>(this, [&](CWNGLoop* loop) {
        if (deep == 1) loop->SetMinMaxBox();
        volume.Union(loop->GetVolume());
    });
}

void CWNGBody::SetMinMaxBox(int deep) {
    volume.ResetF();
    wng_walk::ForEachChild<CWNGFace>(this, [&](CWNGFace* face) {
        if (deep == 1) face->SetMinMaxBox(1);
        volume.Union(face->GetVolume());
    });
}

void CWNGShiki::SetMinMaxBox(int deep) {
    volume.ResetF();
    if (getChldBody()) {
        wng_walk::ForEachChild<CWNGBody>(this, [&](CWNGBody* b) {
            if (deep == 1) b->SetMinMaxBox(1);
            volume.Union(b->GetVolume());
        });
    } else if (getChldShiki()) {
        wng_walk::ForEachChild<CWNGShiki>(this, [&](CWNGShiki* s) {
            if (deep == 1) s->SetMinMaxBox(1);
            volume.Union(s->GetVolume());
        });
    }
}

// Normals and areas.

int CWNGLoop::setNormal() {
    const std::vector<CVector> p = LoopPoints(this);
    CVector sum;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) sum += p[i] * p[(i + 1) % n];
    const double length = sum.GetAbsolute();
    if (length > CVector::Tolerance.Get(2)) {
        normal = sum / length;
        return 1;
    }
    normal = CVector();
    return 0;
}

double CWNGLoop::GetArea() const { return RingArea(LoopPoints(this)); }

double CWNGLoop::GetArea(const CCoodinate& frame) const {
    std::vector<CVector> p = LoopPoints(this);
    for (CVector& v : p) v = frame.translateIntoThis(v);
    return RingArea(p);
}

void CWNGLoop::GetDiameter(const CLine& line, double* tMin, double* tMax) const {
    double lo = 1.7e300;
    double hi = -1.7e300;
    for (const CVector& p : LoopPoints(this)) {
        const double t = line.getVector().GetInnerProduct(p - line.getOrigin());
        if (t < lo) lo = t;
        if (t > hi) hi = t;
    }
    if (tMin) *tMin = lo;
    if (tMax) *tMax = hi;
}

double CWNGFace::CaliculateArea() const {
    const CWNGLoop* first = getChldLoop();
    if (!first) return 0.0;
    double a = first->GetArea(plane);
    bool outer = true;
    wng_walk::ForEachChild<const CWNGLoop>(this, [&](const CWNGLoop* loop) {
        if (outer) {
            outer = false;
            return;
        }
        a -= loop->GetArea(plane);
    });
    return a;
}

CWNGLoop* CWNGFace::getMaximumLoop(int sign) const {
    CWNGLoop* best = nullptr;
    double best_area = 0.0;
    wng_walk::ForEachChild<CWNGLoop>(this, [&](CWNGLoop* loop) {
        if (sign != 0 && getSign(loop->GetNormal().z, 1e-6) != sign) return;
        const double a = loop->GetArea();
        if (a > best_area) {
            best_area = a;
            best = loop;
        }
    });
    return best;
}

// Volumes.

double CWNGLoop::GetCapacity(const CCoodinate& k2) const {
    std::vector<CVector> p = LoopPoints(this);
    const std::size_t n = p.size();
    for (CVector& v : p) v = k2.translateIntoThis(v);
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector& a = p[i];
        const CVector& b = p[(i + 1) % n];
        sum += ((a.x * b.z + b.x * a.z) * 0.16666666666666666 + (a.x * a.z + b.x * b.z) * 0.3333333333333333) *
               (a.y - b.y);
    }
    return sum;
}

double CWNGFace::GetCapacity(const CCoodinate& k) const {
    const CVector& n = plane.GetNormal();
    const CVector& kz = k.GetZ_Axis();
    if (getSign(kz.GetInnerProduct(n), 1e-6) == 0) return 0.0;
    CVector q = n * kz;
    if (!(q.GetAbsolute() > CVector::Tolerance.Get(2))) q = k.GetY_Axis();
    const CCoodinate k2(k.GetOrigin(), kz, CVector(), q);
    const CWNGArray<CWNGLoop> loops(const_cast<CWNGFace*>(this), WNGKind::kLoop);
    double sum = 0.0;
    for (int i = 0; i < loops.count; ++i)
        if (loops.items[i]) sum += loops.items[i]->GetCapacity(k2);
    return sum;
}

double CWNGBody::GetCapacity() const {
    CCoodinate k;
    k.setOrigin(volume.GetMin());
    const CWNGArray<CWNGFace> faces(const_cast<CWNGBody*>(this), WNGKind::kFace);
    double sum = 0.0;
    for (int i = 0; i < faces.count; ++i)
        if (faces.items[i]) sum += faces.items[i]->GetCapacity(k);
    return sum;
}
