// CEye: zoom factor, picture scale, viewing volume, diameter and picture
// size of the parallel eyes.
//
// With D the diameter and S the picture size, the scale is S / D times the
// zoom factor; the volume spans the diameter divided by the zoom sideways,
// from z = -1 (near) to z = -3 D (far).
#include <cmath>

#include "solid/view/view_eye.h"

namespace {

bool UsableSize(double v) { return std::isfinite(v) && v > 0.0; }

}  // namespace

double CEye::getMagnify() const { return Magnification / (ScreenSize / Diameter); }

double CEye::getMagnification() const { return Magnification; }

void CEye::setMagnify(double x) {
    if (x == 0.0 || !std::isfinite(x)) return;
    Magnification = (ScreenSize / Diameter) * x;
    setClippingArea(1.0 / x);
}

void CEye::setClippingArea(double s) {
    Clip_Large = CVector(s * Diameter, s * Diameter, -1.0);
    Clip_Small = CVector(-s * Diameter, -s * Diameter, -3.0 * Diameter);
}

void CEye::setMagnification(double m) {
    if (Magnification == 0.0) return;
    setMagnify(getMagnify() * m / Magnification);
}

void CEye::incrementMagnify() { setMagnify(getMagnify() * MagnifyIncrement()); }

void CEye::decrementMagnify() {
    const double step = MagnifyIncrement();
    if (step == 0.0) return;
    setMagnify(getMagnify() / step);
}

void CEye::setDiameter(double d) {
    if (!UsableSize(d)) return;
    const double zoom = getMagnify();
    Diameter = d;
    setDistance();
    setMagnify(zoom);
}

void CEye::setScreenSize(double s) {
    if (!UsableSize(s)) return;
    const double zoom = getMagnify();
    ScreenSize = s;
    setMagnify(zoom);
}
