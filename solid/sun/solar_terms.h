// The 24 solar terms (steps of 15 degrees of the sun's ecliptic longitude
// from the vernal equinox, 0 "春分" .. 23 "啓蟄"), the declination and the
// equation of time of each, and Julian day numbers.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

class CDegree;

namespace Solar {

// Celestial frames of CSolar::MakeCelestialCoodinate.
enum CelestialCoodinate {
    kHorizon = 0,  // +X east, +Y north, +Z zenith
    kEquator = 1,  // +Y the north celestial pole, +X the east point
    kEcliptic = 2, // tilted by the latitude less the obliquity
};

constexpr int kNumberOfSeason = 24;

// The name of term s (0 .. 23) in Shift-JIS; empty for another s.
SOLIDCORE_API const CString& GetSeasonName(int s);
// The obliquity of the ecliptic: 23 degrees 27 minutes.
SOLIDCORE_API const CDegree& GetObliquity();

}  // namespace Solar

// s x 15 degrees, in radians.
SOLIDCORE_API double GetEclipticLongitudeFromSeason(int s);
// The declination (radians) of the ecliptic longitude L (radians).
SOLIDCORE_API double GetDeclinationFromEclipticLongitude(double L);
// The declination (radians) on the day of term s.
SOLIDCORE_API double GetDeclinationFromSeason(int s);
// The equation of time (apparent less mean solar time, minutes) on the day
// of term s: the obliquity term and the equation of centre of the sun's
// mean orbit.
SOLIDCORE_API double GetEquationFromSeason(int s);
// The index of the first term name (in index order) found in text; 24 when
// none is.
SOLIDCORE_API int GetCodeOfSeason(const CString& text);
// The Julian day number at 0 h of a Gregorian date; mode 1 gives the
// modified day number (JD - 2400000.5).
SOLIDCORE_API double GetJulianDay(int year, int month, int day, int mode);
