// Node trees to engine records: the entry point.  The records each node
// writes:
//   point node (0x881)      a line to the next point of its figure
//   open polyline (0x883)   polyline head (byte 17 = 0), a line per point
//                           but the last
//   closed polygon (0x884)  polyline head (byte 17 = 1), a line per point
//   polygon with holes      its one child alone, or an extpoly head
//                           (holes at 30) and its children
//   group of figures        package head (byte 17 = 0) and its children
//   face's figure (0x887)   its children
//   edge, loop              line3d; polyline3d head (byte 17 = 1) and edges
//   face                    its one loop with the face's attributes, or a
//                           hole3d head (holes at 16) and its loops
//   body                    package head (byte 17 = 3 closed, else 1), faces
//   group of bodies         package head (byte 17 = 1), member bodies and
//                           groups; the parts of a root tree write their
//                           members (the 2D part its figure) without a head
// Every head carries its node's attributes and the number of cells of its
// record; nodes without children write nothing.
#pragma once

#include "engine/records/record_cell.h"
#include "solidlink/base/solidlink_export.h"

class CWNGFoundation;

// A new area holding the records of a body, a figure (0x883 to 0x887) or a
// group of bodies; null for other nodes and for a node that writes nothing.
// Release the area with DeleteOnSolidlink00.
SOLIDLINK_API Cgyz* TranslateIntoTov(const CWNGFoundation* node);
