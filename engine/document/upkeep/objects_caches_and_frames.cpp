// Embedded objects kept in step with their records, cache look-ups by
// path, the arrow maker's choice of form and a leader's frame refitted to
// its text.
#include <chrono>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/document/storage/document_caches.h"
#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"

namespace {

// Wall-clock time in nanoseconds since the system clock's epoch. It can step back when the clock
// is set, so stamps give an order only as good as that clock.
int64_t NowNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// Scans the cache in order and returns the first entry whose path matches without regard to ASCII
// case. Empty slots and entries without a path are passed over, so an empty path finds nothing. A
// hit also renews the entry's time stamp, so a look-up is not read-only. The cache keeps ownership
// of the returned entry.
template <class Entry>
Entry* FindByPath(std::vector<std::unique_ptr<Entry>>& cache, const char* path)
{
    if (!path) return nullptr;
    for (auto& entry : cache) {
        if (!entry || entry->path.empty()) continue;
        if (platform::equal_ascii_nocase(entry->path, path)) {
            entry->loadedTime = NowNanoseconds();
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace

// Returns 1 whether or not there was anything to remove, also when the hooks are not installed.
int CTovwinDoc::DeleteOleItems()
{
    const EngineNeighbours& hooks = engine_neighbours();
    if (!hooks.ole_item_count || !hooks.ole_item_at) return 1;
    // From the last item down, so that removing one keeps the others' places.
    for (int i = hooks.ole_item_count(*this) - 1; i >= 0; --i) RemoveOleItem(hooks.ole_item_at(*this, i));
    return 1;
}

// Gives state 2 to each item. MarkOleItemsInUse then raises the ones that records name to state 1.
void CTovwinDoc::MarkOleItemsUnused()
{
    const EngineNeighbours& hooks = engine_neighbours();
    if (!hooks.ole_set_item_state || !hooks.ole_item_count || !hooks.ole_item_at) return;
    for (int i = 0; i < hooks.ole_item_count(*this); ++i) hooks.ole_set_item_state(hooks.ole_item_at(*this, i), 2);
}

void CTovwinDoc::MarkOleItemsInUse()
{
    const EngineNeighbours& hooks = engine_neighbours();
    if (!hooks.ole_set_item_state) return;
    // This has to come before the walk: run afterwards, it would overwrite the marks just set. It
    // also means that a document without records leaves its items unused.
    MarkOleItemsUnused();
    Cgyz* a = Records();
    if (!a) return;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
        if (PrimType(a + i) == kPrimOleObject)
            if (void* item = FindOleItem(CellI32(a + i, 48))) hooks.ole_set_item_state(item, 1);
        return true;
    });
}

// Marks as deleted the records whose item can no longer be found and returns how many there were.
// The cells stay in place and m_nUsedCells does not change, so indices remain valid.
int CTovwinDoc::PurgeOleRecords()
{
    // Without embedded-object records every item is left unused and there
    // is nothing to purge: the records are not walked.
    if (!TakeRecordCensus(Records(), m_nUsedCells).Holds(kPrimOleObject)) {
        MarkOleItemsUnused();
        return 0;
    }
    MarkOleItemsInUse();
    Cgyz* a = Records();
    if (!a) return 0;
    int purged = 0;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
        if (PrimType(a + i) == kPrimOleObject && !FindOleItem(CellI32(a + i, 48))) {
            SetCellU8(a + i, kCellType, kPrimDeleted);
            // The count falls by the record's cells, so a record of 3 cells takes 3 off. Its cell
            // count is still readable because just the type byte was overwritten.
            m_nRecordCount -= PrimCellCount(a + i);
            ++purged;
        }
        return true;
    });
    return purged;
}

ImageCacheEntry* CTovwinDoc::FindCachedImage(const char* path) { return FindByPath(m_ImageCache, path); }

MetafileCacheEntry* CTovwinDoc::FindCachedMetafile(const char* path) { return FindByPath(m_MetafileCache, path); }

// Both forms take the same geometry; paper matters to the record form alone and is ignored for
// plain shapes.
int CTovwinDoc::MakeArrow(Cgyz* out, double x, double y, double dx, double dy, double width, double length,
                          int style, int direction, int paper, int asRecord)
{
    if (asRecord) return MakeArrowhead(out, x, y, dx, dy, width, length, style, direction, paper);
    return MakeArrowShapes(out, x, y, dx, dy, width, length, style, direction);
}

// Works on the caller's cells and writes the result into the frame cell; the return value is 0 on
// each path and tells nothing. If a kind of cell occurs more than once before the end marker, the
// last one is used.
int CTovwinDoc::FitLeaderFrame(Cgyz* cells, int count)
{
    Cgyz* text = nullptr;
    Cgyz* leader = nullptr;
    Cgyz* frame = nullptr;
    for (int i = 0; i < count; ++i) {
        const uint8_t type = PrimType(cells + i);
        if (type == kPrimEnd) break;
        if (type == kPrimText || type == kPrimNumText) text = cells + i;
        else if (type == kPrimLeader) leader = cells + i;
        else if (type == kKindLeaderRect || type == kKindLeaderEllipse) frame = cells + i;
    }
    if (!text || !leader || !frame) return 0;
    const uint8_t kind = CellU8(leader, 16), flags = CellU8(leader, 17);
    // Bit 0x02 must be set and bit 0x01 clear for a refit: flags 0x02 pass, while 0x03 and 0x00
    // leave the frame as it is.
    if (kind == 1 || !(flags & 0x02) || (flags & 0x01)) return 0;
    double xs[5], ys[5];
    auto corners = engine_neighbours().view_text_corners;
    if (corners && corners(*this, text, xs, ys)) {
        // The hook's four corners are closed into an outline of five points, the form the frame
        // functions are given.
        xs[4] = xs[0];
        ys[4] = ys[0];
    } else {
        TextOutline(text, m_dScale, xs, ys);
    }
    const double mx = CellF32(frame, 56), my = CellF32(frame, 60);
    double v[5];
    if (kind == 2 && PrimType(frame) == kKindLeaderRect) {
        LeaderRectFrame(xs, ys, mx, my, &v[0], &v[1], &v[2], &v[3], &v[4]);
    } else if (kind == 3 && PrimType(frame) == kKindLeaderEllipse) {
        v[2] = CellF64(frame, 32);
        v[3] = CellF64(frame, 40);
        // One missing radius replaces both, so 3 and 0 become 1.0 and 0.4. The pair goes into the
        // ellipse fit as a starting shape and comes back as the fitted radii.
        if (v[2] == 0 || v[3] == 0) {
            v[2] = 1.0;
            v[3] = 0.4;
        }
        LeaderEllipseFrame(xs, ys, mx, my, &v[0], &v[1], &v[2], &v[3], &v[4]);
    } else {
        return 0;
    }
    // Five doubles fill bytes 16 to 55, which stops just short of the margins at 56 and 60, so the
    // next refit finds them unchanged.
    for (int k = 0; k < 5; ++k) SetCellF64(frame, 16 + 8 * k, v[k]);
    return 0;
}
