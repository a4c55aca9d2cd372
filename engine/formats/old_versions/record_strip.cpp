// What the oldest archive version lacks taken out of a document after it
// was read: hatches, dimensions and leaders, linked extended polygons and
// the newer package kinds.
#include <algorithm>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

void RemoveUnsupportedRecord(int kind, Cgyz* cells, int index, int used)
{
    Cgyz* rec = cells + index;
    switch (PrimType(rec)) {
    case kPrimExtPoly:
        if ((kind == 1 || kind == 2) && CellU16(rec, extpoly_record::kHatchNo) != 0 &&
            CellU16(rec, extpoly_record::kKey) != 0)
            SetCellU8(rec, kCellType, kPrimDeleted);
        break;
    case kPrimHatch:
        if (kind == 1 || kind == 2) SetCellU8(rec, kCellType, kPrimDeleted);
        break;
    case kPrimDimension:
    case kPrimLeader:
        if (kind == 1) SetCellU8(rec, kCellType, kPrimDeleted);
        break;
    case kPrimPackage: {
        const int packageKind = CellU8(rec, package_record::kKind);
        if (packageKind == 0) {
            const int end = std::min(index + PrimCellCount(rec), used);
            for (auto& r : WalkRecords(cells, index + 1, end).AtPastEnd(PastEnd::MeetLast))
                RemoveUnsupportedRecord(kind, cells, r.at, end);
        } else if (kind == 1 && (packageKind == 3 || packageKind == 4 || packageKind == 5)) {
            SetCellU8(rec, package_record::kKind, 0);
        }
        break;
    }
    default: break;
    }
}

int StripForOldVersion(CTovwinDoc& doc, int archiveVersion)
{
    if (archiveVersion == 0 || archiveVersion == 6) return 0;
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) RemoveUnsupportedRecord(1, a, r.at, used);
    // The block definitions lose the same records; their layers and
    // colours stay as they are (no maps are built on this path).
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        Cgyz* cells = def.Records();
        const int n = std::min(def.Used(), def.Capacity());
        for (auto& r : WalkRecords(cells, n).AtPastEnd(PastEnd::MeetLast)) RemoveUnsupportedRecord(1, cells, r.at, n);
    }
    return 1;
}
