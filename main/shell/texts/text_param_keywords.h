// The keyword operation on a text parameter set: reading and writing it
// in a settings file, converting between real and stored units, copying the
// values of a text of the drawing into it.
#pragma once

#include "main/host/table/text_param_set.h"

// "FromDraw" (A: flags text), "GetINI" and "SetINI" (A: settings file,
// B: section; null = the running command's), "MakeTov", "MakeReal",
// "GetAtr" (A: flags text).  Keywords compare without regard to case; any
// other keyword does nothing.  0 for a null set, else 1.
int textparam_keyword_op(const char* keyword, TextParamSet* set, const char* a, const char* b);

// Flag bits of "FromDraw" and "GetAtr".
enum : int {
    kTextCopySize = 1,       // sizes, angles, origin code
    kTextCopyFormat = 2,     // number-format word and its parts, vertical flag
    kTextCopyAttributes = 4, // layer, group, colour, line style
    kTextCopyLink = 8,       // link code
    kTextCopyPoint = 16,     // insertion point
};

// The parts of the keyword operation, for the other text services.
void textparam_make_tov(TextParamSet* set);
void textparam_make_real(TextParamSet* set);
void textparam_get_attributes(TextParamSet* set, int flags);
int textparam_read_settings(TextParamSet* set, const char* file, const char* section);
int textparam_write_settings(const TextParamSet* set, const char* file, const char* section);
// A slant angle brought into 0..360 and kept within 80 degrees either way.
double textparam_limit_slant(double degrees);
// An angle brought into 0..360 (360 itself stays).
double textparam_fold_angle(double degrees);
// The factor from real to paper units: 1, or the drawing's scale when the
// set's sizes are paper sizes.  A scale of 0 or below is set to 100 first.
double textparam_scale_factor(const TextParamSet* set);
// The unpacked parts of a text's number-format word.
void textparam_unpack_format(TextParamSet* set, int format_word);
