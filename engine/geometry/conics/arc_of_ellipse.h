// CArcOfEllipse: an ellipse with a start and an end parametric angle
// (radians, each in [-pi, pi]), running counter-clockwise.  start > end
// means the arc passes through pi; start -pi with end pi is the whole
// ellipse.  The angles are measured from the ellipse's own x direction.
#pragma once

#include "engine/geometry/conics/ellipse_tt.h"
#include "solid/base/engine_arrays.h"

class CArcOfEllipse : public CEllipseTT {
public:
    CArcOfEllipse(const CEllipseTT& ellipse, double start, double end);
    CArcOfEllipse(const CArcOfEllipse& other);
    CArcOfEllipse& operator=(const CArcOfEllipse& other);
    ~CArcOfEllipse() override = default;

    // The arc length by Newton-Cotes integration over panels of the order;
    // throws when panels < 1 or the order's low byte is 0.
    double Length(int panels, int order) const override;

    virtual double StartAngle() const { return m_start; }
    virtual double EndAngle() const { return m_end; }
    // end - start, plus 2 pi when the arc passes through pi.
    virtual double Span() const;
    virtual void SetStartAngle(double t) { SetAngles(t, EndAngle()); }
    virtual void SetEndAngle(double t) { SetAngles(StartAngle(), t); }
    // Throws "弧長が０になる" (storing nothing) for angles equal modulo
    // 2 pi that are not a full turn apart.
    virtual void SetAngles(double start, double end);
    // t reduced into [-pi, pi], then IsAngleWithin.
    virtual int ContainsAngle(double t) const;
    virtual C2DV PointAtAngle(double t, int* on_arc) const;
    virtual C2DV TangentAtAngle(double t, int* on_arc) const;
    virtual double AngleOfPoint(const C2DV& point, int* on_arc) const;

    // For start < end: start <= t <= end; otherwise t >= start or t <= end.
    int IsAngleWithin(double t) const;
    C2DV UnitTangentAt(double t) const;
    // Fills the samples h |P'(t_i)| that Length integrates.
    void SampleSpeeds(CStatic1D<double>& samples) const;

    // 1 when the point is on the curve and its angle on the arc.
    int IsOnArc(const C2DV& point) const;
    // Removes the points not on the arc (the last point moves into a
    // removed point's place).
    void RemovePointsOffArc(C2DVList& list) const;

private:
    double m_start = 0.0;
    double m_end = 0.0;
};

// The points of the arc whose normal passes through the world point (at
// most 4); when the nearest point of the whole ellipse lies on the arc it is
// among them.
std::unique_ptr<C2DVList> EllipseArcNormalPoints(const CArcOfEllipse& arc, const C2DV& point);
// The world points lying on both arcs (at most 4).
std::unique_ptr<C2DVList> IntersectEllipseArcs(const CArcOfEllipse& arc1, const CArcOfEllipse& arc2);
// A copy of the arc with its rotation reduced from r into (-pi/2, pi/2] and
// its angles turned by pi when that reduction turned the ellipse by pi, so
// that the copy covers the same points as an arc of rotation r would.
void SetRotationKeepingArc(CArcOfEllipse& arc, double r);
