// CSpherical: a figure on the sphere of radius 1 about the origin: a point,
// an arc of a circle or a whole circle.  Directions in space are points of
// this sphere, so the class carries the sky geometry of the engine: the
// sun's path of the day, the lines of a sun chart and the outlines of
// solids seen from a point.
//
// The circle of a figure is the set of unit vectors x with
// BiNormal . x = BiNormal . Stt.  Arcs run from Stt to End counter-clockwise
// about BiNormal (right-handed), and angles along a figure are measured the
// same way; the full angle of a circle is the engine's 6.283185307.
//
// Type: 0 empty, 1 point (held in BiNormal), 2 arc, 3 whole circle (End
// zero), plus 16 for a great circle (18 great arc, 19 great circle).
//
// A figure list is an array closed by an empty figure; a closed outline is
// such a list of arcs, each ending where the next starts.  The outlines the
// body projection makes run counter-clockwise seen from the centre of the
// sphere (clockwise seen from outside).
#pragma once

#include <utility>
#include <vector>

#include "solid/base/solid_export.h"
#include "solid/base/tolerance.h"
#include "solid/geometry/vector3.h"

class CCoodinate;

class SOLIDCORE_API CSpherical {
public:
    static constexpr int kEmpty = 0;
    static constexpr int kPoint = 1;
    static constexpr int kArc = 2;
    static constexpr int kCircle = 3;
    static constexpr int kGreat = 16;

    // The distance tolerance of crossings and of positions along figures
    // (exponent 6).  Change it only through a Dif::CErrorGuard.
    static Dif::CError Tolerance;

    CSpherical();
    // SetMember with the three vectors (a null pointer: not given).
    CSpherical(const CVector* start, const CVector* end, const CVector* axis);
    CSpherical(const CVector& start, const CVector& end, const CVector& axis);
    // A copy of a whole circle takes its start as end point as well.
    CSpherical(const CSpherical& other);
    CSpherical& operator=(const CSpherical& other);
    virtual ~CSpherical();

    // Sets the figure from a start, an end and an axis (a null pointer keeps
    // the member; a vector shorter than the vector tolerance cannot be made
    // a unit vector and is not usable): a point, the great arc between two
    // points, a whole circle through a point, or an arc about an axis.
    void SetMember(const CVector* start, const CVector* end, const CVector* axis);
    // Classifies the members; returns the previous Type.
    int SetType();

    const CVector& GetSttPoint() const { return Stt; }
    // Stt for a whole circle, else End.
    const CVector& GetEndPoint() const;
    const CVector& GetBiNormal() const { return BiNormal; }
    int GetType() const { return Type; }
    // 1 when the figure has a circle (an arc or a whole circle).
    int HasCircle() const { return (Type & 2) ? 1 : 0; }
    int IsWholeCircle() const { return (Type & 0xF) == kCircle ? 1 : 0; }
    // The members expressed in the frame's axes; Type stays.
    void IsTranslatedInto(const CCoodinate& frame);

    // Measures: 0 on success, 1 (outputs zero) for a figure without circle.
    int GetDistance(const CVector& v, double* out) const;  // BiNormal . v
    int GetDistance(double* out) const;                    // of the circle's plane
    int GetDistanceFromOsculatingPlane(const CVector& v, double* out) const;
    int GetCenter(CVector* out) const;
    int GetPrincipalNormal(const CVector& v, CVector* out) const;
    // Angle of v along the figure from Stt, in [0, 2 pi); fails for a v
    // shorter than the tolerance as well.
    int GetRadian(const CVector& v, double* out) const;
    // Full angle: 6.283185307 for a whole circle, else the angle of End.
    int GetRadian(double* out) const;
    int GetRatio(const CVector& v, double* out) const;
    int GetPoint(double ratio, CVector* out) const;
    int GetTangent(double ratio, CVector* out) const;
    // Where v's angle lies on the figure: 1 at the start, 2 at the end,
    // 4 inside, 8 outside (8 also without circle); *ratio gets its ratio.
    int IncludePointOf(const CVector& v, double* ratio) const;

    // Common points of the two circles (0, 1 or 2), ignoring the ends.
    int GetCrossPoint(const CSpherical& other, CVector* first, CVector* second) const;
    // The crossings that lie on both figures, with their ratios on this
    // figure and on the other (any pointer may be null): their number, or
    // -1 for a touching contact on both.  When only the second crossing
    // counts it is returned as the first.
    int GetCrossPoint(const CSpherical& other, CVector* first, double* firstHere, double* firstThere,
                      CVector* second, double* secondHere, double* secondThere) const;

    // The parts of a on the positive side of this figure's plane, in *b and
    // *c (emptied first); their number.
    int Clip(const CSpherical& a, CSpherical* b, CSpherical* c) const;

    // Position of this figure's point (its BiNormal) against a closed
    // outline: 4 on one of its arcs, else by the sign of the winding sum
    // (the turns of the outline about the point): 1 counter-clockwise seen
    // from outside, 2 clockwise, 0 none.  A point inside an outline made
    // by the body projection gets 2 (its antipodal region 1).  Against a
    // whole circle as first element the side of its plane (1, 2, 4 on it);
    // 0 for lists of another kind.
    int GetPosition(const CSpherical* list) const;
    // How the path turns from this figure into next at their common point:
    // 1 left, 2 right, 3 back, 4 straight on; 0 when they do not meet.
    int GetTurnDirection(const CSpherical& next) const;
    // The parts of this path inside the closed outline, as ratios along
    // this figure, in new arrays (delete[], null when there is none);
    // returns their number.
    int GetHiddenPart(const CSpherical* list, double** starts, double** ends) const;

private:
    using HiddenList = std::vector<std::pair<double, int>>;
    // Inserts (ratio, direction) into a list kept in ascending ratio.
    static void MakeListForHiddenPart(HiddenList& list, double ratio, int direction);

    int ClipPointOf(const CSpherical& a, CSpherical* b) const;
    int ClipCircleOf(const CSpherical& a, CSpherical* b) const;
    int ClipArcOf(const CSpherical& a, CSpherical* b, CSpherical* c) const;
    // Side of a figure (its start, or the point half a turn further when
    // the start lies on the plane) or of a point against this figure's
    // plane: 1 positive, 2 negative, 4 on it; 0 for an empty figure.
    int Include(const CSpherical& f) const;
    int Include(const CVector& v) const;
    // An arc of a's circle from p to q.
    static CSpherical MakeArcPart(const CSpherical& a, const CVector& p, const CVector& q);

    CVector Stt;
    CVector End;
    CVector BiNormal;
    int Type;
};
