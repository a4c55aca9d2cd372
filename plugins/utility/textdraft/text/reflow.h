// BUNEDI: a passage of texts rewritten in lines of a set number of
// full-width characters.
#pragma once

#include "plugins/utility/textdraft/text/reflow_settings.h"

namespace textdraft {

// At most this many texts of a selection are reflowed; the rest stay.
constexpr int kReflowMostTexts = 1991;

// Reflows the texts of the selection block from `first` + 1 up to its end
// mark, writing behind `end`; the number of texts collected.
int reflow_texts(int first, int end, const ReflowSettings& s);

}  // namespace textdraft
