/*
 * Checks the direction of the rotations, the order in which products apply, and the two
 * process-wide current matrices. Since those matrices outlive a test, the test that uses them
 * resets them before and after.
 */
#include "engine/geometry/matrices.h"

#include <gtest/gtest.h>

namespace {

TEST(Matrices, RotationsMapTheAxes)
{
    Matrix3 r;
    Matrix3SetRotation(&r, 1, 0);
    double x = 1, y = 0;
    Matrix3TransformPoint(&r, &x, &y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 1);

    // A quarter turn (s = 1, c = 0) about each axis, fed with an axis that the turn moves, so a
    // swapped sign of s shows up as a negated result.
    struct Case {
        void (*set)(Matrix4*, double, double);
        double in[3], out[3];
    } cases[] = {
        {Matrix4SetRotationX, {0, 1, 0}, {0, 0, 1}},
        {Matrix4SetRotationY, {1, 0, 0}, {0, 0, -1}},
        {Matrix4SetRotationZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        c.set(&m, 1, 0);
        double px = c.in[0], py = c.in[1], pz = c.in[2];
        Matrix4TransformPoint(&m, &px, &py, &pz);
        EXPECT_DOUBLE_EQ(px, c.out[0]);
        EXPECT_DOUBLE_EQ(py, c.out[1]);
        EXPECT_DOUBLE_EQ(pz, c.out[2]);
    }
}

TEST(Matrices, CompositionAppliesTheFirstFirst)
{
    Matrix3 t, s, ts, st;
    Matrix3SetTranslation(&t, 1, 0);
    Matrix3SetScale(&s, 2, 2);
    // ts moves the origin to x = 1 and then doubles it to 2; st doubles the origin first, which
    // changes nothing, and then moves it to 1.
    Matrix3Multiply(&t, &s, &ts);
    Matrix3Multiply(&s, &t, &st);
    double x = 0, y = 0;
    Matrix3TransformPoint(&ts, &x, &y);
    EXPECT_DOUBLE_EQ(x, 2);
    x = 0;
    y = 0;
    Matrix3TransformPoint(&st, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1);

    // 3D insertion: scale, rotate about z by 90 degrees, move.
    Matrix4 m, step, tmp;
    // m and tmp take turns as operand and result, since a product must not be written onto its own
    // operand. The point goes (1, 1, 1), (2, 3, 4), (-3, 2, 4), (7, 22, 34).
    Matrix4Identity(&m);
    Matrix4SetScale(&step, 2, 3, 4);
    Matrix4Multiply(&m, &step, &tmp);
    Matrix4SetRotationZ(&step, 1, 0);
    Matrix4Multiply(&tmp, &step, &m);
    Matrix4SetTranslation(&step, 10, 20, 30);
    Matrix4Multiply(&m, &step, &tmp);
    double px = 1, py = 1, pz = 1;
    Matrix4TransformPoint(&tmp, &px, &py, &pz);
    EXPECT_DOUBLE_EQ(px, 10 - 3);
    EXPECT_DOUBLE_EQ(py, 20 + 2);
    EXPECT_DOUBLE_EQ(pz, 34);
}

TEST(Matrices, CurrentMatrices)
{
    ResetCurrentMatrix();
    Matrix3 t;
    Matrix3SetTranslation(&t, 5, 6);
    ConcatCurrentMatrix(&t);
    Matrix3SetScale(&t, 2, 2);
    ConcatCurrentMatrix(&t);  // applied after the translation
    // (1 + 5) x 2 = 12 and (1 + 6) x 2 = 14; scaling before moving would give 7 and 8.
    double x = 1, y = 1;
    TransformByCurrentMatrix(&x, &y);
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_DOUBLE_EQ(y, 14);
    ResetCurrentMatrix();
    x = 3;
    y = 4;
    TransformByCurrentMatrix(&x, &y);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);

    ResetCurrentMatrix4();
    Matrix4 m;
    Matrix4SetTranslation(&m, 1, 2, 3);
    ConcatCurrentMatrix4(&m);
    double px = 0, py = 0, pz = 0;
    TransformByCurrentMatrix4(&px, &py, &pz);
    EXPECT_DOUBLE_EQ(pz, 3);
    ResetCurrentMatrix4();
    EXPECT_DOUBLE_EQ(CurrentMatrix4().m[3][2], 0);
}

}  // namespace
