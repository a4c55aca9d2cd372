// Outlines as the tests of the detail plug-ins check them: lines and arcs
// from the outline builder or from a drawing dump, arcs split finely, and
// what GEOS makes of them (rings, dangles, cut edges, the section's area).
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/detail/steelfig/section_outline.h"

#if QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace outline_test {

struct Edge {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line; an arc's centre in (x1, y1)
    double r = 0, from = 0, to = 0;         // degrees, counter-clockwise as seen (stored y grows down)
    int layer = 0, colour = 0, style = 0, group = 0;
};

inline std::vector<Edge> table_edges(const steelfig::OutlineTable& t)
{
    std::vector<Edge> out;
    for (int i = 0; i < t.count; ++i) {
        const steelfig::OutlineRow& r = t.rows[i];
        const steelfig::RowPoints p = steelfig::row_points(t, r);
        Edge e;
        e.arc = r.kind == steelfig::kOutlineArc;
        e.x1 = p.x1, e.y1 = p.y1, e.x2 = p.x2, e.y2 = p.y2, e.r = p.radius;
        e.from = r.angle_from, e.to = r.angle_to;
        e.layer = r.layer, e.colour = r.colour, e.style = r.style;
        out.push_back(e);
    }
    return out;
}

inline int edge_field(const std::string& line, const char* name)
{
    const size_t at = line.find(std::string(" ") + name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + std::string(name).size() + 2);
}

// The lines and arcs of a drawing dump.
inline std::vector<Edge> dump_edges(const std::string& dump)
{
    std::vector<Edge> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        Edge e;
        if (line.rfind("line ", 0) == 0) {
            std::sscanf(line.c_str() + line.rfind(" (") + 1, "(%lf,%lf)-(%lf,%lf)", &e.x1, &e.y1, &e.x2, &e.y2);
        } else if (line.rfind("arc ", 0) == 0) {
            e.arc = true;
            std::sscanf(line.c_str() + line.find("centre="), "centre=(%lf,%lf) r=%lf", &e.x1, &e.y1, &e.r);
            // "angles=270..0": the first number would swallow a dot of "..".
            const size_t a = line.find("angles=") + 7, dots = line.find("..", a);
            e.from = std::atof(line.substr(a, dots - a).c_str());
            e.to = std::atof(line.c_str() + dots + 2);
        } else {
            continue;
        }
        e.layer = edge_field(line, "layer");
        e.group = edge_field(line, "group");
        e.colour = edge_field(line, "color");
        e.style = edge_field(line, "style");
        out.push_back(e);
    }
    return out;
}

inline int count_arcs(const std::vector<Edge>& edges)
{
    int n = 0;
    for (const Edge& e : edges) n += e.arc ? 1 : 0;
    return n;
}

// The points of an edge, an arc split into steps of a tenth of a degree.
inline std::vector<std::pair<double, double>> edge_points(const Edge& e, double grid)
{
    auto snap = [grid](double v) { return std::round(v / grid) * grid; };
    std::vector<std::pair<double, double>> pts;
    if (!e.arc) {
        pts.push_back({snap(e.x1), snap(e.y1)});
        pts.push_back({snap(e.x2), snap(e.y2)});
        return pts;
    }
    double to = e.to;
    while (to <= e.from) to += 360;
    const int n = std::max(2, static_cast<int>(std::ceil((to - e.from) * 10)));
    for (int k = 0; k <= n; ++k) {
        const double a = (e.from + (to - e.from) * k / n) * 3.141592653589793 / 180;
        pts.push_back({snap(e.x1 + e.r * std::cos(a)), snap(e.y1 - e.r * std::sin(a))});
    }
    return pts;
}

struct Rings {
    int polygons = 0, dangles = 0, cuts = 0, invalid = 0;
    double area = 0;        // of the polygon with the outermost shell (holes taken off)
    double centre_x = 0, centre_y = 0;  // its centroid
};

#if QV_HAVE_GEOS
inline Rings polygonise(const std::vector<Edge>& edges, double grid)
{
    Rings out;
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (const Edge& e : edges) {
        const auto pts = edge_points(e, grid);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size()), 2);
        for (size_t k = 0; k < pts.size(); ++k)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(k), pts[k].first, pts[k].second);
        lines.push_back(GEOSGeom_createLineString_r(h, seq));
    }
    GEOSGeometry* collection = GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(),
                                                           static_cast<unsigned>(lines.size()));
    // Noded so that edges that only touch end to end are joined.
    GEOSGeometry* noded = GEOSUnaryUnion_r(h, collection);
    GEOSGeometry *cuts = nullptr, *dangles = nullptr, *invalid = nullptr;
    const GEOSGeometry* parts[1] = {noded};
    GEOSGeometry* polys = GEOSPolygonize_full_r(h, noded, &cuts, &dangles, &invalid);
    (void)parts;
    out.polygons = GEOSGetNumGeometries_r(h, polys);
    out.cuts = cuts != nullptr ? GEOSGetNumGeometries_r(h, cuts) : 0;
    out.dangles = dangles != nullptr ? GEOSGetNumGeometries_r(h, dangles) : 0;
    out.invalid = invalid != nullptr ? GEOSGetNumGeometries_r(h, invalid) : 0;
    double best_shell = -1;
    for (int i = 0; i < out.polygons; ++i) {
        const GEOSGeometry* p = GEOSGetGeometryN_r(h, polys, i);
        GEOSGeometry* shell = GEOSGeom_createPolygon_r(h, GEOSGeom_clone_r(h, GEOSGetExteriorRing_r(h, p)), nullptr, 0);
        double shell_area = 0, area = 0;
        GEOSArea_r(h, shell, &shell_area);
        GEOSArea_r(h, p, &area);
        GEOSGeom_destroy_r(h, shell);
        if (shell_area > best_shell) {
            best_shell = shell_area;
            out.area = area;
            GEOSGeometry* c = GEOSGetCentroid_r(h, p);
            GEOSGeomGetX_r(h, c, &out.centre_x);
            GEOSGeomGetY_r(h, c, &out.centre_y);
            GEOSGeom_destroy_r(h, c);
        }
    }
    for (GEOSGeometry* g : {polys, cuts, dangles, invalid, noded, collection})
        if (g != nullptr) GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
    return out;
}
#endif

}  // namespace outline_test
