/*
 * Builds 3 x 3 and 4 x 4 transforms and applies them to points, with one identity and one product
 * template serving both sizes. The Set functions start from the identity and write only the
 * entries that differ, so the matrix passed in need not be initialised. Two current matrices are
 * kept here as state shared by all callers: the Concat functions multiply onto them, the
 * TransformBy functions read them, and a transform stays in force until the matching Reset
 * function is called.
 */
#include "engine/geometry/matrices.h"

namespace {

Matrix3 g_current3 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
Matrix4 g_current4 = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

template <int N, class M>
void Identity(M* m)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) m->m[r][c] = r == c ? 1.0 : 0.0;
}

// Stores each entry of out as soon as it is summed, while later sums still read a and b. If out
// shared storage with an operand, new entries would leak into the remaining sums.
template <int N, class M>
void Multiply(const M* a, const M* b, M* out)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            double sum = 0.0;
            for (int k = 0; k < N; ++k) sum += a->m[r][k] * b->m[k][c];
            out->m[r][c] = sum;
        }
}

}  // namespace

void Matrix3Identity(Matrix3* m) { Identity<3>(m); }
void Matrix3Multiply(const Matrix3* a, const Matrix3* b, Matrix3* out) { Multiply<3>(a, b, out); }

void Matrix3TransformPoint(const Matrix3* m, double* x, double* y)
{
    // The inputs are copied first because *x is overwritten before *y is computed from the old x.
    const double px = *x, py = *y;
    *x = px * m->m[0][0] + py * m->m[1][0] + m->m[2][0];
    *y = px * m->m[0][1] + py * m->m[1][1] + m->m[2][1];
}

void Matrix3SetTranslation(Matrix3* m, double tx, double ty)
{
    Identity<3>(m);
    m->m[2][0] = tx;
    m->m[2][1] = ty;
}

void Matrix3SetScale(Matrix3* m, double sx, double sy)
{
    Identity<3>(m);
    m->m[0][0] = sx;
    m->m[1][1] = sy;
}

void Matrix3SetRotation(Matrix3* m, double s, double c)
{
    Identity<3>(m);
    m->m[0][0] = c;
    m->m[0][1] = s;
    m->m[1][0] = -s;
    m->m[1][1] = c;
}

void ConcatCurrentMatrix(const Matrix3* m)
{
    // The product goes through a local because g_current3 is itself the left operand. With m on
    // the right, m acts on points after everything concatenated earlier.
    Matrix3 product;
    Multiply<3>(&g_current3, m, &product);
    g_current3 = product;
}

void TransformByCurrentMatrix(double* x, double* y) { Matrix3TransformPoint(&g_current3, x, y); }
void ResetCurrentMatrix() { Identity<3>(&g_current3); }

void Matrix4Identity(Matrix4* m) { Identity<4>(m); }
void Matrix4Multiply(const Matrix4* a, const Matrix4* b, Matrix4* out) { Multiply<4>(a, b, out); }

void Matrix4TransformPoint(const Matrix4* m, double* x, double* y, double* z)
{
    const double px = *x, py = *y, pz = *z;
    *x = px * m->m[0][0] + py * m->m[1][0] + pz * m->m[2][0] + m->m[3][0];
    *y = px * m->m[0][1] + py * m->m[1][1] + pz * m->m[2][1] + m->m[3][1];
    *z = px * m->m[0][2] + py * m->m[1][2] + pz * m->m[2][2] + m->m[3][2];
}

void Matrix4SetTranslation(Matrix4* m, double tx, double ty, double tz)
{
    Identity<4>(m);
    m->m[3][0] = tx;
    m->m[3][1] = ty;
    m->m[3][2] = tz;
}

void Matrix4SetScale(Matrix4* m, double sx, double sy, double sz)
{
    Identity<4>(m);
    m->m[0][0] = sx;
    m->m[1][1] = sy;
    m->m[2][2] = sz;
}

void Matrix4SetRotationX(Matrix4* m, double s, double c)
{
    Identity<4>(m);
    m->m[1][1] = c;
    m->m[1][2] = s;
    m->m[2][1] = -s;
    m->m[2][2] = c;
}

void Matrix4SetRotationY(Matrix4* m, double s, double c)
{
    Identity<4>(m);
    m->m[0][0] = c;
    // The signs of s are the other way round from the X and Z rotations: s = 1, c = 0 takes (0, 0,
    // 1) to (1, 0, 0) and (1, 0, 0) to (0, 0, -1).
    m->m[0][2] = -s;
    m->m[2][0] = s;
    m->m[2][2] = c;
}

void Matrix4SetRotationZ(Matrix4* m, double s, double c)
{
    Identity<4>(m);
    m->m[0][0] = c;
    m->m[0][1] = s;
    m->m[1][0] = -s;
    m->m[1][1] = c;
}

void ConcatCurrentMatrix4(const Matrix4* m)
{
    Matrix4 product;
    Multiply<4>(&g_current4, m, &product);
    g_current4 = product;
}

void TransformByCurrentMatrix4(double* x, double* y, double* z) { Matrix4TransformPoint(&g_current4, x, y, z); }
void ResetCurrentMatrix4() { Identity<4>(&g_current4); }
// Refers to the live matrix, so what the caller sees changes with the next concatenation or reset;
// copy it to keep a state.
const Matrix4& CurrentMatrix4() { return g_current4; }
