// The hours of shadow of one point.
#include "solid/sun/shadow_chart.h"

#include <new>

#include "solid/nodes/winged_edge.h"
#include "solid/sphere/spherical.h"

// ------------------------------------------------------------- CShadowChart

CShadowChart::CShadowChart() = default;

CShadowChart::CShadowChart(const CShadowChart& other) = default;

// The class adds no fields of its own, so assigning the base part copies the whole chart.
CShadowChart& CShadowChart::operator=(const CShadowChart& other) {
    CRealLine::operator=(other);
    return *this;
}

CShadowChart::~CShadowChart() = default;

CShadowChart* CShadowChart::copy() const { return new CShadowChart(*this); }

void CShadowChart::MakeShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGFoundation* node) {
    Initialize();
    AddShadowChart(frame, path, node);
}

// The kind decides the cast, and the cast selects the private overload; passing the node on uncast
// would call this method again. A null node adds nothing.
void CShadowChart::AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGFoundation* node) {
    if (!node) return;
    if (node->getFoundation() == WNGKind::kBody)
        AddShadowChart(frame, path, static_cast<CWNGBody*>(node));
    else if (node->getFoundation() == WNGKind::kShiki)
        AddShadowChart(frame, path, static_cast<CWNGShiki*>(node));
}

void CShadowChart::AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGBody* body) {
    CSpherical** outlines = body->ProjectOnSpherical(frame);
    // A null pointer ends the list of outlines.
    for (CSpherical** o = outlines; *o; ++o) {
        double* starts = nullptr;
        double* ends = nullptr;
        const int n = path.GetHiddenPart(*o, &starts, &ends);
        // The hidden parts come as fractions of the path, and 24 turns them into hours: 0.25 to
        // 0.5 becomes 6 to 12.
        for (int i = 0; i < n; ++i) AddNewData(24.0 * starts[i], 24.0 * ends[i]);
        delete[] starts;
        delete[] ends;
        delete[] *o;
    }
    ::operator delete(outlines);
}

void CShadowChart::AddShadowChart(const CCoodinate& frame, const CSpherical& path, CWNGShiki* group) {
    const CWNGArray<CWNGBody> bodies(group, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) AddShadowChart(frame, path, bodies.items[i]);
}

// -------------------------------------------------------- CShadowChartPoint

CShadowChartPoint::CShadowChartPoint() : Validity(1), Limit(0.0) {}

CShadowChartPoint::CShadowChartPoint(const CVector& point, double limit) : Validity(1), Point(point), Limit(limit) {}

CShadowChartPoint::CShadowChartPoint(const CShadowChartPoint& other) = default;

CShadowChartPoint& CShadowChartPoint::operator=(const CShadowChartPoint& other) = default;

CShadowChartPoint::~CShadowChartPoint() = default;

// Point, limit and validity stay as they are.
void CShadowChartPoint::Initialize() {
    Existance.Initialize();
    Plan.Initialize();
}

void CShadowChartPoint::SetPoint(const CVector& v) {
    Point = v;
    // The charts were made for the old position and would be wrong for the new one.
    Initialize();
}

void CShadowChartPoint::ReplaceExistance(CShadowChart** chart) {
    // Replace gets the address of a base-class pointer, and a CShadowChart** does not convert to a
    // CRealLine**, hence the local variable.
    CRealLine* line = chart ? *chart : nullptr;
    Existance.Replace(&line);
    if (chart) *chart = nullptr;
}

void CShadowChartPoint::ReplacePlan(CShadowChart** chart) {
    CRealLine* line = chart ? *chart : nullptr;
    Plan.Replace(&line);
    if (chart) *chart = nullptr;
}

// frame is passed by value, so moving its origin to Point leaves the caller's frame alone. A null
// group leaves its chart as it was rather than emptying it.
void CShadowChartPoint::MakeShadowChart(CCoodinate frame, const CSpherical& path, CWNGFoundation* existing,
                                        CWNGFoundation* planned, const CRealLine* window) {
    if (Validity == 0) return;
    frame.setOrigin(Point);
    if (existing) {
        Existance.MakeShadowChart(frame, path, existing);
        // A shadow from 7 to 10 with a window from 8 to 16 keeps 8 to 10.
        if (window) Existance.Intersection(*window);
    }
    if (planned) {
        Plan.MakeShadowChart(frame, path, planned);
        if (window) Plan.Intersection(*window);
    }
}

// Plan plays no part here. With a limit of 4 hours, 4.0000005 hours still pass and 4.1 are too
// long.
int CShadowChartPoint::ShadowOfExistanceIsTooLong() const {
    return (Validity == 1 && getSign(Existance.GetTotalLength() - Limit, 1e-6) > 0) ? 1 : 0;
}
