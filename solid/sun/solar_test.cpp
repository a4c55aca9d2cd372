#include "solid/sun/solar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;

constexpr double kSolarPi = 3.141592653589793;
constexpr double kRad = kSolarPi / 180.0;

// 夏至 冬至
const char kGeshi[] = "\x89\xc4\x8e\x8a";
const char kToji[] = "\x93\x7e\x8e\x8a";

CSolar SolarSunAt(double latitude, double declination, double north = 0.0) {
    CSolar sun(CCity("x", latitude, 135.0), nullptr, CDegree(north));
    sun.SetDeclination(CDegree(declination));
    return sun;
}

// The sun's direction by the closed form of spherical astronomy: hour angle
// H = 15 (t - 12) degrees; east, north and up in the horizon frame, then
// turned counter-clockwise by the north angle.
CVector ClosedForm(double latitude, double declination, double t, double north) {
    const double H = 15.0 * (t - 12.0) * kRad;
    const double d = declination * kRad;
    const double p = latitude * kRad;
    const double east = -std::cos(d) * std::sin(H);
    const double northward = std::sin(d) * std::cos(p) - std::cos(d) * std::cos(H) * std::sin(p);
    const double up = std::sin(d) * std::sin(p) + std::cos(d) * std::cos(H) * std::cos(p);
    const double c = std::cos(north * kRad);
    const double s = std::sin(north * kRad);
    return CVector(east * c - northward * s, east * s + northward * c, up);
}

TEST(Solar, SunVectorsFollowTheClosedForm) {
    int checked = 0;
    for (double latitude : {35.0, -33.9, 0.0, 51.5, 66.5, 78.0, -70.0, 89.9, -89.9}) {
        for (double declination : {0.0, 23.45, -23.45, 10.0, -15.0}) {
            for (double north : {0.0, 30.0, -120.0}) {
                const CSolar sun = SolarSunAt(latitude, declination, north);
                for (double t : {0.0, 3.0, 6.0, 9.5, 12.0, 15.25, 18.0, 21.0, 23.9}) {
                    const CVector want = ClosedForm(latitude, declination, t, north);
                    ExpectVec(sun.MakeSolarVector(t), want.x, want.y, want.z, 1e-7);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 9 * 5 * 3 * 9);
    // At the poles every position vector is zero, and so is the sun.
    for (double latitude : {90.0, -90.0}) {
        const CSolar pole = SolarSunAt(latitude, 10.0);
        ExpectVec(pole.MakeSolarVector(12.0), 0, 0, 0);
        ExpectVec(pole.MakePositionVector(1, 4), 0, 0, 0);
        EXPECT_EQ(pole.GetDiurnalCircle().GetType(), 0);
    }
}

TEST(Solar, EquinoxSunriseAndNoon) {
    const CSolar sun = SolarSunAt(35.0, 0.0);
    ExpectVec(sun.MakeSolarVector(6.0), 1, 0, 0, 1e-9);
    const CVector noon = sun.MakeSolarVector(12.0);
    EXPECT_NEAR(noon.x, 0.0, 1e-9);
    EXPECT_LT(noon.y, 0.0);
    EXPECT_NEAR(std::asin(noon.z) / kRad, 55.0, 1e-7);
    // The diurnal circle: about the south celestial pole.
    ExpectVec(sun.GetDiurnalCircle().GetBiNormal(), 0, -std::cos(35 * kRad), -std::sin(35 * kRad), 1e-9);
    EXPECT_EQ(sun.GetDiurnalCircle().GetType(), 19);
}

TEST(Solar, HalfDaysFromSunriseToSunset) {
    double half = 0.0;
    ASSERT_TRUE(SolarSunAt(35.0, 23.45).MakeSolarCrossHolizon(&half));
    EXPECT_NEAR(half, 7.17880, 1e-5);
    for (double latitude : {0.0, 35.0, -45.0, 60.0}) {
        for (double declination : {-23.45, -5.0, 0.0, 12.0, 23.45}) {
            const double want = std::acos(-std::tan(latitude * kRad) * std::tan(declination * kRad)) / kRad / 15.0;
            ASSERT_TRUE(SolarSunAt(latitude, declination, 40.0).MakeSolarCrossHolizon(&half));
            EXPECT_NEAR(half, want, 1e-6) << latitude << " " << declination;
        }
    }
    half = 5.0;
    EXPECT_FALSE(SolarSunAt(70.0, 23.45).MakeSolarCrossHolizon(&half));  // midnight sun
    EXPECT_DOUBLE_EQ(half, 0.0);
    EXPECT_FALSE(SolarSunAt(70.0, -23.45).MakeSolarCrossHolizon(&half));  // polar night
    EXPECT_FALSE(SolarSunAt(-70.0, 23.45).MakeSolarCrossHolizon(&half));
}

// NOAA's general solar position calculations (fractional year series of
// the declination and the equation of time).
struct Noaa {
    double declination;  // degrees
    double equation;     // minutes
};

Noaa NoaaAt(double dayOfYear, double hour, int daysInYear) {
    const double g = 2 * kSolarPi / daysInYear * (dayOfYear - 1 + (hour - 12) / 24);
    Noaa n{};
    n.equation = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) - 0.014615 * std::cos(2 * g) -
                           0.040849 * std::sin(2 * g));
    const double d = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                     0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
    n.declination = d / kRad;
    return n;
}

TEST(Solar, ZoneMeanTimeAgreesWithTheNoaaCalculation) {
    const CStandardMeridian japan("JST", CCity("Akashi", 34.65, 135.0), 9.0);
    const struct {
        double latitude, longitude;
        int day;
        double clock;
    } cases[] = {
        {35.6895, 139.6917, 173, 12.0},  // Tokyo, 2024-06-21
        {35.6895, 139.6917, 173, 7.5},
        {35.6895, 139.6917, 356, 15.0},
        {43.0621, 141.3544, 80, 9.25},   // Sapporo
        {26.2124, 127.6809, 230, 17.0},  // Naha
        {33.5902, 130.4017, 300, 12.0},  // Fukuoka
    };
    for (const auto& c : cases) {
        const Noaa n = NoaaAt(c.day, c.clock, 366);
        CSolar sun(CCity("p", c.latitude, c.longitude), &japan, CDegree(0.0));
        sun.SetDeclination(CDegree(n.declination));
        sun.SetEquation(n.equation);
        sun.SetTimeSystem(CSolar::kMeanTime);
        sun.SetSunTime(COclock(c.clock));
        const CVector v = sun.MakeSolarVector();
        const double altitude = std::asin(v.z) / kRad;
        const double azimuth = std::fmod(std::atan2(v.x, v.y) / kRad + 360.0, 360.0);

        const double tst = c.clock * 60 + n.equation + 4 * c.longitude - 60 * 9;
        const double ha = (tst / 4 - 180) * kRad;
        const double p = c.latitude * kRad;
        const double d = n.declination * kRad;
        const double wantAltitude = std::asin(std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(ha)) / kRad;
        const double wantAzimuth =
            std::atan2(std::sin(ha), std::cos(ha) * std::sin(p) - std::tan(d) * std::cos(p)) / kRad + 180.0;
        EXPECT_NEAR(altitude, wantAltitude, 0.01) << c.latitude << " " << c.day << " " << c.clock;
        EXPECT_NEAR(azimuth, wantAzimuth, 0.01) << c.latitude << " " << c.day << " " << c.clock;
    }
    // The published example: Tokyo at noon on 2024-06-21.
    const Noaa n = NoaaAt(173, 12.0, 366);
    CSolar tokyo(CCity("Tokyo", 35.6895, 139.6917), &japan, CDegree(0.0));
    tokyo.SetDeclination(CDegree(n.declination));
    tokyo.SetEquation(n.equation);
    tokyo.SetTimeSystem(CSolar::kMeanTime);
    const CVector v = tokyo.MakeSolarVector();
    EXPECT_NEAR(std::asin(v.z) / kRad, 77.203, 0.01);
    EXPECT_NEAR(std::atan2(v.x, v.y) / kRad + 360.0, 198.22, 0.01);
}

TEST(Solar, TimeSystems) {
    const CStandardMeridian japan("JST", CCity("Akashi", 34.65, 135.0), 9.0);
    CSolar sun(CCity("Tokyo", 35.6895, 139.6917), &japan, CDegree(0.0));
    sun.SetEquation(-6.0);
    const double shift = (139.6917 - 135.0) / 15.0 - 0.1;
    EXPECT_NEAR(sun.translateTrueTime(12.0), 12.0 + shift, 1e-12);
    EXPECT_NEAR(sun.translateMeanTime(12.0), 12.0 - shift, 1e-12);
    sun.SetSunTime(COclock(10.0));
    EXPECT_DOUBLE_EQ(sun.GetTimeValue(0), 10.0);
    EXPECT_NEAR(sun.GetTimeValue(1), 10.0 - shift, 1e-12);
    sun.SetTimeSystem(CSolar::kMeanTime);
    EXPECT_DOUBLE_EQ(sun.GetTimeValue(1), 10.0);
    EXPECT_NEAR(sun.GetTimeValue(0), 10.0 + shift, 1e-12);
    // Without a meridian the place is its own.
    sun.SetpStandard(nullptr);
    EXPECT_NEAR(sun.translateTrueTime(12.0), 11.9, 1e-12);
}

TEST(Solar, ANewSunIsTheWinterSolsticeAtNoon) {
    const CSolar sun(CCity("Tokyo", 35.6895, 139.6917), nullptr, CDegree(0.0));
    EXPECT_NEAR(sun.GetDeclination().GetValue(), -23.45, 1e-9);
    EXPECT_EQ(sun.GetSunDay(), kToji);
    EXPECT_DOUBLE_EQ(sun.GetSunTime().GetValue(), 12.0);
    EXPECT_EQ(sun.GetTimeSystem(), 0);
    EXPECT_EQ(sun.GetAREfD(), 0);
    EXPECT_EQ(sun.GetAREfT(), 0);
    // The equation of time of the solstice, about +2 minutes (not 18).
    EXPECT_NEAR(sun.GetEquation(), GetEquationFromSeason(18), 1e-12);
    EXPECT_NEAR(sun.GetEquation(), NoaaAt(356, 12.0, 366).equation, 1.0);
}

// The day of each term (the sun's longitude from the Astronomical
// Almanac's low-precision formula) in 2025, and NOAA's equation of time on
// that day.
TEST(Solar, TermsDeclinationsAndEquationsOfTime) {
    EXPECT_NEAR(GetDeclinationFromSeason(0), 0.0, 1e-15);
    EXPECT_NEAR(GetDeclinationFromSeason(6) / kRad, 23.45, 1e-8);
    EXPECT_NEAR(GetDeclinationFromSeason(18) / kRad, -23.45, 1e-8);
    EXPECT_NEAR(GetDeclinationFromSeason(3) / kRad, 16.343312, 1e-6);
    EXPECT_NEAR(GetDeclinationFromSeason(12), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(GetEclipticLongitudeFromSeason(2), 0.52359877558333334);

    const double jan1 = 2460676.5;  // 2025-01-01 0 h
    auto longitude = [](double jd) {
        const double n = jd - 2451545.0;
        const double L = 280.460 + 0.9856474 * n;
        const double g = (357.528 + 0.9856003 * n) * kRad;
        return std::fmod(L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g), 360.0);
    };
    for (int s = 0; s < 24; ++s) {
        double day = -1.0;
        for (double t = 0.0; t < 366.0 && day < 0; t += 0.25) {
            const double a = std::remainder(longitude(jan1 + t) - 15.0 * s, 360.0);
            const double b = std::remainder(longitude(jan1 + t + 0.25) - 15.0 * s, 360.0);
            if (a <= 0 && b > 0) day = t + 0.25 * (-a) / (b - a);
        }
        ASSERT_GE(day, 0.0) << s;
        const double g = 2 * kSolarPi / 365 * (day - 0.5);
        const double noaa = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                      0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
        EXPECT_NEAR(GetEquationFromSeason(s), noaa, 1.0) << s;
    }
}

TEST(Solar, TermNamesAndJulianDays) {
    EXPECT_EQ(GetCodeOfSeason(CString("今日は") + kGeshi), 6);
    EXPECT_EQ(GetCodeOfSeason(CString(kToji) + kGeshi), 6);  // first in index order
    EXPECT_EQ(GetCodeOfSeason(CString(kToji)), 18);
    EXPECT_EQ(GetCodeOfSeason(CString("none")), 24);
    EXPECT_EQ(Solar::GetSeasonName(0), "\x8f\x74\x95\xaa");
    EXPECT_EQ(Solar::GetSeasonName(23), "\x8c\x5b\xe5\xad");
    EXPECT_EQ(Solar::GetSeasonName(24), "");
    EXPECT_NEAR(Solar::GetObliquity().GetValue(), 23.45, 1e-12);

    // Published Julian day numbers at 0 h.
    const struct {
        int year, month, day;
        double jd;
    } days[] = {
        {2000, 1, 1, 2451544.5}, {1858, 11, 17, 2400000.5}, {1987, 6, 19, 2446965.5}, {2024, 2, 29, 2460369.5},
        {1900, 3, 1, 2415079.5}, {2100, 3, 1, 2488128.5},   {1600, 3, 1, 2305507.5},  {2024, 1, 1, 2460310.5},
    };
    for (const auto& d : days) {
        EXPECT_DOUBLE_EQ(GetJulianDay(d.year, d.month, d.day, 0), d.jd) << d.year << "-" << d.month;
        EXPECT_DOUBLE_EQ(GetJulianDay(d.year, d.month, d.day, 1), d.jd - 2400000.5);
    }
    EXPECT_DOUBLE_EQ(GetJulianDay(2000, 1, 1, 1), 51544.0);
}

TEST(Solar, SunInAPlanDirection) {
    // At the equinox the sun stands due east once, at 6 h.
    const CSolar equinox = SolarSunAt(35.0, 0.0);
    CVector first, second;
    EXPECT_EQ(equinox.MakeSolarVector(CVector(1, 0, 0), &first, &second), 1);
    ExpectVec(first, 1, 0, 0, 1e-9);
    ExpectVec(second, 0, 0, 0);
    // Due south at noon only (the crossing at midnight lies to the north).
    EXPECT_EQ(equinox.MakeSolarVector(CVector(0, -3, 0), &first, &second), 1);
    const CVector noon = equinox.MakeSolarVector(12.0);
    ExpectVec(first, noon.x, noon.y, noon.z, 1e-9);
    // South of the sun's declination it culminates in the north, and at
    // midnight it is due north as well (below the horizon).
    const CSolar tropic = SolarSunAt(10.0, 20.0);
    EXPECT_EQ(tropic.MakeSolarVector(CVector(0, 1, 0), &first, &second), 2);
    EXPECT_GT(first.y, 0.0);
    EXPECT_GT(second.y, 0.0);
    EXPECT_EQ(equinox.MakeSolarVector(CVector(0, 0, 1), &first, &second), 0);
}

TEST(Solar, FramesOfTheSky) {
    const CSolar sun = SolarSunAt(35.0, 10.0, 30.0);
    const CCoodinate horizon = sun.MakeCelestialCoodinate(0, CVector(1, 2, 3));
    ExpectVec(horizon.GetOrigin(), 1, 2, 3);
    ExpectVec(horizon.GetY_Axis(), -std::sin(30 * kRad), std::cos(30 * kRad), 0, 1e-9);
    const CCoodinate equator = sun.MakeCelestialCoodinate(1);
    const CVector pole = equator.GetY_Axis();
    EXPECT_NEAR(std::asin(pole.z) / kRad, 35.0, 1e-8);  // the pole stands at the latitude
    const CCoodinate tilted = sun.MakeCelestialCoodinate(2);
    EXPECT_NEAR(std::asin(tilted.GetY_Axis().z) / kRad, 35.0 - 23.45, 1e-8);
    ExpectVec(sun.MakePositionVector(0, 5), 0, 0, 1);
    ExpectVec(sun.MakePositionVector(0, 7), 0, 0, 0);

    // A frame looking at the sun with a horizontal X axis.
    CSolar noon = SolarSunAt(35.0, 10.0);
    const CCoodinate shadow = noon.MakeSolarCoodinate(CVector(5, 5, 0));
    const CVector s = noon.MakeSolarVector();
    ExpectVec(shadow.GetZ_Axis(), s.x, s.y, s.z, 1e-12);
    EXPECT_NEAR(shadow.GetX_Axis().z, 0.0, 1e-12);
    // The sun at the zenith: the model's axes.
    const CSolar zenith = SolarSunAt(20.0, 20.0);
    const CCoodinate up = zenith.MakeSolarCoodinate();
    ExpectVec(up.GetX_Axis(), 1, 0, 0, 1e-9);
    ExpectVec(up.GetZ_Axis(), 0, 0, 1, 1e-9);
}

TEST(Solar, ChartLines) {
    const CSolar sun = SolarSunAt(35.0, 0.0);
    CSpherical* lines = nullptr;
    ASSERT_EQ(sun.MakeAltitudeLines(&lines, 30.0), 5);
    const double altitudes[5] = {-60, -30, 0, 30, 60};
    for (int i = 0; i < 5; ++i) {
        double d = 0.0;
        lines[i].GetDistance(&d);
        EXPECT_NEAR(d, std::sin(altitudes[i] * kRad), 1e-9) << i;
        const CVector& p = lines[i].GetSttPoint();
        EXPECT_NEAR(p.x, 0.0, 1e-12);
        EXPECT_GE(p.y, 0.0);  // due north
    }
    delete[] lines;
    EXPECT_EQ(sun.MakeAltitudeLines(&lines, 100.0), 0);
    EXPECT_EQ(lines, nullptr);

    ASSERT_EQ(sun.MakeDirectionLines(&lines, 45.0), 8);
    // The middle of each half circle lies on the horizon: south first, then
    // clockwise seen from above (south-west, west, ...).
    for (int i = 0; i < 8; ++i) {
        CVector mid;
        lines[i].GetPoint(0.5, &mid);
        const double a = (180.0 + 45.0 * i) * kRad;  // azimuth from north, clockwise
        ExpectVec(mid, std::sin(a), std::cos(a), 0, 1e-9);
        ExpectVec(lines[i].GetSttPoint(), 0, 0, -1, 1e-12);
        ExpectVec(lines[i].GetEndPoint(), 0, 0, 1, 1e-12);
    }
    delete[] lines;
    EXPECT_EQ(sun.MakeDirectionLines(&lines, 400.0), 0);
    EXPECT_EQ(sun.MakeDirectionLines(&lines, 0.0), 0);
    EXPECT_EQ(sun.MakeDirectionLines(&lines, -5.0), 0);
    EXPECT_EQ(sun.MakeDirectionLines(&lines, 1e-12), 0);

    ASSERT_EQ(sun.MakeEclipticLines(&lines, 6, 18), 12);
    for (int k = 0; k < 12; ++k) {
        const CVector a = sun.MakeSolarVector(6.0 + k);
        const CVector b = sun.MakeSolarVector(7.0 + k);
        ExpectVec(lines[k].GetSttPoint(), a.x, a.y, a.z, 1e-9);
        ExpectVec(lines[k].GetEndPoint(), b.x, b.y, b.z, 1e-9);
        double angle = 0.0;
        lines[k].GetRadian(&angle);
        EXPECT_NEAR(angle, 15.0 * kRad, 1e-9);
    }
    delete[] lines;
    EXPECT_EQ(sun.MakeEclipticLines(&lines, 18, 6), 0);
    EXPECT_EQ(lines, nullptr);
}

TEST(Solar, UpperLimbAndRebuilds) {
    CSolar sun = SolarSunAt(35.0, 0.0);
    sun.SetAREfD(3);  // counts from the next rebuild
    EXPECT_NEAR(std::asin(sun.MakeSolarVector(12.0).z) / kRad, 55.0, 1e-7);
    sun.SetDeclination(CDegree(0.0));
    EXPECT_NEAR(std::asin(sun.MakeSolarVector(12.0).z) / kRad, 55.0 + 0.8, 1e-7);
    sun.SetPlace(CCity("y", 40.0, 135.0));
    EXPECT_NEAR(std::asin(sun.MakeSolarVector(12.0).z) / kRad, 50.0 + 0.8, 1e-7);
    sun.SetNorth(CDegree(90.0));
    const CVector noon = sun.MakeSolarVector(12.0);
    EXPECT_GT(noon.x, 0.0);  // south turned to +x
    EXPECT_NEAR(noon.y, 0.0, 1e-9);
    const CSolar copy(sun);
    ExpectVec(copy.MakeSolarVector(9.0), sun.MakeSolarVector(9.0).x, sun.MakeSolarVector(9.0).y,
              sun.MakeSolarVector(9.0).z, 1e-15);
}

}  // namespace
