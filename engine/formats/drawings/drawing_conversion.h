// Gyw and Gyp drawings into engine records and back.
//
// Reading maps every stored coordinate u, v to x = (u - Ox) * S and
// y = -(v - Oy) * S (stored y grows downwards) with the drawing's scale S
// and origin; writing chooses a scale s (stored units per drawing unit) and
// a centre that fit the drawing into the format's integer range.  Lines,
// circles with their marks, arcs, texts of both kinds and kind-15 runs
// (fills, images, marks) are carried; the header's views, layer states,
// title and points go into the document's DrawingFileState.
//
// Kind-15 runs keep all 32 bits of their words in an object property named
// "GYW15W" together with their reference point in drawing units and the
// scale they were stored at, so that a writer with another scale and centre
// places and sizes them again; the 16-bit forms "GYW15" and "GYP15" are
// still written as they are.
#pragma once

#include "engine/formats/drawings/drawing_docs.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/records/style_tables.h"

class CTovwinDoc;
struct Cgyz;

// Object property names of kind-15 runs.
constexpr const char* kWideRunProperty = "GYW15W";

// Appends the drawing's records to the document and takes its header into
// the document's settings.  1 when done (also for a drawing without
// slots).
int GywToRecords(CTovwinDoc& doc, const CGywDoc& gyw, const DrawingReadSettings& settings);
int GypToRecords(CTovwinDoc& doc, const CGypDoc& gyp, const DrawingReadSettings& settings);

// Writes the records from index first into the drawing (its arrays are
// made here).  With scaleGiven 0 the scale is chosen (ChooseGywScale);
// otherwise s = 1 / the scale already in the drawing's header (double 1).
// The document is not changed.  1, or 0 when memory is short.
int RecordsToGyw(const CTovwinDoc& doc, CGywDoc& gyw, int first, int scaleGiven,
                 const DrawingWriteSettings& settings);
// The same for Gyp; with scaleGiven nonzero s = 1 / scale.
int RecordsToGyp(const CTovwinDoc& doc, CGypDoc& gyp, int first, int scaleGiven, double scale,
                 const DrawingWriteSettings& settings);
// The layer each engine layer's records take in the Gyw file RecordsToGyw
// writes from index first (0..255: layer 0 and layers past 200 moved to
// free layers unless "bWriteGywAsQuorvelLayer200" keeps them, where layer
// 256 is written as 0), and whether the layer holds records shown.
struct GywLayerNumbering {
    int number[kLayerCount] = {};
    bool used[kLayerCount] = {};
};
GywLayerNumbering GywLayerNumbersOf(const CTovwinDoc& doc, int first, const DrawingWriteSettings& settings);

// Extents of the records a writer writes (from index first), arcs with or
// without their centres; false when there are none.
bool DrawingWriteExtents(const CTovwinDoc& doc, int first, bool withArcCentres, double box[4]);
// Stored units per drawing unit for the extents: raw, or rounded down to
// 1, 2, 4 or 5 times a power of ten (10 when raw is exactly a power).
double GywScaleForExtents(const CTovwinDoc& doc, int rounded, int withArcCentres);
double GypScaleForExtents(const CTovwinDoc& doc, int rounded, int withArcCentres);
double RoundDrawingScale(double raw);
// Raw and rounded scale, arc centres left out when they would coarsen the
// scale by more than the arc clip value; 1.
int ChooseGywScale(const CTovwinDoc& doc, const DrawingWriteSettings& settings, double* raw, double* rounded);
int ChooseGypScale(const CTovwinDoc& doc, const DrawingWriteSettings& settings, double* raw, double* rounded);

// Cohen-Sutherland clipping of a segment to a rectangle: 0 wholly outside,
// 1 wholly inside (unchanged), -1 clipped (the ends replaced).
int ClipSegmentToRect(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                      double ymax);
