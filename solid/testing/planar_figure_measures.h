// Test helper (used by the *_test.cpp files only): whether two results of
// a planar boolean are the same figure, when their bits may differ: the
// same number of figures, each with the same number of holes and the same
// area within 1e-9 of it, and every corner of each within a tolerance of
// the other's rims.  With GEOS (QV_HAVE_GEOS) the union of a list of
// polygons is made by GEOS for the comparison.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_figures.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace planar_measures {

using Ring = std::vector<XY>;
// A figure: its outer rim first, then its holes.
using Figure = std::vector<Ring>;

inline double RingArea(const Ring& r) { return wng_test::SignedArea2(r) / 2.0; }

inline double FigureArea(const Figure& f) {
    double a = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) a += i == 0 ? std::fabs(RingArea(f[i])) : -std::fabs(RingArea(f[i]));
    return a;
}

// The annuli below an engine figure, in tree order.
inline std::vector<Figure> FiguresOf(CWNGDrawing* figure) {
    std::vector<Figure> out;
    for (CWNGDrawing* a : wng_test::AnnuliOf(figure)) {
        Figure f;
        for (CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(a)) f.push_back(wng_test::Points(rim));
        out.push_back(f);
    }
    return out;
}

// Whether every corner of `from` lies within tol of an edge of `to`: the
// edges are filed in a grid of cells by their boxes grown by tol, so a
// corner meets only those of its own cell.
inline bool CornersNear(const std::vector<Figure>& from, const std::vector<Figure>& to, double tol, XY* far) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    std::size_t edges = 0;
    for (const Figure& f : to)
        for (const Ring& r : f) {
            edges += r.size();
            for (const XY& p : r) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
    if (edges == 0) {
        for (const Figure& f : from)
            if (!f.empty() && !f[0].empty()) {
                *far = f[0][0];
                return false;
            }
        return true;
    }
    const double side = std::max({x1 - x0, y1 - y0, tol});
    const double cell = std::max(tol, side / std::max(1.0, std::sqrt(static_cast<double>(edges))));
    const auto n = static_cast<std::size_t>(side / cell) + 3;
    auto at = [&](double v, double origin) {
        const double t = std::floor((v - origin) / cell) + 1.0;
        return static_cast<std::size_t>(std::clamp(t, 0.0, static_cast<double>(n - 1)));
    };
    struct Edge {
        XY a, b;
    };
    std::vector<std::vector<Edge>> cells(n * n);
    for (const Figure& f : to)
        for (const Ring& r : f)
            for (std::size_t i = 0; i < r.size(); ++i) {
                const XY& a = r[i];
                const XY& b = r[(i + 1) % r.size()];
                for (std::size_t y = at(std::min(a.y, b.y) - tol, y0); y <= at(std::max(a.y, b.y) + tol, y0); ++y)
                    for (std::size_t x = at(std::min(a.x, b.x) - tol, x0); x <= at(std::max(a.x, b.x) + tol, x0); ++x)
                        cells[y * n + x].push_back(Edge{a, b});
            }
    auto distance = [](const XY& p, const Edge& e) {
        const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, l = dx * dx + dy * dy;
        const double t = l > 0.0 ? std::clamp(((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / l, 0.0, 1.0) : 0.0;
        return std::hypot(p.x - (e.a.x + t * dx), p.y - (e.a.y + t * dy));
    };
    for (const Figure& f : from)
        for (const Ring& r : f)
            for (const XY& p : r) {
                bool near = false;
                for (const Edge& e : cells[at(p.y, y0) * n + at(p.x, x0)])
                    if (distance(p, e) <= tol) {
                        near = true;
                        break;
                    }
                if (!near) {
                    *far = p;
                    return false;
                }
            }
    return true;
}

// "" when a and b are the same figure by the measures above (the
// orientation of rims is not looked at); else what differs.
inline std::string Differences(const std::vector<Figure>& a, const std::vector<Figure>& b, double tol) {
    std::ostringstream out;
    if (a.size() != b.size()) {
        out << a.size() << " figures against " << b.size();
        return out.str();
    }
    auto measures = [](const std::vector<Figure>& figures) {
        std::vector<std::pair<double, std::size_t>> m;
        for (const Figure& f : figures) m.emplace_back(FigureArea(f), f.size());
        std::sort(m.begin(), m.end());
        return m;
    };
    const auto ma = measures(a), mb = measures(b);
    double total_a = 0.0, total_b = 0.0;
    for (std::size_t i = 0; i < ma.size(); ++i) {
        total_a += ma[i].first;
        total_b += mb[i].first;
        if (ma[i].second != mb[i].second || std::fabs(ma[i].first - mb[i].first) > 1e-9 * std::fabs(mb[i].first)) {
            out.precision(17);
            out << "figure of area " << ma[i].first << " and " << ma[i].second - 1 << " holes against " << mb[i].first
                << " and " << mb[i].second - 1;
            return out.str();
        }
    }
    if (std::fabs(total_a - total_b) > 1e-9 * std::fabs(total_b)) {
        out.precision(17);
        out << "area " << total_a << " against " << total_b;
        return out.str();
    }
    XY far{0.0, 0.0};
    if (!CornersNear(a, b, tol, &far) || !CornersNear(b, a, tol, &far)) {
        out.precision(17);
        out << "corner (" << far.x << ", " << far.y << ") is further than " << tol << " from the other's rims";
        return out.str();
    }
    return "";
}

#ifdef QV_HAVE_GEOS
// Figures through GEOS: the union of members, and figures as GEOS reads
// them once made valid (a rim that passes twice through a corner round a
// hole becomes an outer rim and a hole, as GEOS's own results have them).
class Geos {
public:
    Geos() : h_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h_); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // GEOS's union of the members; empty when GEOS fails.
    std::vector<Figure> Union(const std::vector<Figure>& members) {
        GEOSGeometry* all = Collection(members);
        GEOSGeometry* u = GEOSUnaryUnion_r(h_, all);
        std::vector<Figure> out = FiguresOf(u);
        if (u) GEOSGeom_destroy_r(h_, u);
        GEOSGeom_destroy_r(h_, all);
        return out;
    }
    // The area of GEOS's union (kind 0), intersection (1) or difference (2)
    // of two figures; -1 when GEOS fails.
    double Area(const Figure& a, const Figure& b, int kind) {
        GEOSGeometry* ga = Polygon(a);
        GEOSGeometry* gb = Polygon(b);
        GEOSGeometry* r = kind == 0 ? GEOSUnion_r(h_, ga, gb) : kind == 1 ? GEOSIntersection_r(h_, ga, gb) : GEOSDifference_r(h_, ga, gb);
        double area = -1.0;
        if (r && GEOSArea_r(h_, r, &area) != 1) area = -1.0;
        for (GEOSGeometry* g : {ga, gb, r})
            if (g) GEOSGeom_destroy_r(h_, g);
        return area;
    }
    std::vector<Figure> Valid(const std::vector<Figure>& figures) {
        std::vector<Figure> out;
        for (const Figure& f : figures) {
            GEOSGeometry* p = Polygon(f);
            GEOSGeometry* v = GEOSMakeValid_r(h_, p);
            for (const Figure& g : FiguresOf(v)) out.push_back(g);
            if (v) GEOSGeom_destroy_r(h_, v);
            GEOSGeom_destroy_r(h_, p);
        }
        return out;
    }

private:
    GEOSGeometry* Ring(const planar_measures::Ring& r) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(r.size() + 1), 2);
        for (std::size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(h_, seq, static_cast<unsigned>(i), r[i % r.size()].x, r[i % r.size()].y);
        return GEOSGeom_createLinearRing_r(h_, seq);
    }
    GEOSGeometry* Polygon(const Figure& f) {
        std::vector<GEOSGeometry*> holes;
        for (std::size_t i = 1; i < f.size(); ++i) holes.push_back(Ring(f[i]));
        return GEOSGeom_createPolygon_r(h_, Ring(f[0]), holes.data(), static_cast<unsigned>(holes.size()));
    }
    GEOSGeometry* Collection(const std::vector<Figure>& figures) {
        std::vector<GEOSGeometry*> parts;
        for (const Figure& f : figures) parts.push_back(Polygon(f));
        return GEOSGeom_createCollection_r(h_, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size()));
    }
    planar_measures::Ring RingOf(const GEOSGeometry* g) {
        planar_measures::Ring r;
        const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h_, g);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(h_, seq, &size);
        for (unsigned i = 0; i + 1 < size; ++i) {
            XY p{0.0, 0.0};
            GEOSCoordSeq_getXY_r(h_, seq, i, &p.x, &p.y);
            r.push_back(p);
        }
        return r;
    }
    std::vector<Figure> FiguresOf(const GEOSGeometry* g) {
        std::vector<Figure> out;
        if (!g) return out;
        const int n = GEOSGetNumGeometries_r(h_, g);
        for (int i = 0; i < n; ++i) {
            const GEOSGeometry* p = GEOSGetGeometryN_r(h_, g, i);
            if (GEOSGeomTypeId_r(h_, p) != GEOS_POLYGON || GEOSisEmpty_r(h_, p) == 1) continue;
            Figure f{RingOf(GEOSGetExteriorRing_r(h_, p))};
            for (int k = 0; k < GEOSGetNumInteriorRings_r(h_, p); ++k) f.push_back(RingOf(GEOSGetInteriorRingN_r(h_, p, k)));
            out.push_back(f);
        }
        return out;
    }

    GEOSContextHandle_t h_;
};
#endif

}  // namespace planar_measures
