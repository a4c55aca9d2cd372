// CEllipseTT: an ellipse given by two semi-axes a (along its own x
// direction) and b, a rotation and a centre.  The parametric point of angle
// t (radians) is P(t) = centre + R(rotation) (a cos t, b sin t), R the
// counter-clockwise rotation; the rotation is kept in (-pi/2, pi/2].
//
// Errors are thrown as Japanese texts (numeric_errors.h): an axis of at
// most 1e-8 throws "長軸が０" or "短軸が０" and leaves the ellipse as it was.
// The relations to points, lines and a second ellipse (nearest points,
// parametric angles, intersections) are defined in ellipse_normals.cpp and
// ellipse_intersections.cpp.
#pragma once

#include <memory>

#include "engine/geometry/numeric/plane_vector.h"
#include "solid/base/engine_arrays.h"

class CLineTT;

// A list of points made by a relation and owned by its caller.
using C2DVList = CDynamic1D<C2DV>;

class CEllipseTT {
public:
    CEllipseTT(double a, double b, double rotation, const C2DV& centre);
    CEllipseTT(const CEllipseTT& other);
    CEllipseTT& operator=(const CEllipseTT& other);
    virtual ~CEllipseTT() = default;

    // The whole ellipse's length by Newton-Cotes panels of the given order.
    virtual double Length(int panels, int order) const;
    virtual double Rotation() const { return m_rotation; }
    virtual void SetAxes(double a, double b);
    // Stores r reduced into (-pi/2, pi/2].
    virtual void SetRotation(double r);

    void Assign(const CEllipseTT& other);
    double A() const { return m_a; }
    double B() const { return m_b; }
    const C2DV& Centre() const { return m_centre; }
    void SetCentre(const C2DV& centre) { m_centre = centre; }

    // r reduced into (-pi/2, pi/2] as SetRotation stores it.
    static double ReducedRotation(double r);

    // World point to the ellipse's frame (centre subtracted, rotated by
    // -rotation) and back.
    void ToLocal(C2DV& point) const;
    void ToWorld(C2DV& point) const;
    C2DV LocalOf(const C2DV& point) const;
    C2DV WorldOf(const C2DV& point) const;

    C2DV PointAt(double t) const;
    // The parametric angle where the tangent P'(t) points along d.
    double ParamOfTangentDirection(const C2DV& d) const;
    // Corners of the exact axis-parallel enclosing rectangle.
    C2DV MinCorner() const;
    C2DV MaxCorner() const;
    // Diagonal of the axis-parallel rectangle enclosing the ellipse and the
    // point, or both ellipses.
    double ExtentDiagonalWith(const C2DV& point) const;
    double ExtentDiagonalUnion(const CEllipseTT& other) const;
    // -1 inside, 0 on the curve (the implicit equation within 1e-8), 1
    // outside.
    int Classify(const C2DV& point) const;

    // The parametric angle of a world point; a point off the curve is first
    // replaced by its nearest curve point.  Throws "頂点は円の中心" when no
    // nearest point is found (the centre of a circle).
    double ParamOfPoint(const C2DV& point) const;

    // For an ellipse centred at the origin with rotation 0:
    // the points of the whole ellipse whose normal passes through the point;
    std::unique_ptr<C2DVList> NormalPointsLocal(const C2DV& point) const;
    // 0, 1 or 2 points where the line meets the ellipse;
    std::unique_ptr<C2DVList> IntersectLine(const CLineTT& line) const;
    // at most 4 points where the other ellipse (anywhere) meets this one.
    std::unique_ptr<C2DVList> IntersectConic(const CEllipseTT& other) const;

protected:
    double m_a;
    double m_b;
    double m_rotation = 0.0;
    C2DV m_centre;
};
