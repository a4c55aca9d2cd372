// The shared rules of the record exports (record_api.h).
#include "engine/api/exports/record_api.h"

#include <cstring>

#include "platform/files/memory_blocks.h"

namespace {

bool RecordApiIsContainer(uint8_t type)
{
    switch (type) {
    case kPrimPolyline:
    case kPrimExtPoly:
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimPackage:
    case kPrimDimension:
    case kPrimLeader:
        return true;
    default:
        return false;
    }
}

// The records of [begin, end) at one depth; depth limits the nesting a
// caller's cells can ask for.
bool RecordApiWholeRun(const Cgyz* cells, int begin, int end, int depth)
{
    if (depth > 64) return false;
    // The walk ends before the end at an end marker or a record that runs past.
    auto walk = WalkRecords(cells, begin, end);
    for (auto& r : walk) {
        const uint8_t type = r.type();
        // Members of dimensions and leaders are single continuation cells;
        // a record at the top must start with a head.
        if (type >= kCellFirstKind && depth == 0) return false;
        const int i = r.at, n = r.cells;
        if (type < kCellFirstKind && RecordApiIsContainer(type)) {
            if (!RecordApiWholeRun(cells, i + 1, i + n, depth + 1)) return false;
        } else {
            for (int k = i + 1; k < i + n; ++k)
                if (PrimType(cells + k) == kPrimEnd) return false;
        }
    }
    return walk.stop() == end;
}

}  // namespace

bool GyzRecordRange(const CTovwinDoc& doc, int start, int count, int* begin, int* end)
{
    const int used = doc.m_nUsedCells;
    const Cgyz* a = doc.Records();
    if (a == nullptr) return false;
    if (start < 0) start = 0;
    if (start >= used) return false;
    int64_t e = count <= 0 ? used : static_cast<int64_t>(start) + count;
    if (e > used) e = used;
    // The end never falls inside a record: step from the start by counts
    // (a range to the used count ends at a record's end already).
    int i = used;
    if (e < used) {
        auto whole = WalkRecords(a, start, used).AtPastEnd(PastEnd::MeetLast);
        for (auto& r : whole)
            if (r.at >= e) break;
        i = whole.stop();
    }
    auto rest = WalkRecords(a, i, used).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : rest)
        if (PrimIsDrawable(r.rec)) break;
    *begin = start;
    *end = rest.stop();
    return true;
}

bool GyzIsRecordHead(const CTovwinDoc& doc, int index)
{
    if (index < 0 || index >= doc.m_nUsedCells || doc.Records() == nullptr) return false;
    return PrimIsDrawable(doc.Records() + index);
}

bool GyzCellsAreWholeRecords(const Cgyz* cells, int n)
{
    if (cells == nullptr || n <= 0) return false;
    return RecordApiWholeRun(cells, 0, n, 0);
}

GyzHandle GyzCellsToBlock(const Cgyz* cells, int count, std::size_t extraCells)
{
    if (count < 0) return nullptr;
    const std::size_t bytes = (static_cast<std::size_t>(count) + extraCells) * sizeof(Cgyz);
    platform::MemHandle h = platform::mem_alloc(bytes);
    if (h == nullptr) return nullptr;
    if (count > 0) {
        void* p = platform::mem_lock(h);
        std::memcpy(p, cells, static_cast<std::size_t>(count) * sizeof(Cgyz));
        platform::mem_unlock(h);
    }
    return reinterpret_cast<GyzHandle>(h);
}

GyzHandle GyzTextToBlock(const char* text, std::size_t length)
{
    platform::MemHandle h = platform::mem_alloc(length + 100);
    if (h == nullptr) return nullptr;
    void* p = platform::mem_lock(h);
    if (length > 0) std::memcpy(p, text, length);
    platform::mem_unlock(h);
    return reinterpret_cast<GyzHandle>(h);
}

void GyzRollBackRecords(CTovwinDoc& doc, int used, int records)
{
    Cgyz* a = doc.Records();
    if (a == nullptr || used < 0 || used > doc.m_nUsedCells) return;
    const Cgyz end = a[doc.m_nUsedCells];
    std::memset(a + used, 0, static_cast<std::size_t>(doc.m_nUsedCells - used + 1) * sizeof(Cgyz));
    a[used] = end;
    doc.m_nUsedCells = used;
    doc.m_nRecordCount = records;
}

void GyzCopyText(char* buffer, std::size_t size, std::string_view text)
{
    if (buffer == nullptr || size == 0) return;
    std::size_t n = 0;
    while (n < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        const std::size_t step = lead && n + 1 < text.size() ? 2 : 1;
        if (n + step > size - 1) break;
        n += step;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
