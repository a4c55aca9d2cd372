// The gusset connection's figure and the free bolt rows as element lists
// in local drawing units: x along the member from its end, y across (the
// drawing's orientation, y down), each element on one of the three figure
// layers.
#pragma once

#include <vector>

#include "plugins/detail/gusset/gusset_text.h"

namespace gusset {

enum GussetLayerKind : int { kMemberLayer = 0, kBoltLayer = 1, kGussetLayer = 2 };

struct GussetElement {
    bool circle = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line, or a circle's centre in (x1, y1)
    double r = 0;
    int layer = kMemberLayer;
};

// The member of length `length` (units), its bolts and the gusset's lines;
// millimetres of the params divided by `unit`.
std::vector<GussetElement> gusset_figure(const GussetParams& p, double length, double unit);
// A bolt row centred on (0, 0) along x, with edge lines at both ends when
// `edges` is set.
std::vector<GussetElement> bolt_row(const GussetParams& p, bool edges, double unit);

struct GussetBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
GussetBox box_of(const std::vector<GussetElement>& elements);

}  // namespace gusset
