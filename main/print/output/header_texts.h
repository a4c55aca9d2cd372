// The header texts of a printed page: the date, the file name with the
// scale, and the name line (company, section, name), each in the corner the
// settings choose, drawn after the drawing.
#pragma once

#include <string>
#include <vector>

#include "main/host/table/xval.h"

// The window corners of the page in stored units: (left, top) and the far
// corner of the printable area (right, bottom); y grows downward.
struct HeaderCorners {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// One header text as it is written: text, reference point, alignment code
// (8 top left, 10 top right, 0 bottom left, 2 bottom right), kind (5 single
// byte, 6 double byte) and height in stored units.
struct HeaderText {
    std::string text;
    double x = 0, y = 0;
    int alignment = 0;
    int kind = 6;
    double height = 0;
};

// The texts the switches ask for, placed as the settings say.
std::vector<HeaderText> print_header_texts(const ZumenRecord* z, const Xval* x, const HeaderCorners& c);

// "%s (S:1/%s)": the drawing's path (as this system names it) and its
// scale's shortest decimal text.
std::string print_file_name_text(const ZumenRecord* z);

// Writes each text into the drawing's scratch area and draws it alone on
// the device context in the header font (text style 0 as it is with
// print_name_use_0pen_sw 1); the scratch slots and text style 0 are put back.
void print_draw_header_texts(ZumenRecord* z, const Xval* x, HostDC dc, const HeaderCorners& c);
