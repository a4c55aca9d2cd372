// Record areas: the blocks of 64-byte engine cells that the interface hands
// to its callers (results of booleans, written node trees).  An area is
// zero-filled and ends with one end cell (type 255); its records follow the
// engine's cell format.  Areas are allocated and freed only inside this
// library: a caller copies what it needs and gives the area back through
// DeleteOnSolidlink00 (TovAreaPtr does that on scope exit).  The same holds
// for the node trees it makes (TovNodePtr).
#pragma once

#include <memory>

#include "engine/records/record_cell.h"
#include "solidlink/base/solidlink_export.h"

class CWNGFoundation;

// A new area of size + lead + trail cells (none when that is 0 or less)
// and the end cell, size being GetDataSize(node).  Allocation failure
// throws CExcept "ＴＯＶデータ用メモリが確保できない" (line 339).
SOLIDLINK_API Cgyz* MakeTovDataArea(const CWNGFoundation* node, long lead, long trail);
// Copies the record into cell index - 1 of the area (index counts from 1);
// an index outside the area's cells before its end cell throws the plain
// text "引数が不適切です。".
SOLIDLINK_API void SetTovData(Cgyz* area, long index, const Cgyz& record);
// The number of cells before the first end cell; 0 for null.
SOLIDLINK_API long GetDataSize(const Cgyz* area);
// The number of cells a node is sized for (see the record writers): its
// descendants, less one for each descendant that writes no head of its own
// although it is a node; 0 for null.
SOLIDLINK_API long GetDataSize(const CWNGFoundation* node);
// Releases an area of this library (null is allowed).
SOLIDLINK_API void DeleteOnSolidlink00(Cgyz* area);
// Deletes a node tree of this library (null is ignored).
SOLIDLINK_API void DeleteOnSolidlink00(CWNGFoundation* node);

// The cells an area of this library holds, its end cell included.
SOLIDLINK_API long GetTovAreaCapacity(const Cgyz* area);

struct TovAreaDeleter {
    void operator()(Cgyz* area) const { DeleteOnSolidlink00(area); }
};
using TovAreaPtr = std::unique_ptr<Cgyz, TovAreaDeleter>;

struct TovNodeDeleter {
    void operator()(CWNGFoundation* node) const { DeleteOnSolidlink00(node); }
};
template <class T = CWNGFoundation>
using TovNodePtr = std::unique_ptr<T, TovNodeDeleter>;
