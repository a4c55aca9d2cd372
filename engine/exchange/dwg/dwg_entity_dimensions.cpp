// Dimensions of the seven kinds and leaders of DWG files.  The kind and
// the flags of a dimension's 70 group come from the record's type and
// flag byte; its overrides ride in the extended data as in DXF.
#include <vector>

#include "engine/exchange/dwg/dwg_entities.h"

namespace {

// The dimension writer multiplies degrees by this over 180, so a group 50 of 90 is stored as about
// 1.5708.
constexpr double kDwgDimensionsPi = 3.14159265358979323846;

// The DXF kind of each type (20 ordinate ... 26 diameter).
int dwg_dimensions_kind(int type)
{
    // Indexed by type - 20, so the caller must pass 20 to 26. For example type 22 gives kind 1 and
    // type 26 gives kind 3.
    static const int kKinds[] = {6, 0, 1, 5, 2, 4, 3};
    return kKinds[type - 20];
}

int dwg_dimensions_type(int kind)
{
    static const int kTypes[] = {21, 22, 24, 26, 25, 23, 20};
    // The mask keeps the kind and drops the 32, 64 and 128 flags: 161 (128 + 32 + 1) gives 1 and
    // so type 22. The value 7 has no entry and falls back to type 21.
    const int k = kind & 7;
    return kTypes[k < 7 ? k : 0];
}

// A missing 210 means the extrusion is the world Z axis, as DXF files leave it out in that case.
DwgPoint3 dwg_dimensions_normal(const DwgScope& s) { return s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1}; }

}  // namespace

// Reads the whole record into locals first and emits the groups afterwards, because the two orders
// differ. The fields have no tags and vary in length, so a read that is skipped, added or moved
// shifts everything after it. dwgWriteDimension must keep the same field order.
void dwgReadDimension(DwgEntityIn& in, int type)
{
    DwgBitReader& r = in.r;
    in.o.dxf = "DIMENSION";
    const DwgPoint3 n = r.bd3();
    const DwgPoint2 mid = r.rd2();
    // The elevation is stored apart from the 2D text point. It completes group 11 and also the 2D
    // arc point of group 16.
    const double z = r.bd();
    const int flags = r.rc();
    const OdString user_text = in.tv();
    const double text_rotation = r.bd();
    const double horizontal = r.bd();
    r.bd3();  // the block's insertion scale
    r.bd();   // and rotation
    // These values stand when the release lacks the fields. The writer uses the same defaults for
    // absent groups.
    int attachment = 5, spacing_style = 1;
    double spacing = 1, measurement = 0;
    if (in.r2000()) {
        attachment = r.bs();
        spacing_style = r.bs();
        spacing = r.bd();
        measurement = r.bd();
    }
    // R2007: an unknown bit and whether the arrows are flipped.
    bool flip1 = false, flip2 = false;
    if (in.r2007()) {
        r.b();
        flip1 = r.b();
        flip2 = r.b();
    }
    const DwgPoint2 clone = r.rd2();
    DwgPoint3 p10, p13, p14, p15;
    DwgPoint2 p16;
    double oblique = 0, rotation = 0, leader = 0;
    int ordinate_flags = 0;
    // The place of p10 depends on the type: first for 20, 23 and 25, last for 21, 22 and 24, and
    // between p15 and the leader length for 26.
    switch (type) {
    case 20:
        p10 = r.bd3();
        p13 = r.bd3();
        p14 = r.bd3();
        ordinate_flags = r.rc();
        break;
    case 21:
    case 22:
        p13 = r.bd3();
        p14 = r.bd3();
        p10 = r.bd3();
        oblique = r.bd();
        // The rotation is in the record of type 21 but not of 22; reading it for both would
        // misplace the handles and fields that follow.
        if (type == 21) rotation = r.bd();
        break;
    case 23:
        p10 = r.bd3();
        p13 = r.bd3();
        p14 = r.bd3();
        p15 = r.bd3();
        break;
    case 24:
        p16 = r.rd2();
        p13 = r.bd3();
        p14 = r.bd3();
        p15 = r.bd3();
        p10 = r.bd3();
        break;
    case 25:
        p10 = r.bd3();
        p15 = r.bd3();
        leader = r.bd();
        break;
    default:
        p15 = r.bd3();
        p10 = r.bd3();
        leader = r.bd();
        break;
    }
    // The style handle precedes the block handle, although the block's group 2 is emitted long
    // before the style's group 3.
    const uint64_t style = in.ref();
    const uint64_t block = in.ref();
    // Builds group 70 from the type and the flag byte. Bit 1 is inverted: when it is clear, 128 is
    // set. Type 22 with flags 2 gives 1 + 32 + 128 = 161.
    int kind = dwg_dimensions_kind(type);
    if (flags & 2) kind |= 32;
    if (!(flags & 1)) kind |= 128;
    if (type == 20 && (ordinate_flags & 1)) kind |= 64;
    in.marker(u"AcDbDimension");
    in.name(2, block, "BLOCK_RECORD");
    in.point(10, p10);
    in.point(11, {mid.x, mid.y, z});
    if (clone.x != 0 || clone.y != 0) in.point(12, {clone.x, clone.y, 0});
    in.integer(70, kind);
    if (in.r2000()) {
        in.integer(71, attachment);
        // Spacing values equal to the default are left out; the writer puts 1 back when it finds
        // no 72 or 41.
        if (spacing_style != 1) in.integer(72, spacing_style);
        if (spacing != 1) in.real(41, spacing);
        in.real(42, measurement);
    }
    if (flip1) in.integer(74, 1);
    if (flip2) in.integer(75, 1);
    in.text(1, user_text);
    if (text_rotation != 0) in.degrees(53, text_rotation);
    if (horizontal != 0) in.degrees(51, horizontal);
    in.normal(n);
    in.name(3, style, "DIMSTYLE");
    switch (type) {
    case 20:
        in.marker(u"AcDbOrdinateDimension");
        in.point(13, p13);
        in.point(14, p14);
        break;
    case 21:
    case 22:
        in.marker(u"AcDbAlignedDimension");
        in.point(13, p13);
        in.point(14, p14);
        // The rotation goes before the AcDbRotatedDimension marker, since the writer looks for
        // group 50 in the AcDbAlignedDimension scope.
        if (type == 21) in.degrees(50, rotation);
        if (oblique != 0) in.degrees(52, oblique);
        if (type == 21) in.marker(u"AcDbRotatedDimension");
        break;
    case 23:
        in.marker(u"AcDb3PointAngularDimension");
        in.point(13, p13);
        in.point(14, p14);
        in.point(15, p15);
        break;
    case 24:
        in.marker(u"AcDb2LineAngularDimension");
        in.point(13, p13);
        in.point(14, p14);
        in.point(15, p15);
        in.point(16, {p16.x, p16.y, z});
        break;
    case 25:
        in.marker(u"AcDbRadialDimension");
        in.point(15, p15);
        in.real(40, leader);
        break;
    default:
        in.marker(u"AcDbDiametricDimension");
        in.point(15, p15);
        in.real(40, leader);
        break;
    }
}

// Writes the common fields from the AcDbDimension scope, then the points from the scope of the
// dimension's own kind, except group 10, which is common to the kinds. The type is handed back
// through the pointer and also selects the layout below.
void dwgWriteDimension(DwgEntityOut& out, int* type)
{
    const DwgScope s = out.sc(u"AcDbDimension");
    DwgBitWriter& d = out.d;
    // Without a 70 group the kind is 0, which gives type 21.
    const int flags70 = static_cast<int>(s.integer(70, 0));
    *type = dwg_dimensions_type(flags70);
    const DwgPoint3 mid = dwgScopePoint(s, 11);
    d.bd3(dwg_dimensions_normal(s));
    d.rd2({mid.x, mid.y});
    d.bd(mid.z);
    // Undoes the reader's mapping: 70 = 161 gives 2, as 32 is set and 128 is set, while 70 = 0
    // gives 1.
    d.rc(static_cast<uint8_t>(((flags70 & 32) ? 2 : 0) | ((flags70 & 128) ? 0 : 1)));
    d.tv(out.enc(s.text(1)));
    d.bd(s.real(53, 0) * kDwgDimensionsPi / 180);
    d.bd(s.real(51, 0) * kDwgDimensionsPi / 180);
    // Unit scale and no rotation for the block; the reader skips both values.
    d.bd3({1, 1, 1});
    d.bd(0);
    if (out.r2000()) {
        d.bs(static_cast<int>(s.integer(71, 5)));
        d.bs(static_cast<int>(s.integer(72, 1)));
        d.bd(s.real(41, 1));
        d.bd(s.real(42, 0));
    }
    if (out.r2007()) {
        d.b(0);
        d.b(s.integer(74, 0) != 0);
        d.b(s.integer(75, 0) != 0);
    }
    const DwgPoint3 clone = dwgScopePoint(s, 12);
    d.rd2({clone.x, clone.y});
    const DwgPoint3 p10 = dwgScopePoint(s, 10);
    auto kind_scope = [&](const char16_t* m) { return out.sc(m); };
    switch (*type) {
    case 20: {
        const DwgScope k = kind_scope(u"AcDbOrdinateDimension");
        d.bd3(p10);
        d.bd3(dwgScopePoint(k, 13));
        d.bd3(dwgScopePoint(k, 14));
        // Bit 64 of group 70 travels in this separate byte, not in the flag byte above.
        d.rc((flags70 & 64) ? 1 : 0);
        break;
    }
    case 21:
    case 22: {
        const DwgScope k = kind_scope(u"AcDbAlignedDimension");
        d.bd3(dwgScopePoint(k, 13));
        d.bd3(dwgScopePoint(k, 14));
        d.bd3(p10);
        d.bd(k.real(52, 0) * kDwgDimensionsPi / 180);
        if (*type == 21) d.bd(k.real(50, 0) * kDwgDimensionsPi / 180);
        break;
    }
    case 23: {
        const DwgScope k = kind_scope(u"AcDb3PointAngularDimension");
        d.bd3(p10);
        d.bd3(dwgScopePoint(k, 13));
        d.bd3(dwgScopePoint(k, 14));
        d.bd3(dwgScopePoint(k, 15));
        break;
    }
    case 24: {
        const DwgScope k = kind_scope(u"AcDb2LineAngularDimension");
        const DwgPoint3 arc = dwgScopePoint(k, 16);
        // The z of group 16 has no field here. On reading, the point takes the elevation of the
        // text point instead.
        d.rd2({arc.x, arc.y});
        d.bd3(dwgScopePoint(k, 13));
        d.bd3(dwgScopePoint(k, 14));
        d.bd3(dwgScopePoint(k, 15));
        d.bd3(p10);
        break;
    }
    case 25: {
        const DwgScope k = kind_scope(u"AcDbRadialDimension");
        d.bd3(p10);
        d.bd3(dwgScopePoint(k, 15));
        d.bd(k.real(40, 0));
        break;
    }
    default: {
        const DwgScope k = kind_scope(u"AcDbDiametricDimension");
        // A diameter stores point 15 before point 10, the reverse of a radius.
        d.bd3(dwgScopePoint(k, 15));
        d.bd3(p10);
        d.bd(k.real(40, 0));
        break;
    }
    }
    OdString style = s.text(3);
    if (style.empty()) style = u"Standard";
    // The handles go to their own stream, style first and then block, in the order the reader
    // takes them.
    out.hs.h(5, out.ctx.recordHandle("DIMSTYLE", style));
    out.hs.h(5, out.ctx.recordHandle("BLOCK_RECORD", s.text(2)));
}

void dwgReadLeader(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    in.o.dxf = "LEADER";
    r.b();
    const int annotation_type = r.bs();
    const int path_type = r.bs();
    // A point is three bit doubles of at least two bits each, hence 6 as the smallest size of an
    // item. The count passes through this call before the vector is sized from it.
    const size_t points = in.count(r.bl(), 6);
    std::vector<DwgPoint3> pts(points);
    for (DwgPoint3& p : pts) p = r.bd3();
    r.bd3();  // the origin
    const DwgPoint3 n = r.bd3();
    const DwgPoint3 x = r.bd3();
    const DwgPoint3 offset = r.bd3();
    DwgPoint3 projection;
    if (!in.r13()) projection = r.bd3();
    if (!in.r2000()) r.bd();  // DIMGAP
    const double box_h = r.bd();
    const double box_w = r.bd();
    const int hook_dir = r.b();
    const int arrow = r.b();
    r.bs();  // the arrowhead's type
    // The -1 marks a colour that was not read, so group 77 is emitted just for the older layout,
    // which holds it.
    int by_block_color = -1, hook = 0;
    // The hook flag lies behind five more fields in the older layout. The values read without
    // being kept still have to be consumed to reach it.
    if (!in.r2000()) {
        r.bd();
        r.b();
        r.b();
        r.bs();
        by_block_color = r.bs();
        hook = r.b();
        r.b();
    } else {
        hook = r.b();
        r.b();
    }
    const uint64_t annotation = in.ref();
    const uint64_t style = in.ref();
    in.marker(u"AcDbLeader");
    in.name(3, style, "DIMSTYLE");
    in.integer(71, arrow);
    in.integer(72, path_type);
    in.integer(73, annotation_type);
    in.integer(74, hook_dir);
    in.integer(75, hook);
    in.real(40, box_h);
    in.real(41, box_w);
    in.integer(76, static_cast<int64_t>(points));
    for (const DwgPoint3& p : pts) in.point(10, p);
    if (by_block_color >= 0) in.integer(77, by_block_color);
    in.handle(340, annotation);
    in.normal(n);
    in.point(211, x);
    in.point(212, offset);
    in.point(213, projection);
}

void dwgWriteLeader(DwgEntityOut& out)
{
    const DwgScope s = out.sc(u"AcDbLeader");
    DwgBitWriter& d = out.d;
    // The vertices are counted from the 10 groups present; the count in group 76 is not consulted,
    // so the number written matches the points that follow.
    int points = 0;
    while (s.find(10, points)) ++points;
    d.b(0);
    d.bs(static_cast<int>(s.integer(73, 3)));
    d.bs(static_cast<int>(s.integer(72, 0)));
    d.bl(points);
    for (int k = 0; k < points; ++k) d.bd3(dwgScopePoint(s, 10, k));
    // The origin field repeats the first vertex, or takes a default point when there are no
    // vertices.
    d.bd3(points ? dwgScopePoint(s, 10, 0) : DwgPoint3{});
    d.bd3(s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1});
    d.bd3(s.has(211) ? dwgScopePoint(s, 211) : DwgPoint3{1, 0, 0});
    d.bd3(dwgScopePoint(s, 212));
    if (!out.r13()) d.bd3(dwgScopePoint(s, 213));
    // A fixed value for a field that the reader skips.
    if (!out.r2000()) d.bd(0.625);
    d.bd(s.real(40, 0));
    d.bd(s.real(41, 0));
    d.b(s.integer(74, 0) != 0);
    d.b(s.integer(71, 1) != 0);
    d.bs(0);
    if (!out.r2000()) {
        d.bd(0.18);
        d.b(0);
        d.b(0);
        d.bs(0);
        d.bs(static_cast<int>(s.integer(77, 0)));
        d.b(s.integer(75, 0) != 0);
        d.b(0);
    } else {
        d.b(s.integer(75, 0) != 0);
        d.b(0);
    }
    // The annotation's handle comes before the style's, as dwgReadLeader takes them in that order.
    out.hs.h(2, out.held(s, 340));
    OdString style = s.text(3);
    if (style.empty()) style = u"Standard";
    out.hs.h(5, out.ctx.recordHandle("DIMSTYLE", style));
}
