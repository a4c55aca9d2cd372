// Dimension packages stored in the document: appended behind the records,
// inserted behind a dimension inside a package, relinked under a fresh key.
#include <algorithm>
#include <cstring>

#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"

namespace {


// Stores a dimension's expansion in the document and ties the two together by a key. The index
// must name a dimension that lies wholly within the used cells; then ExpandDimension builds the
// package, which is appended or inserted, and key, marks and flag are set. Pointers into the
// records are fetched again after cells were added, as the storage may have moved. Failures return
// negative codes.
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
    // Key 0 asks for a fresh one. This is settled before the insertion, so no package goes in
    // without a key.
    if (key == 0) key = FirstFreeDimensionKey(1);
    if (key <= 0) return -1;
    const int at = InsertCellsBehindInPackage(package, dim, built.data(), n);
    if (at < 0) return -1;
    a = m_Records.data();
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
        // The dimension must not keep a key from an earlier package when no new one was stored.
        SetCellU16(a + index, kCellDimKey, 0);
        return at;
    }
    DimPackageTakeMarks(a + at, a + index, key);
    return at;
}
