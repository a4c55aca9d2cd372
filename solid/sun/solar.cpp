// The sun's direction for a place, a day and a time of day.
#include "solid/sun/solar.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/sphere/sphere_rotation.h"

namespace {

// 16 minutes of arc (the sun's half diameter), the step of AREfD.
constexpr double kLimbStep = 0.26666666666666666;

// The constructor passes this one index to the name, declination and equation lookups, so the
// three describe the same day.
constexpr int kWinterSolstice = 18;

// Holds for both poles and for latitudes within 1e-6 degrees of them, where north and east have no
// meaning.
bool AtPole(double latitude) { return getSign(std::fabs(latitude) - 90.0, 1e-6) == 0; }

}  // namespace

CSolar::CSolar(const CCity& place, const CStandardMeridian* standard, const CDegree& north)
    : Place(place), North(north), SunDay(Solar::GetSeasonName(kWinterSolstice)), SunTime(12, 0, 0),
      TimeSystem(kTrueSolarTime), Declination(TranslateDegree(GetDeclinationFromSeason(kWinterSolstice))),
      Equation(GetEquationFromSeason(kWinterSolstice)), pStandard(standard), AREfD(0), AREfT(0) {
    // Reads Place, North, Declination and AREfD, so it has to run after all of them are set.
    SetDiurnalCircle();
}

CSolar::~CSolar() = default;

void CSolar::SetPlace(const CCity& place) {
    Place = place;
    SetDiurnalCircle();
}

void CSolar::SetNorth(const CDegree& north) {
    North = north;
    SetDiurnalCircle();
}

void CSolar::SetDeclination(const CDegree& declination) {
    Declination = declination;
    SetDiurnalCircle();
}

// The meridian is read through the pointer at each call, so it must outlive this sun and its
// copies, which share it. With a null one the longitude difference is zero and only the equation
// of time separates the two systems.
double CSolar::StandardLongitude() const {
    return pStandard ? pStandard->GetCity().GetLongitude().GetValue() : Place.GetLongitude().GetValue();
}

double CSolar::translateTrueTime(double t) const {
    // Fifteen degrees of longitude make one hour and Equation is in minutes: a place at 139.5 with
    // its meridian at 135 and an equation of 0 is 0.3 hours ahead, so 12.0 becomes 12.3. The
    // result is not brought back into 0 to 24.
    return t + (Place.GetLongitude().GetValue() - StandardLongitude()) / 15.0 + Equation / 60.0;
}

double CSolar::translateMeanTime(double t) const {
    return t - (Place.GetLongitude().GetValue() - StandardLongitude()) / 15.0 - Equation / 60.0;
}

double CSolar::GetTimeValue(unsigned char system) const {
    const double t = SunTime.GetValue();
    if (system == TimeSystem) return t;
    return system == kMeanTime ? translateMeanTime(t) : translateTrueTime(t);
}

CCoodinate CSolar::MakeCelestialCoodinate(int kind, const CVector& origin) const {
    CCoodinate frame;
    frame.setOrigin(origin);
    // The north turn has to come first: the tilt below is then about the already turned east axis
    // and not the model's X.
    frame.Rotate(4, North.GetValue());
    const double latitude = Place.GetLatitude().GetValue();
    if (kind == Solar::kEquator)
        frame.Rotate(1, latitude);
    else if (kind == Solar::kEcliptic)
        frame.Rotate(1, latitude - Solar::GetObliquity().GetValue());
    return frame;
}

CVector CSolar::MakePositionVector(int kind, int code) const {
    if (AtPole(Place.GetLatitude().GetValue())) return CVector();
    const CCoodinate frame = MakeCelestialCoodinate(kind);
    switch (code) {
    case 1: return frame.GetX_Axis();
    case 2: return frame.GetY_Axis();
    case 3: return frame.GetX_Axis().GetReverse();
    case 4: return frame.GetY_Axis().GetReverse();
    case 5: return frame.GetZ_Axis();
    case 6: return frame.GetZ_Axis().GetReverse();
    default: return CVector();
    }
}

// The circle is derived state: a change to the place, north, declination or AREfD shows in the sun
// vectors only after this has run.
void CSolar::SetDiurnalCircle() {
    const CVector axis = MakePositionVector(Solar::kEquator, 4);
    const CVector east = MakePositionVector(Solar::kEquator, 1);
    // Each step shifts the path by the sun's half diameter while Declination itself stays as set:
    // -23.45 with one step gives about -23.183.
    const double delta = Declination.GetValue() + AREfD * kLimbStep;
    const double phi = Place.GetLatitude().GetValue();
    const CVector nadir = MakePositionVector(Solar::kHorizon, 6);
    // The sun at its lower culmination: the nadir raised towards the north
    // by the latitude and the declination.
    const CVector start = east.IsZeroVector() ? CVector() : SphereRotation::Turn(nadir, east, TranslateRadian(phi + delta));
    DiurnalCircle = CSpherical();
    DiurnalCircle.SetMember(&start, nullptr, &axis);
}

CVector CSolar::MakeSolarVector(double t) const {
    CVector v;
    DiurnalCircle.GetPoint(t / 24.0, &v);
    return v;
}

CVector CSolar::MakeSolarVector() const { return MakeSolarVector(GetTimeValue(kTrueSolarTime)); }

int CSolar::MakeSolarVector(const CVector& d, CVector* first, CVector* second) const {
    CVector c[2];
    int n = 0;
    // The vertical great circle through d holds every direction in that azimuth and in the
    // opposite one, so its crossings with the path still need sorting. A vertical d has no azimuth
    // and gives 0.
    const CVector D(d.x, d.y, 0.0);
    const CVector A(-d.y, d.x, 0.0);
    if (A.GetAbsolute() > CVector::Tolerance.Get(2)) {
        const CSpherical vertical(&D, nullptr, &A);
        n = DiurnalCircle.GetCrossPoint(vertical, &c[0], &c[1]);
    }
    // Only the sun on the side of d, not behind the observer.
    auto facing = [&D](const CVector& v) { return D.GetInnerProduct(v) > 1e-6; };
    // The second crossing is tested first, so that whatever moves into the first place below has
    // already passed. Height is not tested: a direction returned may lie below the horizon.
    if (n == 2 && !facing(c[1])) {
        c[1] = CVector();
        n = 1;
    }
    if (n >= 1 && !facing(c[0])) {
        c[0] = c[1];
        c[1] = CVector();
        --n;
    }
    if (first) *first = c[0];
    if (second) *second = c[1];
    return n;
}

CCoodinate CSolar::MakeSolarCoodinate(const CVector& origin) const {
    const CVector sun = MakeSolarVector();
    CVector x = CVector(0.0, 0.0, 1.0) * sun;
    CVector y;
    CVector z = sun;
    // With the sun at the zenith or nadir, or zero at the poles, the product vanishes and gives no
    // horizontal axis, so fixed model axes stand in.
    if (x.GetAbsolute() <= CVector::Tolerance.Get(2)) {
        x = CVector(1.0, 0.0, 0.0);
        y = CVector(0.0, 1.0, 0.0);
        if (sun.z < 1e-6) {
            x = x.GetReverse();
            y = y.GetReverse();
            z = z.GetReverse();
        }
    }
    return CCoodinate(origin, x, y, z);
}

bool CSolar::MakeSolarCrossHolizon(double* half) const {
    // The horizon: the great circle about the zenith through the north
    // point (taken from the horizon frame, which the poles do not upset).
    const CCoodinate horizonFrame = MakeCelestialCoodinate(Solar::kHorizon);
    const CVector& north = horizonFrame.GetY_Axis();
    const CVector& zenith = horizonFrame.GetZ_Axis();
    const CSpherical horizon(&north, nullptr, &zenith);
    double r1 = 0.0;
    double r2 = 0.0;
    const int n = DiurnalCircle.GetCrossPoint(horizon, nullptr, &r1, nullptr, nullptr, &r2, nullptr);
    if (n != 2) {
        if (half) *half = 0.0;
        return false;
    }
    // The path starts at midnight, so the span between the two ratios is the day and not the
    // night, in whichever order they come. On an equinox 0.25 and 0.75 give 6 hours.
    if (half) *half = std::fabs(r2 - r1) * 24.0 * 0.5;
    return true;
}
