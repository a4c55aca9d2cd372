// CCoodinate: coordinate frames, their transforms and rotations.
#include "solid/geometry/coordinate_frame.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"

CCoodinate::CCoodinate() : origin(), x_axis(1.0, 0.0, 0.0), y_axis(0.0, 1.0, 0.0), z_axis(0.0, 0.0, 1.0) {}

CCoodinate::CCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z)
    : origin(o), x_axis(1.0, 0.0, 0.0), y_axis(0.0, 1.0, 0.0), z_axis(0.0, 0.0, 1.0) {
    setAxis(x, y, z);
}

CCoodinate::~CCoodinate() = default;

void CCoodinate::setOrigin(int mask, double value) {
    if (mask & 1) origin.x = value;
    if (mask & 2) origin.y = value;
    if (mask & 4) origin.z = value;
}

void CCoodinate::setAxis(const CVector& x, const CVector& y, const CVector& z) {
    const double t = CVector::Tolerance.Get(2);
    int mask = 0;
    if (x.GetAbsolute() > t) {
        x_axis = x.GetUnit();
        mask |= 1;
    }
    if (y.GetAbsolute() > t) {
        y_axis = y.GetUnit();
        mask |= 2;
    }
    if (z.GetAbsolute() > t) {
        z_axis = z.GetUnit();
        mask |= 4;
    }
    switch (mask) {
    case 1: makeAxisFromX_Axis(); break;
    case 2: makeAxisFromY_Axis(); break;
    case 4: makeAxisFromZ_Axis(); break;
    case 3: {
        const CVector n = x_axis * y_axis;
        if (n.GetAbsolute() > t) {
            z_axis = n.GetUnit();
            y_axis = z_axis * x_axis;
        } else {
            makeAxisFromX_Axis();
        }
        break;
    }
    case 5: {
        const CVector n = z_axis * x_axis;
        if (n.GetAbsolute() > t) {
            y_axis = n.GetUnit();
            x_axis = y_axis * z_axis;
        } else {
            makeAxisFromZ_Axis();
        }
        break;
    }
    case 6: {
        const CVector n = y_axis * z_axis;
        if (n.GetAbsolute() > t) {
            x_axis = n.GetUnit();
            z_axis = x_axis * y_axis;
        } else {
            makeAxisFromY_Axis();
        }
        break;
    }
    case 7: {
        const CVector xy = x_axis * y_axis;
        const CVector zx = z_axis * x_axis;
        if (xy.GetAbsolute() > t) {
            z_axis = xy.GetUnit();
            y_axis = z_axis * x_axis;
        } else if (zx.GetAbsolute() > t) {
            y_axis = zx.GetUnit();
            x_axis = y_axis * z_axis;
        } else {
            makeAxisFromX_Axis();
        }
        break;
    }
    default: break;
    }
}

void CCoodinate::makeAxisFromX_Axis() {
    const CVector y = CVector(0.0, 0.0, 1.0) * x_axis;
    y_axis = y.GetAbsolute() > 1e-6 ? y.GetUnit() : CVector(0.0, 1.0, 0.0);
    z_axis = x_axis * y_axis;
}

void CCoodinate::makeAxisFromY_Axis() {
    const CVector z = CVector(1.0, 0.0, 0.0) * y_axis;
    z_axis = z.GetAbsolute() > 1e-6 ? z.GetUnit() : CVector(0.0, 0.0, 1.0);
    x_axis = y_axis * z_axis;
}

void CCoodinate::makeAxisFromZ_Axis() {
    const CVector x = CVector(0.0, 1.0, 0.0) * z_axis;
    x_axis = x.GetAbsolute() > 1e-6 ? x.GetUnit() : CVector(1.0, 0.0, 0.0);
    y_axis = z_axis * x_axis;
}

void CCoodinate::setCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z) {
    origin = o;
    setAxis(x, y, z);
}

void CCoodinate::moveOrigin(int mode, CVector v) {
    if (mode == 1) v = translateIntoWorld(v, CVector());
    origin += v;
}

CVector CCoodinate::translateIntoThis(CVector p) const { return translateIntoThis(p, origin); }

CVector CCoodinate::translateIntoThis(const CVector& p, const CVector& o) const {
    const CVector d = p - o;
    return CVector(x_axis.GetInnerProduct(d), y_axis.GetInnerProduct(d), z_axis.GetInnerProduct(d));
}

CVector CCoodinate::translateIntoWorld(const CVector& l) const { return translateIntoWorld(l, origin); }

CVector CCoodinate::translateIntoWorld(const CVector& l, const CVector& o) const {
    return o + x_axis * l.x + y_axis * l.y + z_axis * l.z;
}

int CCoodinate::BeTransratedIntoWorld(const CCoodinate& parent) {
    const CVector zero;
    const CVector o = parent.translateIntoWorld(origin);
    const CVector x = parent.translateIntoWorld(x_axis, zero);
    const CVector y = parent.translateIntoWorld(y_axis, zero);
    const CVector z = parent.translateIntoWorld(z_axis, zero);
    if (getSign(z.GetInnerProduct(x * y) - 1.0, 1e-6) != 0) return 0;
    origin = o;
    x_axis = x;
    y_axis = y;
    z_axis = z;
    return 1;
}

void CCoodinate::RoundBy(double origin_step, double axis_step) {
    origin = origin.RoundBy(origin_step);
    x_axis = x_axis.RoundBy(axis_step);
    y_axis = y_axis.RoundBy(axis_step);
    z_axis = z_axis.RoundBy(axis_step);
}

void CCoodinate::Rotate(const CVector& axis, double cos_a, double sin_a) {
    if (axis.GetAbsolute() <= CVector::Tolerance.Get(2)) SOLID_RAISE(SolidText::kZeroAxis);
    const CVector a = axis;  // the axis may be one of this frame's own
    x_axis = a.RotateVector(x_axis, cos_a, sin_a);
    y_axis = a.RotateVector(y_axis, cos_a, sin_a);
    z_axis = a.RotateVector(z_axis, cos_a, sin_a);
}

void CCoodinate::Rotate(const CVector& axis, double degrees) {
    const double r = TranslateRadian(degrees);
    Rotate(axis, std::cos(r), std::sin(r));
}

const CVector* CCoodinate::axisOf(int which) const {
    switch (which) {
    case 1: return &x_axis;
    case 2: return &y_axis;
    case 4: return &z_axis;
    default: return nullptr;
    }
}

void CCoodinate::Rotate(int which, double cos_a, double sin_a) {
    const CVector* axis = axisOf(which);
    if (!axis) return;
    const CVector a = *axis;
    Rotate(a, cos_a, sin_a);
}

void CCoodinate::Rotate(int which, double degrees) {
    const double r = TranslateRadian(degrees);
    Rotate(which, std::cos(r), std::sin(r));
}

int CCoodinate::Rotate(int which, const CVector& target) {
    const CVector* axis = axisOf(which);
    if (!axis) return 1;
    const CVector u = target.GetUnit();
    const double c = axis->GetInnerProduct(u);
    const CVector n = *axis * u;
    const double s = n.GetAbsolute();
    if (s > 1e-6) {
        Rotate(n, c, s);
        return 0;
    }
    return 1;
}

CVector* CCoodinate::MakeArrayOnSector(double radius, double step, int count, char mode) const {
    if (getSign(radius, 1e-6) != 1 || getSign(step, 1e-6) == 0) return nullptr;
    const CVector s = x_axis * radius;
    if (mode == 0x40) {
        if (count < 2) return nullptr;
        CVector* points = new CVector[count];
        for (int i = 0; i < count; ++i) points[i] = origin + z_axis.RotateVector(s, i * step);
        return points;
    }
    if (mode == 0x41) {
        if (count < 3 || getSign(step - SolidPi, 1e-6) != -1) return nullptr;
        CVector* points = new CVector[count];
        const CVector corner = s / std::cos(step / 2.0);
        points[0] = origin + s;
        for (int i = 1; i <= count - 2; ++i) points[i] = origin + z_axis.RotateVector(corner, (i - 0.5) * step);
        // The last point closes the circumscribed polygon: it lies on the
        // circle where the last corner's sector ends.
        points[count - 1] = origin + z_axis.RotateVector(s, (count - 2) * step);
        return points;
    }
    return nullptr;
}
