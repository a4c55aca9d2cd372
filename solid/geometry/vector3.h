// CVector: the point and direction type of the solid engine (3D doubles).
// Angles are radians except in the polar constructor (degrees).  Tolerances
// come from CVector::Tolerance: 1e-4 at offset 0 (point equality), 1e-6 at
// offset 2 (zero lengths), 1e-8 at offset 4 (cross products in angle tests).
#pragma once

#include "solid/geometry/plane_point.h"
#include "solid/base/solid_export.h"
#include "solid/base/tolerance.h"

class SOLIDCORE_API CVector {
public:
    // The process-wide tolerance of vectors and vertex positions (exponent 4).
    static Dif::CError Tolerance;

    CVector() : x(0.0), y(0.0), z(0.0) {}
    CVector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
    explicit CVector(double v) : x(v), y(v), z(v) {}
    CVector(const XY& p) : x(p.x), y(p.y), z(0.0) {}
    // A unit vector from an azimuth and an inclination in degrees.
    CVector(double azimuth, double inclination);
    CVector(const CVector& other) = default;
    CVector& operator=(const CVector& other) = default;
    virtual ~CVector();

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    void GetXYZ(double* px, double* py, double* pz) const;
    XY GetXY() const { return XY{x, y}; }
    void SetXYZ(double vx, double vy, double vz) {
        x = vx;
        y = vy;
        z = vz;
    }
    void SetX(double v) { x = v; }
    void SetY(double v) { y = v; }
    void SetZ(double v) { z = v; }
    void SetXY(const XY& p) {
        x = p.x;
        y = p.y;
    }

    CVector operator+(const CVector& b) const { return CVector(x + b.x, y + b.y, z + b.z); }
    CVector operator-(const CVector& b) const { return CVector(x - b.x, y - b.y, z - b.z); }
    CVector operator*(double s) const { return CVector(x * s, y * s, z * s); }
    CVector operator/(double s) const { return CVector(x / s, y / s, z / s); }
    // Cross product this x b.
    CVector operator*(const CVector& b) const {
        return CVector(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    }
    CVector& operator+=(const CVector& b);
    CVector& operator-=(const CVector& b);
    CVector& operator*=(double s);
    CVector& operator*=(const CVector& b);
    CVector& operator/=(double s);

    double GetInnerProduct(const CVector& b) const { return x * b.x + y * b.y + z * b.z; }
    double GetScalarTripleProduct(const CVector& b, const CVector& c) const;
    double GetAbsolute() const;
    CVector GetReverse() const { return CVector(-x, -y, -z); }
    // 1 when every coordinate differs by at most the base tolerance.
    int operator==(const CVector& b) const;
    int operator!=(const CVector& b) const { return operator==(b) ? 0 : 1; }
    // 1 when the length is at most the tolerance at offset 2.
    int IsZeroVector() const;
    // This vector divided by its length; raises "絶対値が０" for a length
    // below the tolerance at offset 2.
    CVector GetUnit() const;
    CVector RoundBy(double step) const;
    void SelectMin(const CVector& b);
    void SelectMax(const CVector& b);
    double GetAzimuth() const;
    double GetInclination() const;

    // The angle from this vector to b, signed by ref; result 1 (angle 0) when
    // a zero vector is involved, else 0.
    int GetAngle(const CVector& b, double* angle, const CVector& ref) const;
    // Rotated about a world axis (1 X, 2 Y, 4 Z), counter-clockwise seen from
    // the positive axis; any other code leaves the vector as it is.
    CVector Rotate(int axis, double cos_a, double sin_a) const;
    CVector Rotate(int axis, double angle) const;
    // v rotated about the direction of this vector (right-hand rule).
    CVector RotateVector(const CVector& v, double cos_a, double sin_a) const;
    CVector RotateVector(const CVector& v, double angle) const;
    // The rotation that turns this direction into b's, applied to v.
    CVector RotateVector(const CVector& v, CVector b) const;
    // Unit normal of the polygon whose n corners start at this vector (an
    // array of CVector).
    CVector GetNormal(int n) const;
    void MakePolarData(double* r, double* azimuth, double* inclination, int mode) const;
    void ByPolarData(double r, double azimuth, double inclination);

    double x;
    double y;
    double z;
};
