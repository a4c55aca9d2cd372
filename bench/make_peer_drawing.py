#!/usr/bin/python3
"""Writes the drawing the peer benchmarks compare with other programs on:
a drawing made by another library (ezdxf), not by the engine's exchange
kit, so that neither side's writer chose its layout.

    /usr/bin/python3 bench/make_peer_drawing.py OUT.dxf [ENTITIES]

An R2000 (AC1015) DXF file of ENTITIES (default 200,000) model-space
entities of a floor plan's mix on eight layers, from a fixed random seed
(the same file every run): lines (40 %), lightweight polylines with bulges
(14 %), arcs (10 %), circles (8 %), texts (10 %), multiline texts (3 %),
inserts of six blocks, some with attributes (8 %), solid hatches (2 %),
linear dimensions (2 %), points, ellipses and splines (1 % each), in
millimetres, with ezdxf's own tables, styles and objects.  Needs
python3-ezdxf.  The DWG benchmarks' twin of it is LibreDWG's dxf2dwg of
it when the kit opens that file, else the kit's own DWG (see
bench/engine_formats/engine_dwg_peers_bench.cpp).
"""
import random
import sys

import ezdxf
from ezdxf import units

LAYERS = [("WALL", 7), ("DOOR", 1), ("WINDOW", 4), ("FURNITURE", 3), ("TEXT", 2), ("DIM", 6), ("HATCH", 8),
          ("GRID", 5)]
# Kind, share (per mille).
KINDS = [("line", 400), ("lwpolyline", 140), ("arc", 100), ("circle", 80), ("text", 100), ("mtext", 30),
         ("insert", 80), ("hatch", 20), ("dimension", 20), ("point", 10), ("ellipse", 10), ("spline", 10)]


def blocks(doc):
    """Six small blocks: a door, a window, a chair, a table with attributes,
    a column and a north mark."""
    door = doc.blocks.new("DOOR900")
    door.add_line((0, 0), (900, 0))
    door.add_arc((0, 0), 900, 0, 90)
    window = doc.blocks.new("WIN1200")
    for y in (0, 50, 100):
        window.add_line((0, y), (1200, y))
    chair = doc.blocks.new("CHAIR")
    chair.add_lwpolyline([(0, 0), (450, 0), (450, 450), (0, 450)], close=True)
    chair.add_line((0, 400), (450, 400))
    table = doc.blocks.new("TABLE")
    table.add_lwpolyline([(0, 0), (1600, 0), (1600, 800), (0, 800)], close=True)
    table.add_attdef("NO", (100, 100), dxfattribs={"height": 100})
    table.add_attdef("NAME", (100, 300), dxfattribs={"height": 100})
    column = doc.blocks.new("COLUMN")
    column.add_lwpolyline([(0, 0), (600, 0), (600, 600), (0, 600)], close=True)
    column.add_line((0, 0), (600, 600))
    column.add_line((600, 0), (0, 600))
    north = doc.blocks.new("NORTH")
    north.add_circle((0, 0), 500)
    north.add_lwpolyline([(0, 500), (-150, -300), (0, -150), (150, -300)], close=True)
    return ["DOOR900", "WIN1200", "CHAIR", "TABLE", "COLUMN", "NORTH"]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200000
    rnd = random.Random(20261229)
    doc = ezdxf.new("R2000", setup=True)
    # Drawn in millimetres (ezdxf's new drawings say metres).
    doc.units = units.MM
    for name, colour in LAYERS:
        doc.layers.add(name, color=colour)
    names = blocks(doc)
    msp = doc.modelspace()
    kinds = [k for k, share in KINDS for _ in range(share)]
    # A 100 m by 100 m plan in millimetres.
    size = 100000.0
    for i in range(count):
        kind = kinds[rnd.randrange(len(kinds))]
        x, y = rnd.uniform(0, size), rnd.uniform(0, size)
        layer = LAYERS[rnd.randrange(len(LAYERS))][0]
        a = {"layer": layer}
        if kind == "line":
            msp.add_line((x, y), (x + rnd.uniform(-3000, 3000), y + rnd.uniform(-3000, 3000)), dxfattribs=a)
        elif kind == "lwpolyline":
            points = [(x, y, 0, 0, rnd.choice((0, 0, 0, 0.4142)))]
            for _ in range(rnd.randrange(2, 8)):
                x += rnd.uniform(-2000, 2000)
                y += rnd.uniform(-2000, 2000)
                points.append((x, y, 0, 0, rnd.choice((0, 0, 0, -0.5, 0.3))))
            msp.add_lwpolyline(points, format="xyseb", close=rnd.random() < 0.3, dxfattribs=a)
        elif kind == "arc":
            start = rnd.uniform(0, 360)
            msp.add_arc((x, y), rnd.uniform(100, 2000), start, start + rnd.uniform(10, 300), dxfattribs=a)
        elif kind == "circle":
            msp.add_circle((x, y), rnd.uniform(50, 1500), dxfattribs=a)
        elif kind == "text":
            a["height"] = rnd.choice((200, 250, 350, 500))
            a["rotation"] = rnd.choice((0, 0, 0, 90))
            msp.add_text("室%d Room %d" % (i % 997, i), dxfattribs=a).set_placement((x, y))
        elif kind == "mtext":
            a["char_height"] = 250
            msp.add_mtext("Note %d\\P仕上げ: %s" % (i, rnd.choice(("OAフロア", "タイル", "フローリング"))),
                          dxfattribs=a).set_location((x, y))
        elif kind == "insert":
            name = names[rnd.randrange(len(names))]
            a["rotation"] = rnd.choice((0, 90, 180, 270))
            ref = msp.add_blockref(name, (x, y), dxfattribs=a)
            if name == "TABLE":
                ref.add_auto_attribs({"NO": str(i), "NAME": "T-%d" % (i % 50)})
        elif kind == "hatch":
            h = msp.add_hatch(color=rnd.randrange(1, 9), dxfattribs=a)
            w, d = rnd.uniform(300, 3000), rnd.uniform(300, 3000)
            h.paths.add_polyline_path([(x, y), (x + w, y), (x + w, y + d), (x, y + d)], is_closed=True)
        elif kind == "dimension":
            a["layer"] = "DIM"
            length = rnd.uniform(500, 6000)
            dim = msp.add_linear_dim(base=(x, y + 800), p1=(x, y), p2=(x + length, y), dxfattribs=a)
            dim.render()
        elif kind == "point":
            msp.add_point((x, y), dxfattribs=a)
        elif kind == "ellipse":
            msp.add_ellipse((x, y), major_axis=(rnd.uniform(200, 2000), 0), ratio=rnd.uniform(0.2, 0.9),
                            dxfattribs=a)
        else:
            fit = [(x + k * 500, y + rnd.uniform(-400, 400)) for k in range(5)]
            msp.add_spline(fit, dxfattribs=a)
    doc.saveas(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
