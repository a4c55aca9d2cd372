// 3 x 3 and 4 x 4 matrices of doubles for 2D and 3D record transforms.
//
// Points are row vectors: (x, y, 1) x M and (x, y, z, 1) x M, so the
// translation sits in the last row and the last column is never read.  The
// product A x B applies A first.  Two process-wide "current" matrices (the
// identity when the engine starts) serve the view's text drawing and the 3D
// viewing helpers; the engine runs on one thread at a time.
#pragma once

struct Matrix3 {
    double m[3][3];
};
struct Matrix4 {
    double m[4][4];
};

void Matrix3Identity(Matrix3* m);
// out := a x b; out must be neither a nor b.
void Matrix3Multiply(const Matrix3* a, const Matrix3* b, Matrix3* out);
void Matrix3TransformPoint(const Matrix3* m, double* x, double* y);
void Matrix3SetTranslation(Matrix3* m, double tx, double ty);
void Matrix3SetScale(Matrix3* m, double sx, double sy);
// Counter-clockwise rotation by the angle of sine s and cosine c.
void Matrix3SetRotation(Matrix3* m, double s, double c);
// current := current x M.
void ConcatCurrentMatrix(const Matrix3* m);
void TransformByCurrentMatrix(double* x, double* y);
void ResetCurrentMatrix();

void Matrix4Identity(Matrix4* m);
void Matrix4Multiply(const Matrix4* a, const Matrix4* b, Matrix4* out);
void Matrix4TransformPoint(const Matrix4* m, double* x, double* y, double* z);
void Matrix4SetTranslation(Matrix4* m, double tx, double ty, double tz);
void Matrix4SetScale(Matrix4* m, double sx, double sy, double sz);
void Matrix4SetRotationX(Matrix4* m, double s, double c);
void Matrix4SetRotationY(Matrix4* m, double s, double c);
void Matrix4SetRotationZ(Matrix4* m, double s, double c);
void ConcatCurrentMatrix4(const Matrix4* m);
void TransformByCurrentMatrix4(double* x, double* y, double* z);
void ResetCurrentMatrix4();
const Matrix4& CurrentMatrix4();
