// CCoodinate: a coordinate frame (origin and three orthonormal, right-handed
// axes) in which faces, views, cones and the sun are placed.  Rotations take
// degrees; the origin never moves in a rotation.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"

class SOLIDCORE_API CCoodinate {
public:
    CCoodinate();  // the world frame
    // origin, then axes from the wished x, y, z (setAxis).
    CCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z);
    CCoodinate(const CCoodinate& other) = default;
    CCoodinate& operator=(const CCoodinate& other) = default;
    virtual ~CCoodinate();

    const CVector& GetX_Axis() const { return x_axis; }
    const CVector& GetY_Axis() const { return y_axis; }
    const CVector& GetZ_Axis() const { return z_axis; }
    const CVector& GetOrigin() const { return origin; }

    void setOrigin(const CVector& p) { origin = p; }
    // Bit 1 sets origin.x, bit 2 origin.y, bit 4 origin.z.
    void setOrigin(int mask, double value);
    // A right-handed orthonormal frame from up to three wished axes; an axis
    // not longer than the tolerance at offset 2 counts as not given.
    void setAxis(const CVector& x, const CVector& y, const CVector& z);
    void setCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z);
    // Mode 1: v is given along this frame's axes; else a world displacement.
    void moveOrigin(int mode, CVector v);

    // World point -> coordinates in this frame.
    CVector translateIntoThis(CVector p) const;
    // The same measured from o (o zero converts a direction).
    CVector translateIntoThis(const CVector& p, const CVector& o) const;
    // Coordinates in this frame -> world point.
    CVector translateIntoWorld(const CVector& l) const;
    CVector translateIntoWorld(const CVector& l, const CVector& o) const;
    // Takes this frame as given in parent's coordinates and converts it to
    // world; 1 on success, 0 (frame unchanged) when the result is not a
    // right-handed orthonormal frame.
    int BeTransratedIntoWorld(const CCoodinate& parent);
    void RoundBy(double origin_step, double axis_step);

    // Rotations about an arbitrary axis ("座標軸が０ベクトル" for a zero axis).
    void Rotate(const CVector& axis, double cos_a, double sin_a);
    void Rotate(const CVector& axis, double degrees);
    // About the frame's own X (1), Y (2) or Z (4) axis.
    void Rotate(int which, double cos_a, double sin_a);
    void Rotate(int which, double degrees);
    // Turns the frame so that axis `which` points along target: 0 when it
    // turned, 1 when the axis was already parallel or exactly opposite.
    int Rotate(int which, const CVector& target);

    // A new array of count points on a circle (mode 0x40) or on the polygon
    // around an arc (mode 0x41) in this frame's XY plane; null when the
    // arguments do not allow one.  The caller releases it with delete[].
    CVector* MakeArrayOnSector(double radius, double step, int count, char mode) const;

protected:
    void setX_Axis(const CVector& v) { x_axis = v; }
    void setY_Axis(const CVector& v) { y_axis = v; }
    void setZ_Axis(const CVector& v) { z_axis = v; }

    CVector origin;
    CVector x_axis;
    CVector y_axis;
    CVector z_axis;

private:
    void makeAxisFromX_Axis();
    void makeAxisFromY_Axis();
    void makeAxisFromZ_Axis();
    const CVector* axisOf(int which) const;
};
