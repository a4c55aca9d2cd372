#!/usr/bin/python3
"""The outside check of the kit's R2007 writers: another program opens them.

  librecad_r2007.py DXF_KIT_DUMP SAMPLES_FOLDER...

The R2007 drawing written by another CAD program (r2007_Line.dwg of the
samples) is taken apart and written again by the kit (dxf_kit_dump
--dwg2007-repack: its container, header variables, classes, object records
and object map all made by the kit's writers).  LibreCAD opens the original
and the kit's file under Xvfb and saves each as DXF (driven as in
../../testing/librecad_roundtrip.py); ezdxf's readings of the two DXF files
must be the same.  So must LibreCAD's reading of the drawing the kit read
from the original and saved again as AC1021 (dxf_kit_dump --dwg: the
kit's own header, tables, objects and entities).  Exit 77 (skipped) when a
tool or the samples are missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "testing"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "dxf", "testing"))

try:
    import ezdxf
    import ezdxf_dump
    import librecad_roundtrip as driving
except ImportError:
    # Under CI (CI=true) ./test has installed it: a failure there.
    under_ci = os.environ.get("CI") in ("true", "1")
    print("%s python3-ezdxf is missing (scripts/install-deps installs it)" % ("FAIL" if under_ci else "skipped:"))
    sys.exit(1 if under_ci else 77)


def librecad_dxf(dwg, back, log, env):
    """LibreCAD's DXF of the DWG file, or None when it saved nothing."""
    driver = os.path.join(os.path.dirname(back), "drive.sh")
    if not os.path.exists(driver):
        with open(driver, "w") as f:
            f.write(driving.DRIVER)
        os.chmod(driver, 0o755)
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", driver, dwg, back, log], env=env, timeout=90,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not os.path.exists(back) or os.path.getsize(back) == 0:
        return None
    return ezdxf_dump.dump(ezdxf.readfile(back))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    for tool in driving.TOOLS:
        if not os.access(tool, os.X_OK):
            return driving.missing(tool)
    samples = [os.path.join(folder, "r2007_Line.dwg") for folder in sys.argv[2:]]
    sample = next((s for s in samples if os.path.exists(s)), None)
    if sample is None:
        return driving.missing("the R2007 sample r2007_Line.dwg", "the shared folder with samples/ beside the checkout")
    work = tempfile.mkdtemp(prefix="librecad_r2007_")
    try:
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config", "LibreCAD"))
        with open(os.path.join(home, ".config", "LibreCAD", "LibreCAD.conf"), "w") as f:
            f.write(driving.CONF)
        env = dict(os.environ, HOME=home)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("ASAN_OPTIONS", None)
        original = os.path.join(work, "original.dwg")
        shutil.copy(sample, original)
        ours = os.path.join(work, "kit.dwg")
        kit_env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        subprocess.run([sys.argv[1], "--dwg2007-repack", original, ours], check=True, env=kit_env)
        saved = os.path.join(work, "saved.dwg")
        subprocess.run([sys.argv[1], "--dwg", original, saved, "AC1021"], check=True, env=kit_env,
                       stdout=subprocess.DEVNULL)
        start = time.time()
        theirs = librecad_dxf(original, os.path.join(work, "original.dxf"), os.path.join(work, "original.log"), env)
        if theirs is None:
            return driving.missing("a LibreCAD that opens the original r2007_Line.dwg",
                                   "LibreCAD of packages.txt, under Xvfb with openbox")
        for path, what in ((ours, "rewritten"), (saved, "saved from the kit's database")):
            name = os.path.splitext(os.path.basename(path))[0]
            mine = librecad_dxf(path, os.path.join(work, name + ".dxf"), os.path.join(work, name + ".log"), env)
            if mine is None:
                print("FAIL LibreCAD could not open the kit's R2007 file (%s)" % what)
                return 1
            if mine != theirs:
                import difflib
                for line in difflib.unified_diff(theirs.splitlines(), mine.splitlines(), "original", name, lineterm=""):
                    print(line)
                print("FAIL LibreCAD reads the kit's R2007 file (%s) otherwise" % what)
                return 1
        print("ok r2007_Line.dwg rewritten and saved again by the kit (%.0f s)" % (time.time() - start))
        return 0
    finally:
        if os.environ.get("KEEP_WORK"):
            print("kept", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
