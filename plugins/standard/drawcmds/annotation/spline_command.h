// C68: a smooth curve through up to 36 clicked points, open or closed,
// written as a chain of lines of a given length, with a preview polygon
// while the points are given and a confirmation of the finished curve.
#pragma once

namespace drawcmds {

void spline_command();

}  // namespace drawcmds
