/*
 * Tests the link searches, the key collectors and the document's edits of linked records on small
 * arrays built cell by cell. Most tests append a run of records, call one or more document methods
 * and compare literal cell indices, so the order and cell counts of the appended records are part
 * of each expectation. Package and polyline counts include the head and everything inside, and a
 * wrong count changes what the walks see. The later tests also check that removals and path
 * replacements keep the counts, the used total and the end marker in step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_links.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::Keyed;
using engine_test::NewDoc;
using engine_test::Package;

// Builds a polyline head with its kind in byte 16. The count includes the head, so 2 makes the
// next appended cell a segment of it.
Cgyz Poly(uint8_t kind, int key, int count = 1)
{
    Cgyz c = Keyed(kPrimPolyline, key, count);
    SetCellU8(&c, 16, kind);
    return c;
}

TEST(RecordLinks, KeyZeroFindsNothing)
{
    auto doc = NewDoc();
    // All three records really hold key 0, so a search lacking the zero guard would return one of
    // their indices instead of -1.
    Append(*doc, {Poly(kPolyGenerated, 0), Keyed(kPrimBlock, 0, 1), Package(kPackageBlock, 1, 0)});
    using Find = int (CTovwinDoc::*)(int, int) const;
    // These searches share the signature (key, start) and can go through one table.
    // FindRecordByKey also takes a type and the array searches take an array, so they are called
    // separately below.
    const Find finds[] = {
        &CTovwinDoc::FindCurveApproximation, &CTovwinDoc::FindCurveDefinition, &CTovwinDoc::FindBlockPackage,
        &CTovwinDoc::FindBlockReference,     &CTovwinDoc::FindDimensionPackage, &CTovwinDoc::FindDimensionByKey,
        &CTovwinDoc::FindLeaderPackage,      &CTovwinDoc::FindLeaderByKey,      &CTovwinDoc::FindRegionPolygon,
        &CTovwinDoc::FindRegionUser,         &CTovwinDoc::FindDimText,          &CTovwinDoc::FindDimElement,
    };
    for (Find f : finds) EXPECT_EQ(((*doc).*f)(0, 0), -1);
    EXPECT_EQ(doc->FindRecordByKey(kPrimBlock, 0, 0), -1);
    EXPECT_EQ(PrimArrayFindHatch(0, doc->m_nUsedCells, doc->Records()), -1);
}

TEST(RecordLinks, BlockReferencesInsidePackages)
{
    auto doc = NewDoc();
    // Cell 0 is a block package covering 1, cell 2 a plain package covering 3, and cell 4 a line
    // outside both.
    Append(*doc, {Package(kPackageBlock, 2, 9), Keyed(kPrimBlock, 5, 1), Package(kPackagePlain, 2),
                  Keyed(kPrimBlock, 6, 1), Cell(kPrimLine)});
    EXPECT_EQ(doc->FindBlockReference(5, 0), -1);  // inside a block package
    EXPECT_EQ(doc->FindBlockReference(6, 0), 3);   // inside a plain package
    EXPECT_EQ(doc->FindBlockPackage(9, 0), 0);
    EXPECT_EQ(doc->FindRecordByKey(kPrimBlock, 6, 0), 3);
    EXPECT_EQ(doc->FindBlockReference(6, 4), -1);  // start beyond it
    EXPECT_EQ(doc->FindBlockReference(6, 99), -1);

    uint8_t keys[kKeyBitmapBytes];
    // Starting from all ones proves that the collector clears the bitmap itself; otherwise keys 5,
    // 9 and 1000 would still test as set.
    std::memset(keys, 0xFF, sizeof keys);
    doc->CollectBlockKeys(keys);
    EXPECT_TRUE(KeyBitTest(keys, 6));
    EXPECT_FALSE(KeyBitTest(keys, 5));
    // Key 9 belongs to the package, not to a block reference, so it must not be collected.
    EXPECT_FALSE(KeyBitTest(keys, 9));
    EXPECT_FALSE(KeyBitTest(keys, 1000));
}

TEST(RecordLinks, SearchTable)
{
    auto doc = NewDoc();
    // Each loose record carries its own number at the offset its search reads. As the numbers
    // differ, a search that read the wrong field would miss rather than hit by chance.
    Cgyz region = Cell(kPrimExtPoly);
    SetCellU8(&region, 16, 2);
    SetCellU16(&region, 34, 21);
    Cgyz image = Cell(kPrimImage);
    SetCellU16(&image, 28, 22);
    Cgyz overlay = Cell(kPrimOverlay);
    SetCellU16(&overlay, 22, 23);
    Cgyz dimText = Cell(kPrimNumText);
    SetCellU16(&dimText, kCellDimId, 30);
    Cgyz segment = Cell(kPrimLine);
    SetCellU16(&segment, kCellDimId, 31);
    Cgyz hatch = Cell(kPrimHatch);
    SetCellU16(&hatch, 18, 40);
    Cgyz holed = Cell(kPrimExtPoly);
    SetCellU16(&holed, 28, 41);
    // The plain package at 0 spans cells 0 to 5, so the curve, dimension and leader cases succeed
    // only if the walk goes inside it. The polyline at 10 spans two cells and owns the segment at
    // 11.
    Append(*doc, {
                     Package(kPackagePlain, 6),         // 0
                     Poly(kPolyGenerated, 11),          // 1
                     Poly(kPolyBezier, 11),             // 2
                     Keyed(kPrimDimension, 12),         // 3
                     Keyed(kPrimLeader, 13),            // 4
                     Package(kPackageDimension, 1, 12), // 5
                     region,                            // 6
                     image,                             // 7
                     overlay,                           // 8
                     dimText,                           // 9
                     Poly(kPolyPlain, 0, 2),            // 10
                     segment,                           // 11: a segment of the polyline
                     hatch,                             // 12
                     holed,                             // 13
                     Package(kPackageHatch, 1, 42),     // 14
                     Keyed(kPrimExtPoly, 43),           // 15
                     Package(kPackageLeader, 1, 3),     // 16
                 });
    // Wrapping each call in a function lets searches with different arguments share one loop, and
    // the name tells which case failed.
    struct Case {
        const char* name;
        std::function<int()> find;
        int index;
    } cases[] = {
        {"approximation", [&] { return doc->FindCurveApproximation(11, 0); }, 1},
        {"definition", [&] { return doc->FindCurveDefinition(11, 0); }, 2},
        {"dimension at 24", [&] { return doc->FindRecordByKey(kPrimDimension, 12, 0); }, 3},
        {"dimension by key", [&] { return doc->FindDimensionByKey(12, 0); }, 3},
        {"type 2 not searched", [&] { return doc->FindRecordByKey(kPrimLine, 12, 0); }, -1},
        {"leader inside a package", [&] { return doc->FindLeaderByKey(13, 0); }, 4},
        {"leader package", [&] { return doc->FindLeaderPackage(3, 0); }, 16},
        {"dimension package", [&] { return doc->FindDimensionPackage(12, 0); }, 5},
        {"region polygon", [&] { return doc->FindRegionPolygon(21, 0); }, 6},
        {"image by region", [&] { return doc->FindRegionUser(22, 0); }, 7},
        {"overlay by region", [&] { return doc->FindRegionUser(23, 0); }, 8},
        {"dimension text", [&] { return doc->FindDimText(30, 0); }, 9},
        {"dimension element in a polyline", [&] { return doc->FindDimElement(31, 0); }, 11},
        {"texts are no elements", [&] { return doc->FindDimElement(30, 0); }, -1},
        {"hatch", [&] { return PrimArrayFindHatch(40, doc->m_nUsedCells, doc->Records()); }, 12},
        {"polygon by hatch", [&] { return PrimArrayFindExtPolyByHatchNo(41, doc->m_nUsedCells, doc->Records()); }, 13},
        {"hatch package", [&] { return PrimArrayFindHatchPackage(42, doc->m_nUsedCells, doc->Records()); }, 14},
        {"polygon", [&] { return PrimArrayFindExtPoly(43, doc->m_nUsedCells, doc->Records()); }, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(c.find(), c.index) << c.name;

    uint8_t keys[kKeyBitmapBytes];
    // Each collector is paired with the complete list of keys it should report from the same
    // array, in rising order.
    struct Collector {
        int (CTovwinDoc::*collect)(uint8_t*) const;
        std::vector<int> keys;
    } collectors[] = {
        {&CTovwinDoc::CollectCurveKeys, {11}},
        {&CTovwinDoc::CollectDimIds, {30}},  // polyline segments are not entered
        {&CTovwinDoc::CollectDimensionKeys, {12}},
        {&CTovwinDoc::CollectLeaderKeys, {13}},
        {&CTovwinDoc::CollectExtPolyKeys, {43}},
        {&CTovwinDoc::CollectHatchKeys, {40}},
        {&CTovwinDoc::CollectRegionKeys, {21}},
    };
    for (const Collector& c : collectors) {
        ((*doc).*c.collect)(keys);
        std::vector<int> found;
        // Tests every possible 16-bit key, so a stray bit fails as surely as a missing one.
        // Reusing one bitmap also shows that nothing is left over from the collector before.
        for (int k = 0; k < 65536; ++k)
            if (KeyBitTest(keys, k)) found.push_back(k);
        EXPECT_EQ(found, c.keys);
    }
}

TEST(RecordLinks, RemovingADimensionPackageFromAPlainPackage)
{
    auto doc = NewDoc();
    // The plain package covers 0 to 11: a line, the dimension at 2, its package at 3 to 7 with
    // four lines, and points at 8 to 11. The two-cell circle follows at 12, outside it.
    std::vector<Cgyz> cells = {Package(kPackagePlain, 12), Cell(kPrimLine), Keyed(kPrimDimension, 7, 1),
                               Package(kPackageDimension, 5, 7)};
    for (int i = 0; i < 4; ++i) cells.push_back(Cell(kPrimLine));
    for (int i = 0; i < 4; ++i) cells.push_back(Cell(kPrimPoint));
    cells.push_back(Cell(kPrimCircle, 2));
    cells.push_back(Cell(kKindContinue));
    Append(*doc, cells);
    ASSERT_EQ(doc->m_nUsedCells, 14);
    const int visible = doc->m_nRecordCount;
    // The result counts cells: the head and its four lines. The outer package shrinks from 12 to 7
    // and the used cells from 14 to 9.
    EXPECT_EQ(doc->RemoveDimensionPackagesIn(0), 5);
    EXPECT_EQ(PrimCellCount(doc->Records()), 7);
    EXPECT_EQ(doc->m_nUsedCells, 9);
    EXPECT_EQ(doc->m_nRecordCount, visible - 5);
    EXPECT_EQ(CellU16(doc->Records() + 2, kCellDimKey), 0);  // the dimension lost its key
    // Everything behind the gap moves down by five: the first point from 8 to 3, the circle from
    // 12 to 7, with the end marker right after its second cell.
    EXPECT_EQ(PrimType(doc->Records() + 3), kPrimPoint);
    EXPECT_EQ(PrimType(doc->Records() + 7), kPrimCircle);
    EXPECT_EQ(PrimType(doc->Records() + 9), kPrimEnd);
    EXPECT_EQ(PrimType(doc->Records() + 10), 0);  // the freed tail is cleared
}

TEST(RecordLinks, RemovalInsideNestedPackagesShrinksEveryLevel)
{
    auto doc = NewDoc();
    // The outer package covers 0 to 6 and the inner one 1 to 5. The block package at 3 and 4 lies
    // in both, so its removal has to shorten both.
    Append(*doc, {Package(kPackagePlain, 7), Package(kPackagePlain, 5), Keyed(kPrimBlock, 3, 1),
                  Package(kPackageBlock, 2, 3), Cell(kPrimLine), Cell(kPrimPoint), Cell(kPrimLine), Cell(kPrimArc, 1)});
    EXPECT_EQ(doc->RemoveBlockPackagesIn(0), 2);
    // Both levels lose the same two cells, 7 to 5 and 5 to 3. If one count were left alone, that
    // package would swallow a record that lies behind it.
    EXPECT_EQ(PrimCellCount(doc->Records()), 5);
    EXPECT_EQ(PrimCellCount(doc->Records() + 1), 3);
    EXPECT_EQ(CellU16(doc->Records() + 2, kCellKey), 0);
    EXPECT_EQ(PrimType(doc->Records() + 3), kPrimPoint);
    EXPECT_EQ(PrimType(doc->Records() + 5), kPrimArc);
    EXPECT_EQ(doc->m_nUsedCells, 6);
    // Cell 2 still holds the block reference, now without a key, so there is nothing to search in.
    EXPECT_EQ(doc->RemoveBlockPackagesIn(2), 0);  // not a package
}

TEST(RecordLinks, FlatteningLeavesNothingComposite)
{
    auto doc = NewDoc();
    doc->m_bReferenceOff = 1;
    // Mixes linked pairs with records that have no partner: the polygon at 9 and the curve
    // definition at 16 have key 0 and must survive, while those with keys must at least lose them.
    Append(*doc, {Keyed(kPrimBlock, 1, 1), Package(kPackageBlock, 2, 1), Cell(kPrimLine), Keyed(kPrimDimension, 2),
                  Package(kPackageDimension, 1, 2), Keyed(kPrimLeader, 3), Package(kPackageLeader, 1, 3),
                  Keyed(kPrimExtPoly, 4), Package(kPackageHatch, 1, 4), Cell(kPrimExtPoly), Cell(kPrimOverlay),
                  Cell(kPrimOleObject), Cell(kPrimObjProperty), Cell(kPrimSymbol), Poly(kPolyBezier, 5),
                  Poly(kPolyGenerated, 5), Poly(kPolyQuadSpline, 0), Package(kPackageBlock, 1, 0)});
    EXPECT_EQ(doc->RemoveCompositeRecords(), 1);
    const Cgyz* a = doc->Records();
    // Checks the rules on whatever the walk meets, inside packages too: no composite types,
    // packages of kind 0 only, no keys left on packages, polygons or polylines, and no generated
    // polylines.
    PrimWalk(a, 0, doc->m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        const uint8_t t = PrimType(a + i);
        EXPECT_TRUE(t != kPrimBlock && t != kPrimDimension && t != kPrimLeader && t != kPrimOverlay &&
                    t != kPrimOleObject && t != kPrimObjProperty && t != kPrimSymbol)
            << i;
        if (t == kPrimPackage) {
            EXPECT_EQ(CellU8(a + i, 16), 0) << i;
        }
        if (t == kPrimPackage || t == kPrimExtPoly || t == kPrimPolyline) {
            EXPECT_EQ(CellU16(a + i, kCellKey), 0) << i;
        }
        if (t == kPrimPolyline) {
            EXPECT_NE(CellU8(a + i, 16), kPolyGenerated) << i;
        }
        return true;
    });
    // Indices 2, 9 and 16 are the same as before the call, so the records around them were not
    // squeezed together.
    EXPECT_EQ(PrimType(a + 9), kPrimExtPoly);       // a polygon without a key stays
    EXPECT_EQ(PrimType(a + 16), kPrimPolyline);     // a curve definition without a key stays
    EXPECT_EQ(PrimType(a + 2), kPrimLine);
}

TEST(RecordLinks, CompoundCurveMarks)
{
    auto doc = NewDoc();
    // A property with these short texts takes two cells, so the two properties fill 0 to 3, the
    // package starts at 4 and its polygon is cell 6.
    doc->AddObjProperty("TOVCAD_SYSTEM_COMPOUND_CURVE", 0, 0, "k", "v", 0, 0);
    doc->AddObjProperty("OTHER", 0, 0, "k", "v", 0, 0);
    Cgyz poly = Cell(kPrimExtPoly);
    SetCellU16(&poly, 32, 9);
    Append(*doc, {Package(kPackagePlain, 1 + 2), Cell(kPrimLine), poly});
    // The same name in lower case, added after the package and so at cell 7.
    doc->AddObjProperty("tovcad_system_compound_curve", 0, 0, "k", "v", 0, 0);
    EXPECT_EQ(doc->RemoveCompoundCurveMarks(0), 2);
    EXPECT_EQ(PrimType(doc->Records()), kPrimDeleted);
    // The property with another name keeps its type, which shows that the name decides and not the
    // record type alone.
    EXPECT_EQ(PrimType(doc->Records() + 2), kPrimObjProperty);
    EXPECT_EQ(CellU16(doc->Records() + 6, 32), 0);
}

TEST(RecordLinks, ObjectPropertiesByName)
{
    auto doc = NewDoc();
    // The package claims three cells but only its head is appended; the two cells of the next
    // property fill the rest. The Drawing properties then begin at 3 and 5.
    Append(*doc, {Package(kPackagePlain, 3)});
    doc->AddObjProperty("INSIDE", 0, 0, "k", "v", 0, 0);  // lies after the package head: covered by it
    doc->AddObjProperty("Drawing", 0, 0, "Author", "me", 0, 0);
    doc->AddObjProperty("Drawing", 0, 0, "Title", "plan", 0, 0);
    EXPECT_EQ(doc->FindObjPropertyByName("INSIDE", 0), -1);  // packages are skipped whole
    EXPECT_EQ(doc->FindObjPropertyByName("DRAWING", 0), 3);
    // Both names must match, ignoring case: the record at 3 has the right set name but the
    // property Author, so the search goes on to 5.
    EXPECT_EQ(doc->FindObjPropertyByNameAndKey("drawing", "TITLE", 0), 5);
    EXPECT_EQ(doc->FindObjPropertyByNameAndKey("drawing", "Date", 0), -1);
    CPropertySet set;
    EXPECT_EQ(doc->ReadObjProperty(5, set), 1);
    EXPECT_EQ(set.m_strValue, "plan");
    // Cell 0 is a package head, so there is no property to read and the result is 0.
    EXPECT_EQ(doc->ReadObjProperty(0, set), 0);
}

TEST(RecordLinks, PackagesAroundAndInside)
{
    auto doc = NewDoc();
    // The outer package covers 1 to 5 and the inner one 3 and 4; the line at 0 and the one at 6
    // lie outside.
    Append(*doc, {Cell(kPrimLine), Package(kPackagePlain, 5), Cell(kPrimLine), Package(kPackagePlain, 2),
                  Cell(kPrimText, 1), Cell(kPrimPoint), Cell(kPrimLine)});
    // The innermost package wins: the text at 4 is also inside the package at 1, but 3 is
    // returned.
    EXPECT_EQ(doc->FindEnclosingPackage(4), 3);
    EXPECT_EQ(doc->FindEnclosingPackage(5), 1);
    EXPECT_EQ(doc->FindEnclosingPackage(6), -1);
    EXPECT_EQ(doc->FindEnclosingPackage(0), -1);
    // The text lies one level down in the inner package, so it is seen only with the second
    // argument set to 1. The point is a direct child and is found with 0.
    EXPECT_EQ(doc->PackageContainsType(kPrimText, 0, 1), 0);
    EXPECT_EQ(doc->PackageContainsType(kPrimText, 1, 1), 1);
    EXPECT_EQ(doc->PackageContainsType(kPrimPoint, 0, 1), 1);
    EXPECT_EQ(doc->PackageContainsType(kPrimLine, 0, 3), 0);
}

TEST(RecordLinks, CurveDefinitionsAndEmbeddedObjects)
{
    auto doc = NewDoc();
    Cgyz hiddenCurve = Poly(kPolyCubicSpline, 0);
    SetCellU16(&hiddenCurve, kCellHidden, 1);
    Cgyz ole = Cell(kPrimOleObject);
    // The number at byte 48 ties the record to its item; the hooks below use the same 77, so that
    // removing the item can find the record at 3.
    SetCellI32(&ole, 48, 77);
    Append(*doc, {hiddenCurve, Package(kPackagePlain, 2), Poly(kPolyQuadSpline, 0), ole});
    EXPECT_EQ(doc->HasCurveDefinition(0), 1);
    EXPECT_EQ(doc->HasCurveDefinition(3), 0);
    EXPECT_EQ(doc->HasOleRecords(), 1);

    ScopedEngineNeighbours hooks;
    // Lambdas without captures can reach only static variables, hence the statics. The counter is
    // reset because a static keeps its value if the test runs again in the same process.
    static int removed;
    removed = 0;
    static int item = 77;
    engine_neighbours().ole_items_busy = [](const CTovwinDoc&) { return 1; };
    engine_neighbours().ole_find_item = [](CTovwinDoc&, int n) -> void* { return n == 77 ? &item : nullptr; };
    engine_neighbours().ole_item_number = [](const void* p) { return *static_cast<const int*>(p); };
    engine_neighbours().ole_remove_item = [](CTovwinDoc&, void*) { ++removed; };
    // The record alone gave 1; once the hook reports busy items the result becomes 3, so the two
    // causes are separate bits.
    EXPECT_EQ(doc->HasOleRecords(), 3);
    void* found = doc->FindOleItem(77);
    ASSERT_EQ(found, &item);
    doc->RemoveOleItem(found);
    // Removing the item must do both halves: mark the record as deleted and call the remove hook
    // exactly once.
    EXPECT_EQ(PrimType(doc->Records() + 3), kPrimDeleted);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(doc->IsModified(), 1);

    auto other = NewDoc();
    // The embedded object takes two cells, yet only the line still counts as a record after the
    // deletion.
    Append(*other, {Cell(kPrimOleObject, 2), Cell(kKindContinue), Cell(kPrimLine)});
    EXPECT_EQ(other->DeleteOleRecords(), 1);
    EXPECT_EQ(PrimType(other->Records()), kPrimDeleted);
    EXPECT_EQ(other->m_nRecordCount, 1);
}

// A symbol record: head, two continuation cells, the layer mask, the paths.
std::vector<Cgyz> Symbol(const char* absolute, const char* relative)
{
    // Reserves 20 cells for the paths because the number needed is known only from the result of
    // SetReferencePaths. The surplus is then cut off and the head's count set to match.
    std::vector<Cgyz> cells(4 + 20);
    cells[0] = Cell(kPrimSymbol);
    cells[1] = Cell(kKindContinue);
    cells[2] = Cell(kKindContinue);
    cells[3] = Cell(kKindLayerMask);
    int n = SetReferencePaths(&cells[4], absolute, relative);
    cells.resize(static_cast<std::size_t>(4 + n));
    PrimSetCellCount(cells.data(), 4 + n);
    return cells;
}

TEST(RecordLinks, ReplacingReferencePaths)
{
    auto doc = NewDoc();
    std::vector<Cgyz> cells = {Package(kPackagePlain, 1)};
    const std::vector<Cgyz> symbol = Symbol("C:\\draw\\a.gyz", "");
    cells.insert(cells.end(), symbol.begin(), symbol.end());
    // The package was created with a count of 1 and is patched once the symbol's cells are in. The
    // line is appended afterwards and so stays outside.
    PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
    cells.push_back(Cell(kPrimLine));
    Append(*doc, cells);
    ASSERT_EQ(PrimCellCount(doc->Records() + 1), 5);

    // A longer path: more cells, the line after it moves, the package grows.
    const std::string folder = "C:\\" + std::string(200, 'f') + "\\";
    const std::string path = folder + "plan.gyz";
    // The result is the number of path cells, 5 here. With the four fixed cells the symbol grows
    // from 5 to 9, the package from 6 to 10, and the line moves from 6 to 10.
    EXPECT_EQ(doc->ReplaceRecordPaths(1, path.c_str(), "..\\plan.gyz"), 5);
    EXPECT_EQ(PrimCellCount(doc->Records() + 1), 9);
    EXPECT_EQ(PrimCellCount(doc->Records()), 10);
    EXPECT_EQ(PrimType(doc->Records() + 10), kPrimLine);
    EXPECT_EQ(doc->m_nUsedCells, 11);
    char absolute[kPathBufferBytes], relative[kPathBufferBytes];
    ASSERT_EQ(GetReferencePaths(doc->Records() + 1, absolute, relative), 1);
    EXPECT_EQ(std::string(absolute), path);
    EXPECT_EQ(std::string(relative), "..\\plan.gyz");

    // Longest paths: more than the 20 cells a fixed work buffer would hold.
    const std::string longest = "C:\\" + std::string(240, 'g') + "\\" + std::string(250, 'n');
    const std::string longRelative = std::string(250, 'r') + "\\x";
    // Path cells alone come to 16, so the symbol has 20 cells and fills 1 to 20, which puts the
    // line at 21.
    EXPECT_EQ(doc->ReplaceRecordPaths(1, longest.c_str(), longRelative.c_str()), 16);
    EXPECT_EQ(PrimCellCount(doc->Records() + 1), 20);
    EXPECT_EQ(PrimType(doc->Records() + 21), kPrimLine);

    // Shorter again.
    EXPECT_EQ(doc->ReplaceRecordPaths(1, "D:\\b.gyz", ""), 1);
    EXPECT_EQ(PrimCellCount(doc->Records()), 6);
    EXPECT_EQ(PrimType(doc->Records() + 6), kPrimLine);
    EXPECT_EQ(PrimType(doc->Records() + 7), kPrimEnd);
    EXPECT_EQ(PrimType(doc->Records() + 8), 0);

    EXPECT_EQ(doc->ReplaceRecordPaths(6, "D:\\b.gyz", ""), -1);  // a line has no paths
}

}  // namespace
