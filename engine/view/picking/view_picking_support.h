// What the hit, area and candidate rules of the view share: points and
// segments mapped into the view plane, the box outlines of block
// references and symbols, the records of a symbol's drawing placed by the
// symbol, and the outlines of texts and viewports.
#pragma once

#include <vector>

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"

class CTovwinDoc;
class CTovwinView;

// The cells an arrowhead expands into at the most.
constexpr int kPickArrowheadCells = 20;

// A 3D point in the view plane of a 3D view (turned by the view rotation,
// into eye space, divided in perspective): false for a perspective point
// outside the view pyramid.
bool PickMapPoint(const CTovwinView& v, double x, double y, double z, double* ox, double* oy);
// The same for a segment, clipped to the pyramid in perspective: false when
// nothing of it is left.
bool PickMapSegment(const CTovwinView& v, double* x1, double* y1, double z1, double* x2, double* y2, double z2);
// The outline package (type 48, kind 0) of a block reference's box: its 4
// plan edges, or the 12 edges of the 3D box for a three-cell reference,
// placed as the reference places its block; empty without a definition.
RecordArea PickBlockBox(CTovwinView& v, const Cgyz* ref);
// The 12 edges of a symbol drawing's extents box placed by the symbol;
// empty without the drawing.
RecordArea PickSymbolBox(CTovwinView& v, const Cgyz* symbol);
// An outline package of box edges carrying the owner's attributes.
RecordArea PickBoxPackage(const Cgyz* owner, const double lo[3], const double hi[3], bool space);
// Whether a light is tested as its position alone.
bool PickLightIsPoint(const CTovwinView& v, const Cgyz* light);
// The drawing a symbol or an overlay refers to, as the caches hold it for
// showing; null when there is none.
CTovwinDoc* PickSymbolDocument(CTovwinView& v, const Cgyz* symbol);
CTovwinDoc* PickOverlayDocument(CTovwinView& v, const Cgyz* overlay);

// The records of a referenced drawing placed by its symbol (or overlay),
// each kept with its cell offset in that drawing.
struct PickReferencedRecords {
    struct Part {
        int at = 0;               // index in records
        int offset = 0;           // cell offset in the referenced drawing
        bool admitted = true;     // the symbol's layer mode takes its layer
        bool hiddenHere = false;  // its layer is hidden in the view's document
    };
    RecordArea records;
    std::vector<Part> parts;
};
// Every record of the symbol's (or overlay's) drawing placed by its insert
// transform (polylines with arcs made straight under unequal scales), with
// what its layer means for the symbol.  false without the drawing.
bool PickSymbolRecords(CTovwinView& v, const Cgyz* symbol, PickReferencedRecords& out);
// Whether a viewport shows the model's records of a layer: layer mode 2
// the document's visible layers, 1 the viewport's own list (bits from byte
// 144, a set bit leaves the layer out), any other all layers.
bool PickViewportShowsLayer(const CTovwinView& v, const Cgyz* viewport, int mode, int layer);
// Whether a layer is hidden in the view's document.
bool PickLayerHidden(const CTovwinView& v, int layer);
// The members of a package of `count` cells in order, deleted and
// continuation cells passed over; the walk ends at an end marker or at a
// member that runs past the package.  Each comes with its offset and with
// whether it is hidden here: on a layer hidden in the view while the
// package itself lies on layer 0.  fn(member, offset, hidden) returns true
// to stop the walk; the result says whether it stopped.
template <class Fn>
bool PickPackageMembers(const CTovwinView& v, const Cgyz* rec, int count, Fn&& fn)
{
    const bool layer0 = PrimGetLayer(rec) == 0;
    for (auto& m : WalkMembers(rec, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimDeleted || t >= kCellFirstKind) {
            m.StepIn();
            continue;
        }
        if (m.past()) break;
        if (fn(c, m.at, layer0 && PickLayerHidden(v, PrimGetLayer(c)))) return true;
    }
    return false;
}
