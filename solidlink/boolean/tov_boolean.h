// The boolean entry points: union (0), intersection (1) and difference (2,
// first minus second) of planar regions (closed polylines, circles,
// extpolys, packages of figures) and of solids (bodies and groups of bodies
// from polyline3d, hole3d and package records), with the pruning of
// operands and the collapsing of trivial groups in the result.
//
// A caller that wants the result to carry other attributes than those of
// the operands' records sets CTovAttribute::Default and DefaultLayer and
// calls SetAttrAll() on both operand trees first.  Results are new record
// areas (solidlink/to_records/tov_record_area.h), null when there is
// nothing (an empty result, operands of unsupported kinds).  Errors of the
// conversions and of the solid engine pass through as thrown: CExcept (and
// CExceptTovToWing, derived from it), the plain text "引数が不適切です。"
// and the engine's CString texts.
#pragma once

#include "engine/records/record_cell.h"
#include "solidlink/base/solidlink_export.h"

class CWNGFoundation;

// MakeWingedEdge of both runs, MakeBoolean2, both trees deleted.
SOLIDLINK_API Cgyz* MakeBoolean(const Cgyz* first, int kind, const Cgyz* second);
// The boolean of two node trees (the first's BooleanOperation with the
// second), single-child levels collapsed, written as records.  The
// operands stay with the caller.
SOLIDLINK_API Cgyz* MakeBoolean2(CWNGFoundation* first, int kind, CWNGFoundation* second);
// A group of figures or a face's figure united in itself, a group of bodies
// united in itself, then written as records.  The node stays with the
// caller.
SOLIDLINK_API Cgyz* MakeBoolean3(CWNGFoundation* node);

// While *node is a group of bodies, a face's figure, a group of figures or
// a polygon with holes with exactly one child, the child replaces it.
SOLIDLINK_API void DeleteMonoArrayData(CWNGFoundation** node);
// Prepares a solid operand: a node without children is deleted (*node
// null); with strict non-zero an open body, a group left without closed
// bodies and every other kind of node are deleted too.
SOLIDLINK_API void CheckData(CWNGFoundation** node, int strict);
// Prepares a planar operand: a node without children is deleted; with
// strict non-zero point sets, open polylines, empty polygons and empty
// polygons with holes leave the figure, and a figure left without a closed
// polygon (or a node that is no figure) is deleted.
SOLIDLINK_API void CheckDrawData(CWNGFoundation** node, int strict);
