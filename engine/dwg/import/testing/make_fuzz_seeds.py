#!/usr/bin/python3
"""Seeds of fuzz/corpus/engine_dxf_import beside the kit's: paper-space
layouts with entities, nested blocks, blocks that insert each other in a
ring, and tilted curves.

    make_fuzz_seeds.py FOLDER
"""
import sys

import ezdxf


def layouts_and_blocks():
    doc = ezdxf.new("R2000")
    inner = doc.blocks.new("IN")
    inner.add_circle((0, 0), 1)
    outer = doc.blocks.new("OUT")
    outer.add_blockref("IN", (5, 0))
    outer.add_arc((0, 0), 2, 330, 30)
    msp = doc.modelspace()
    msp.add_blockref("OUT", (10, 10))
    msp.add_ellipse((0, 0, 0), (3, 0, 4), 0.5, 0.2, 2.0)
    sheet = doc.layouts.new("EVILNAME")
    sheet.add_line((0, 0), (420, 297))
    doc.layouts.get("Layout1").add_point((1, 1))
    return doc


def ring():
    doc = ezdxf.new("R2000")
    a = doc.blocks.new("RA")
    b = doc.blocks.new("RB")
    a.add_blockref("RB", (1, 0))
    b.add_blockref("RA", (0, 1))
    b.add_line((0, 0), (1, 1), dxfattribs={"extrusion": (1, 1, 1)})
    doc.modelspace().add_blockref("RA", (0, 0))
    return doc


if __name__ == "__main__":
    folder = sys.argv[1]
    path = folder + "/layouts_blocks.dxf"
    layouts_and_blocks().saveas(path)
    # A layout name no drafting program lets a user type, as files carry it.
    with open(path, encoding="cp1252") as f:
        text = f.read()
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write(text.replace("EVILNAME", "..\\..\\x"))
    ring().saveas(folder + "/block_ring.dxf")
