// A document with its view for the picking tests: a 1000 x 1000 device
// showing the drawing 1:1, a pick tolerance of 5, and the application's
// block display mode and end-distance switch put back afterwards.
#pragma once

#include <memory>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"

namespace picking_test {

struct Settings {
    int blockMode = engineSettings.m_nBlockPickMode, ends = engineSettings.m_bSegmentEndDistance;
    ~Settings()
    {
        engineSettings.m_nBlockPickMode = blockMode;
        engineSettings.m_bSegmentEndDistance = ends;
    }
};

struct Fixture {
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* view = nullptr;
    Settings settings;
    Fixture()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        view = doc ? doc->m_pView : nullptr;
        if (view) {
            view->SetViewPort(0, 0, 1000, 1000);
            view->SetWindow(0, 0, 1000, 1000, 0);
            view->m_dPickTolerance = 5;
        }
    }
    const Cgyz* At(int index) const { return doc->Records() + index; }
    bool Selected(int index) const { return (CellU8(At(index), kCellFlag) & 1) != 0; }
    // The hit test of a record: the distance, or -1 when it is not hit.
    double Hit(int index, double x, double y) const { return HitOf(At(index), x, y); }
    double HitOf(const Cgyz* rec, double x, double y) const
    {
        double d = -2;
        int sub = -1;
        return view->SearchCheckRecord(rec, x, y, &d, 0, 0, &sub) ? d : -1;
    }
};

}  // namespace picking_test
