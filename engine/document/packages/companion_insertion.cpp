// Cells put inside a package right behind the record they belong to: the
// one step every companion inserter (curve approximations, block
// expansions, hatch, dimension and leader packages) shares.
#include <algorithm>
#include <cstring>

#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kInsertionCellLimit = 65534;

}  // namespace

int CTovwinDoc::InsertCellsBehindInPackage(int package, int owner, const Cgyz* cells, int n)
{
    Cgyz* a = m_Records.data();
    if (!a || !cells || n < 1 || package < 0 || owner <= package || owner >= m_nUsedCells) return -1;
    // No package around may count more cells than a head holds.
    for (int p = package; p >= 0; p = FindEnclosingPackage(p))
        if (PrimCellCount(m_Records.data() + p) + n > kInsertionCellLimit) return -2;
    if (m_Records.capacity() < m_nUsedCells + n + 100) {
        const long long want = std::max<long long>(static_cast<long long>(m_nUsedCells) + n + 5000,
                                                   static_cast<long long>(m_Records.capacity()) * 3 / 2);
        if (want > CellArray::kMaxCells || !ReserveCells(static_cast<int>(want))) return -1;
        a = m_Records.data();
    }
    const int at = owner + PrimCellCount(a + owner);
    if (at > m_nUsedCells || MoveCells(at, m_nUsedCells, at + n) < 0) return -1;
    std::memcpy(a + at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    m_nUsedCells += n;
    m_nRecordCount += n;
    PrimSetCellCount(a + package, PrimCellCount(a + package) + n);
    return at;
}
