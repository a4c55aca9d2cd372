// Places and time-zone meridians.
#include "solid/sun/city.h"

CCity::CCity() = default;

CCity::CCity(const CString& name, const CDegree& latitude, const CDegree& longitude)
    : Name(name), Latitude(latitude), Longitude(longitude) {}

// The doubles initialise the CDegree members directly, so the signs count as in the form above:
// south of the equator and west of Greenwich are negative.
CCity::CCity(const CString& name, double latitude, double longitude)
    : Name(name), Latitude(latitude), Longitude(longitude) {}

CStandardMeridian::CStandardMeridian(const CString& regionName, const CCity& city, double difference)
    : RegionName(regionName), City(city), Difference(difference) {}
