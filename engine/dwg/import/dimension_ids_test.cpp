// The identifiers the import gives dimensions: one each, counted on from
// those the document holds, then the free ones below them, then none; and
// a drawing of more dimensions than identifiers opens whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/records/layouts/record_layouts.h"
#include "platform/process/sanitizer_build.h"

namespace {

using namespace dwg_import_test;

// An aligned dimension of 10 along x at (x, y).
void AddDimensionAt(OdDbDatabase& db, double x, double y)
{
    auto* d = Add<OdDbAlignedDimension>(db);
    d->setDefPoint(13, {x, y, 0});
    d->setDefPoint(14, {x + 10, y, 0});
    d->setDefPoint(10, {x + 10, y + 5, 0});
    d->setTextPosition({x + 5, y + 5, 0});
}

std::vector<int> DimensionIds(const CTovwinDoc& doc)
{
    std::vector<int> ids;
    for (const Cgyz* h : Heads(doc))
        if (CellU8(h, kCellType) == kPrimDimension) ids.push_back(CellU16(h, dimension_record::kDimId));
    return ids;
}

// Model space is converted into its thin definition before its records:
// its dimensions spend an identifier only once, and the first dimension of
// a drawing is 1.
TEST(DwgDimensionIds, EachDimensionOfModelSpaceTakesOneIdentifier)
{
    ScopedProfile profile;
    auto db = kitCreateDatabase();
    for (int i = 0; i < 5; ++i) AddDimensionAt(*db, 20.0 * i, 0);
    auto run = Import(*db);
    ASSERT_EQ(run->result, 1);
    EXPECT_EQ(DimensionIds(*run->doc), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Past 65,535 the identifiers the document left free below the ones it
// held, in turn, then none (-1), without a search of the records each time.
TEST(DwgDimensionIds, PastTheLastOneTheFreeOnesBelowThenNone)
{
    auto doc = engine_test::NewDoc();
    for (int k = 1; k <= 65533; ++k) {
        if (k == 100 || k == 40000) continue;
        const int at = doc->AddLine(k, 0, k, 1, 0, 0);
        ASSERT_GE(at, 0);
        SetCellU16(doc->Records() + at, kCellDimId, static_cast<uint16_t>(k));
    }
    CDwgRead reader;
    reader.pDocument = doc.get();
    for (const int want : {65534, 65535, 100, 40000, -1, -1}) EXPECT_EQ(reader.NextDimensionId(), want);
}

// More dimensions than identifiers and package keys: the whole open keeps
// every one, 65,535 of them with an identifier of their own and the rest
// with none, and each measures as the others (the open of 100,000
// dimensions takes two seconds in the Release build, whose libraries are
// optimised whatever the tests' own sources are, and minutes with the
// sanitizers).
TEST(DwgDimensionIds, AHundredThousandDimensionsOpenWhole)
{
#if QV_ADDRESS_SANITIZER
    GTEST_SKIP() << "checked in the Release pass (minutes with the sanitizers)";
#else
    ScopedProfile profile;
    constexpr int kDimensions = 100000;
    auto db = kitCreateDatabase();
    for (int i = 0; i < kDimensions; ++i) AddDimensionAt(*db, (i % 200) * 20.0, (i / 200) * 20.0);
    const std::string path = profile.folder() + "/dimensions.dxf";
    std::ofstream(path, std::ios::binary) << kitWriteDxf(*db, "AC1015");
    db.reset();
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(path.c_str()), 1) << std::hex << doc->m_nLastError;
    const std::vector<int> ids = DimensionIds(*doc);
    ASSERT_EQ(ids.size(), static_cast<size_t>(kDimensions));
    std::set<int> distinct;
    int none = 0;
    for (const int id : ids) {
        if (id == 0) ++none;
        else distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), 65535u);
    EXPECT_EQ(none, kDimensions - 65535);
    // The last (without an identifier) measures as the first does, moved.
    const std::vector<const Cgyz*> heads = Heads(*doc);
    std::vector<const Cgyz*> dims;
    for (const Cgyz* h : heads)
        if (CellU8(h, kCellType) == kPrimDimension) dims.push_back(h);
    double a[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300}, b[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    doc->GetDimensionExtents(dims.front(), &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    doc->GetDimensionExtents(dims.back(), &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    const double dx = ((kDimensions - 1) % 200) * 20.0, dy = ((kDimensions - 1) / 200) * 20.0;
    EXPECT_NEAR(b[0] - a[0], dx, 1e-6);
    EXPECT_NEAR(b[1] - a[1], dy, 1e-6);
    EXPECT_NEAR(b[3] - a[3], dx, 1e-6);
    EXPECT_NEAR(b[4] - a[4], dy, 1e-6);
#endif
}

}  // namespace
