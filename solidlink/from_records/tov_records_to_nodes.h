// Engine records to nodes of the interface's classes: the entry points.
// The conversions themselves are the record constructors of the node
// classes (solidlink/nodes/tov_nodes.h).
//
// A record run is a pointer to a record head in an area of 64-byte cells
// that ends with an end cell (type 255); no step passes the first end cell
// (solidlink/base/tov_record_walk.h).  Arcs and circles become chords no
// farther than CWNGDrawingTov::ChordTolerance from the curve; a curve whose
// radius is below that tolerance gets four chords a turn, one whose radius
// is below the figure unit is a point.  More than 65535 chords for one
// curve throw CExcept.
#pragma once

#include "engine/records/record_cell.h"
#include "solid/geometry/plane_point.h"
#include "solidlink/base/solidlink_export.h"
#include "solidlink/nodes/tov_nodes.h"

// A new node tree from the record at records, chosen by its type: a line
// (open figure of its two points), circle, polyline, extpoly or package of
// figures becomes a figure, a polyline3d, hole3d or closed package a body,
// a package of solid content a group of bodies.  Null for other types and
// when memory runs out.  Conversion errors throw CExcept or
// CExceptTovToWing.  Release the tree with DeleteOnSolidlink00.
SOLIDLINK_API CWNGFoundation* MakeWingedEdge(const Cgyz* records);

// A root tree ("ＴＯＶデータ群") from the selected records (flag byte
// exactly 1) among the first count records of area: planar records below
// its 2D figure, solids in its 3D part.
SOLIDLINK_API CWNGShikiTov* MakeRootForTov(const Cgyz* area, long count);

// The start and end point of an arc element relative to its centre: the
// radius (second cell, byte 16) at the start angle (24) or end angle (32),
// in degrees.
SOLIDLINK_API XY GetStartOfArc(const Cgyz* first, const Cgyz* second);
SOLIDLINK_API XY GetFinishOfArc(const Cgyz* first, const Cgyz* second);
