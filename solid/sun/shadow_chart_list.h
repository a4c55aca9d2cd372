// CShadowChartList: a tree of named nodes that groups the points of shadow
// charts.  A chart-point node owns one CShadowChartPoint; a group node holds
// either chart-point nodes or further groups among its children, never
// both.  A node may own a sun, which then serves every point below it that
// has no nearer one.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/nodes/tree_node.h"
#include "solid/sun/shadow_chart.h"

class CSolar;
class CWNGDrawing;
class CWNGFoundation;

class SOLIDCORE_API CShadowChartList : public CTree {
public:
    // A root node with its own copy of the sun.
    explicit CShadowChartList(const CSolar& sun);
    // A root node without sun.
    CShadowChartList();
    // A group node linked to node: mode 2 as its last child, 8 as its
    // sister (before it).
    CShadowChartList(CTree* node, int mode);
    // A chart-point node, the last child of parent.
    CShadowChartList(const CVector& point, double limit, CShadowChartList* parent);
    // Copies the name, the chart point, the sun and the subtree.
    CShadowChartList(const CShadowChartList& other);
    CShadowChartList& operator=(const CShadowChartList&) = delete;
    ~CShadowChartList() override;
    CShadowChartList* copy() const override;

    const CString& GetName() const { return Name; }
    void SetName(const CString& name) { Name = name; }
    CShadowChartPoint* GetpChart() const { return pChart; }
    // Replaces the own chart point by a copy of chart.
    void SetChart(const CShadowChartPoint& chart);
    CSolar* GetpSun() const { return pSun; }
    // Replaces the own sun by a copy of sun and empties the charts below.
    void SetSun(const CSolar& sun);
    // This node's sun, or the nearest ancestor's; null when none has one.
    CSolar* SearchpSun() const;

    CShadowChartList* GetForeChart() const;
    CShadowChartList* GetBackChart() const;
    CShadowChartList* GetChldChart() const;
    CShadowChartList* GetPrntChart() const;
    CShadowChartList* GetEldrChart() const;

    int IsChartPoint() const { return pChart ? 1 : 0; }
    // Not a chart point, and without children or holding chart points.
    int CanSetChartPoint() const;
    // A new chart-point child, or null when this node cannot take one.
    CShadowChartList* AddChartPoint(const CVector& point, double limit);
    // The next chart-point node in the walk of the whole tree; null at its
    // end.
    CShadowChartList* GetNextChartPoint() const;

    // Chart points below this node (all, or those whose Validity is v).
    int CountChartPoint() const;
    int CountChartPoint(int v) const;
    // Empties the charts of the chart points of this node or below it.
    void InitializeChartPoint();
    // Sets their Validity to v.
    void InitializeChartPoint(int v);
    // For a chart-point node its point's answer; for a group 1 as soon as
    // one chart point below it answers 1.
    int ShadowOfExistanceIsTooLong() const;

    // The charts of this chart point, or of every chart point below this
    // group, each under its own sun (the nearest one above it): the hours
    // of shadow behind the existing and the planned solids (either may be
    // null), clipped to the window when there is one.  Points without a
    // sun are left as they are.
    void MakeShadowChart(CWNGFoundation* existing, CWNGFoundation* planned, const CRealLine* window);

    // Chart points from a planar figure: every point of a point figure
    // (0x882) becomes a chart point at its plan position and the height;
    // every member of an annulus, group or canvas (0x885 .. 0x887) a group
    // child filled the same way (dropped again when it stays empty).
    void MakeShadowChartPoint(CWNGDrawing* figure, double height, double limit);

private:
    // Visits the chart-point nodes of this node's subtree (this node
    // included) in tree order.
    template <class F>
    void ForEachChartPoint(F f) const;

    CString Name;
    CShadowChartPoint* pChart;
    CSolar* pSun;
};
