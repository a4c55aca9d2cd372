// The one way composite drawing hands the records it makes back to the
// record dispatcher.  While the dispatcher is not installed the records go
// to a small drawer of the plain types the composites' own tests need
// (view_nested_fallback.cpp); the dispatcher installs itself here.
#pragma once

#include "engine/records/record_cell.h"

class CTovwinView;
namespace platform {
class DeviceContext;
}

using ViewDrawRecordFn = void (*)(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec,
                                  int lineTypeMode, int widthMode, int displayMode, int lineTypeArg, int widthArg,
                                  int colourArg);

// The record dispatcher, or null while none is installed.
extern ViewDrawRecordFn g_ViewDrawRecordHook;

// The whole document drawn with the view's mapping (the drawing pass), or
// null while none is installed.
using ViewDrawDocumentFn = void (*)(CTovwinView& view, platform::DeviceContext* dc);
extern ViewDrawDocumentFn g_ViewDrawDocumentHook;

// Every drawable top-level record on a visible layer (overlays left to the
// overlay pass) through DrawNestedRecord in display mode 1, while the
// view's drawing flag is set.  Stands in for the drawing pass until it is
// installed.
void DrawDocumentFallback(CTovwinView& view, platform::DeviceContext* dc);

// The screen paint (the view's first paint), or null while none is
// installed; the stand-in refuses devices that are not printing while a
// print paint runs and devices without a clip box, takes a display's clip
// box as the clip rectangle, and draws the document.
using ViewPaintScreenFn = void (*)(CTovwinView& view, platform::DeviceContext* dc, int layer);
extern ViewPaintScreenFn g_ViewPaintScreenHook;
void PaintScreenFallback(CTovwinView& view, platform::DeviceContext* dc, int layer);
// The screen paint through the hook, or the stand-in.
void ViewPaintScreen(CTovwinView& view, platform::DeviceContext* dc, int layer);

// Lines (2, 19), circles and arcs (3, 4), polylines and extended polygons
// (10, 12, with their fills) in the display mode's colour with a thin
// solid pen, and the composite types through their own routines.  Stands
// in for the record dispatcher until it is installed.
void DrawNestedRecordFallback(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode,
                              int widthMode, int displayMode, int lineTypeArg, int widthArg, int colourArg);
