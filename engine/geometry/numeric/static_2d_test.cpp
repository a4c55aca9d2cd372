/*
 * Checks row and element access, and the element-wise operations on matrices of different shapes.
 */
#include "engine/geometry/numeric/static_2d.h"

#include <gtest/gtest.h>

#include "engine/geometry/geometry_test_support.h"
#include "engine/geometry/numeric/complex_number.h"

namespace {

using geometry_test::ThrownText;

TEST(Static2D, RowsAreCheckedAndAddedOverTheCommonPart)
{
    CStatic2D<double> a(2, 3, 1.0);
    CStatic2D<double> b(3, 2, 2.0);
    EXPECT_EQ(ThrownText([&] { a.Row(2); }), "添字が配列の上限を超えている");
    EXPECT_EQ(ThrownText([&] { a.At(1, 3); }), "添字が配列の上限を超えている");
    EXPECT_EQ(ThrownText([&] { a.Row(-1); }), "添字が配列の上限を超えている");
    // Only the common 2 by 2 part becomes 1 + 2 = 3; a's third column keeps 1.
    a.Add(b);
    EXPECT_EQ(a.At(0, 0), 3.0);
    EXPECT_EQ(a.At(1, 1), 3.0);
    EXPECT_EQ(a.At(1, 2), 1.0);  // beyond b's rows
    EXPECT_EQ(a.Row(0).GetSize(), 3);
    // b takes values from a but keeps its own 3 by 2 shape.
    b.Assign(a);
    EXPECT_EQ(b.At(0, 1), 3.0);
    EXPECT_EQ(b.At(2, 0), 2.0);  // a has two rows
    EXPECT_EQ(b.Row(0).GetSize(), 2);
    EXPECT_EQ(b.GetRowCount(), 3);

    const CStatic2D<CComplex> z(2, 3, CComplex(1, 1));
    EXPECT_EQ(z.At(1, 2).Imag(), 1.0);
}

}  // namespace
