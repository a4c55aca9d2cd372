// CCity, a named place, and CStandardMeridian, the place whose longitude
// defines a time zone (the caller makes one; none is built in).
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/sun/numeration.h"

class SOLIDCORE_API CCity {
public:
    CCity();
    // Latitude north positive, longitude east positive, in degrees.
    CCity(const CString& name, const CDegree& latitude, const CDegree& longitude);
    CCity(const CString& name, double latitude, double longitude);
    CCity(const CCity& other) = default;
    CCity& operator=(const CCity& other) = default;

    void SetName(const CString& name) { Name = name; }
    void SetLatitude(const CDegree& latitude) { Latitude = latitude; }
    void SetLongitude(const CDegree& longitude) { Longitude = longitude; }
    const CString& GetName() const { return Name; }
    const CDegree& GetLatitude() const { return Latitude; }
    const CDegree& GetLongitude() const { return Longitude; }

private:
    CString Name;
    CDegree Latitude;
    CDegree Longitude;
};

class SOLIDCORE_API CStandardMeridian {
public:
    // difference is kept for the caller (the zone's offset as it likes it).
    CStandardMeridian(const CString& regionName, const CCity& city, double difference);
    CStandardMeridian(const CStandardMeridian& other) = default;
    CStandardMeridian& operator=(const CStandardMeridian& other) = default;

    const CString& GetRegionName() const { return RegionName; }
    const CCity& GetCity() const { return City; }
    double GetDifference() const { return Difference; }

private:
    CString RegionName;
    CCity City;
    double Difference;
};
