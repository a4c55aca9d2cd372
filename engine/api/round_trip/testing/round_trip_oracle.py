#!/usr/bin/python3
"""The other programs' side of the round-trip table (round_trip_table_test).

  round_trip_oracle.py make DIR     writes one DXF drawing per kind of thing
                                    a drawing holds into DIR (made by ezdxf,
                                    as another program makes them) and
                                    prints their names
  round_trip_oracle.py texts DIR VERSION...
                                    writes the drawings of texts, one
                                    feature a drawing, at each version
                                    ("R12", "R2000" ...) into DIR and
                                    prints their names
  round_trip_oracle.py facts FILE... prints what ezdxf reads of each DXF
                                    file, one fact a line, each file after a
                                    line "=== FILE"

A fact line names an entity of model space ("E TYPE key=value ..."), of a
block ("B BLOCK TYPE ..."), of a paper-space layout ("P LAYOUT TYPE ..."),
a layer ("L NAME color=.. on=.."), a text style ("S NAME font=..") or a
layout ("LAYOUT NAME").  The test looks for patterns in them.
"""
import math
import sys

import ezdxf


def num(v):
    v = float(v)
    if abs(v) < 5e-7:
        v = 0.0
    return "%.6g" % v


def pt(v):
    v = tuple(v) + (0.0, 0.0, 0.0)
    return "%s,%s" % (num(v[0]), num(v[1]))


# The definition points each kind of DIMENSION has (group, ezdxf's name).
DIMENSION_POINTS = {
    0: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
    1: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
    2: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3"), (15, "defpoint4"), (16, "defpoint5")),
    3: ((10, "defpoint"), (15, "defpoint4")),
    4: ((10, "defpoint"), (15, "defpoint4")),
    5: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3"), (15, "defpoint4")),
    6: ((10, "defpoint"), (13, "defpoint2"), (14, "defpoint3")),
}


def dimension_points(d, libredwg):
    """ p10=x,y ... of the points the dimension's kind has.  LibreDWG reads
    a two-line angle's arc point (the first point of an R13 or later DWG
    record, a 2D one) as 10 and 10 (the record's last) as 16, as it reads
    AutoCAD's own files (the R13 example of its test data against its DXF
    twin); libdxfrw reads them as AutoCAD writes them, and LibreDWG reads
    R10 and R12 records right.  Of LibreDWG's DXF of a later DWG file the
    two are taken back."""
    points = {}
    for code, name in DIMENSION_POINTS.get(d.dimtype & 0x0F, ()):
        if d.hasattr(name):
            points[code] = d.get(name)
    if libredwg and d.dimtype & 0x0F == 2 and 10 in points and 16 in points:
        points[10], points[16] = points[16], points[10]
    return "".join(" p%d=%s" % (code, pt(points[code])) for code in sorted(points))


def fact(e, libredwg=False):
    t = e.dxftype()
    d = e.dxf
    s = "%s layer=%s color=%d" % (t, d.get("layer", "0"), d.get("color", 256))
    if d.hasattr("true_color"):
        s += " tc=%d" % d.true_color
    if t == "LINE":
        s += " start=%s end=%s" % (pt(d.start), pt(d.end))
    elif t == "POINT":
        s += " at=%s" % pt(d.location)
    elif t in ("CIRCLE", "ARC"):
        s += " center=%s r=%s" % (pt(d.center), num(d.radius))
    elif t == "ELLIPSE":
        s += " center=%s ratio=%s" % (pt(d.center), num(d.ratio))
    elif t in ("TEXT", "ATTRIB", "ATTDEF"):
        s += " text=%s height=%s style=%s" % (d.text, num(d.height), d.get("style", ""))
        if t != "TEXT":
            s += " tag=%s" % d.tag
    elif t == "MTEXT":
        s += " text=%s height=%s" % (e.plain_text().replace("\n", "|"), num(d.char_height))
    elif t == "DIMENSION":
        s += " dimtype=%d" % (d.dimtype & 0x0F)
        s += dimension_points(d, libredwg)
    elif t == "IMAGE":
        s += " file=%s" % (e.image_def.dxf.filename if e.image_def else "")
    elif t == "INSERT":
        s += " name=%s" % d.name
    elif t == "VIEWPORT":
        s += " id=%d" % d.get("id", 0)
    elif t == "HATCH":
        s += " solid=%d pattern=%s" % (d.solid_fill, d.pattern_name)
    if e.xdata:
        s += " xdata=" + ",".join(sorted(e.xdata.data.keys()))
    return s + shape_facts(e)


def shape_facts(e):
    """What a figure carries beside the facts above, at the line's end:
    its line type, line-type scale and line weight; a polyline's widths (the
    width all along, else each vertex's) and heights, and whether it is
    drawn smooth (16 points at least, no spline frame); a 3D face's heights
    and invisible edges; a spline's degree and fit points; a gradient."""
    t = e.dxftype()
    d = e.dxf
    s = " lt=%s lts=%s lw=%d" % (d.get("linetype", "BYLAYER"), num(d.get("ltscale", 1.0)), d.get("lineweight", -1))
    widths = None
    if t == "LWPOLYLINE":
        cw = d.get("const_width", 0)
        widths = [(sw or cw, ew or cw) for sw, ew in ((p[2], p[3]) for p in e.get_points("xyse"))]
        s += " n=%d" % len(widths)
    elif t == "POLYLINE":
        vs = list(e.vertices)
        ds, de = d.get("default_start_width", 0), d.get("default_end_width", 0)
        widths = [(v.dxf.get("start_width", ds), v.dxf.get("end_width", de)) for v in vs if not v.dxf.flags & 16]
        frame = any(v.dxf.flags & 16 for v in vs)
        s += " n=%d smooth=%d" % (len(vs), 1 if len(vs) >= 16 and not frame else 0)
        s += " z=" + ",".join(num(v.dxf.location[2]) for v in vs)
    if widths:
        # Each segment's: the last vertex of an open polyline starts none.
        segs = widths if (t == "LWPOLYLINE" and e.closed) or (t == "POLYLINE" and e.is_closed) else widths[:-1]
        if segs and all(w == segs[0] and w[0] == w[1] for w in segs):
            s += " width=%s" % num(segs[0][0])
        else:
            s += " widths=" + ";".join("%s/%s" % (num(a), num(b)) for a, b in widths)
    if t == "3DFACE":
        s += " z=" + ",".join(num(d.get(k)[2]) for k in ("vtx0", "vtx1", "vtx2", "vtx3"))
        s += " invisible=%d" % d.get("invisible", 0)
    if t == "SPLINE":
        s += " degree=%d ctrl=%d fit=%s" % (d.degree, len(e.control_points),
                                            "|".join(pt(p) for p in e.fit_points))
    if t == "HATCH" and e.has_gradient_data:
        g = e.gradient
        s += " gradient=%s rgb=%02x%02x%02x,%02x%02x%02x rotation=%s" % (
            g.name, *g.color1, *g.color2, num(g.rotation))
    return s


def r11_colours(path):
    """The colours LibreDWG decoded of the model-space entities of an R10
    or R12 DWG file, in order, from its log beside LibreDWG's DXF of it
    (PATH.dwgread): its DXF writer leaves them out.  None without a log."""
    import os
    if not os.path.exists(path + ".dwgread"):
        return None
    colours, inside, current = [], False, None
    for line in open(path + ".dwgread", encoding="latin-1"):
        if line.startswith("entities: (") and not line.startswith("entities: end"):
            inside = True
        elif line.startswith("entities: end"):
            inside = False
        elif inside and line.startswith("Add entity "):
            colours.append(256)
        elif inside and line.startswith("color_r11: ") and colours:
            colours[-1] = int(line.split()[1])
    return colours


def r11_block_colours(path):
    """The same of the entities of each block ({name: [colours]}), from the
    log's block entities; None without a log."""
    import os
    if not os.path.exists(path + ".dwgread"):
        return None
    blocks, inside, name, entity = {}, False, None, None
    for line in open(path + ".dwgread", encoding="latin-1"):
        if line.startswith("blocks entities: (") :
            inside = True
        elif line.startswith("blocks entities: end"):
            inside = False
        elif not inside:
            continue
        elif line.startswith("Add entity BLOCK "):
            name, entity = None, "BLOCK"
        elif line.startswith("Add entity ENDBLK "):
            name, entity = None, None
        elif line.startswith("Add entity "):
            entity = "other"
            if name is not None:
                blocks[name].append(256)
        elif entity == "BLOCK" and line.startswith('name: "'):
            name = line.split('"')[1]
            blocks.setdefault(name, [])
        elif entity == "other" and name is not None and line.startswith("color_r11: ") and blocks[name]:
            blocks[name][-1] = int(line.split()[1])
    return blocks


def r11_vertex_heights(path):
    """The heights of the vertices of each 3D polyline of model space that
    LibreDWG decoded of an R10 or R12 DWG file (each vertex's elevation),
    in order, from its log beside its DXF (PATH.dwgread): its DXF writer
    leaves them out.  None without a log."""
    import os
    if not os.path.exists(path + ".dwgread"):
        return None
    polylines, vertex = [], False
    for line in open(path + ".dwgread", encoding="latin-1"):
        if line.startswith("Add entity "):
            vertex = line.startswith("Add entity VERTEX_3D") and bool(polylines)
            if line.startswith("Add entity POLYLINE_3D"):
                polylines.append([])
            elif vertex:
                polylines[-1].append(0.0)
        elif vertex and line.startswith("elevation_r11: "):
            polylines[-1][-1] = float(line.split()[1])
    return polylines


def facts(path):
    import re
    doc = ezdxf.readfile(path)
    out = []
    colours = r11_colours(path)
    libredwg = path.endswith(".libredwg.dxf") and doc.dxfversion > "AC1009"
    heights = r11_vertex_heights(path)
    polyline3d = 0
    for n, e in enumerate(doc.modelspace()):
        line = fact(e, libredwg)
        if colours is not None and n < len(colours):
            line = re.sub(r" color=-?\d+", " color=%d" % colours[n], line, count=1)
        if heights is not None and e.dxftype() == "POLYLINE" and e.is_3d_polyline:
            if polyline3d < len(heights):
                line = re.sub(r" z=[^ ]*", " z=" + ",".join(num(z) for z in heights[polyline3d]), line, count=1)
            polyline3d += 1
        out.append("E " + line)
        if e.dxftype() == "INSERT":
            for a in e.attribs:
                out.append("E " + fact(a))
    block_colours = r11_block_colours(path)
    for blk in doc.blocks:
        if blk.name.lower() in ("*model_space", "*paper_space") or blk.name.startswith("*"):
            continue
        decoded = (block_colours or {}).get(blk.name)
        for n, e in enumerate(blk):
            line = fact(e)
            if decoded is not None and n < len(decoded):
                line = re.sub(r" color=-?\d+", " color=%d" % decoded[n], line, count=1)
            out.append("B %s %s" % (blk.name, line))
    if doc.dxfversion > "AC1009":
        for layout in doc.layouts:
            if layout.name == "Model":
                continue
            out.append("LAYOUT %s" % layout.name)
            for e in layout:
                out.append("P %s %s" % (layout.name, fact(e)))
    else:
        for e in doc.entitydb.values():
            pass
    for layer in doc.layers:
        out.append("L %s color=%d on=%d frozen=%d" % (layer.dxf.name, abs(layer.dxf.color), 0 if layer.is_off() else 1,
                                                     1 if layer.is_frozen() else 0))
    for style in doc.styles:
        out.append("S %s font=%s" % (style.dxf.name, style.dxf.font))
    out += text_facts(doc, path)
    return out


# ---- Texts: sizes, width factors, fonts and codes ----
# One line a text of model space ("T TEXT", "T ATTRIB", "T MTEXT" with its
# contents as written, "T DIM" a dimension's text height), with the font,
# big font and width factor of its style; numbers to six digits.

def text_style_facts(doc, name):
    s = doc.styles.get(name or "Standard")
    if s is None:
        s = doc.styles.get("Standard")
    if s is None:
        return "font=? bigfont=? swf=?"
    font = s.dxf.get("font", "").lower()
    if font and not font.endswith((".shx", ".ttf", ".ttc", ".otf")):
        font += ".shx"
    return "font=%s bigfont=%s swf=%s" % (font, s.dxf.get("bigfont", "").lower(), num(s.dxf.get("width", 1.0)))


def text_unescaped(t):
    import re
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), t)


def r11_texts(path):
    """The strings (in the file's code page) and style names LibreDWG
    decoded of the model-space texts of an R10 or R12 DWG file, in the
    order of its entities, from its log (PATH.dwgread): its DXF writer
    leaves the style out and takes an R10 file's strings for code page
    1252.  None without a log."""
    import os
    import re
    if not os.path.exists(path + ".dwgread"):
        return None
    lines = open(path + ".dwgread", "rb").read().split(b"\n")
    page = "cp932" if any(re.match(rb"codepage: (22|38) ", l) for l in lines) else "cp1252"
    styles, dimstyles, table, header_dimtxt = [], [], b"", None
    for l in lines:
        if l.startswith(b"contents table "):
            table = l.split()[2]
        elif l.startswith(b"entities: "):
            table = b""
        elif table == b"STYLE":
            m = re.match(rb'name: "(.*)" \[', l)
            if m:
                styles.append(m.group(1).decode(page, "replace"))
        elif table == b"DIMSTYLE":
            if l.startswith(b"Add table record DIMSTYLE"):
                dimstyles.append(None)
            m = re.match(rb"DIMTXT: ([-0-9.e]+) \[", l)
            if m and dimstyles:
                dimstyles[-1] = float(m.group(1))
        elif header_dimtxt is None:
            m = re.match(rb"DIMTXT: ([-0-9.e]+) \[", l)
            if m:
                header_dimtxt = float(m.group(1))
    texts, inside = [], False
    for l in lines:
        if l.startswith(b"entities: (") and not l.startswith(b"entities: end"):
            inside = True
        elif l.startswith(b"entities: end"):
            inside = False
        elif inside and l.startswith(b"Add entity "):
            texts.append({})
        elif inside and texts:
            m = re.match(rb'text_value: "(.*)" \[', l)
            if m:
                texts[-1]["text"] = m.group(1).decode(page, "replace")
            m = re.match(rb"style: (\d+) \[", l)
            if m and int(m.group(1)) < len(styles):
                texts[-1]["style"] = styles[int(m.group(1))]
            if l.startswith(b"Entity number") or l.startswith(b"def_pt"):
                texts[-1].setdefault("dimtxt", header_dimtxt)
            m = re.match(rb"dimstyle: (\d+) \[", l)
            if m and int(m.group(1)) < len(dimstyles) and dimstyles[int(m.group(1))] is not None:
                texts[-1]["dimtxt"] = dimstyles[int(m.group(1))]
    return texts


def text_facts(doc, path=None):
    out = []
    decoded = r11_texts(path) if path else None

    def one(e, n=None):
        t = e.dxftype()
        d = e.dxf
        seen = decoded[n] if decoded is not None and n is not None and n < len(decoded) else {}
        if t in ("TEXT", "ATTRIB"):
            out.append("T %s text=%s height=%s wf=%s %s" % (t, seen.get("text", text_unescaped(d.text)), num(d.height),
                                                           num(d.get("width", 1.0)),
                                                           text_style_facts(doc, seen.get("style", d.get("style")))))
        elif t == "MTEXT":
            raw = text_unescaped(e.text).replace("%%d", "\u00b0").replace("%%D", "\u00b0")
            out.append("T MTEXT raw=%s height=%s %s" % (raw, num(d.char_height), text_style_facts(doc, d.get("style"))))
        elif t == "DIMENSION":
            dimtxt = e.override().get("dimtxt") if "dimtxt" not in seen else seen["dimtxt"]
            out.append("T DIM dimtxt=%s" % (num(dimtxt) if dimtxt is not None else "?"))
        elif t == "INSERT":
            for a in e.attribs:
                one(a)

    for n, e in enumerate(doc.modelspace()):
        try:
            one(e, n)
        except Exception as error:  # a text ezdxf cannot read: a fact of its own
            out.append("T ! %s %s" % (e.dxftype(), type(error).__name__))
    return out


def square(msp_or_hatch, x, y, size):
    return [(x, y), (x + size, y), (x + size, y + size), (x, y + size)]


def make(folder):
    import os

    def new():
        doc = ezdxf.new("R2000", setup=True)
        doc.units = ezdxf.units.MM
        return doc, doc.modelspace()

    def save(doc, name):
        path = os.path.join(folder, name + ".dxf")
        doc.saveas(path)
        print(path)

    doc, msp = new(); msp.add_point((11, 22)); save(doc, "point")
    doc, msp = new(); doc.layers.add("WALL", color=1)
    msp.add_line((10, 20), (110, 70), dxfattribs={"layer": "WALL"}); save(doc, "line")
    doc, msp = new(); msp.add_circle((50, 60), 25); save(doc, "circle")
    doc, msp = new(); msp.add_arc((50, 60), 25, 30, 120); save(doc, "arc")
    doc, msp = new(); msp.add_ellipse((50, 60), major_axis=(40, 0), ratio=0.5); save(doc, "ellipse")
    doc, msp = new(); msp.add_ellipse((50, 60), major_axis=(40, 0), ratio=0.5, start_param=0, end_param=3.0)
    save(doc, "elliptic_arc")
    doc, msp = new(); msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (40, 0), (40, 40)], format="xyseb",
                                          dxfattribs={"closed": True, "const_width": 0.5}); save(doc, "polyline")
    doc, msp = new(); msp.add_spline([(0, 0), (20, 30), (50, 10), (80, 40)]); save(doc, "spline")
    # The 3D kinds come with a circle, so that a format of the plane has
    # something to save.
    doc, msp = new(); msp.add_polyline3d([(0, 0, 0), (10, 10, 10), (20, 0, 30)])
    msp.add_circle((200, 200), 5); save(doc, "polyline3d")
    doc, msp = new(); msp.add_3dface([(0, 0, 0), (30, 0, 0), (30, 30, 10), (0, 30, 0)], dxfattribs={"invisible": 2})
    msp.add_circle((200, 200), 5); save(doc, "face3d")
    doc, msp = new(); msp.add_text("Plain", dxfattribs={"height": 3.5, "insert": (5, 5)}); save(doc, "text")
    doc, msp = new(); msp.add_mtext("Line one\\PLine two", dxfattribs={"char_height": 2.5, "insert": (5, 50),
                                                                       "width": 60}); save(doc, "mtext")
    doc, msp = new(); msp.add_solid([(0, 0), (30, 0), (0, 30), (30, 30)], dxfattribs={"color": 3})
    save(doc, "solid")
    doc, msp = new(); h = msp.add_hatch(color=4)
    h.paths.add_polyline_path(square(None, 0, 0, 40), is_closed=True); save(doc, "hatch_solid")
    doc, msp = new(); h = msp.add_hatch(color=5); h.set_pattern_fill("ANSI31", scale=2)
    h.paths.add_polyline_path(square(None, 0, 0, 40), is_closed=True); save(doc, "hatch_pattern")
    doc, msp = new(); msp.add_leader([(0, 0), (30, 30), (60, 30)]); save(doc, "leader")
    doc, msp = new(); blk = doc.blocks.new("DOOR"); blk.add_line((0, 0), (10, 0)); blk.add_arc((0, 0), 10, 0, 90)
    msp.add_blockref("DOOR", (30, 40)); save(doc, "block")
    doc, msp = new(); blk = doc.blocks.new("DOOR"); blk.add_line((0, 0), (10, 0))
    frame = doc.blocks.new("FRAME"); frame.add_circle((0, 0), 5); frame.add_blockref("DOOR", (20, 0))
    msp.add_blockref("FRAME", (30, 40)); save(doc, "nested_block")
    doc, msp = new(); blk = doc.blocks.new("TAGGED"); blk.add_line((0, 0), (10, 0))
    blk.add_attdef("ROOM", (0, 2), dxfattribs={"height": 2.5})
    ins = msp.add_blockref("TAGGED", (30, 40)); ins.add_attrib("ROOM", "R-101", (30, 42), dxfattribs={"height": 2.5})
    save(doc, "attribute")
    doc, msp = new(); msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(60, 0)).render(); save(doc, "dim_rotated")
    # ezdxf draws an aligned dimension as a rotated one turned to its line:
    # it is made an aligned DIMENSION (type 1) as other programs write it.
    doc, msp = new(); d = msp.add_aligned_dim(p1=(0, 0), p2=(60, 30), distance=10); d.render()
    d.dimension.dxf.dimtype = (d.dimension.dxf.dimtype & ~0x0F) | 1; save(doc, "dim_aligned")
    doc, msp = new()
    msp.add_angular_dim_2l(base=(30, 30), line1=((0, 0), (50, 0)), line2=((0, 0), (30, 40))).render()
    save(doc, "dim_angular_2l")
    doc, msp = new()
    msp.add_angular_dim_3p(base=(20, 20), center=(0, 0), p1=(40, 0), p2=(0, 40)).render()
    save(doc, "dim_angular_3p")
    doc, msp = new(); msp.add_radius_dim(center=(0, 0), radius=20, angle=45).render(); save(doc, "dim_radius")
    doc, msp = new(); msp.add_diameter_dim(center=(0, 0), radius=20, angle=45).render(); save(doc, "dim_diameter")
    doc, msp = new(); msp.add_ordinate_x_dim(feature_location=(30, 10), offset=(0, 20)).render()
    save(doc, "dim_ordinate")
    doc, msp = new(); msp.add_line((0, 0), (100, 100))
    sheet = doc.layouts.new("Sheet")
    sheet.add_viewport(center=(100, 100), size=(120, 90), view_center_point=(50, 50), view_height=100)
    save(doc, "layout_viewport")
    doc, msp = new(); doc.styles.add("ROMANS", font="romans.shx")
    msp.add_text("Sized", dxfattribs={"height": 2.5, "style": "ROMANS", "insert": (5, 5)})
    msp.add_mtext("Tall", dxfattribs={"char_height": 15, "insert": (5, 40)}); save(doc, "text_size")
    doc, msp = new(); msp.add_line((10, 20), (110, 70), dxfattribs={"color": 3}); save(doc, "color_index")
    doc, msp = new(); doc.layers.get("0").color = 5
    msp.add_line((10, 20), (110, 70), dxfattribs={"color": 256}); save(doc, "color_bylayer")
    # True colours came with R2004: an R2000 file holds none.
    doc = ezdxf.new("R2004", setup=True); doc.units = ezdxf.units.MM; msp = doc.modelspace()
    line = msp.add_line((10, 20), (110, 70)); line.rgb = (18, 52, 86); save(doc, "color_true")
    doc, msp = new(); doc.layers.add("WALLS", color=3); hidden = doc.layers.add("HIDDEN", color=4); hidden.off()
    msp.add_line((10, 20), (110, 70), dxfattribs={"layer": "WALLS"})
    msp.add_line((10, 30), (110, 80), dxfattribs={"layer": "HIDDEN"}); save(doc, "layers")
    # The kinds of the jww, SXF and R10/R12 roads: outlines that must not
    # grow over round trips.
    doc, msp = new(); msp.add_solid([(0, 0), (30, 0), (0, 30), (30, 30)], dxfattribs={"color": 3})
    msp.add_trace([(50, 0), (80, 0), (50, 30), (80, 30)], dxfattribs={"color": 4}); save(doc, "solid_trace")
    # Japanese names: a layer, and two blocks whose names differ only in the
    # second byte of a CP932 character (83 41 and 83 61).
    doc, msp = new(); doc.layers.add("壁", color=3)
    part = doc.blocks.new("部品ア"); part.add_circle((0, 0), 5)
    part = doc.blocks.new("部品ヂ"); part.add_circle((0, 0), 12)
    msp.add_blockref("部品ア", (0, 0), dxfattribs={"layer": "壁"})
    msp.add_blockref("部品ヂ", (100, 0), dxfattribs={"layer": "壁"}); save(doc, "names_japanese")
    # A block definition nothing places, and a frozen layer.
    doc, msp = new(); blk = doc.blocks.new("DOOR"); blk.add_line((0, 0), (10, 0))
    spare = doc.blocks.new("SPARE"); spare.add_line((0, 0), (20, 5)); msp.add_blockref("DOOR", (30, 40))
    save(doc, "block_unused")
    doc, msp = new(); doc.layers.add("COLD", color=2).freeze()
    msp.add_line((10, 20), (110, 70), dxfattribs={"layer": "COLD"}); msp.add_line((0, 0), (5, 5))
    save(doc, "layer_frozen")
    doc, msp = new(); doc.appids.add("QVTEST")
    line = msp.add_line((10, 20), (110, 70)); line.set_xdata("QVTEST", [(1000, "kept")]); save(doc, "xdata")
    # Definition points and colours that must come out as they went in.
    doc, msp = new(); msp.add_radius_dim(center=(10, 5), radius=20, angle=45).render(); save(doc, "dim_radius_points")
    doc, msp = new()
    msp.add_angular_dim_2l(base=(40, 20), line1=((10, 0), (50, 0)), line2=((0, 0), (20, 20))).render()
    save(doc, "dim_angular_2l_points")
    doc, msp = new(); blk = doc.blocks.new("MARK"); blk.add_line((0, 0), (10, 0), dxfattribs={"color": 0})
    msp.add_blockref("MARK", (30, 40), dxfattribs={"color": 3})
    msp.add_blockref("MARK", (60, 40), dxfattribs={"color": 1}); save(doc, "color_byblock")
    doc, msp = new(); doc.layers.add("WALL", color=5)
    msp.add_line((10, 20), (110, 70), dxfattribs={"layer": "WALL"}); save(doc, "color_bylayer_default")

    # ---- Texts: sizes, width factors, fonts and codes, one feature a
    # drawing (the styles as another program writes them, no setup) ----
    def bare():
        doc = ezdxf.new("R2000")
        doc.units = ezdxf.units.MM
        return doc, doc.modelspace()

    doc, msp = bare(); msp.add_text("\u65e5\u672c\u8a9e", dxfattribs={"height": 8, "insert": (10, 10)})
    blk = doc.blocks.new("TAG"); blk.add_attdef("ROOM", (0, 0), dxfattribs={"height": 8})
    ins = msp.add_blockref("TAG", (30, 40)); ins.add_attrib("ROOM", "\u90e8\u5c4b", (30, 40), dxfattribs={"height": 8})
    save(doc, "text_double_byte")
    doc, msp = bare(); msp.add_text("\uff76\uff80\uff76\uff85", dxfattribs={"height": 5, "insert": (10, 10)})
    save(doc, "text_half_kana")
    doc, msp = bare(); doc.styles.add("NARROW", font="romans.shx").dxf.width = 0.8
    msp.add_text("Narrow", dxfattribs={"height": 5, "width": 0.8, "style": "NARROW", "insert": (10, 10)})
    save(doc, "text_style_width")
    doc, msp = bare(); doc.styles.add("JP", font="txt", dxfattribs={"bigfont": "extfont2.shx"})
    msp.add_text("\u56f3\u9762", dxfattribs={"height": 5, "style": "JP", "insert": (10, 10)}); save(doc, "text_style_shx")
    doc, msp = bare(); doc.styles.add("TT", font="arial.ttf")
    msp.add_text("TrueType", dxfattribs={"height": 5, "style": "TT", "insert": (10, 10)}); save(doc, "text_style_truetype")
    doc, msp = new()
    msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(60, 0), override={"dimtxt": 0.25}).render(); save(doc, "text_dimension")
    doc, msp = bare()
    msp.add_mtext("{\\fArial|b1;Bold} \\H2x;Big \\C1;Red \\LUnder\\l 45%%d",
                  dxfattribs={"char_height": 2.5, "insert": (10, 50), "width": 80})
    msp.add_mtext("\u65e5\u672c\u8a9e\\P\u4e8c\u884c", dxfattribs={"char_height": 8, "insert": (10, 80), "width": 60})
    save(doc, "mtext_codes")

    # What a figure carries beside its shape: line types by name with a
    # figure's scale and a line weight; a true colour where the record holds
    # one (a circle); widths that change along a polyline; a gradient.
    doc, msp = new(); doc.linetypes.add("HIDDEN", pattern=[9.525, 6.35, -3.175])
    msp.add_line((0, 0), (100, 0), dxfattribs={"linetype": "DASHED"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"linetype": "HIDDEN"})
    msp.add_line((0, 20), (100, 20), dxfattribs={"linetype": "DASHDOT", "ltscale": 2.5})
    msp.add_line((0, 30), (100, 30), dxfattribs={"lineweight": 50}); save(doc, "linetype")
    doc = ezdxf.new("R2004", setup=True); doc.units = ezdxf.units.MM; msp = doc.modelspace()
    circle = msp.add_circle((50, 60), 25); circle.rgb = (200, 100, 50); save(doc, "color_true_circle")
    doc, msp = new()
    msp.add_lwpolyline([(0, 0, 1, 2, 0), (40, 0, 0, 3, 0), (40, 40, 0, 0, 0)], format="xyseb"); save(doc, "width_vertex")
    doc = ezdxf.new("R2004", setup=True); doc.units = ezdxf.units.MM; msp = doc.modelspace()
    h = msp.add_hatch(); h.set_gradient((255, 0, 0), (0, 0, 255), rotation=30)
    h.paths.add_polyline_path(square(None, 0, 0, 40), is_closed=True); save(doc, "gradient")


def make_texts(folder, version):
    """The texts of the round-trip table, one feature a drawing, as ezdxf
    writes them at the version ("R12", "R2000" ...), into FOLDER as
    NAME_VERSION.dxf (R12 has no MTEXT)."""
    import os

    def bare():
        return ezdxf.new(version), None

    def save(doc, name):
        path = os.path.join(folder, "%s_%s.dxf" % (name, version))
        doc.saveas(path)
        print(path)

    doc, _ = bare(); msp = doc.modelspace()
    msp.add_text("\u65e5\u672c\u8a9e", dxfattribs={"height": 8, "insert": (10, 10)})
    blk = doc.blocks.new("TAG"); blk.add_attdef("ROOM", (0, 0), dxfattribs={"height": 8})
    ins = msp.add_blockref("TAG", (30, 40)); ins.add_attrib("ROOM", "\u90e8\u5c4b", (30, 40), dxfattribs={"height": 8})
    save(doc, "double_byte")
    doc, _ = bare(); doc.modelspace().add_text("\uff76\uff80\uff76\uff85", dxfattribs={"height": 5, "insert": (10, 10)})
    save(doc, "half_kana")
    doc, _ = bare(); doc.styles.add("NARROW", font="romans.shx").dxf.width = 0.8
    doc.modelspace().add_text("Narrow", dxfattribs={"height": 5, "width": 0.8, "style": "NARROW", "insert": (10, 10)})
    save(doc, "style_width")
    doc, _ = bare(); doc.styles.add("JP", font="txt", dxfattribs={"bigfont": "extfont2.shx"})
    doc.modelspace().add_text("\u56f3\u9762", dxfattribs={"height": 5, "style": "JP", "insert": (10, 10)})
    save(doc, "style_shx")
    doc, _ = bare(); doc.styles.add("TT", font="arial.ttf")
    doc.modelspace().add_text("TrueType", dxfattribs={"height": 5, "style": "TT", "insert": (10, 10)})
    save(doc, "style_truetype")
    doc = ezdxf.new(version, setup=True)
    doc.modelspace().add_linear_dim(base=(0, 20), p1=(0, 0), p2=(60, 0), override={"dimtxt": 0.25}).render()
    save(doc, "dimension")
    if version == "R12":
        return
    doc, _ = bare(); msp = doc.modelspace()
    msp.add_mtext("{\\fArial|b1;Bold} \\H2x;Big \\C1;Red \\LUnder\\l 45%%d",
                  dxfattribs={"char_height": 2.5, "insert": (10, 50), "width": 80})
    save(doc, "mtext_codes")
    doc, _ = bare(); doc.modelspace().add_mtext("\u65e5\u672c\u8a9e\\P\u4e8c\u884c",
                                                dxfattribs={"char_height": 8, "insert": (10, 80), "width": 60})
    save(doc, "mtext_double_byte")
    doc, _ = bare(); doc.styles.add("NARROW", font="romans.shx").dxf.width = 0.8
    doc.modelspace().add_mtext("NarrowM", dxfattribs={"char_height": 5, "style": "NARROW", "insert": (10, 50), "width": 100})
    save(doc, "mtext_style_width")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "make":
        make(sys.argv[2])
        return 0
    if len(sys.argv) >= 4 and sys.argv[1] == "texts":
        for version in sys.argv[3:]:
            make_texts(sys.argv[2], version)
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "facts":
        for path in sys.argv[2:]:
            print("=== " + path)
            try:
                for line in facts(path):
                    print(line)
            except Exception as e:  # the file did not load: no facts
                print("! %s" % type(e).__name__)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
