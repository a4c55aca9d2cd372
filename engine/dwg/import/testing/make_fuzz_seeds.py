#!/usr/bin/python3
"""Seeds of fuzz/corpus/engine_dxf_import beside the kit's: paper-space
layouts with entities, nested blocks, blocks that insert each other in a
ring, tilted curves; texts, inserts with attributes and arrays, polylines,
meshes, solids, faces and splines, hatches, dimensions, leaders,
viewports and images, and the same with counts and indices that lie; the
properties a figure carries beside its shape (widths, line types with
scales and weights, true colours, splines of every kind, gradients).

    make_fuzz_seeds.py FOLDER
"""
import re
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


def entities():
    doc = ezdxf.new("R2000")
    doc.styles.new("TATE", dxfattribs={"font": "txt", "flags": 4})
    blk = doc.blocks.new("TAG")
    blk.add_line((0, 0), (2, 0))
    blk.add_attdef("NAME", (0, 1), dxfattribs={"height": 1})
    blk.add_attdef("HIDE", (0, 2), dxfattribs={"height": 1, "flags": 1})
    msp = doc.modelspace()
    ref = msp.add_blockref("TAG", (10, 10), dxfattribs={"rotation": 30, "extrusion": (0, 0, -1)})
    ref.add_attrib("NAME", "%%c20 図面", (10, 11))
    msp.add_blockref("TAG", (0, 0)).grid(size=(3, 4), spacing=(5, 5))
    msp.add_text("%%p0.5%%d %%123", dxfattribs={"style": "TATE", "height": 2}).set_placement(
        (0, 0), (10, 0), ezdxf.enums.TextEntityAlignment.FIT)
    msp.add_mtext("{\\fArial|b1;\\H2x;big}\\P\\S1/2;\\U+00B1\\U+0E01 表\\P", dxfattribs={"width": 20})
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0, 0, 0, -0.5), (2, 2)], format="xyseb", close=True,
                       dxfattribs={"const_width": 0.5, "extrusion": (0.3, 0.4, 0.866)})
    p2 = msp.add_polyline2d([(0, 0), (5, 5), (10, 0), (15, 5)])
    p2.dxf.flags = 4
    p2.dxf.smooth_type = 6
    msp.add_polyline3d([(0, 0, 0), (1, 0, 5), (1, 1, 5)], close=True)
    mesh = msp.add_polymesh(size=(3, 4))
    mesh.dxf.flags = 16 | 1 | 32
    for i in range(3):
        for j in range(4):
            mesh.set_mesh_vertex((i, j), (j, i, i * j))
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    msp.add_solid([(0, 0), (10, 0), (0, 5), (10, 5)])
    msp.add_trace([(0, 0), (10, 0), (0, 5)])
    msp.add_3dface([(0, 0, 1), (1, 0, 1), (1, 1, 2), (0, 1, 2)])
    msp.add_spline(fit_points=[(0, 0), (2, 3), (4, 1), (6, 4), (8, 0)])
    msp.add_open_spline([(0, 0), (1, 2), (3, 2), (4, 0)])
    return doc


def annotations():
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    solid = msp.add_hatch(color=3)
    solid.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True, flags=1)
    edges = solid.paths.add_edge_path(flags=16)
    edges.add_line((20, 0), (30, 0))
    edges.add_arc((30, 5), 5, 270, 90)
    edges.add_ellipse((25, 10), (5, 0), 0.5, 0, 180)
    edges.add_spline(control_points=[(20, 10), (18, 6), (19, 3), (20, 0)], degree=3)
    pattern = msp.add_hatch()
    pattern.set_pattern_fill("ANSI31", scale=0.5, angle=15)
    pattern.paths.add_polyline_path([(0, 20), (10, 20, 0.5), (10, 30), (0, 30)], is_closed=True, flags=1)
    pattern.paths.add_polyline_path([(3, 23), (6, 23), (6, 26), (3, 26)], is_closed=True)
    pattern.dxf.hatch_style = 1
    msp.add_linear_dim(base=(0, 40), p1=(0, 35), p2=(30, 35), angle=0).render()
    msp.add_aligned_dim(p1=(0, 50), p2=(30, 60), distance=5).render()
    msp.add_radius_dim(center=(50, 50), radius=10, angle=45).render()
    msp.add_diameter_dim(center=(80, 50), radius=10, angle=30).render()
    msp.add_angular_dim_3p(base=(60, 80), center=(50, 70), p1=(60, 70), p2=(50, 80)).render()
    msp.add_angular_dim_2l(base=(90, 90), line1=((80, 70), (100, 70)), line2=((80, 70), (95, 85))).render()
    msp.add_ordinate_x_dim(feature_location=(10, 10), offset=(5, 5)).render()
    msp.add_leader([(0, 100), (10, 110), (20, 110)])
    image_def = doc.add_image_def(filename="picture.png", size_in_pixel=(64, 32))
    image = msp.add_image(image_def, insert=(40, 100), size_in_units=(20, 10), rotation=30)
    image.set_boundary_path([(2, 2), (60, 30)])
    sheet = doc.layouts.new("Sheet")
    sheet.add_viewport(center=(100, 100), size=(80, 60), view_center_point=(50, 50), view_height=120)
    return doc


def properties():
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (40, 0), (40, 40)], dxfattribs={"const_width": 0.5})
    msp.add_lwpolyline([(0, 0, 1, 2, 0.5), (40, 0, 0, 3, 0), (40, 40, 0, 0, 0)], format="xyseb")
    msp.add_line((0, 0), (100, 0), dxfattribs={"linetype": "DASHDOT", "ltscale": 2.5, "lineweight": 50})
    c = msp.add_circle((50, 50), 20)
    c.rgb = (200, 100, 50)
    # A rational curve, one of degree 5 on knots that do not clamp it, one
    # of fit points, closed.
    msp.add_rational_spline([(1, 0), (1, 1), (0, 1)], [1, 0.7071067811865476, 1], degree=2)
    s = msp.add_spline()
    s.dxf.degree = 5
    s.control_points = [(k, (-1) ** k * 5, 0) for k in range(8)]
    s.knots = list(range(14))
    msp.add_spline([(0, 0), (20, 30), (50, 10), (0, 0)]).closed = True
    for name, one in (("LINEAR", 0), ("SPHERICAL", 0), ("CYLINDER", 1)):
        h = msp.add_hatch()
        h.set_gradient((255, 0, 0), (0, 0, 255), rotation=30, one_color=one, name=name)
        h.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)], is_closed=True)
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
    path = folder + "/entities.dxf"
    entities().saveas(path)
    # The same with counts and indices that lie: a MINSERT of 32767 x 32767
    # copies, a polyface face naming vertex 30000 of 3, a mesh claiming more
    # vertices than it has.
    with open(path, encoding="cp1252") as f:
        text = f.read()
    lying = text.replace("\n 70\n4\n 71\n3\n 44\n", "\n 70\n32767\n 71\n32767\n 44\n", 1)
    face_at = text.find("AcDbFaceRecord")
    lying = lying[:face_at] + lying[face_at:].replace("\n 73\n3\n", "\n 73\n30000\n", 1)
    lying = lying.replace("\n 71\n3\n 72\n4\n", "\n 71\n9999\n 72\n9999\n", 1)
    assert lying.count("32767") == 2 and "30000" in lying and "9999" in lying
    with open(folder + "/entities_lying.dxf", "w", encoding="cp1252", newline="") as f:
        f.write(lying)
    path = folder + "/annotations.dxf"
    annotations().saveas(path)
    # The same with lying counts: a pattern line spacing of 1e-12, a boundary
    # claiming a million vertices, a leader of one vertex.
    with open(path, encoding="cp1252") as f:
        text = f.read()
    lying = re.sub(r"\n 46\n[^\n]*\n", "\n 46\n1e-12\n", text, count=1)
    lying = lying.replace("\n 93\n4\n", "\n 93\n1000000\n", 1)
    lying = lying.replace("\n 76\n3\n", "\n 76\n1\n", 1)
    assert "1e-12" in lying and "1000000" in lying
    with open(folder + "/annotations_lying.dxf", "w", encoding="cp1252", newline="") as f:
        f.write(lying)
    properties().saveas(folder + "/properties.dxf")
