/*
 * Keeps record cells in one owned array that is replaced by a larger one when an append needs
 * room. SetCapacity does the replacing for Append, and Compact uses Remove to close the gaps left
 * by deleted records. Failure is reported by return values, so callers must check them, and
 * pointers into the array do not survive growth.
 */
#include "engine/geometry/gyz_buf.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/records/record_walk.h"
#include "engine/support/engine_memory.h"

namespace {

Cgyz* NewCells(int64_t n)
{
    if (n < 0 || n >= CGyzBuf::kMaxCells) return nullptr;
    return static_cast<Cgyz*>(engine::AllocZeroed(static_cast<std::size_t>(n) * sizeof(Cgyz)));
}

}  // namespace

CGyzBuf::CGyzBuf() = default;

CGyzBuf::CGyzBuf(int n) : m_nGrowBy(n)
{
    m_pRec = NewCells(n);
    m_nMax = m_pRec ? n : 0;
}

CGyzBuf::~CGyzBuf() { engine::FreeBlock(m_pRec); }

int CGyzBuf::SetCapacity(int n)
{
    // The new array is obtained before the old one is freed, so a failure leaves the buffer as it
    // was.
    Cgyz* fresh = NewCells(n);
    if (!fresh) return 0;
    int keep = n < m_nMax ? n : m_nMax;
    if (keep > 0) std::memcpy(fresh, m_pRec, static_cast<std::size_t>(keep) * sizeof(Cgyz));
    engine::FreeBlock(m_pRec);
    m_pRec = fresh;
    m_nMax = n;
    if (m_nCount > n) m_nCount = n;
    return 1;
}

int CGyzBuf::Free()
{
    engine::FreeBlock(m_pRec);
    m_pRec = nullptr;
    m_nCount = 0;
    m_nMax = 0;
    return 1;
}

int CGyzBuf::Clear()
{
    if (m_pRec) std::memset(m_pRec, 0, static_cast<std::size_t>(m_nMax) * sizeof(Cgyz));
    m_nCount = 0;
    return 1;
}

int CGyzBuf::Alloc(int n)
{
    // The old array goes first, so a failed request leaves an empty buffer, unlike SetCapacity.
    Free();
    m_pRec = NewCells(n);
    if (!m_pRec) return 0;
    m_nMax = n;
    return 1;
}

int CGyzBuf::Append(int n, const Cgyz* cells)
{
    if (n < 0 || (n > 0 && !cells)) return -1;
    // An exact fit also grows: appending 10 cells to an empty buffer of capacity 10 and step 10
    // gives 10 + 10 + 10 = 30. The 64-bit sum cannot overflow.
    if (static_cast<int64_t>(m_nCount) + n >= m_nMax) {
        // A source inside the buffer is taken again at its index in the new array.
        int64_t inside = -1;
        if (m_pRec) {
            const auto* p = reinterpret_cast<const unsigned char*>(cells);
            const auto* first = reinterpret_cast<const unsigned char*>(m_pRec);
            const auto* last = reinterpret_cast<const unsigned char*>(m_pRec + m_nMax);
            // std::less_equal gives a total order even for pointers into unrelated arrays, where
            // the built-in comparison promises none.
            std::less_equal<const unsigned char*> le;
            if (le(first, p) && le(p, last)) inside = (p - first) / static_cast<int64_t>(sizeof(Cgyz));
        }
        int64_t wanted = static_cast<int64_t>(m_nMax) + m_nGrowBy + n;
        if (wanted >= kMaxCells || !SetCapacity(static_cast<int>(wanted))) return -1;
        if (inside >= 0) cells = m_pRec + inside;
    }
    // The source may overlap the destination when it lies in this buffer, hence memmove.
    if (n > 0) std::memmove(m_pRec + m_nCount, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    int first = m_nCount;
    m_nCount += n;
    return first;
}

int CGyzBuf::Remove(int index, int n)
{
    if (index < 0 || index > m_nCount) return m_nCount;
    if (n < 0) return m_nCount;
    // A range running past the end cuts the count to index; nothing has to be moved.
    if (static_cast<int64_t>(index) + n > m_nCount) {
        m_nCount = index;
        return index;
    }
    std::memmove(m_pRec + index, m_pRec + index + n, static_cast<std::size_t>(m_nCount - index - n) * sizeof(Cgyz));
    m_nCount -= n;
    return m_nCount;
}

int CGyzBuf::Compact()
{
    // Start of the current stretch of deleted records, or -1 outside one; neighbouring deleted
    // records are removed together.
    int run = -1;
    // The count follows the runs taken out.
    for (auto& r : WalkLive(m_pRec, 0, m_nCount).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() == kPrimDeleted) {
            if (run < 0) run = r.at;
        } else if (run >= 0) {
            Remove(run, r.at - run);
            // Removal slides this record down to run, so the walk must be told its new place
            // before it steps on.
            r.MovedTo(run);
            run = -1;
        }
    }
    // Deleted records at the end have no live record after them to trigger removal, so the count
    // is cut here.
    if (run >= 0) m_nCount = run;
    if (m_pRec && m_nMax > m_nCount)
        std::memset(m_pRec + m_nCount, 0, static_cast<std::size_t>(m_nMax - m_nCount) * sizeof(Cgyz));
    return m_nCount;
}
