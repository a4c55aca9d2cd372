// The drawers of the composite record types that the record dispatcher
// hands on: block references and their boxes, symbols and their boxes,
// overlays, images (plan and 3D), dimensions, leaders, embedded objects,
// packages, cameras, lights and arrowheads, and what a viewport needs of
// the model: its fill, its frame and the model drawn through it.
//
// One table, holding the view's drawers from the start
// (DefaultCompositeDrawers: engine/view/composites/ and images/ for the
// blocks, symbols, overlays, images, dimensions, leaders, embedded
// objects, packages and arrowheads, the view's own for cameras, lights and
// the viewport's frame, fill and model); an entry left null draws nothing
// (tests empty entries to see the dispatch).
//
// Every entry has the signature of the record drawing routines: the view,
// the device, the record and the six drawing arguments (line-type source,
// width source, colour source, line type, width, colour; engine/view/
// drawing/draw_pens.h).  The answer is 1 when something was drawn or
// tried, 0 when nothing could be (a missing file, a failed expansion); the
// dispatcher does not read it.
#pragma once

#include "engine/records/record_cell.h"

class CTovwinView;
namespace platform {
class DeviceContext;
}

using CompositeDrawer = int (*)(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec, int lineTypeSource,
                                int widthSource, int colourSource, int lineType, int width, int colour);

struct CompositeDrawers {
    CompositeDrawer blockReference = nullptr;  // 6: DrawBlockReference
    CompositeDrawer blockBox = nullptr;        // 6 as a box: DrawBlockBox
    CompositeDrawer symbol = nullptr;          // 23: DrawSymbol
    CompositeDrawer symbolBox = nullptr;       // 23 as a box: DrawSymbolBox
    CompositeDrawer overlay = nullptr;         // 24: DrawOverlay
    CompositeDrawer image = nullptr;           // 25: DrawImage
    CompositeDrawer image3D = nullptr;         // 25 in 3D views: DrawImage3D
    CompositeDrawer dimension = nullptr;       // 26: DrawDimension
    CompositeDrawer leader = nullptr;          // 27: DrawLeader
    CompositeDrawer oleObject = nullptr;       // 32: DrawOleObject
    CompositeDrawer package = nullptr;         // 48: DrawPackage
    CompositeDrawer camera = nullptr;          // 49: DrawCamera
    CompositeDrawer light = nullptr;           // 50: DrawLight
    CompositeDrawer arrowhead = nullptr;       // 52: DrawArrowhead
    // What DrawViewport (29) asks of a viewport record (the copy whose model
    // was placed on the paper for the last one).
    CompositeDrawer viewportFill = nullptr;    // FillViewport
    CompositeDrawer viewportFrame = nullptr;   // DrawViewportFrame
    CompositeDrawer viewportModel = nullptr;   // DrawViewportModel
};

// The table the dispatcher reads.
CompositeDrawers& composite_drawers();
// The table as the engine starts with it.
CompositeDrawers DefaultCompositeDrawers();

// Tests: puts the table back when the scope ends.
class ScopedCompositeDrawers {
public:
    ScopedCompositeDrawers() : saved_(composite_drawers()) {}
    ScopedCompositeDrawers(const ScopedCompositeDrawers&) = delete;
    ScopedCompositeDrawers& operator=(const ScopedCompositeDrawers&) = delete;
    ~ScopedCompositeDrawers() { composite_drawers() = saved_; }

private:
    CompositeDrawers saved_;
};
