// CLine: a line, ray or segment given by an origin and a unit direction.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"

class SOLIDCORE_API CLine {
public:
    // flag values: 0 segment (origin .. origin + vector * absolute), 1 a ray
    // leaving origin, 2 a line unbounded both ways.
    static constexpr unsigned char kSegment = 0;
    static constexpr unsigned char kRay = 1;
    static constexpr unsigned char kUnbounded = 2;

    CLine();  // origin zero, vector (0, 0, 1), unbounded
    // The segment p -> q; raises "２点は同一点" when they are not 1e-6 apart.
    CLine(const CVector& p, const CVector& q);
    // origin, unit(direction), length; a length of at least 1e-6 makes a
    // segment, otherwise flag (0 becoming 2).
    CLine(const CVector& o, const CVector& direction, double length, unsigned char flag);
    CLine(const CLine& other) = default;
    CLine& operator=(const CLine& other) = default;
    virtual ~CLine();

    const CVector& getOrigin() const { return origin; }
    const CVector& getVector() const { return vector; }
    double GetAbsolute() const { return absolute; }
    unsigned char getFlag() const { return flag; }
    // The end point of a segment, else the zero vector.
    CVector getOther() const;
    void setOrigin(const CVector& p) { origin = p; }
    void setVector(const CVector& v);  // stores unit(v)
    void setAbsolute(double length);   // length and flag 0, unchecked
    // Non-zero: unbounded (length 0); 0: a segment of the kept length,
    // raising "線分には変換できない" when that is below 1e-6.
    void setFlag(unsigned char f);

    // The common perpendicular of the two lines (both taken as unbounded),
    // from the foot on this line to the foot on other.
    CLine GetDistanceToLine(const CLine& other, double* t_this, double* t_other) const;
    // The segment from the foot of p on this line to p.
    CLine GetDistanceToPoint(const CVector& p, double* t) const;

    CVector origin;
    CVector vector;
    double absolute;
    unsigned char flag;
};
