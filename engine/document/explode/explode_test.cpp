/*
 * Checks what the explode passes leave in a document and in its block definitions. The cases build
 * small records, run the passes with a chosen mode and option bits, then count head types or read
 * single bytes of the result. ExplodeComplexRecords and ExplodeBlockDefinitions repeat their
 * passes and can be checked at once, while ExplodeRecords and ExplodeInBlockDefinition run one
 * pass, raise a counter and are followed by a compacting call before the cells are counted. Two
 * cases reach the explode only through saving a document. The symbol and overlay caches are shared
 * through theApp, so the fixture empties them after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/explode/explode_rules.h"
#include "engine/document/record_test_support.h"
#include "engine/records/record_walk.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// How many heads of the type the cells hold, packages entered.
int ExplodeCount(const Cgyz* cells, int used, uint8_t type)
{
    // The callback returns true for every head, so the walk goes through to the end and a record
    // inside a nested package counts like one at the top level.
    int n = 0;
    PrimWalk(cells, 0, used, PrimStep::IntoAll, [&](int i) {
        n += PrimType(cells + i) == type;
        return true;
    });
    return n;
}
int ExplodeCount(const CTovwinDoc& doc, uint8_t type) { return ExplodeCount(doc.Records(), doc.m_nUsedCells, type); }

DimensionBuilderValues ExplodeDimensionValues()
{
    // Only the second x and the shown value differ from the defaults, so every test that uses this
    // gets the same dimension.
    DimensionBuilderValues v;
    v.x2 = 100;
    v.value = 100;
    return v;
}

std::vector<Cgyz> ExplodeLeader(CTovwinDoc& doc, int style)
{
    // A leader of two points, from (0, 0) to (20, 20). The 24 cells are only room: the vector is
    // cut to the count MakeLeader returns, so Append takes no unused cells.
    const double xs[2] = {0, 20}, ys[2] = {0, 20};
    std::vector<Cgyz> cells(24);
    const int n = doc.MakeLeader(cells.data(), 24, 0, 0, style, 0, 2, xs, ys, nullptr, nullptr, 3, 1, 20, 20, 0, 0,
                                 "AB");
    cells.resize(static_cast<std::size_t>(n));
    return cells;
}

void ExplodeDefine(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // without the definition.
    ASSERT_TRUE(engine_test::DefineBlock(doc, name, cells));
}

std::vector<Cgyz> ExplodeRef(CTovwinDoc& doc, const char* name)
{
    // Builds the reference without adding it to the document, so the cells can serve as the body
    // of a definition, even one that names itself.
    std::vector<Cgyz> c = {Cell(kPrimBlock, 2), Cell(kKindContinue)};
    SetCellF64(&c[0], 104, 1);
    SetCellF64(&c[0], 112, 1);
    SetCellU8(&c[0], kCellLineType, 1);
    SetCellU8(&c[0], kCellWidth, 1);
    doc.SetRecordLongName(c.data(), name);
    return c;
}

class Explode : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The caches belong to the application and outlive the documents. A drawing read by one
        // test would otherwise still be there for the next.
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
    }
    platform::test::ScratchFolder dir_;
};

TEST_F(Explode, ASymbolHoldingADimensionLeavesNeitherAfterAFewPasses)
{
    // Bits 0x3 choose symbols and dimensions. The dimension comes to light only when the symbol
    // has been expanded, so both counts reach 0 only if a later pass looks at what an earlier one
    // brought in.
    const std::string file = dir_.path() + "dim.gyz";
    {
        // The part is saved to disk first, because the symbol added below names its drawing by
        // file path.
        auto part = NewDoc();
        part->m_bEmbedFiles = 0;
        ASSERT_GE(part->AddDimension(ExplodeDimensionValues(), 1), 0);
        ASSERT_EQ(part->OnSaveDocument(file.c_str()), 1);
    }
    auto doc = NewDoc();
    ASSERT_GE(doc->AddSymbol(nullptr, platform::to_stored_path(file).c_str(), 0, 0, 0, 100, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    ASSERT_EQ(doc->ExplodeComplexRecords(0, 0x3), 1);
    EXPECT_EQ(ExplodeCount(*doc, kPrimSymbol), 0);
    EXPECT_EQ(ExplodeCount(*doc, kPrimDimension), 0);
    // The dimension's lines came, placed at the symbol's point.
    EXPECT_GT(ExplodeCount(*doc, kPrimLine), 0);
    PrimWalk(doc->Records(), 0, doc->m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        if (PrimType(doc->Records() + i) == kPrimLine) { EXPECT_GE(CellF64(doc->Records() + i, 16), 100.0); }
        return true;
    });
}

TEST_F(Explode, OldArchivesMapPointKindsAndTakeOnlyTheirLeaderStyles)
{
    // The option bits are 0 here, so whatever changes is due to the mode alone. Mode 0 is the
    // control: its points keep their kinds and both leaders stay.
    for (int mode : {0, 1, 2, 10}) {
        auto doc = NewDoc();
        // Kinds 10, 11 and 12 are the ones the old modes map, to 4, 5 and 9. Kind 3 shows that
        // other kinds pass through unchanged.
        for (int kind : {10, 11, 12, 3}) {
            const int at = doc->AddPoint(0, 0, 0, kind);
            ASSERT_GE(at, 0);
        }
        Append(*doc, ExplodeLeader(*doc, 14));
        Append(*doc, ExplodeLeader(*doc, 3));
        doc->ExplodeComplexRecords(mode, 0);
        std::vector<int> kinds;
        // Steps over whole records at the top level, which is enough because the points were added
        // there. Their order is kept, so the kinds can be compared as a list.
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
            if (PrimType(doc->Records() + i) == kPrimPoint) kinds.push_back(CellU8(doc->Records() + i, 32));
        const bool old = mode == 1 || mode == 2 || mode == 10;
        EXPECT_EQ(kinds, old ? (std::vector<int>{4, 5, 9, 3}) : (std::vector<int>{10, 11, 12, 3})) << mode;
        // Modes 1 and 10 explode leaders of styles 13 to 15 whatever the bits.
        EXPECT_EQ(ExplodeCount(*doc, kPrimLeader), (mode == 1 || mode == 10) ? 1 : 2) << mode;
    }
    // With bit 0x4 every leader goes in the other modes.
    auto doc = NewDoc();
    // Style 3 lies outside the styles 13 to 15 that a mode can take by itself, so in mode 3 only
    // the bit can have chosen this leader.
    Append(*doc, ExplodeLeader(*doc, 3));
    doc->ExplodeComplexRecords(3, 0x4);
    EXPECT_EQ(ExplodeCount(*doc, kPrimLeader), 0);
    EXPECT_GT(ExplodeCount(*doc, kPrimPolyline), 0);
}

TEST_F(Explode, AnEllipseBecomesOnePolylineInsideAPackageToo)
{
    // One ellipse stands alone and one lies in a package of 3 cells, the head and the two ellipse
    // cells. Each must give exactly one polyline, hence the count of 2.
    auto doc = NewDoc();
    ASSERT_GE(doc->AddEllipse(0, 0, 20, 10, 0, 0, 0), 0);
    std::vector<Cgyz> e(2);
    doc->MakeEllipse(e.data(), 50, 0, 20, 10, 30, 0, 0);
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 3)};
    pkg.insert(pkg.end(), e.begin(), e.end());
    SetCellU8(&pkg[0], kCellLineType, 1);
    SetCellU8(&pkg[0], kCellWidth, 1);
    const int p = Append(*doc, pkg);
    ASSERT_EQ(doc->ExplodeComplexRecords(3, 0x8), 1);
    EXPECT_EQ(ExplodeCount(*doc, kPrimEllipse), 0);
    EXPECT_EQ(ExplodeCount(*doc, kPrimPolyline), 2);
    // The package's ellipse was replaced inside it.
    int packages = 0;
    // Goes by the top-level counts, so the loose polyline is passed over and only the package is
    // examined. Its count must be one head plus the new polyline: a count left at 3 would fail
    // here and send the walk into the middle of the replacement.
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i)) {
        const Cgyz* rec = doc->Records() + i;
        if (PrimType(rec) != kPrimPackage) continue;
        ++packages;
        EXPECT_EQ(PrimType(rec + 1), kPrimPolyline);
        EXPECT_EQ(PrimCellCount(rec), 1 + PrimCellCount(rec + 1));
    }
    EXPECT_EQ(packages, 1);
    (void)p;
}

// Thousands of packages, some nested, some too full to take their
// replacement, with ellipses between them: the rounds give the same cells
// whether replacements inside packages go into the gap behind the package
// or move the whole array.
TEST_F(Explode, ManyPackagesExplodeAsWhenEveryInsertMovedTheArray)
{
    // The two sample records are built once and then copied by value. The document that makes them
    // is needed only for its builder methods.
    std::vector<Cgyz> ellipse(2), line(1);
    {
        auto maker = NewDoc();
        maker->MakeEllipse(ellipse.data(), 50, 0, 20, 10, 30, 0, 0);
        maker->MakeLine(line.data(), 0, 0, 10, 0, 0, 0);
    }
    std::vector<Cgyz> cells;
    auto package = [&](int lines, bool nested) {
        // The head is remembered as an index, since the vector may move as it grows. Its count is
        // written last, when the contents are known.
        const std::size_t head = cells.size();
        cells.push_back(engine_test::Package(kPackagePlain, 1));
        for (int k = 0; k < lines; ++k) cells.push_back(line[0]);
        if (nested) {
            // The inner package has 4 cells: head, ellipse of two, line. With one line before it
            // and an ellipse behind it, the outer package of p = 0 has 1 + 1 + 4 + 2 = 8 cells.
            const std::size_t inner = cells.size();
            cells.push_back(engine_test::Package(kPackagePlain, 1));
            cells.insert(cells.end(), ellipse.begin(), ellipse.end());
            cells.push_back(line[0]);
            PrimSetCellCount(&cells[inner], static_cast<int>(cells.size() - inner));
        }
        cells.insert(cells.end(), ellipse.begin(), ellipse.end());
        PrimSetCellCount(&cells[head], static_cast<int>(cells.size() - head));
    };
    // Packages hold 1 to 7 lines, every fifth has a nested package, and every eleventh is followed
    // by a loose ellipse. Replacements inside and outside packages therefore alternate through the
    // array.
    for (int p = 0; p < 1200; ++p) {
        package(1 + p % 7, p % 5 == 0);
        if (p % 11 == 0) cells.insert(cells.end(), ellipse.begin(), ellipse.end());
        // This package has 65526 lines, so it counts 1 + 65526 + 2 = 65529 cells, just under the
        // limit before its ellipse is replaced.
        if (p == 600) package(explode::kPackageLimit - 8, false);  // no room for its replacement
    }
    // The insert mode is a global switch, so it is put back to false before the result is
    // returned. EXPECT is used because the lambda returns a document, and a failed ASSERT could
    // not return from it.
    auto run = [&](bool plain, int bits) {
        explode::SetPlainInserts(plain);
        auto doc = NewDoc(static_cast<int>(cells.size()) * 4);
        Append(*doc, cells);
        EXPECT_EQ(doc->ExplodeComplexRecords(3, bits), 1);
        explode::SetPlainInserts(false);
        return doc;
    };
    // The first round takes ellipses alone. The second adds symbols, dimensions, leaders, coded
    // texts, run texts, text polygons and image hatches, but leaves out polygons, block references
    // and overlays.
    for (const int bits : {0x8, 0x1E80F}) {
        auto plain = run(true, bits);
        auto gap = run(false, bits);
        EXPECT_EQ(ExplodeCount(*gap, kPrimEllipse), 0);
        // An ASSERT, because the comparison of bytes below uses this count for both arrays.
        ASSERT_EQ(gap->m_nUsedCells, plain->m_nUsedCells);
        EXPECT_EQ(gap->m_nRecordCount, plain->m_nRecordCount);
        // One cell more than the used ones is compared, so the cell that closes the array must
        // agree too.
        EXPECT_EQ(std::memcmp(gap->Records(), plain->Records(), sizeof(Cgyz) * (gap->m_nUsedCells + 1)), 0);
    }
}

TEST_F(Explode, APolygonWithoutPackageHandsItsFillToItsPolylines)
{
    auto doc = NewDoc();
    // The first and last points are the same, which closes the square: five points give five
    // cells. The sixth cell of the vector is spare and is not copied into the polygon.
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    std::vector<Cgyz> poly(6);
    ASSERT_EQ(doc->MakePolyline(poly.data(), 5, xs, ys, 0, 1, 0, 0, 0), 5);
    std::vector<Cgyz> ext = {Cell(kPrimExtPoly, 6)};
    ext.insert(ext.end(), poly.begin(), poly.begin() + 5);
    // Bit 0x04 of byte 17 and the value 7 in byte 18 are the fill marks that must reappear in the
    // polyline. Without them the fill would be lost together with the polygon's head.
    SetCellU8(&ext[0], 17, 0x05);
    SetCellU8(&ext[0], 18, 7);
    SetCellU8(&ext[0], kCellLineType, 1);
    SetCellU8(&ext[0], kCellWidth, 1);
    Append(*doc, ext);
    ASSERT_EQ(doc->ExplodeComplexRecords(3, 0x10), 1);
    EXPECT_EQ(ExplodeCount(*doc, kPrimExtPoly), 0);
    ASSERT_EQ(PrimType(doc->Records()), kPrimPolyline);
    EXPECT_EQ(CellU8(doc->Records(), 17) & 0x04, 0x04);
    EXPECT_EQ(CellU8(doc->Records(), 18), 7);
}

TEST_F(Explode, ImageHatchesGoWithTheirPackagesAndThePolygonsLoseTheirKeys)
{
    auto doc = NewDoc();
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    std::vector<Cgyz> poly(6);
    doc->MakePolyline(poly.data(), 5, xs, ys, 0, 1, 0, 0, 0);
    std::vector<Cgyz> ext = {Cell(kPrimExtPoly, 6)};
    ext.insert(ext.end(), poly.begin(), poly.begin() + 5);
    // Two numbers tie the three records together: key 4 leads from the polygon to its hatch
    // package, and key 9 at byte 28 leads to the hatch, which holds 9 at byte 18.
    SetCellU16(&ext[0], kCellKey, 4);
    SetCellU16(&ext[0], 28, 9);
    Append(*doc, ext);
    std::vector<Cgyz> hatch = {Cell(kPrimHatch, 2), Cell(kKindContinue)};
    SetCellU8(&hatch[0], 16, 3);
    SetCellU16(&hatch[0], 18, 9);
    SetCellF64(&hatch[0], 96, 10);
    SetCellF64(&hatch[0], 104, 10);
    Append(*doc, hatch);
    Append(*doc, {engine_test::Package(kPackageHatch, 2, 4), Cell(kPrimLine)});
    int counter = 0;
    // A single pass. The hatch and its package both go, yet the counter rises by 1 only.
    ASSERT_EQ(doc->ExplodeRecords(counter, 3, 0x10000), 1);
    EXPECT_EQ(counter, 1);
    // Compacting comes before the counts, so that records the pass gave up are no longer in the
    // array.
    doc->CompactRecords();
    EXPECT_EQ(ExplodeCount(*doc, kPrimHatch), 0);
    EXPECT_EQ(ExplodeCount(*doc, kPrimPackage), 0);
    ASSERT_EQ(PrimType(doc->Records()), kPrimExtPoly);
    // The polygon itself stays, but both links must be 0, or they would name a hatch and a package
    // that are gone.
    EXPECT_EQ(CellU16(doc->Records(), kCellKey), 0);
    EXPECT_EQ(CellU16(doc->Records(), 28), 0);
}

TEST_F(Explode, DefinitionsExplodeOneLevelPerPassAndEndlessChainsStop)
{
    auto doc = NewDoc();
    std::vector<Cgyz> dim(40);
    const int n = doc->MakeDimension(dim.data(), 40, ExplodeDimensionValues());
    ASSERT_GT(n, 0);
    dim.resize(static_cast<std::size_t>(n));
    ExplodeDefine(*doc, "Inner", dim);
    ExplodeDefine(*doc, "Outer", ExplodeRef(*doc, "Inner"));
    int counter = 0;
    BlockDefinition* outer = doc->GetBlockDefinition("Outer");
    ASSERT_TRUE(outer);
    // The bits 0x402 choose block references and dimensions. The first pass replaces the reference
    // by Inner's dimension but does not explode that dimension as well, so one is still counted.
    ASSERT_EQ(doc->ExplodeInBlockDefinition(*outer, counter, 0, 0x402), 1);
    EXPECT_EQ(counter, 1);
    doc->CompactBlockRecords(*outer);
    EXPECT_EQ(ExplodeCount(outer->Records(), outer->Used(), kPrimDimension), 1);
    counter = 0;
    ASSERT_EQ(doc->ExplodeInBlockDefinition(*outer, counter, 0, 0x402), 1);
    EXPECT_EQ(counter, 1);  // the dimension the reference brought
    doc->CompactBlockRecords(*outer);
    EXPECT_EQ(ExplodeCount(outer->Records(), outer->Used(), kPrimDimension), 0);
    counter = 0;
    // With nothing left to explode a pass still returns 1. The counter staying at 0 is what tells
    // that the work is done.
    ASSERT_EQ(doc->ExplodeInBlockDefinition(*outer, counter, 0, 0x402), 1);
    EXPECT_EQ(counter, 0);

    // A definition holding itself: every pass replaces the reference by
    // another; the loop stops after 21 passes.
    ExplodeDefine(*doc, "Loop", ExplodeRef(*doc, "Loop"));
    // Reaching the limit is no failure: the result is 1 and the definition is still there.
    EXPECT_EQ(doc->ExplodeBlockDefinitions(0, 0x400), 1);
    EXPECT_NE(doc->FindBlockDefinition("Loop"), -1);
}

TEST_F(Explode, AFailedExplodeFailsTheSaveAndWritesNothing)
{
    const std::string file = dir_.path() + "sym.gyz";
    {
        auto part = NewDoc();
        part->m_bEmbedFiles = 0;
        part->AddLine(0, 0, 10, 0, 0, 0);
        ASSERT_EQ(part->OnSaveDocument(file.c_str()), 1);
    }
    bool failedOnce = false;
    // Each round lets a different allocation fail, so the failure moves step by step through the
    // save. Every round has its own target name, so a file written by an earlier round cannot
    // spoil the check.
    for (long nth = 1; nth < 120; ++nth) {
        auto doc = NewDoc(40);
        for (int k = 0; k < 5; ++k)
            ASSERT_GE(doc->AddSymbol(nullptr, platform::to_stored_path(file).c_str(), 0, 0, 0, k, 0, 0, 1, 1, 1, 0, 0, 0), 0);
        const std::string target = dir_.path() + "out" + std::to_string(nth) + ".gyw";
        int ok = 0;
        {
            // The failing allocator lives only in this block. The checks below need memory of
            // their own.
            engine_test::FailingAllocation fail(nth, true);
            ok = doc->OnSaveDocument(target.c_str());
        }
        // The save got through, either before the chosen allocation was reached or in spite of it.
        // Then the file must exist.
        if (ok) {
            EXPECT_TRUE(std::filesystem::exists(target));
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(target)) << nth;
        EXPECT_NE(doc->m_nLastError, 0) << nth;
        failedOnce = failedOnce || doc->m_nLastError == 0x20002;
    }
    // Guards the test itself: if no round had failed with this error, the loop could pass without
    // having tried a failed explode.
    EXPECT_TRUE(failedOnce);
}


TEST_F(Explode, AVersionOneArchiveHoldsExplodedSymbolsAndDimensionsButKeepsBlockReferences)
{
    ScopedEngineSettings settings;
    const std::string file = dir_.path() + "part.gyz";
    {
        auto part = NewDoc();
        part->m_bEmbedFiles = 0;
        part->AddLine(0, 0, 10, 0, 0, 0);
        ASSERT_EQ(part->OnSaveDocument(file.c_str()), 1);
    }
    auto doc = NewDoc();
    // The lambda runs at once and gives the one line cell that makes up the definition.
    ExplodeDefine(*doc, "B", {[&] {
                      Cgyz c = {};
                      doc->MakeLine(&c, 0, 0, 5, 5, 0, 0);
                      return c;
                  }()});
    ASSERT_GE(doc->AddBlockReference("B", 1, 1, 0, 1, 1, 0), 0);
    ASSERT_GE(doc->AddDimension(ExplodeDimensionValues(), 1), 0);
    ASSERT_GE(doc->AddSymbol(nullptr, platform::to_stored_path(file).c_str(), 0, 0, 0, 50, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    // The save version is an application-wide setting. It is 1 only during the save and 0 again
    // before the file is read back.
    engineSettings.m_nSaveVersion = 1;
    const std::string target = dir_.path() + "old.gyz";
    ASSERT_EQ(doc->OnSaveDocument(target.c_str()), 1);
    engineSettings.m_nSaveVersion = 0;
    // The counts are taken from the reopened file, so they tell what was written, not what the
    // first document holds in memory.
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument(target.c_str()), 1);
    EXPECT_EQ(ExplodeCount(*back, kPrimSymbol), 0);
    EXPECT_EQ(ExplodeCount(*back, kPrimDimension), 0);
    EXPECT_EQ(ExplodeCount(*back, kPrimBlock), 1);
}


TEST_F(Explode, InsideDefinitionsReplacementsStayInTheirPackageUnlessItWouldGrowTooLarge)
{
    auto doc = NewDoc();
    std::vector<Cgyz> ellipse(2);
    doc->MakeEllipse(ellipse.data(), 0, 0, 20, 10, 0, 0, 0);
    // A small package and one just below the limit, each holding an ellipse.
    std::vector<Cgyz> small = {engine_test::Package(kPackagePlain, 3)};
    small.insert(small.end(), ellipse.begin(), ellipse.end());
    // The large package is filled up with points: head 1, ellipse 2 and 65527 points make 65530
    // cells.
    const int big = 65530;
    std::vector<Cgyz> large = {engine_test::Package(kPackagePlain, big)};
    large.insert(large.end(), ellipse.begin(), ellipse.end());
    Cgyz point = {};
    doc->MakePoint(&point, 1, 1, 0, 1);
    while (static_cast<int>(large.size()) < big) large.push_back(point);
    std::vector<Cgyz> all = small;
    all.insert(all.end(), large.begin(), large.end());
    ExplodeDefine(*doc, "Packed", all);
    // Each mode works on a fresh document, since exploding changes the definition it is given.
    for (int mode : {0, 1}) {
        auto copy = NewDoc();
        ExplodeDefine(*copy, "Packed", all);
        ASSERT_EQ(copy->ExplodeBlockDefinitions(mode, 0x8), 1);
        const BlockDefinition* def = copy->GetBlockDefinition("Packed");
        ASSERT_TRUE(def);
        const Cgyz* a = def->Records();
        EXPECT_EQ(ExplodeCount(a, def->Used(), kPrimEllipse), 0);
        EXPECT_EQ(ExplodeCount(a, def->Used(), kPrimPolyline), 2);
        if (mode == 0) {
            // The small package took its polyline behind the ellipse's place;
            // the large one's went to the end of the definition.
            ASSERT_EQ(PrimType(a), kPrimPackage);
            EXPECT_EQ(PrimType(a + 1), kPrimPolyline);
            EXPECT_EQ(PrimCellCount(a), 1 + PrimCellCount(a + 1));
            // The small package stands at index 0, so its grown count is also the index of the
            // large one.
            const int second = PrimCellCount(a);
            ASSERT_EQ(PrimType(a + second), kPrimPackage);
            // The large package lost the two ellipse cells and took nothing in return: 65530 - 2 =
            // 65528.
            EXPECT_EQ(PrimCellCount(a + second), big - 2);
            EXPECT_EQ(PrimType(a + second + PrimCellCount(a + second)), kPrimPolyline);
        } else {
            // Mode 1 dissolves the package heads.
            EXPECT_EQ(ExplodeCount(a, def->Used(), kPrimPackage), 0);
        }
    }
}

}  // namespace
