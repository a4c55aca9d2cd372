// CEye: construction, copying, conversion, names and the step sizes.
#include "solid/view/view_eye.h"

namespace {

// 軸測投影
constexpr char kAxonometricName[] = "\x8e\xb2\x91\xaa\x93\x8a\x89\x65";

struct Increments {
    double angle = 5.0;
    double length = 1.0;
    double magnify = 1.1;
};

// The object is created on the first call, so the step sizes are ready even when another file's
// static initialiser asks for them.
Increments& Steps() {
    static Increments steps;
    return steps;
}

}  // namespace

CEye::CEye()
    : CCoodinate(),
      Gazing(),
      Distance(2.0),
      Clip_Large(1.0, 1.0, -1.0),
      Clip_Small(-1.0, -1.0, -3.0),
      Azimuth(270.0),
      Incline(90.0),
      Bank(0.0),
      ScreenSize(1.0),
      Diameter(1.0),
      Magnification(1.0) {
    // Distance must be set before the angles, since the eye point is placed at that distance from
    // the gaze point.
    setDistance();
    CEye::setMagnify(1.0);
    CEye::setEyePolerCoodinate(270.0, 90.0, 0.0);
}

CEye::CEye(const CEye* other) : CEye() { ConvertFrom(other); }

CEye& CEye::operator=(const CEye& other) {
    if (this == &other) return *this;
    Gazing = other.Gazing;
    Distance = other.Distance;
    Azimuth = other.Azimuth;
    Incline = other.Incline;
    Bank = other.Bank;
    ScreenSize = other.ScreenSize;
    Diameter = other.Diameter;
    Clip_Large = other.Clip_Large;
    Clip_Small = other.Clip_Small;
    Magnification = other.getMagnification();
    return *this;
}

CEye::~CEye() = default;

void CEye::ConvertFrom(const CEye* other) {
    if (!other) return;
    CEye::operator=(*other);
    // The assignment leaves the frame alone, so it is rebuilt here. Called from a derived
    // constructor, this reaches that class's own version and so its angle rules.
    setEyePolerCoodinate(Azimuth, Incline, Bank);
    // The zoom is handed over, not the scale, because kinds may derive the scale differently. This
    // also replaces the scale and clip vectors just copied.
    setMagnify(other->getMagnify());
}

CString CEye::GetName() const { return CString(kAxonometricName); }

int CEye::getProjectionType() const { return kAxonometric; }

double CEye::getSegment() const { return 0.0; }

void CEye::setTraditionalPosition(CVector) {}

void CEye::setIncrement(double angle, double length, double magnify) {
    Steps().angle = angle;
    Steps().length = length;
    Steps().magnify = magnify;
}

void CEye::getIncrement(double* angle, double* length, double* magnify) {
    // A null pointer skips that value, so a caller can ask for just one of them.
    if (angle) *angle = Steps().angle;
    if (length) *length = Steps().length;
    if (magnify) *magnify = Steps().magnify;
}

double CEye::AngleIncrement() { return Steps().angle; }
double CEye::LengthIncrement() { return Steps().length; }
double CEye::MagnifyIncrement() { return Steps().magnify; }
