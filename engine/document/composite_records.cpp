// Cutting links: removing linked packages from inside a package, flattening
// the whole array to plain records, dropping compound-curve marks.
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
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
    struct Open {
        int index;
        int end;  // never beyond the end of the package around it
    };
    std::vector<Open> open;
    open.push_back({package, package + PrimCellCount(a + package)});
    if (open.back().end > m_nUsedCells) open.back().end = m_nUsedCells;
    int removed = 0;
    int i = package + 1;
    for (;;) {
        while (!open.empty() && i >= open.back().end) open.pop_back();
        if (open.empty() || i >= m_nUsedCells) break;
        Cgyz* rec = a + i;
        uint8_t type = PrimType(rec);
        if (type == kPrimEnd) break;
        if (type == keyType) SetCellU16(rec, keyOffset, 0);
        if (type == kPrimPackage) {
            uint8_t kind = CellU8(rec, 16);
            if (kind == removeKind) {
                int n = PrimCellCount(rec);
                if (i + n > open.back().end) n = open.back().end - i;
                RemoveCellsAt(i, n);
                for (Open& o : open) {
                    PrimSetCellCount(a + o.index, PrimCellCount(a + o.index) - n);
                    o.end -= n;
                }
                removed += n;
                continue;  // the next child now lies at i
            }
            if (kind == kPackagePlain || (enterBlock && kind == kPackageBlock)) {
                int end = i + PrimCellCount(rec);
                open.push_back({i, end < open.back().end ? end : open.back().end});
                ++i;
                continue;
            }
        }
        i += PrimCellCount(rec);
    }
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
