// The reinforced-concrete sections PIERSEC draws, as plain records: the
// column section (outline, hoop with open corners, main bars at the
// corners and along the faces) and the beam section (outline with the slab
// on none, one or both sides, stirrup, web-bar stages with their ties and
// hooks, top and bottom bars).  No host calls: the commands write the
// primitives these builders list.
#pragma once

#include <cstdint>
#include <vector>

namespace piersec {

struct ColumnSection {
    double width = 500, height = 500, kaburi = 40;
    int32_t rf_code1 = 1, rf_code2 = 1;
    double rf_size = 20;
    int32_t rf_x_num = 4, rf_y_num = 4;
    double bairitu = 2.4;
    int32_t set_col_sw = 0, flm_color = 5, rf1_color = 5, rf2_color = 5, kabu_color = 5;
    int32_t set_layer_sw = 0, flm_layer = 100, rf1_layer = 100, rf2_layer = 100, kabu_layer = 100;
};

struct BeamSection {
    double surab_atu = 180;
    int32_t surab_de = 2;
    int32_t hara_num = 2;
    double hara_size = 17;
    double width = 400, height = 700, kaburi = 40;
    int32_t rf_code1 = 1, rf_code2 = 1;
    double rf_size = 20;
    int32_t top_num = 3, bottom_num = 4;
    double bairitu = 2.4;
    int32_t set_col_sw = 0, flm_color = 5, rf1_color = 5, rf2_color = 5, kabu_color = 5;
    int32_t set_layer_sw = 0, flm_layer = 100, rf1_layer = 100, rf2_layer = 100, kabu_layer = 100;
};

// The part of the section a primitive belongs to (its colour and layer).
enum RcPart : int { kRcOutline = 0, kRcHoop = 1, kRcCircleMark = 2, kRcLineMark = 3 };

struct RcPrimitive {
    bool arc = false;
    RcPart part = kRcOutline;
    int style = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; an arc's centre in (x1, y1)
    double radius = 0, start = 0, end = 0;   // an arc (degrees)
};

// The marks of the main bars.
struct BarMarks {
    int code1 = 1, code2 = 1;  // circle: 0 none, 1 ○, 2 ◎; line: 0 none, 1 ／, 2 ×
    double size = 20, factor = 2.4;
};

// One main-bar symbol centred at (x, y) (drawing units; u = millimetres
// per unit).
void bar_symbol(const BarMarks& m, double u, double x, double y, std::vector<RcPrimitive>& out);

// The column section centred at (x, y).
void column_section(const ColumnSection& c, double u, double x, double y, std::vector<RcPrimitive>& out);

// The beam section whose centre (half width, half depth) is at (x, y).
void beam_section(const BeamSection& b, double u, double x, double y, std::vector<RcPrimitive>& out);

// Counts read from a settings file brought into the panel's ranges: bar
// counts of at least 2, web-bar stages of at least 0.
void usable_counts(ColumnSection& c);
void usable_counts(BeamSection& b);

}  // namespace piersec
