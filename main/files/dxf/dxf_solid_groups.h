// The writer's side of the reader's SOLID and TRACE entities: a group whose
// members are one fill text ("&VOQ.RGB& r,g,b") and three or four lines that
// close into one outline goes out as one SOLID, so that other programs see
// the filled area and this program reads it back into a group of its own
// (as lines and a small text, the fill would spread on reading to every
// closed outline of the same layer, colour and line style read with it).
// The SOLID keeps the lines' colour number and the fill's own colour as
// its true colour (group 420), which the reader takes back as the fill.
#pragma once

#include <unordered_map>
#include <vector>

#include "main/drawlib/store/zumen_record.h"

struct DxfSolidOutline {
    int corners = 0;            // 3 or 4, in the order of the outline
    double x[4] = {}, y[4] = {};  // stored units
    int rgb = -1;               // the fill text's colour (0xRRGGBB), -1 when it names none
};

class DxfSolidGroups {
public:
    // Looks at the live primitives from start up to end.
    DxfSolidGroups(const ZumenRecord* z, int start, int end);
    enum Role { kAsItIs, kSolidHere, kLeftOut };
    // What the writer does with the primitive at slot i: write it as usual,
    // write its group's SOLID in its place, or leave it out (the group's
    // other lines and its fill text).
    Role role(int i) const;
    // The outline of the SOLID written at slot i (role kSolidHere).
    const DxfSolidOutline& outline(int i) const { return solids_.at(i); }

private:
    std::unordered_map<int, Role> roles_;
    std::unordered_map<int, DxfSolidOutline> solids_;
};
