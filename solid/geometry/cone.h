// CCone: a one-sided circular cone with its apex at a frame's origin and its
// axis along the frame's Z axis (generators leave the apex towards +Z).
// Angles are degrees.
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/base/solid_export.h"

class SOLIDCORE_API CCone : public CCoodinate {
public:
    // Section of the cone with the world plane z = 0 (checkConicType).
    enum : unsigned short {
        ConicNone = 0,
        ConicApex = 16,
        ConicOneGenerator = 33,
        ConicTwoGenerators = 34,
        ConicHyperbola = 65,
        ConicParabola = 66,
        ConicEllipse = 128,
        ConicCircle = 129,
        ConicUnclassified = 255,
    };

    CCone();  // world frame, 45 degrees
    // The frame, then setConeAngle(angle); a rejected angle leaves 45.
    CCone(const CCoodinate& frame, double angle);
    CCone(const CCone& other) = default;
    CCone& operator=(const CCone& other) = default;
    ~CCone() override;

    double getConeAngle() const { return cone_angle; }
    unsigned short getConicType() const { return conic_type; }
    // 0 (nothing changes) for an angle outside 0..90 or not a number; else
    // stores it and returns 1.
    int setConeAngle(double angle);

    // Every change of the frame forgets the classification.
    void setOrigin(const CVector& p);
    void setOrigin(int mask, double value);
    void setAxis(const CVector& x, const CVector& y, const CVector& z);
    void setCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z);
    void moveOrigin(int mode, CVector v);
    void Rotate(const CVector& axis, double cos_a, double sin_a);
    void Rotate(const CVector& axis, double degrees);
    void Rotate(int which, double cos_a, double sin_a);
    void Rotate(int which, double degrees);
    int Rotate(int which, const CVector& target);

    // The unit generator at an azimuth.
    CVector getVector(double azimuth) const;
    CVector getPosition(double azimuth, double t) const;
    // Where the generator at azimuth meets z = 0; raises
    // "母線はＸＹ平面に対し平行" or "母線とＸＹ平面の交点は円錐外".
    CVector getPosition(double azimuth) const;
    // 1 with azimuth and distance when p lies on the cone's surface, else 0.
    int getPosition(const CVector& p, double* azimuth, double* distance) const;
    // Classifies the section with z = 0, stores and returns it.
    unsigned short checkConicType();
    // The generators parallel to z = 0: 2, 1 or 0 of them.
    int getAsymptote(CVector* first, CVector* second) const;

protected:
    void setX_Axis(const CVector& v);
    void setY_Axis(const CVector& v);
    void setZ_Axis(const CVector& v);

    unsigned short conic_type;
    double cone_angle;
    double cos_angle;
    double sin_angle;
};
