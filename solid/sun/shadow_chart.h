// Shadow charts: for a point of the ground or of a receiving plane, the
// hours of the day (true solar time, 0 .. 24 along the sun's path) during
// which solids hide the sun from it.
//
// CShadowChart is an interval set of those hours; CShadowChartPoint keeps
// one point with its charts for the existing and for the planned solids
// and the hours of shadow allowed there.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/vector3.h"
#include "solid/sun/interval_set.h"

class CSpherical;
class CWNGBody;
class CWNGFoundation;
class CWNGShiki;

class SOLIDCORE_API CShadowChart : public CRealLine {
public:
    CShadowChart();
    CShadowChart(const CShadowChart& other);
    CShadowChart& operator=(const CShadowChart& other);
    ~CShadowChart() override;
    CShadowChart* copy() const override;

    // Empties the chart, then AddShadowChart.
    void MakeShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGFoundation* node);
    // Unites the hours in which the body (kind 0x1000) or every body of the
    // group (0x2000) hides the path, seen from frame's origin in frame's
    // axes; other nodes add nothing.  Bodies must have their condition set.
    void AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGFoundation* node);

private:
    void AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGBody* body);
    void AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGShiki* group);
};

class SOLIDCORE_API CShadowChartPoint {
public:
    CShadowChartPoint(const CVector& point, double limit);
    CShadowChartPoint(const CShadowChartPoint& other);
    CShadowChartPoint& operator=(const CShadowChartPoint& other);
    virtual ~CShadowChartPoint();

    // Empties both charts.
    void Initialize();
    // Moves the point and empties both charts.
    void SetPoint(const CVector& v);
    const CVector& GetPoint() const { return Point; }
    double GetLimit() const { return Limit; }
    void SetLimit(double limit) { Limit = limit; }
    int IsValid() const { return Validity; }
    void SetValidity(int v) { Validity = v; }

    const CShadowChart& GetExistance() const { return Existance; }
    const CShadowChart& GetPlan() const { return Plan; }
    void SetExistance(const CShadowChart& chart) { Existance = chart; }
    void SetPlan(const CShadowChart& chart) { Plan = chart; }
    // Take the intervals of *chart, delete it and set *chart to null.
    void ReplaceExistance(CShadowChart** chart);
    void ReplacePlan(CShadowChart** chart);

    // The charts of the point (nothing for an invalid point): with an
    // existing group Existance is its chart seen from Point, intersected
    // with the window when there is one; the same for Plan.
    void MakeShadowChart(CCoodinate frame, const CSpherical& path, CWNGFoundation* existing,
                         CWNGFoundation* planned, const CRealLine* window);
    // 1 when the point is valid and its existing shadow lasts longer than
    // the limit (by more than 1e-6 hours).
    int ShadowOfExistanceIsTooLong() const;

private:
    friend class CShadowChartList;
    CShadowChartPoint();

    int Validity;
    CVector Point;
    CShadowChart Existance;
    CShadowChart Plan;
    double Limit;
};
