// The working record of the SANSYA command (one plug-in global, zero at
// load, because the rubber-band hook reads it while the host's point input
// runs), its settings in the plug-in's settings file (section "SANSYA")
// and its parameter panel.
#pragma once

#include <cstdint>

#include "main/host/table/text_param_set.h"
#include "plugins/detail/sansya/triangle_geometry.h"

namespace sansya {

struct SansyaSettings {
    Vec p1, p2;                 // base start and end, drawing units
    double base_real = 0;       // millimetres
    double side1_real = 0, side2_real = 0;
    double kin_d1 = 0, kin_d2 = 0, kin_d3 = 0, kin_h = 0;  // last typed, display unit
    Vec p3, foot;               // apex and foot of the height, drawing units
    double height_real = 0, offset_real = 0;  // millimetres
    double height = 0, offset = 0;            // drawing units
    TextParamSet* text = nullptr;  // the length texts: size, place, format
    int32_t teihen_sen_kaku_sw = 0, hen_sen_kaku_sw = 0, takasa_sen_kaku_sw = 0;
    int32_t teihen_moji_kaku_sw = 0, hen_moji_kaku_sw = 0, takasa_moji_kaku_sw = 0;
    int32_t line_color_sw = 0, line_color = 0, text_color_sw = 0, text_color = 0;
    int32_t p2_method = 0;  // 0 by mouse, 1 direction and length
    int32_t p3_method = 0;  // 0 by mouse, 1 height, 2 height and side, 3 two sides
    int32_t teihen_style_code = 0, suisen_style_code = 0;
    double unit_scale = 1;  // millimetres per display unit
    char unit_names[4][32] = {};
};
SansyaSettings& triangle();

// A text-set unit brought into 0..3 (others: millimetres) and its
// millimetres per unit and name.
int usable_unit(int unit);
double millimetres_per(int unit);
const char* unit_name(int unit);

// The settings read at the start (with the text set) and written at the end.
void load_triangle_settings();
void save_triangle_settings();

// The parameter panel at the remembered place (x < 0: at the cursor);
// true when it was left with a left click beside it (the input stages
// begin), false when the command ends.
bool run_triangle_panel(double& x, double& y);

// The SANSYA command from its start to its end.
void run_sansya();

}  // namespace sansya
