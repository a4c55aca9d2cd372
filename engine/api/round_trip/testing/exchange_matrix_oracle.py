#!/usr/bin/python3
"""The other programs' side of exchange_matrix_test: dimension points and
colours by block and by layer, through every version.

  exchange_matrix_oracle.py make VERSION DIR   writes one DXF drawing per
                                               feature at ezdxf's VERSION
                                               (R12 ... R2018) into DIR and
                                               prints their paths
  exchange_matrix_oracle.py check LIST         compares each result of LIST
                                               with its source and prints
                                               "ok RESULT" or "bad RESULT:
                                               why", one line each

A line of LIST is "SOURCE<tab>RESULT<tab>READER": READER "ezdxf" (RESULT a
DXF file: the engine's own, or the DXF of a Gyz file written again),
"libredwg" (LibreDWG's DXF of a DWG file) or "libdxfrw" (RESULT libdxfrw's
DXF of a DWG file, beside it RESULT.trace its debug trace, which names the
definition points of each dimension it decodes).  A dimension's points must
come out within 1e-6 of the drawing's size (a rotated one's angle too, or
turned by 180 degrees), the colours as they are.
"""
import math
import re
import sys

import ezdxf
from ezdxf import recover

# The definition points each kind of DIMENSION has (group, ezdxf's name).
POINTS = {
    0: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
    1: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
    2: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3"), (15, "defpoint4"), (16, "defpoint5")),
    3: ((10, "defpoint"), (15, "defpoint4")),
    4: ((10, "defpoint"), (15, "defpoint4")),
    5: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3"), (15, "defpoint4")),
    6: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
}


def make(version, folder):
    import os

    def new():
        doc = ezdxf.new(version, setup=True)
        doc.units = ezdxf.units.MM
        return doc, doc.modelspace()

    def save(doc, name):
        path = os.path.join(folder, name + ".dxf")
        doc.saveas(path)
        print(path)

    doc, msp = new(); msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(60, 0)).render(); save(doc, "dim_rotated")
    # ezdxf draws an aligned dimension as a rotated one turned to its line:
    # it is made an aligned DIMENSION (type 1) as other programs write it.
    doc, msp = new(); d = msp.add_aligned_dim(p1=(0, 0), p2=(60, 30), distance=10); d.render()
    d.dimension.dxf.dimtype = (d.dimension.dxf.dimtype & ~0x0F) | 1; save(doc, "dim_aligned")
    doc, msp = new()
    msp.add_angular_dim_2l(base=(40, 20), line1=((10, 0), (50, 0)), line2=((0, 0), (20, 20))).render()
    save(doc, "dim_angular_2l")
    # Its first point is not the first of the arc, counter-clockwise.
    doc, msp = new()
    msp.add_angular_dim_3p(base=(25, 15), center=(5, 5), p1=(5, 45), p2=(45, 5)).render()
    save(doc, "dim_angular_3p")
    doc, msp = new(); msp.add_radius_dim(center=(10, 5), radius=20, angle=45).render(); save(doc, "dim_radius")
    doc, msp = new(); msp.add_diameter_dim(center=(10, 5), radius=20, angle=30).render(); save(doc, "dim_diameter")
    doc, msp = new(); msp.add_ordinate_y_dim(feature_location=(30, 10), offset=(20, 0), origin=(5, 5)).render()
    save(doc, "dim_ordinate")
    # A block's line and circle by block in three placements: green, red
    # and by layer.
    doc, msp = new(); blk = doc.blocks.new("MARK")
    blk.add_line((0, 0), (10, 0), dxfattribs={"color": 0}); blk.add_circle((0, 0), 5, dxfattribs={"color": 0})
    msp.add_blockref("MARK", (30, 40), dxfattribs={"color": 3})
    msp.add_blockref("MARK", (60, 40), dxfattribs={"color": 1})
    msp.add_blockref("MARK", (90, 40)); save(doc, "color_byblock")
    # A line by layer on a layer of a colour of its own.
    doc, msp = new(); doc.layers.add("WALL", color=5)
    msp.add_line((10, 20), (110, 70), dxfattribs={"layer": "WALL"}); save(doc, "color_bylayer")


def read(path):
    try:
        return ezdxf.readfile(path)
    except Exception:
        doc, _ = recover.readfile(path)
        return doc


def dimensions(doc, libredwg):
    """(kind, {group: (x, y)}, rotation) of each DIMENSION of model space.
    LibreDWG reads a two-line angle's arc point (the first point of an R13
    or later DWG record) as 10 and 10 as 16, as it reads AutoCAD's own
    files: of its DXF the two are taken back."""
    out = []
    for e in doc.modelspace():
        if e.dxftype() != "DIMENSION":
            continue
        d = e.dxf
        kind = d.dimtype & 0x0F
        pts = {code: tuple(d.get(name))[:2] for code, name in POINTS.get(kind, ()) if d.hasattr(name)}
        if libredwg and kind == 2 and 10 in pts and 16 in pts:
            pts[10], pts[16] = pts[16], pts[10]
        out.append((kind, pts, d.get("angle", 0.0)))
    return out


# libdxfrw's trace: "parsing dim KIND" opens a dimension, then its points
# by label ("defPoint: x: 1.000000, y: 2.000000, z: 0.000000").
TRACE_KINDS = {"linear": 0, "aligned": 1, "angular": 2, "diametric": 3, "radial": 4, "angular3p": 5, "ordinate": 6}
TRACE_POINTS = {"defPoint": 10, "def1": 13, "def2": 14, "center point": 15, "arc Point": 16}


def trace_dimensions(path):
    text = open(path, encoding="latin-1").read()
    out = []
    parts = re.split(r"\*+ parsing dim (\w+) \*+", text)
    for kind, body in zip(parts[1::2], parts[2::2]):
        body = body.split("dim style Handle")[0]
        pts = {}
        for label, x, y in re.findall(r"(defPoint|def1|def2|center point|arc Point): x: (-?[\d.e+-]+), y: (-?[\d.e+-]+)", body):
            pts[TRACE_POINTS[label]] = (float(x), float(y))
        out.append((TRACE_KINDS.get(kind, -1), pts, None))
    return out


def colours(doc):
    """The colour facts of model space's lines and placements and of the
    blocks they place, and the layers' colours."""
    facts = []
    for e in doc.modelspace():
        t = e.dxftype()
        if t in ("LINE", "INSERT"):
            at = e.dxf.start if t == "LINE" else e.dxf.insert
            facts.append("%s layer=%s color=%d at=%.6g,%.6g" % (t, e.dxf.layer, e.dxf.get("color", 256), at[0], at[1]))
        if t == "INSERT" and e.dxf.name in doc.blocks:
            for b in doc.blocks[e.dxf.name]:
                facts.append("  %s %s color=%d" % (e.dxf.name, b.dxftype(), b.dxf.get("color", 256)))
    for layer in doc.layers:
        if layer.dxf.name.upper() == "WALL":
            facts.append("layer WALL color=%d" % abs(layer.dxf.color))
    return facts


def size_of(dims):
    return max([1.0] + [abs(c) for _, pts, _ in dims for p in pts.values() for c in p])


def compare_dimensions(want, got):
    if len(got) != len(want):
        return "%d dimensions, %d wanted" % (len(got), len(want))
    tol = 1e-6 * size_of(want)
    for (kind, pts, angle), (gkind, gpts, gangle) in zip(want, got):
        if gkind != kind:
            return "kind %d, %d wanted" % (gkind, kind)
        for code, p in sorted(pts.items()):
            q = gpts.get(code)
            if q is None:
                return "no point %d" % code
            if math.hypot(q[0] - p[0], q[1] - p[1]) > tol:
                return "point %d %s, %s wanted" % (code, q, p)
        if kind == 0 and gangle is not None and abs(((gangle - angle) + 90) % 180 - 90) > 1e-9:
            return "rotation %s, %s wanted" % (gangle, angle)
    return ""


def check(listing):
    for line in open(listing):
        source, result, reader = line.rstrip("\n").split("\t")
        try:
            src = read(source)
            if reader == "libdxfrw" and "/dim_" in source:
                got = trace_dimensions(result + ".trace")
                why = compare_dimensions(dimensions(src, False), got)
            else:
                doc = read(result)
                libredwg = reader == "libredwg" and doc.dxfversion > "AC1009"
                why = compare_dimensions(dimensions(src, False), dimensions(doc, libredwg))
                if not why and colours(doc) != colours(src):
                    why = "colours %s, %s wanted" % (colours(doc), colours(src))
        except Exception as e:  # a file that does not load
            why = "%s: %s" % (type(e).__name__, e)
        print(("bad %s: %s" % (result, why)) if why else ("ok " + result))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        check(sys.argv[2])
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
