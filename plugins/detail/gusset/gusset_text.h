// The parameter text of a gusset-plate connection, kept in the drawing
// beside its axis line: "GUSSET[" and nine numbers separated by commas,
// then "]"; how it is built and read, and the rule by which a text belongs
// to one end of an axis line.
#pragma once

#include <string>

namespace gusset {

struct GussetParams {
    double width = 80;      // leg width of the angle member, mm
    double thickness = 8;   // leg thickness, mm
    double hashi_aki = 40;  // member end to the first bolt, and beyond the last
    double pitch = 60;
    double bolt_kei1 = 30;  // bolt circle diameters (0 or less: none)
    double bolt_kei2 = 40;
    double setback = 0;     // drawing units from the axis end to the member's end
    int honsuu = 3;         // bolts
    int side = 0;           // -1, 0, 1: the edge the thickness line runs beside
};

// The most bolts a connection takes from a text.
constexpr int kGussetMostBolts = 1000;

// The host's shortest number form (host_format_number with width 0).
using GussetNumberForm = char* (*)(double value, int width);
std::string build_param_text(const GussetParams& p, GussetNumberForm form);
// Reads a text into the params: false when it does not start with the word
// GUSSET (any case) before "[".  Missing numbers read 0; counts and sides
// are brought into their ranges, numbers that are not finite read 0.
bool parse_param_text(const std::string& text, GussetParams& p);

struct GussetPoint {
    double x = 0, y = 0;
};

// The end of a line nearer Q (end 2 when not farther than end 1), the unit
// direction from it along the line and that direction's angle in degrees
// counter-clockwise as seen (the stored y grows downward); ok is false for
// a line not longer than 0.00001.
struct GussetLineEnd {
    GussetPoint n, u;
    double angle = 0;
    bool ok = false;
};
GussetLineEnd line_end_info(GussetPoint p1, GussetPoint p2, GussetPoint q);

// The side of a new text from the angle: -1 within (-90, 90), 0 at +-90,
// else 1.
int side_of_angle(double degrees);

// True when a text at T belongs to the end of the line nearer Q: within
// `reach` of its foot on the line and over the half of the line nearer
// that end (the perpendiculars through the end and the midpoint included).
bool text_belongs(GussetPoint t, GussetPoint p1, GussetPoint p2, GussetPoint q, double reach);

}  // namespace gusset
