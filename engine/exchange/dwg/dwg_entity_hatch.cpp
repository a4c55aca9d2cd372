// Hatches of DWG files: their boundary paths (polylines, or edges that are
// lines, circular and elliptic arcs and splines) with the objects each came
// from, the pattern and its lines, and the seed points.
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"
#include "engine/exchange/dwg/dwg_types.h"

namespace {

// Turns the degrees of edge and pattern angles into radians on writing. The gradient's angle in
// group 460 is in radians already and does not use it.
constexpr double kDwgHatchPi = 3.14159265358979323846;

// One edge flattened to doubles so that parsing and writing can be separate passes. The meaning of
// an index depends on the type: an arc holds centre x and y, radius, two angles and the direction
// flag at 0 to 5. The filling and writing switches in dwgWriteHatch must agree on these positions.
struct DwgHatchEdge {
    int type = 1;
    std::vector<double> v;  // the edge's values in file order
};

// Bit 2 of the flags decides which list is used: verts when it is set, edges when it is clear.
struct DwgHatchPath {
    int flags = 0;
    bool bulges = false, closed = true;
    std::vector<DwgPoint3> verts;  // x, y, bulge
    std::vector<DwgHatchEdge> edges;
    std::vector<uint64_t> sources;
};

// Walks the groups of a hatch in file order.
struct DwgHatchCursor {
    const OdDbEntity* e;
    size_t i, end;
    // Looks at the next group without moving; it gives null at the end or when the code differs.
    const KitGroup* at(int code) const { return i < end && e->group(i).code == code ? &e->group(i) : nullptr; }
    // Moves on just when the next group has the code. An absent optional group thus yields the
    // default and leaves the cursor in place: with 72 followed by 93, asking for 73 returns its
    // default and 93 is still next.
    int64_t integer(int code, int64_t def)
    {
        if (const KitGroup* g = at(code)) {
            ++i;
            return g->integer;
        }
        return def;
    }
    double real(int code, double def)
    {
        if (const KitGroup* g = at(code)) {
            ++i;
            return g->real;
        }
        return def;
    }
};

}  // namespace

// Emits groups while reading, apart from the gradient, which is held back. The order of the path
// groups matters, because dwgWriteHatch walks them with a cursor rather than looking them up.
void dwgReadHatch(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    in.o.dxf = "HATCH";
    // R2004 and later: the gradient first (its groups go after the seeds,
    // where DXF files hold them).
    struct Gradient {
        int32_t on = 0, reserved = 0, single = 0;
        double angle = 0, shift = 0, tint = 0;
        std::vector<std::pair<double, DwgColor>> colors;
        OdString name;
    } gradient;
    if (in.r2004()) {
        gradient.on = r.bl();
        gradient.reserved = r.bl();
        gradient.angle = r.bd();
        gradient.shift = r.bd();
        gradient.single = r.bl();
        gradient.tint = r.bd();
        const size_t n = in.count(r.bl(), 8);
        for (size_t k = 0; k < n; ++k) {
            const double at = r.bd();
            gradient.colors.emplace_back(at, dwgReadColor2004(r));
        }
        gradient.name = in.tv();
    }
    const double z = r.bd();
    const DwgPoint3 n = r.bd3();
    const OdString name = in.tv();
    const bool solid = r.b() != 0;
    const bool assoc = r.b() != 0;
    const size_t paths = in.count(r.bl(), 4);
    in.marker(u"AcDbHatch");
    // The record stores just an elevation, so x and y of this point are zero.
    in.point(10, {0, 0, z});
    in.point(210, n);
    in.text(2, name);
    in.integer(70, solid ? 1 : 0);
    in.integer(71, assoc ? 1 : 0);
    in.integer(91, static_cast<int64_t>(paths));
    // Remembers whether any path has flag 4, since that decides if a pixel size follows the
    // pattern data.
    bool pixel = false;
    for (size_t p = 0; p < paths; ++p) {
        const int flags = r.bl();
        pixel = pixel || (flags & 4);
        in.integer(92, flags);
        // Bit 2 clear means a path of separate edges; bit 2 set means a polyline.
        if (!(flags & 2)) {
            const size_t edges = in.count(r.bl(), 8);
            in.integer(93, static_cast<int64_t>(edges));
            for (size_t k = 0; k < edges; ++k) {
                const int type = r.rc();
                in.integer(72, type);
                switch (type) {
                case 1: {
                    const DwgPoint2 a = r.rd2(), b = r.rd2();
                    in.point2(10, a.x, a.y);
                    in.point2(11, b.x, b.y);
                    break;
                }
                case 2: {
                    const DwgPoint2 c = r.rd2();
                    // The initialisers of one declaration run from left to right, so the fields
                    // are taken in stream order. Reads placed as arguments of a single call would
                    // have no such guarantee.
                    const double radius = r.bd(), a0 = r.bd(), a1 = r.bd();
                    const int ccw = r.b();
                    in.point2(10, c.x, c.y);
                    in.real(40, radius);
                    in.degrees(50, a0);
                    in.degrees(51, a1);
                    in.integer(73, ccw);
                    break;
                }
                case 3: {
                    const DwgPoint2 c = r.rd2(), m = r.rd2();
                    const double ratio = r.bd(), a0 = r.bd(), a1 = r.bd();
                    const int ccw = r.b();
                    in.point2(10, c.x, c.y);
                    in.point2(11, m.x, m.y);
                    in.real(40, ratio);
                    in.degrees(50, a0);
                    in.degrees(51, a1);
                    in.integer(73, ccw);
                    break;
                }
                case 4: {
                    const int degree = r.bl();
                    const int rational = r.b();
                    const int periodic = r.b();
                    const size_t knots = in.count(r.bl(), 2);
                    // A control point has two raw doubles, 128 bits, and a rational one adds a
                    // weight.
                    const size_t ctrls = in.count(r.bl(), 128);
                    in.integer(94, degree);
                    in.integer(73, rational);
                    in.integer(74, periodic);
                    in.integer(95, static_cast<int64_t>(knots));
                    in.integer(96, static_cast<int64_t>(ctrls));
                    for (size_t j = 0; j < knots; ++j) in.real(40, r.bd());
                    for (size_t j = 0; j < ctrls; ++j) {
                        const DwgPoint2 c = r.rd2();
                        in.point2(10, c.x, c.y);
                        if (rational) in.real(42, r.bd());
                    }
                    break;
                }
                // An unknown type has an unknown length, so the rest of the record could not be
                // located.
                default: dwgFailDamaged("図形", "の境界の辺の種類が正しくありません");
                }
            }
        } else {
            const int bulges = r.b();
            const int closed = r.b();
            // Two raw doubles take 128 bits, and a bulge adds a bit double of at least two, which
            // makes 130.
            const size_t verts = in.count(r.bl(), bulges ? 130 : 128);
            in.integer(72, bulges);
            in.integer(73, closed);
            in.integer(93, static_cast<int64_t>(verts));
            for (size_t k = 0; k < verts; ++k) {
                const DwgPoint2 v = r.rd2();
                in.point2(10, v.x, v.y);
                if (bulges) in.real(42, r.bd());
            }
        }
        const int32_t nsrc = r.bl();
        // The handles lie in their own stream, so the count is checked against what is left there,
        // at eight bits or more for a handle: 80 bits left allow at most 10.
        if (nsrc < 0 || static_cast<size_t>(nsrc) > in.hs.bitsLeft() / 8) dwgFailDamaged("図形", "の境界の数が正しくありません");
        in.integer(97, nsrc);
        for (int32_t k = 0; k < nsrc; ++k) in.handle(330, in.ref());
    }
    in.integer(75, r.bs());
    in.integer(76, r.bs());
    // A solid fill has no pattern fields in the record; the writer makes the same test.
    if (!solid) {
        in.degrees(52, r.bd());
        in.real(41, r.bd());
        in.integer(77, r.b());
        // The smallest size of 10 bits comes from the five bit doubles of a line: its angle, base
        // point and offset.
        const size_t lines = in.count(r.bs(), 10);
        in.integer(78, static_cast<int64_t>(lines));
        for (size_t k = 0; k < lines; ++k) {
            in.degrees(53, r.bd());
            const DwgPoint2 base = r.bd2(), offset = r.bd2();
            in.real(43, base.x);
            in.real(44, base.y);
            in.real(45, offset.x);
            in.real(46, offset.y);
            const size_t dashes = in.count(r.bs(), 2);
            in.integer(79, static_cast<int64_t>(dashes));
            for (size_t j = 0; j < dashes; ++j) in.real(49, r.bd());
        }
    }
    // The pixel size sits between the pattern and the seed count, so testing the wrong flag would
    // misread the seeds.
    if (pixel) in.real(47, r.bd());
    const size_t seeds = in.count(r.bl(), 128);
    in.integer(98, static_cast<int64_t>(seeds));
    for (size_t k = 0; k < seeds; ++k) {
        const DwgPoint2 s = r.rd2();
        in.point2(10, s.x, s.y);
    }
    // Colours or a name are enough to keep the gradient's groups, even if it is switched off.
    if (gradient.on || !gradient.colors.empty() || !gradient.name.empty()) {
        in.integer(450, gradient.on);
        in.integer(451, gradient.reserved);
        in.integer(452, gradient.single);
        in.integer(453, static_cast<int64_t>(gradient.colors.size()));
        for (const auto& [at, c] : gradient.colors) {
            in.real(463, at);
            in.integer(63, c.index);
            // Colours without RGB get no 421, so there can be fewer 421 groups than 463 groups.
            if (c.has_rgb) in.integer(421, static_cast<int64_t>(c.rgb));
        }
        // In radians, as DXF files hold the gradient's angle.
        in.real(460, gradient.angle);
        in.real(461, gradient.shift);
        in.real(462, gradient.tint);
        in.text(470, gradient.name);
    }
}

// Single values are looked up in the scope, while the repeated groups are walked in order. Paths
// are collected first and written afterwards, because the record puts a count before its items and
// the counts written are those of the items actually found.
void dwgWriteHatch(DwgEntityOut& out)
{
    const OdDbEntity* e = out.e;
    const DwgScope s = out.sc(u"AcDbHatch");
    DwgBitWriter& d = out.d;
    const bool solid = s.integer(70, 0) != 0;
    if (out.r2004()) {
        d.bl(static_cast<int32_t>(s.integer(450, 0)));
        d.bl(static_cast<int32_t>(s.integer(451, 0)));
        d.bd(s.real(460, 0));
        d.bd(s.real(461, 0));
        d.bl(static_cast<int32_t>(s.integer(452, 0)));
        d.bd(s.real(462, 0));
        int colors = 0;
        while (s.find(463, colors)) ++colors;
        // Counted from the 463 groups, not taken from group 453.
        d.bl(colors);
        // Each colour: its place, number and RGB (the kth 421 belongs to
        // the kth colour when every colour has one, as DXF files write).
        int rgbs = 0;
        while (s.find(421, rgbs)) ++rgbs;
        for (int k = 0; k < colors; ++k) {
            d.bd(s.find(463, k)->real);
            DwgColor c;
            const KitGroup* index = s.find(63, k);
            c.index = index ? static_cast<int>(index->integer) : 256;
            // With two colours and one 421 it is unknown which colour the RGB belongs to, so both
            // are written by number alone. The mask keeps the low 24 bits.
            if (rgbs == colors) {
                c.has_rgb = true;
                c.rgb = static_cast<uint32_t>(s.find(421, k)->integer) & 0xFFFFFF;
            }
            dwgWriteColor2004(d, c);
        }
        d.tv(out.enc(s.text(470)));
    }
    // The paths, from the group after the path count.
    std::vector<DwgHatchPath> paths;
    // Starts at the end, so a hatch without a 91 group yields no paths.
    DwgHatchCursor c{e, s.end, s.end};
    for (size_t i = s.begin; i < s.end; ++i)
        if (e->group(i).code == 91) {
            c.i = i + 1;
            break;
        }
    // Paths are taken while a 92 comes next; the number in group 91 is not used.
    while (c.at(92)) {
        DwgHatchPath p;
        p.flags = static_cast<int>(c.integer(92, 0));
        if (p.flags & 2) {
            p.bulges = c.integer(72, 0) != 0;
            p.closed = c.integer(73, 1) != 0;
            const int64_t n = c.integer(93, 0);
            // Stops at the stated count or at the first group that is not a 10, whichever comes
            // first. If 93 says 5 but three points follow, three are stored and written.
            for (int64_t k = 0; k < n && c.at(10); ++k) {
                DwgPoint3 v;
                v.x = c.real(10, 0);
                v.y = c.real(20, 0);
                v.z = c.real(42, 0);
                p.verts.push_back(v);
            }
        } else {
            const int64_t n = c.integer(93, 0);
            for (int64_t k = 0; k < n && c.at(72); ++k) {
                DwgHatchEdge edge;
                edge.type = static_cast<int>(c.integer(72, 1));
                // Appends exactly one value for each listed code, present or not, which gives
                // these edges a fixed length and keeps the indexes used on writing valid.
                auto take = [&](std::initializer_list<int> codes) {
                    for (int code : codes) {
                        const KitGroup* g = c.at(code);
                        const bool angle = code == 50 || code == 51;
                        double v = 0;
                        if (g) {
                            // Whole numbers and reals sit in different members of a group, so the
                            // code's kind selects which one to read.
                            v = kitGroupKind(code) == KitGroupKind::kReal ? g->real : static_cast<double>(g->integer);
                            ++c.i;
                        } else if (code == 73) {
                            // A missing direction flag counts as 1, while other missing values
                            // count as 0.
                            v = 1;
                        }
                        // Angles become radians here, so the writing pass stores them unchanged:
                        // 180 is held as about 3.1416.
                        edge.v.push_back(angle ? v * kDwgHatchPi / 180 : v);
                    }
                };
                switch (edge.type) {
                case 1: take({10, 20, 11, 21}); break;
                case 2: take({10, 20, 40, 50, 51, 73}); break;
                case 3: take({10, 20, 11, 21, 40, 50, 51, 73}); break;
                case 4: {
                    // Fills 0 to 2 with degree, rational and periodic; the counts of knots and
                    // control points follow at 3 and 4.
                    take({94, 73, 74});
                    const int64_t knots = c.integer(95, 0);
                    const int64_t ctrls = c.integer(96, 0);
                    edge.v.push_back(static_cast<double>(knots));
                    edge.v.push_back(static_cast<double>(ctrls));
                    for (int64_t j = 0; j < knots; ++j) edge.v.push_back(c.real(40, 0));
                    for (int64_t j = 0; j < ctrls; ++j) {
                        edge.v.push_back(c.real(10, 0));
                        edge.v.push_back(c.real(20, 0));
                        // The weight is stored even for a spline that is not rational, so a
                        // control point takes three values in both cases.
                        edge.v.push_back(c.real(42, 1));
                    }
                    // Fit data of newer files: left out.
                    if (c.at(97) && c.i + 1 < c.end &&
                        (e->group(c.i + 1).code == 11 || e->group(c.i + 1).code == 12 || e->group(c.i + 1).code == 97)) {
                        // Code 97 can count fit points or source objects. The group after it tells
                        // them apart: 11, 12 or a second 97 means fit data, while a 97 followed by
                        // 330 is left for the source count below.
                        const int64_t fits = c.integer(97, 0);
                        for (int64_t j = 0; j < fits; ++j) {
                            c.real(11, 0);
                            c.real(21, 0);
                        }
                        // The groups after the fit points are consumed as well, so that the cursor
                        // reaches the next edge or the source count.
                        for (int code : {12, 22, 13, 23}) c.real(code, 0);
                    }
                    break;
                }
                default: break;
                }
                p.edges.push_back(std::move(edge));
            }
        }
        const int64_t nsrc = c.integer(97, 0);
        for (int64_t k = 0; k < nsrc && c.at(330); ++k) {
            const uint64_t h = kitHandleFromText(e->text(*c.at(330)));
            ++c.i;
            // Handles that the context does not report as written are dropped, and the count
            // stored later is that of the remaining ones. The cursor has already moved past the
            // group in both cases.
            if (out.ctx.written(h)) p.sources.push_back(h);
        }
        paths.push_back(std::move(p));
    }
    d.bd(dwgScopePoint(s, 10).z);
    d.bd3(s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1});
    d.tv(out.enc(s.text(2)));
    d.b(solid);
    d.b(s.integer(71, 0) != 0);
    d.bl(static_cast<int32_t>(paths.size()));
    bool pixel = false;
    for (const DwgHatchPath& p : paths) {
        d.bl(p.flags);
        pixel = pixel || (p.flags & 4);
        if (p.flags & 2) {
            d.b(p.bulges);
            d.b(p.closed);
            d.bl(static_cast<int32_t>(p.verts.size()));
            for (const DwgPoint3& v : p.verts) {
                d.rd2({v.x, v.y});
                // The bulge was parsed into z; it goes out just when the path's bulge flag is set,
                // as the reader expects.
                if (p.bulges) d.bd(v.z);
            }
        } else {
            d.bl(static_cast<int32_t>(p.edges.size()));
            for (const DwgHatchEdge& edge : p.edges) {
                const std::vector<double>& v = edge.v;
                d.rc(static_cast<uint8_t>(edge.type));
                switch (edge.type) {
                case 1:
                    d.rd2({v[0], v[1]});
                    d.rd2({v[2], v[3]});
                    break;
                case 2:
                    d.rd2({v[0], v[1]});
                    d.bd(v[2]);
                    d.bd(v[3]);
                    d.bd(v[4]);
                    d.b(v[5] != 0);
                    break;
                case 3:
                    d.rd2({v[0], v[1]});
                    d.rd2({v[2], v[3]});
                    d.bd(v[4]);
                    d.bd(v[5]);
                    d.bd(v[6]);
                    d.b(v[7] != 0);
                    break;
                case 4: {
                    // Positions 0 to 4 hold degree, rational, periodic, knot count and control
                    // point count.
                    const bool rational = v[1] != 0;
                    d.bl(static_cast<int32_t>(v[0]));
                    d.b(rational);
                    d.b(v[2] != 0);
                    const auto knots = static_cast<size_t>(v[3]);
                    const auto ctrls = static_cast<size_t>(v[4]);
                    d.bl(static_cast<int32_t>(knots));
                    d.bl(static_cast<int32_t>(ctrls));
                    // Knots begin after the five leading values. With 8 knots and 4 control points
                    // the knots are at 5 to 12, the points start at 13 and the list ends before
                    // 25.
                    size_t at = 5;
                    for (size_t j = 0; j < knots; ++j) d.bd(v[at++]);
                    for (size_t j = 0; j < ctrls; ++j) {
                        d.rd2({v[at], v[at + 1]});
                        if (rational) d.bd(v[at + 2]);
                        // Steps over the weight even when it was not written.
                        at += 3;
                    }
                    break;
                }
                default: break;
                }
            }
        }
        // The count goes to the data stream and the handles to the handle stream, path by path,
        // matching the reader's loop.
        d.bl(static_cast<int32_t>(p.sources.size()));
        for (uint64_t h : p.sources) out.hs.h(4, h);
    }
    d.bs(static_cast<int>(s.integer(75, 0)));
    d.bs(static_cast<int>(s.integer(76, 1)));
    if (!solid) {
        d.bd(s.real(52, 0) * kDwgHatchPi / 180);
        d.bd(s.real(41, 1));
        d.b(s.integer(77, 0) != 0);
        // Begins after group 78 in the same way as the path cursor; without that group no pattern
        // lines are written.
        DwgHatchCursor lc{e, s.end, s.end};
        for (size_t i = s.begin; i < s.end; ++i)
            if (e->group(i).code == 78) {
                lc.i = i + 1;
                break;
            }
        struct Line {
            double angle, bx, by, ox, oy;
            std::vector<double> dashes;
        };
        std::vector<Line> lines;
        while (lc.at(53)) {
            Line l;
            l.angle = lc.real(53, 0) * kDwgHatchPi / 180;
            l.bx = lc.real(43, 0);
            l.by = lc.real(44, 0);
            l.ox = lc.real(45, 0);
            l.oy = lc.real(46, 0);
            const int64_t n = lc.integer(79, 0);
            // Limited by both the count in 79 and the run of 49 groups, so the dash count written
            // below is the number found.
            for (int64_t k = 0; k < n && lc.at(49); ++k) l.dashes.push_back(lc.real(49, 0));
            lines.push_back(std::move(l));
        }
        d.bs(static_cast<int>(lines.size()));
        for (const Line& l : lines) {
            d.bd(l.angle);
            d.bd2({l.bx, l.by});
            d.bd2({l.ox, l.oy});
            d.bs(static_cast<int>(l.dashes.size()));
            for (double v : l.dashes) d.bd(v);
        }
    }
    // Written under the condition the reader derives from the same path flags, whether or not a 47
    // group is present.
    if (pixel) d.bd(s.real(47, 0));
    std::vector<DwgPoint2> seeds;
    for (size_t i = s.begin; i < s.end; ++i)
        if (e->group(i).code == 98) {
            // Group 10 also serves the elevation and the path points, so seeds are recognised by
            // their place after 98. They are read as long as a 10 comes next; the number in 98 is
            // not used.
            DwgHatchCursor sc{e, i + 1, s.end};
            while (sc.at(10)) {
                DwgPoint2 p;
                p.x = sc.real(10, 0);
                p.y = sc.real(20, 0);
                seeds.push_back(p);
            }
            break;
        }
    d.bl(static_cast<int32_t>(seeds.size()));
    for (const DwgPoint2& p : seeds) d.rd2(p);
}
