// What the panel and the placement of one TATEGUI run share.
#pragma once

#include "plugins/common/state_fields.h"
#include "plugins/utility/textdraft/fitting/fitting_settings.h"
#include "plugins/utility/textdraft/fitting/frame_geometry.h"

namespace textdraft {

struct FittingRun {
    FittingSettings s;
    // The placement: the two points across the wall, P1 moved at right
    // angles by the same length, the mirror factors and where the frame's
    // local origin goes, the wall's direction (degrees) and the opening
    // extents of the last frame drawn.
    plugkit::Point p1, p2, pp, origin;
    double m1 = 1, m2 = 1;
    double turn = 0;
    FrameExtents extents;
    bool tracking = false;  // the direction is asked
};

// Places frames until the right button at the first point.
void fitting_place(FittingRun& r);

}  // namespace textdraft
