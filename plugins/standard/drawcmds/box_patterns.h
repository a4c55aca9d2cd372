// The box patterns of C60: twelve patterns, each a choice of the four
// sides, an inner box inset by a margin, the circumscribed and inscribed
// circles, the two diagonals and eight lines from the middle of a side to
// a far corner.  A pattern is written as a block of lines and circles that
// ends with an end marker.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

namespace drawcmds {

constexpr int kPatternCount = 12;
constexpr int kSwitchCount = 17;
// The switch of the inner box among the seventeen.
constexpr int kInnerBoxSwitch = 4;
// Element numbers (as the enlarged view numbers them) 1..16.
constexpr int kElementCount = 16;

// The settings-file keys of the switches, in the order of the file.
extern const char* const kSwitchKeys[kSwitchCount];
// The switch (index into kSwitchKeys) of element number 1..16.
int switch_of_element(int element);

struct BoxPattern {
    double x1 = 20, y1 = 20, x2 = 80, y2 = 80;  // x1 < x2, y1 < y2 (y1 the upper edge)
    double margin = 10;                         // of the inner box
    int32_t sw[kSwitchCount] = {};              // 1 on, any other value off
    bool on(int s) const { return sw[s] == 1; }
};

// How a block is written: output (the drawing's active attributes), preview
// (layer 0, group 1, colour 7, style 1) or edit (every element, its group
// the element number, colour 7 when on and 15 when off).
enum class PatternStyle { Output, Preview, Edit };

constexpr int kEditOnColour = 7;
constexpr int kEditOffColour = 15;

// Writes the pattern as a block from index k of drawing z (null: the
// current drawing): the end marker into slot k, then each element at the
// first free slot from the one before, so the block stays contiguous and
// ends with an end marker.
void write_pattern(ZumenRecord* z, const BoxPattern& pattern, int k, PatternStyle style);

}  // namespace drawcmds
