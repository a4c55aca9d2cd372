// Test helper (used by the *_test.cpp files only): builds planar figures
// from point lists and reads them back.
#pragma once

#include <vector>

#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"

namespace wng_test {

// A polygon of the points (rounded to the figure unit) appended to parent
// when given; its direction word is measured.
inline CWNGDrawing* Polygon(const std::vector<XY>& points, CWNGDrawing* parent = nullptr) {
    CWNGDrawing* p = parent ? parent->NewObject(0x884) : new CWNGDrawing(0x884);
    if (parent) parent->SetAsChild(p);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

// An annulus of an outer rim and holes (each list in the order given).
inline CWNGDrawing* Annulus(const std::vector<std::vector<XY>>& rims, CWNGDrawing* parent = nullptr) {
    CWNGDrawing* a = parent ? parent->NewObject(0x885) : new CWNGDrawing(0x885);
    if (parent) parent->SetAsChild(a);
    for (const auto& rim : rims) Polygon(rim, a);
    return a;
}

inline std::vector<XY> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The same points in the opposite order (clockwise for a hole).
inline std::vector<XY> Reversed(std::vector<XY> points) {
    return std::vector<XY>(points.rbegin(), points.rend());
}

inline std::vector<XY> Points(const CWNGDrawing* figure) {
    std::vector<XY> out;
    for (const CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(figure)) out.push_back(n->getXY());
    return out;
}

// Twice the signed area of a ring (positive counter-clockwise).
inline double SignedArea2(const std::vector<XY>& ring) {
    double s = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) s += XYGetOuterProduct(ring[i], ring[(i + 1) % ring.size()]);
    return s;
}

// The annuli below a figure (topmost, tree order).
inline std::vector<CWNGDrawing*> AnnuliOf(CWNGDrawing* figure) {
    std::vector<CWNGDrawing*> out;
    CWNGFoundation** list = figure->MakeListOfPosterity(0x885, static_cast<CWNGFoundation**>(nullptr));
    for (int i = 0; list[i]; ++i) out.push_back(static_cast<CWNGDrawing*>(list[i]));
    delete[] list;
    return out;
}

// Every outer rim runs counter-clockwise and every hole clockwise, by the
// geometry of its points and by its direction word.
inline bool OrientedAnnuli(CWNGDrawing* figure) {
    for (CWNGDrawing* a : AnnuliOf(figure)) {
        bool first = true;
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a)) {
            const double s = SignedArea2(Points(rim));
            const short want = first ? 1 : -1;
            if ((first && !(s > 0.0)) || (!first && !(s < 0.0)) || rim->GetDirection() != want) return false;
            first = false;
        }
    }
    return true;
}

}  // namespace wng_test
