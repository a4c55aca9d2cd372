// Every generated companion rebuilt after a drawing is read, after an
// archive save and in every layout: block packages, curve approximations,
// dimension and leader packages, each pass throwing the old ones away and
// linking every owner again under a running key.
#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

constexpr int kRelinkLastRunningKey = 65533;

// One pass's running key: one above the highest in use when first needed,
// counting up; past 65533 the lowest free key; 0 when none is free.
template <class Next, class FirstFree>
int RelinkTakeKey(int& running, Next next, FirstFree firstFree)
{
    if (running <= 0) running = next();
    if (running > 0 && running <= kRelinkLastRunningKey) return running++;
    const int k = firstFree();
    return k > 0 ? k : 0;
}

void RelinkTakeMarks(Cgyz* companion, const Cgyz* owner)
{
    SetCellU8(companion, 12, CellU8(owner, 12));
    SetCellU8(companion, 13, CellU8(owner, 13));
    SetCellU8(companion, kCellFlag, CellU8(owner, kCellFlag));
}

// Whether the dimension holds the points it is measured by (cell 65, and
// cell 66 for the angular kinds): without them it cannot be shown at all.
bool RelinkDimensionHasPoints(const Cgyz* dim)
{
    const int kind = CellU8(dim, 16);
    bool line = false, arc = false;
    const int count = PrimCellCount(dim);
    for (int i = 1; i < count; ++i) {
        if (PrimType(dim + i) == kKindDimLine) line = true;
        if (PrimType(dim + i) == kKindDimArc) arc = true;
    }
    if (kind == 3 || kind == 6) return line && arc;
    if (kind >= 1 && kind <= 5) return line;
    return true;
}

bool RelinkIsCurveDefinition(const Cgyz* rec)
{
    return PrimType(rec) == kPrimPolyline && CellU8(rec, 16) >= kPolyQuadSpline && CellU8(rec, 16) <= kPolyBezier;
}

}  // namespace

int CTovwinDoc::RelinkBlockPackages(int start)
{
    if (!Records()) return 1;
    if (start < 0) start = 0;
    UnlinkBlocks(start);
    int next = 0;
    // Keys are only taken during the pass: once none is free, the later
    // references stay without packages at once (no expansion made to be
    // thrown away, no walk of the records for a free key each).
    bool keysLeft = true;
    // Over each record as the pass left it (packages grow, the array moves).
    for (auto& r : WalkLive(m_Records, start, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && CellU8(rec, 16) == kPackagePlain) {
            InsertBlockExpansionsInPackage(i, next);
        } else if (t == kPrimBlock && !keysLeft) {
            SetCellU16(m_Records.data() + i, kCellKey, 0);
        } else if (t == kPrimBlock) {
            const int package = BuildBlockPackage(i);
            Cgyz* a = m_Records.data();
            if (package < 0) {
                SetCellU16(a + i, kCellKey, 0);
            } else {
                const int key =
                    RelinkTakeKey(next, [&] { return NextBlockKey(1); }, [&] { return FirstFreeBlockKey(1); });
                if (key <= 0) {  // no key left: the reference stays without a package
                    SetCellU8(a + package, kCellType, kPrimDeleted);
                    SetCellU16(a + i, kCellKey, 0);
                    keysLeft = false;
                } else {
                    SetCellU16(a + i, kCellKey, static_cast<uint16_t>(key));
                    SetCellU16(a + package, kCellKey, static_cast<uint16_t>(key));
                    RelinkTakeMarks(a + package, a + i);
                    RelinkInsideNewBlockPackage(package);
                }
            }
        }
    }
    return 1;
}

void CTovwinDoc::RelinkInsideNewBlockPackage(int package)
{
    RenumberDimIds(package);
    RenumberHatchKeys(package);
    RemoveCompoundCurveMarks(package);
    RelinkCurveApproximations(package);
    RelinkDimensionPackages(package);
    RelinkLeaderPackages(package);
    RelinkHatchPackages(package, 0);
}

int CTovwinDoc::RelinkCurveApproximations(int start)
{
    if (!Records()) return 1;
    if (start < 0) start = 0;
    StripCurveApproximations(start);
    int next = 0;
    // Once no key is free, the later curves stay without approximations at
    // once (as in the block pass).
    bool keysLeft = true;
    // Over each record as the pass left it (packages grow, the array moves).
    for (auto& r : WalkLive(m_Records, start, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage) {
            InsertCurveApproximationsInPackage(i, next);
        } else if (RelinkIsCurveDefinition(rec) && !keysLeft) {
            SetCellU16(m_Records.data() + i, kCellKey, 0);
        } else if (RelinkIsCurveDefinition(rec)) {
            const int at = AppendCurveApproximation(i);
            Cgyz* a = m_Records.data();
            if (at >= 0) {
                const int key =
                    RelinkTakeKey(next, [&] { return NextCurveKey(1); }, [&] { return FirstFreeCurveKey(1); });
                if (key <= 0) {
                    SetCellU8(a + at, kCellType, kPrimDeleted);
                    SetCellU16(a + i, kCellKey, 0);
                    keysLeft = false;
                } else {
                    SetCellU16(a + i, kCellKey, static_cast<uint16_t>(key));
                    SetCellU16(a + at, kCellKey, static_cast<uint16_t>(key));
                }
            } else {
                SetCellU16(a + i, kCellKey, 0);
            }
        }
    }
    return 1;
}

// The dimension and leader passes: the same walk over their owners.
int CTovwinDoc::RelinkDimensionOrLeaderPackages(int start, bool dimensions)
{
    if (!Records()) return 1;
    if (start < 0) start = 0;
    if (dimensions)
        UnlinkDimensions(start);
    else
        UnlinkLeaders(start);
    const uint8_t ownerType = dimensions ? kPrimDimension : kPrimLeader;
    int next = 0;
    // As in the block pass: once no key is free, the later owners stay
    // without packages at once, with no expansion made to be thrown away
    // and no walk of the records for a free key each (a drawing of more
    // dimensions than keys would take a walk per dimension past the last).
    bool keysLeft = true;
    // Over each record as the pass left it (packages grow, the array moves).
    for (auto& r : WalkLive(m_Records, start, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && (CellU8(rec, 16) == kPackagePlain || CellU8(rec, 16) == kPackageBlock)) {
            if (dimensions)
                InsertDimensionPackagesInPackage(i, next);
            else
                InsertLeaderPackagesInPackage(i, next);
        } else if (t == ownerType && !keysLeft) {
            Cgyz* a = m_Records.data();
            SetCellU16(a + i, kCellDimKey, 0);
            // The one its expansion would have refused is dropped as below.
            if (dimensions && !RelinkDimensionHasPoints(a + i)) SetCellU8(a + i, kCellType, kPrimDeleted);
        } else if (t == ownerType) {
            const int at = dimensions ? AppendDimensionPackage(i) : AppendLeaderPackage(i);
            Cgyz* a = m_Records.data();
            if (at >= 0) {
                const int key = dimensions ? RelinkTakeKey(
                                                 next, [&] { return NextDimensionKey(1); },
                                                 [&] { return FirstFreeDimensionKey(1); })
                                           : RelinkTakeKey(
                                                 next, [&] { return NextLeaderKey(1); },
                                                 [&] { return FirstFreeLeaderKey(1); });
                if (key <= 0) {
                    SetCellU8(a + at, kCellType, kPrimDeleted);
                    SetCellU16(a + i, kCellDimKey, 0);
                    keysLeft = false;
                } else {
                    SetCellU16(a + i, kCellDimKey, static_cast<uint16_t>(key));
                    SetCellU16(a + at, kCellKey, static_cast<uint16_t>(key));
                    RelinkTakeMarks(a + at, a + i);
                }
            } else {
                SetCellU16(a + i, kCellDimKey, 0);
                // A dimension that cannot be shown at all is dropped; one that
                // failed for another reason (memory) stays, unlinked.
                if (dimensions && at == -4 && !RelinkDimensionHasPoints(a + i)) SetCellU8(a + i, kCellType, kPrimDeleted);
            }
        }
    }
    return 1;
}

int CTovwinDoc::RelinkDimensionPackages(int start) { return RelinkDimensionOrLeaderPackages(start, true); }

int CTovwinDoc::RelinkLeaderPackages(int start) { return RelinkDimensionOrLeaderPackages(start, false); }

int CTovwinDoc::RelinkAllPackages()
{
    // A family none of whose owners or companions the records hold has
    // nothing to unlink or link: its pass is passed over, and so is the
    // compaction behind it when nothing changed since the last one.  The
    // census is counted again by the compaction after a pass that ran (its
    // packages hold what the next families own).  A census handed over is
    // of records compact as they stand: the census ending here goes on to
    // the next pass then.
    RecordCensus census;
    const bool handed = TakeHandedCensus(census);
    bool counted = handed, compact = handed;
    auto run = [&](bool (*needed)(const RecordCensus&), int (CTovwinDoc::*pass)(int)) {
        if (!counted) census = TakeRecordCensus(Records(), m_nUsedCells);
        counted = true;
        const bool ran = needed(census);
        if (ran) (this->*pass)(0);
        // Unless a pass ran, the census counted before the compaction holds.
        if (ran)
            CompactRecordsCounting(census);
        else if (!compact)
            CompactRecords();
        compact = true;
    };
    run([](const RecordCensus& c) { return c.Holds(kPrimBlock) || c.HoldsPackageKind(kPackageBlock); },
        &CTovwinDoc::RelinkBlockPackages);
    run([](const RecordCensus& c) { return c.curvePolylines > 0; }, &CTovwinDoc::RelinkCurveApproximations);
    run([](const RecordCensus& c) { return c.Holds(kPrimDimension) || c.HoldsPackageKind(kPackageDimension); },
        &CTovwinDoc::RelinkDimensionPackages);
    run([](const RecordCensus& c) { return c.Holds(kPrimLeader) || c.HoldsPackageKind(kPackageLeader); },
        &CTovwinDoc::RelinkLeaderPackages);
    if (handed) HandOverCensus(census);
    return 1;
}

int CTovwinDoc::StripGeneratedRecords()
{
    StripCurveApproximations(0);
    UnlinkBlocks(0);
    CompactRecords();
    return 1;
}

void RelinkPackagesAfterLoad(CTovwinDoc& doc) { doc.RelinkAllPackages(); }

void StripGeneratedRecordsBeforeSave(CTovwinDoc& doc) { doc.StripGeneratedRecords(); }
