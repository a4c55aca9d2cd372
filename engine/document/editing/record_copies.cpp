// Copies of records moved by minus a base point: records taken out of
// packages and records copied relative to a base point.
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/record_transforms.h"

namespace {

constexpr int kRecordCopiesMaxHeadCells = 65535;

void Prepare(Cgyz* copy, double bx, double by, double bz)
{
    SetCellU8(copy, kCellFlag, CellU8(copy, kCellFlag) & ~kFlagSelected);
    SetCellU16(copy, kCellHidden, 0);
    PrimMove(copy, -bx, -by, -bz);
}

}  // namespace

int CTovwinDoc::CopyRecordMoved(int* index, Cgyz* out, double bx, double by, double bz, int keepPackages)
{
    const Cgyz* a = Records();
    if (!index || !out || !a || *index < 0 || *index >= m_nUsedCells) return 0;
    const int i = *index;
    const Cgyz* src = a + i;
    const uint8_t t = PrimType(src);
    const int whole = PrimCellCount(src);
    *index = i + whole;
    if (i + whole > m_nUsedCells) {  // a record that runs past the end is not copied
        *index = m_nUsedCells;
        return 0;
    }
    int cells = 0;
    bool unlink = false;
    switch (t) {
    case kPrimPoint:
    case kPrimLine:
    case kPrimLine3D:
    case kPrimArrowhead: cells = 1; break;
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc: cells = whole < 2 ? whole : 2; break;
    case kPrimText:
    case kPrimNumText:
    case kPrimPolyline3D:
    case kPrimHole3D: cells = whole; break;
    case kPrimPolyline:
        if (CellU8(src, 16) == kPolyGenerated) return 0;
        cells = whole, unlink = true;
        break;
    case kPrimBlock:
    case kPrimDimension:
    case kPrimLeader:
    case kPrimExtPoly: cells = whole, unlink = true; break;
    case kPrimHatch:
        if (CellU8(src, 16) == 3) return 0;
        cells = whole;
        break;
    case kPrimPackage:
        if (CellU8(src, 16) != kPackagePlain) return 0;
        if (keepPackages) {
            *index = i + 1;  // its children are copied one by one
            return 0;
        }
        return CopyPackageMoved(i, out, bx, by, bz, keepPackages);
    default: return 0;  // skipped: curve polylines, symbols, overlays, images, embedded objects, cameras, lights
    }
    std::memcpy(out, src, static_cast<std::size_t>(cells) * sizeof(Cgyz));
    if (unlink) SetCellU16(out, PrimLinkKeyOffset(t), 0);
    Prepare(out, bx, by, bz);
    return cells;
}

int CTovwinDoc::CopyPackageMoved(int index, Cgyz* out, double bx, double by, double bz, int keepPackages)
{
    const Cgyz* a = Records();
    if (!out || !a || index < 0 || index >= m_nUsedCells || PrimType(a + index) != kPrimPackage) return 0;
    const int end = index + PrimCellCount(a + index);
    if (end > m_nUsedCells) return 0;
    std::memcpy(out, a + index, sizeof(Cgyz));
    SetCellU8(out, kCellFlag, CellU8(out, kCellFlag) & ~kFlagSelected);
    int total = 1;
    for (int i = index + 1; i < end;) {
        const int before = i;
        total += CopyRecordMoved(&i, out + total, bx, by, bz, keepPackages);
        if (i <= before) break;
    }
    // A head counts its cells in 16 bits: a larger package is not copied
    // rather than written with a count that wraps.
    if (total >= kRecordCopiesMaxHeadCells) {
        std::memset(out, 0, static_cast<std::size_t>(total) * sizeof(Cgyz));
        return 0;
    }
    PrimSetCellCount(out, total);
    return total;
}

int CTovwinDoc::CopyRecordsRelative(int start, Cgyz* out, double bx, double by, double bz, int flag)
{
    if (!out) return 0;
    int written = 0;
    if (Records()) {
        for (int i = start < 0 ? 0 : start; i < m_nUsedCells && PrimType(Records() + i) != kPrimEnd;) {
            const int before = i;
            written += CopyRecordMoved(&i, out + written, bx, by, bz, flag);
            if (i <= before) break;
        }
    }
    std::memset(out + written, 0, sizeof(Cgyz));
    SetCellU8(out + written, kCellType, kPrimEnd);
    return written;
}
