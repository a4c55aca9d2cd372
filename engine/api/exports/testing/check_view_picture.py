#!/usr/bin/env python3
"""The picture the C client wrote (view.png): an A2 paper at 50 dots an inch
with one line across it at y 20000 of the 42000-high sheet, from x 10000 to
50000 of 59400.  Exit 0 when the size and the line's pixels are right; 77
(skipped) without python3-pil, 1 then under CI (CI=true), where ./test has
installed it."""
import os
import sys

try:
    from PIL import Image
except ImportError:
    under_ci = os.environ.get("CI") in ("true", "1")
    print("%s python3-pil is not installed (scripts/install-deps installs it)" % ("FAIL" if under_ci else "skipped:"))
    sys.exit(1 if under_ci else 77)

image = Image.open(sys.argv[1]).convert("RGB")
width, height = image.size
want_w, want_h = round(594 / 25.4 * 50), round(420 / 25.4 * 50)
if abs(width - want_w) > 1 or abs(height - want_h) > 1:
    print(f"size {width} x {height}, not about {want_w} x {want_h}")
    sys.exit(1)
row = round((42000 - 20000) / 42000 * (height - 1))
left, right = round(10000 / 59400 * width), round(50000 / 59400 * width)
dark = 0
for x in range(left + 5, right - 5):
    if any(sum(image.getpixel((x, y))) < 600 for y in range(max(row - 2, 0), min(row + 3, height))):
        dark += 1
if dark < (right - left - 10) * 0.95:
    print(f"the line shows in {dark} of {right - left - 10} columns")
    sys.exit(1)
blank = sum(1 for y in range(0, height, 7) if sum(image.getpixel((width // 2, y))) < 600)
if blank > 3:
    print(f"{blank} dark pixels in the middle column away from the line")
    sys.exit(1)
sys.exit(0)
