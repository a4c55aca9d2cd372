#!/usr/bin/python3
"""DXF drawings that stress block expansion and block lookups by name,
written by ezdxf (python3-ezdxf) as R2000 files.

  make_block_drawings.py KIND N OUT.dxf
    doubling N  each block inserts the next twice, N levels (2^N leaves)
    chain N     N blocks, each inserting the next once and holding a line;
                the first inserted
    flat N      N blocks of one line each, each inserted once
    columns N   one INSERT of a one-line block with N columns (group 70)
"""
import sys

import ezdxf


def drawing(kind, n):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    if kind == "doubling":
        for i in range(n - 1, -1, -1):
            b = doc.blocks.new("B%d" % i)
            if i == n - 1:
                b.add_line((0, 0), (1, 1))
            else:
                b.add_blockref("B%d" % (i + 1), (0, 0))
                b.add_blockref("B%d" % (i + 1), (1, 0))
        msp.add_blockref("B0", (0, 0))
    elif kind == "chain":
        for i in range(n - 1, -1, -1):
            b = doc.blocks.new("C%d" % i)
            b.add_line((i, 0), (i + 1, 1))
            if i + 1 < n:
                b.add_blockref("C%d" % (i + 1), (0, 0))
        msp.add_blockref("C0", (0, 0))
    elif kind == "flat":
        for i in range(n):
            name = "FLAT_BLOCK_%06d" % i
            doc.blocks.new(name).add_line((0, 0), (1, 1))
            msp.add_blockref(name, ((i % 100) * 3, (i // 100) * 3))
    elif kind == "columns":
        doc.blocks.new("ONE").add_line((0, 0), (1, 1))
        ref = msp.add_blockref("ONE", (0, 0))
        ref.dxf.column_count = n
        ref.dxf.column_spacing = 2
    else:
        raise SystemExit("unknown kind " + kind)
    return doc


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    drawing(sys.argv[1], int(sys.argv[2])).saveas(sys.argv[3])
