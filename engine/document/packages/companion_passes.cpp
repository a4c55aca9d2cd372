// Companions inside packages: the generated polyline of a curve definition
// appended or inserted behind it, and the passes that give every curve
// definition, block reference or dimension inside a package its companion
// under a running key.
#include <algorithm>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// Keys are stored in 16 bits, so the running count has to stop before it would wrap round to keys
// already in use.
constexpr int kCompanionLastRunningKey = 65533;

// The curve kinds are tested as a range, so every kind numbered from kPolyQuadSpline to
// kPolyBezier counts as a curve. Byte 16 is read as a polyline kind only once the type is known,
// and a null record is no curve.
bool CompanionIsCurveDefinition(const Cgyz* rec)
{
    return rec && PrimType(rec) == kPrimPolyline && CellU8(rec, 16) >= kPolyQuadSpline &&
           CellU8(rec, 16) <= kPolyBezier;
}

// The running key of one pass: one above the highest key in use when first
// needed, counting up; past 65533 the lowest free key; 0 when none is free.
template <class Next, class FirstFree>
int CompanionTakeKey(int& running, Next next, FirstFree firstFree)
{
    // With 41 as the next key, the first call returns 41 and leaves 42. The call that returns
    // 65533 leaves 65534, and from then on every call goes to firstFree.
    if (running <= 0) running = next();
    if (running > 0 && running <= kCompanionLastRunningKey) return running++;
    // The lowest free key is looked up in the records each time. The insertion has to store its
    // key before the next call, or the same key would be given out twice.
    const int k = firstFree();
    return k > 0 ? k : 0;
}


// One pass inside a package: the children the member handles get their
// companions behind them; nested packages the member enters are walked the
// same way and grow this package by what they gained.  The cells added.
struct CompanionPass {
    CTovwinDoc& doc;
    // A reference to the caller's counter, so nested packages, and further packages walked with
    // the same variable, go on counting instead of starting again.
    int& running;
    bool (*handles)(const Cgyz*);
    bool (*enters)(const Cgyz*);
    int (*next)(const CTovwinDoc&);
    int (*firstFree)(const CTovwinDoc&);
    // Returns the index of the companion or a negative number, and must itself write the key into
    // both records.
    int (*insert)(CTovwinDoc&, int package, int child, int key);
    // Clears the key of a record that got no companion, so that it does not point to one that is
    // absent or belongs to another record.
    void (*unlink)(Cgyz*);

    // An insertion grows only the head of the package it goes into. The packages around it grow by
    // this return value, so a caller that starts on a nested package must add the result to the
    // heads outside it.
    int Walk(int package)
    {
        int added = 0;
        for (auto& r : WalkLiveMembers(doc.m_Records, package, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* rec = r.rec;
            const int i = r.at;
            const uint8_t t = PrimType(rec);
            if (t >= kCellFirstKind) continue;
            if (t == kPrimPackage && enters(rec)) {
                const int gained = Walk(i);
                if (gained) {
                    // The head is fetched again because insertions in the nested walk may have
                    // moved the whole array. If the nested package gained 5 cells, its own head
                    // already counts them; this one adds 5 and passes 5 on upwards.
                    Cgyz* head = doc.m_Records.data() + package;
                    PrimSetCellCount(head, PrimCellCount(head) + gained);
                    added += gained;
                }
                continue;  // over the package as it has grown
            }
            const int cells = r.cells;
            r.StepOver(cells);  // by the count it was met with, wherever an insertion went
            if (handles(rec)) {
                const CTovwinDoc& cdoc = doc;
                const int key = CompanionTakeKey(running, [&] { return next(cdoc); }, [&] { return firstFree(cdoc); });
                // The insertion returns only a place, so its size is taken from the growth of the
                // used cells.
                const int before = doc.m_nUsedCells;
                const int at = key > 0 ? insert(doc, package, i, key) : -1;
                // A companion directly behind its record is stepped over, so generated records are
                // not given companions themselves. For a curve of 3 cells at 10 and a companion of
                // 20 cells, the place is 13 and the walk goes on at 33.
                if (at == i + cells) {
                    const int n = doc.m_nUsedCells - before;
                    added += n;
                    r.StepTo(at + n);
                    continue;
                }
                // No key, or an insertion that was refused, ends up here. The record is fetched
                // anew since the array may have moved, and the walk goes on with the next member.
                if (at < 0) unlink(doc.m_Records.data() + i);
            }
        }
        return added;
    }
};

}  // namespace

// The caller must pass a definition with all its cells readable behind it. The polyline is built
// first and appended afterwards, and -1 means that nothing was appended.
int CTovwinDoc::AppendCurveApproximationFor(const Cgyz* def)
{
    if (!CompanionIsCurveDefinition(def)) return -1;
    RecordArea built = CurveToPolyline(def);
    if (!built || built.count() < 1) return -1;
    return AppendRecords(PrimCellCount(built.data()), built.data());
}

int CTovwinDoc::AppendCurveApproximation(int index)
{
    const Cgyz* a = Records();
    // The whole record must lie within the used cells, not just its head, because the conversion
    // reads the cells behind it.
    if (!a || index < 0 || index >= m_nUsedCells || index + PrimCellCount(a + index) > m_nUsedCells) return -1;
    return AppendCurveApproximationFor(a + index);
}

int CTovwinDoc::InsertCurveApproximation(int package, int curve, int key)
{
    Cgyz* a = m_Records.data();
    if (!a || package < 0 || curve <= package || curve >= m_nUsedCells || PrimType(a + package) != kPrimPackage ||
        !CompanionIsCurveDefinition(a + curve) || curve + PrimCellCount(a + curve) > m_nUsedCells)
        return -1;
    RecordArea built = CurveToPolyline(a + curve);
    if (!built || built.count() < 1) return -1;
    const int n = PrimCellCount(built.data());
    // Key 0 asks for a free one. When there is none, or the key is negative, the method ends
    // before any record is touched.
    if (key == 0) key = FirstFreeCurveKey(1);
    if (key <= 0) return -1;
    const int at = InsertCellsBehindInPackage(package, curve, built.data(), n);
    if (at < 0) return -1;
    // The insertion may have moved the array, so the old pointer is dead. The curve's index still
    // holds, because the cells went in behind it. The shared key that links the two is written
    // only now, so a failed insertion leaves the definition's old key in place.
    a = m_Records.data();
    SetCellU16(a + curve, kCellKey, static_cast<uint16_t>(key));
    SetCellU16(a + at, kCellKey, static_cast<uint16_t>(key));
    return at;
}


// Start with a key of 0 and hand the same variable to the next package to keep the keys apart.
// Every nested package is entered, whatever its kind. An index that is no package gives 0, just as
// a package without curves does.
int CTovwinDoc::InsertCurveApproximationsInPackage(int package, int& key)
{
    const Cgyz* a = Records();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    CompanionPass pass{*this,
                       key,
                       [](const Cgyz* r) { return CompanionIsCurveDefinition(r); },
                       [](const Cgyz*) { return true; },
                       [](const CTovwinDoc& d) { return d.NextCurveKey(1); },
                       [](const CTovwinDoc& d) { return d.FirstFreeCurveKey(1); },
                       [](CTovwinDoc& d, int p, int c, int k) { return d.InsertCurveApproximation(p, c, k); },
                       [](Cgyz* r) { SetCellU16(r, kCellKey, 0); }};
    return pass.Walk(package);
}

// Only plain packages are entered, so references inside a block package get no expansion from this
// pass.
int CTovwinDoc::InsertBlockExpansionsInPackage(int package, int& key)
{
    const Cgyz* a = Records();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    CompanionPass pass{*this,
                       key,
                       [](const Cgyz* r) { return PrimType(r) == kPrimBlock; },
                       [](const Cgyz* r) { return CellU8(r, 16) == kPackagePlain; },
                       [](const CTovwinDoc& d) { return d.NextBlockKey(1); },
                       [](const CTovwinDoc& d) { return d.FirstFreeBlockKey(1); },
                       [](CTovwinDoc& d, int p, int c, int k) { return d.InsertBlockExpansion(p, c, k); },
                       [](Cgyz* r) { SetCellU16(r, kCellKey, 0); }};
    return pass.Walk(package);
}

// Block packages are entered as well, so dimensions brought in by a block expansion are reached,
// provided the block pass ran first. The key lies in kCellDimKey, not in kCellKey.
int CTovwinDoc::InsertDimensionPackagesInPackage(int package, int& key)
{
    const Cgyz* a = Records();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    CompanionPass pass{*this,
                       key,
                       [](const Cgyz* r) { return PrimType(r) == kPrimDimension; },
                       [](const Cgyz* r) { return CellU8(r, 16) == kPackagePlain || CellU8(r, 16) == kPackageBlock; },
                       [](const CTovwinDoc& d) { return d.NextDimensionKey(1); },
                       [](const CTovwinDoc& d) { return d.FirstFreeDimensionKey(1); },
                       [](CTovwinDoc& d, int p, int c, int k) { return d.InsertDimensionExpansion(p, c, k); },
                       [](Cgyz* r) { SetCellU16(r, kCellDimKey, 0); }};
    return pass.Walk(package);
}

// Leaders keep their key in the same field as dimensions but count by their own functions. A
// variable left above 0 by the dimension pass would skip NextLeaderKey and could repeat a leader
// key already in use.
int CTovwinDoc::InsertLeaderPackagesInPackage(int package, int& key)
{
    const Cgyz* a = Records();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    CompanionPass pass{*this,
                       key,
                       [](const Cgyz* r) { return PrimType(r) == kPrimLeader; },
                       [](const Cgyz* r) { return CellU8(r, 16) == kPackagePlain || CellU8(r, 16) == kPackageBlock; },
                       [](const CTovwinDoc& d) { return d.NextLeaderKey(1); },
                       [](const CTovwinDoc& d) { return d.FirstFreeLeaderKey(1); },
                       [](CTovwinDoc& d, int p, int c, int k) { return d.InsertLeaderExpansion(p, c, k); },
                       [](Cgyz* r) { SetCellU16(r, kCellDimKey, 0); }};
    return pass.Walk(package);
}
