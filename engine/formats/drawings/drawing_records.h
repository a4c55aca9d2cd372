// Helpers the Gyw and Gyp conversions share: the extents of the records
// they make, and the object property that carries a kind-15 run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"

class CTovwinDoc;

// Adds a line, circle, arc, text or kind-15 run record to the document's
// extents.
void AddRecordExtents(CTovwinDoc& doc, const Cgyz* rec);

// A kind-15 run: every word of its n slots (slot-major, 7 words a slot),
// its reference point (head words 3 and 4) in drawing units and the scale
// (drawing units per stored unit) its lengths were stored at.
struct WideRun {
    double x = 0, y = 0, scale = 1;
    std::vector<int32_t> words;
    int slots() const { return static_cast<int>(words.size() / 7); }
};

// Longest run one record holds.
int MaxWideRunSlots();

// The object property record of a run (attributes left to the caller):
// its cell count, or 0 when the run is too long for one record.
int MakeWideRunRecord(const CTovwinDoc& doc, const WideRun& run, std::vector<Cgyz>& out);
// A record's run: 1 for a "GYW15W" property, 2 for a 16-bit "GYW15" or
// "GYP15" one (words sign-extended, no reference point), 0 for others.
int ReadRunRecord(const Cgyz* rec, int available, WideRun& run);

// Walks the primitives of records[0, used) from `first` to the end mark as
// the writers take them: deleted cells and the continuation cells of other
// kinds are passed one at a time, hidden primitives whole.  visit(i, r, t,
// count) is called for every other primitive (r at index i, of kind t and
// count cells) and returns how many cells to go on by.
template <class Visit>
void WalkShownPrimitives(const Cgyz* records, int used, int first, Visit visit)
{
    for (auto& p : WalkRecords(records, first, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = p.rec;
        const uint8_t t = PrimType(r);
        if (t == kPrimDeleted || t >= kCellFirstKind) {
            p.StepIn();
            continue;
        }
        if (PrimIsHidden(r)) continue;
        p.StepOver(visit(p.at, r, t, p.cells));
    }
}
