// The explode rules shared by the passes over the document's records and
// over block definitions: which records an option bit chooses and what
// replaces them.  A rule either changes the record where it stands (point
// kinds, polygon heads, hatch links) or builds replacement cells that the
// pass puts behind it or at the end of the array.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

class CTovwinDoc;

namespace explode {

constexpr int kSymbols = 0x1;
constexpr int kDimensions = 0x2;
constexpr int kLeaders = 0x4;
constexpr int kEllipses = 0x8;
constexpr int kPolygons = 0x10;
constexpr int kBlockRefs = 0x400;
constexpr int kCodedTexts = 0x800;
constexpr int kOverlays = 0x1000;
constexpr int kRunTexts = 0x2000;
constexpr int kTextPolygons = 0x4000;
constexpr int kImageHatches = 0x10000;

// A package at most this many cells takes a replacement behind the record
// it replaces (one less for the polylines of ellipses).
constexpr int kPackageLimit = 65534;

struct Plan {
    bool matched = false;   // a rule chose the record (no later rule is tried)
    bool counted = false;   // something changed (the pass counter goes up)
    bool replace = false;   // the record goes, cells (maybe none) take its place
    bool failed = false;    // memory ran out: the pass ends with 0
    bool ellipse = false;   // the replacement is an ellipse's polyline
    bool symbol = false;    // a symbol's expansion (its drawing's blocks merged)
    bool overlay = false;   // an overlay's expansion (blocks merged, layer moved)
    RecordArea cells;       // the replacement
    int replaceCount = 0;   // its cells
};

// The text expansion of coded texts for a document that has a view: the
// drawn text records, or an empty area ("not expanded").  The default is
// the document's display expansion; tests may put another in.
using CodedTextExpander = RecordArea (*)(CTovwinDoc& doc, const Cgyz* text);
CodedTextExpander& coded_text_expander();

// 1 when the text's display string holds an inline control code.
bool HasControlCode(const Cgyz* text);
// 1 when the record is a run text (types 5 and 20 with byte 66 = 1).
inline bool IsRunText(const Cgyz* rec)
{
    return (PrimType(rec) == kPrimText || PrimType(rec) == kPrimNumText) && PrimCellCount(rec) > 1 &&
           CellU8(rec, 66) == 1;
}

// While a pass runs, the lookups below answer from an index of the array's
// keyed records, built at the first lookup after each reset (the pass
// resets it when it starts and whenever cells move inside the array);
// without one they walk the array.
void ResetKeyIndex(bool active);

// The index of the package of the kind whose key at byte 20 is key (plain
// packages entered), -1 for none or key 0.
int FindKeyedPackage(const Cgyz* cells, int used, int kind, int key);
// The index of the hatch (13) whose key at byte 18 is key, -1 for none.
int FindHatchByKey(const Cgyz* cells, int used, int key);
// The index of the extended polygon whose hatch key (byte 28) is key.
int FindPolygonByHatchKey(const Cgyz* cells, int used, int key);
// Tests compare the explode rounds with and without the gap that keeps
// replacements inside packages from moving the whole array.
void SetPlainInserts(bool plain);
bool PlainInserts();
// Marks the record deleted (its count kept, so it goes whole).
inline void MarkDeleted(Cgyz* rec) { SetCellU8(rec, kCellType, kPrimDeleted); }

}  // namespace explode
