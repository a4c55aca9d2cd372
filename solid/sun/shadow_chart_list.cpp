// Trees of shadow-chart points and the suns that serve them.
#include "solid/sun/shadow_chart_list.h"

#include <map>
#include <memory>

#include "solid/nodes/winged_edge.h"
#include "solid/sphere/spherical.h"
#include "solid/sun/solar.h"

// Visits this node and its subtree, and calls f for nodes that carry a chart; groups and tree
// nodes of other classes are stepped over. The walk goes on from the node just handled, so f must
// not unlink or delete it. The const_cast lets const queries share this walk with methods that
// change the charts.
template <class F>
void CShadowChartList::ForEachChartPoint(F f) const {
    const CTree* stop = TraceTreeUp();  // the first node after this subtree
    for (const CTree* t = this; t && t != stop; t = t->TraceTree()) {
        if (const auto* node = dynamic_cast<const CShadowChartList*>(t); node && node->pChart)
            f(const_cast<CShadowChartList*>(node));
    }
}

CShadowChartList::CShadowChartList(const CSolar& sun) : pChart(nullptr), pSun(new CSolar(sun)) {}

CShadowChartList::CShadowChartList() : pChart(nullptr), pSun(nullptr) {}

CShadowChartList::CShadowChartList(CTree* node, int mode) : CTree(node, mode), pChart(nullptr), pSun(nullptr) {}

// The new node is linked under parent at once and owns its chart, which the destructor deletes.
CShadowChartList::CShadowChartList(const CVector& point, double limit, CShadowChartList* parent)
    : CTree(parent, kLinkAsChild), pChart(new CShadowChartPoint(point, limit)), pSun(nullptr) {}

// Chart and sun are duplicated because both nodes will delete their own.
CShadowChartList::CShadowChartList(const CShadowChartList& other)
    : CTree(other), Name(other.Name), pChart(other.pChart ? new CShadowChartPoint(*other.pChart) : nullptr),
      pSun(other.pSun ? new CSolar(*other.pSun) : nullptr) {}

CShadowChartList::~CShadowChartList() {
    delete pChart;
    delete pSun;
}

CShadowChartList* CShadowChartList::copy() const { return new CShadowChartList(*this); }

// The copy is made before the old chart is deleted, so passing this node's own chart works, and a
// failed allocation leaves the node unchanged.
void CShadowChartList::SetChart(const CShadowChartPoint& chart) {
    CShadowChartPoint* copy = new CShadowChartPoint(chart);
    delete pChart;
    pChart = copy;
}

void CShadowChartList::SetSun(const CSolar& sun) {
    CSolar* copy = new CSolar(sun);
    delete pSun;
    pSun = copy;
    // Charts below were computed for the former sun. Points under a nested sun of their own are
    // emptied too, since the walk does not look at suns.
    InitializeChartPoint();
}

// The nearest sun wins: the node's own comes first, then those of its ancestors. The node that
// holds the sun keeps ownership.
CSolar* CShadowChartList::SearchpSun() const {
    for (const CTree* t = this; t; t = t->getPrnt())
        if (const auto* node = dynamic_cast<const CShadowChartList*>(t); node && node->pSun) return node->pSun;
    return nullptr;
}

CShadowChartList* CShadowChartList::GetForeChart() const { return dynamic_cast<CShadowChartList*>(getForeLink()); }
CShadowChartList* CShadowChartList::GetBackChart() const { return dynamic_cast<CShadowChartList*>(getBackLink()); }
CShadowChartList* CShadowChartList::GetChldChart() const { return dynamic_cast<CShadowChartList*>(getChld()); }
CShadowChartList* CShadowChartList::GetPrntChart() const { return dynamic_cast<CShadowChartList*>(getPrnt()); }
CShadowChartList* CShadowChartList::GetEldrChart() const {
    return dynamic_cast<CShadowChartList*>(const_cast<CTree*>(getEldr()));
}

// Keeps a node's children either points or groups, not a mixture, so the first child can speak for
// its siblings. A childless node may take its first point; a node that is itself a point takes
// none.
int CShadowChartList::CanSetChartPoint() const {
    if (pChart) return 0;
    const CShadowChartList* first = GetChldChart();
    if (!getChld()) return 1;
    return first && first->pChart ? 1 : 0;
}

CShadowChartList* CShadowChartList::AddChartPoint(const CVector& point, double limit) {
    if (!CanSetChartPoint()) return nullptr;
    return new CShadowChartList(point, limit, this);
}

// Unlike ForEachChartPoint this has no stop node, so the search runs on past the subtree of this
// node.
CShadowChartList* CShadowChartList::GetNextChartPoint() const {
    for (CTree* t = TraceTree(); t; t = t->TraceTree())
        if (auto* node = dynamic_cast<CShadowChartList*>(t); node && node->pChart) return node;
    return nullptr;
}

// Counts points below this node, so a point itself gives 0. Points directly below are counted as
// children, otherwise the groups are summed: two groups with 3 and 2 points give 5.
int CShadowChartList::CountChartPoint() const {
    if (pChart || !getChld()) return 0;
    const CShadowChartList* first = GetChldChart();
    if (first && first->pChart) return CountChildren(nullptr);
    int sum = 0;
    const CTree* c = getChld();
    // The children form a ring, so the loop ends on returning to the first child, not on null.
    do {
        if (const auto* node = dynamic_cast<const CShadowChartList*>(c)) sum += node->CountChartPoint();
        c = c->getForeLink();
    } while (c != getChld());
    return sum;
}

// Counts as above, but a point must have exactly the validity v.
int CShadowChartList::CountChartPoint(int v) const {
    if (pChart || !getChld()) return 0;
    int sum = 0;
    const CTree* c = getChld();
    const CShadowChartList* first = GetChldChart();
    const bool points = first && first->pChart;
    do {
        if (const auto* node = dynamic_cast<const CShadowChartList*>(c)) {
            if (points)
                sum += (node->pChart && node->pChart->IsValid() == v) ? 1 : 0;
            else
                sum += node->CountChartPoint(v);
        }
        c = c->getForeLink();
    } while (c != getChld());
    return sum;
}

void CShadowChartList::InitializeChartPoint() {
    ForEachChartPoint([](CShadowChartList* node) { node->pChart->Initialize(); });
}

// Sets the validity alone; the charts keep their intervals, unlike in the overload without an
// argument.
void CShadowChartList::InitializeChartPoint(int v) {
    ForEachChartPoint([v](CShadowChartList* node) { node->pChart->SetValidity(v); });
}

int CShadowChartList::ShadowOfExistanceIsTooLong() const {
    int answer = 0;
    ForEachChartPoint([&answer](CShadowChartList* node) {
        if (node->pChart->ShadowOfExistanceIsTooLong()) answer = 1;
    });
    return answer;
}

void CShadowChartList::MakeShadowChart(CWNGFoundation* existing, CWNGFoundation* planned, const CRealLine* window) {
    // The frame and the path of each sun, made once.  The path is built by a
    // copy of the sun turned to north angle 0, so that it lies in the axes
    // of the sun's horizon frame, in which the solids are projected.
    struct Sky {
        CCoodinate frame;
        CSpherical path;
    };
    // The key is the sun's address, so points that find the same ancestor's sun share one entry.
    // The map lasts for this call, during which the suns must stay in place.
    std::map<const CSolar*, Sky> skies;
    auto skyOf = [&skies](const CSolar* sun) -> const Sky& {
        auto it = skies.find(sun);
        if (it != skies.end()) return it->second;
        CSolar turned(*sun);
        turned.SetNorth(CDegree(0.0));
        const CVector midnight = turned.MakeSolarVector(0.0);
        const CVector pole = turned.MakePositionVector(Solar::kEquator, 4);
        // The frame comes from the sun itself and keeps its north angle; the turned copy serves
        // the path alone.
        Sky sky{sun->MakeCelestialCoodinate(Solar::kHorizon), CSpherical(&midnight, nullptr, &pole)};
        // References into a std::map survive later insertions, so the returned entry stays valid
        // while other suns are added.
        return skies.emplace(sun, sky).first->second;
    };
    ForEachChartPoint([&](CShadowChartList* node) {
        if (node->pChart->IsValid() == 0) return;
        const CSolar* sun = node->SearchpSun();
        // A point with no sun on its way to the root keeps its charts.
        if (!sun) return;
        const Sky& sky = skyOf(sun);
        // Working on a copy carries over the chart of a group that was not given, and leaves the
        // point untouched if the computation throws.
        CShadowChartPoint computed(*node->pChart);
        computed.MakeShadowChart(sky.frame, sky.path, existing, planned, window);
        *node->pChart = computed;
    });
}

// Mirrors the figure's tree below this node: a point figure becomes chart points, and a containing
// figure becomes one named group per member, filled by recursion. A null or childless figure and
// other kinds add nothing.
void CShadowChartList::MakeShadowChartPoint(CWNGDrawing* figure, double height, double limit) {
    if (!figure) return;
    const unsigned short kind = figure->getFoundation();
    CTree* first = figure->getChld();
    if (!first) return;
    if (kind == WNGKind::kPointFigure) {
        CTree* c = first;
        do {
            // The figure supplies x and y, and height becomes z for the whole figure.
            // AddChartPoint refuses the point if this node already holds groups.
            if (const auto* point = dynamic_cast<const CWNGDrawing*>(c))
                AddChartPoint(CVector(point->GetX(), point->GetY(), height), limit);
            c = c->getForeLink();
        } while (c != first);
    } else if (kind == WNGKind::kAnnulus || kind == WNGKind::kFigureGroup || kind == WNGKind::kCanvas) {
        // Groups never go beside chart points.
        if (pChart || (GetChldChart() && GetChldChart()->pChart)) return;
        CTree* c = first;
        do {
            CTree* next = c->getForeLink();
            if (auto* member = dynamic_cast<CWNGDrawing*>(c)) {
                auto* group = new CShadowChartList(this, kLinkAsChild);
                group->SetName(member->GetName());
                group->MakeShadowChartPoint(member, height, limit);
                // A member that yielded no points leaves no group: a canvas with two filled point
                // figures and an empty one gives two groups.
                if (!group->getChld()) delete group;
            }
            c = next;
        } while (c != first);
    }
}
