// CVector arithmetic, angles and rotations.
#include "solid/geometry/vector3.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"

// Constant initialisation: the record is ready before any library's
// start-up code runs.
constinit Dif::CError CVector::Tolerance{4};

CVector::CVector(double azimuth, double inclination) {
    const double a = std::fmod(azimuth, 360.0);
    double i = std::fmod(inclination + 90.0, 360.0) - 90.0;
    if (i > 90.0) i = 180.0 - i;
    const double ar = TranslateRadian(a);
    const double ir = TranslateRadian(i);
    x = std::cos(ar) * std::cos(ir);
    y = std::sin(ar) * std::cos(ir);
    z = std::sin(ir);
}

CVector::~CVector() = default;

void CVector::GetXYZ(double* px, double* py, double* pz) const {
    if (px) *px = x;
    if (py) *py = y;
    if (pz) *pz = z;
}

CVector& CVector::operator+=(const CVector& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

CVector& CVector::operator-=(const CVector& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

CVector& CVector::operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

CVector& CVector::operator*=(const CVector& b) {
    *this = *this * b;
    return *this;
}

CVector& CVector::operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

double CVector::GetScalarTripleProduct(const CVector& b, const CVector& c) const { return GetInnerProduct(b * c); }

double CVector::GetAbsolute() const { return std::sqrt(GetInnerProduct(*this)); }

int CVector::operator==(const CVector& b) const {
    const double t = Tolerance.Get(0);
    return getSign(x - b.x, t) == 0 && getSign(y - b.y, t) == 0 && getSign(z - b.z, t) == 0 ? 1 : 0;
}

int CVector::IsZeroVector() const { return GetAbsolute() <= Tolerance.Get(2) ? 1 : 0; }

CVector CVector::GetUnit() const {
    const double len = GetAbsolute();
    if (!(len >= Tolerance.Get(2))) SOLID_RAISE(SolidText::kZeroLength);
    return *this / len;
}

CVector CVector::RoundBy(double step) const { return CVector(marume(x, step), marume(y, step), marume(z, step)); }

void CVector::SelectMin(const CVector& b) {
    if (b.x < x) x = b.x;
    if (b.y < y) y = b.y;
    if (b.z < z) z = b.z;
}

void CVector::SelectMax(const CVector& b) {
    if (b.x > x) x = b.x;
    if (b.y > y) y = b.y;
    if (b.z > z) z = b.z;
}

double CVector::GetAzimuth() const { return std::atan2(y, x); }

double CVector::GetInclination() const { return std::atan2(z, std::sqrt(x * x + y * y)); }

int CVector::GetAngle(const CVector& b, double* angle, const CVector& ref) const {
    const CVector c = *this * b;
    const double d = GetInnerProduct(b);
    const double t = Tolerance.Get(4);
    const double cl = c.GetAbsolute();
    double a = 0.0;
    int result = 0;
    if (cl > t) {
        a = std::atan2(cl, d);
        if (getSign(ref.GetInnerProduct(c), 1e-6) == -1) a = -a;
    } else if (d > t) {
        a = 0.0;
    } else if (d < -t) {
        a = SolidPi;
    } else {
        result = 1;
    }
    if (angle) *angle = a;
    return result;
}

CVector CVector::Rotate(int axis, double cos_a, double sin_a) const {
    switch (axis) {
    case 1: return CVector(x, y * cos_a - z * sin_a, y * sin_a + z * cos_a);
    case 2: return CVector(z * sin_a + x * cos_a, y, z * cos_a - x * sin_a);
    case 4: return CVector(x * cos_a - y * sin_a, x * sin_a + y * cos_a, z);
    default: return *this;
    }
}

CVector CVector::Rotate(int axis, double angle) const { return Rotate(axis, std::cos(angle), std::sin(angle)); }

CVector CVector::RotateVector(const CVector& v, double cos_a, double sin_a) const {
    if ((*this * v).GetAbsolute() <= Tolerance.Get(2)) return v;
    const CVector zero;
    const CCoodinate frame(zero, v, zero, *this);
    const CVector local = frame.translateIntoThis(v, zero).Rotate(4, cos_a, sin_a);
    return frame.translateIntoWorld(local, zero);
}

CVector CVector::RotateVector(const CVector& v, double angle) const {
    return RotateVector(v, std::cos(angle), std::sin(angle));
}

CVector CVector::RotateVector(const CVector& v, CVector b) const {
    const CVector u = GetUnit();
    const CVector w = b.GetUnit();
    const CVector n = u * w;
    const double nl = n.GetAbsolute();
    if (nl >= 1e-6) return n.RotateVector(v, u.GetInnerProduct(w), nl);
    return v;
}

CVector CVector::GetNormal(int n) const {
    CVector sum;
    if (n <= 0) return sum.GetUnit();
    const CVector* p = this;
    for (int i = 0; i + 1 < n; ++i) sum += p[i] * p[i + 1];
    sum += p[n - 1] * p[0];
    return sum.GetUnit();
}

void CVector::MakePolarData(double* r, double* azimuth, double* inclination, int mode) const {
    const CVector u = GetUnit();
    const double h = std::sqrt(u.x * u.x + u.y * u.y);
    double az = 0.0;
    if (h > 1e-6) {
        if (mode == 1)
            az = std::atan2(u.y, u.x);
        else if (mode == 2)
            az = std::atan2(-u.x, u.y);
    }
    if (r) *r = GetAbsolute();
    if (inclination) *inclination = std::atan2(u.z, h);
    if (azimuth) *azimuth = az;
}

void CVector::ByPolarData(double r, double azimuth, double inclination) {
    x = r * std::cos(inclination) * std::cos(azimuth);
    y = r * std::cos(inclination) * std::sin(azimuth);
    z = r * std::sin(inclination);
}
