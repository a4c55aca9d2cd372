// The index holds every extended polygon with a hatch number at a place the
// walk over the array meets.  It is used only where every record fits its
// package and the used cells, no end marker stands among them and no such
// polygon lies inside another record: there the walk up to a package's end
// meets the same places as the whole walk, the repairs only shorten records
// (the freed cells hold no polygon), and only a package's compaction moves
// what the walk meets.
#include "engine/document/repairs/hatch_polygon_index.h"

#include "engine/document/record_links.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

bool HatchPolygonIndexIsPolygon(const Cgyz* rec, int key)
{
    return PrimType(rec) == kPrimExtPoly && CellU16(rec, extpoly_record::kHatchNo) == key;
}

}  // namespace

namespace repairs {

bool HatchPolygonIndex::Gather(const Cgyz* cells, int from, int end)
{
    auto walk = WalkRecords(cells, from, end).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : walk) {
        if (r.past()) return false;
        if (r.type() == kPrimExtPoly) {
            const int key = CellU16(r.rec, extpoly_record::kHatchNo);
            if (key != 0) {
                keyAt_[r.at] = key;
                atKey_[key].insert(r.at);
            }
        }
        if (r.type() == kPrimPackage && !Gather(cells, r.at + 1, r.at + r.cells)) return false;
    }
    return !walk.endedAtMarker();
}

void HatchPolygonIndex::Build(const Cgyz* cells, int used)
{
    cells_ = cells;
    used_ = used;
    built_ = true;
    keyAt_.clear();
    atKey_.clear();
    usable_ = cells != nullptr && Gather(cells, 0, used);
    if (!usable_) return;
    // Every polygon with a number in the cells must be one the walk meets.
    std::size_t numbered = 0;
    for (int i = 0; i < used; ++i)
        if (PrimType(cells + i) == kPrimExtPoly && CellU16(cells + i, extpoly_record::kHatchNo) != 0) ++numbered;
    usable_ = numbered == keyAt_.size();
}

int HatchPolygonIndex::Find(const Cgyz* docCells, int docUsed, const Cgyz* cells, int count, int key)
{
    if (key == 0 || !cells || count <= 0) return -1;
    if (cells != docCells) return PrimArrayFindExtPolyByHatchNo(key, count, cells);
    if (!built_ || cells_ != docCells || used_ != docUsed) Build(docCells, docUsed);
    if (!usable_ || count > used_) return PrimArrayFindExtPolyByHatchNo(key, count, cells);
    const auto found = atKey_.find(key);
    if (found == atKey_.end()) return -1;
    for (int at : found->second) {
        if (at >= count) break;
        // Deleted, or let go by a hatch before: no longer this hatch's.
        if (HatchPolygonIndexIsPolygon(cells + at, key)) return at;
    }
    return -1;
}

void HatchPolygonIndex::PackageCompacted(const Cgyz* cells, int index, int oldCount)
{
    if (!built_ || !usable_ || cells != cells_) return;
    for (auto it = keyAt_.lower_bound(index); it != keyAt_.end() && it->first < index + oldCount;) {
        atKey_[it->second].erase(it->first);
        it = keyAt_.erase(it);
    }
    if (PrimType(cells + index) == kPrimPackage && !Gather(cells, index + 1, index + PrimCellCount(cells + index)))
        usable_ = false;
}

}  // namespace repairs
