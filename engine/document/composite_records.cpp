// Cutting links: removing linked packages from inside a package, flattening
// the whole array to plain records, dropping compound-curve marks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

void CTovwinDoc::RemoveCellsAt(int i, int n)
{
    Cgyz* a = m_Records.data();
    MoveCells(i + n, m_nUsedCells, i);
    const int oldUsed = m_nUsedCells;
    m_nUsedCells -= n;
    m_nRecordCount -= n;
    std::memset(a + m_nUsedCells + 1, 0, static_cast<std::size_t>(oldUsed - m_nUsedCells) * sizeof(Cgyz));
}

// Walks the children of the package at p: children of keyType lose their
// key, packages of removeKind are removed, plain packages (and block
// packages when enterBlock) are entered.  Every enclosing package entered on
// the way loses the cells removed inside it.  Returns the cells removed.
int CTovwinDoc::RemovePackagesIn(int package, uint8_t keyType, int keyOffset, uint8_t removeKind, bool enterBlock)
{
    Cgyz* a = m_Records.data();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    std::vector<int> open;  // the packages entered, the one walked last
    int removed = 0;
    // The children of the package entered last, never beyond the end of the
    // package around it; false when an end marker ended the walk.
    auto children = [&](auto& self, const RecordWalk<Cgyz>* around) -> bool {
        auto walk = WalkLiveMembers(m_Records, open.back(), m_nUsedCells).AtPastEnd(PastEnd::MeetLast);
        if (around) walk = walk.Within(*around);
        for (auto& r : walk) {
            Cgyz* rec = r.rec;
            const int i = r.at;
            const uint8_t type = PrimType(rec);
            if (type == keyType) SetCellU16(rec, keyOffset, 0);
            if (type != kPrimPackage) continue;
            const uint8_t kind = CellU8(rec, 16);
            if (kind == removeKind) {
                const int n = std::min(r.cells, walk.limit() - i);
                RemoveCellsAt(i, n);
                for (int o : open) PrimSetCellCount(a + o, PrimCellCount(a + o) - n);
                removed += n;
                r.Stay();  // the next child now lies at i
                continue;
            }
            if (kind == kPackagePlain || (enterBlock && kind == kPackageBlock)) {
                open.push_back(i);
                const bool whole = self(self, &walk);
                open.pop_back();
                if (!whole) return false;
            }
        }
        return !walk.endedAtMarker();
    };
    open.push_back(package);
    children(children, nullptr);
    return removed;
}

int CTovwinDoc::RemoveBlockPackagesIn(int package)
{
    return RemovePackagesIn(package, kPrimBlock, kCellKey, kPackageBlock, false);
}

int CTovwinDoc::RemoveDimensionPackagesIn(int package)
{
    return RemovePackagesIn(package, kPrimDimension, kCellDimKey, kPackageDimension, true);
}

int CTovwinDoc::RemoveLeaderPackagesIn(int package)
{
    return RemovePackagesIn(package, kPrimLeader, kCellDimKey, kPackageLeader, true);
}

int CTovwinDoc::RemoveHatchPackagesIn(int package)
{
    return RemovePackagesIn(package, kPrimExtPoly, kCellKey, kPackageHatch, true);
}

int CTovwinDoc::RemoveCompositeRecords()
{
    Cgyz* a = m_Records.data();
    if (!a) return 1;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        Cgyz* rec = a + i;
        const uint8_t type = PrimType(rec);
        const uint8_t kind = CellU8(rec, 16);
        const bool keyed = CellU16(rec, kCellKey) != 0;
        bool remove = false;
        switch (type) {
        case kPrimBlock:
        case kPrimOverlay:
        case kPrimDimension:
        case kPrimLeader:
        case kPrimOleObject:
        case kPrimObjProperty:
            remove = true;
            break;
        case kPrimExtPoly:
            remove = keyed;
            break;
        case kPrimPolyline:
            remove = keyed && kind >= kPolyQuadSpline && kind <= kPolyBezier;
            if (kind == kPolyGenerated) {
                // A generated polyline becomes a plain one.
                SetCellU8(rec, polyline_record::kKind, kPolyPlain);
                SetCellU16(rec, kCellKey, 0);
            }
            break;
        case kPrimSymbol:
            remove = m_bReferenceOff == 1;
            break;
        case kPrimPackage:
            if (kind == kPackageBlock || kind == kPackageDimension || kind == kPackageLeader ||
                kind == kPackageHatch) {
                SetCellU8(rec, package_record::kKind, kPackagePlain);
                SetCellU16(rec, kCellKey, 0);
            }
            break;
        default:
            break;
        }
        if (remove) SetCellU8(rec, kCellType, kPrimDeleted);
        return true;
    });
    return 1;
}

int CTovwinDoc::RemoveCompoundCurveMarks(int start)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int deleted = 0;
    PrimWalk(a, start, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        Cgyz* rec = a + i;
        if (PrimType(rec) == kPrimExtPoly) SetCellU16(rec, 32, 0);
        if (PrimType(rec) == kPrimObjProperty &&
            platform::equal_ascii_nocase(FixedText(CellBytes(rec) + 32, 32), "TOVCAD_SYSTEM_COMPOUND_CURVE")) {
            SetCellU8(rec, kCellType, kPrimDeleted);
            ++deleted;
        }
        return true;
    });
    return deleted;
}
