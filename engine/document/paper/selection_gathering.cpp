// Gathering the selected records at the end of the record array, so that
// a caller can treat them as one run (the other records keep their order
// in front of them).
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

bool GatheredRecord(const Cgyz* rec)
{
    return PrimIsDrawable(rec) && !PrimIsHidden(rec) && (CellU8(rec, kCellFlag) & 0x01) != 0;
}

// The cells of the record at i, a damaged count cut at the end of the used
// cells.
int GatherCells(const Cgyz* a, int i, int used)
{
    const int n = PrimCellCount(a + i);
    return n < used - i ? n : used - i;
}

}  // namespace

int CTovwinDoc::GatherSelectedRecords(int* first, int* count)
{
    CompactRecords();
    Cgyz* a = m_Records.data();
    const int used = m_nUsedCells;
    if (first) *first = used;
    if (count) *count = 0;
    if (!a || PrimType(a) == kPrimEnd) return 0;
    int selectedCells = 0, selected = 0;
    for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
        if (!GatheredRecord(r.rec)) continue;
        selectedCells += GatherCells(a, r.at, used);
        ++selected;
    }
    if (selected == 0) return 1;
    engine::ByteBlock scratch;
    if (!scratch.Allocate(static_cast<std::size_t>(selectedCells) * sizeof(Cgyz)))
        return GatherSelectedRecordsRunByRun(first, count);
    // One stable partition: the selected records into the scratch, the
    // others down in place, then the scratch behind them.
    auto* s = reinterpret_cast<Cgyz*>(scratch.data());
    int kept = 0, taken = 0;
    for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
        const int i = r.at;
        const int n = GatherCells(a, i, used);
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(Cgyz);
        if (GatheredRecord(a + i)) {
            std::memcpy(s + taken, a + i, bytes);
            taken += n;
        } else {
            if (kept != i) std::memmove(a + kept, a + i, bytes);
            kept += n;
        }
    }
    std::memcpy(a + kept, s, static_cast<std::size_t>(taken) * sizeof(Cgyz));
    if (first) *first = kept;
    if (count) *count = selected;
    return 1;
}

int CTovwinDoc::GatherSelectedRecordsRunByRun(int* first, int* count)
{
    CompactRecords();
    Cgyz* a = m_Records.data();
    int gathered = m_nUsedCells;
    int selected = 0;
    if (first) *first = gathered;
    if (count) *count = 0;
    if (!a || PrimType(a) == kPrimEnd) return 0;
    const Cgyz end = a[m_nUsedCells];
    bool movedAny = false;
    int runStart = -1;
    for (auto& r : WalkLive(m_Records, 0, gathered).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const int i = r.at;
        if (GatheredRecord(r.rec)) {
            if (runStart < 0) runStart = i;
            ++selected;
            continue;
        }
        if (runStart >= 0) {
            // The run moves behind the array; the walk goes on where the
            // following records now lie.
            int runEnd = i;
            if (!MoveRangeToEnd(runStart, runEnd, gathered, &end)) return 0;
            movedAny = true;
            r.StepTo(runStart);
            runStart = -1;
            continue;
        }
    }
    if (runStart >= 0) {
        if (movedAny) {
            int runEnd = gathered;
            if (!MoveRangeToEnd(runStart, runEnd, gathered, &end)) return 0;
        } else {
            gathered = runStart;
        }
    }
    if (first) *first = gathered;
    if (count) *count = selected;
    return 1;
}
