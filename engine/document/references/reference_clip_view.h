// What the rectangle clip of record runs asks of a view, answered by the
// document itself: boxes from its record extents, text outlines from the
// records' sizes, image outlines with their crops, and its own symbol,
// overlay and arrowhead expansions.  The overlay clip uses it, so clipping
// works with or without a view.
#pragma once

#include "engine/geometry/regions/clip_view.h"

class CTovwinDoc;

class DocumentClipView final : public RecordClipView {
public:
    explicit DocumentClipView(CTovwinDoc& doc) : doc_(doc) {}
    bool AreaCheckRecord(const Cgyz* rec, double xmin, double ymin, double xmax, double ymax, int mode,
                         int flag) override;
    void GetTextOutline(const Cgyz* text, double xs[5], double ys[5]) override;
    void ImageOutline(const Cgyz* image, double xs[5], double ys[5]) override;
    RecordArea ExpandSymbol(const Cgyz* symbol) override;
    RecordArea ExpandOverlay(const Cgyz* overlay, int layer_filter) override;
    int ExpandArrowhead(const Cgyz* arrow, Cgyz* out) override;

private:
    CTovwinDoc& doc_;
};
