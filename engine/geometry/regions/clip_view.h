// What the rectangle clip needs of the drawing's view and document: the
// view's area test and text outlines, and the document's expansions of
// symbols, overlays and arrowheads and its image outlines.  The engine view
// implements it; a null view makes every clip answer -1.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

class RecordClipView {
public:
    virtual ~RecordClipView() = default;
    // Mode 0: the record lies wholly inside the rectangle; mode 1: some part
    // of it does.  flag as the view's area test takes it.
    virtual bool AreaCheckRecord(const Cgyz* rec, double xmin, double ymin, double xmax, double ymax, int mode,
                                 int flag) = 0;
    // Closed five-point outline of a text record.
    virtual void GetTextOutline(const Cgyz* text, double xs[5], double ys[5]) = 0;
    // Closed five-point outline of an image record with its crop margins.
    virtual void ImageOutline(const Cgyz* image, double xs[5], double ys[5]) = 0;
    // The records a symbol stands for (apply flag 1); empty when it cannot.
    virtual RecordArea ExpandSymbol(const Cgyz* symbol) = 0;
    // The records of an overlay's drawing as shown for it; empty when the
    // drawing cannot be had.
    virtual RecordArea ExpandOverlay(const Cgyz* overlay, int layer_filter) = 0;
    // The shape records of an arrowhead into out (room for 20 cells); their
    // cell count, 0 or less for none.
    virtual int ExpandArrowhead(const Cgyz* arrow, Cgyz* out) = 0;
};
