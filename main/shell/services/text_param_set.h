// The text parameter set: the values a text command keeps for the texts it
// writes (sizes, angles, font, position, attributes, the text itself and
// the number-format switches).  Plug-ins hold it only by pointer; the host
// makes and frees it.
#pragma once

#include <cstdint>

struct TextParamSet {
    double wreal, hreal, dreal;   // width, height and spacing as given
    double areal, sreal, oreal;   // the two angles and the font number as given
    int32_t width, height, spacing;  // converted, whole numbers
    double angle_a, angle_s;      // degrees, 0..360
    int32_t font;
    int32_t x, y;
    int32_t layer, group, color, style;  // -1 keeps the active one
    char* text;                   // host string, owned
    char* font_name;              // host string, owned
    int32_t moji_type, tateyoko, link_code, marume, kanma, toru, keta, unit, maru_type;
};

// Slot 367: frees `old` (may be null) and returns a new zero-filled set.
TextParamSet* textparam_new(TextParamSet* old);
// Slot 368: frees the set with its two strings (null is ignored); null.
TextParamSet* textparam_free(TextParamSet* set);
// The hooks the host's text writing reads the values through.
int textparam_values(const TextParamSet* set, struct HostTextParamValues* out);
void textparam_clear_unit_maru(TextParamSet* set);
