#!/usr/bin/python3
"""What ezdxf reads from the engine's DXF files, for the round-trip tests
of dimensions: one line per DIMENSION of model space.

    fidelity_oracle.py FILE...

Prints "=== FILE", then for each dimension
"DIMENSION kind=K xtype=0|1 origin=X,Y feature=X,Y leader=X,Y texts=T|T
dimasz=A arrows=S|S", the texts being those of its block's MTEXT and TEXT
entities, A the arrow size its style and overrides give and S the scales
of the arrowhead block references of its block; "ERROR ..." when the file
cannot be read.
"""
import sys

import ezdxf
from ezdxf.entities.dimstyleoverride import DimStyleOverride


def num(v):
    v = float(v)
    return "%.6g" % (0.0 if abs(v) < 1e-9 else v)


def pt(v):
    return "%s,%s" % (num(v[0]), num(v[1]))


def dimension(e):
    kind = e.dxf.dimtype & 15
    texts, arrows = [], []
    block = e.get_geometry_block()
    if block is not None:
        for t in block:
            if t.dxftype() == "MTEXT":
                texts.append(t.plain_text())
            elif t.dxftype() == "TEXT":
                texts.append(t.dxf.text)
            elif t.dxftype() == "INSERT":
                arrows.append(num(t.dxf.xscale))
    dimasz = DimStyleOverride(e).get("dimasz", 0)
    return "DIMENSION kind=%d xtype=%d origin=%s feature=%s leader=%s texts=%s dimasz=%s arrows=%s\n" % (
        kind, 1 if e.dxf.dimtype & 64 else 0, pt(e.dxf.defpoint), pt(e.dxf.defpoint2),
        pt(e.dxf.defpoint3), "|".join(texts), num(dimasz), "|".join(arrows))


def main():
    for path in sys.argv[1:]:
        sys.stdout.write("=== %s\n" % path)
        try:
            doc = ezdxf.readfile(path)
            for e in doc.modelspace():
                if e.dxftype() == "DIMENSION":
                    sys.stdout.write(dimension(e))
        except Exception as exc:  # the test reports it
            sys.stdout.write("ERROR %s\n" % exc)
    return 0


if __name__ == "__main__":
    sys.exit(main())
