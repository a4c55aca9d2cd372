// Points, lines, circles, arcs, ellipses, solids, traces, 3D faces, block
// references (single and multiple) and sequence ends of DWG files.
#include "engine/exchange/dwg/dwg_entities.h"

namespace {

constexpr double kDwgBasicPi = 3.14159265358979323846;

// An absent 210 group stands for the plain Z axis. DwgEntityIn::normal leaves the group out for
// exactly (0, 0, 1), so this default and that test have to agree.
DwgPoint3 dwg_basic_normal(const DwgScope& s)
{
    if (!s.has(210)) return {0, 0, 1};
    return dwgScopePoint(s, 210);
}

// Groups hold angles in degrees, records in radians; a missing group counts as 0. A group value of
// 90 becomes 90 * pi / 180, about 1.5708. DwgEntityIn::degrees is the way back.
double dwg_basic_radians(const DwgScope& s, int code) { return s.real(code, 0) * kDwgBasicPi / 180; }

}  // namespace

// Reads what follows the common data, in the order the record stores it, then emits the groups in
// their own order. The two orders differ, so the values wait in locals. Every read moves the
// stream: one left out or swapped shifts all the fields after it. A type without a case leaves the
// object as it came.
void dwgReadBasicEntity(DwgEntityIn& in, int type)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    switch (type) {
    case 6: o.dxf = "SEQEND"; return;
    case 19: {
        o.dxf = "LINE";
        DwgPoint3 a, b;
        if (!in.r2000()) {
            a = r.bd3();
            b = r.bd3();
        } else {
            // From R2000 on, each coordinate of the end is read against the same coordinate of the
            // start, so the start's value has to come first: the x pair, the y pair, then the z
            // pair. With the flag set there are no z bits at all.
            const bool flat = r.b() != 0;
            a.x = r.rd();
            b.x = r.dd(a.x);
            a.y = r.rd();
            b.y = r.dd(a.y);
            if (!flat) {
                a.z = r.rd();
                b.z = r.dd(a.z);
            }
        }
        const double t = r.bt(in.v);
        const DwgPoint3 n = r.be(in.v);
        in.marker(u"AcDbLine");
        in.thickness(t);
        in.point(10, a);
        in.point(11, b);
        in.normal(n);
        return;
    }
    case 27: {
        o.dxf = "POINT";
        const DwgPoint3 p = r.bd3();
        const double t = r.bt(in.v);
        const DwgPoint3 n = r.be(in.v);
        const double angle = r.bd();
        in.marker(u"AcDbPoint");
        in.point(10, p);
        in.thickness(t);
        in.normal(n);
        if (angle != 0) in.degrees(50, angle);
        return;
    }
    case 17:
    case 18: {
        o.dxf = type == 17 ? "ARC" : "CIRCLE";
        const DwgPoint3 c = r.bd3();
        const double radius = r.bd();
        const double t = r.bt(in.v);
        const DwgPoint3 n = r.be(in.v);
        in.marker(u"AcDbCircle");
        in.thickness(t);
        in.point(10, c);
        in.real(40, radius);
        in.normal(n);
        // An arc's record is a circle's record with two angles behind it, which is why the
        // circle's groups can go out before the angles are read.
        if (type == 17) {
            const double a0 = r.bd();
            const double a1 = r.bd();
            in.marker(u"AcDbArc");
            in.degrees(50, a0);
            in.degrees(51, a1);
        }
        return;
    }
    case 35: {
        o.dxf = "ELLIPSE";
        const DwgPoint3 c = r.bd3();
        const DwgPoint3 major = r.bd3();
        // The normal is three full values here, not the be() form the other kinds use, and it is
        // emitted even when it is the Z axis. The parameters below stay in radians, unlike the
        // angles of an arc.
        const DwgPoint3 n = r.bd3();
        const double ratio = r.bd();
        const double p0 = r.bd();
        const double p1 = r.bd();
        in.marker(u"AcDbEllipse");
        in.point(10, c);
        in.point(11, major);
        in.point(210, n);
        in.real(40, ratio);
        in.real(41, p0);
        in.real(42, p1);
        return;
    }
    case 31:
    case 32: {
        o.dxf = type == 31 ? "SOLID" : "TRACE";
        const double t = r.bt(in.v);
        // One elevation serves all four corners, which are stored as 2D points. It is repeated as
        // the z of each, so the corners come out as groups 10/20/30 to 13/23/33.
        const double z = r.bd();
        DwgPoint2 c[4];
        for (DwgPoint2& p : c) p = r.rd2();
        const DwgPoint3 n = r.be(in.v);
        in.marker(u"AcDbTrace");
        in.thickness(t);
        for (int k = 0; k < 4; ++k) in.point(10 + k, {c[k].x, c[k].y, z});
        in.normal(n);
        return;
    }
    case 28: {
        o.dxf = "3DFACE";
        DwgPoint3 c[4];
        int flags = 0;
        if (!in.r2000()) {
            for (DwgPoint3& p : c) p = r.bd3();
            flags = r.bs();
        } else {
            // The first bit says that no edge flags follow the corners, the second that the first
            // corner has no z. The later corners have z bits in either case, read against the
            // corner before, so the corners must be read in order.
            const bool no_flags = r.b() != 0;
            const bool flat = r.b() != 0;
            c[0].x = r.rd();
            c[0].y = r.rd();
            if (!flat) c[0].z = r.rd();
            for (int k = 1; k < 4; ++k) {
                c[k].x = r.dd(c[k - 1].x);
                c[k].y = r.dd(c[k - 1].y);
                c[k].z = r.dd(c[k - 1].z);
            }
            if (!no_flags) flags = r.bs();
        }
        in.marker(u"AcDbFace");
        for (int k = 0; k < 4; ++k) in.point(10 + k, c[k]);
        if (flags) in.integer(70, flags);
        return;
    }
    case 7:
    case 8: {
        o.dxf = "INSERT";
        const DwgPoint3 p = r.bd3();
        DwgPoint3 s{1, 1, 1};
        if (!in.r2000()) {
            s = r.bd3();
        } else {
            // Two bits choose the form of the scale: 3 for all ones, 1 for x = 1 with y and z read
            // against 1, 2 for one value shared by all, 0 for a full x with y and z read against
            // it. (2, 3, 2) comes as form 0.
            switch (r.bb()) {
            case 3: break;
            case 1:
                s.y = r.dd(1);
                s.z = r.dd(1);
                break;
            case 2: s.x = s.y = s.z = r.rd(); break;
            default:
                s.x = r.rd();
                s.y = r.dd(s.x);
                s.z = r.dd(s.x);
                break;
            }
        }
        const double rotation = r.bd();
        const DwgPoint3 n = r.bd3();
        const bool attribs = r.b() != 0;
        // The count lies in the data stream between the flag and the columns, so it is read here,
        // though the handles it counts are only read further down.
        dwgReadOwnedCount(in, attribs);
        int cols = 1, rows = 1;
        double col_gap = 0, row_gap = 0;
        if (type == 8) {
            cols = r.bs();
            rows = r.bs();
            col_gap = r.bd();
            row_gap = r.bd();
        }
        // The block's handle is the first of the insert's own handles. The owned ones follow it in
        // the same stream, so these two calls cannot change places.
        const uint64_t block = in.ref();
        dwgReadOwnedHandles(in, attribs);
        in.marker(u"AcDbBlockReference");
        if (attribs) in.integer(66, 1);
        in.name(2, block, "BLOCK_RECORD");
        in.point(10, p);
        // Values equal to the default are left out; the writer puts back 1 for a missing scale and
        // 0 for a missing rotation.
        if (s.x != 1) in.real(41, s.x);
        if (s.y != 1) in.real(42, s.y);
        if (s.z != 1) in.real(43, s.z);
        if (rotation != 0) in.degrees(50, rotation);
        if (type == 8) {
            in.integer(70, cols);
            in.integer(71, rows);
            in.real(44, col_gap);
            in.real(45, row_gap);
        }
        in.normal(n);
        return;
    }
    default: break;
    }
}

// Mirrors dwgReadBasicEntity field by field, so a change of order in one needs the same in the
// other. For a name it does not handle it returns false with neither out nor type touched, which
// lets dwgWriteEntity go on to the next writer.
bool dwgWriteBasicEntity(DwgEntityOut& out, const std::string& dxf, int* type)
{
    DwgBitWriter& d = out.d;
    if (dxf == "SEQEND") {
        *type = 6;
        return true;
    }
    if (dxf == "LINE") {
        *type = 19;
        const DwgScope s = out.sc(u"AcDbLine");
        const DwgPoint3 a = dwgScopePoint(s, 10), b = dwgScopePoint(s, 11);
        if (!out.r2000()) {
            d.bd3(a);
            d.bd3(b);
        } else {
            // Both z must be exactly 0 to be dropped. With z values 0 and 5 both are written, the
            // second against the first.
            const bool flat = a.z == 0 && b.z == 0;
            d.b(flat);
            d.rd(a.x);
            d.dd(b.x, a.x);
            d.rd(a.y);
            d.dd(b.y, a.y);
            if (!flat) {
                d.rd(a.z);
                d.dd(b.z, a.z);
            }
        }
        d.bt(s.real(39, 0), out.v);
        d.be(dwg_basic_normal(s), out.v);
        return true;
    }
    if (dxf == "POINT") {
        *type = 27;
        const DwgScope s = out.sc(u"AcDbPoint");
        d.bd3(dwgScopePoint(s, 10));
        d.bt(s.real(39, 0), out.v);
        d.be(dwg_basic_normal(s), out.v);
        d.bd(dwg_basic_radians(s, 50));
        return true;
    }
    if (dxf == "CIRCLE" || dxf == "ARC") {
        *type = dxf == "ARC" ? 17 : 18;
        const DwgScope s = out.sc(u"AcDbCircle");
        d.bd3(dwgScopePoint(s, 10));
        d.bd(s.real(40, 0));
        d.bt(s.real(39, 0), out.v);
        d.be(dwg_basic_normal(s), out.v);
        if (dxf == "ARC") {
            // The angles stand behind the AcDbArc marker, apart from the centre and radius, so
            // they are looked up in a scope of their own.
            const DwgScope a = out.sc(u"AcDbArc");
            d.bd(dwg_basic_radians(a, 50));
            d.bd(dwg_basic_radians(a, 51));
        }
        return true;
    }
    if (dxf == "ELLIPSE") {
        *type = 35;
        const DwgScope s = out.sc(u"AcDbEllipse");
        d.bd3(dwgScopePoint(s, 10));
        d.bd3(dwgScopePoint(s, 11));
        d.bd3(dwg_basic_normal(s));
        d.bd(s.real(40, 1));
        d.bd(s.real(41, 0));
        // Missing parameters give the whole ellipse, from 0 to 2 pi.
        d.bd(s.real(42, 2 * kDwgBasicPi));
        return true;
    }
    if (dxf == "SOLID" || dxf == "TRACE") {
        *type = dxf == "SOLID" ? 31 : 32;
        const DwgScope s = out.sc(u"AcDbTrace");
        d.bt(s.real(39, 0), out.v);
        d.bd(s.real(30, 0));
        for (int k = 0; k < 4; ++k) {
            const DwgPoint3 p = dwgScopePoint(s, 10 + k);
            d.rd2({p.x, p.y});
        }
        d.be(dwg_basic_normal(s), out.v);
        return true;
    }
    if (dxf == "3DFACE") {
        *type = 28;
        const DwgScope s = out.sc(u"AcDbFace");
        DwgPoint3 c[4];
        for (int k = 0; k < 4; ++k) c[k] = dwgScopePoint(s, 10 + k);
        const int flags = static_cast<int>(s.integer(70, 0));
        if (!out.r2000()) {
            for (const DwgPoint3& p : c) d.bd3(p);
            d.bs(flags);
        } else {
            d.b(flags == 0);
            // Only the first z can be dropped. For z values 0, 0, 5, 5 the flag is set and the
            // others follow as 0 against 0, 5 against 0 and 5 against 5.
            d.b(c[0].z == 0);
            d.rd(c[0].x);
            d.rd(c[0].y);
            if (c[0].z != 0) d.rd(c[0].z);
            for (int k = 1; k < 4; ++k) {
                d.dd(c[k].x, c[k - 1].x);
                d.dd(c[k].y, c[k - 1].y);
                d.dd(c[k].z, c[k - 1].z);
            }
            if (flags) d.bs(flags);
        }
        return true;
    }
    if (dxf == "INSERT") {
        const DwgScope s = out.sc(u"AcDbBlockReference");
        // Both kinds of insert carry the name INSERT, so the object's class decides between types
        // 8 and 7.
        const bool multiple = kitCast<OdDbMInsertBlock>(out.e) != nullptr;
        *type = multiple ? 8 : 7;
        d.bd3(dwgScopePoint(s, 10));
        const DwgPoint3 sc{s.real(41, 1), s.real(42, 1), s.real(43, 1)};
        if (!out.r2000()) {
            d.bd3(sc);
        } else if (sc.x == 1 && sc.y == 1 && sc.z == 1) {
            d.bb(3);
        } else if (sc.x == 1) {
            d.bb(1);
            d.dd(sc.y, 1);
            d.dd(sc.z, 1);
        } else if (sc.x == sc.y && sc.x == sc.z) {
            d.bb(2);
            d.rd(sc.x);
        } else {
            d.bb(0);
            d.rd(sc.x);
            d.dd(sc.y, sc.x);
            d.dd(sc.z, sc.x);
        }
        d.bd(dwg_basic_radians(s, 50));
        d.bd3(dwg_basic_normal(s));
        const bool attribs = out.seqend != 0;
        d.b(attribs);
        dwgWriteOwnedCount(out, attribs);
        if (multiple) {
            d.bs(static_cast<int>(s.integer(70, 1)));
            d.bs(static_cast<int>(s.integer(71, 1)));
            d.bd(s.real(44, 0));
            d.bd(s.real(45, 0));
        }
        out.hs.h(5, out.ctx.recordHandle("BLOCK_RECORD", s.text(2)));
        dwgWriteOwnedHandles(out, attribs, 4);
        return true;
    }
    return false;
}
