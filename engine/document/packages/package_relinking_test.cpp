/*
 * Checks that after relinking each block reference, curve, dimension and leader has one companion
 * under a nonzero key of its own, and that no companion is left without an owner. Helpers build
 * the owners, some with stale keys, the passes run over a document holding them, and a recursive
 * walk gathers the keys of both sides by family for the pairing check. Other tests compare the
 * combined relinking, which passes over absent families, with the four passes run in turn, and try
 * random mixtures.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/record_census.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

std::vector<Cgyz> RelinkTestCurve(double dx)
{
    std::vector<Cgyz> cells = {Cell(kPrimPolyline, 3)};
    SetCellU8(&cells[0], 16, kPolyCubicSpline);
    SetCellU8(&cells[0], 19, 4);
    // All curves made here share this key, so a drawing with several of them pairs up only if the
    // pass writes a new key to each.
    SetCellU16(&cells[0], kCellKey, 999);  // stale
    for (int i = 0; i < 2; ++i) {
        Cgyz l = Cell(kPrimLine);
        SetCellF64(&l, 16, dx + 10 * i);
        SetCellF64(&l, 32, dx + 10 * (i + 1));
        SetCellF64(&l, 40, 5.0 * (1 - i));
        cells.push_back(l);
    }
    return cells;
}

std::vector<Cgyz> RelinkTestDimension(CTovwinDoc& doc)
{
    DimensionBuilderValues v;
    v.x2 = 100;
    v.ey1 = v.ey2 = -50;
    v.ex2 = 100;
    v.value = 100;
    // The vector is allocated with the room asked for and then cut to the cells MakeDimension
    // reports, so that no unused cells follow the dimension into the records.
    std::vector<Cgyz> cells(static_cast<std::size_t>(CTovwinDoc::DimensionRecordRoom(v)));
    cells.resize(static_cast<std::size_t>(doc.MakeDimension(cells.data(), static_cast<int>(cells.size()), v)));
    SetCellU16(cells.data(), kCellDimKey, 777);  // stale
    return cells;
}

std::vector<Cgyz> RelinkTestLeader(CTovwinDoc& doc)
{
    const double xs[2] = {0, 10}, ys[2] = {0, 10};
    std::vector<Cgyz> cells(12);
    cells.resize(static_cast<std::size_t>(
        doc.MakeLeader(cells.data(), 12, 0, 0, 1, 0, 2, xs, ys, nullptr, nullptr, 3, 1, 10, 10, 0, 0, "L")));
    return cells;
}

void RelinkTestDefineBlock(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

// Owners and companions by family, walked into every package: for each
// family the keys of the owners and of the companions, with their counts.
struct RelinkCensus {
    // Each map leads from a key to the number of records carrying it, so a key used twice shows as
    // a count of 2, and size() gives the number of distinct keys, not of records.
    std::map<int, int> owners[4], companions[4];  // 0 block, 1 curve, 2 dimension, 3 leader
    int packages = 0;
    bool countsMatch = true;
};

void RelinkTestWalk(const Cgyz* a, int from, int to, RelinkCensus& c)
{
    for (int i = from; i < to;) {
        const Cgyz* r = a + i;
        const uint8_t t = PrimType(r);
        if (t == kPrimEnd) break;
        // Types from kCellFirstKind up are stepped over one cell at a time; a cell count is read
        // only for those below it.
        const int n = t >= kCellFirstKind ? 1 : PrimCellCount(r);
        // Blocks and curves keep their key in kCellKey, dimensions and leaders in kCellDimKey,
        // while the companions of all four families keep it in kCellKey. Reading the wrong field
        // would make a good pair look broken.
        if (t == kPrimBlock) ++c.owners[0][CellU16(r, kCellKey)];
        if (t == kPrimPolyline && CellU8(r, 16) >= 2 && CellU8(r, 16) <= 4) ++c.owners[1][CellU16(r, kCellKey)];
        if (t == kPrimPolyline && CellU8(r, 16) == kPolyGenerated) ++c.companions[1][CellU16(r, kCellKey)];
        if (t == kPrimDimension) ++c.owners[2][CellU16(r, kCellDimKey)];
        if (t == kPrimLeader) ++c.owners[3][CellU16(r, kCellDimKey)];
        if (t == kPrimPackage) {
            ++c.packages;
            const int kind = CellU8(r, 16);
            if (kind == kPackageBlock) ++c.companions[0][CellU16(r, kCellKey)];
            if (kind == kPackageDimension) ++c.companions[2][CellU16(r, kCellKey)];
            if (kind == kPackageLeader) ++c.companions[3][CellU16(r, kCellKey)];
            // A package at 10 counting 5 cells ends at 15; if its container ends at 14 the counts
            // disagree, as they would if an inner package grew and the outer one did not.
            if (i + n > to) c.countsMatch = false;
            // Starts behind the package's own cell, or the walk would meet the same package again
            // without end. The step below then passes over what was walked here, so nothing is
            // counted twice.
            RelinkTestWalk(a, i + 1, i + n, c);
        }
        i += n;
    }
}

RelinkCensus RelinkTestCount(const CTovwinDoc& doc)
{
    RelinkCensus c;
    RelinkTestWalk(doc.Records(), 0, doc.m_nUsedCells, c);
    return c;
}

// Every owner has exactly one companion under its key, every key once.
void RelinkTestExpectPaired(const RelinkCensus& c, int family)
{
    // A family with neither owners nor companions passes unchecked, so tests that need it present
    // also check its number of keys.
    for (const auto& [key, n] : c.owners[family]) {
        EXPECT_NE(key, 0) << family;
        EXPECT_EQ(n, 1) << family << " key " << key;
        const auto it = c.companions[family].find(key);
        EXPECT_TRUE(it != c.companions[family].end() && it->second == 1) << family << " key " << key;
    }
    // The loop above starts from the owners and cannot see an old package that none of them refers
    // to; this one finds it.
    for (const auto& [key, n] : c.companions[family]) EXPECT_TRUE(c.owners[family].count(key)) << family << " " << key;
}

TEST(PackageRelinking, StaleBlockKeysGetOnePackageEachWithUniqueKeys)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz line{};
    doc->MakeLine(&line, 0, 0, 10, 0, 0, 0);
    RelinkTestDefineBlock(*doc, "B", {line});
    for (int i = 0; i < 3; ++i) {
        const int ref = doc->AddBlockReference("B", i * 20.0, 0, 0, 1, 1, 0);
        ASSERT_GE(ref, 0);
    }
    // Leaves the three references bare, so that the packages counted later are ones the pass made.
    doc->UnlinkBlocks(0);
    doc->CompactRecords();
    // Stale keys, all the same, and no packages.
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
        if (PrimType(doc->Records() + i) == kPrimBlock) SetCellU16(doc->m_Records.data() + i, kCellKey, 5);
    doc->RelinkBlockPackages(0);
    doc->CompactRecords();
    const RelinkCensus c = RelinkTestCount(*doc);
    EXPECT_EQ(c.owners[0].size(), 3u);
    RelinkTestExpectPaired(c, 0);
    // Twice: the same number of packages.
    doc->RelinkBlockPackages(0);
    doc->CompactRecords();
    // The pass unlinks first; packages kept from the first run would bring the number from 3 to 6.
    EXPECT_EQ(RelinkTestCount(*doc).packages, c.packages);
}

TEST(PackageRelinking, BlockPackagesGetTheCompanionsOfWhatTheyHold)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    std::vector<Cgyz> def = RelinkTestCurve(0);
    for (const auto& c : RelinkTestDimension(*doc)) def.push_back(c);
    for (const auto& c : RelinkTestLeader(*doc)) def.push_back(c);
    for (const auto& c : RelinkTestCurve(50)) def.push_back(c);
    RelinkTestDefineBlock(*doc, "Inner", def);
    ASSERT_GE(doc->AddBlockReference("Inner", 0, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(doc->AddBlockReference("Inner", 100, 0, 0, 1, 1, 0), 0);
    Append(*doc, RelinkTestCurve(200));
    Append(*doc, RelinkTestDimension(*doc));
    doc->RelinkAllPackages();
    RelinkCensus c = RelinkTestCount(*doc);
    EXPECT_EQ(c.owners[1].size(), 5u);  // two in each package, one outside
    // One dimension in each of the two packages and one outside make 3; one leader in each package
    // makes 2. Both packages come from the same definition, so the distinct keys show that
    // numbering goes on from one package to the next.
    EXPECT_EQ(c.owners[2].size(), 3u);
    EXPECT_EQ(c.owners[3].size(), 2u);
    EXPECT_TRUE(c.countsMatch);
    for (int family = 0; family < 4; ++family) RelinkTestExpectPaired(c, family);
    const int packages = c.packages;
    doc->RelinkAllPackages();
    c = RelinkTestCount(*doc);
    EXPECT_EQ(c.packages, packages);
    for (int family = 0; family < 4; ++family) RelinkTestExpectPaired(c, family);
}

// The drawings of the relinking's equivalence: what the block definition
// "D" holds, what lies outside, and a deleted line among them.
struct RelinkTestMix {
    const char* name;
    // The cells of a definition are not in the records. These three get there only through the
    // package of a reference, so without one the passes find none of them.
    bool curveInBlock, dimensionInBlock, leaderInBlock;
    // The rows of the table below fill the fields by position and all the flags are bool, so a new
    // order here would change the drawings without a complaint from the compiler.
    bool reference, curveOutside, dimensionOutside, leaderOutside;
};

std::unique_ptr<CTovwinDoc> RelinkTestMixDoc(const RelinkTestMix& m)
{
    auto doc = NewDoc();
    if (!doc) return doc;
    Cgyz line{};
    doc->MakeLine(&line, 0, 0, 10, 0, 0, 0);
    std::vector<Cgyz> def = {line};
    if (m.curveInBlock)
        for (const auto& c : RelinkTestCurve(0)) def.push_back(c);
    if (m.dimensionInBlock)
        for (const auto& c : RelinkTestDimension(*doc)) def.push_back(c);
    if (m.leaderInBlock)
        for (const auto& c : RelinkTestLeader(*doc)) def.push_back(c);
    // EXPECT and not ASSERT, as the latter needs a function that returns void.
    EXPECT_TRUE(engine_test::DefineBlock(*doc, "D", def));
    Append(*doc, {line});
    Cgyz gone = line;
    // Gives the compaction something to remove even in the drawing of lines only, where no pass
    // runs.
    SetCellU8(&gone, kCellType, kPrimDeleted);
    Append(*doc, {gone});
    if (m.reference) doc->AddBlockReference("D", 50, 0, 0, 1, 1, 0);
    if (m.curveOutside) Append(*doc, RelinkTestCurve(200));
    if (m.dimensionOutside) Append(*doc, RelinkTestDimension(*doc));
    if (m.leaderOutside) Append(*doc, RelinkTestLeader(*doc));
    Append(*doc, {line});
    return doc;
}

// Passing over a family the records hold nothing of (and the compaction
// behind it) leaves the records as every pass in turn leaves them.
TEST(PackageRelinking, AllPackagesAsEveryPassInTurnWhateverTheDrawingHolds)
{
    // The rows with an owner only inside the block exercise the recount after the block pass: a
    // census kept from before it could miss what the new packages hold.
    const RelinkTestMix mixes[] = {
        {"lines only", false, false, false, false, false, false, false},
        {"a plain block", false, false, false, true, false, false, false},
        {"a leader only inside the block", false, false, true, true, false, false, false},
        {"a curve only inside the block", true, false, false, true, false, false, false},
        {"a dimension only inside the block", false, true, false, true, false, false, false},
        {"a definition nobody uses", true, true, true, false, false, false, false},
        {"a curve outside", false, false, false, false, true, false, false},
        {"a dimension and a leader outside", false, false, false, false, false, true, true},
        {"everything", true, true, true, true, true, true, true},
    };
    for (const RelinkTestMix& m : mixes) {
        auto all = RelinkTestMixDoc(m), each = RelinkTestMixDoc(m);
        ASSERT_TRUE(all && each) << m.name;
        all->RelinkAllPackages();
        each->RelinkBlockPackages(0);
        each->CompactRecords();
        each->RelinkCurveApproximations(0);
        each->CompactRecords();
        each->RelinkDimensionPackages(0);
        each->CompactRecords();
        each->RelinkLeaderPackages(0);
        each->CompactRecords();
        EXPECT_EQ(record_dump(*all), record_dump(*each)) << m.name;
        EXPECT_EQ(all->m_nUsedCells, each->m_nUsedCells) << m.name;
        EXPECT_EQ(all->m_nRecordCount, each->m_nRecordCount) << m.name;
        EXPECT_EQ(all->m_nSelected, each->m_nSelected) << m.name;
        // The deleted line went in every drawing.
        for (int i = 0; i < all->m_nUsedCells; i += PrimCellCount(all->Records() + i))
            EXPECT_NE(PrimType(all->Records() + i), kPrimDeleted) << m.name << " at " << i;
        // Handed the census of a compaction as the open does, the relinking
        // leaves the same records and hands on the census of what it left.
        auto handed = RelinkTestMixDoc(m);
        ASSERT_TRUE(handed) << m.name;
        RecordCensus census;
        // The compaction must come before the hand-over: with a census handed in, a family passed
        // over brings no compaction, so in the drawing of lines only the deleted line would stay.
        handed->CompactRecordsCounting(census);
        handed->HandOverCensus(census);
        handed->RelinkAllPackages();
        EXPECT_EQ(record_dump(*handed), record_dump(*each)) << m.name;
        EXPECT_EQ(handed->m_nUsedCells, each->m_nUsedCells) << m.name;
        EXPECT_EQ(handed->m_nRecordCount, each->m_nRecordCount) << m.name;
        ASSERT_TRUE(handed->TakeHandedCensus(census)) << m.name;
        const RecordCensus left = TakeRecordCensus(each->Records(), each->m_nUsedCells);
        EXPECT_EQ(census.types, left.types) << m.name;
        EXPECT_EQ(census.packageKinds, left.packageKinds) << m.name;
        EXPECT_EQ(census.curvePolylines, left.curvePolylines) << m.name;
    }
    // Without one it hands none on.
    auto plain = RelinkTestMixDoc(mixes[8]);
    ASSERT_TRUE(plain);
    // This drawing holds all four families, so every pass runs and recounts, and still no census
    // is handed on because none was handed in.
    plain->RelinkAllPackages();
    RecordCensus none;
    EXPECT_FALSE(plain->TakeHandedCensus(none));
}

TEST(PackageRelinking, DimensionWithoutItsPointsIsDroppedOthersStayUnlinked)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz broken = Cell(kPrimDimension);
    // Kind 1 needs a kKindDimLine cell, which this lone header lacks, so the record is dropped
    // instead of staying unlinked.
    SetCellU8(&broken, 16, 1);
    SetCellU16(&broken, kCellDimKey, 3);
    const int at = Append(*doc, {broken});
    Cgyz odd = Cell(kPrimDimension);  // a kind without geometry: an empty package
    SetCellU8(&odd, 16, 9);
    const int other = Append(*doc, {odd});
    doc->RelinkDimensionPackages(0);
    EXPECT_EQ(PrimType(doc->Records() + at), kPrimDeleted);
    EXPECT_EQ(PrimType(doc->Records() + other), kPrimDimension);
    // A failed expansion would have written 0 here, so a nonzero key shows that a package was
    // linked.
    EXPECT_NE(CellU16(doc->Records() + other, kCellDimKey), 0);
}

TEST(PackageRelinking, SingleReferenceRelinkRunsThePassesInsideItsPackage)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    std::vector<Cgyz> def = RelinkTestCurve(0);
    for (const auto& c : RelinkTestLeader(*doc)) def.push_back(c);
    RelinkTestDefineBlock(*doc, "C", def);
    const int ref = doc->AddBlockReference("C", 0, 0, 0, 1, 1, 0);
    ASSERT_GE(ref, 0);
    doc->UnlinkBlocks(0);
    doc->CompactRecords();
    ASSERT_GE(doc->RelinkBlockReference(0), 0);
    const RelinkCensus c = RelinkTestCount(*doc);
    RelinkTestExpectPaired(c, 1);
    RelinkTestExpectPaired(c, 3);
    // The pairing check alone would also pass with no curve and no leader in the package.
    EXPECT_EQ(c.owners[1].size(), 1u);
    EXPECT_EQ(c.owners[3].size(), 1u);
}

TEST(PackageRelinking, RandomDrawingsEndWithEveryOwnerPairedOnce)
{
    // The fixed seed gives the same drawings on each run, so a failing round can be repeated.
    std::mt19937 rng(78);
    for (int round = 0; round < 200; ++round) {
        auto doc = NewDoc();
        ASSERT_TRUE(doc);
        Cgyz line{};
        doc->MakeLine(&line, 0, 0, 10, 0, 0, 0);
        RelinkTestDefineBlock(*doc, "B", {line});
        const int ref = doc->AddBlockReference("B", 0, 0, 0, 1, 1, 0);
        const int refCells = PrimCellCount(doc->Records() + ref);
        // Copied while the record is whole. The original is marked deleted before the compaction,
        // since its position no longer holds afterwards, and each round then starts from empty
        // records.
        const std::vector<Cgyz> refRec(doc->Records() + ref, doc->Records() + ref + refCells);
        doc->UnlinkBlocks(0);
        SetCellU8(doc->m_Records.data() + ref, kCellType, kPrimDeleted);
        doc->CompactRecords();
        ASSERT_EQ(doc->m_nUsedCells, 0);
        // Owners (with stale keys), stale companions and plain or block
        // packages holding owners, in random order.
        auto owner = [&](int pick) -> std::vector<Cgyz> {
            switch (pick) {
            case 0: return RelinkTestCurve(rng() % 100);
            case 1: return RelinkTestDimension(*doc);
            case 2: return RelinkTestLeader(*doc);
            default: {
                auto r = refRec;
                SetCellU16(r.data(), kCellKey, static_cast<uint16_t>(rng() % 4));
                return r;
            }
            }
        };
        const int records = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < records; ++k) {
            const int what = static_cast<int>(rng() % 6);
            if (what < 4) {
                Append(*doc, owner(what));
            } else if (what == 4) {
                // A package of a single cell, put in without an owner; if it outlived the passes
                // under a key no owner has, the pairing check would report it.
                Append(*doc, {engine_test::Package(static_cast<uint8_t>(rng() % 2 ? kPackageDimension : kPackageBlock), 1,
                                                   static_cast<int>(rng() % 4))});
            } else {
                std::vector<Cgyz> pkg = {engine_test::Package(rng() % 2 ? kPackagePlain : kPackageBlock, 1)};
                const int inside = 1 + static_cast<int>(rng() % 3);
                for (int m = 0; m < inside; ++m) {
                    const auto o = owner(static_cast<int>(rng() % 4));
                    pkg.insert(pkg.end(), o.begin(), o.end());
                }
                // The count stood at 1 until the contents were known; appended like that, a walk
                // would take the contents for records beside the package.
                PrimSetCellCount(pkg.data(), static_cast<int>(pkg.size()));
                Append(*doc, pkg);
            }
        }
        doc->RelinkAllPackages();
        const RelinkCensus c = RelinkTestCount(*doc);
        EXPECT_TRUE(c.countsMatch) << round;
        for (int family = 0; family < 4; ++family) RelinkTestExpectPaired(c, family);
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
}

}  // namespace
