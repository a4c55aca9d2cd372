// The print routine: maps a drawing onto a page (paper corner, printable
// area or paper centre as origin, at the print scale), draws it with the
// printing display options and the header texts, and leaves the drawing and
// the host state as it found them (only layer 0 stays shown and unlocked).
// Turned printing prints a turned copy; the drawing itself is never turned.
#pragma once

#include "main/host/table/xval.h"

// offset: the printable area from the paper's corner; paper and printable
// sizes and the band offset in device pixels; resolution in dots per inch.
// 0 for a null drawing, else 1.
int print_drawing_on_dc(ZumenRecord* z, HostDC dc, double offset_x, double offset_y, double paper_width,
                        double paper_height, double printable_width, double printable_height, double dpi,
                        int output_type, double band_x, double band_y);
