// Division of a simple polygon into triangles by cutting ears, always the
// ear with the smallest circumscribed circle first, so compact triangles
// come first and slivers last.  Drawing coordinates (x right, y up).
#pragma once

struct EarPoint {
    double x = 0;
    double y = 0;
};

// Cofactor of element (r, c), rows and columns 1..3, of a row-major matrix.
double Cofactor3x3(const double m[9], int r, int c);
// 1 and the inverse in out; 0 (out untouched) for a singular matrix.
int Invert3x3(const double m[9], double out[9]);
// 1 and the inverse of rows (1,1,1), (x1,x2,x3), (y1,y2,y3); 0 when singular.
int TriangleBarycentricMatrix(double x1, double y1, double x2, double y2, double x3, double y3, double out[9]);
int BarycentricMatrixOfPoints(const EarPoint& a, const EarPoint& b, const EarPoint& c, double out[9]);
// Bits 4, 2, 1 for the barycentric coordinates 1, 2, 3 that fall below
// zero after adding the offset.
int BarycentricOutsideBits(double x, double y, const double inverse[9], double offset);
// 1 and the circle through three points; 0 (outputs untouched) when they
// are collinear within the tolerance.
int Circumcircle2D(double x1, double y1, double x2, double y2, double x3, double y3, double* cx, double* cy,
                   double* radius, double tolerance);
int CircumcircleOfPoints(const EarPoint& a, const EarPoint& b, const EarPoint& c, double* cx, double* cy,
                         double* radius, double tolerance);
// The circumradius of the ear at ring position i, 0 when the corner is no
// usable ear (not a strict left turn, or another ring vertex strictly
// inside its triangle).
double EarCircumradius(const EarPoint* points, const int* ring, int n, int i);
// Cuts ears from the counter-clockwise ring (vertex numbers into points)
// and writes (previous, ear, next) per triangle into output, which holds
// 3 x n entries.  Returns the entries written.  ring is used as working
// storage.
int TriangulateByEars(const EarPoint* points, int* ring, int n, int* output);
