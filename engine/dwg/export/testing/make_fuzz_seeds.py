#!/usr/bin/python3
"""Writes the seeds of the export's fuzz target (fuzz/corpus/engine_dxf_export/)
that the copied drawing seeds do not reach: polylines with arcs, closed 3D
polylines, fills, an extended polygon with its line hatch, packages.

  make_fuzz_seeds.py DIR
"""
import struct
import sys


def cell(kind, count=1, layer=1, colour=3, ltype=1, flag=0):
    c = bytearray(64)
    c[0] = kind
    c[1] = flag
    struct.pack_into("<H", c, 2, layer)
    c[4] = colour
    c[5] = ltype
    c[6] = 1
    if kind < 64:
        struct.pack_into("<H", c, 8, count)
    return c


def put(c, off, *values):
    for i, v in enumerate(values):
        struct.pack_into("<d", c, off + 8 * i, v)
    return c


def line(x1, y1, x2, y2, flag=0):
    return [put(cell(2, flag=flag), 16, x1, y1, x2, y2)]


def arc(cx, cy, r, s, e, flag=0x08):
    head = put(cell(4, 2, flag=flag), 16, cx, cy)
    tail = put(cell(254), 16, r, s, e)
    return [head, tail]


def polyline(members, closed=False, kind=0):
    head = cell(10, len(members) + 1)
    head[16] = kind
    head[17] = 1 if closed else 0
    return [head] + members


def main():
    out = sys.argv[1]
    cells = []
    cells += line(0, 0, 100, 50)
    circle = [put(cell(3, 2), 16, 10, 20), put(cell(254), 16, 5, 0, 360)]
    circle[1][115 - 64] = 0x04 | 0x02  # filled, no outline
    circle[1][112 - 64] = 4
    cells += circle
    cells += polyline(line(0, 40, 10, 40, 8) + arc(10, 45, 5, 270, 90) + line(10, 50, 0, 50, 8))
    cells += polyline(line(0, 0, 10, 0, 8) + line(10, 0, 10, 10, 8) + arc(5, 10, 5, 0, 180, 0x18), closed=True)
    p3 = cell(18, 6)
    p3[17] = 1
    pts = [(0, 0, 0), (10, -5, 0), (20, 0, 1), (10, 10, 2), (0, 10, 1), (0, 0, 0)]
    edges = [put(cell(19, flag=0x08), 16, *pts[i], *pts[i + 1]) for i in range(5)]
    cells += [p3] + edges
    square = polyline(line(60, 0, 70, 0, 8) + line(70, 0, 70, 10, 8) + line(70, 10, 60, 10, 8) + line(60, 10, 60, 0, 8), closed=True)
    ext = cell(12, len(square) + 1)
    struct.pack_into("<H", ext, 28, 11)
    cells += [ext] + square
    hatch = cell(13, 2)
    struct.pack_into("<H", hatch, 18, 11)
    cells += [hatch, put(cell(75), 16, 60, 0, 2.5, 45)]
    package = cell(48, 3)
    package[16] = 2
    cells += [package] + line(0, 0, 5, 5)
    cells += [cell(40)]
    options = bytes([4, 0x03, 0, 0, 0, 0, 0, 0])
    with open(out + "/mixed_records", "wb") as f:
        f.write(options + b"".join(bytes(c) for c in cells))
    with open(out + "/mixed_records_r12", "wb") as f:
        f.write(bytes([1, 0x1C, 0, 0, 0, 0, 0, 0]) + b"".join(bytes(c) for c in cells))


if __name__ == "__main__":
    main()
