#include "engine/geometry/records/reference_placement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/records/layouts/record_layouts.h"

namespace {

// A symbol record of four cells placed at (10, 20, 30), scaled by 2, 3, 4
// and turned by the given angles.
Cgyz ReferencePlacementTestCells[4];

const Cgyz* ReferencePlacementTestSymbol(double rx, double ry, double rz)
{
    Cgyz* rec = ReferencePlacementTestCells;
    for (Cgyz& c : ReferencePlacementTestCells) c = Cgyz{};
    SetCellU8(rec, kCellType, kPrimSymbol);
    PrimSetCellCount(rec, 4);
    SetCellF64(rec, symbol_record::kBaseX, 10);
    SetCellF64(rec, symbol_record::kBaseY, 20);
    SetCellF64(rec, symbol_record::kBaseZ, 30);
    SetCellF64(rec, symbol_record::kScaleX, 2);
    SetCellF64(rec, symbol_record::kScaleY, 3);
    SetCellF64(rec, symbol_record::kScaleZ, 4);
    SetCellF64(rec, symbol_record::kRotationX, rx);
    SetCellF64(rec, symbol_record::kRotationY, ry);
    SetCellF64(rec, symbol_record::kRotationZ, rz);
    return rec;
}

void ReferencePlacementExpectMaps(const Matrix4& m, double x, double y, double z, double ex, double ey, double ez)
{
    Matrix4TransformPoint(&m, &x, &y, &z);
    EXPECT_NEAR(x, ex, 1e-12);
    EXPECT_NEAR(y, ey, 1e-12);
    EXPECT_NEAR(z, ez, 1e-12);
}

}  // namespace

TEST(InsertPlacement, ReadsTheFieldsOfTheSecondAndThirdCells)
{
    const InsertPlacement p = InsertPlacementOf(ReferencePlacementTestSymbol(5, 6, 7));
    EXPECT_EQ(p.sx, 2);
    EXPECT_EQ(p.sy, 3);
    EXPECT_EQ(p.sz, 4);
    EXPECT_EQ(p.rx, 5);
    EXPECT_EQ(p.ry, 6);
    EXPECT_EQ(p.rz, 7);
}

TEST(InsertPlacement, ScalesThenTurnsThenMoves)
{
    // Unturned: scaled about the origin, then moved to the base point.
    const InsertPlacement plain = InsertPlacementOf(ReferencePlacementTestSymbol(0, 0, 0));
    ReferencePlacementExpectMaps(plain.m, 1, 1, 1, 12, 23, 34);
    // A quarter turn about z takes the scaled x axis to y; one about x
    // takes the scaled y axis to z, before the turn about z.
    const InsertPlacement turned = InsertPlacementOf(ReferencePlacementTestSymbol(90, 0, 90));
    ReferencePlacementExpectMaps(turned.m, 1, 0, 0, 10, 22, 30);
    ReferencePlacementExpectMaps(turned.m, 0, 1, 0, 10, 20, 33);
    // About y: z goes to x.
    const InsertPlacement aboutY = InsertPlacementOf(ReferencePlacementTestSymbol(0, 90, 0));
    ReferencePlacementExpectMaps(aboutY.m, 0, 0, 1, 14, 20, 30);
}

TEST(InsertPlacement, OverlaysArePlacedByTheSameFields)
{
    static_assert(overlay_record::kBaseX == symbol_record::kBaseX &&
                      overlay_record::kScaleZ == symbol_record::kScaleZ &&
                      overlay_record::kRotationZ == symbol_record::kRotationZ,
                  "overlays are placed like symbols");
    Cgyz overlay[4] = {};
    std::memcpy(overlay, ReferencePlacementTestSymbol(0, 0, 90), sizeof overlay);
    SetCellU8(overlay, kCellType, kPrimOverlay);
    const InsertPlacement p = InsertPlacementOf(overlay);
    ReferencePlacementExpectMaps(p.m, 1, 0, 0, 10, 22, 30);
}
