#!/usr/bin/env python3
"""The manual the build makes (QuorvelManual.pdf) read by outside programs:
qpdf finds no damage, pdfinfo its title and A4 pages, pdffonts every face
embedded with the Japanese one among them, pdftotext every heading of
docs/using.md (the Japanese ones too), pdfimages the button pictures of the
icon pages, and pdftoppm a page with the text and pictures on it.

    make_manual_test.py MANUAL.pdf docs/using.md

Ends with 77 (skipped) when qpdf or poppler-utils is missing."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8", "replace")


def main():
    manual, using = sys.argv[1], sys.argv[2]
    tools = ("qpdf", "pdfinfo", "pdffonts", "pdftotext", "pdfimages", "pdftoppm")
    if any(shutil.which(t) is None for t in tools):
        # Under CI (CI=true) ./test has installed them: a failure there.
        under_ci = os.environ.get("CI") in ("true", "1")
        print("%s qpdf or poppler-utils is missing (scripts/install-deps installs them)" %
              ("FAIL" if under_ci else "skipped:"))
        return 1 if under_ci else 77
    failures = []

    check = subprocess.run(["qpdf", "--check", manual], capture_output=True).stdout.decode()
    if "No syntax or stream encoding errors" not in check:
        failures.append("qpdf: " + check)

    info = run("pdfinfo", manual)
    if not re.search(r"^Title:\s+Quorvel-CAD マニュアル$", info, re.M):
        failures.append("title: " + info)
    if not re.search(r"^Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\)", info, re.M):
        failures.append("page size: " + info)
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    if pages < 10:
        failures.append("only %d pages" % pages)

    fonts = run("pdffonts", manual).splitlines()[2:]
    if not any("IPA" in f for f in fonts):
        failures.append("no IPA face: %s" % fonts)
    for f in fonts:
        if f.split()[-5] != "yes":  # the "emb" column
            failures.append("not embedded: " + f)

    # Every heading, whitespace aside (a long one wraps), its code marks
    # dropped as the manual shows it.
    text = re.sub(r"\s+", "", run("pdftotext", "-enc", "UTF-8", manual, "-"))
    headings = []
    with open(using, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                headings.append(line.lstrip("#").strip().replace("`", ""))
    for h in headings:
        if re.sub(r"\s+", "", h) not in text:
            failures.append("heading missing: " + h)
    if not any(re.search(r"[\u3040-\u30ff\u4e00-\u9fff]", h) for h in headings):
        failures.append("no Japanese heading in " + using)
    for japanese in ("マニュアル", "宛名シール作成", "連続ファイル変換"):
        if japanese not in text:
            failures.append("text missing: " + japanese)

    # The button pictures: 18 x 18 pixels each, a hundred and more.
    images = [l.split() for l in run("pdfimages", "-list", manual).splitlines()[2:]]
    buttons = [i for i in images if i[3] == "18" and i[4] == "18"]
    if len(buttons) < 100:
        failures.append("%d button pictures" % len(buttons))

    # Page 2 (the first icon-page table) rendered: ink of text and colour
    # of the pictures on white.
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["pdftoppm", "-r", "50", "-f", "2", "-l", "2", manual, d + "/page"], check=True)
        with open(glob.glob(d + "/page-*.ppm")[0], "rb") as f:
            data = f.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        pixels = data[header.end():]
        rgb = [pixels[i:i + 3] for i in range(0, len(pixels), 3)]
        dark = sum(1 for p in rgb if max(p) < 100)
        coloured = sum(1 for p in rgb if max(p) - min(p) > 80)
        if dark < 2000 or coloured < 50:
            failures.append("page 2: %d dark and %d coloured pixels" % (dark, coloured))

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
