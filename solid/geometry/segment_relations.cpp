// Relations of 2D points, directions and segments.
#include "solid/geometry/segment_relations.h"

#include <cmath>

#include "solid/base/tolerance.h"
#include "solid/geometry/vector3.h"

int XYisOnLine(const XY& u, const XY& v, double tol) {
    const double o = XYGetOuterProduct(u, v);
    if (o >= tol) return 1;
    if (o <= -tol) return -1;
    return 0;
}

double XYgetXYDistance(const XY& u, const XY& v) {
    if (XYGetAbsolute(u) >= XYGetAbsolute(v)) return XYGetOuterProduct(XYGetUnitXY(u), v);
    return XYGetOuterProduct(u, XYGetUnitXY(v));
}

double XYDistanceFromLine(const XY& a, const XY& b, const XY& p) {
    const XY d = XYsubtract(b, a);
    const double len = XYGetAbsolute(d);
    if (getSign(len - 0.0001, 1e-6) != 1)
        return XYGetAbsolute(XYsubtract(p, XYmultiplyScalar(XYadd(a, b), 0.5)));
    const XY u = XYdivideScalar(d, len);
    const XY w = XYsubtract(p, a);
    const double t = XYGetInnerProduct(u, w);
    if (getSign(t, 1e-6) == -1) return XYGetAbsolute(w);
    if (getSign(t - len, 1e-6) == 1) return XYGetAbsolute(XYsubtract(p, b));
    return std::fabs(XYGetOuterProduct(u, w));
}

unsigned short XYGetSerialPosition(const XY& a, const XY& b, const XY& p, double tol) {
    const XY d = XYsubtract(b, a);
    const double len = XYGetAbsolute(d);
    const double s = XYGetInnerProduct(XYsubtract(p, a), d) / len;
    if (s < -tol) return XYSerialBeforeStart;
    if (s < tol) return XYSerialAtStart;
    if (s - len < -tol) return XYSerialInside;
    if (s - len < tol) return XYSerialAtEnd;
    return XYSerialBeyondEnd;
}

unsigned short XYGetCorrelation(const XY& u, const XY& v, double tol) {
    // sin 45 degrees, computed once as the engine always did.
    static const double kUpper = std::sin(std::atan2(1.0, 1.0));
    static const double kLower = std::sin(std::atan2(-1.0, 1.0));
    const double lu = XYGetAbsolute(u);
    const double lv = XYGetAbsolute(v);
    const XY uu = XYdivideScalar(u, lu);
    const XY vv = XYdivideScalar(v, lv);
    double o = XYGetOuterProduct(uu, vv);
    if (o > kLower && o < kUpper) o = lu >= lv ? XYGetOuterProduct(uu, v) : XYGetOuterProduct(u, vv);
    if (o > tol) return 8;
    if (o < -tol) return 4;
    return XYGetInnerProduct(uu, vv) > -tol ? 0 : 12;
}

unsigned short XYGetCorrelation(const XY& a, const XY& b, const XY& c, double tol) {
    const unsigned short B = XYGetCorrelation(a, b, tol);
    const unsigned short C = XYGetCorrelation(a, c, tol);
    const unsigned short D = XYGetCorrelation(b, c, tol) / 4;
    const unsigned short result = static_cast<unsigned short>(D | C | (B * 4));
    if (C == 0) return result;
    if (D == 0) return result | 0xC0;
    if (C == 4) return result | ((B == 4 && D == 1) ? 0x80 : 0x40);
    if (C == 8) return result | ((B == 8 && D == 2) ? 0x40 : 0x80);
    // C == 12
    if (D == 2) return result | 0x40;
    if (D == 1) return result | 0x80;
    return result;
}

unsigned short XYgetCrossXY(const XY& a1, const XY& a2, const XY& b1, const XY& b2, XY* out) {
    const double t = 5.0 * CVector::Tolerance.Get(0);
    const XY uA = XYGetUnitXY(XYsubtract(a2, a1));
    const XY uB = XYGetUnitXY(XYsubtract(b2, b1));
    XY p{0.0, 0.0};
    unsigned short code = 0;
    if (XYisOnLine(uB, XYsubtract(a1, b1), t) == 0) {
        code = 0x10;
        p = a1;
    }
    if (XYisOnLine(uB, XYsubtract(a2, b1), t) == 0) {
        code |= 0x20;
        p = a2;
    }
    if ((code & 0x30) == 0x30) {
        if (out) *out = XY{0.0, 0.0};
        return 8;
    }
    if (XYisOnLine(uA, XYsubtract(b1, a1), t) == 0) {
        code |= 1;
        p = b1;
    }
    if (XYisOnLine(uA, XYsubtract(b2, a1), t) == 0) {
        code |= 2;
        p = b2;
    }
    if ((code & 3) == 3) {
        if (out) *out = XY{0.0, 0.0};
        return 8;
    }
    const double cross = XYGetOuterProduct(uA, uB);
    if (std::fabs(cross) < t) {
        if (out) *out = XY{0.0, 0.0};
        return 0x80;
    }
    if (code == 0)
        p = XYadd(a1, XYmultiplyScalar(uA, XYGetOuterProduct(XYsubtract(b1, a1), uB) / cross));
    if (out) *out = p;

    const double s1 = XYGetInnerProduct(XYsubtract(p, a1), uA);
    const double s2 = XYGetInnerProduct(XYsubtract(p, a2), uA);
    if (s1 < -t)
        code |= 0x50;
    else if (s1 > t && s2 > t)
        code |= 0x60;
    const double t1 = XYGetInnerProduct(XYsubtract(p, b1), uB);
    const double t2 = XYGetInnerProduct(XYsubtract(p, b2), uB);
    if (t1 < -t) return code | 5;
    if (t1 > t && t2 > t) return code | 6;
    return code;
}

XY XYmakeTransVector(const XY& v, double r1, double r2, int side) {
    if (r1 < 0.0001 || r2 < 0.0001) return XY{0.0, 0.0};
    const double h = XYGetInnerProduct(v, v);
    const double e = r2 - r1;
    if (getSign(h - e * e, 1e-6) != 1) return XY{0.0, 0.0};
    double m = std::sqrt(h - e * e);
    if (side != 1) m = -m;
    return XY{(-v.x * e + m * v.y) / h, (-e * v.y - m * v.x) / h};
}
