// What a viewport record (type 29) shows on its layout: its outline as a
// record of its own and the transform from the model to the paper.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

struct Matrix4;

// The outline of a viewport with the viewport's attributes: kind 0 a
// closed polyline of four lines round the centre (turned by the angle),
// kind 1 an ellipse, kind 2 a closed polyline of the outline's segments
// (arcs through their three points; an arc whose sweep runs clockwise is
// marked 0x10 in byte 1 and has its angles exchanged; three points on one
// line give no segment).  The area's count is the record's cells; empty for
// another kind, a viewport without its outline cells, or short memory.
RecordArea PrimViewportOutline(const Cgyz* viewport);

// The model-to-paper transform of a viewport (row vectors): moved by minus
// the model point, scaled, turned by the angle (degrees), moved to the
// paper point.
void MakeViewportMatrix(Matrix4* m, double modelX, double modelY, double scaleX, double scaleY, double angle,
                        double paperX, double paperY);
