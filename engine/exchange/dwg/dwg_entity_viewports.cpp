// Viewports of paper space and raster images of DWG files.
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"

namespace {

// Converts viewports and raster images between DWG entity records and the DXF groups the kit
// keeps. The bits carry no field tags, so a writer must put its values in exactly the order, and
// under the same version tests, in which its reader takes them. The readers first pull the values
// and handles into locals and then emit the groups, whose order differs from the record's. The
// writers look the groups up by code in the entity's subclass scope and fall back on defaults for
// absent ones. Data bits go to one stream and handles to another, each with its own order to keep.
constexpr double kDwgViewportsPi = 3.14159265358979323846;

// The y value sits ten codes above the x, so code 14 reads groups 14 and 24. The default applies
// to each coordinate separately: a lone 14 still gets the default y.
DwgPoint2 dwg_viewports_xy(const DwgScope& s, int code, double def)
{
    return {s.real(code, def), s.real(code + 10, def)};
}

}  // namespace

void dwgReadViewport(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    in.o.dxf = "VIEWPORT";
    const DwgPoint3 c = r.bd3();
    const double w = r.bd();
    const double h = r.bd();
    in.marker(u"AcDbViewport");
    in.point(10, c);
    in.real(40, w);
    in.real(41, h);
    // Before R2000 the record gives only centre, width and height; 68 and 69 are filled with fixed
    // values and the view settings get no groups.
    if (!in.r2000()) {
        in.integer(68, 1);
        in.integer(69, 2);
        in.ref();  // the viewport entity header
        return;
    }
    const DwgPoint3 target = r.bd3();
    const DwgPoint3 dir = r.bd3();
    const double twist = r.bd();
    const double view_h = r.bd();
    const double lens = r.bd();
    const double front = r.bd();
    const double back = r.bd();
    const double snap_angle = r.bd();
    // Declarators of one declaration are initialised left to right, so these reads follow the
    // record. Reordering the names would swap the points.
    const DwgPoint2 view_c = r.rd2(), snap_base = r.rd2(), snap = r.rd2(), grid = r.rd2();
    const int zoom = r.bs();
    const int grid_major = in.r2007() ? r.bs() : 5;  // R2007: every how many grid lines a major one
    const size_t frozen = in.count(r.bl(), 0);
    // Each frozen layer takes a handle of at least one byte in the handle stream, so 80 bits left
    // allow at most 10. Checking here stops a damaged count before the loop that collects them.
    if (frozen > in.hs.bitsLeft() / 8) dwgFailDamaged("図形", "の数が正しくありません");
    const int status = r.bl();
    const OdString sheet = in.tv();
    const int render = r.rc();
    const int ucs_origin = r.b();
    const int ucs_per = r.b();
    const DwgPoint3 uo = r.bd3(), ux = r.bd3(), uy = r.bd3();
    const double ucs_elev = r.bd();
    const int ortho = r.bs();
    const int shade_plot = in.r2004() ? r.bs() : 0;
    if (in.r2007()) {
        // The lighting (default lighting, its kind, brightness, contrast,
        // ambient colour): not kept.
        r.b();
        r.rc();
        r.bd();
        r.bd();
        dwgReadColor2004(r);
    }
    std::vector<uint64_t> layers;
    for (size_t k = 0; k < frozen; ++k) layers.push_back(in.ref());
    const uint64_t clip = in.ref();
    if (!in.r2004()) in.ref();  // the viewport entity header (none from R2004 on)
    in.ref();  // named UCS
    in.ref();  // base UCS
    if (in.r2007())
        for (int k = 0; k < 4; ++k) in.ref();  // background, visual style, shade plot, sun
    // Bit 131072 of the status means the viewport is off. It becomes 68 = 0, while 90 keeps the
    // whole status.
    in.integer(68, (status & 131072) ? 0 : 1);
    in.integer(69, 2);
    in.point2(12, view_c.x, view_c.y);
    in.point2(13, snap_base.x, snap_base.y);
    in.point2(14, snap.x, snap.y);
    in.point2(15, grid.x, grid.y);
    in.point(16, dir);
    in.point(17, target);
    in.real(42, lens);
    in.real(43, front);
    in.real(44, back);
    in.real(45, view_h);
    in.degrees(50, snap_angle);
    in.degrees(51, twist);
    in.integer(72, zoom);
    // 5 is also what the writer assumes when 61 is absent, so leaving it out loses nothing.
    if (grid_major != 5) in.integer(61, grid_major);
    for (uint64_t l : layers) in.handle(331, l);
    in.integer(90, status);
    in.handle(340, clip);
    in.text(1, sheet);
    in.integer(281, render);
    in.integer(71, ucs_per);
    in.integer(74, ucs_origin);
    in.point(110, uo);
    in.point(111, ux);
    in.point(112, uy);
    in.integer(79, ortho);
    in.real(146, ucs_elev);
    if (in.r2004()) in.integer(170, shade_plot);
}

void dwgWriteViewport(DwgEntityOut& out)
{
    const DwgScope s = out.sc(u"AcDbViewport");
    DwgBitWriter& d = out.d;
    d.bd3(dwgScopePoint(s, 10));
    d.bd(s.real(40, 0));
    d.bd(s.real(41, 0));
    // The older record ends after the size, with one null handle for the viewport entity header.
    if (!out.r2000()) {
        out.hs.h(5, 0);
        return;
    }
    d.bd3(dwgScopePoint(s, 17));
    d.bd3(s.has(16) ? dwgScopePoint(s, 16) : DwgPoint3{0, 0, 1});
    // The groups hold degrees and the record radians: 90 becomes about 1.5708.
    d.bd(s.real(51, 0) * kDwgViewportsPi / 180);
    d.bd(s.real(45, 1));
    d.bd(s.real(42, 50));
    d.bd(s.real(43, 0));
    d.bd(s.real(44, 0));
    d.bd(s.real(50, 0) * kDwgViewportsPi / 180);
    d.rd2(dwg_viewports_xy(s, 12, 0));
    d.rd2(dwg_viewports_xy(s, 13, 0));
    d.rd2(dwg_viewports_xy(s, 14, 10));
    d.rd2(dwg_viewports_xy(s, 15, 10));
    d.bs(static_cast<int>(s.integer(72, 1000)));
    if (out.r2007()) d.bs(static_cast<int>(s.integer(61, 5)));
    std::vector<uint64_t> layers;
    // Handles that come back as 0 are dropped before the count is written, because the count must
    // equal the handles put out further down. Three 331 groups with one dropped give a count of 2.
    for (int k = 0; s.find(331, k); ++k)
        if (const uint64_t h = out.held(s, 331, k)) layers.push_back(h);
    d.bl(static_cast<int32_t>(layers.size()));
    int status = static_cast<int>(s.integer(90, 32864));
    // With no 90 and a 68 of 0, the status is 32864 + 131072 = 163936.
    if (s.integer(68, 1) == 0) status |= 131072;
    d.bl(status);
    d.tv(out.enc(s.text(1)));
    d.rc(static_cast<uint8_t>(s.integer(281, 0)));
    d.b(s.integer(74, 0) != 0);
    d.b(s.integer(71, 1) != 0);
    d.bd3(dwgScopePoint(s, 110));
    d.bd3(s.has(111) ? dwgScopePoint(s, 111) : DwgPoint3{1, 0, 0});
    d.bd3(s.has(112) ? dwgScopePoint(s, 112) : DwgPoint3{0, 1, 0});
    d.bd(s.real(146, 0));
    d.bs(static_cast<int>(s.integer(79, 0)));
    if (out.r2004()) d.bs(static_cast<int>(s.integer(170, 0)));
    // The reader drops the lighting, so these fixed values are written whatever the source file
    // held.
    if (out.r2007()) {
        d.b(1);     // default lighting
        d.rc(1);    // of one distant light
        d.bd(0);    // brightness
        d.bd(0);    // contrast
        DwgColor ambient;
        ambient.index = 250;
        dwgWriteColor2004(d, ambient);
    }
    // The frozen layers: soft pointers from R2004 on.
    for (uint64_t h : layers) out.hs.h(out.r2004() ? 4 : 5, h);
    out.hs.h(5, out.held(s, 340));
    if (!out.r2004()) out.hs.h(5, 0);  // the viewport entity header
    // Named UCS and base UCS, both null. The reader discards them too, so such references do not
    // survive reading and writing.
    out.hs.h(5, 0);
    out.hs.h(5, 0);
    if (out.r2007()) {
        // Background, visual style, shade plot, sun: none.
        out.hs.h(4, 0);
        out.hs.h(5, 0);
        out.hs.h(4, 0);
        out.hs.h(3, 0);
    }
}

void dwgReadImage(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    in.o.dxf = "IMAGE";
    const int version = r.bl();
    const DwgPoint3 p = r.bd3(), u = r.bd3(), v = r.bd3();
    const DwgPoint2 size = r.rd2();
    const int display = r.bs();
    const int clip = r.b();
    const int bright = r.rc(), contrast = r.rc(), fade = r.rc();
    const int clip_type = r.bs();
    // Clip type 1 is a rectangle of two opposite corners, and its record stores no vertex count.
    // Other types store one; 128 is the bits of a vertex, two raw doubles.
    size_t verts = 2;
    if (clip_type != 1) verts = in.count(r.bl(), 128);
    std::vector<DwgPoint2> vs(verts);
    for (DwgPoint2& q : vs) q = r.rd2();
    const uint64_t def = in.ref();
    const uint64_t reactor = in.ref();
    in.marker(u"AcDbRasterImage");
    in.integer(90, version);
    in.point(10, p);
    in.point(11, u);
    in.point(12, v);
    in.point2(13, size.x, size.y);
    in.handle(340, def);
    in.integer(70, display);
    in.integer(280, clip);
    in.integer(281, bright);
    in.integer(282, contrast);
    in.integer(283, fade);
    in.handle(360, reactor);
    in.integer(71, clip_type);
    // Emitted for a rectangle too, as 2, although its record has no count.
    in.integer(91, static_cast<int64_t>(verts));
    for (const DwgPoint2& q : vs) in.point2(14, q.x, q.y);
}

void dwgWriteImage(DwgEntityOut& out)
{
    const DwgScope s = out.sc(u"AcDbRasterImage");
    DwgBitWriter& d = out.d;
    d.bl(static_cast<int32_t>(s.integer(90, 0)));
    d.bd3(dwgScopePoint(s, 10));
    d.bd3(dwgScopePoint(s, 11));
    d.bd3(dwgScopePoint(s, 12));
    d.rd2(dwg_viewports_xy(s, 13, 1));
    d.bs(static_cast<int>(s.integer(70, 7)));
    d.b(s.integer(280, 0) != 0);
    d.rc(static_cast<uint8_t>(s.integer(281, 50)));
    d.rc(static_cast<uint8_t>(s.integer(282, 50)));
    d.rc(static_cast<uint8_t>(s.integer(283, 0)));
    std::vector<DwgPoint2> vs;
    for (int k = 0; s.find(14, k); ++k) {
        const DwgPoint3 q = dwgScopePoint(s, 14, k);
        vs.push_back({q.x, q.y});
    }
    int clip_type = static_cast<int>(s.integer(71, 1));
    // A rectangle must have exactly two vertices, since no count tells the reader otherwise. Four
    // vertices under type 1 turn it into type 2 with a count of 4; none or one keep type 1 and get
    // the default corners below.
    if (clip_type == 1 && vs.size() != 2) clip_type = vs.size() > 2 ? 2 : 1;
    if (clip_type == 1 && vs.size() != 2) vs = {{-0.5, -0.5}, {0.5, 0.5}};
    d.bs(clip_type);
    if (clip_type != 1) d.bl(static_cast<int32_t>(vs.size()));
    for (const DwgPoint2& q : vs) d.rd2(q);
    out.hs.h(5, out.held(s, 340));
    const uint64_t reactor = out.held(s, 360);
    // An image without a usable 360 gets a reactor handle from the context, asked for by the
    // image's own handle. Code 3 marks it as hard-owned, whereas the definition above is only
    // pointed to with code 5.
    out.hs.h(3, reactor ? reactor : out.ctx.madeImageReactor(out.e->handle()));
}
