#!/usr/bin/python3
"""The test oracle of the DXF exchange kit.

  ezdxf_dump.py dump FILE...   prints ezdxf's reading of each file in the
                               kit dump's canonical form, each after a line
                               "=== FILE"
  ezdxf_dump.py audit FILE...  the same after a line "audit E F" with the
                               counts of errors and fixes of ezdxf's audit
  ezdxf_dump.py make DIR       writes the reading fixtures into DIR
  ezdxf_dump.py seeds DIR      writes the small seeds of the fuzz target
                               (fuzz/corpus/engine_dxf_kit/)

The canonical form is that of engine/exchange/kit_dump.cpp: keep the two in
step.
"""
import math
import sys

import ezdxf

ATTRS = [
    ("LINE", "start", "p"), ("LINE", "end", "p"), ("LINE", "thickness", "r"),
    ("POINT", "location", "p"),
    ("CIRCLE", "center", "p"), ("CIRCLE", "radius", "r"),
    ("ARC", "center", "p"), ("ARC", "radius", "r"), ("ARC", "start_angle", "r"),
    ("ARC", "end_angle", "r"),
    ("ELLIPSE", "center", "p"), ("ELLIPSE", "major_axis", "p"), ("ELLIPSE", "ratio", "r"),
    ("ELLIPSE", "start_param", "r"), ("ELLIPSE", "end_param", "r"),
    ("TEXT", "text", "s"), ("TEXT", "insert", "p"), ("TEXT", "align_point", "p"),
    ("TEXT", "height", "r"), ("TEXT", "rotation", "r"), ("TEXT", "style", "s"),
    ("TEXT", "halign", "i"), ("TEXT", "valign", "i"),
    ("ATTDEF", "text", "s"), ("ATTDEF", "tag", "s"), ("ATTDEF", "prompt", "s"),
    ("ATTDEF", "insert", "p"), ("ATTDEF", "height", "r"),
    ("ATTRIB", "text", "s"), ("ATTRIB", "tag", "s"), ("ATTRIB", "insert", "p"),
    ("ATTRIB", "height", "r"),
    ("MTEXT", "insert", "p"), ("MTEXT", "char_height", "r"), ("MTEXT", "width", "r"),
    ("MTEXT", "attachment_point", "i"),
    ("LWPOLYLINE", "flags", "i"), ("LWPOLYLINE", "elevation", "r"),
    ("POLYLINE", "flags", "i"),
    ("VERTEX", "location", "p"), ("VERTEX", "bulge", "r"), ("VERTEX", "flags", "i"),
    ("INSERT", "name", "s"), ("INSERT", "insert", "p"), ("INSERT", "xscale", "r"),
    ("INSERT", "yscale", "r"), ("INSERT", "rotation", "r"), ("INSERT", "column_count", "i"),
    ("INSERT", "row_count", "i"),
] + [(t, "vtx%d" % k, "p") for t in ("SOLID", "TRACE", "3DFACE") for k in range(4)] + [
    ("DIMENSION", "geometry", "s"), ("DIMENSION", "dimstyle", "s"),
    ("DIMENSION", "defpoint", "p"), ("DIMENSION", "text_midpoint", "p"),
    ("DIMENSION", "dimtype", "i"),
    ("HATCH", "pattern_name", "s"), ("HATCH", "solid_fill", "i"),
    ("SPLINE", "degree", "i"), ("SPLINE", "flags", "i"),
    ("VIEWPORT", "center", "p"), ("VIEWPORT", "width", "r"), ("VIEWPORT", "height", "r"),
    ("VIEWPORT", "status", "i"),
    ("IMAGE", "insert", "p"),
    ("LEADER", "dimstyle", "s"),
    ("LAYER", "color", "i"), ("LAYER", "linetype", "s"), ("LAYER", "flags", "i"),
    ("LAYER", "lineweight", "i"), ("LAYER", "true_color", "i"),
    ("LTYPE", "description", "s"),
    ("STYLE", "font", "s"), ("STYLE", "bigfont", "s"), ("STYLE", "height", "r"),
    ("STYLE", "width", "r"),
]


def num(v):
    v = float(v)
    if v == 0:
        v = 0.0
    s = "%.12g" % v
    return s


def point(v):
    v = tuple(v) + (0.0, 0.0, 0.0)
    return "%s,%s,%s" % (num(v[0]), num(v[1]), num(v[2]))


def attrs(e, dxftype):
    out = ""
    for t, name, kind in ATTRS:
        if t != dxftype or not e.dxf.hasattr(name):
            continue
        v = e.dxf.get(name)
        if kind == "p":
            v = point(v)
        elif kind == "r":
            v = num(v)
        elif kind == "i":
            v = str(int(v))
        out += " %s=%s" % (name, v)
    if dxftype == "MTEXT":
        out += " text=" + e.text
    if dxftype == "LWPOLYLINE":
        out += " points=" + ";".join(
            "%s,%s,%s" % (num(x), num(y), num(b)) for x, y, b in e.get_points("xyb"))
    return out


def entity(e, indent):
    t = e.dxftype()
    s = "%s%s %s layer=%s color=%d linetype=%s lineweight=%d" % (
        indent, t, e.dxf.handle, e.dxf.layer, e.dxf.color, e.dxf.linetype,
        e.dxf.lineweight)
    if e.dxf.hasattr("true_color"):
        s += " true_color=%d" % e.dxf.true_color
    return s + attrs(e, t) + "\n"


def subs(e):
    t = e.dxftype()
    if t == "POLYLINE":
        return list(e.vertices) + ([e.seqend] if e.seqend else [])
    if t == "INSERT" and e.attribs:
        return list(e.attribs) + ([e.seqend] if e.seqend else [])
    return []


def dump(doc):
    out = "HEADER $ACADVER=%s\n" % doc.dxfversion
    tables = [doc.viewports, doc.linetypes, doc.layers, doc.styles, doc.views, doc.ucs,
              doc.appids, doc.dimstyles]
    for table in tables:
        for r in table:
            t = r.dxftype()
            out += "%s name=%s%s\n" % (t, r.dxf.name, attrs(r, t))
    for br in doc.block_records:
        name = br.dxf.name
        out += "BLOCK_RECORD name=%s\n" % name
        blk = doc.blocks.get(name)
        if blk is None:
            continue
        for e in blk:
            out += entity(e, "  ")
            for s in subs(e):
                out += entity(s, "    ")
    if doc.dxfversion > "AC1009":
        layouts = sorted(doc.layouts, key=lambda l: (l.dxf_layout.dxf.taborder,
                                                     l.dxf_layout.dxf.name))
        for layout in layouts:
            d = layout.dxf_layout
            out += "LAYOUT name=%s taborder=%d block=%s\n" % (
                d.dxf.name, d.dxf.taborder, layout.block_record.dxf.name)
    return out


def fill(doc):
    """Every entity and table kind the import reads."""
    import os
    r12 = doc.dxfversion <= "AC1009"
    doc.layers.add("WALLS", color=3, linetype="DASHED" if "DASHED" in doc.linetypes else "Continuous")
    if "DASHED" not in doc.linetypes:
        doc.linetypes.add("DASHED", pattern=[0.75, 0.5, -0.25], description="Dashed __ __ __")
    if not r12:
        layer = doc.layers.add("COLOURED")
        layer.dxf.lineweight = 35
        if doc.dxfversion >= "AC1018":
            layer.rgb = (10, 200, 30)
    doc.styles.add("JIS", font="romans.shx")
    msp = doc.modelspace()
    msp.add_point((1, 2, 3))
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "WALLS", "color": 1, "linetype": "DASHED"})
    msp.add_circle((5, 5), 2.5)
    msp.add_circle((1, 1, 1), 1.5, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_arc((0, 0), 3, 30, 120)
    msp.add_text("Plain text", dxfattribs={"height": 3.5, "rotation": 15, "style": "JIS"})
    t = msp.add_text("Aligned", dxfattribs={"halign": 2, "valign": 1})
    t.dxf.align_point = (20, 0)
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 0)])
    p2 = msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], close=True)
    p2.vertices[0].dxf.bulge = 0.5
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 3)])
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    blk = doc.blocks.new("DOOR")
    blk.add_line((0, 0), (1, 0))
    blk.add_arc((0, 0), 1, 0, 90)
    blk.add_attdef("TAG", (0, 1), dxfattribs={"prompt": "Door number", "height": 0.5})
    ins = msp.add_blockref("DOOR", (3, 4), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
    ins.add_attrib("TAG", "D-1", (3, 5))
    msp.add_blockref("DOOR", (8, 8), dxfattribs={"column_count": 3, "row_count": 2,
                                                   "column_spacing": 2, "row_spacing": 2})
    dim = msp.add_linear_dim(base=(0, -2), p1=(0, 0), p2=(10, 0), override={"dimtxt": 1.5})
    dim.render()
    if r12:
        return
    msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5, start_param=0, end_param=3.0)
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0), (4, 4)], format="xyseb",
                       dxfattribs={"closed": True, "elevation": 2})
    msp.add_mtext("Line one\\PLine {\\C1;two}", dxfattribs={"char_height": 2.5, "width": 30,
                                                         "attachment_point": 5})
    msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])
    msp.add_leader([(0, 0), (3, 3), (6, 3)])
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((10, 0), (14, 0))
    edges.add_arc((14, 2), 2, -90, 90)
    edges.add_ellipse((12, 4), major_axis=(2, 0), ratio=0.5, start_angle=0, end_angle=180)
    edges.add_spline(control_points=[(10, 4), (10, 2), (10, 0)], degree=2)
    pat = msp.add_hatch()
    pat.set_pattern_fill("ANSI31", scale=2)
    pat.paths.add_polyline_path([(20, 0), (24, 0), (24, 4)], is_closed=True)
    line = msp.add_line((0, 0), (1, 0), dxfattribs={"lineweight": 50, "layer": "COLOURED"})
    if doc.dxfversion >= "AC1018":
        line.rgb = (255, 128, 0)
    layout = doc.layouts.new("Sheet A3")
    layout.page_setup(size=(420, 297), margins=(10, 10, 10, 10), units="mm")
    layout.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(5, 5), view_height=50)
    layout.add_line((0, 0), (100, 100))
    imagedef = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 480))
    image = msp.add_image(imagedef, insert=(0, 20), size_in_units=(6.4, 4.8))
    image.set_boundary_path([(0, 0), (300, 0), (300, 200)])


FIXTURE_VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2018"]


def make_all(folder):
    import os
    paths = []
    for version in FIXTURE_VERSIONS:
        doc = ezdxf.new(version, setup=True)
        fill(doc)
        for fmt in ("asc", "bin"):
            path = os.path.join(folder, "%s_%s.dxf" % (version.lower(), fmt))
            doc.saveas(path, fmt=fmt)
            paths.append(path)
    # Encodings: Shift-JIS R2000 and UTF-8 R2007.
    doc = ezdxf.new("R2000")
    doc.header["$DWGCODEPAGE"] = "ANSI_932"
    doc.encoding = "cp932"
    doc.modelspace().add_text("「図面」")
    doc.modelspace().add_text("ｱｲｳ")
    path = os.path.join(folder, "r2000_ansi932.dxf")
    doc.saveas(path, encoding="cp932")
    paths.append(path)
    doc = ezdxf.new("R2007")
    doc.modelspace().add_text("図面")
    doc.modelspace().add_text("\U0001F600")
    path = os.path.join(folder, "r2007_utf8.dxf")
    doc.saveas(path)
    paths.append(path)
    return paths


def make_seeds(folder):
    import os
    for v in ["R12", "R2000", "R2004", "R2007", "R2018"]:
        doc = ezdxf.new(v)
        msp = doc.modelspace()
        msp.add_line((0, 0), (10, 5))
        msp.add_circle((5, 5), 2.5)
        msp.add_text("\u56f3\u9762 A")
        msp.add_polyline2d([(0, 0), (5, 0), (5, 5)])
        if v != "R12":
            msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0), (4, 4)], format="xyseb")
        block = doc.blocks.new("B")
        block.add_line((0, 0), (1, 1))
        msp.add_blockref("B", (3, 3)).add_attrib("T", "v", (3, 4))
        for fmt in ("asc", "bin"):
            doc.saveas(os.path.join(folder, "%s_%s.dxf" % (v.lower(), fmt)), fmt=fmt)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "seeds":
        make_seeds(sys.argv[2])
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "dump":
        for path in sys.argv[2:]:
            sys.stdout.write("=== %s\n" % path)
            try:
                sys.stdout.write(dump(ezdxf.readfile(path)))
            except Exception as exc:  # the kit's test reports it
                sys.stdout.write("ERROR %s\n" % exc)
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "audit":
        for path in sys.argv[2:]:
            sys.stdout.write("=== %s\n" % path)
            try:
                doc = ezdxf.readfile(path)
                text = dump(doc)
                auditor = doc.audit()
                sys.stdout.write("audit %d %d\n" % (len(auditor.errors), len(auditor.fixes)))
                for e in auditor.errors + auditor.fixes:
                    sys.stdout.write("  %s\n" % e.message)
                sys.stdout.write(text)
            except Exception as exc:
                sys.stdout.write("ERROR %s\n" % exc)
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        for path in make_all(sys.argv[2]):
            sys.stdout.write(path + "\n")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
