// What the record exports share: the one protection gate of every export
// that changes a document, the one range rule of the exports that take a
// start and a count of cells, the one walk over a caller's cells that never
// steps past the count it was given, and the check that caller-built cells
// form whole records before they join a document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/api/exports/export_guard.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"

// True when the document may be changed: not null and not opened locked.
inline bool GyzRecordsWritable(const CTovwinDoc* doc) { return doc != nullptr && !doc->m_bSecured; }

// The cells [begin, end) of a start and a count: a negative start is 0, a
// start at or beyond the used cells refuses (false), a count of 0 or less
// runs to the used count, else the end is start + count (at most the used
// count) moved forward to the next record head, past the rest of a record
// it falls into and past continuation and deleted cells.
bool GyzRecordRange(const CTovwinDoc& doc, int start, int count, int* begin, int* end);

// 1 when index names a record head of the document (0 <= index < used,
// type 1..63).
bool GyzIsRecordHead(const CTovwinDoc& doc, int index);

// Calls visit(record) for each drawable head of the caller's cells that
// lies wholly inside the count; stops at an end marker.  A record whose
// count runs past the given cells is left alone (and ends the walk).
template <class Visit>
void GyzWalkCallerCells(Cgyz* cells, int count, Visit&& visit)
{
    for (auto& r : WalkRecords(cells, count))
        if (PrimIsDrawable(r.rec)) visit(r.rec);
}

// 1 when the n cells form whole records: every head's count (and, inside
// polylines, polygons, 3D faces, packages, dimensions and leaders, every
// member's count) stays within its record, no cell is an end marker and
// no record starts with a continuation cell.
bool GyzCellsAreWholeRecords(const Cgyz* cells, int n);

// Copies count cells into a fresh movable block of the engine (the
// handle, or null when memory is short).
GyzHandle GyzCellsToBlock(const Cgyz* cells, int count, std::size_t extraCells);
// A fresh movable block holding the text and its NUL (size: length + 100).
GyzHandle GyzTextToBlock(const char* text, std::size_t length);

// Takes back what was appended since the used count was `used` and the
// visible count `records`: the cells cleared, the end marker moved back.
void GyzRollBackRecords(CTovwinDoc& doc, int used, int records);

// The property text of the record at the index, or of every selected
// record, into an engine string (no C caller can pass one: the C interface
// hands the same text out in a movable block).  Its length; -20 for a null
// document.
int GetXMLPropertyPrimitive(CTovwinDoc* doc, int index, std::string& out);
int GetXMLPropertySelected(CTovwinDoc* doc, std::string& out);

// Copies at most size - 1 bytes of the text, never half a double-byte
// character, and a NUL (nothing for a null buffer or a size of 0).
void GyzCopyText(char* buffer, std::size_t size, std::string_view text);
// The buffer of GyzGetBlockName.
constexpr std::size_t kGyzBlockNameBytes = 257;

// Segments for a closed ellipse (or circle) of the radii at the document's
// plot scale within the tolerance: 12 at least, 360 at most; -1 for no
// radius.
int ArcDivisionCount(const CTovwinDoc& doc, double rx, double ry, double tolerance);
