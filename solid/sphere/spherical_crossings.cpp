// Figures on the unit sphere: where two circles cross.
#include <cmath>
#include <utility>

#include "solid/sphere/spherical.h"

// Intersects the two planes in a line and that line with the sphere. For the equator and the plane
// x = 0.6 about +x, r is +y, q is (0.6, 0, 0) and D is 0.64, giving (0.6, 0.8, 0) and (0.6, -0.8,
// 0). Exchanging the two figures reverses r and so swaps the points.
int CSpherical::GetCrossPoint(const CSpherical& other, CVector* first, CVector* second) const {
    if (first) *first = CVector();
    if (second) *second = CVector();
    if (!HasCircle() || !other.HasCircle()) return 0;
    const CVector& n1 = BiNormal;
    const CVector& n2 = other.BiNormal;
    const double d1 = n1.GetInnerProduct(Stt);
    const double d2 = n2.GetInnerProduct(other.Stt);
    // The line where the two planes meet runs along r through q / (r . r);
    // it pierces the sphere where its distance from the centre allows.
    const CVector r = n1 * n2;
    const CVector p = n2 * d1 - n1 * d2;
    const double rr = r.GetInnerProduct(r);
    // For unit axes rr is the squared sine of the angle between the planes; parallel planes, and
    // so equal circles too, give no crossing.
    if (rr < Tolerance.Get()) return 0;
    const CVector q = p * r;
    const double D = rr - p.GetInnerProduct(p);
    const int s = getSign(D, 1e-6);
    if (s < 0) return 0;
    if (s == 0) {
        if (first) *first = q / rr;
        return 1;
    }
    const double root = std::sqrt(D);
    if (first) *first = (q + r * root) / rr;
    if (second) *second = (q - r * root) / rr;
    return 2;
}

// Keeps only crossings that lie on both figures. A touch is reported as -1, so a loop up to the
// result skips it.
int CSpherical::GetCrossPoint(const CSpherical& other, CVector* first, double* firstHere, double* firstThere,
                              CVector* second, double* secondHere, double* secondThere) const {
    CVector c[2];
    const int n = GetCrossPoint(other, &c[0], &c[1]);
    double here[2] = {0.0, 0.0};
    double there[2] = {0.0, 0.0};
    bool on[2] = {false, false};
    for (int i = 0; i < n; ++i) {
        const int a = IncludePointOf(c[i], &here[i]);
        const int b = other.IncludePointOf(c[i], &there[i]);
        on[i] = a != 8 && b != 8;
    }
    int result = 0;
    if (n == 1) {
        result = on[0] ? -1 : 0;
    } else if (n == 2) {
        result = (on[0] ? 1 : 0) + (on[1] ? 1 : 0);
        // With a result of 1 the valid crossing is in the first outputs.
        if (!on[0] && on[1]) {
            std::swap(c[0], c[1]);
            std::swap(here[0], here[1]);
            std::swap(there[0], there[1]);
        }
    }
    if (first) *first = c[0];
    if (firstHere) *firstHere = here[0];
    if (firstThere) *firstThere = there[0];
    if (second) *second = c[1];
    if (secondHere) *secondHere = here[1];
    if (secondThere) *secondThere = there[1];
    return result;
}
