#!/usr/bin/python3
"""An independent reader of jww files, for the tests: written from the
format's public description alone (the fact sheet of the project's shared
folder, formats/jw.md), never from the engine's reader, so that what the
engine writes is checked by a reader that does not share its faults.

  jww_reader.py facts FILE...   prints what it reads of each file, one fact
                                a line, each file after a line "=== FILE"
                                ("! REASON" when the file does not read)

The facts take the form of the round-trip table's DXF facts, in model
units (paper millimetres times the scale of the element's layer group,
counted from the sheet's centre):

  H version=V paper=P scale=S        the header (scale of group 0)
  L NAME state=S group=G layer=L     a layer that has a name or elements
  E LINE layer=NAME color=PEN ltype=T start=X,Y end=X,Y
  E CIRCLE|ARC|ELLIPSE ... center=X,Y r=R [ratio=F] [angle=A0,A1]
  E POINT ... at=X,Y
  E TEXT ... text=T height=H width=W spacing=G angle=A kind=K font=F
  E PICTURE ... file=PATH width=W height=H at=X,Y
  E SOLID ... corners=X,Y;X,Y;X,Y;X,Y | center=X,Y r=R
  E DIMENSION ... start=X,Y end=X,Y text=T
  E INSERT ... name=NAME at=X,Y scale=SX,SY angle=A
  B NAME TYPE ...                    the same for a block definition's
                                     elements (block coordinates)
"""
import math
import struct
import sys


class JwwError(Exception):
    pass


class Reader:
    """Little-endian values from the bytes, with the archive's strings and
    object slots."""

    def __init__(self, data):
        self.data = data
        self.at = 0
        self.version = 0

    def take(self, n):
        if n < 0 or self.at + n > len(self.data):
            raise JwwError("end of file at %d" % self.at)
        b = self.data[self.at:self.at + n]
        self.at += n
        return b

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def length(self):
        # A BYTE below 0xFF; else 0xFF and a WORD below 0xFFFF; else 0xFF,
        # 0xFFFF and a DWORD.
        n = self.u8()
        if n < 0xFF:
            return n, False
        n = self.u16()
        if n == 0xFFFE:
            return None, True  # the wide form follows
        if n < 0xFFFF:
            return n, False
        return self.u32(), False

    def string(self):
        n, wide = self.length()
        if wide:
            n, again = self.length()
            if again:
                raise JwwError("bad wide string at %d" % self.at)
            return self.take(2 * n).decode("utf-16-le", errors="replace")
        return self.take(n).decode("cp932", errors="replace")


# The classes of the drawing list and of the block definitions.
CLASSES = ("CDataSen", "CDataEnko", "CDataTen", "CDataMoji", "CDataSolid", "CDataSunpou", "CDataBlock", "CDataList")


class Element:
    def __init__(self, kind):
        self.kind = kind
        self.body = {}


def common(r, e):
    e.group_number = r.u32()
    e.pen_style = r.u8()
    e.pen_color = r.u16()
    e.pen_width = r.u16() if r.version >= 351 else 0
    e.layer = r.u16()
    e.layer_group = r.u16()
    e.flags = r.u16()


def body_sen(r, e):
    e.body.update(x1=r.f64(), y1=r.f64(), x2=r.f64(), y2=r.f64())


def body_enko(r, e):
    e.body.update(cx=r.f64(), cy=r.f64(), radius=r.f64(), start=r.f64(), sweep=r.f64(), tilt=r.f64(),
                  flatness=r.f64(), full=r.u32())


def body_ten(r, e):
    e.body.update(x=r.f64(), y=r.f64(), temporary=r.u32())
    if e.pen_style == 100 and r.version >= 252:
        e.body.update(code=r.u32(), angle=r.f64(), scale=r.f64())


def body_moji(r, e):
    e.body.update(x1=r.f64(), y1=r.f64(), x2=r.f64(), y2=r.f64(), kind=r.u32(), width=r.f64(), height=r.f64(),
                  spacing=r.f64(), angle=r.f64())
    e.body["font"] = r.string()
    e.body["text"] = r.string()


def body_solid(r, e):
    pts = [r.f64() for _ in range(8)]
    e.body["points"] = pts
    if e.pen_color == 10:
        e.body["rgb"] = r.u32()


def part(r, kind, body):
    p = Element(kind)
    common(r, p)
    body(r, p)
    return p


def body_sunpou(r, e):
    e.body["line"] = part(r, "CDataSen", body_sen)
    e.body["label"] = part(r, "CDataMoji", body_moji)
    if r.version >= 420:
        e.body["sxf_mode"] = r.u16()
        e.body["ext1"] = part(r, "CDataSen", body_sen)
        e.body["ext2"] = part(r, "CDataSen", body_sen)
        e.body["points"] = [part(r, "CDataTen", body_ten) for _ in range(4)]


def body_block(r, e):
    e.body.update(x=r.f64(), y=r.f64(), sx=r.f64(), sy=r.f64(), angle=r.f64(), number=r.u32())


BODIES = {"CDataSen": body_sen, "CDataEnko": body_enko, "CDataTen": body_ten, "CDataMoji": body_moji,
          "CDataSolid": body_solid, "CDataSunpou": body_sunpou, "CDataBlock": body_block}


class Archive:
    """The object slots of the whole archive: one index counter, from 1,
    for the classes and the objects."""

    def __init__(self, r):
        self.r = r
        self.index = 0
        self.classes = {}  # index -> class name
        self.objects = {}  # index -> element

    def count(self):
        n = self.r.u16()
        return self.r.u32() if n == 0xFFFF else n

    def slot(self, depth=0):
        r = self.r
        tag = r.u16()
        big = False
        if tag == 0x7FFF:
            # The long form: a DWORD, its top bit marking a class index.
            tag, big = r.u32(), True
        if tag == 0:
            return None
        if tag == 0xFFFF and not big:
            r.u16()  # the schema (the file version)
            name = r.take(r.u16()).decode("ascii", errors="replace")
            if name not in CLASSES:
                raise JwwError("unknown class %r" % name)
            self.index += 1
            self.classes[self.index] = name
        elif (big and tag & 0x80000000) or (not big and tag & 0x8000):
            n = tag & 0x7FFFFFFF if big else tag & 0x7FFF
            if n not in self.classes:
                raise JwwError("bad class index %d" % n)
            name = self.classes[n]
        else:
            if tag not in self.objects:
                raise JwwError("bad object reference %d" % tag)
            return self.objects[tag]
        self.index += 1
        at = self.index
        e = Element(name)
        self.objects[at] = e
        if name == "CDataList":
            # A block definition: the common part too, as every class has.
            common(r, e)
            e.body.update(number=r.u32(), referenced=r.u32(), time=r.u32())
            e.body["name"] = r.string()
            if depth > 32:
                raise JwwError("lists nested too deep")
            e.body["elements"] = self.elements(depth + 1)
        else:
            common(r, e)
            BODIES[name](r, e)
        return e

    def elements(self, depth=0):
        return [e for e in (self.slot(depth) for _ in range(self.count())) if e is not None]


class Drawing:
    pass


def read_header(r):
    h = Drawing()
    if r.take(8) != b"JwwData.":
        raise JwwError("not a jww file")
    h.version = r.version = r.u32()
    h.memo = r.string()
    h.paper = r.u32()
    h.write_group = r.u32()
    h.groups = []
    for _ in range(16):
        g = {"state": r.u32(), "write_layer": r.u32(), "scale": r.f64(), "protect": r.u32()}
        g["layers"] = [(r.u32(), r.u32()) for _ in range(16)]
        h.groups.append(g)
    r.take(14 * 4)       # dummies
    r.take(5 * 4)        # dimension settings
    r.take(4)            # a dummy word
    r.take(4)            # the largest line width drawn
    r.take(3 * 8)        # printer origin and magnification
    r.take(2 * 4)        # printer rotation, scale-ruler mode
    r.take(5 * 8)        # the ruler
    h.layer_names = [[r.string() for _ in range(16)] for _ in range(16)]
    h.group_names = [r.string() for _ in range(16)]
    r.take(8 + 8 + 4 + 8)  # shadow
    if h.version >= 300:
        r.take(2 * 8)      # sky chart
    r.take(4)              # 2.5D unit
    r.take(6 * 8)          # screen and range memory
    if h.version >= 300:
        r.take(8 * 28 + 56)
    else:
        r.take(4 * 24)
    r.take(10 * 8 + 8)     # parallel lines, stop-line length
    h.pens = [(r.u32(), r.u32()) for _ in range(10)]
    h.print_pens = [(r.u32(), r.u32(), r.f64()) for _ in range(10)]
    r.take(8 * 4 * 4 + 5 * 5 * 4 + 4 * 4 * 4)  # line types, random lines, double-length types
    r.take(16 * 4 + 9 * 8 + 2 * 4)             # drawing switches, 2.5D and last sizes, solid colour
    if h.version >= 420:
        r.take(257 * 2 * 4)
        for _ in range(257):
            r.string()
            r.take(4 + 4 + 8)
        r.take(33 * 4 * 4)
        for _ in range(33):
            r.string()
            r.take(4 + 10 * 8)
    h.text_kinds = [(r.f64(), r.f64(), r.f64(), r.u32()) for _ in range(10)]
    r.take(100)            # the text being written
    return h


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    r = Reader(data)
    d = read_header(r)
    ar = Archive(r)
    d.elements = ar.elements()
    d.blocks = ar.elements()
    if d.version >= 700:
        for _ in range(r.u32()):
            r.string()
            r.take(r.u32())
    return d


def num(v):
    if abs(v) < 5e-7:
        v = 0.0
    return "%.6g" % v


def fact_lines(d, elements, place, prefix):
    """Fact lines of the elements; place maps paper to model units."""
    out = []

    def scale_of(e):
        g = e.layer_group if e.layer_group < 16 else 15
        s = d.groups[g]["scale"]
        return s if s > 0 and math.isfinite(s) else 1.0

    def layer_of(e):
        g, l = min(e.layer_group, 15), min(e.layer, 15)
        return d.layer_names[g][l] or "%X-%X" % (g, l)

    def pt(e, x, y):
        s = scale_of(e) if place else 1.0
        return "%s,%s" % (num(x * s), num(y * s))

    def length(e, v):
        return num(v * (scale_of(e) if place else 1.0))

    for e in elements:
        head = "%s layer=%s color=%d ltype=%d" % ("%s", layer_of(e), e.pen_color, e.pen_style)
        b = e.body
        if e.kind == "CDataSen":
            out.append(head % "LINE" + " start=%s end=%s" % (pt(e, b["x1"], b["y1"]), pt(e, b["x2"], b["y2"])))
        elif e.kind == "CDataEnko":
            kind = "CIRCLE" if b["full"] else "ARC"
            if abs(b["flatness"] - 1.0) > 1e-9:
                kind = "ELLIPSE"
            s = head % kind + " center=%s r=%s" % (pt(e, b["cx"], b["cy"]), length(e, b["radius"]))
            if kind == "ELLIPSE":
                s += " ratio=%s" % num(b["flatness"])
            if not b["full"]:
                a0 = math.degrees(b["start"] + b["tilt"]) % 360
                a1 = (a0 + math.degrees(b["sweep"])) % 360
                s += " angle=%s,%s" % (num(a0), num(a1))
            out.append(s)
        elif e.kind == "CDataTen":
            out.append(head % "POINT" + " at=%s" % pt(e, b["x"], b["y"]))
        elif e.kind == "CDataMoji":
            text = b["text"]
            if text.startswith("^@BM"):
                parts = text[4:].split(",")
                w = float(parts[1]) if len(parts) > 1 and parts[1] else 0.0
                h = float(parts[2]) if len(parts) > 2 and parts[2] else w
                out.append(head % "PICTURE" + " file=%s width=%s height=%s at=%s" %
                           (parts[0], length(e, w), length(e, h), pt(e, b["x1"], b["y1"])))
            else:
                out.append(head % "TEXT" + " text=%s height=%s width=%s spacing=%s angle=%s kind=%d font=%s" %
                           (text, length(e, b["height"]), length(e, b["width"]), length(e, b["spacing"]),
                            num(b["angle"]), b["kind"], b["font"]))
        elif e.kind == "CDataSolid":
            p = b["points"]
            if e.pen_style >= 101:
                out.append(head % "SOLID" + " center=%s r=%s" % (pt(e, p[0], p[1]), length(e, p[2])))
            else:
                out.append(head % "SOLID" + " corners=" + ";".join(pt(e, p[k], p[k + 1]) for k in range(0, 8, 2)))
        elif e.kind == "CDataSunpou":
            l, t = b["line"].body, b["label"].body
            out.append(head % "DIMENSION" + " start=%s end=%s text=%s" %
                       (pt(e, l["x1"], l["y1"]), pt(e, l["x2"], l["y2"]), t["text"]))
        elif e.kind == "CDataBlock":
            name = d.block_names.get(b["number"], "?%d" % b["number"])
            out.append(head % "INSERT" + " name=%s at=%s scale=%s,%s angle=%s" %
                       (name, pt(e, b["x"], b["y"]), num(b["sx"]), num(b["sy"]), num(math.degrees(b["angle"]))))
    return [prefix + line for line in out]


def block_name(name):
    # From 4.10 on a definition's name carries "@@SfigorgFlag@@" and a digit.
    at = name.find("@@SfigorgFlag@@")
    return name[:at] if at >= 0 else name


def facts(path):
    d = read(path)
    d.block_names = {b.body["number"]: block_name(b.body["name"]) for b in d.blocks if b.kind == "CDataList"}
    out = ["H version=%d paper=%d scale=%s" % (d.version, d.paper, num(d.groups[0]["scale"]))]
    used = set()

    def note(elements):
        for e in elements:
            if e.kind != "CDataList":
                used.add((min(e.layer_group, 15), min(e.layer, 15)))

    note(d.elements)
    for g in range(16):
        for l in range(16):
            if d.layer_names[g][l] or (g, l) in used:
                state = d.groups[g]["layers"][l][0]
                if d.groups[g]["state"] == 0:
                    state = 0
                out.append("L %s state=%d group=%X layer=%X" % (d.layer_names[g][l] or "%X-%X" % (g, l), state, g, l))
    out += fact_lines(d, d.elements, True, "E ")
    for b in d.blocks:
        if b.kind == "CDataList":
            out += fact_lines(d, b.body["elements"], False, "B %s " % block_name(b.body["name"]))
    return out


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "facts":
        for path in sys.argv[2:]:
            print("=== " + path)
            try:
                for line in facts(path):
                    print(line)
            except (JwwError, OSError, struct.error, UnicodeError, KeyError, IndexError) as e:
                print("! %s: %s" % (type(e).__name__, e))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
