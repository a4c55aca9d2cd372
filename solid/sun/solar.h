// CSolar: the sun for one place and one day, and the figures of a sun chart
// on the sky hemisphere.
//
// Directions are unit vectors in the model's frame: +Z is the zenith, and
// north is the model's +Y axis turned counter-clockwise (seen from above)
// by the north angle.  The sun's path of the day (the diurnal circle) is a
// whole circle about the south celestial pole starting at the sun's lower
// culmination, so that the sun at true solar time t hours is its point at
// the ratio t / 24: it passes east at 6 h on the equinoxes and culminates
// in the south at 12 h.  At the poles (latitude +-90) the position vectors
// are zero and so is every sun vector.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/sphere/spherical.h"
#include "solid/sun/city.h"
#include "solid/sun/numeration.h"
#include "solid/sun/solar_terms.h"

class SOLIDCORE_API CSolar {
public:
    // Time systems of SunTime.
    static constexpr unsigned char kTrueSolarTime = 0;
    static constexpr unsigned char kMeanTime = 1;

    // The winter solstice ("冬至") at 12:00 true solar time.  The meridian
    // is not owned; a null one makes the place its own meridian.
    CSolar(const CCity& place, const CStandardMeridian* standard, const CDegree& north);
    CSolar(const CSolar& other) = default;
    CSolar& operator=(const CSolar& other) = default;
    virtual ~CSolar();

    const CCity& GetPlace() const { return Place; }
    const CDegree& GetNorth() const { return North; }
    const CString& GetSunDay() const { return SunDay; }
    const COclock& GetSunTime() const { return SunTime; }
    unsigned char GetTimeSystem() const { return TimeSystem; }
    const CDegree& GetDeclination() const { return Declination; }
    double GetEquation() const { return Equation; }
    const CStandardMeridian* GetpStandard() const { return pStandard; }
    int GetAREfD() const { return AREfD; }
    int GetAREfT() const { return AREfT; }
    const CSpherical& GetDiurnalCircle() const { return DiurnalCircle; }

    // These three rebuild the diurnal circle.
    void SetPlace(const CCity& place);
    void SetNorth(const CDegree& north);
    void SetDeclination(const CDegree& declination);
    // These do not (a new AREfD counts from the next rebuild).
    void SetSunDay(const CString& day) { SunDay = day; }
    void SetSunTime(const COclock& time) { SunTime = time; }
    void SetTimeSystem(unsigned char system) { TimeSystem = system; }
    void SetEquation(double minutes) { Equation = minutes; }
    void SetpStandard(const CStandardMeridian* standard) { pStandard = standard; }
    void SetAREfD(int steps) { AREfD = steps; }
    void SetAREfT(int value) { AREfT = value; }

    // Zone mean time <-> true solar time (hours).
    double translateTrueTime(double meanTime) const;
    double translateMeanTime(double trueTime) const;
    // SunTime in the given system (1 mean time, other values true time).
    double GetTimeValue(unsigned char system) const;

    // A frame at origin with the model's axes turned about Z by the north
    // angle (kind 0, the horizon frame), then about its X by the latitude
    // (kind 1, the equator frame) or by the latitude less the obliquity
    // (kind 2).
    CCoodinate MakeCelestialCoodinate(int kind, const CVector& origin = CVector()) const;
    // The model direction of one axis (Direction::Code 1 +X .. 6 -Z) of the
    // frame of that kind; zero at the poles and for another code.
    CVector MakePositionVector(int kind, int code) const;
    // The sun at true solar time t hours.
    CVector MakeSolarVector(double t) const;
    // The sun at SunTime.
    CVector MakeSolarVector() const;
    // When during the day the sun stands in the plan direction d: 0, 1 or
    // 2 sun directions in *first and *second (zero when cleared).
    int MakeSolarVector(const CVector& d, CVector* first, CVector* second) const;
    // A frame at origin whose Z axis points at the sun (at SunTime) and
    // whose X axis is horizontal; projecting along its Z casts shadows.
    CCoodinate MakeSolarCoodinate(const CVector& origin = CVector()) const;
    // Half the length of the day (hours, sunrise to sunset) in *half and
    // true; 0 and false when the sun does not rise and set.
    bool MakeSolarCrossHolizon(double* half) const;

    // Sun-chart lines in a new array (delete[]) in *lines, their number
    // returned (0 and a null array when there is none):
    // vertical half circles from the nadir to the zenith, the first through
    // south, then every step degrees clockwise seen from above;
    int MakeDirectionLines(CSpherical** lines, double step) const;
    // circles of equal altitude every step degrees (-90 < h < 90);
    int MakeAltitudeLines(CSpherical** lines, double step) const;
    // hourly arcs of the path from hour from to hour to (true solar time).
    int MakeEclipticLines(CSpherical** lines, int from, int to) const;

private:
    void SetDiurnalCircle();
    double StandardLongitude() const;

    CCity Place;
    CDegree North;
    CString SunDay;
    COclock SunTime;
    unsigned char TimeSystem;
    CDegree Declination;
    double Equation;
    const CStandardMeridian* pStandard;
    int AREfD;
    int AREfT;
    CSpherical DiurnalCircle;
};
