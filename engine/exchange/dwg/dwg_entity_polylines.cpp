// Lightweight polylines, the four kinds of polylines with their vertices,
// and splines of DWG files.  Every count is checked against the bits the
// record holds before anything is read for it.
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/dwg_types.h"
#include "engine/exchange/kit_objects.h"

namespace {

// Converts lightweight polylines, heavy polylines, their vertices and splines between the bit
// stream of a DWG record and the group codes of the kit's objects. The two public functions choose
// the kind, by type number when reading and by DXF name when writing, and pass lightweight
// polylines and splines on to helpers. Each writer puts its fields down in the order its reader
// takes them up, so a change to one side needs the same change on the other. Type bits that the
// record does not store are added to group 70 on reading and taken out on writing. Heavy polylines
// end with the count and the handles of what they own.
constexpr double kDwgPolylinesPi = 3.14159265358979323846;

// A scope starts behind its marker group, so a start of 0 is taken to mean that the marker is
// absent.
bool dwg_polylines_has(const OdDbObject* o, const char16_t* marker) { return dwgScopeAfter(o, marker).begin > 0; }

void dwg_polylines_read_lw(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    // These flags say which of the optional values follow. A value whose bit is clear takes no
    // bits at all, so the tests have to stay in stream order: width, elevation, thickness, normal.
    const int flags = r.bs();
    const double width = (flags & 4) ? r.bd() : 0;
    const double elevation = (flags & 8) ? r.bd() : 0;
    const double thickness = (flags & 2) ? r.bd() : 0;
    const DwgPoint3 n = (flags & 1) ? r.bd3() : DwgPoint3{0, 0, 1};
    // The second argument is the least number of bits an item can take. From R2000 on a point may
    // be two 2-bit defaults, 4 bits in all; before that it is two raw doubles, 128 bits.
    const size_t count = in.count(r.bl(), in.r2000() ? 4 : 128);
    // All the counts stand before the first point, so they are read here and not beside their own
    // lists.
    const size_t bulges = (flags & 16) ? in.count(r.bl(), 2) : 0;
    const size_t widths = (flags & 32) ? in.count(r.bl(), 4) : 0;
    std::vector<DwgPoint2> points(count);
    for (size_t k = 0; k < count; ++k) {
        // The first point has no predecessor and is stored raw. From R2000 on, each later
        // coordinate is coded against the same coordinate of the point before, so the points must
        // be decoded in order.
        if (k == 0 || !in.r2000()) {
            points[k] = r.rd2();
        } else {
            points[k].x = r.dd(points[k - 1].x);
            points[k].y = r.dd(points[k - 1].y);
        }
    }
    std::vector<double> b(bulges);
    for (double& v : b) v = r.bd();
    std::vector<DwgPoint2> w(widths);
    for (DwgPoint2& v : w) {
        v.x = r.bd();
        v.y = r.bd();
    }
    in.marker(u"AcDbPolyline");
    in.integer(90, static_cast<int64_t>(count));
    // The closed and the linetype bits sit elsewhere in DXF: 512 becomes 1 and 256 becomes 128, so
    // a record with both gives 129.
    in.integer(70, ((flags & 512) ? 1 : 0) | ((flags & 256) ? 128 : 0));
    // The constant width is left out when the vertices carry widths of their own.
    if (!(flags & 32)) in.real(43, width);
    if (elevation != 0) in.real(38, elevation);
    in.thickness(thickness);
    for (size_t k = 0; k < count; ++k) {
        in.point2(10, points[k].x, points[k].y);
        // The width and bulge lists have counts of their own and may be shorter than the points.
        // The index tests keep the vertices beyond their end without these groups.
        if (k < w.size()) {
            in.real(40, w[k].x);
            in.real(41, w[k].y);
        }
        if (k < b.size() && b[k] != 0) in.real(42, b[k]);
    }
    in.normal(n);
}

void dwg_polylines_write_lw(DwgEntityOut& out)
{
    const DwgScope s = out.sc(u"AcDbPolyline");
    struct Vertex {
        double x = 0, y = 0, sw = 0, ew = 0, bulge = 0;
    };
    std::vector<Vertex> vs;
    for (size_t i = s.begin; i < s.end; ++i) {
        const KitGroup& g = out.e->group(i);
        // Group 10 opens a new vertex, and the groups after it belong to that vertex until the
        // next 10. Whatever comes before the first 10 is skipped, as there is no vertex yet to
        // hold it.
        if (g.code == 10) vs.emplace_back(), vs.back().x = g.real;
        if (vs.empty()) continue;
        if (g.code == 20) vs.back().y = g.real;
        if (g.code == 40) vs.back().sw = g.real;
        if (g.code == 41) vs.back().ew = g.real;
        if (g.code == 42) vs.back().bulge = g.real;
    }
    // One nonzero bulge or width is enough to have the whole list written, zeros included, because
    // the lists are matched to the points by index.
    bool bulges = false, widths = false;
    for (const Vertex& v : vs) {
        bulges = bulges || v.bulge != 0;
        widths = widths || v.sw != 0 || v.ew != 0;
    }
    const int dxf_flags = static_cast<int>(s.integer(70, 0));
    const double width = s.real(43, 0);
    const double elevation = s.real(38, 0);
    const double thickness = s.real(39, 0);
    const DwgPoint3 n = s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1};
    // The reverse of the reader's mapping: a group 70 of 129 becomes 512 + 256 = 768.
    int flags = ((dxf_flags & 1) ? 512 : 0) | ((dxf_flags & 128) ? 256 : 0);
    // Values equal to the reader's defaults get no flag and no bits. The writes below test the
    // same flags, which keeps the flags and the data in step.
    if (width != 0) flags |= 4;
    if (elevation != 0) flags |= 8;
    if (thickness != 0) flags |= 2;
    if (!(n.x == 0 && n.y == 0 && n.z == 1)) flags |= 1;
    if (bulges) flags |= 16;
    if (widths) flags |= 32;
    DwgBitWriter& d = out.d;
    d.bs(flags);
    if (flags & 4) d.bd(width);
    if (flags & 8) d.bd(elevation);
    if (flags & 2) d.bd(thickness);
    if (flags & 1) d.bd3(n);
    d.bl(static_cast<int32_t>(vs.size()));
    if (bulges) d.bl(static_cast<int32_t>(vs.size()));
    if (widths) d.bl(static_cast<int32_t>(vs.size()));
    for (size_t k = 0; k < vs.size(); ++k) {
        if (k == 0 || !out.r2000()) {
            d.rd2({vs[k].x, vs[k].y});
        } else {
            // The default is the exact previous coordinate, the same value the reader has at hand
            // when it decodes this one.
            d.dd(vs[k].x, vs[k - 1].x);
            d.dd(vs[k].y, vs[k - 1].y);
        }
    }
    if (bulges)
        for (const Vertex& v : vs) d.bd(v.bulge);
    if (widths)
        for (const Vertex& v : vs) {
            d.bd(v.sw);
            d.bd(v.ew);
        }
}

void dwg_polylines_read_spline(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    const int scenario = r.bl();
    const int degree = r.bl();
    in.marker(u"AcDbSpline");
    // Scenario 2 holds fit points with two end tangents and has neither knots nor control points.
    // Any other value is read as the control point form.
    if (scenario == 2) {
        const double fit_tol = r.bd();
        const DwgPoint3 t0 = r.bd3();
        const DwgPoint3 t1 = r.bd3();
        // A point is three compressed doubles of at least 2 bits each, hence 6.
        const size_t fits = in.count(r.bl(), 6);
        in.integer(70, 8);
        in.integer(71, degree);
        in.integer(72, 0);
        in.integer(73, 0);
        in.integer(74, static_cast<int64_t>(fits));
        in.real(44, fit_tol);
        in.point(12, t0);
        in.point(13, t1);
        for (size_t k = 0; k < fits; ++k) in.point(11, r.bd3());
        return;
    }
    const bool rational = r.b() != 0;
    const bool closed = r.b() != 0;
    const bool periodic = r.b() != 0;
    const double knot_tol = r.bd();
    const double ctrl_tol = r.bd();
    const size_t knots = in.count(r.bl(), 2);
    const size_t ctrls = in.count(r.bl(), 6);
    const bool weighted = r.b() != 0;
    // The control count and the weight bit have been taken from the record since the knots were
    // counted, so they are measured again against what is left.
    in.count(static_cast<int64_t>(knots), 2);
    // Bit 8 is set in both forms. A closed rational spline, for example, gives 8 + 1 + 4 = 13.
    in.integer(70, 8 | (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0));
    in.integer(71, degree);
    in.integer(72, static_cast<int64_t>(knots));
    in.integer(73, static_cast<int64_t>(ctrls));
    in.integer(74, 0);
    in.real(42, knot_tol);
    in.real(43, ctrl_tol);
    for (size_t k = 0; k < knots; ++k) in.real(40, r.bd());
    // Only now is it known whether weights are present. A weight adds a fourth double to each
    // point and raises the least size from 6 to 8 bits.
    in.count(static_cast<int64_t>(ctrls), weighted ? 8 : 6);
    std::vector<double> weights;
    for (size_t k = 0; k < ctrls; ++k) {
        in.point(10, r.bd3());
        if (weighted) weights.push_back(r.bd());
    }
    // The weights after the points (the DXF reader's getters look them up by count).
    for (double w : weights) in.real(41, w);
}

void dwg_polylines_write_spline(DwgEntityOut& out)
{
    const DwgScope s = out.sc(u"AcDbSpline");
    DwgBitWriter& d = out.d;
    // The counts come from the groups themselves and not from groups 72 to 74, so the lookups by
    // index further down stay within what was found.
    int ctrls = 0, knots = 0, fits = 0, weights = 0;
    while (s.find(10, ctrls)) ++ctrls;
    while (s.find(40, knots)) ++knots;
    while (s.find(11, fits)) ++fits;
    while (s.find(41, weights)) ++weights;
    const int flags = static_cast<int>(s.integer(70, 8));
    // Fit points are written only when there are no control points; a spline with both goes out in
    // the control point form.
    const bool fit_only = ctrls == 0 && fits > 0;
    d.bl(fit_only ? 2 : 1);
    d.bl(static_cast<int32_t>(s.integer(71, 3)));
    if (fit_only) {
        d.bd(s.real(44, 0));
        d.bd3(dwgScopePoint(s, 12));
        d.bd3(dwgScopePoint(s, 13));
        d.bl(fits);
        for (int k = 0; k < fits; ++k) d.bd3(dwgScopePoint(s, 11, k));
        return;
    }
    // Weights are written for all the control points or for none: 4 points with 3 weights go out
    // unweighted.
    const bool weighted = weights >= ctrls && ctrls > 0 && weights > 0;
    d.b((flags & 4) != 0);
    d.b((flags & 1) != 0);
    d.b((flags & 2) != 0);
    d.bd(s.real(42, 1e-10));
    d.bd(s.real(43, 1e-10));
    d.bl(knots);
    d.bl(ctrls);
    d.b(weighted);
    for (int k = 0; k < knots; ++k) d.bd(s.find(40, k)->real);
    // Each weight follows its point in the record, while the reader puts the weights into groups
    // after all the points.
    for (int k = 0; k < ctrls; ++k) {
        d.bd3(dwgScopePoint(s, 10, k));
        if (weighted) d.bd(s.find(41, k)->real);
    }
}

}  // namespace

void dwgReadPolylineEntity(DwgEntityIn& in, int type)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    if (type == kDwgTypeLwpolyline) {
        o.dxf = "LWPOLYLINE";
        dwg_polylines_read_lw(in);
        return;
    }
    if (type == 36) {
        o.dxf = "SPLINE";
        dwg_polylines_read_spline(in);
        return;
    }
    if (type >= 10 && type <= 14) {
        o.dxf = "VERTEX";
        in.marker(u"AcDbVertex");
        if (type == 14) {
            int idx[4];
            // The cast brings back the sign of a 16-bit index: 65533 becomes -3. The sign has to
            // survive, since in DXF a negative index marks an invisible edge.
            for (int& v : idx) v = static_cast<int16_t>(r.bs());
            in.marker(u"AcDbFaceRecord");
            in.point(10, {});
            // The record of a face holds just the four indices, so its flag is supplied here. The
            // writer recognises a face by this value too.
            in.integer(70, 128);
            // A zero means that the corner is unused, as in a triangle, and gets no group. The
            // writer turns a missing index back into 0.
            for (int k = 0; k < 4; ++k)
                if (idx[k]) in.integer(71 + k, idx[k]);
            return;
        }
        const int flags = r.rc();
        const DwgPoint3 p = r.bd3();
        if (type == 10) {
            double sw = r.bd(), ew = 0;
            // A negative start width stands for two equal widths, and no end width follows it:
            // -2.5 gives 2.5 for both.
            if (sw < 0) ew = sw = -sw;
            else ew = r.bd();
            const double bulge = r.bd();
            const double tangent = r.bd();
            in.marker(u"AcDb2dVertex");
            in.point(10, p);
            if (sw != 0) in.real(40, sw);
            if (ew != 0) in.real(41, ew);
            if (bulge != 0) in.real(42, bulge);
            in.integer(70, flags);
            // The tangent is in the record whether used or not, so it is read above in any case
            // and kept only when bit 2 says that it counts.
            if (flags & 2) in.degrees(50, tangent);
            return;
        }
        in.marker(type == 11 ? u"AcDb3dPolylineVertex" : type == 12 ? u"AcDbPolygonMeshVertex" : u"AcDbPolyFaceMeshVertex");
        in.point(10, p);
        // The bits that tell the vertex kinds apart are implied by the type number and restored
        // here.
        in.integer(70, flags | (type == 11 ? 32 : type == 12 ? 64 : 192));
        return;
    }
    // The polylines.
    o.dxf = "POLYLINE";
    switch (type) {
    case 15: {
        const int flags = r.bs();
        const int curve = r.bs();
        const double sw = r.bd();
        const double ew = r.bd();
        const double t = r.bt(in.v);
        const double z = r.bd();
        const DwgPoint3 n = r.be(in.v);
        in.marker(u"AcDb2dPolyline");
        in.integer(66, 1);
        // A 2D polyline has no point of its own; group 10 carries its elevation as z.
        in.point(10, {0, 0, z});
        in.thickness(t);
        in.integer(70, flags);
        if (sw != 0) in.real(40, sw);
        if (ew != 0) in.real(41, ew);
        if (curve) in.integer(75, curve);
        in.normal(n);
        break;
    }
    case 16: {
        // Here the curve type comes before the flags and both are single bytes, unlike in the 2D
        // polyline and the polygon mesh.
        const int curve = r.rc();
        const int flags = r.rc();
        in.marker(u"AcDb3dPolyline");
        in.integer(66, 1);
        in.point(10, {});
        in.integer(70, flags | 8);
        if (curve) in.integer(75, curve);
        break;
    }
    case 29: {
        const int verts = r.bs();
        const int faces = r.bs();
        in.marker(u"AcDbPolyFaceMesh");
        in.integer(66, 1);
        in.point(10, {});
        in.integer(70, 64);
        in.integer(71, verts);
        in.integer(72, faces);
        break;
    }
    // Takes every type not handled above, among them 30, which the writer uses for polygon meshes.
    default: {
        const int flags = r.bs();
        const int curve = r.bs();
        // Declarators are evaluated from left to right, so these four reads follow the order of
        // the record.
        const int m = r.bs(), n = r.bs(), md = r.bs(), nd = r.bs();
        in.marker(u"AcDbPolygonMesh");
        in.integer(66, 1);
        in.point(10, {});
        in.integer(70, flags | 16);
        in.integer(71, m);
        in.integer(72, n);
        in.integer(73, md);
        in.integer(74, nd);
        in.integer(75, curve);
        break;
    }
    }
    // Shared by the four kinds: the count and then the handles of the owned objects, once the
    // kind's own data has been read.
    dwgReadOwnedCount(in, true);
    dwgReadOwnedHandles(in, true);
}

bool dwgWritePolylineEntity(DwgEntityOut& out, const std::string& dxf, int* type)
{
    DwgBitWriter& d = out.d;
    const OdDbEntity* e = out.e;
    if (dxf == "LWPOLYLINE") {
        *type = out.r2000() ? kDwgTypeLwpolyline : out.ctx.classType("LWPOLYLINE");
        dwg_polylines_write_lw(out);
        return true;
    }
    if (dxf == "SPLINE") {
        *type = 36;
        dwg_polylines_write_spline(out);
        return true;
    }
    if (dxf == "VERTEX") {
        const int flags = static_cast<int>(e->integer(70, 0));
        // The face test looks for 128 without 64, because a mesh vertex of a polyface has both
        // bits set.
        if (dwg_polylines_has(e, u"AcDbFaceRecord") || (flags & 192) == 128) {
            *type = 14;
            for (int k = 0; k < 4; ++k) d.bs(static_cast<int>(e->integer(71 + k, 0)));
            return true;
        }
        const DwgPoint3 p{e->real(10), e->real(20), e->real(30)};
        // The order of these tests matters: 192 contains 64, so a polyface vertex tested later
        // would pass for a polygon mesh vertex.
        if (dwg_polylines_has(e, u"AcDbPolyFaceMeshVertex") || (flags & 192) == 192) *type = 13;
        else if (dwg_polylines_has(e, u"AcDbPolygonMeshVertex") || (flags & 64)) *type = 12;
        else if (dwg_polylines_has(e, u"AcDb3dPolylineVertex") || (flags & 32)) *type = 11;
        else *type = 10;
        if (*type != 10) {
            // Takes out the bits the reader adds for this type; a polyface vertex with flags 192
            // is stored with 0.
            d.rc(static_cast<uint8_t>(flags & ~(*type == 11 ? 32 : *type == 12 ? 64 : 192)));
            d.bd3(p);
            return true;
        }
        d.rc(static_cast<uint8_t>(flags));
        d.bd3(p);
        const double sw = e->real(40, 0), ew = e->real(41, 0);
        // Equal widths are stored once, negated. Two zeros take the other path, since a negated
        // zero is not below zero and the reader would go on to expect an end width.
        if (sw == ew && sw != 0) {
            d.bd(-sw);
        } else {
            d.bd(sw);
            d.bd(ew);
        }
        d.bd(e->real(42, 0));
        // Group 50 is in degrees and the record in radians, so 90 is stored as about 1.5708.
        d.bd(e->real(50, 0) * kDwgPolylinesPi / 180);
        return true;
    }
    // Any other name is refused before a bit is written or the type is set.
    if (dxf != "POLYLINE") return false;
    const int flags = static_cast<int>(e->integer(70, 0));
    // The kind is taken from the class of the object and not from the bits of group 70.
    if (kitCast<OdDbPolyFaceMesh>(e)) {
        *type = 29;
        d.bs(static_cast<int>(e->integer(71, 0)));
        d.bs(static_cast<int>(e->integer(72, 0)));
    } else if (kitCast<OdDbPolygonMesh>(e)) {
        *type = 30;
        d.bs(flags & ~16);
        d.bs(static_cast<int>(e->integer(75, 0)));
        // Groups 71 to 74 in turn match the reader's m, n, md and nd.
        for (int code = 71; code <= 74; ++code) d.bs(static_cast<int>(e->integer(code, 0)));
    } else if (kitCast<OdDb3dPolyline>(e)) {
        *type = 16;
        d.rc(static_cast<uint8_t>(e->integer(75, 0)));
        d.rc(static_cast<uint8_t>(flags & ~8));
    } else {
        *type = 15;
        const DwgScope s = out.sc(u"AcDb2dPolyline");
        d.bs(flags);
        d.bs(static_cast<int>(s.integer(75, 0)));
        d.bd(s.real(40, 0));
        d.bd(s.real(41, 0));
        d.bt(s.real(39, 0), out.v);
        d.bd(s.real(30, 0));
        d.be(s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1}, out.v);
    }
    dwgWriteOwnedCount(out, true);
    // The type set above decides the last argument: 3 for 2D and 3D polylines, 4 for the two
    // meshes.
    dwgWriteOwnedHandles(out, true, *type == 15 || *type == 16 ? 3 : 4);
    return true;
}
