#!/usr/bin/python3
"""The outside check of the kit's DWG writer: another program opens it.

  librecad_roundtrip.py DXF_KIT_DUMP

Five drawings of tables only (layers with Japanese names, colours, off,
frozen and locked ones, dashed line types, text styles with big fonts,
blocks, layouts) and one of entities (lines, circles, arcs, points,
ellipses, texts, polylines, solids, a block reference, a hatch, a spline)
are made with ezdxf, turned into DWG files of R13, R14 and R2000 (three of
the tables drawings and the entities drawing also R2004, two of them and
the entities drawing also R2007) by the kit (dxf_kit_dump --dwg), opened in LibreCAD under Xvfb with
openbox and saved again as DXF through File > Save As (driven by xdotool:
its console converter takes only DXF names, and the keyboard shortcut does
nothing without a window manager).  ezdxf's reading of LibreCAD's DXF must
hold the kit's layers (name, colour, frozen, line type), line types and
blocks as the kit reads its own DWG, and every text style it keeps must
match; every entity of a kind LibreCAD reads must come back on its layer
with its colour and line type, and lines, circles, arcs, points,
polylines, solids and block references with their geometry (1e-9 of the
drawing's size).  LibreCAD keeps no paper layouts and only the text styles its
entities use, so those are noted, not failed.  Exit 77 (skipped) when a
tool is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

KIT_TESTING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dxf", "testing")
sys.path.insert(0, KIT_TESTING)


def missing(what, how="scripts/install-deps installs it"):
    """77 (skipped) when a tool or file the check needs is missing; under
    CI (CI=true), where ./test has installed and found all of them, a
    failure."""
    if os.environ.get("CI") in ("true", "1"):
        print("FAIL %s is missing under CI=true (%s)" % (what, how))
        return 1
    print("%s is missing: skipped (%s)" % (what, how))
    return 77


try:
    import ezdxf
    import ezdxf_dump
except ImportError:
    sys.exit(missing("python3-ezdxf"))

TOOLS = ["/usr/bin/librecad", "/usr/bin/openbox", "/usr/bin/xdotool", "/usr/bin/Xvfb", "/usr/bin/xvfb-run"]

# LibreCAD starts without its first-start dialog with these settings.
CONF = """[Appearance]
Language=en
LanguageCmd=en

[Defaults]
Unit=Millimeter
UseQtFileOpenDialog=1

[Startup]
FirstLoad=0
"""

DRIVER = r"""#!/bin/sh
openbox >/dev/null 2>&1 &
sleep 1
librecad "$1" >"$3" 2>&1 &
LC=$!
# LibreCAD says its DWG support is not complete: answered.
for i in 1 2 3 4 5 6 7 8 9 10; do
  W=$(xdotool search --name '^Information$' 2>/dev/null | head -1)
  [ -n "$W" ] && break
  sleep 1
done
[ -n "$W" ] && xdotool windowactivate --sync $W key Return
sleep 2
M=$(xdotool search --onlyvisible --name 'LibreCAD - ' | head -1)
xdotool windowactivate --sync $M
xdotool mousemove --window $M 40 12 click 1
sleep 1
xdotool key a
sleep 2
xdotool type --delay 20 "$2"
xdotool key Return
for i in 1 2 3 4 5 6 7 8 9 10; do
  [ -s "$2" ] && break
  sleep 1
done
sleep 1
kill $LC 2>/dev/null
kill %1 2>/dev/null
exit 0
"""


def fixture(index, path):
    """The tables of drawing index, as an R2000 DXF file."""
    doc = ezdxf.new("R2000", setup=False)
    doc.header["$DWGCODEPAGE"] = "ANSI_932"
    doc.encoding = "cp932"  # the names as Shift-JIS bytes, not escapes
    lt = doc.linetypes
    if index in (0, 2, 4):
        lt.new("DASHED", dxfattribs={"description": "Dashed __ __ __", "pattern": [19.05, 12.7, -6.35]})
    if index in (1, 2):
        lt.new("CENTER", dxfattribs={"description": "Center ____ _ ____", "pattern": [50.8, 31.75, -6.35, 6.35, -6.35]})
    layers = [("壁", 3, "DASHED" if index in (0, 2, 4) else "Continuous"), ("寸法", 1, "Continuous"),
              ("HIDDEN-%d" % index, 200, "Continuous"), ("通り芯", 5, "CENTER" if index in (1, 2) else "Continuous")]
    for k, (name, color, ltype) in enumerate(layers[: 2 + index % 3]):
        layer = doc.layers.new(name, dxfattribs={"color": color, "linetype": ltype})
        if name.startswith("HIDDEN"):
            layer.off()
            layer.freeze()
            layer.lock()
    if index != 1:
        doc.styles.new("明朝", dxfattribs={"font": "romans.shx", "bigfont": "extfont2.shx", "height": 3.5, "width": 0.8})
    doc.styles.new("GOTHIC-%d" % index, dxfattribs={"font": "simplex.shx", "width": 1.0})
    for name in (["DOOR", "窓"] if index % 2 == 0 else ["COLUMN"]):
        doc.blocks.new(name, base_point=(10, 20))
    if index in (0, 3):
        doc.layouts.new("平面図")
    doc.saveas(path)


def entities_fixture(path):
    """A drawing of the entity kinds LibreCAD reads from DWG, as R2000 DXF."""
    doc = ezdxf.new("R2000", setup=False)
    doc.layers.new("WALLS", dxfattribs={"color": 3})
    doc.linetypes.new("DASHED", dxfattribs={"description": "Dashed __ __", "pattern": [19.05, 12.7, -6.35]})
    block = doc.blocks.new("DOOR", base_point=(0, 0))
    block.add_line((0, 0), (900, 0))
    block.add_arc((0, 0), 900, 0, 90)
    msp = doc.modelspace()
    msp.add_line((0, 0), (1000, 500), dxfattribs={"layer": "WALLS"})
    msp.add_line((0, 100), (1000, 600), dxfattribs={"color": 1, "linetype": "DASHED"})
    msp.add_circle((2000, 2000), 250, dxfattribs={"color": 5})
    msp.add_arc((3000, 1000), 400, 30, 200)
    msp.add_point((10, 20, 0))
    msp.add_ellipse((4000, 4000), major_axis=(500, 200), ratio=0.4, start_param=0.5, end_param=5)
    msp.add_text("PLAN", dxfattribs={"insert": (100, 3000), "height": 250, "layer": "WALLS"})
    msp.add_mtext("NOTE", dxfattribs={"insert": (100, 4000), "char_height": 200, "width": 3000})
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (1000, 0), (1000, 1000)], format="xyseb", close=True)
    msp.add_solid([(5000, 0), (6000, 0), (5000, 500), (6000, 500)])
    msp.add_blockref("DOOR", (7000, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
    hatch = msp.add_hatch(color=4)
    hatch.paths.add_polyline_path([(8000, 0), (9000, 0), (9000, 1000), (8000, 1000)], is_closed=True)
    msp.add_spline(fit_points=[(0, 8000), (500, 8500), (1000, 8000), (1500, 8500)])
    doc.saveas(path)


ENTITY_KINDS = {"LINE", "CIRCLE", "ARC", "POINT", "ELLIPSE", "TEXT", "MTEXT", "LWPOLYLINE", "SOLID", "INSERT", "HATCH",
                "SPLINE"}
# The kinds whose geometry must come back exactly (LibreCAD turns others
# into its own forms: it splits texts, keeps splines by their control points).
GEOMETRY_KINDS = {"LINE", "CIRCLE", "ARC", "POINT", "LWPOLYLINE", "SOLID", "INSERT"}


def close_values(a, b, size):
    """Whether two field values agree: numbers (and points) within 1e-9 of
    the drawing's size, the rest as text."""
    pa, pb = a.replace(";", ",").split(","), b.replace(";", ",").split(",")
    if len(pa) != len(pb):
        return False
    for x, y in zip(pa, pb):
        try:
            if abs(float(x) - float(y)) > 1e-9 * size:
                return False
        except ValueError:
            if x != y:
                return False
    return True


def compare_entities(ours, theirs):
    """Every entity of the kit's reading of its DWG of a kind LibreCAD
    reads must come back with its layer, colour and line type, and for the
    plain kinds its geometry."""
    problems, notes = [], []
    size = 10000.0
    def entity_lines(dump):
        out = []
        block = None
        for l in dump.splitlines():
            if l.startswith("BLOCK_RECORD"):
                block = fields(l)[1].get("name", "").upper()
            elif l.startswith("  ") and not l.startswith("    ") and block == "*MODEL_SPACE":
                kind, _, rest = l.strip().partition(" ")
                out.append((kind, fields(kind + " " + rest.partition(" ")[2])[1]))
        return out
    mine, their = entity_lines(ours), entity_lines(theirs)
    used = set()
    for kind, f in mine:
        if kind not in ENTITY_KINDS:
            continue
        found = None
        for k, (tk, tf) in enumerate(their):
            if k in used or tk != kind:
                continue
            if tf.get("layer", "0").upper() != f.get("layer", "0").upper():
                continue
            if kind in GEOMETRY_KINDS and not all(close_values(v, tf.get(key, ""), size) for key, v in f.items()
                                                  if key not in ("layer", "color", "linetype", "lineweight")):
                continue
            found = k
            break
        if found is None:
            (problems if kind in GEOMETRY_KINDS else notes).append("LibreCAD lost %s %s" % (kind, f))
            continue
        used.add(found)
        tf = their[found][1]
        if tf.get("color") != f.get("color"):
            problems.append("%s %s: colour, LibreCAD %s" % (kind, f, tf.get("color")))
        if tf.get("linetype", "BYLAYER").upper() != f.get("linetype", "BYLAYER").upper():
            problems.append("%s %s: line type, LibreCAD %s" % (kind, f, tf.get("linetype")))
    return problems, notes


def lines(dump, kinds):
    return [l for l in dump.splitlines() if l.split(" ", 1)[0] in kinds]


def fields(line):
    """The line's kind and its key=value fields."""
    kind, _, rest = line.partition(" ")
    out = {}
    key = None
    for part in rest.split(" "):
        if "=" in part and part.split("=", 1)[0].isidentifier():
            key, value = part.split("=", 1)
            out[key] = value
        elif key:
            out[key] += " " + part
    return kind, out


def as_shift_jis(name):
    """A name LibreCAD read as Windows-1252 (it does not take the code page
    of a DWG file's header) as the Shift-JIS it was written in."""
    raw = bytearray()
    for c in name:
        try:
            raw += c.encode("cp1252")
        except UnicodeEncodeError:
            if ord(c) > 255:
                return name
            raw.append(ord(c))
    try:
        return raw.decode("cp932")
    except UnicodeDecodeError:
        return name


def compare(ours, theirs):
    """The differences between the kit's reading of its DWG and ezdxf's
    reading of LibreCAD's DXF, and what LibreCAD is known to drop."""
    problems, notes = [], []
    their = {}
    for l in lines(theirs, {"LAYER", "LTYPE", "STYLE", "BLOCK_RECORD", "LAYOUT"}):
        kind, f = fields(l)
        their[(kind, f.get("name", "").upper())] = f
        sjis = as_shift_jis(f.get("name", ""))
        if sjis != f.get("name", ""):
            their.setdefault((kind, sjis.upper()), f)
            notes.append("LibreCAD shows %s as %s" % (sjis, f.get("name")))
    for l in lines(ours, {"LAYER", "LTYPE", "STYLE", "BLOCK_RECORD"}):
        kind, f = fields(l)
        name = f.get("name", "")
        t = their.get((kind, name.upper()))
        if t is None and any(ord(c) > 127 for c in name):
            # A byte of the Shift-JIS name Windows-1252 lacks was dropped by
            # LibreCAD: a record of the same kind and colour with a garbled
            # name stands for it.
            for (k, n), g in their.items():
                if k == kind and any(ord(c) > 127 for c in n) and g.get("color") == f.get("color") and not g.get("_used"):
                    g["_used"] = True
                    t = dict(g, name=name)
                    notes.append("LibreCAD garbled %s into %s" % (name, g.get("name")))
                    break
        if t is None:
            # LibreCAD keeps only the text styles its entities use, and no
            # paper space blocks.
            if kind == "STYLE" or name.startswith("*"):
                notes.append("LibreCAD dropped " + l)
            else:
                problems.append("LibreCAD lost " + l)
            continue
        if kind == "LAYER":
            if int(f.get("color", "7")) < 0 and t.get("color") == "256":
                # The number of a layer that is off is negative (in the DWG
                # files up to R2000 as in every DXF file): LibreCAD, which
                # has no off layers, takes it for by layer.
                notes.append("%s: LibreCAD takes the off layer's colour for by layer" % l)
            elif abs(int(f.get("color", "7"))) != abs(int(t.get("color", "7"))):
                problems.append("%s: colour, LibreCAD %s" % (l, t.get("color")))
            if (int(f.get("flags", "0")) & 1) != (int(t.get("flags", "0")) & 1):
                problems.append("%s: frozen, LibreCAD flags %s" % (l, t.get("flags")))
            if f.get("linetype", "").upper() != t.get("linetype", "").upper():
                problems.append("%s: line type, LibreCAD %s" % (l, t.get("linetype")))
            if f.get("color") != t.get("color") or f.get("flags") != t.get("flags"):
                notes.append("%s: LibreCAD colour %s flags %s" % (l, t.get("color"), t.get("flags")))
        if kind == "STYLE":
            for key in ("font", "bigfont", "height", "width"):
                if key == "font" and f.get(key) == "txt" and t.get(key) == name:
                    # LibreCAD names a font it does not have (the default
                    # "txt" of a style its texts use) after the style.
                    notes.append("%s: LibreCAD font %s" % (l, t.get(key)))
                    continue
                if f.get(key) != t.get(key):
                    problems.append("%s: %s, LibreCAD %s" % (l, key, t.get(key)))
    ours_layouts = {fields(l)[1].get("name") for l in lines(ours, {"LAYOUT"})}
    for l in lines(theirs, {"LAYOUT"}):
        if ours_layouts and fields(l)[1].get("name") not in ours_layouts:
            problems.append("LibreCAD made " + l)
    return problems, notes


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in TOOLS:
        if not os.access(tool, os.X_OK):
            return missing(tool)
    kit_dump = sys.argv[1]
    work = tempfile.mkdtemp(prefix="librecad_roundtrip_")
    failures = 0
    try:
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config", "LibreCAD"))
        with open(os.path.join(home, ".config", "LibreCAD", "LibreCAD.conf"), "w") as f:
            f.write(CONF)
        driver = os.path.join(work, "drive.sh")
        with open(driver, "w") as f:
            f.write(DRIVER)
        os.chmod(driver, 0o755)
        env = dict(os.environ, HOME=home)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("ASAN_OPTIONS", None)
        # Each drawing in one version, three of the tables drawings and the
        # entities drawing in R2004 as well, two and the entities in R2007.
        runs = list(enumerate(["AC1015", "AC1014", "AC1015", "AC1012", "AC1015", "AC1015", "AC1014", "AC1012"]))
        runs += [(0, "AC1018"), (2, "AC1018"), (4, "AC1018"), (5, "AC1018")]
        runs += [(0, "AC1021"), (2, "AC1021"), (5, "AC1021")]
        for index, version in runs:
            drawing = "tables%d" % index if index < 5 else "entities%d" % index
            dxf = os.path.join(work, "%s.dxf" % drawing)
            dwg = os.path.join(work, "%s_%s.dwg" % (drawing, version))
            back = os.path.join(work, "%s_%s_librecad.dxf" % (drawing, version))
            if index < 5:
                fixture(index, dxf)
            else:
                entities_fixture(dxf)
            kit_env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
            subprocess.run([kit_dump, "--dwg", dxf, dwg, version], check=True, stdout=subprocess.DEVNULL, env=kit_env)
            ours = subprocess.run([kit_dump, dwg], check=True, capture_output=True, text=True, env=kit_env).stdout
            start = time.time()
            # Three tries: "xvfb-run -a" races other X servers starting at the
            # same moment (parallel test runs), and a loaded machine can miss
            # the driver's waits; a drawing LibreCAD cannot take fails all three.
            for attempt in range(3):
                try:
                    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", driver, dwg, back,
                                    os.path.join(work, "librecad%d.log" % index)], env=env, timeout=60,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                except subprocess.TimeoutExpired:
                    pass
                if os.path.exists(back) and os.path.getsize(back) > 0:
                    break
                time.sleep(1 + attempt)
            if not os.path.exists(back) or os.path.getsize(back) == 0:
                print("FAIL %s: LibreCAD saved nothing (%.0f s)" % (os.path.basename(dwg), time.time() - start))
                failures += 1
                continue
            theirs = ezdxf_dump.dump(ezdxf.readfile(back))
            problems, notes = compare(ours, theirs)
            if index >= 5:
                more, more_notes = compare_entities(ours, theirs)
                problems += more
                notes += more_notes
            for n in notes:
                print("note %s: %s" % (os.path.basename(dwg), n))
            for p in problems:
                print("FAIL %s: %s" % (os.path.basename(dwg), p))
            failures += 1 if problems else 0
            if not problems:
                print("ok %s (%.0f s)" % (os.path.basename(dwg), time.time() - start))
    finally:
        # KEEP_WORK=1 keeps the files for a look.
        if os.environ.get("KEEP_WORK"):
            print("kept", work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
