// CVolume: an axis-aligned min/max box that grows by points and boxes.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"

class SOLIDCORE_API CVolume {
public:
    CVolume();  // empty
    CVolume(const CVolume& other) = default;
    CVolume& operator=(const CVolume& other) = default;
    virtual ~CVolume();

    // Empty: flags 0, min (1.7e300, ...), max (-1.7e300, ...).
    void ResetF();
    // The first call takes p as it is, later calls the componentwise extreme.
    void SelectMin(const CVector& p);
    void SelectMax(const CVector& p);
    void Union(const CVector& p);
    void Union(const CVolume& b);

    CVector GetMin() const { return min; }
    CVector GetMax() const { return max; }
    int GetMinF() const { return minF; }
    int GetMaxF() const { return maxF; }
    CVector GetRect() const { return max - min; }
    CVector GetCenter() const { return (min + max) / 2.0; }
    double GetDiameter() const { return (max - min).GetAbsolute(); }
    // 1 when on every axis b.max - min >= 1e-4 and b.min - max <= 1e-4.
    int HaveCorrelationTo(const CVolume& b) const;
    // The largest distance from p to a corner of the box.
    double GetDistance(const CVector& p) const;

    int minF;
    int maxF;
    CVector min;
    CVector max;
};
