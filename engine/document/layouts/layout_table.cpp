// The layout table: free numbers, new layouts, and the layout records
// (type 30) that carry the entries in a record array.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

void CTovwinDoc::InitLayoutLimits()
{
    m_nLayoutLimit = kLayoutEntryCount - 1;
    m_nLayoutLimit2 = kLayoutEntryCount - 1;
}

void CTovwinDoc::ClearLayoutTable()
{
    std::memset(static_cast<void*>(m_Layouts), 0, sizeof m_Layouts);
    m_nLayoutLimit = 0;
    m_nLayoutLimit2 = 0;
}

int CTovwinDoc::FindFreeLayoutNo(int start) const
{
    const int limit = std::min(m_nLayoutLimit, kLayoutEntryCount - 1);
    for (int n = std::max(start, 1); n < limit; ++n)
        if (m_Layouts[n].number == 0) return n;
    return -1;
}

int CTovwinDoc::AddLayout(int* number, const char* name, int flags, int paperType, int direction,
                          double paperWidth, double paperHeight, double paperX, double paperY, double plotScale,
                          double sizeFactor, double /*ignored1*/, double /*ignored2*/, double drawing0,
                          double drawing1, double gridX, double gridY, double originX, double originY,
                          double centreX, double centreY, double width, double height)
{
    int n = number ? *number : -1;
    if (n < 0) n = FindFreeLayoutNo(1);
    if (n < 1 || n >= std::min(m_nLayoutLimit, kLayoutEntryCount - 1)) return -1;
    LayoutValues v;
    v.paperX = paperX;
    v.paperY = paperY;
    v.plotScale = plotScale;
    v.sizeFactor = sizeFactor;
    v.drawing[0] = drawing0;
    v.drawing[1] = drawing1;
    v.gridX = gridX;
    v.gridY = gridY;
    v.originX = originX;
    v.originY = originY;
    v.window[0] = centreX;
    v.window[1] = centreY;
    v.window[2] = width;
    v.window[3] = height;
    FillLayoutEntry(&m_Layouts[n], n, name ? name : "", flags, paperType, direction, paperWidth, paperHeight, v);
    m_Layouts[n].drawing[0] = drawing0;
    m_Layouts[n].drawing[1] = drawing1;
    if (number) *number = n;
    return n;
}

int CTovwinDoc::CollectLayoutRecords()
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int filled = 0;
    for (auto& r : WalkRecords(a, m_nUsedCells)) {  // a damaged count ends the walk
        Cgyz* rec = r.rec;
        if (PrimType(rec) != kPrimLayout) continue;
        const int n = CellU8(rec, 16);
        if (n >= 1 && n <= kLastLayoutNo && m_Layouts[n].number == 0) {
            LayoutEntry entry;
            std::memcpy(static_cast<void*>(&entry), &m_Layouts[n], sizeof entry);
            if (LayoutFromRecord(&entry, rec)) {
                entry.number = static_cast<uint8_t>(n);
                m_Layouts[n] = entry;
                ++filled;
            }
        }
        // Used or not, the record has done its work.
        SetCellU8(rec, kCellType, kPrimDeleted);
    }
    return filled;
}

int CTovwinDoc::EmitLayoutRecords()
{
    const int limit = std::min(m_nLayoutLimit, kLayoutEntryCount - 1);
    int written = 0;
    std::vector<Cgyz> cells(16);
    for (int n = 1; n < limit; ++n) {
        if (m_Layouts[n].number == 0) continue;
        std::fill(cells.begin(), cells.end(), Cgyz{});
        const int count = LayoutToRecord(cells.data(), m_Layouts[n]);
        if (count <= 0 || AppendRecords(count, cells.data()) < 0) break;
        ++written;
    }
    return written;
}
