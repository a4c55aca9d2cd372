#!/usr/bin/python3
"""The dimension fixture of the import's tests: the seven kinds of
dimension, each with overrides of its dimension variables, rendered by
ezdxf; listed one per line with what the import must make of it, worked out
here from ezdxf's definition points, its measurement and the effective
variables it reports:

    DIM kind value ax ay bx by cx cy dx dy ex ey arrow_size scale
    BLOCK entities      (the entities of its rendered block)

    dimension_oracle.py OUT.dxf
"""
import math
import sys

import ezdxf
from ezdxf.entities.dimstyleoverride import DimStyleOverride


def build():
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_linear_dim(base=(0, 40), p1=(0, 30), p2=(30, 35), angle=0,
                       override={"dimlfac": 2, "dimasz": 2.5, "dimscale": 1.5}).render()
    msp.add_linear_dim(base=(60, 40), p1=(50, 30), p2=(70, 20), angle=30,
                       override={"dimasz": 1, "dimscale": 0}).render()
    msp.add_aligned_dim(p1=(0, 50), p2=(30, 60), distance=5, override={"dimlfac": 0.5}).render()
    msp.add_radius_dim(center=(50, 50), radius=10, angle=45, override={"dimasz": 3}).render()
    msp.add_diameter_dim(center=(80, 50), radius=10, angle=30, override={"dimlfac": 10}).render()
    msp.add_angular_dim_3p(base=(60, 80), center=(50, 70), p1=(60, 70), p2=(50, 80),
                           override={"dimadec": 2}).render()
    msp.add_angular_dim_2l(base=(95, 80), line1=((80, 70), (100, 70)), line2=((80, 70), (95, 85))).render()
    msp.add_ordinate_x_dim(feature_location=(10, 10), offset=(5, 5)).render()
    return doc


def direction(v):
    return math.atan2(v[1], v[0])


def main():
    out = sys.argv[1]
    build().saveas(out)
    doc = ezdxf.readfile(out)
    for dim in doc.modelspace().query("DIMENSION"):
        o = DimStyleOverride(dim)
        lfac = o.get("dimlfac", 1) or 1
        scale = o.get("dimscale", 1) or 1
        asz = o.get("dimasz", 0.18)
        kind = dim.dimtype
        d = dim.dxf
        zero = (0.0, 0.0)
        a = b = c = dd = e = zero
        value = 0.0
        if kind == 0:  # rotated
            ang = math.radians(d.get("angle", 0))
            u = (math.cos(ang), math.sin(ang))
            base = d.defpoint
            c, dd = d.defpoint2, d.defpoint3

            def foot(p):
                t = (p[0] - base[0]) * u[0] + (p[1] - base[1]) * u[1]
                return (base[0] + t * u[0], base[1] + t * u[1])
            a, b = foot(c), foot(dd)
            value = dim.get_measurement() * lfac
            engine = 2
        elif kind == 1:  # aligned
            c, dd, b = d.defpoint2, d.defpoint3, d.defpoint
            a = (b[0] - dd[0] + c[0], b[1] - dd[1] + c[1])
            value = dim.get_measurement() * lfac
            engine = 1
        elif kind == 4:  # radius: from the centre to the point on the arc
            a, b = d.defpoint, d.defpoint4
            value = dim.get_measurement() * lfac
            engine = 4
        elif kind == 3:  # diameter
            b, a = d.defpoint4, d.defpoint
            value = dim.get_measurement() * lfac
            engine = 5
        elif kind == 5:  # three points
            e, c, dd, arc = d.defpoint4, d.defpoint2, d.defpoint3, d.defpoint
            r = math.hypot(arc[0] - e[0], arc[1] - e[1])
            t1, t2 = direction((c[0] - e[0], c[1] - e[1])), direction((dd[0] - e[0], dd[1] - e[1]))
            ta = direction((arc[0] - e[0], arc[1] - e[1]))
            if (ta - t1) % (2 * math.pi) > (t2 - t1) % (2 * math.pi):
                c, dd, t1, t2 = dd, c, t2, t1
            a = (e[0] + r * math.cos(t1), e[1] + r * math.sin(t1))
            b = (e[0] + r * math.cos(t2), e[1] + r * math.sin(t2))
            value = math.degrees((t2 - t1) % (2 * math.pi))
            engine = 3
        elif kind == 2:  # two lines
            p1, p2, p3, p4 = d.defpoint2, d.defpoint3, d.defpoint4, d.defpoint
            den = (p1[0] - p2[0]) * (p3[1] - p4[1]) - (p1[1] - p2[1]) * (p3[0] - p4[0])
            t = ((p1[0] - p3[0]) * (p3[1] - p4[1]) - (p1[1] - p3[1]) * (p3[0] - p4[0])) / den
            e = (p1[0] + t * (p2[0] - p1[0]), p1[1] + t * (p2[1] - p1[1]))
            value = math.degrees(dim.get_measurement()) if dim.get_measurement() < 7 else dim.get_measurement()
            engine = 3
            a = b = c = dd = None
        else:  # ordinate: the feature and the leader's end, the origin
            a, b, e = d.defpoint2, d.defpoint3, d.defpoint
            value = abs(dim.get_measurement()[0 if d.dimtype & 64 else 1]) * lfac
            engine = 7
        pts = []
        for p in (a, b, c, dd, e):
            pts += ["nan", "nan"] if p is None else ["%.17g" % p[0], "%.17g" % p[1]]
        print("DIM", engine, "%.17g" % value, *pts, "%.17g" % asz, "%.17g" % scale)
        block = doc.blocks.get(d.geometry)
        print("BLOCK", len(block))


if __name__ == "__main__":
    main()
