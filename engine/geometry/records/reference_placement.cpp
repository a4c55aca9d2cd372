/*
 * Reads a reference's base point, scales and turns from its record and folds them into one matrix
 * that takes points of the referred drawing to their place. InsertPlacementOf starts from the
 * identity and hands the fields to MultiplyInsertMatrix4, which appends one step at a time to the
 * matrix it is given.
 */
#include "engine/geometry/records/reference_placement.h"

#include <cmath>

#include "engine/records/layouts/symbol_record_layout.h"

namespace {
constexpr double kReferencePlacementDegree = 3.14159265358979323846 / 180.0;
}  // namespace

void MultiplyInsertMatrix4(Matrix4* m, double x, double y, double z, double sx, double sy, double angleZ, double angleX,
                           double angleY, double sz)
{
    // The product goes to a matrix of its own because m is also an operand, and then replaces m.
    Matrix4 step, product;
    auto then = [&] {
        Matrix4Multiply(m, &step, &product);
        *m = product;
    };
    Matrix4SetScale(&step, sx, sy, sz);
    then();
    if (angleX != 0) {
        Matrix4SetRotationX(&step, std::sin(angleX * kReferencePlacementDegree),
                            std::cos(angleX * kReferencePlacementDegree));
        then();
    }
    if (angleY != 0) {
        Matrix4SetRotationY(&step, std::sin(angleY * kReferencePlacementDegree),
                            std::cos(angleY * kReferencePlacementDegree));
        then();
    }
    if (angleZ != 0) {
        Matrix4SetRotationZ(&step, std::sin(angleZ * kReferencePlacementDegree),
                            std::cos(angleZ * kReferencePlacementDegree));
        then();
    }
    // Moving last keeps the base point from being scaled or turned: scales (2, 3, 4) and base (10,
    // 20, 30) take (1, 1, 1) to (12, 23, 34).
    Matrix4SetTranslation(&step, x, y, z);
    then();
}

InsertPlacement InsertPlacementOf(const Cgyz* rec)
{
    InsertPlacement p;
    Matrix4Identity(&p.m);
    p.sx = CellF64(rec, symbol_record::kScaleX);
    p.sy = CellF64(rec, symbol_record::kScaleY);
    p.sz = CellF64(rec, symbol_record::kScaleZ);
    p.rx = CellF64(rec, symbol_record::kRotationX);
    p.ry = CellF64(rec, symbol_record::kRotationY);
    p.rz = CellF64(rec, symbol_record::kRotationZ);
    MultiplyInsertMatrix4(&p.m, CellF64(rec, symbol_record::kBaseX), CellF64(rec, symbol_record::kBaseY),
                          CellF64(rec, symbol_record::kBaseZ), p.sx, p.sy, p.rz, p.rx, p.ry, p.sz);
    return p;
}
