// Cutting generated fill records to the loops of their region: the
// region's first polyline is its outline (what lies inside is kept), every
// further polyline a hole (what lies inside is removed).  Lines, arcs and
// circles are cut geometrically; the filled band polylines of gradients
// through the planar region booleans of the solid-engine interface.
//
// Each operation walks the cells the buffer held at the start, marks the
// records it replaces deleted, appends the kept pieces and compacts the
// buffer.  The loop is a closed polyline of line and arc members.
#pragma once

#include "engine/records/record_cell.h"
#include "engine/geometry/gyz_buf.h"

// The buffer's count after compacting; 0 (nothing changed) when the loop's
// line copy cannot be made.
int ClipFillInsideLoop(CGyzBuf* fill, const Cgyz* loop);
int ClipFillOutsideLoop(CGyzBuf* fill, const Cgyz* loop);

// The region boolean the band cuts call: a new record area of the
// solid-engine interface (released with DeleteOnSolidlink00), or null for
// an empty result; it may throw.
using RegionBoolean = Cgyz* (*)(const Cgyz* first, int kind, const Cgyz* second);

// Every polyline of the buffer replaced by its intersection with the loop
// (its difference with the loop), filled with its own RGB, outline
// suppressed.  The count after compacting; -1 when the boolean failed, the
// buffer then exactly as it was.  The interface's default attributes are
// taken from the buffer's first polyline (its whole layer word).
int IntersectFillWithLoop(CGyzBuf* fill, const Cgyz* loop, RegionBoolean boolean = nullptr);
int SubtractLoopFromFill(CGyzBuf* fill, const Cgyz* loop, RegionBoolean boolean = nullptr);
