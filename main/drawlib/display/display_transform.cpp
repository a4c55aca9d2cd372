// The drawing transform applied to arcs for display.
#include "main/drawlib/display/display_transform.h"

#include <algorithm>
#include <cmath>

#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/primitives/primitive_write.h"

// Scales the radius, then mirrors the angles and turns them, in that order, so the turn is added
// to angles already mirrored; nothing is changed when scale and angle are neutral.
void xtov_xform_arc(const ZumenRecord* z, double* radius, double* start, double* end)
{
    if (z->trans_sx == 1.0 && z->trans_sy == 1.0 && z->trans_angle == 0.0) return;
    *radius *= std::max(std::fabs(z->trans_sx), std::fabs(z->trans_sy));
    double s = *start, e = *end;
    xtov_mirror_arc_angles(z->trans_sx, z->trans_sy, &s, &e, false);
    s = normalize_angle_deg(s + z->trans_angle);
    e = normalize_angle_deg(e + z->trans_angle);
    // A full turn such as 0 to 360 may normalize to equal angles.
    if (s == e) {
        s = 0;
        e = 360;
    }
    *start = s;
    *end = e;
}
