// The polygons of the hatches, found during the repair pass without walking
// the array from its start for each hatch: the extended polygons that carry
// a hatch number, gathered in one walk and kept true as the pass mends the
// array (polygons deleted or let go by their hatch, packages compacted).
#pragma once

#include <map>
#include <set>
#include <unordered_map>

#include "engine/records/record_cell.h"

namespace repairs {

class HatchPolygonIndex {
public:
    // The first extended polygon of hatch key that the walk over cells
    // [0, count) stepping into every package meets (as
    // PrimArrayFindExtPolyByHatchNo finds it), -1 if none.  docCells and
    // docUsed are the document's array as it stands; other arrays, and
    // arrays the index cannot follow (records running past their package,
    // end markers among them, polygons inside other records), are searched.
    int Find(const Cgyz* docCells, int docUsed, const Cgyz* cells, int count, int key);
    // The records of the package at index were moved down (compacted): its
    // polygons are gathered again.  oldCount is the package's count before.
    void PackageCompacted(const Cgyz* cells, int index, int oldCount);
    // The array may have changed in any way: gathered again at the next Find.
    void Invalidate() { built_ = false; }

private:
    void Build(const Cgyz* cells, int used);
    bool Gather(const Cgyz* cells, int from, int end);

    const Cgyz* cells_ = nullptr;
    int used_ = -1;
    bool built_ = false;
    bool usable_ = false;
    std::map<int, int> keyAt_;                       // index -> hatch number
    std::unordered_map<int, std::set<int>> atKey_;  // hatch number -> indexes
};

}  // namespace repairs
