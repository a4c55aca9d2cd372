// Dimension packages stored in the document: appended behind the records,
// inserted behind a dimension inside a package, relinked under a fresh key.
#include <algorithm>
#include <cstring>

#include "engine/document/cell_array.h"
#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kDimPackageCellLimit = 65534;

bool DimPackageIsDimension(const Cgyz* a, int used, int i)
{
    return a && i >= 0 && i < used && PrimType(a + i) == kPrimDimension && i + PrimCellCount(a + i) <= used;
}

// The package takes the key and the dimension's marks and flags.
void DimPackageTakeMarks(Cgyz* package, Cgyz* dim, int key)
{
    SetCellU16(package, kCellKey, static_cast<uint16_t>(key));
    SetCellU16(dim, kCellDimKey, static_cast<uint16_t>(key));
    SetCellU8(package, 12, CellU8(dim, 12));
    SetCellU8(package, 13, CellU8(dim, 13));
    SetCellU8(package, kCellFlag, CellU8(dim, kCellFlag));
}

}  // namespace

int CTovwinDoc::AppendDimensionPackage(int index)
{
    const Cgyz* a = Records();
    if (!DimPackageIsDimension(a, m_nUsedCells, index)) return -2;
    RecordArea built = ExpandDimension(a + index, 1);
    if (!built) return -4;
    return AppendRecords(built.count(), built.data());
}

int CTovwinDoc::InsertDimensionExpansion(int package, int dim, int key)
{
    Cgyz* a = m_Records.data();
    if (!DimPackageIsDimension(a, m_nUsedCells, dim) || package < 0 || package >= dim ||
        PrimType(a + package) != kPrimPackage)
        return -1;
    RecordArea built = ExpandDimension(a + dim, 1);
    if (!built) return -1;
    const int n = built.count();
    if (key == 0) key = FirstFreeDimensionKey(1);
    if (key <= 0) return -1;
    for (int p = package; p >= 0; p = FindEnclosingPackage(p))
        if (PrimCellCount(m_Records.data() + p) + n > kDimPackageCellLimit) return -1;
    if (m_Records.capacity() < m_nUsedCells + n + 100) {
        const long long want = std::max<long long>(static_cast<long long>(m_nUsedCells) + n + 5000,
                                                   static_cast<long long>(m_Records.capacity()) * 3 / 2);
        if (want > CellArray::kMaxCells || !ReserveCells(static_cast<int>(want))) return -1;
        a = m_Records.data();
    }
    const int at = dim + PrimCellCount(a + dim);
    if (MoveCells(at, m_nUsedCells, at + n) < 0) return -1;
    std::memcpy(a + at, built.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    m_nUsedCells += n;
    m_nRecordCount += n;
    PrimSetCellCount(a + package, PrimCellCount(a + package) + n);
    DimPackageTakeMarks(a + at, a + dim, key);
    return at;
}

int CTovwinDoc::RelinkDimensionPackage(int index)
{
    Cgyz* a = m_Records.data();
    if (!DimPackageIsDimension(a, m_nUsedCells, index)) return -2;
    const int key = FirstFreeDimensionKey(1);
    if (key <= 0) return -3;
    const int at = AppendDimensionPackage(index);
    a = m_Records.data();
    if (at < 0) {
        SetCellU16(a + index, kCellDimKey, 0);
        return at;
    }
    DimPackageTakeMarks(a + at, a + index, key);
    return at;
}
