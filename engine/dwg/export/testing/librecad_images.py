#!/usr/bin/python3
"""Pictures the engine writes into DXF and DWG, opened by another program.

  librecad_images.py ENGINE_CONVERT

A drawing with one picture (a small PNG of one colour) is made with ezdxf,
opened by the engine (engine_convert) and saved as R2000 DXF and R2000 DWG
by three roads: through the engine's own file (Gyz) with the picture
beside the outputs and in a folder of its own, and straight from the DXF
with the picture in a folder of its own.  The Gyz file keeps a copy of the
picture, which its opening takes out into the document's scratch folder,
and the DXF import copies the picture there too; a scratch folder goes
with the document, so the outputs get the picture copied beside them and
name it by its file name.  LibreCAD opens
each file under Xvfb (as ../../../exchange/dwg/testing/librecad_roundtrip.py
drives it), a screenshot of its window is taken and the drawing saved back
as DXF.  The picture must show: the screenshot holds a patch of the
picture's colour, and ezdxf's reading of LibreCAD's DXF holds one IMAGE
whose definition names a file LibreCAD found (absolute, or relative to the
saved file) with the picture's bytes.  Exit 77 (skipped) when a tool is
missing.  KEEP_WORK=1 keeps the files for a look.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "exchange", "dwg", "testing"))

try:
    import ezdxf
    import librecad_roundtrip as driving
except ImportError:
    # Under CI (CI=true) ./test has installed it: a failure there.
    under_ci = os.environ.get("CI") in ("true", "1")
    print("%s python3-ezdxf is missing (scripts/install-deps installs it)" % ("FAIL" if under_ci else "skipped:"))
    sys.exit(1 if under_ci else 77)

TOOLS = driving.TOOLS + ["/usr/bin/import"]

# The picture's colour: none of LibreCAD's own (black ground, white and
# grey lines and grid, its blue and red selection colours).
PICTURE_RGB = (40, 200, 90)
PICTURE_SIZE = (24, 16)

# LibreCAD starts without its first-start dialog with these settings.
CONF = driving.CONF

# $1 the drawing, $2 the DXF to save, $3 LibreCAD's log, $4 the screenshot.
DRIVER = r"""#!/bin/sh
openbox >/dev/null 2>&1 &
sleep 1
librecad "$1" >"$3" 2>&1 &
LC=$!
# LibreCAD says its DWG support is not complete: answered.
case "$1" in *.dwg|*.DWG)
  for i in 1 2 3 4 5 6 7 8 9 10; do
    W=$(xdotool search --name '^Information$' 2>/dev/null | head -1)
    [ -n "$W" ] && break
    sleep 1
  done
  [ -n "$W" ] && xdotool windowactivate --sync $W key Return ;;
esac
for i in 1 2 3 4 5 6 7 8 9 10; do
  M=$(xdotool search --onlyvisible --name 'LibreCAD - ' 2>/dev/null | head -1)
  [ -n "$M" ] && break
  sleep 1
done
xdotool windowactivate --sync $M
sleep 1
# LibreCAD keeps the view it opens with: zoomed to the drawing ("za" on its
# command line) for the screenshot.
xdotool mousemove --window $M 300 300 click 1
xdotool type --delay 50 "za"
xdotool key Return
sleep 2
import -window root -depth 8 "$4"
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


def write_png(path, size, rgb):
    """A PNG of one colour, made without an imaging library."""
    w, h = size
    row = b"\x00" + bytes(rgb) * w
    raw = row * h

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def source_drawing(path, picture):
    """An R2000 DXF with a line frame and the picture over most of it."""
    doc = ezdxf.new("R2000", setup=False)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (3000, 0), (3000, 2000), (0, 2000)], close=True)
    definition = doc.add_image_def(filename=picture, size_in_pixel=PICTURE_SIZE)
    msp.add_image(definition, insert=(500, 400), size_in_units=(2000, 2000 * PICTURE_SIZE[1] / PICTURE_SIZE[0]),
                  rotation=0)
    doc.saveas(path)


def read_ppm(path):
    """Width, height and the RGB bytes of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit P6 picture")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def picture_pixels(path):
    """How many pixels of the screenshot are of the picture's colour."""
    w, h, rgb = read_ppm(path)
    count = 0
    r0, g0, b0 = PICTURE_RGB
    for i in range(0, min(len(rgb), 3 * w * h), 3):
        if abs(rgb[i] - r0) <= 8 and abs(rgb[i + 1] - g0) <= 8 and abs(rgb[i + 2] - b0) <= 8:
            count += 1
    return count


def image_problems(saved, picture_bytes):
    """What is wrong with the IMAGEs of LibreCAD's DXF."""
    doc = ezdxf.readfile(saved)
    images = doc.modelspace().query("IMAGE")
    if len(images) != 1:
        return ["%d IMAGE entities, one expected" % len(images)]
    definition = images[0].image_def
    if definition is None:
        return ["the IMAGE has no definition"]
    name = definition.dxf.filename
    path = name if os.path.isabs(name) else os.path.join(os.path.dirname(saved), name)
    if not os.path.isfile(path):
        return ["the definition names %r, no file" % name]
    with open(path, "rb") as f:
        if f.read() != picture_bytes:
            return ["the definition names %r, another file" % name]
    return []


def convert(engine_convert, env, source, target):
    result = subprocess.run([engine_convert, source, target], env=env, capture_output=True, text=True)
    if result.returncode != 0 or not os.path.isfile(target):
        raise RuntimeError("engine_convert %s %s: %s" % (source, target, result.stderr.strip()))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in TOOLS:
        if not os.access(tool, os.X_OK):
            return driving.missing(tool)
    engine_convert = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="librecad_images_")
    failures = 0
    try:
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config", "LibreCAD"))
        with open(os.path.join(home, ".config", "LibreCAD", "LibreCAD.conf"), "w") as f:
            f.write(CONF)
        # The engine's settings: DXF and DWG written as R2000.
        engine_config = os.path.join(work, "config")
        os.makedirs(os.path.join(engine_config, "quorvel"))
        with open(os.path.join(engine_config, "quorvel", "GYZCAD.INI"), "w") as f:
            f.write("[DWGWrite]\nDwgVersion=4\n")
        engine_env = dict(os.environ, XDG_CONFIG_HOME=engine_config, HOME=home, QT_QPA_PLATFORM="offscreen")
        engine_env["ASAN_OPTIONS"] = "detect_leaks=0"
        driver = os.path.join(work, "drive.sh")
        with open(driver, "w") as f:
            f.write(DRIVER)
        os.chmod(driver, 0o755)
        env = dict(os.environ, HOME=home)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("ASAN_OPTIONS", None)
        # The roads (see above): the picture always ends up beside the
        # outputs, named by its file name.
        for where, through_own, beside in (("gyz-beside", True, True), ("gyz-elsewhere", True, False),
                                           ("dxf-elsewhere", False, False)):
            out = os.path.join(work, where)
            pictures = out if beside else os.path.join(work, "pictures-" + where)
            os.makedirs(out, exist_ok=True)
            os.makedirs(pictures, exist_ok=True)
            picture = os.path.join(pictures, "colour.png")
            write_png(picture, PICTURE_SIZE, PICTURE_RGB)
            with open(picture, "rb") as f:
                picture_bytes = f.read()
            source = os.path.join(out, "source.dxf")
            source_drawing(source, picture)
            drawing = source
            if through_own:
                drawing = os.path.join(out, "drawing.gyz")
                convert(engine_convert, engine_env, source, drawing)
            for ext in ("dxf", "dwg"):
                target = os.path.join(out, "engine.%s" % ext)
                convert(engine_convert, engine_env, drawing, target)
                if ext == "dxf":
                    written = [d.dxf.filename for d in ezdxf.readfile(target).objects.query("IMAGEDEF")]
                    expected = "colour.png"
                    if written != [expected]:
                        print("FAIL %s engine.dxf: the picture named %s, %r expected" % (where, written, expected))
                        failures += 1
                name = "%s %s" % (where, os.path.basename(target))
                back = os.path.join(out, "librecad_%s.dxf" % ext)
                shot = os.path.join(out, "librecad_%s.ppm" % ext)
                start = time.time()
                # Three tries: "xvfb-run -a" races other X servers starting at
                # the same moment, and a loaded machine can miss the waits.
                for attempt in range(3):
                    try:
                        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x900x24", driver, target, back,
                                        os.path.join(out, "librecad_%s.log" % ext), shot], env=env, timeout=60,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    except subprocess.TimeoutExpired:
                        pass
                    if os.path.exists(back) and os.path.getsize(back) > 0 and os.path.exists(shot):
                        break
                    time.sleep(1 + attempt)
                if not os.path.exists(back) or os.path.getsize(back) == 0 or not os.path.exists(shot):
                    print("FAIL %s: LibreCAD saved nothing (%.0f s)" % (name, time.time() - start))
                    failures += 1
                    continue
                problems = image_problems(back, picture_bytes)
                pixels = picture_pixels(shot)
                # The picture covers about a third of LibreCAD's drawing area.
                if pixels < 5000:
                    problems.append("%d pixels of the picture's colour on the screen" % pixels)
                for p in problems:
                    print("FAIL %s: %s" % (name, p))
                failures += 1 if problems else 0
                if not problems:
                    print("ok %s: %d pixels of the picture (%.0f s)" % (name, pixels, time.time() - start))
    except RuntimeError as e:
        print("FAIL", e)
        failures += 1
    finally:
        if os.environ.get("KEEP_WORK"):
            print("kept", work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
