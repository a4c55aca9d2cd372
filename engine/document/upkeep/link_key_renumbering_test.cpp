/*
 * Checks that renumbering from a start cell gives linked pairs of records a fresh 16-bit key and
 * clears the key of a record whose partner is not found. Small hand-built documents pin the exact
 * keys at the edges, such as the top of the range. A random comparison then runs the document's
 * own renumbering and PlainRenumber, a slow walk with one search per pair, over equal cells and
 * requires equal counts and images. Families describes how the kinds of link differ, so one
 * reference routine serves them all. Renumbering writes into the records, so both documents are
 * loaded again before each family.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/record_walk.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::Image;
using engine_test::Keyed;
using engine_test::NewDoc;
using engine_test::Package;

int KeyAt(const CTovwinDoc& doc, int i, int offset = kCellKey) { return CellU16(doc.Records() + i, offset); }

TEST(LinkKeys, PastedBlockPairsTakeTheKeysAboveTheHighest)
{
    // The drawing takes cells 0 to 2, so pasted is 3 and the two pairs sit at 3/4 and 5/6.
    // Searching for partners from 3 on keeps the paste from finding the drawing's own reference,
    // which also holds key 10.
    auto doc = NewDoc();
    // In the drawing: block package 10 with its reference.
    Append(*doc, {Package(kPackageBlock, 2, 10), Cell(kPrimLine), Keyed(kPrimBlock, 10)});
    const int pasted = doc->m_nUsedCells;
    // Pasted: two pairs whose keys collide with the drawing's.
    Append(*doc, {Package(kPackageBlock, 1, 10), Keyed(kPrimBlock, 10), Package(kPackageBlock, 1, 3),
                  Keyed(kPrimBlock, 3)});
    EXPECT_EQ(doc->NextBlockKey(1), 11);
    EXPECT_EQ(doc->RenumberBlockKeys(pasted), 2);
    EXPECT_EQ(KeyAt(*doc, pasted), 11);
    EXPECT_EQ(KeyAt(*doc, pasted + 1), 11);
    EXPECT_EQ(KeyAt(*doc, pasted + 2), 12);
    EXPECT_EQ(KeyAt(*doc, pasted + 3), 12);
    EXPECT_EQ(KeyAt(*doc, 0), 10);  // the drawing's own pair is untouched
    EXPECT_EQ(KeyAt(*doc, 2), 10);
}

TEST(LinkKeys, AtTheTopOfTheRangePairsTakeTheLowestFreeKey)
{
    // With 65533 in use the next key would be 65534, past the last one handed out by counting up,
    // so the holes are used. Keys 1 and 3 are taken: the first pair gets 2, and the second, now
    // that 2 is taken too, gets 4.
    auto doc = NewDoc();
    Append(*doc, {Keyed(kPrimBlock, 65533), Keyed(kPrimBlock, 1), Keyed(kPrimBlock, 3)});
    const int pasted = doc->m_nUsedCells;
    Append(*doc, {Package(kPackageBlock, 1, 9), Keyed(kPrimBlock, 9), Package(kPackageBlock, 1, 8),
                  Keyed(kPrimBlock, 8)});
    EXPECT_EQ(doc->NextBlockKey(1), 65534);
    EXPECT_EQ(doc->RenumberBlockKeys(pasted), 2);
    // The first pair's partner still holds 9 when the first hole is asked.
    EXPECT_EQ(KeyAt(*doc, pasted), 2);
    EXPECT_EQ(KeyAt(*doc, pasted + 1), 2);
    EXPECT_EQ(KeyAt(*doc, pasted + 2), 4);
    EXPECT_EQ(KeyAt(*doc, pasted + 3), 4);
}

TEST(LinkKeys, AnOrphanPackageLosesItsKeyAndIsNotCounted)
{
    auto doc = NewDoc();
    // Key 5 has a package but no reference, so it becomes 0 and uses up no number. The pair keyed
    // 6 therefore gets 7, one above the highest key, and not 8.
    Append(*doc, {Package(kPackageBlock, 1, 5), Package(kPackageBlock, 1, 6), Keyed(kPrimBlock, 6)});
    EXPECT_EQ(doc->RenumberBlockKeys(0), 1);
    EXPECT_EQ(KeyAt(*doc, 0), 0);
    EXPECT_EQ(KeyAt(*doc, 1), 7);
    EXPECT_EQ(KeyAt(*doc, 2), 7);
}

TEST(LinkKeys, PickersOverTheKeysInUse)
{
    // Curve keys 1 to 5 are in use. The first-free pickers treat a lower bound of 0 or less like 1
    // and return the bound itself when it is free, as 9 is here. The next-key pickers return 1
    // when no key in use reaches the bound, which is why a bound of 6 gives 1 and not 7.
    auto doc = NewDoc();
    for (int key = 1; key <= 5; ++key) {
        Cgyz def = Keyed(kPrimPolyline, key);
        SetCellU8(&def, 16, kPolyCubicSpline);
        Append(*doc, {def});
    }
    EXPECT_EQ(doc->FirstFreeCurveKey(0), 6);
    EXPECT_EQ(doc->FirstFreeCurveKey(-4), 6);
    EXPECT_EQ(doc->FirstFreeCurveKey(3), 6);
    EXPECT_EQ(doc->FirstFreeCurveKey(9), 9);
    EXPECT_EQ(doc->NextCurveKey(0), 6);
    EXPECT_EQ(doc->NextCurveKey(6), 1);
    EXPECT_EQ(doc->FirstFreeBlockKey(0), 1);
    EXPECT_EQ(doc->NextBlockKey(1), 1);
    // Every key taken: none is free.
    auto full = NewDoc(70000);
    std::vector<Cgyz> refs;
    for (int key = 1; key <= 65535; ++key) refs.push_back(Keyed(kPrimBlock, key));
    Append(*full, refs);
    EXPECT_EQ(full->FirstFreeBlockKey(1), -1);
    // 65536 does not fit a 16-bit key, so a caller has to compare the result with its upper limit
    // before storing it.
    EXPECT_EQ(full->NextBlockKey(1), 65536);
}

TEST(LinkKeys, RegionLinksMarkAndUnmarkTheirPackages)
{
    // The region's link is the 16-bit value at offset 34, matched by the package's value at 22.
    // The orphan is a copy with link 9 that no record uses: it raises the next key to 10, yet ends
    // at 0 itself. Bit 0x08 in byte 17 marks the package as linked to a region.
    auto doc = NewDoc();
    Cgyz region = Keyed(kPrimExtPoly, 0);
    SetCellU8(&region, 16, 2);
    SetCellU16(&region, 34, 4);
    Cgyz orphan = region;
    SetCellU16(&orphan, 34, 9);
    Cgyz user = Package(kPackagePlain, 1);
    SetCellU16(&user, 22, 4);
    Append(*doc, {region, user, orphan});
    EXPECT_EQ(doc->RenumberRegionKeys(0), 1);
    EXPECT_EQ(KeyAt(*doc, 0, 34), 10);  // above the highest region key in use (9)
    EXPECT_EQ(KeyAt(*doc, 1, 22), 10);
    EXPECT_EQ(CellU8(doc->Records() + 1, 17) & 0x08, 0x08);
    EXPECT_EQ(KeyAt(*doc, 2, 34), 0);
}

// The plain walk-and-search renumbering, one search per pair, as the
// reference for the indexed one.
struct Family {
    const char* name;
    int (CTovwinDoc::*renumber)(int);
    std::function<bool(const Cgyz*)> keyed;
    int keyedOffset;
    PrimStep walk;
    std::function<int(const CTovwinDoc&, int, int)> search;
    // A function and not a number because region partners keep the key at different offsets: 28 in
    // an image, 22 in other records.
    std::function<int(const Cgyz*)> partnerOffset;
    int (CTovwinDoc::*firstFree)(int) const;
    int (CTovwinDoc::*nextAbove)(int) const;
    // When set, a package partner also has bit 0x08 of byte 17 set for a nonzero key and cleared
    // for zero.
    bool regionBit;
    bool hatch = false;  // a failed link clears the polygon's hatch number and key
};

// Returns the number of pairs given a key. Changes the document in place, so each search sees the
// keys already written for earlier pairs.
int PlainRenumber(CTovwinDoc& doc, const Family& f, int start)
{
    Cgyz* a = doc.Records();
    // Old keys of keyed records still to come are never handed out.
    std::vector<int> pending(65536, 0);
    int highestPending = 0;
    PrimWalk(a, start, doc.m_nUsedCells, f.walk, [&](int i) {
        if (f.keyed(a + i) && CellU16(a + i, f.keyedOffset)) {
            ++pending[CellU16(a + i, f.keyedOffset)];
            highestPending = std::max(highestPending, static_cast<int>(CellU16(a + i, f.keyedOffset)));
        }
        return true;
    });
    // Starting above the pending keys as well matters because searches go by old key. If a pair
    // got 901 while a later package still held 901 as its old key, that package would find the
    // finished pair's partner and take it over.
    int next = std::max((doc.*f.nextAbove)(1), highestPending + 1);
    bool holes = next > 65533;
    int count = 0;
    auto setPartner = [&](int p, int key) {
        SetCellU16(a + p, f.partnerOffset(a + p), static_cast<uint16_t>(key));
        if (f.regionBit && PrimType(a + p) == kPrimPackage) {
            uint8_t b = CellU8(a + p, 17);
            SetCellU8(a + p, 17, key ? (b | 0x08) : (b & ~0x08));
        }
    };
    PrimWalk(a, start, doc.m_nUsedCells, f.walk, [&](int i) {
        if (!f.keyed(a + i)) return true;
        int old = CellU16(a + i, f.keyedOffset);
        if (!old) return true;
        // This record's own old key stops being pending once it is reached. A count and not a flag
        // is kept because several records may share one old key.
        --pending[old];
        int p = f.search(doc, old, start);
        if (holes) {
            // Asked afresh for each pair, since the last pair filled a hole and may have freed its
            // old key. Keys still pending are stepped over, and a result of 0 or less means none
            // is left.
            next = (doc.*f.firstFree)(1);
            while (next > 0 && pending[next] > 0) next = (doc.*f.firstFree)(next + 1);
        }
        // With no partner or no key left, the keyed record is unlinked. Outside the hatch family a
        // partner that was found is cleared too, so that it does not keep half a link. A hatch
        // polygon loses both its numbers, while a partner found stays as it is.
        if (p < 0 || next <= 0) {
            SetCellU16(a + i, f.keyedOffset, 0);
            if (f.hatch) SetCellU16(a + i, kCellKey, 0);
            else if (p >= 0) setPartner(p, 0);
            return true;
        }
        SetCellU16(a + i, f.keyedOffset, static_cast<uint16_t>(next));
        setPartner(p, next);
        ++count;
        if (++next > 65533) holes = true;
        return true;
    });
    return count;
}

uint8_t Kind(const Cgyz* r) { return CellU8(r, 16); }

std::vector<Family> Families()
{
    auto at = [](int off) { return [off](const Cgyz*) { return off; }; };
    return {
        {"curve", &CTovwinDoc::RenumberCurveKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimPolyline && Kind(r) == kPolyGenerated; }, kCellKey,
         PrimStep::IntoAll, [](const CTovwinDoc& d, int k, int s) { return d.FindCurveDefinition(k, s); }, at(20),
         &CTovwinDoc::FirstFreeCurveKey, &CTovwinDoc::NextCurveKey, false},
        {"block", &CTovwinDoc::RenumberBlockKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimPackage && Kind(r) == kPackageBlock; }, kCellKey,
         PrimStep::IntoPlain, [](const CTovwinDoc& d, int k, int s) { return d.FindBlockReference(k, s); },
         at(20), &CTovwinDoc::FirstFreeBlockKey, &CTovwinDoc::NextBlockKey, false},
        {"dimension", &CTovwinDoc::RenumberDimensionKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimPackage && Kind(r) == kPackageDimension; }, kCellKey,
         PrimStep::IntoAll, [](const CTovwinDoc& d, int k, int s) { return d.FindDimensionByKey(k, s); }, at(24),
         &CTovwinDoc::FirstFreeDimensionKey, &CTovwinDoc::NextDimensionKey, false},
        {"leader", &CTovwinDoc::RenumberLeaderKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimPackage && Kind(r) == kPackageLeader; }, kCellKey,
         PrimStep::IntoAll, [](const CTovwinDoc& d, int k, int s) { return d.FindLeaderByKey(k, s); }, at(24),
         &CTovwinDoc::FirstFreeLeaderKey, &CTovwinDoc::NextLeaderKey, false},
        {"hatch package", &CTovwinDoc::RenumberHatchPackageKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimPackage && Kind(r) == kPackageHatch; }, kCellKey,
         PrimStep::IntoAll,
         [](const CTovwinDoc& d, int k, int s) {
             // Gives the first polygon with the key; returning false ends the walk, so a later
             // duplicate cannot replace it.
             int found = -1;
             PrimWalk(d.Records(), s, d.m_nUsedCells, PrimStep::IntoAll, [&](int i) {
                 if (PrimType(d.Records() + i) == kPrimExtPoly && CellU16(d.Records() + i, kCellKey) == k) found = i;
                 return found < 0;
             });
             return found;
         },
         at(20), &CTovwinDoc::FirstFreeHatchPackageKey, &CTovwinDoc::NextHatchPackageKey, false},
        {"region", &CTovwinDoc::RenumberRegionKeys,
         [](const Cgyz* r) { return PrimType(r) == kPrimExtPoly && Kind(r) == 2; }, 34, PrimStep::IntoAll,
         [](const CTovwinDoc& d, int k, int s) { return d.FindRegionUser(k, s); },
         [](const Cgyz* r) { return PrimType(r) == kPrimImage ? 28 : 22; }, &CTovwinDoc::FirstFreeRegionKey,
         &CTovwinDoc::NextRegionKey, true},
        {"hatch", &CTovwinDoc::RenumberHatchKeys, [](const Cgyz* r) { return PrimType(r) == kPrimExtPoly; }, 28,
         PrimStep::IntoAll, [](const CTovwinDoc& d, int k, int s) { return d.FindHatchByKey(k, s); }, at(18),
         &CTovwinDoc::FirstFreeHatchKey, &CTovwinDoc::NextHatchKey, false, true},
    };
}

// A random drawing of keyed records and partners of every family, some in
// packages, with keys from a small range (so that they collide) or near the
// top of the key range.
std::vector<Cgyz> RandomCells(std::mt19937& rng)
{
    std::vector<Cgyz> cells;
    const bool high = rng() % 4 == 0;
    auto key = [&]() -> int {
        int k = static_cast<int>(rng() % 6);
        // In a high drawing 3, 4 and 5 become 65533, 65534 and 65535, while 0 to 2 stay low. That
        // forces the search for holes, and 0 still yields unlinked records.
        return high && k > 2 ? 65530 + k : k;
    };
    const int n = 5 + static_cast<int>(rng() % 40);
    for (int r = 0; r < n; ++r) {
        Cgyz c = Cell(kPrimLine);
        switch (rng() % 11) {
        case 0: c = Package(static_cast<uint8_t>(rng() % 6), 1, key()); break;
        case 1: c = Keyed(kPrimBlock, key()); break;
        case 2: c = Keyed(kPrimDimension, key()); break;
        case 3: c = Keyed(kPrimLeader, key()); break;
        case 4:
        case 5:
            c = Keyed(kPrimPolyline, key());
            SetCellU8(&c, 16, static_cast<uint8_t>(rng() % 5));
            break;
        case 6:
            c = Keyed(kPrimExtPoly, key());
            SetCellU8(&c, 16, static_cast<uint8_t>(rng() % 3));
            SetCellU16(&c, 34, static_cast<uint16_t>(key()));
            SetCellU16(&c, 28, static_cast<uint16_t>(key()));
            break;
        case 7: c = Keyed(kPrimImage, 0); SetCellU16(&c, 28, static_cast<uint16_t>(key())); break;
        case 8: c = Cell(kPrimOverlay); SetCellU16(&c, 22, static_cast<uint16_t>(key())); break;
        case 9: {
            // A package holding the next records.
            int inner = 1 + static_cast<int>(rng() % 3);
            // The cell count covers the header and its children, so the next inner cells lie
            // inside the package. Header and children are pushed here, and the continue below
            // skips the common push.
            Cgyz p = Package(static_cast<uint8_t>(rng() % 6), 1 + inner, key());
            SetCellU16(&p, 22, static_cast<uint16_t>(key()));
            cells.push_back(p);
            for (int j = 0; j < inner; ++j) {
                Cgyz child = rng() % 2 ? Keyed(kPrimBlock, key()) : Keyed(kPrimDimension, key());
                cells.push_back(child);
            }
            continue;
        }
        default:
            c = Cell(kPrimHatch);
            SetCellU16(&c, 18, static_cast<uint16_t>(key()));
            break;
        }
        cells.push_back(c);
    }
    return cells;
}

TEST(LinkKeys, IndexedRenumberingEqualsThePlainWalkAndSearch)
{
    std::mt19937 rng(46046);
    // A drawing has at most 44 picks of up to 4 cells each, 176 in all, which stays under 200.
    auto indexed = NewDoc(200);
    auto plain = NewDoc(200);
    // Empties the document and puts an end record in the first cell before appending, so nothing
    // of the previous family's result is carried over.
    auto load = [](CTovwinDoc& doc, const std::vector<Cgyz>& cells) {
        doc.m_nUsedCells = 0;
        doc.m_nRecordCount = 0;
        doc.Records()[0] = Cell(kPrimEnd);
        Append(doc, cells);
    };
    int renumbered = 0;
    for (int round = 0; round < 200; ++round) {
        auto cells = RandomCells(rng);
        // Any cell in the first half may be the start, even a child inside a package, so partners
        // ahead of the start are exercised too.
        const int start = static_cast<int>(rng() % (cells.size() / 2 + 1));
        for (const Family& f : Families()) {
            SCOPED_TRACE(testing::Message() << "round " << round << " family " << f.name);
            load(*indexed, cells);
            load(*plain, cells);
            int a = (indexed.get()->*f.renumber)(start);
            int b = PlainRenumber(*plain, f, start);
            ASSERT_EQ(a, b);
            renumbered += a;
            // Equal counts could still hide a key written to the wrong record, so the contents are
            // compared as well.
            ASSERT_EQ(Image(*indexed), Image(*plain));
        }
    }
    EXPECT_GT(renumbered, 200);  // the drawings really hold pairs
}

}  // namespace

TEST(LinkKeyRenumbering, AFreshKeyNeverTakesTheOldKeyOfALaterPackage)
{
    // A reference keyed 900 with its package, then a package keyed 901 that
    // no reference names: the pair must not end up on the orphan.
    auto doc = engine_test::NewDoc();
    // The reference is at cell 0 with its continuation at 1, its package at 2 and the orphan
    // package at 4. A first key of 901 would let the orphan match the reference at 0.
    std::vector<Cgyz> cells = {engine_test::Keyed(kPrimBlock, 900, 2), engine_test::Cell(kKindContinue),
                               engine_test::Package(kPackageBlock, 2, 900), engine_test::Cell(kPrimLine),
                               engine_test::Package(kPackageBlock, 2, 901), engine_test::Cell(kPrimLine)};
    ASSERT_EQ(engine_test::Append(*doc, cells), 0);
    doc->RenumberBlockKeys(0);
    const Cgyz* r = doc->Records();
    // Only the link is checked, not its number: reference and package share a nonzero key, and the
    // orphan has none.
    EXPECT_NE(CellU16(r, kCellKey), 0);
    EXPECT_EQ(CellU16(r, kCellKey), CellU16(r + 2, kCellKey));
    EXPECT_EQ(CellU16(r + 4, kCellKey), 0);
}
