#include <gtest/gtest.h>

#include <vector>

#include "engine/document/record_census.h"
#include "engine/document/record_test_support.h"

namespace {

using engine_test::Cell;

// Every cell counts by its type byte: heads, members and continuations,
// inside packages and past a damaged count alike.
TEST(RecordCensus, CountsEveryCellByItsTypeAndPackagesAndCurvesByKind)
{
    std::vector<Cgyz> cells;
    Cgyz package = Cell(kPrimPackage, 4);
    SetCellU8(&package, 16, kPackageBlock);
    cells.push_back(package);
    Cgyz spline = Cell(kPrimPolyline, 2);
    SetCellU8(&spline, 16, kPolyCubicSpline);
    cells.push_back(spline);
    cells.push_back(Cell(kPrimLine));
    Cgyz generated = Cell(kPrimPolyline, 1);
    SetCellU8(&generated, 16, kPolyGenerated);
    cells.push_back(generated);
    Cgyz plainPolyline = Cell(kPrimPolyline, 1);
    cells.push_back(plainPolyline);
    Cgyz damaged = Cell(kPrimText, 40);  // claims more cells than are left
    cells.push_back(damaged);
    Cgyz dimension = Cell(kPrimDimension);
    cells.push_back(dimension);

    const RecordCensus c = TakeRecordCensus(cells.data(), static_cast<int>(cells.size()));
    EXPECT_EQ(c.types[kPrimPackage], 1);
    EXPECT_EQ(c.types[kPrimPolyline], 3);
    EXPECT_EQ(c.types[kPrimLine], 1);
    EXPECT_TRUE(c.Holds(kPrimDimension));  // behind the record that runs past the end
    EXPECT_FALSE(c.Holds(kPrimLeader));
    EXPECT_TRUE(c.HoldsPackageKind(kPackageBlock));
    EXPECT_FALSE(c.HoldsPackageKind(kPackageDimension));
    EXPECT_EQ(c.curvePolylines, 2);
    // Only the cells given: the dimension lies past them.
    EXPECT_FALSE(TakeRecordCensus(cells.data(), 6).Holds(kPrimDimension));
    EXPECT_FALSE(TakeRecordCensus(nullptr, 10).Holds(kPrimLine));
}

}  // namespace
