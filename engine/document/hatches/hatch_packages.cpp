// Hatch packages: built from a polygon and its hatch, appended behind the
// records or inserted behind a polygon inside a package, relinked for the
// whole document after a read, and renewed when a pattern changes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Counts the head, the fill and the polygon's cells together. A fill that would go beyond it is
// split.
constexpr int kHatchPackageCellLimit = 65534;
constexpr int kHatchPackageLastRunningKey = 65533;

// The polygon's whole count must lie inside the used cells, since the callers read all of its
// members.
bool HatchPackageIsPolygon(const Cgyz* a, int used, int i)
{
    return a && i >= 0 && i < used && PrimType(a + i) == kPrimExtPoly && i + PrimCellCount(a + i) <= used;
}

// Every package of the run of `cells` cells from `first` (a fill too long
// for one package is a run of them) takes the key and the polygon's marks.
void HatchPackageTakeMarks(Cgyz* first, const Cgyz* poly, int key, int cells)
{
    // Only package heads take the key and the marks, so the fill is hidden or shown with its
    // polygon. The records inside the packages are left alone.
    for (auto& r : WalkRecords(first, cells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* package = r.rec;
        if (PrimType(package) == kPrimPackage) {
            SetCellU16(package, kCellKey, static_cast<uint16_t>(key));
            SetCellU8(package, kCellHidden, CellU8(poly, kCellHidden));
            SetCellU8(package, kCellHidden + 1, CellU8(poly, kCellHidden + 1));
            SetCellU8(package, kCellFlag, CellU8(poly, kCellFlag));
        }
    }
}

// The cells of the run of hatch packages of one key starting at `first`
// (its packages follow each other), not beyond `end`.
int HatchPackageRunCells(const Cgyz* a, int first, int end)
{
    // Key 0 means unlinked and may stand in many packages that have nothing in common, so the run
    // then ends after its first package. With key 7, packages of 65000 and 300 cells in a row give
    // 65300.
    const int key = CellU16(a + first, kCellKey);
    auto run = WalkRecords(a, first, end).ThroughMarkers().AtPastEnd(PastEnd::MeetLast);
    for (auto& r : run) {
        const Cgyz* rec = r.rec;
        if (r.at > first && !(PrimType(rec) == kPrimPackage && CellU8(rec, package_record::kKind) == kPackageHatch &&
                              CellU16(rec, kCellKey) == key && key != 0))
            break;
    }
    return run.stop() - first;
}

// The records of the run of `n` cells from `found` unlinked and deleted.
void HatchPackageDropRun(Cgyz* a, int found, int n)
{
    // The cells stay where they are, so indexes held by the caller remain right. The key is
    // cleared so that a search for it no longer has this package to find.
    for (auto& r : WalkRecords(a, found, found + n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        SetCellU16(r.rec, kCellKey, 0);
        SetCellU8(r.rec, kCellType, kPrimDeleted);
    }
}

// The running key of one relinking pass: one above the highest key in use
// when first needed, counting up; past 65533 the lowest free key; 0 when
// none is free.
struct HatchPackageRunningKey {
    CTovwinDoc& doc;
    int& next;
    int Take()
    {
        // If the highest key in use is 12, the first call gives 13 and leaves 14 for the next.
        // Past the limit the search looks at the keys in the document, so a key must be written
        // there before the next one is taken, or the same key comes twice.
        if (next <= 0) next = doc.NextHatchPackageKey(1);
        if (next > 0 && next <= kHatchPackageLastRunningKey) return next++;
        const int k = doc.FirstFreeHatchPackageKey(1);
        return k > 0 ? k : 0;
    }
};

// The name of a pattern hatch (room for every character its cells hold).
std::string HatchPackagePatternName(const Cgyz* hatch)
{
    std::vector<char> name(static_cast<std::size_t>(PrimCellCount(hatch)) * 48 + 1, 0);
    GetPatternDefName(hatch, name.data());
    return name.data();
}

// Only hatches of fill kind 1 name a pattern. The names are compared without regard to case by the
// CP932 rules, so a two-byte character is not mistaken for letters.
bool HatchPackageNamesPattern(const Cgyz* rec, const char* name)
{
    return PrimType(rec) == kPrimHatch && CellU8(rec, hatch_record::kFillKind) == 1 &&
           platform::equal_cp932_nocase(HatchPackagePatternName(rec).c_str(), name);
}

}  // namespace

// Generates the fill, puts a package head before it and closes it with the polygon's outlines and
// texts. The result is a separate area that does not touch the document; its key and links are set
// by the callers. An empty area means that nothing was generated or memory ran out.
RecordArea CTovwinDoc::BuildHatchPackage(const Cgyz* poly, const Cgyz* hatch)
{
    RecordArea none;
    if (!poly || !hatch || PrimType(poly) != kPrimExtPoly || PrimType(hatch) != kPrimHatch) return none;
    CGyzBuf generated;
    if (!GenerateHatch(poly, hatch, generated) || generated.m_nCount <= 0) return none;
    const int polyCells = PrimCellCount(poly);
    // The type is set after the attributes are copied, so the head is a package whatever the copy
    // brought from the polygon.
    Cgyz headCell{};
    PrimCopyAttributes(&headCell, poly);
    SetCellU8(&headCell, kCellType, kPrimPackage);
    SetCellU8(&headCell, kCellHidden, CellU8(poly, kCellHidden));
    SetCellU8(&headCell, kCellHidden + 1, CellU8(poly, kCellHidden + 1));
    SetCellU8(&headCell, package_record::kKind, kPackageHatch);
    // A fill too long for one package goes into several that follow each
    // other; the outlines and texts close the last one.
    CGyzBuf run;
    int last = 0;
    // Decided with the polygon's full cell count, even if fewer cells are copied later. With 60000
    // fill cells and a polygon of 6000 the sum is 66001, so the fill is split.
    if (1LL + generated.m_nCount + polyCells > kHatchPackageCellLimit) {
        const int packages = PackFillRecords(&run, headCell, generated);
        if (packages <= 0) return none;
        // Ends with the start of the last package, the one that will take the outlines.
        for (auto& r : WalkRecords(run.m_pRec, run.m_nCount).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) last = r.at;
        // If the outlines would make the last package too long, an empty package is opened behind
        // it for them alone.
        if (!(CellU8(poly, extpoly_record::kFlags) & kPolyOutlineOff) &&
            run.m_nCount - last + polyCells > kHatchPackageCellLimit) {
            last = run.m_nCount;
            if (run.AppendCell(headCell) < 0) return none;
        }
    }
    // An upper bound, since hidden outlines and texts are skipped below. The ten cells more leave
    // room for the end mark.
    const long long n = run.m_nCount ? run.m_nCount + polyCells : 1LL + generated.m_nCount + polyCells;
    RecordArea out;
    if (n > CellArray::kMaxCells - 10 || !out.Allocate(static_cast<int>(n) + 10)) return none;
    Cgyz* head = out.data();
    int w = 0;
    if (run.m_nCount) {
        std::memcpy(head, run.m_pRec, static_cast<std::size_t>(run.m_nCount) * sizeof(Cgyz));
        w = run.m_nCount;
        head = out.data() + last;
    } else {
        *head = headCell;
        std::memcpy(head + 1, generated.m_pRec, static_cast<std::size_t>(generated.m_nCount) * sizeof(Cgyz));
        w = 1 + generated.m_nCount;
    }
    // The package whose count is still open: the only one, or the last of several. The earlier
    // ones are already complete as they were packed.
    const int headAt = static_cast<int>(head - out.data());
    if (!(CellU8(poly, extpoly_record::kFlags) & kPolyOutlineOff)) {
        // Bit 0x08 of the polygon's flag keeps its texts out of the package.
        const bool texts = !(CellU8(poly, extpoly_record::kExtFlag) & 0x08);
        for (auto& m : WalkMembers(poly, polyCells).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = m.rec;
            const uint8_t t = PrimType(c);
            // A member that claims more cells than the polygon has left is cut at the polygon's
            // end, so the copy never reads beyond it.
            const int cells = std::min(m.cells, polyCells - m.at);
            if (t == kPrimPolyline) {
                if (!(CellU8(c, polyline_record::kFlags) & kPolyOutlineOff)) {
                    std::memcpy(out.data() + w, c, static_cast<std::size_t>(cells) * sizeof(Cgyz));
                    // The outline is copied without its fill, which would otherwise cover the
                    // hatch drawn before it.
                    PrimSetFillColor(out.data() + w, 0, 0);
                    SetCellI32(out.data() + w, polyline_record::kFillRgb, 0);  // fill RGB
                    w += cells;
                }
            } else if (t == kPrimText) {
                if (texts) {
                    std::memcpy(out.data() + w, c, static_cast<std::size_t>(cells) * sizeof(Cgyz));
                    w += cells;
                }
            } else {
                // Any other member gives only its first cell, and the walk goes on inside it, so
                // polylines and texts it holds are still met.
                out.data()[w++] = *c;
                m.StepIn();
            }
        }
    }
    // Written last, because only now is it known how many outline and text cells were taken.
    PrimSetCellCount(out.data() + headAt, w - headAt);
    SetCellU8(out.data() + w, kCellType, kPrimEnd);
    out.set_count(w);
    return out;
}

// Returns the index of the appended package, -5 if there is no valid polygon, -2 if there is no
// valid hatch, or -4 if nothing was built. The polygon is not linked here: the caller sets the key
// on both sides.
int CTovwinDoc::AppendHatchPackage(int poly, int hatch)
{
    const Cgyz* a = Records();
    if (!HatchPackageIsPolygon(a, m_nUsedCells, poly)) return -5;
    if (hatch < 0 || hatch >= m_nUsedCells || PrimType(a + hatch) != kPrimHatch ||
        hatch + PrimCellCount(a + hatch) > m_nUsedCells)
        return -2;
    // The package is complete in its own memory before the document grows, so the pointers into
    // the records are no longer needed when the cells may move.
    RecordArea package = BuildHatchPackage(a + poly, a + hatch);
    if (!package) return -4;
    return AppendRecords(package.count(), package.data());
}

// Finds the hatch through the polygon's hatch key. Here -4 can also mean that the polygon has no
// hatch key, and -3 that no hatch holds it.
int CTovwinDoc::AppendHatchPackageFor(int poly)
{
    const Cgyz* a = Records();
    if (!HatchPackageIsPolygon(a, m_nUsedCells, poly)) return -5;
    const int key = CellU16(a + poly, extpoly_record::kHatchNo);
    if (key == 0) return -4;
    const int hatch = FindHatchByKey(key, 0);
    if (hatch < 0) return -3;
    return AppendHatchPackage(poly, hatch);
}

// Puts the package behind the polygon and links both. The polygon must come after the head of the
// package that holds it. A key of 0 asks for a free one.
int CTovwinDoc::InsertHatchPackage(int package, int poly, int key)
{
    Cgyz* a = m_Records.data();
    if (!HatchPackageIsPolygon(a, m_nUsedCells, poly) || package < 0 || package >= poly ||
        PrimType(a + package) != kPrimPackage)
        return -5;
    const int hatchKey = CellU16(a + poly, extpoly_record::kHatchNo);
    if (hatchKey == 0) return -4;
    const int hatch = FindHatchByKey(hatchKey, 0);
    if (hatch < 0) return -3;
    RecordArea built = BuildHatchPackage(a + poly, a + hatch);
    if (!built) return -1;
    const int n = built.count();
    if (key == 0) key = FirstFreeHatchPackageKey(1);
    // Checked before anything is inserted, so a lack of keys leaves the records as they were.
    if (key <= 0) return -1;
    // A package that would count more cells than a head holds gets the
    // hatch package behind the records instead.
    int at = InsertCellsBehindInPackage(package, poly, built.data(), n);
    if (at == -2) at = AppendRecords(n, built.data());
    if (at < 0) return -1;
    // Inserting may have moved the array, so the pointer is fetched again. The polygon's index
    // still holds, since the new cells went in behind it.
    a = m_Records.data();
    SetCellU16(a + poly, kCellKey, static_cast<uint16_t>(key));
    HatchPackageTakeMarks(a + at, a + poly, key, n);
    // Callers compare this index with the end of the polygon to learn whether the package went
    // inside or behind all records.
    return at;
}

// Gives one polygon a new package at the end of the records and a fresh key. The cells added there
// are exactly the new run, so the growth of the used count tells how many take the marks.
int CTovwinDoc::RelinkHatchPackage(int poly)
{
    Cgyz* a = m_Records.data();
    if (!HatchPackageIsPolygon(a, m_nUsedCells, poly) || CellU16(a + poly, extpoly_record::kHatchNo) == 0) return -2;
    const int key = FirstFreeHatchPackageKey(1);
    if (key <= 0) return -3;
    const int before = m_nUsedCells;
    const int at = AppendHatchPackageFor(poly);
    a = m_Records.data();
    if (at < 0) {
        // The old key is cleared, so a polygon whose fill could not be built does not go on naming
        // an earlier package.
        SetCellU16(a + poly, kCellKey, 0);
        return at;
    }
    SetCellU16(a + poly, kCellKey, static_cast<uint16_t>(key));
    HatchPackageTakeMarks(a + at, a + poly, key, m_nUsedCells - before);
    return at;
}

// The packages of the hatched polygons inside the package (nested plain
// and block packages too) inserted behind them; every package of `outer`
// (those around this one) grows with them at once.  The cells added.
static int InsertHatchPackagesWithin(CTovwinDoc& doc, int package, std::vector<int>& outer,
                                     HatchPackageRunningKey& running, int onlyMissing)
{
    int added = 0;
    for (auto& r : WalkLiveMembers(doc.m_Records, package, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && (CellU8(rec, package_record::kKind) == kPackagePlain ||
                                  CellU8(rec, package_record::kKind) == kPackageBlock)) {
            // The list holds the packages around the one being worked on, not that one itself,
            // whose count the insertion looks after. It is pushed only for the time of the nested
            // call.
            outer.push_back(package);
            added += InsertHatchPackagesWithin(doc, i, outer, running, onlyMissing);
            outer.pop_back();
            continue;  // over the package as it has grown
        }
        const int cells = r.cells;
        r.StepOver(cells);  // by the count it was met with, wherever an insertion went
        // When only missing packages are wanted, a polygon is passed over if its key still leads
        // to a package. A key that leads nowhere is treated like none.
        if (t == kPrimExtPoly && CellU16(rec, extpoly_record::kHatchNo) != 0 &&
            !(onlyMissing && CellU16(rec, kCellKey) != 0 && doc.FindHatchPackage(CellU16(rec, kCellKey), 0) >= 0)) {
            const int key = running.Take();
            const int before = doc.m_nUsedCells;
            const int at = key > 0 ? doc.InsertHatchPackage(package, i, key) : -1;
            // Inserted right behind the polygon. A polygon of 6 cells at index 10 with a package
            // of 50 cells gives index 16: every outer package grows by 50 and the walk goes on at
            // 66, past the new package.
            if (at == i + cells) {
                const int n = doc.m_nUsedCells - before;
                for (int p : outer) PrimSetCellCount(doc.m_Records.data() + p, PrimCellCount(doc.Records() + p) + n);
                added += n;
                r.StepTo(at + n);
                continue;
            }
            // A package that went behind all records leaves the counts here alone. Only when there
            // is none at all does the polygon lose its key.
            if (at < 0) SetCellU16(doc.m_Records.data() + i, kCellKey, 0);
        }
    }
    return added;
}

// Returns by how many cells the package grew. The key is passed by reference, so a caller going
// through many packages keeps counting instead of searching for the highest key each time.
int CTovwinDoc::InsertHatchPackagesInPackage(int package, int& key, int onlyMissing)
{
    const Cgyz* a = Records();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    std::vector<int> outer;
    HatchPackageRunningKey running{*this, key};
    return InsertHatchPackagesWithin(*this, package, outer, running, onlyMissing);
}

// Goes through the records from `start`: polygons inside plain and block packages get their hatch
// package beside them, those at the top level get it at the end. A polygon whose fill cannot be
// built is unlinked and the rest goes on, so the result is always 1.
int CTovwinDoc::RelinkHatchPackages(int start, int onlyMissing)
{
    if (!Records()) return 1;
    if (start < 0) start = 0;
    if (!onlyMissing) UnlinkHatchPackages(start);
    // Starting at 0 puts off the search for the highest key until a key is needed, which is after
    // the unlinking above.
    int next = 0;
    HatchPackageRunningKey running{*this, next};
    // Over each package as it has grown.
    for (auto& r : WalkLive(m_Records, start, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        // Packages of other kinds are not entered. That covers the hatch packages appended during
        // this walk, which it may reach at the end.
        if (t == kPrimPackage) {
            if (CellU8(rec, package_record::kKind) == kPackagePlain ||
                CellU8(rec, package_record::kKind) == kPackageBlock)
                InsertHatchPackagesInPackage(i, next, onlyMissing);
        } else if (t == kPrimExtPoly && CellU16(rec, extpoly_record::kHatchNo) != 0 &&
                   !(onlyMissing && CellU16(rec, kCellKey) != 0 && FindHatchPackage(CellU16(rec, kCellKey), 0) >= 0)) {
            const int before = m_nUsedCells;
            // Built before a key is taken, so a failed fill uses up no key.
            const int at = AppendHatchPackageFor(i);
            Cgyz* a = m_Records.data();
            if (at >= 0) {
                const int key = running.Take();
                if (key > 0) {
                    SetCellU16(a + i, kCellKey, static_cast<uint16_t>(key));
                    HatchPackageTakeMarks(a + at, a + i, key, m_nUsedCells - before);
                } else {  // no key left: the polygon stays without a package
                    for (auto& p : WalkRecords(a, at, m_nUsedCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
                        if (p.type() == kPrimPackage) SetCellU8(p.rec, kCellType, kPrimDeleted);
                    SetCellU16(a + i, kCellKey, 0);
                }
            } else {
                SetCellU16(a + i, kCellKey, 0);
            }
        }
    }
    return 1;
}

// Inside the package (nested plain packages too): the hatch packages of
// the polygons whose pattern hatch names the pattern removed at once when
// they lie inside it (every package around shrinking), else marked
// deleted; the polygons unlinked.
static void DropHatchPackagesWithin(CTovwinDoc& doc, int package, std::vector<int>& outer, const char* name)
{
    // Over each package as it has shrunk.
    for (auto& r : WalkLiveMembers(doc.m_Records, package, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && CellU8(rec, package_record::kKind) == kPackagePlain) {
            outer.push_back(package);
            DropHatchPackagesWithin(doc, i, outer, name);
            outer.pop_back();
        } else if (HatchPackageNamesPattern(rec, name)) {
            // The way leads from the hatch to the polygon that holds its key, and from there to
            // the package through the polygon's own key.
            const int poly = doc.FindExtPolyByHatchNo(CellU16(rec, hatch_record::kKey), package);
            const int link = poly >= 0 ? CellU16(doc.Records() + poly, kCellKey) : 0;
            const int found = link ? doc.FindHatchPackage(link, package) : -1;
            if (found >= 0) {
                const int end = package + PrimCellCount(doc.Records() + package);
                // The run may not cross the end of this package if it starts inside. If it was
                // found behind it, only the end of the records limits it.
                const int n = HatchPackageRunCells(doc.Records(), found, found < end ? end : doc.m_nUsedCells);
                // The polygon is unlinked before any cell moves, while its index is still right.
                SetCellU16(doc.m_Records.data() + poly, kCellKey, 0);
                if (found > package && found + n <= end) {
                    const int oldUsed = doc.m_nUsedCells;
                    // The rest of the records closes the gap. With 100 used cells and a run of 20,
                    // the count falls to 80, the closing cell moves to index 80 and the cells 81
                    // to 100 are cleared.
                    doc.MoveCells(found + n, oldUsed, found);
                    doc.m_nUsedCells -= n;
                    doc.m_nRecordCount -= n;
                    std::memset(doc.m_Records.data() + doc.m_nUsedCells + 1, 0,
                                static_cast<std::size_t>(n) * sizeof(Cgyz));
                    // The package and those around it all held the removed cells, so each of their
                    // counts shrinks by the same number.
                    PrimSetCellCount(doc.m_Records.data() + package, PrimCellCount(doc.Records() + package) - n);
                    for (int p : outer)
                        PrimSetCellCount(doc.m_Records.data() + p, PrimCellCount(doc.Records() + p) - n);
                    // If the run stood before the hatch, the hatch itself has moved forward by n
                    // cells. The walk must be told, or it would go on from the wrong cell.
                    if (found < i) r.MovedTo(i - n);
                } else {
                    // A run that lies outside this package is only marked, so no count and no
                    // index changes.
                    HatchPackageDropRun(doc.m_Records.data(), found, n);
                }
            }
        }
    }
}

// First half of renewing a pattern: drops the packages made from it and sets the keys of their
// polygons to 0, by which RebuildHatchPackagesForPattern later knows them. An empty name is no
// error and changes nothing.
int CTovwinDoc::DropHatchPackagesForPattern(const char* name)
{
    if (!name || !name[0] || !Records()) return 1;
    // Over each package as it has shrunk.
    for (auto& r : WalkLive(m_Records, 0, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        if (PrimType(rec) == kPrimPackage && CellU8(rec, package_record::kKind) == kPackagePlain) {
            std::vector<int> outer;
            DropHatchPackagesWithin(*this, i, outer, name);
        } else if (HatchPackageNamesPattern(rec, name)) {
            const int poly = FindExtPolyByHatchNo(CellU16(rec, hatch_record::kKey), 0);
            const int link = poly >= 0 ? CellU16(Records() + poly, kCellKey) : 0;
            const int found = link ? FindHatchPackage(link, 0) : -1;
            if (found >= 0) {
                const int n = HatchPackageRunCells(Records(), found, m_nUsedCells);
                SetCellU16(m_Records.data() + poly, kCellKey, 0);
                // At the top level the run is only marked as deleted, so the walk and the indexes
                // stay valid.
                HatchPackageDropRun(m_Records.data(), found, n);
            }
        }
    }
    return 1;
}

// Inside the package: each unlinked polygon of a pattern hatch of the name
// gets its package right behind it under a fresh key; false when no key is
// free.
static bool RebuildHatchPackagesWithin(CTovwinDoc& doc, int package, std::vector<int>& outer, const char* name)
{
    // Over each package as it has grown.
    for (auto& r : WalkLiveMembers(doc.m_Records, package, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && CellU8(rec, package_record::kKind) == kPackagePlain) {
            outer.push_back(package);
            const bool ok = RebuildHatchPackagesWithin(doc, i, outer, name);
            outer.pop_back();
            if (!ok) return false;
        } else if (HatchPackageNamesPattern(rec, name)) {
            const int poly = doc.FindExtPolyByHatchNo(CellU16(rec, hatch_record::kKey), package);
            const int end = package + PrimCellCount(doc.Records() + package);
            // Only a polygon inside this package whose key is 0 is served. One that still has a
            // key keeps its present package, so the old packages must be dropped before this runs.
            if (poly > package && poly < end && CellU16(doc.Records() + poly, kCellKey) == 0) {
                const int key = doc.FirstFreeHatchPackageKey(1);
                if (key <= 0) return false;
                const int before = doc.m_nUsedCells;
                const int at = doc.InsertHatchPackage(package, poly, key);
                // True only if the package went in right behind the polygon. Otherwise it stands
                // behind all records or was not built, and the counts of the outer packages must
                // stay.
                if (at == poly + PrimCellCount(doc.Records() + poly)) {
                    const int n = doc.m_nUsedCells - before;
                    for (int p : outer)
                        PrimSetCellCount(doc.m_Records.data() + p, PrimCellCount(doc.Records() + p) + n);
                    // The new cells stand before the hatch the walk is on, so that hatch is now n
                    // cells further back. With the hatch at 40 and 50 new cells, the walk goes on
                    // from 90.
                    if (at <= i) r.MovedTo(i + n);
                }
            }
        }
    }
    return true;
}

// Second half of renewing a pattern, run after the drop and once the new pattern can be found.
// Returns 0 as soon as no key is free, with the polygons done so far keeping their new packages.
int CTovwinDoc::RebuildHatchPackagesForPattern(const char* name)
{
    if (!name || !name[0] || !Records()) return 1;
    // Over each package as it has grown.
    for (auto& r : WalkLive(m_Records, 0, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        if (PrimType(rec) == kPrimPackage && CellU8(rec, package_record::kKind) == kPackagePlain) {
            std::vector<int> outer;
            if (!RebuildHatchPackagesWithin(*this, i, outer, name)) return 0;
        } else if (HatchPackageNamesPattern(rec, name)) {
            const int poly = FindExtPolyByHatchNo(CellU16(rec, hatch_record::kKey), 0);
            if (poly >= 0 && CellU16(Records() + poly, kCellKey) == 0) {
                // The lowest free key is searched anew each time. This works because the key is
                // written to polygon and package before the next search.
                const int key = FirstFreeHatchPackageKey(1);
                if (key <= 0) return 0;
                const int before = m_nUsedCells;
                // The walk stands on the hatch, so its index is passed directly. If no fill comes
                // out, the polygon stays unlinked and the walk goes on.
                const int at = AppendHatchPackage(poly, i);
                if (at >= 0) {
                    Cgyz* a = m_Records.data();
                    SetCellU16(a + poly, kCellKey, static_cast<uint16_t>(key));
                    HatchPackageTakeMarks(a + at, a + poly, key, m_nUsedCells - before);
                }
            }
        }
    }
    return 1;
}

// With `all` set, every hatch package is made anew. Without it, only polygons whose key leads to
// no package get one, and existing packages are kept.
void RelinkHatchPackagesAfterLoad(CTovwinDoc& doc, int all)
{
    // Without hatched polygons and hatch packages there is nothing to link.
    RecordCensus census;
    // A census handed over with the document saves a walk through its records; without one they
    // are counted here.
    if (!doc.TakeHandedCensus(census)) census = TakeRecordCensus(doc.Records(), doc.m_nUsedCells);
    // Hatch packages count as well as polygons, because a full relinking must also unlink packages
    // whose polygons are gone.
    if (!census.Holds(kPrimExtPoly) && !census.HoldsPackageKind(kPackageHatch)) return;
    doc.RelinkHatchPackages(0, all ? 0 : 1);
}
