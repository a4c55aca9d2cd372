// The document's hatch pattern definitions: registered from records (lines,
// circles and arcs kept, ellipses as lines, polylines and plain packages
// entered), replaced with every package that shows them built again, and
// deleted when no hatch uses them.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/record_walk.h"

namespace {

// The collected records of a definition being registered.
class HatchPatternCollector {
public:
    bool Start(int n) { return cells_.Allocate(n); }
    // Appends n cells (the array grows by the need and 1024 more).
    Cgyz* Add(const Cgyz* from, int n)
    {
        if (count_ + n + 1 > cells_.capacity()) {
            const long long want = static_cast<long long>(cells_.capacity()) + n + 1024;
            if (want > CellArray::kMaxCells || !cells_.Resize(static_cast<int>(want))) return nullptr;
        }
        Cgyz* at = cells_.data() + count_;
        std::memcpy(at, from, static_cast<std::size_t>(n) * sizeof(Cgyz));
        count_ += n;
        return at;
    }
    int count() const { return count_; }
    CellArray& cells() { return cells_; }

private:
    CellArray cells_;
    int count_ = 0;
};

}  // namespace

int CTovwinDoc::RegisterHatchPatternDef(int count, const Cgyz* cells, const char* name, double bx, double by)
{
    if (!name || !name[0] || count < 0 || (count > 0 && !cells)) return 0;
    int index = FindHatchPatternByName(name);
    const bool replacing = index >= 0;
    if (!replacing) {
        if (m_HatchPatterns.capacity() - m_nHatchPatterns < 10 && !ResizeHatchPatternTable(m_nHatchPatterns + 50))
            return 0;
        index = m_nHatchPatterns;
    }
    HatchPatternCollector collected;
    if (count > CellArray::kMaxCells - 2 || !collected.Start(count + 2)) return 0;

    for (auto& r : WalkRecords(cells, count)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        const int n = r.cells;
        const int kind = CellU8(rec, 16);
        switch (t) {
        case kPrimLine:
            if (!collected.Add(rec, 1)) return 0;
            r.StepIn();
            continue;
        case kPrimCircle:
        case kPrimArc: {
            if (i + 2 > count) break;
            Cgyz* c = collected.Add(rec, 2);
            if (!c) return 0;
            PrimSetCellCount(c, 2);
            SetCellF64(c + 1, 48, 0);
            r.StepOver(2);
            continue;
        }
        case kPrimEllipse:
        case kPrimEArc: {
            if (n < 2) break;
            RecordArea lines = t == kPrimEllipse ? EllipseToPolyline(rec, 0) : EllipticArcToPolyline(rec, 0);
            if (!lines) return 0;
            if (lines.count() > 1 && !collected.Add(lines.data() + 1, lines.count() - 1)) return 0;
            continue;
        }
        case kPrimPolyline:
            if (kind == 0 || kind == kPolyGenerated) r.StepIn();  // its members follow as records of their own
            continue;
        case kPrimPackage:
            if (kind == kPackagePlain) r.StepIn();
            continue;
        default: break;
        }
    }
    if (collected.count() == 0) return 0;  // nothing usable: the table as it was
    Cgyz* mine = collected.cells().data();
    const int used = collected.count();
    SetCellU8(mine + used, kCellType, kPrimEnd);
    PrimArrayMove(mine, used, -bx, -by, 0);
    double lo[3], hi[3];
    ResetBounds3D(&lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2]);
    for (auto& r : WalkRecords(mine, used).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        double b[6];
        GetRecordExtents(r.rec, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0, 0, 0);
        for (int k = 0; k < 3; ++k)
            if (b[k] <= b[3 + k]) {
                lo[k] = std::min(lo[k], b[k]);
                hi[k] = std::max(hi[k], b[3 + k]);
            }
    }

    HatchPatternEntry& entry = m_HatchPatterns[index];
    if (!replacing) std::memset(entry.header, 0, sizeof entry.header);
    std::memset(entry.header + hatch_pattern::kName, 0, hatch_pattern::kNameBytes);
    std::memcpy(entry.header + hatch_pattern::kName, name, std::min<std::size_t>(std::strlen(name), 255));
    for (int k = 0; k < 3; ++k) {
        StoreF64LE(entry.header + 336 + 8 * k, hi[k]);
        StoreF64LE(entry.header + 360 + 8 * k, lo[k]);
    }
    entry.cells = std::move(collected.cells());
    entry.SetCount(used);
    if (!replacing) {
        ++m_nHatchPatterns;
        return 1;
    }
    const std::string stored(entry.Name());
    DropHatchPackagesForPattern(stored.c_str());
    RebuildHatchPackagesForPattern(stored.c_str());
    return 1;
}

int CTovwinDoc::DeleteHatchPatternDef(const char* name)
{
    if (!name || !name[0] || HatchPatternUsage(name) != 0) return 0;
    const int index = FindHatchPatternByName(name);
    if (index < 0) return 0;
    for (int i = index; i + 1 < m_nHatchPatterns; ++i) {
        std::memcpy(m_HatchPatterns[i].header, m_HatchPatterns[i + 1].header, kHatchPatternBytes);
        m_HatchPatterns[i].cells = std::move(m_HatchPatterns[i + 1].cells);
    }
    HatchPatternEntry& last = m_HatchPatterns[m_nHatchPatterns - 1];
    last.cells.Free();
    std::memset(last.header, 0, sizeof last.header);
    --m_nHatchPatterns;
    return 1;
}

int CTovwinDoc::DeleteAllHatchPatternDefs()
{
    int deleted = 0;
    for (int i = m_nHatchPatterns - 1; i >= 0; --i) {
        if (i >= m_nHatchPatterns) continue;
        const std::string name(m_HatchPatterns[i].Name());
        deleted += DeleteHatchPatternDef(name.c_str());
    }
    return deleted;
}
