// Fresh link keys for the pairs of a family found from an index (after a
// paste, a merge or a read), and the key pickers over each family's keys in
// use.
//
// Each renumbering indexes the family's partners once (key -> positions in
// walk order) and keeps that index in step with the keys it writes, so the
// result is that of searching each partner from the start index, without a
// search per pair.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

constexpr int kLastPlainKey = 65533;

using Collector = int (CTovwinDoc::*)(uint8_t*) const;

struct KeyFamily {
    PrimStep walk;                        // how the keyed records are walked
    bool (*keyed)(const Cgyz*);
    int keyedOffset;
    PrimStep partnerWalk;                 // how the partner search walks
    bool (*partner)(const Cgyz*);
    int (*partnerOffset)(const Cgyz*);
    Collector collect;
    bool regionBit;                       // a partner package carries bit 3 of byte 17
    bool hatch = false;                   // a failed link clears the polygon only
    // Keyed packages that follow each other under one key are one run (a
    // fill too long for one package): they take the first one's new key.
    bool runs = false;
};

uint8_t LinkKeyRenumberingKind(const Cgyz* r) { return CellU8(r, 16); }
int At20(const Cgyz*) { return kCellKey; }
int At24(const Cgyz*) { return kCellDimKey; }
int RegionUserOffset(const Cgyz* r) { return PrimType(r) == kPrimImage ? 28 : 22; }

const KeyFamily kCurve = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimPolyline && LinkKeyRenumberingKind(r) == kPolyGenerated; },
    kCellKey, PrimStep::IntoAll,
    [](const Cgyz* r) { return PrimType(r) == kPrimPolyline && LinkKeyRenumberingKind(r) != kPolyGenerated; }, At20,
    &CTovwinDoc::CollectCurveKeys, false};
const KeyFamily kBlock = {
    PrimStep::IntoPlain, [](const Cgyz* r) { return PrimType(r) == kPrimPackage && LinkKeyRenumberingKind(r) == kPackageBlock; },
    kCellKey, PrimStep::IntoPlain, [](const Cgyz* r) { return PrimType(r) == kPrimBlock; }, At20,
    &CTovwinDoc::CollectBlockKeys, false};
const KeyFamily kDimension = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimPackage && LinkKeyRenumberingKind(r) == kPackageDimension; },
    kCellKey, PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimDimension; }, At24,
    &CTovwinDoc::CollectDimensionKeys, false};
const KeyFamily kLeader = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimPackage && LinkKeyRenumberingKind(r) == kPackageLeader; },
    kCellKey, PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimLeader; }, At24,
    &CTovwinDoc::CollectLeaderKeys, false};
const KeyFamily kHatchPackage = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimPackage && LinkKeyRenumberingKind(r) == kPackageHatch; },
    kCellKey, PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimExtPoly; }, At20,
    &CTovwinDoc::CollectExtPolyKeys, false, false, true};
const KeyFamily kRegion = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimExtPoly && LinkKeyRenumberingKind(r) == 2; }, 34,
    PrimStep::IntoAll,
    [](const Cgyz* r) {
        uint8_t t = PrimType(r);
        return t == kPrimImage || t == kPrimPackage || t == kPrimOverlay;
    },
    RegionUserOffset, &CTovwinDoc::CollectRegionKeys, true};

// An extended polygon and its hatch: the polygon's hatch number (28) names
// the hatch's key (18).  A link that cannot be made clears the polygon's
// hatch number and its own key and leaves the hatch alone.
const KeyFamily kHatch = {
    PrimStep::IntoAll, [](const Cgyz* r) { return PrimType(r) == kPrimExtPoly; }, 28, PrimStep::IntoAll,
    [](const Cgyz* r) { return PrimType(r) == kPrimHatch; }, [](const Cgyz*) { return 18; },
    &CTovwinDoc::CollectHatchKeys, false, true};

int FirstFreeIn(const uint8_t* bitmap, int k)
{
    if (k < 1) k = 1;
    while (k < 65536) {
        if ((k & 7) == 0 && bitmap[k >> 3] == 0xFF) {
            k += 8;
            continue;
        }
        if (!KeyBitTest(bitmap, k)) return k;
        ++k;
    }
    return -1;
}

int NextAboveIn(const uint8_t* bitmap, int k)
{
    if (k < 1) k = 1;
    for (int key = 65535; key >= k; --key) {
        if (bitmap[key >> 3] == 0) {
            key &= ~7;  // the loop's decrement passes the rest of the byte
            continue;
        }
        if (KeyBitTest(bitmap, key)) return key + 1;
    }
    return 1;
}

int FirstFree(const CTovwinDoc& doc, const KeyFamily& f, int k)
{
    std::vector<uint8_t> bitmap(kKeyBitmapBytes);
    (doc.*f.collect)(bitmap.data());
    return FirstFreeIn(bitmap.data(), k);
}

int NextAbove(const CTovwinDoc& doc, const KeyFamily& f, int k)
{
    std::vector<uint8_t> bitmap(kKeyBitmapBytes);
    (doc.*f.collect)(bitmap.data());
    return NextAboveIn(bitmap.data(), k);
}

void SetPartnerKey(Cgyz* partner, const KeyFamily& f, int key)
{
    SetCellU16(partner, f.partnerOffset(partner), static_cast<uint16_t>(key));
    if (f.regionBit && PrimType(partner) == kPrimPackage) {
        uint8_t b = CellU8(partner, 17);
        SetCellU8(partner, 17, key ? static_cast<uint8_t>(b | 0x08) : static_cast<uint8_t>(b & ~0x08));
    }
}

int Renumber(CTovwinDoc& doc, const KeyFamily& f, int start)
{
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    if (!a || start < 0 || start >= used) return 0;

    // Partners reachable from the start, by key, in walk order.
    std::map<int, std::set<int>> partners;
    PrimWalk(a, start, used, f.partnerWalk, [&](int i) {
        if (f.partner(a + i)) {
            int key = CellU16(a + i, f.partnerOffset(a + i));
            if (key) partners[key].insert(i);
        }
        return true;
    });
    auto find = [&](int key) {
        auto it = partners.find(key);
        return it == partners.end() || it->second.empty() ? -1 : *it->second.begin();
    };
    auto rekey = [&](int index, int from, int to) {
        partners[from].erase(index);
        if (to) partners[to].insert(index);
        SetPartnerKey(a + index, f, to);
    };

    // The old keys of the keyed records not yet visited: a fresh key never
    // equals one of them, or a record visited later would find the pair
    // just renumbered as its own partner.
    std::map<int, int> pending;
    int highestPending = 0;
    PrimWalk(a, start, used, f.walk, [&](int i) {
        if (f.keyed(a + i)) {
            const int key = CellU16(a + i, f.keyedOffset);
            if (key) {
                ++pending[key];
                if (key > highestPending) highestPending = key;
            }
        }
        return true;
    });
    auto isPending = [&](int key) {
        auto it = pending.find(key);
        return it != pending.end() && it->second > 0;
    };
    // Nothing keyed from the start on: nothing to renumber (and no need to
    // collect the keys of the whole drawing).
    if (pending.empty()) return 0;
    int next = std::max(NextAbove(doc, f, 1), highestPending + 1);
    bool holes = next > kLastPlainKey;
    int count = 0;
    int runEnd = -1, runOld = 0, runNew = 0;
    PrimWalk(a, start, used, f.walk, [&](int i) {
        Cgyz* rec = a + i;
        if (!f.keyed(rec)) return true;
        int old = CellU16(rec, f.keyedOffset);
        if (old == 0) return true;
        --pending[old];
        if (f.runs && i == runEnd && old == runOld) {
            SetCellU16(rec, f.keyedOffset, static_cast<uint16_t>(runNew));
            runEnd = i + PrimCellCount(rec);
            return true;
        }
        runEnd = i + PrimCellCount(rec);
        runOld = old;
        runNew = 0;
        int p = find(old);
        if (holes) {
            next = FirstFree(doc, f, 1);
            while (next > 0 && isPending(next)) next = FirstFree(doc, f, next + 1);
        }
        if (p < 0 || next <= 0) {
            SetCellU16(rec, f.keyedOffset, 0);
            if (f.hatch) SetCellU16(rec, kCellKey, 0);
            else if (p >= 0) rekey(p, old, 0);
            return true;
        }
        SetCellU16(rec, f.keyedOffset, static_cast<uint16_t>(next));
        rekey(p, old, next);
        runNew = next;
        ++count;
        if (++next > kLastPlainKey) holes = true;
        return true;
    });
    return count;
}

}  // namespace

int CTovwinDoc::FirstFreeCurveKey(int k) const { return FirstFree(*this, kCurve, k); }
int CTovwinDoc::NextCurveKey(int k) const { return NextAbove(*this, kCurve, k); }
int CTovwinDoc::RenumberCurveKeys(int start) { return Renumber(*this, kCurve, start); }
int CTovwinDoc::FirstFreeBlockKey(int k) const { return FirstFree(*this, kBlock, k); }
int CTovwinDoc::NextBlockKey(int k) const { return NextAbove(*this, kBlock, k); }
int CTovwinDoc::RenumberBlockKeys(int start) { return Renumber(*this, kBlock, start); }
int CTovwinDoc::FirstFreeDimensionKey(int k) const { return FirstFree(*this, kDimension, k); }
int CTovwinDoc::NextDimensionKey(int k) const { return NextAbove(*this, kDimension, k); }
int CTovwinDoc::RenumberDimensionKeys(int start) { return Renumber(*this, kDimension, start); }
int CTovwinDoc::FirstFreeLeaderKey(int k) const { return FirstFree(*this, kLeader, k); }
int CTovwinDoc::NextLeaderKey(int k) const { return NextAbove(*this, kLeader, k); }
int CTovwinDoc::RenumberLeaderKeys(int start) { return Renumber(*this, kLeader, start); }
int CTovwinDoc::FirstFreeHatchPackageKey(int k) const { return FirstFree(*this, kHatchPackage, k); }
int CTovwinDoc::NextHatchPackageKey(int k) const { return NextAbove(*this, kHatchPackage, k); }
int CTovwinDoc::RenumberHatchPackageKeys(int start) { return Renumber(*this, kHatchPackage, start); }
int CTovwinDoc::FirstFreeHatchKey(int k) const { return FirstFree(*this, kHatch, k); }
int CTovwinDoc::NextHatchKey(int k) const { return NextAbove(*this, kHatch, k); }
int CTovwinDoc::RenumberHatchKeys(int start) { return Renumber(*this, kHatch, start); }
int CTovwinDoc::FirstFreeRegionKey(int k) const { return FirstFree(*this, kRegion, k); }
int CTovwinDoc::NextRegionKey(int k) const { return NextAbove(*this, kRegion, k); }
int CTovwinDoc::RenumberRegionKeys(int start) { return Renumber(*this, kRegion, start); }

int CTovwinDoc::FirstFreeDimId(int k) const
{
    std::vector<uint8_t> bitmap(kKeyBitmapBytes);
    CollectDimIds(bitmap.data());
    return FirstFreeIn(bitmap.data(), k);
}
