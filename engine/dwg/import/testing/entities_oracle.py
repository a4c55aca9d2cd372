#!/usr/bin/python3
"""The oracle of the import's block references, polylines, meshes and
multi-line texts: writes a drawing with ezdxf and lists what ezdxf makes of
it in world coordinates.

    entities_oracle.py OUT.dxf VERSION > listing

Each line:
  LINE x1 y1 x2 y2            a line of an exploded reference or polyline
  ARC cx cy r sx sy ex ey     an arc (centre, radius, start and end point)
  FACE n x y z ...            a polyface face (its vertices in order)
  MTEXT utf8-hex              the plain text of a multi-line text
Block references are exploded by virtual_entities() (nested ones too),
MINSERT arrays by multi_insert(), lightweight polylines by
virtual_entities().
"""
import sys

import ezdxf
from ezdxf.math import Vec3


def build(version):
    doc = ezdxf.new(version)
    inner = doc.blocks.new("INNER", base_point=(1, 1))
    inner.add_line((1, 1), (3, 1))
    inner.add_arc((2, 2), 1, 0, 90)
    outer = doc.blocks.new("OUTER", base_point=(0, 0))
    outer.add_line((0, 0), (4, 2))
    outer.add_arc((5, 5), 2, 30, 200)
    outer.add_blockref("INNER", (10, 0), dxfattribs={"rotation": 45})
    outer.add_lwpolyline([(0, 0, 0, 0, 0.5), (3, 0, 0, 0, -1), (3, 3)])
    msp = doc.modelspace()
    msp.add_blockref("OUTER", (50, 50))
    msp.add_blockref("OUTER", (100, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2, "rotation": 30})
    msp.add_blockref("OUTER", (0, 100), dxfattribs={"xscale": -1, "yscale": 1, "rotation": 10})
    msp.add_blockref("OUTER", (20, -40), dxfattribs={"extrusion": (0, 0, -1), "rotation": 25})
    msp.add_blockref("INNER", (-30, 0), dxfattribs={"xscale": 1.5, "yscale": 1.5, "zscale": 1.5, "rotation": 120})
    ins = msp.add_blockref("INNER", (200, 200), dxfattribs={"rotation": 15})
    ins.grid(size=(2, 3), spacing=(7, 4))
    mins = msp.add_blockref("INNER", (-200, 50), dxfattribs={"extrusion": (0, 0, -1), "rotation": 40})
    mins.grid(size=(3, 2), spacing=(5, 6))
    msp.add_lwpolyline([(0, 0, 0, 0, 0.4), (10, 0, 0, 0, -0.7), (10, 10, 0, 0, 0), (0, 10, 0, 0, 1.2)],
                       format="xyseb", close=True)
    msp.add_lwpolyline([(5, 5, 0, 0, 0.3), (8, 5, 0, 0, 0), (8, 9)], format="xyseb",
                       dxfattribs={"extrusion": (0, 0, -1), "elevation": 2})
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (4, 0, 0), (4, 4, 1)])
    mesh.append_face([(4, 0, 0), (8, 0, 2), (8, 4, 2), (4, 4, 1)])
    mesh.optimize()
    # The codes both read alike (ezdxf keeps "\\~", "\\U+" and stacked
    # fractions as they are and makes "%%d" a degree sign, which the engine's
    # code page writes as the half-width mark: the hand-made table covers
    # those).
    msp.add_mtext("Plan {\\H2.5x;large} text\\Psecond line, 図面 A")
    msp.add_mtext("\\A1;{\\fArial|b1|i0|c0|p34;Bold}\\P\\C1;red \\W0.8;wide")
    msp.add_mtext("a\\{b\\} and C:\\\\dir \\Lunder\\l \\Oover\\o")
    return doc


def fmt(v):
    return " ".join(repr(float(x)) for x in v)


def flat(entity, out):
    t = entity.dxftype()
    if t == "INSERT":
        for e in entity.virtual_entities():
            flat(e, out)
    elif t == "LWPOLYLINE":
        for e in entity.virtual_entities():
            flat(e, out)
    elif t == "LINE":
        out.append("LINE %s %s" % (fmt(Vec3(entity.dxf.start).vec2), fmt(Vec3(entity.dxf.end).vec2)))
    elif t == "ARC":
        ocs = entity.ocs()
        c = ocs.to_wcs(entity.dxf.center)
        s = entity.start_point
        e = entity.end_point
        out.append("ARC %s %r %s %s" % (fmt(c.vec2), entity.dxf.radius, fmt(s.vec2), fmt(e.vec2)))


def listing(doc):
    out = []
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "INSERT" and e.mcount > 1:
            for copy in e.multi_insert():
                flat(copy, out)
        elif t in ("INSERT", "LWPOLYLINE"):
            flat(e, out)
        elif t == "POLYLINE" and e.is_poly_face_mesh:
            for face in e.faces():
                pts = [v.dxf.location for v in face[:-1]] if len(face) > 0 else []
                out.append("FACE %d %s" % (len(pts), " ".join(fmt(p) for p in pts)))
        elif t == "MTEXT":
            out.append("MTEXT " + e.plain_text().encode("utf-8").hex())
    return out


if __name__ == "__main__":
    d = build(sys.argv[2] if len(sys.argv) > 2 else "R2000")
    d.saveas(sys.argv[1])
    print("\n".join(listing(d)))
