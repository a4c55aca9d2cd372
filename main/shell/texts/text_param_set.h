// Making and freeing text parameter sets, and the hooks through which the
// host's text writing reads them.
#pragma once

#include "main/host/table/text_param_set.h"

// Frees `old` (may be null) and returns a new zero-filled set.
TextParamSet* textparam_new(TextParamSet* old);
// Frees the set with its two strings (null is ignored); returns null.
TextParamSet* textparam_free(TextParamSet* set);
// The values host_add_text_from_param_set writes a text with: the stored
// sizes, angles and origin code, the insertion point, the attributes, the
// text and its number format.
int textparam_values(const TextParamSet* set, struct HostTextParamValues* out);
void textparam_clear_unit_maru(TextParamSet* set);
