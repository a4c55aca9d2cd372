// The text parameter set: how a text or a dimension text is written and
// formatted.  Plug-ins read and write its fields directly; the host makes
// and frees it (textparam_new, textparam_free) and works on it through the
// keyword operation, the text panel, the text writer and the dimension-text
// services.
//
// Real units are millimetres (on paper when print_size_sw is set, in the
// drawing otherwise); stored units are the drawing's integer coordinate
// units; angles are degrees.  Each value with an apply flag comes as a
// triple: the flag (*mode), the value in real units (*real) and the value
// as written (*zumen).  The two strings are host strings owned by the set.
#pragma once

#include <cstdint>

struct TextParamSet {
    int32_t hmode;       // text height
    double hreal;
    int32_t hzumen;
    int32_t wmode;       // text width
    double wreal;
    int32_t wzumen;
    int32_t dmode;       // character spacing
    double dreal;
    int32_t dzumen;
    int32_t amode;       // rotation, degrees
    double areal;
    double azumen;       // 0..360
    int32_t smode;       // slant, degrees
    double sreal;
    double szumen;       // 0..360
    int32_t omode;       // origin point code: 4 x vertical + horizontal
    int32_t oreal;
    int32_t ozumen;
    int32_t umode;       // lift off the baseline (-2 also picks a panel form)
    double ureal;
    int32_t uzumen;
    int32_t rmode;       // shift along the baseline
    double rreal;
    int32_t rzumen;
    int32_t imode;       // measuring command: kind and sub-modes
    int32_t tagm_axis;
    int32_t tagm_dist;
    int32_t tagm_area;
    int32_t tagm_angle;
    int32_t link_code;   // 1..65534, 0 none
    int32_t format_word; // packed number format of a text from the drawing
    int32_t unit;        // 0 mm, 1 cm, 2 m, 3 km
    int32_t marume;      // 1 = round to keta decimals
    int32_t keta;        // decimals (negative: tens, hundreds ...)
    int32_t kanma;       // 1 = thousands commas
    int32_t toru;        // 1 = no zero fill of the decimals
    int32_t make_moji;   // measuring command: write the result as a text
    int32_t moji_type;   // 5 single-byte, 6 double-byte, 0 by the text
    double last_length;  // measuring command
    double sum_length;
    double sum_area;
    int32_t area_close;
    double last_angle;
    char* title_text;    // measuring command (owned host string)
    int32_t source_index;  // the primitive "GetAtr" reads
    int32_t replace;     // text writer: 0 write, 1 replace, 2 edit
    int32_t text_x, text_y;  // insertion point, stored units
    int32_t layer, group, colour, line_style;
    char* set_string;    // the text (owned host string)
    int32_t option;
    int32_t kind;
    int32_t print_size_sw;  // 1 = real units are millimetres on paper
    int32_t disp_mode;
    int32_t kiroku_number;  // panel memory: 0..7, 8 "M", 9 "R"
    int32_t kiroku_sw;
    int32_t kakutyou_sw;    // 1 = the number format is in force
    int32_t tateyoko;       // 0 horizontal, 1 vertical
    int32_t old_tateyoko;
    int32_t tmode;
    int32_t kakunin;        // new dimension texts: 0, 1 offer, 2 offer or give up
    int32_t maru_type;      // 0 half up, 1 down, 2 up, 3 last digit 0 or 5
    int32_t hudou_sw;       // 1 = the text stays fixed
};
