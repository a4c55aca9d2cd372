// Where a point falls in a text: the character boundary nearest to it along
// the base line, measured with the text's own face by widening a copy of
// the text (at the scratch index) one character at a time.
#pragma once

#include "plugins/common/state_fields.h"

namespace textdraft {

// Results of text_char_position besides a byte offset.
constexpr int kBeforeStart = -1;
constexpr int kPastEnd = 123450;

struct CharPosition {
    int offset = kBeforeStart;  // boundary byte offset, kBeforeStart or kPastEnd
    plugkit::Point caret;       // on the middle of the text's height at that boundary
    double along = 0;           // distance of the point along the base line
};

// The position of the point (x, y) in the text at `index`.
CharPosition text_char_position(int index, double x, double y);

}  // namespace textdraft
