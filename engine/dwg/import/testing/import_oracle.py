#!/usr/bin/python3
"""The DXF import's oracle: writes a drawing with ezdxf and lists what
ezdxf says of each entity of model space in world coordinates.

    import_oracle.py OUT.dxf VERSION > listing

Each line: the entity's type, its layer, its colour index and then its
geometry in world coordinates (ezdxf's own OCS-to-world transform):
LINE start end; POINT location; CIRCLE centre radius normal; ARC centre
radius normal start-point end-point; ELLIPSE centre major-axis ratio
normal start-point end-point full(0/1).
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec3


def build(version):
    doc = ezdxf.new(version)
    doc.layers.add("Walls", color=3)
    doc.layers.add("12_Roof", color=5)
    doc.layers.add("Off", color=6).off()
    doc.linetypes.add("Mine", pattern=[0.75, 0.5, -0.25], description="own ---- - ----")
    msp = doc.modelspace()
    msp.add_line((0, 0, 1), (100, 50, 1), dxfattribs={"layer": "Walls"})
    msp.add_line((5, 5, 0), (6, 7, 0), dxfattribs={"linetype": "Mine", "color": 1})
    msp.add_point((3, 4, 5), dxfattribs={"layer": "12_Roof"})
    normals = [(0, 0, 1), (0, 0, -1), (1, 0, 0), (0, 1, 0), (0.6, 0.0, 0.8), (0.01, 0, 0.99995), (1, 2, 3)]
    for k, n in enumerate(normals):
        nn = Vec3(n).normalize()
        c = Vec3(10 * k, 20, 3)
        msp.add_circle((0, 0, 0), 2 + k, dxfattribs={"extrusion": nn}).dxf.center = nn and \
            ezdxf.math.OCS(nn).from_wcs(c)
        arc = msp.add_arc((0, 0, 0), 3, 30 + k, 300 - k, dxfattribs={"extrusion": nn, "layer": "Off"})
        arc.dxf.center = ezdxf.math.OCS(nn).from_wcs(c + Vec3(0, 10, 0))
        # Across 0 degrees.
        across = msp.add_arc((0, 0, 0), 4, 330, 40, dxfattribs={"extrusion": nn})
        across.dxf.center = ezdxf.math.OCS(nn).from_wcs(c + Vec3(0, 20, 0))
        # A major axis in the plane, turned by 25 degrees in it.
        major = ezdxf.math.OCS(nn).to_wcs(Vec3.from_deg_angle(25, 5))
        msp.add_ellipse(c + Vec3(0, 30, 0), major_axis=major, ratio=0.5, start_param=0.3, end_param=2.5,
                        dxfattribs={"extrusion": nn})
    msp.add_ellipse((0, 80, 0), major_axis=(0, 6, 0), ratio=0.25)
    inner = doc.blocks.new("INNER")
    inner.add_circle((1, 1), 0.5)
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("INNER", (10, 0))
    outer.add_line((0, 0), (1, 0))
    msp.add_blockref("OUTER", (50, 50))
    return doc


def fmt(v):
    return " ".join(repr(float(x)) for x in v)


def listing(doc):
    out = []
    for e in doc.modelspace():
        t = e.dxftype()
        head = "%s %s %d" % (t, e.dxf.layer, e.dxf.get("color", 256))
        if t == "LINE":
            out.append("%s %s %s" % (head, fmt(e.dxf.start), fmt(e.dxf.end)))
        elif t == "POINT":
            out.append("%s %s" % (head, fmt(e.dxf.location)))
        elif t == "CIRCLE":
            ocs = e.ocs()
            out.append("%s %s %r %s" % (head, fmt(ocs.to_wcs(e.dxf.center)), e.dxf.radius, fmt(e.dxf.extrusion)))
        elif t == "ARC":
            ocs = e.ocs()
            c = Vec3(e.dxf.center)
            r = e.dxf.radius
            s = ocs.to_wcs(c + Vec3.from_deg_angle(e.dxf.start_angle, r))
            f = ocs.to_wcs(c + Vec3.from_deg_angle(e.dxf.end_angle, r))
            out.append("%s %s %r %s %s %s" % (head, fmt(ocs.to_wcs(c)), r, fmt(e.dxf.extrusion), fmt(s), fmt(f)))
        elif t == "ELLIPSE":
            full = 1 if abs((e.dxf.end_param - e.dxf.start_param) % (2 * math.pi)) < 1e-12 else 0
            out.append("%s %s %s %r %s %s %s %d" % (head, fmt(e.dxf.center), fmt(e.dxf.major_axis), e.dxf.ratio,
                                                  fmt(e.dxf.extrusion), fmt(e.start_point), fmt(e.end_point), full))
        else:
            out.append(head)
    return out


if __name__ == "__main__":
    d = build(sys.argv[2] if len(sys.argv) > 2 else "R2000")
    d.saveas(sys.argv[1])
    print("\n".join(listing(d)))
