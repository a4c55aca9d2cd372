// Helpers of the tests of this room: records made by hand, and GEOS (when
// the tests are built with it) as an independent oracle.
#pragma once

#include <cmath>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/geometry/records/records_test_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace regions_test {

using records_test::Arc;
using records_test::Head;
using records_test::Line;

// A polyline of line members through the points; closed adds the edge back.
inline std::vector<Cgyz> PolygonLoop(const std::vector<std::pair<double, double>>& pts, bool closed = true)
{
    std::vector<std::vector<Cgyz>> members;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % n];
        auto l = Line(a.first, a.second, b.first, b.second);
        SetCellU8(&l[0], kCellFlag, kFlagChild);
        members.push_back(l);
    }
    return records_test::Path(kPrimPolyline, members, closed);
}

inline void Emplace(std::vector<Cgyz>& run, const std::vector<Cgyz>& rec) { run.insert(run.end(), rec.begin(), rec.end()); }

#ifdef QV_HAVE_GEOS
// A GEOS context and the geometries made in it, all freed together.
class Geos {
public:
    Geos() : h_(GEOS_init_r()) {}
    ~Geos()
    {
        for (GEOSGeometry* g : owned_) GEOSGeom_destroy_r(h_, g);
        GEOS_finish_r(h_);
    }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSContextHandle_t h() const { return h_; }
    GEOSGeometry* Keep(GEOSGeometry* g)
    {
        if (g) owned_.push_back(g);
        return g;
    }
    GEOSCoordSequence* Seq(const std::vector<std::pair<double, double>>& pts)
    {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(pts.size()), 2);
        for (std::size_t i = 0; i < pts.size(); ++i)
            GEOSCoordSeq_setXY_r(h_, s, static_cast<unsigned>(i), pts[i].first, pts[i].second);
        return s;
    }
    // Not owned: handed to a collection or polygon.
    GEOSGeometry* LineFree(const std::vector<std::pair<double, double>>& pts)
    {
        return GEOSGeom_createLineString_r(h_, Seq(pts));
    }
    GEOSGeometry* Line(const std::vector<std::pair<double, double>>& pts) { return Keep(LineFree(pts)); }
    // Rings given open (the first point is repeated here).
    GEOSGeometry* Polygon(std::vector<std::pair<double, double>> outer,
                          std::vector<std::vector<std::pair<double, double>>> holes = {})
    {
        outer.push_back(outer.front());
        std::vector<GEOSGeometry*> hs;
        for (auto& h : holes) {
            h.push_back(h.front());
            hs.push_back(GEOSGeom_createLinearRing_r(h_, Seq(h)));
        }
        return Keep(GEOSGeom_createPolygon_r(h_, GEOSGeom_createLinearRing_r(h_, Seq(outer)), hs.data(),
                                            static_cast<unsigned>(hs.size())));
    }
    double Area(const GEOSGeometry* g)
    {
        double a = 0;
        GEOSArea_r(h_, g, &a);
        return a;
    }
    double Length(const GEOSGeometry* g)
    {
        double a = 0;
        GEOSLength_r(h_, g, &a);
        return a;
    }

private:
    GEOSContextHandle_t h_;
    std::vector<GEOSGeometry*> owned_;
};
#endif

}  // namespace regions_test
