// Test helper (used by the *_test.cpp files, the fuzz seeds and the
// benchmarks only): a small builder of engine record runs (lines,
// polylines with arc elements, circles, extpolys, packages, polyline3d and
// hole3d faces, boxes) and readers that measure what comes back (areas by
// the shoelace formula, volumes by the divergence theorem).
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/records/record_cell.h"

namespace tov_test {

using Cells = std::vector<Cgyz>;

struct P2 {
    double x, y;
};
struct P3 {
    double x, y, z;
};

inline Cgyz Cell(std::uint8_t type) {
    Cgyz c{};
    SetCellU8(&c, kCellType, type);
    return c;
}

inline Cells Join(std::initializer_list<Cells> parts) {
    Cells out;
    for (const Cells& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A head cell whose count covers itself and the members.
inline Cells Headed(Cgyz head, const Cells& members) {
    PrimSetCellCount(&head, static_cast<int>(members.size() + 1));
    Cells out{head};
    out.insert(out.end(), members.begin(), members.end());
    return out;
}

// The run with its end cell.
inline Cells Run(Cells cells) {
    cells.push_back(Cell(kPrimEnd));
    return cells;
}

// Attributes of a head: layer word, colour, line type, width, material,
// group.
struct Attr {
    std::uint16_t layer = 1;
    std::uint8_t color = 1, ltype = 1, width = 1, material = 0;
    std::uint16_t group = 0;
};

inline void SetAttr(Cgyz* c, const Attr& a) {
    SetCellU16(c, kCellLayerWord, a.layer);
    SetCellU8(c, kCellColor, a.color);
    SetCellU8(c, kCellLineType, a.ltype);
    SetCellU8(c, kCellWidth, a.width);
    SetCellU8(c, kCellMaterial, a.material);
    SetCellU16(c, kCellGroup, a.group);
}

inline Cells Line(P2 a, P2 b) {
    Cgyz c = Cell(kPrimLine);
    PrimSetCellCount(&c, 1);
    SetCellU8(&c, kCellFlag, kFlagChild);
    SetCellF64(&c, 16, a.x);
    SetCellF64(&c, 24, a.y);
    SetCellF64(&c, 32, b.x);
    SetCellF64(&c, 40, b.y);
    return {c};
}

// An arc element: the arc cell and its second cell (radius, angles).
inline Cells Arc(P2 centre, double r, double start, double end, bool reversed = false) {
    Cgyz a = Cell(kPrimArc);
    PrimSetCellCount(&a, 2);
    SetCellU8(&a, kCellFlag, static_cast<std::uint8_t>(kFlagChild | (reversed ? kFlagReversed : 0)));
    SetCellF64(&a, 16, centre.x);
    SetCellF64(&a, 24, centre.y);
    Cgyz b = Cell(kKindContinue);
    SetCellF64(&b, 16, r);
    SetCellF64(&b, 24, start);
    SetCellF64(&b, 32, end);
    return {a, b};
}

// A polyline of the given element cells.
inline Cells PolylineOf(const Cells& elements, bool closed, const Attr& attr = {}) {
    Cgyz head = Cell(kPrimPolyline);
    SetAttr(&head, attr);
    SetCellU8(&head, 17, closed ? kPolyClosed : 0);
    return Headed(head, elements);
}

// A polyline through the points (closed: back to the first).
inline Cells Polyline(const std::vector<P2>& points, bool closed, const Attr& attr = {}) {
    Cells lines;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const Cells l = Line(points[i], points[(i + 1) % n]);
        lines.insert(lines.end(), l.begin(), l.end());
    }
    return PolylineOf(lines, closed, attr);
}

inline std::vector<P2> Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

inline Cells Circle(P2 centre, double r, const Attr& attr = {}) {
    Cgyz a = Cell(kPrimCircle);
    SetAttr(&a, attr);
    PrimSetCellCount(&a, 2);
    SetCellF64(&a, 16, centre.x);
    SetCellF64(&a, 24, centre.y);
    Cgyz b = Cell(kKindContinue);
    SetCellF64(&b, 16, r);
    SetCellF64(&b, 32, 360.0);
    return {a, b};
}

inline Cells ExtPoly(const std::vector<Cells>& polylines, const Attr& attr = {}) {
    Cgyz head = Cell(kPrimExtPoly);
    SetAttr(&head, attr);
    SetCellU16(&head, 30, static_cast<std::uint16_t>(polylines.empty() ? 0 : polylines.size() - 1));
    Cells members;
    for (const Cells& p : polylines) members.insert(members.end(), p.begin(), p.end());
    return Headed(head, members);
}

inline Cells Package(std::uint8_t flag17, const Cells& members, const Attr& attr = {}) {
    Cgyz head = Cell(kPrimPackage);
    SetAttr(&head, attr);
    SetCellU8(&head, 17, flag17);
    return Headed(head, members);
}

// A closed 3D polyline through the points: one line3d per edge.
inline Cells Polyline3D(const std::vector<P3>& points, const Attr& attr = {}) {
    Cgyz head = Cell(kPrimPolyline3D);
    SetAttr(&head, attr);
    SetCellU8(&head, 17, 1);
    Cells edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const P3 a = points[i];
        const P3 b = points[(i + 1) % points.size()];
        Cgyz e = Cell(kPrimLine3D);
        SetAttr(&e, attr);
        PrimSetCellCount(&e, 1);
        SetCellU8(&e, kCellFlag, kFlagChild);
        SetCellF64(&e, 16, a.x);
        SetCellF64(&e, 24, a.y);
        SetCellF64(&e, 32, a.z);
        SetCellF64(&e, 40, b.x);
        SetCellF64(&e, 48, b.y);
        SetCellF64(&e, 56, b.z);
        edges.push_back(e);
    }
    return Headed(head, edges);
}

inline Cells Hole3D(const std::vector<std::vector<P3>>& loops, const Attr& attr = {}) {
    Cgyz head = Cell(kPrimHole3D);
    SetAttr(&head, attr);
    SetCellU16(&head, 16, static_cast<std::uint16_t>(loops.empty() ? 0 : loops.size() - 1));
    Cells members;
    for (const auto& l : loops) {
        const Cells c = Polyline3D(l, attr);
        members.insert(members.end(), c.begin(), c.end());
    }
    return Headed(head, members);
}

// The six faces of an axis-parallel box, each counter-clockwise seen from
// outside, as a closed package (byte 17 = 3).
inline Cells Box(P3 lo, P3 hi, const Attr& attr = {}, std::uint8_t flag17 = 3) {
    const P3 v[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    Cells members;
    for (const auto& f : faces) {
        const Cells c = Polyline3D({v[f[0]], v[f[1]], v[f[2]], v[f[3]]}, attr);
        members.insert(members.end(), c.begin(), c.end());
    }
    return Package(flag17, members, attr);
}

// ---- Reading results ----

// Every head of the given type in the first n cells of an area, stepping
// into packages, extpolys and hole3d records.
inline std::vector<const Cgyz*> Heads(const Cgyz* area, long n, std::uint8_t type) {
    std::vector<const Cgyz*> out;
    for (long i = 0; i < n;) {
        const Cgyz* c = area + i;
        const std::uint8_t t = PrimType(c);
        if (t == type) out.push_back(c);
        if (t == kPrimPackage || t == kPrimExtPoly || t == kPrimHole3D)
            i += 1;
        else
            i += PrimCellCount(c);
    }
    return out;
}

// The points of a polyline record (the start of each line cell).
inline std::vector<P2> PolylinePoints(const Cgyz* head) {
    std::vector<P2> out;
    for (int i = 1; i < PrimCellCount(head); ++i) {
        const Cgyz* c = head + i;
        if (PrimType(c) == kPrimLine) out.push_back({CellF64(c, 16), CellF64(c, 24)});
    }
    return out;
}

// Signed area (shoelace formula) of the lines of a polyline record.
inline double SignedArea(const Cgyz* head) {
    double a = 0.0;
    for (int i = 1; i < PrimCellCount(head); ++i) {
        const Cgyz* c = head + i;
        if (PrimType(c) != kPrimLine) continue;
        a += CellF64(c, 16) * CellF64(c, 40) - CellF64(c, 32) * CellF64(c, 24);
    }
    return a / 2.0;
}

// The area a planar result covers: closed polylines counter-clockwise add,
// clockwise ones (holes) subtract.
inline double PlanarArea(const Cgyz* area, long n) {
    double a = 0.0;
    for (const Cgyz* h : Heads(area, n, kPrimPolyline))
        if (CellU8(h, 17) & kPolyClosed) a += SignedArea(h);
    return a;
}

// The volume a solid result encloses (divergence theorem over the line3d
// cells of every polyline3d: fan triangles from each loop's first point).
inline double Volume(const Cgyz* area, long n) {
    double v = 0.0;
    for (const Cgyz* h : Heads(area, n, kPrimPolyline3D)) {
        std::vector<P3> p;
        for (int i = 1; i < PrimCellCount(h); ++i)
            if (PrimType(h + i) == kPrimLine3D) p.push_back({CellF64(h + i, 16), CellF64(h + i, 24), CellF64(h + i, 32)});
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            const P3 a = p[0], b = p[i], c = p[i + 1];
            v += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
        }
    }
    return v / 6.0;
}

}  // namespace tov_test

#include "solidlink/attributes/tov_attribute.h"
#include "solidlink/nodes/tov_nodes.h"

namespace tov_test {

// Keeps the interface's process-wide settings (the current attributes and
// the chord tolerance) as they were before a test.
class KeepSettings {
public:
    KeepSettings()
        : data(CTovAttribute::Default),
          layer(CTovAttribute::DefaultLayer.layer),
          tolerance(CWNGDrawingTov::ChordTolerance) {}
    ~KeepSettings() {
        CTovAttribute::Default = data;
        CTovAttribute::DefaultLayer.layer = layer;
        CWNGDrawingTov::ChordTolerance = tolerance;
    }
    KeepSettings(const KeepSettings&) = delete;
    KeepSettings& operator=(const KeepSettings&) = delete;

private:
    TovAttr data;
    unsigned short layer;
    double tolerance;
};

}  // namespace tov_test
