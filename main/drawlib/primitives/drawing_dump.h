// A canonical text form of a drawing's live primitives: one line per
// primitive with kind, layer, group, colour, style, link and geometry (a
// dimension text also its number-format word, when not 0), texts
// as UTF-8.  Used to compare drawings in tests and by the debug commands.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

struct DrawingDumpOptions {
    bool with_index = false;  // prefix each line with the slot index
    int start = 0;            // first slot to look at
};

std::string drawing_dump(const ZumenRecord* z, const DrawingDumpOptions& options = {});
// The line of one primitive (without a line end), or "" when the slot is
// not a primitive head.
std::string drawing_dump_primitive(const ZumenRecord* z, int index);
