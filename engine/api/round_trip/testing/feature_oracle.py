#!/usr/bin/python3
"""The other programs' side of the feature matrix (feature_matrix_test):
drawings of one feature each, written by ezdxf at the DXF versions that
hold the feature, and ezdxf's verdict on what a conversion kept of them.

  feature_oracle.py make DIR       writes the drawings into DIR as
                                   FEATURE@VERSION.dxf and prints their names
  feature_oracle.py compare LIST   LIST holds lines "SOURCE OUTPUT TARGET"
                                   (OUTPUT a DXF file: the output itself, or
                                   another reader's DXF of it); prints for
                                   each "OK SOURCE TARGET" or "FAIL SOURCE
                                   TARGET: why"

A feature is kept when the output holds it as the source does, within a
millionth of the drawing's size: polyline widths (constant and per vertex),
the heights of 3D polylines and 3D faces with the faces' invisible edges,
splines as the same curve (a spline of fit points with its fit points; R12,
which has no SPLINE, as a polyline whose points lie on the curve and whose
chords stay within a thousandth of its size), line types by name with their
scale and line weight, true colours of lines and circles, gradients of
hatches (their colours, kind and angle).
"""
import math
import os
import sys

import ezdxf
from ezdxf.math import Vec3

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2018"]


def new(version):
    doc = ezdxf.new(version, setup=True)
    doc.units = ezdxf.units.MM
    return doc, doc.modelspace()


# ---- the drawings ----

def make_width_constant(version):
    doc, msp = new(version)
    if version == "R12":
        msp.add_polyline2d([(0, 0), (40, 0), (40, 40)],
                           dxfattribs={"default_start_width": 0.5, "default_end_width": 0.5})
    else:
        msp.add_lwpolyline([(0, 0), (40, 0, 0, 0, 0.5), (40, 40)], format="xyseb",
                           dxfattribs={"const_width": 0.5})
        msp.add_polyline2d([(0, 60), (40, 60), (40, 100)],
                           dxfattribs={"default_start_width": 1.5, "default_end_width": 1.5})
    return doc


def make_width_vertex(version):
    doc, msp = new(version)
    if version != "R12":
        msp.add_lwpolyline([(0, 0, 1, 2, 0), (40, 0, 0, 3, 0), (40, 40, 0, 0, 0)], format="xyseb")
    p = msp.add_polyline2d([(0, 60), (40, 60), (40, 100)])
    p.vertices[0].dxf.start_width = 1
    p.vertices[0].dxf.end_width = 2
    p.vertices[1].dxf.end_width = 0.5
    return doc


def make_polyline3d(version):
    doc, msp = new(version)
    msp.add_polyline3d([(0, 0, 0), (10, 10, 10), (20, 0, 30), (40, 5, -7.5)])
    return doc


def make_face3d(version):
    doc, msp = new(version)
    msp.add_3dface([(0, 0, 0), (30, 0, 0), (30, 30, 10), (0, 30, 0)], dxfattribs={"invisible": 2})
    msp.add_3dface([(50, 0, 5), (80, 0, 5), (65, 20, 15)], dxfattribs={"invisible": 4 | 8})
    return doc


def make_spline_control(version):
    if version == "R12":
        return None
    doc, msp = new(version)
    # An open clamped cubic spline of six control points with knots that are
    # not uniform, and a quadratic one.
    msp.add_open_spline([(0, 0), (10, 30), (30, 35), (50, 0), (70, 10), (90, 40)], degree=3,
                            knots=[0, 0, 0, 0, 1, 3, 4, 4, 4, 4])
    msp.add_open_spline([(0, 60), (20, 90), (40, 60), (60, 90)], degree=2)
    return doc


def make_spline_fit(version):
    if version == "R12":
        return None
    doc, msp = new(version)
    msp.add_spline([(0, 0), (20, 30), (50, 10), (80, 40)])
    return doc


def make_linetype(version):
    doc, msp = new(version)
    # HIDDEN is of DASHED's family: both are kept apart by name.
    doc.linetypes.add("HIDDEN", pattern=[9.525, 6.35, -3.175], description="Hidden __ __ __")
    msp.add_line((0, 0), (100, 0), dxfattribs={"linetype": "DASHED"})
    scaled = {"linetype": "DASHDOT"}
    if version != "R12":
        scaled["ltscale"] = 2.5
    msp.add_line((0, 10), (100, 10), dxfattribs=scaled)
    msp.add_line((0, 20), (100, 20), dxfattribs={"linetype": "HIDDEN"})
    if version != "R12":
        msp.add_line((0, 30), (100, 30), dxfattribs={"lineweight": 50})
        msp.add_circle((50, 60), 20, dxfattribs={"linetype": "DASHED", "ltscale": 0.5, "lineweight": 25})
    return doc


# True colours came with R2004.
def make_color_true_line(version):
    if version == "R12" or version < "R2004":
        return None
    doc, msp = new(version)
    line = msp.add_line((0, 0), (100, 50))
    line.rgb = (18, 52, 86)
    return doc


def make_color_true_circle(version):
    if version == "R12" or version < "R2004":
        return None
    doc, msp = new(version)
    c = msp.add_circle((50, 50), 20)
    c.rgb = (200, 100, 50)
    a = msp.add_arc((50, 50), 30, 10, 100)
    a.rgb = (1, 2, 3)
    p = msp.add_lwpolyline([(0, 0), (20, 0), (20, 20)])
    p.rgb = (250, 128, 0)
    return doc


def make_gradient(version):
    if version == "R12" or version < "R2004":
        return None
    doc, msp = new(version)
    h = msp.add_hatch()
    h.set_gradient((255, 0, 0), (0, 0, 255), rotation=30)
    h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)], is_closed=True)
    return doc


FEATURES = {
    "width_constant": make_width_constant,
    "width_vertex": make_width_vertex,
    "polyline3d": make_polyline3d,
    "face3d": make_face3d,
    "spline_control": make_spline_control,
    "spline_fit": make_spline_fit,
    "linetype": make_linetype,
    "color_true_line": make_color_true_line,
    "color_true_circle": make_color_true_circle,
    "gradient": make_gradient,
}


def make(folder):
    os.makedirs(folder, exist_ok=True)
    for name, maker in FEATURES.items():
        for version in VERSIONS:
            doc = maker(version)
            if doc is None:
                continue
            path = os.path.join(folder, "%s@%s.dxf" % (name, version))
            doc.saveas(path)
            print(path)


# ---- reading ----

def extents(doc):
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    for e in doc.modelspace():
        for p in points_of(e):
            for i in range(3):
                lo[i] = min(lo[i], p[i])
                hi[i] = max(hi[i], p[i])
    if lo[0] == math.inf:
        return 1.0
    return max(max(hi[i] - lo[i] for i in range(3)), 1e-9)


def points_of(e):
    t = e.dxftype()
    if t == "LINE":
        return [e.dxf.start, e.dxf.end]
    if t in ("CIRCLE", "ARC"):
        c, r = Vec3(e.dxf.center), e.dxf.radius
        return [c - (r, r, 0), c + (r, r, 0)]
    if t == "LWPOLYLINE":
        return [Vec3(x, y, 0) for x, y in e.get_points("xy")]
    if t == "POLYLINE":
        return [Vec3(v.dxf.location) for v in e.vertices]
    if t == "3DFACE":
        return [Vec3(e.dxf.get(k)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
    if t == "SPLINE":
        return list(e.control_points) + list(e.fit_points)
    if t == "HATCH":
        out = []
        for path in e.paths:
            if hasattr(path, "vertices"):
                out += [Vec3(v[0], v[1], 0) for v in path.vertices]
        return out
    return []


def of_type(doc, *types):
    return [e for e in doc.modelspace() if e.dxftype() in types]


def near(a, b, tol):
    return Vec3(a).distance(Vec3(b)) <= tol


class Verdict(Exception):
    pass


def need(ok, why):
    if not ok:
        raise Verdict(why)


def plane_polylines(doc):
    """The 2D polylines as lists of (x, y, start width, end width, bulge)
    and their closed flag, by their first point."""
    out = []
    for e in doc.modelspace():
        if e.dxftype() == "LWPOLYLINE":
            cw = e.dxf.get("const_width", 0)
            vs = []
            for x, y, s, w, b in e.get_points("xyseb"):
                if s == 0 and w == 0:
                    s = w = cw
                vs.append((x, y, s, w, b))
            out.append((vs, e.closed))
        elif e.dxftype() == "POLYLINE" and not e.is_3d_polyline and not e.is_poly_face_mesh \
                and not e.is_polygon_mesh:
            ds, de = e.dxf.get("default_start_width", 0), e.dxf.get("default_end_width", 0)
            vs = []
            for v in e.vertices:
                if v.dxf.flags & 16:  # a spline's frame
                    continue
                s = v.dxf.get("start_width", ds) if v.dxf.hasattr("start_width") else ds
                w = v.dxf.get("end_width", de) if v.dxf.hasattr("end_width") else de
                vs.append((v.dxf.location[0], v.dxf.location[1], s, w, v.dxf.get("bulge", 0)))
            out.append((vs, e.is_closed))
    return out


def compare_widths(src, out, tol):
    a, b = plane_polylines(src), plane_polylines(out)
    need(len(b) == len(a), "%d polylines, not %d" % (len(b), len(a)))
    for vs, closed in a:
        match = [p for p in b if p[0] and near(p[0][0][:2] + (0,), vs[0][:2] + (0,), tol)]
        need(match, "no polyline starts at %.6g,%.6g" % vs[0][:2])
        ws, wclosed = match[0]
        need(len(ws) == len(vs), "%d vertices, not %d" % (len(ws), len(vs)))
        need(wclosed == closed, "closed %s, not %s" % (wclosed, closed))
        for (x, y, s, w, g), (x2, y2, s2, w2, g2) in zip(vs, ws):
            need(near((x, y, 0), (x2, y2, 0), tol), "vertex %.6g,%.6g at %.6g,%.6g" % (x, y, x2, y2))
            need(abs(s - s2) <= tol and abs(w - w2) <= tol,
                 "widths %.6g,%.6g at %.6g,%.6g, not %.6g,%.6g" % (s2, w2, x, y, s, w))
            need(abs(g - g2) <= 1e-9, "bulge %.6g, not %.6g" % (g2, g))


def compare_polyline3d(src, out, tol):
    a = [e for e in of_type(src, "POLYLINE") if e.is_3d_polyline]
    b = [e for e in of_type(out, "POLYLINE") if e.is_3d_polyline]
    need(len(b) == len(a), "%d 3D polylines, not %d" % (len(b), len(a)))
    for p, q in zip(a, b):
        pv, qv = [v.dxf.location for v in p.vertices], [v.dxf.location for v in q.vertices]
        need(len(pv) == len(qv), "%d vertices, not %d" % (len(qv), len(pv)))
        for u, v in zip(pv, qv):
            need(near(u, v, tol), "vertex %s at %s" % (tuple(u), tuple(v)))


def compare_face3d(src, out, tol):
    a, b = of_type(src, "3DFACE"), of_type(out, "3DFACE")
    need(len(b) == len(a), "%d 3D faces, not %d" % (len(b), len(a)))
    for f in a:
        first = f.dxf.vtx0
        match = [g for g in b if near(g.dxf.vtx0, first, tol)]
        need(match, "no face at %s" % (tuple(first),))
        g = match[0]
        for k in ("vtx0", "vtx1", "vtx2", "vtx3"):
            need(near(f.dxf.get(k), g.dxf.get(k), tol), "%s %s, not %s" % (k, tuple(g.dxf.get(k)), tuple(f.dxf.get(k))))
        need(f.dxf.get("invisible", 0) == g.dxf.get("invisible", 0),
             "invisible edges %d, not %d" % (g.dxf.get("invisible", 0), f.dxf.get("invisible", 0)))


def distance_to_curve(p, tool, dense):
    """The distance of a point to the curve: from the nearest of the dense
    points, refined by Newton's steps on the curve's parameter."""
    best = min(range(len(dense)), key=lambda i: p.distance(dense[i][1]))
    t0, t1 = dense[0][0], dense[-1][0]
    t = dense[best][0]
    for _ in range(30):
        q, d1, d2 = (Vec3(v) for v in tool.derivative(t, n=2))
        r = q - p
        f = r.dot(d1)
        g = d1.dot(d1) + r.dot(d2)
        if g <= 0:
            break
        step = f / g
        t = min(max(t - step, t0), t1)
        if abs(step) < 1e-14 * max(1.0, abs(t1 - t0)):
            break
    return min(p.distance(Vec3(tool.point(t))), p.distance(dense[best][1]))


def dense_of(tool, count=1000):
    t0, t1 = tool.knots()[tool.degree], tool.knots()[-tool.degree - 1]
    return [(t0 + (t1 - t0) * i / count, Vec3(tool.point(t0 + (t1 - t0) * i / count))) for i in range(count + 1)]


def same_curve(a, b, tol):
    """Every point of each curve lies within tol of the other."""
    ta, tb = a.construction_tool(), b.construction_tool()
    da, db = dense_of(ta), dense_of(tb)
    for _, p in db[::20]:
        d = distance_to_curve(p, ta, da)
        if d > tol:
            return "a point %.6g,%.6g lies %.3g off the source's curve" % (p.x, p.y, d)
    for _, p in da[::20]:
        d = distance_to_curve(p, tb, db)
        if d > tol:
            return "the source's point %.6g,%.6g lies %.3g off the curve" % (p.x, p.y, d)
    return None


def polyline_follows(spline, poly, size, tol):
    """The polyline's points lie on the curve, its ends on the curve's ends
    and its chords within a thousandth of the drawing's size of it."""
    tool = spline.construction_tool()
    dense = dense_of(tool)
    pts = [Vec3(v.dxf.location) for v in poly.vertices] if poly.dxftype() == "POLYLINE" else \
        [Vec3(x, y, 0) for x, y in poly.get_points("xy")]
    need(len(pts) >= 8, "only %d points" % len(pts))
    need(near(pts[0], dense[0][1], tol) and near(pts[-1], dense[-1][1], tol), "its ends are not the curve's")
    for p in pts:
        d = distance_to_curve(p, tool, dense)
        need(d <= tol, "a point %.6g,%.6g lies %.3g off the curve" % (p.x, p.y, d))
    for _, p in dense[::10]:
        d = min(segment_distance(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1))
        need(d <= 1e-3 * size, "the curve runs %.3g from the polyline" % d)


def segment_distance(p, a, b):
    ab = b - a
    length = ab.magnitude
    if length == 0:
        return p.distance(a)
    t = max(0.0, min(1.0, (p - a).dot(ab) / (length * length)))
    return p.distance(a + ab * t)


def compare_spline(src, out, tol, target):
    a = of_type(src, "SPLINE")
    if target in ("dxf-R12", "dwg-R12"):
        polys = of_type(out, "POLYLINE", "LWPOLYLINE")
        need(len(polys) == len(a), "%d polylines, not %d" % (len(polys), len(a)))
        size = extents(src)
        for s in a:
            start = Vec3(s.construction_tool().point(s.construction_tool().knots()[s.dxf.degree])) \
                if s.control_point_count() else Vec3(s.fit_points[0])
            match = [p for p in polys if near(points_of(p)[0], start, tol)]
            need(match, "no polyline starts at %.6g,%.6g" % (start.x, start.y))
            if s.control_point_count():
                polyline_follows(s, match[0], size, tol)
            else:
                pts = [Vec3(q) for q in points_of(match[0])]
                for f in s.fit_points:
                    need(any(near(f, q, tol) for q in pts), "no point at the fit point %s" % (tuple(f),))
        return
    b = of_type(out, "SPLINE")
    need(len(b) == len(a), "%d splines, not %d" % (len(b), len(a)))
    for s in a:
        if s.control_point_count() == 0:
            # Given by its fit points: those come back (each program fits its
            # own curve through them, as for the source).
            match = [t for t in b if t.fit_point_count() == s.fit_point_count() and
                     all(near(u, v, tol) for u, v in zip(s.fit_points, t.fit_points))]
            need(match, "no spline through the fit points %s" % [tuple(p) for p in s.fit_points])
            continue
        whys = []
        for t in b:
            if t.control_point_count() == 0:
                whys.append("a spline without control points")
                continue
            why = same_curve(s, t, tol)
            if why is None:
                break
            whys.append(why)
        else:
            raise Verdict("no spline of the source's curve (%s)" % "; ".join(whys))


def linetype_pattern(doc, name):
    if not name or name not in doc.linetypes:
        return None
    lt = doc.linetypes.get(name)
    return [t.value for t in lt.pattern_tags.tags if t.code == 49]


def resolved_linetype(doc, e):
    """The entity's line type, its layer's for one by layer (a colour and a
    line type by layer are another matter: they follow the export's
    by-layer settings)."""
    name = e.dxf.get("linetype", "BYLAYER")
    if name.upper() == "BYLAYER" and e.dxf.layer in doc.layers:
        name = doc.layers.get(e.dxf.layer).dxf.get("linetype", "Continuous")
    return name


def compare_linetype(src, out, tol):
    a, b = of_type(src, "LINE", "CIRCLE"), of_type(out, "LINE", "CIRCLE")
    need(len(b) == len(a), "%d lines and circles, not %d" % (len(b), len(a)))
    for e in a:
        first = points_of(e)[0]
        match = [g for g in b if g.dxftype() == e.dxftype() and near(points_of(g)[0], first, tol)]
        need(match, "no %s at %s" % (e.dxftype(), tuple(first)))
        g = match[0]
        want, got = resolved_linetype(src, e), resolved_linetype(out, g)
        need(want.upper() == got.upper(), "line type %s, not %s" % (got, want))
        need(linetype_pattern(out, got) is not None or got.upper() in ("BYLAYER", "BYBLOCK", "CONTINUOUS"),
             "no line type %s in the table" % got)
        ws, wg = e.dxf.get("ltscale", 1.0), g.dxf.get("ltscale", 1.0)
        need(abs(ws - wg) <= 1e-9, "line type scale %.6g, not %.6g" % (wg, ws))
        ls, lg = e.dxf.get("lineweight", -1), g.dxf.get("lineweight", -1)
        need(ls == lg, "line weight %d, not %d" % (lg, ls))


def compare_color_true(src, out, tol):
    a = [e for e in src.modelspace() if e.dxftype() in ("LINE", "CIRCLE", "ARC", "LWPOLYLINE")]
    b = [e for e in out.modelspace() if e.dxftype() in ("LINE", "CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE")]
    need(len(b) == len(a), "%d figures, not %d" % (len(b), len(a)))
    for e in a:
        first = points_of(e)[0]
        kinds = ("LWPOLYLINE", "POLYLINE") if e.dxftype() == "LWPOLYLINE" else (e.dxftype(),)
        match = [g for g in b if g.dxftype() in kinds and near(points_of(g)[0], first, tol)]
        need(match, "no %s at %s" % (e.dxftype(), tuple(first)))
        g = match[0]
        need(g.dxf.hasattr("true_color"), "the %s has no true colour (colour %d)" % (e.dxftype(), g.dxf.get("color", 256)))
        need(g.dxf.true_color == e.dxf.true_color,
             "the %s's true colour %06x, not %06x" % (e.dxftype(), g.dxf.true_color, e.dxf.true_color))


def compare_gradient(src, out, tol):
    a, b = of_type(src, "HATCH"), of_type(out, "HATCH")
    need(len(b) >= len(a), "%d hatches, not %d" % (len(b), len(a)))
    for h in a:
        match = [g for g in b if g.has_gradient_data]
        need(match, "no hatch with a gradient")
        g = match[0].gradient
        s = h.gradient
        need(tuple(g.color1) == tuple(s.color1) and tuple(g.color2) == tuple(s.color2),
             "colours %s %s, not %s %s" % (tuple(g.color1), tuple(g.color2), tuple(s.color1), tuple(s.color2)))
        need(g.name.upper() == s.name.upper(), "gradient %s, not %s" % (g.name, s.name))
        need(abs(g.rotation - s.rotation) <= 1e-6, "rotation %.6g, not %.6g" % (g.rotation, s.rotation))
        pa = sorted((round(p[0], 6), round(p[1], 6)) for p in points_of(h))
        pb = sorted((round(p[0], 6), round(p[1], 6)) for p in points_of(match[0]))
        need(len(pa) == len(pb) and all(near((x, y, 0), (u, v, 0), tol) for (x, y), (u, v) in zip(pa, pb)),
             "boundary %s, not %s" % (pb, pa))


COMPARE = {
    "width_constant": compare_widths,
    "width_vertex": compare_widths,
    "polyline3d": compare_polyline3d,
    "face3d": compare_face3d,
    "linetype": compare_linetype,
    "color_true_line": compare_color_true,
    "color_true_circle": compare_color_true,
    "gradient": compare_gradient,
}


def compare_one(source, output, target):
    name = os.path.basename(source).split("@")[0]
    src = ezdxf.readfile(source)
    out = ezdxf.readfile(output)
    tol = 1e-6 * extents(src)
    if name.startswith("spline"):
        compare_spline(src, out, tol, target)
    else:
        COMPARE[name](src, out, tol)


def compare(listing):
    for line in open(listing, encoding="utf-8"):
        parts = line.split()
        if len(parts) != 3:
            continue
        source, output, target = parts
        try:
            compare_one(source, output, target)
            print("OK %s %s" % (source, target))
        except Verdict as v:
            print("FAIL %s %s: %s" % (source, target, v))
        except Exception as e:  # the file did not load, or holds nothing of it
            print("FAIL %s %s: %s %s" % (source, target, type(e).__name__, e))
        sys.stdout.flush()
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "compare":
        return compare(sys.argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
