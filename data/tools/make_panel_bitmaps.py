#!/usr/bin/env python3
"""Draws the three picture strips of the parameter panel and writes them as
24-bit BMP files into the system folder of data/:

  CHKBOX4.BMP  check box: off, on, greyed off, greyed on   (4 cells)
  RBUTTON.BMP  radio button: off, on                       (2 cells)
  IPS16.BMP    small buttons: step, sign, free number, copy, default (5 cells)
  jump.bmp     the jump strip: drag, step, name, list editor (4 cells)

Every cell is 16 x 16 pixels.  The colour of the top-left pixel (magenta)
is the transparent colour.  Run it again after changing a picture:

  python3 data/tools/make_panel_bitmaps.py
"""
import os
import struct

SIDE = 16
CLEAR = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
BLUE = (0, 0, 160)


def blank(cells):
    return [[CLEAR for _ in range(SIDE * cells)] for _ in range(SIDE)]


def put(img, cell, x, y, colour):
    if 0 <= x < SIDE and 0 <= y < SIDE:
        img[y][cell * SIDE + x] = colour


def box(img, cell, x0, y0, x1, y1, edge, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on_edge = x in (x0, x1) or y in (y0, y1)
            if on_edge:
                put(img, cell, x, y, edge)
            elif fill is not None:
                put(img, cell, x, y, fill)


def tick(img, cell, colour):
    points = [(4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)]
    for x, y in points:
        put(img, cell, x, y, colour)
        put(img, cell, x, y + 1, colour)


def disc(img, cell, cx, cy, r, colour, filled):
    for y in range(SIDE):
        for x in range(SIDE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if (filled and d <= r) or (not filled and abs(d - r) < 0.6):
                put(img, cell, x, y, colour)


def check_boxes():
    img = blank(4)
    for cell, (edge, fill) in enumerate([(BLACK, WHITE), (BLACK, WHITE), (GREY, LIGHT), (GREY, LIGHT)]):
        box(img, cell, 2, 2, 13, 13, edge, fill)
    tick(img, 1, BLACK)
    tick(img, 3, GREY)
    return img


def radio_buttons():
    img = blank(2)
    for cell in range(2):
        disc(img, cell, 7.5, 7.5, 5.5, WHITE, True)
        disc(img, cell, 7.5, 7.5, 5.5, BLACK, False)
    disc(img, 1, 7.5, 7.5, 2.5, BLACK, True)
    return img


def small_buttons():
    img = blank(5)
    for cell in range(5):
        box(img, cell, 0, 0, 15, 15, GREY, LIGHT)
    # 0 step: a triangle up and a triangle down
    for i in range(4):
        for x in range(7 - i, 9 + i):
            put(img, 0, x, 3 + i, BLACK)
            put(img, 0, x, 12 - i, BLACK)
    # 1 sign: plus over minus
    for i in range(3, 9):
        put(img, 1, i + 2, 5, BLACK)
        put(img, 1, 7, i - 1, BLACK)
        put(img, 1, i + 2, 11, BLACK)
    # 2 free number: a hash sign
    for i in range(3, 13):
        put(img, 2, 5, i, BLUE)
        put(img, 2, 10, i, BLUE)
        put(img, 2, i, 5, BLUE)
        put(img, 2, i, 10, BLUE)
    # 3 copy: two overlapping squares
    box(img, 3, 3, 3, 9, 9, BLACK, WHITE)
    box(img, 3, 6, 6, 12, 12, BLACK, WHITE)
    # 4 default: a dot in a ring
    disc(img, 4, 7.5, 7.5, 4.5, BLACK, False)
    disc(img, 4, 7.5, 7.5, 1.5, BLACK, True)
    return img


def jump_strip():
    img = blank(4)
    for cell in range(4):
        box(img, cell, 0, 0, 15, 15, GREY, LIGHT)
    # 0 drag: a cross of arrows
    for i in range(3, 13):
        put(img, 0, i, 7, BLACK)
        put(img, 0, 7, i, BLACK)
    for i in range(1, 3):
        for d in (-i, i):
            put(img, 0, 3 + i, 7 + d, BLACK)
            put(img, 0, 12 - i, 7 + d, BLACK)
            put(img, 0, 7 + d, 3 + i, BLACK)
            put(img, 0, 7 + d, 12 - i, BLACK)
    # 1 step: a triangle to the right over one to the left
    for x in range(6, 10):
        for y in range(4 - (9 - x), 4 + (9 - x) + 1):
            put(img, 1, x, y, BLUE)
    for x in range(6, 10):
        for y in range(11 - (x - 6), 11 + (x - 6) + 1):
            put(img, 1, x, y, BLUE)
    # 2 name: a sheet with text lines
    box(img, 2, 3, 2, 12, 13, BLACK, WHITE)
    for y in (5, 8, 11):
        for x in range(5, 11):
            put(img, 2, x, y, BLACK)
    # 3 list editor: rows of a table
    box(img, 3, 2, 2, 13, 13, BLACK, WHITE)
    for y in (5, 8, 11):
        for x in range(3, 13):
            put(img, 3, x, y, GREY)
    for y in range(3, 13):
        put(img, 3, 5, y, GREY)
    return img


def write_bmp(path, img):
    height = len(img)
    width = len(img[0])
    row = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        line = bytearray()
        for r, g, b in img[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "system", "STD_SYS")
    write_bmp(os.path.join(folder, "CHKBOX4.BMP"), check_boxes())
    write_bmp(os.path.join(folder, "RBUTTON.BMP"), radio_buttons())
    write_bmp(os.path.join(folder, "IPS16.BMP"), small_buttons())
    write_bmp(os.path.join(folder, "jump.bmp"), jump_strip())


if __name__ == "__main__":
    main()
