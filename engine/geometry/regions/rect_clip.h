// Cutting runs of records to an axis-parallel rectangle: records wholly
// inside are copied unchanged, records crossing the border are cut type by
// type (lines and curves to their inside pieces, polylines, extended
// polygons, packages and arrowheads member by member, texts, images and
// OLE objects kept whole or dropped, symbols expanded and cut), records
// outside are dropped.  Hatches, dimensions, leaders, block references and
// viewports that cross the border yield nothing.
//
// The per-record cutters take the clip region as a closed polygon of n
// points in two arrays (the last point repeats the first); the whole-run
// clip gives them the rectangle counter-clockwise from its lower left
// corner.  Results are record areas: an operation that makes one releases
// the area it was handed first; *count is the cells it holds.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/geometry/regions/clip_view.h"

// 0 when done; -1 for a null view or when the area cannot grow (it then
// keeps what was gathered).  Curve definitions and hatched (linked)
// extended polygons that are not wholly inside are left out and the walk
// goes on; a head with a count of 0 is copied as one cell.
int ClipRecordArrayToRect(RecordClipView* view, const Cgyz* cells, int n, double x1, double y1, double x2, double y2,
                          RecordArea* area, int* count);

using RecordClipper = int (*)(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                              RecordArea* area, int* count);

// The cutter of the record's type; 0 when done, -1 for a null view or a
// failed cutter.  Types without a cutter give 0 and leave the area alone.
int ClipRecordToPolygon(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                        RecordArea* area, int* count);
int ClipPointRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipLineRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
// The cut of a line cell as ClipLineRecord makes it, written to *out
// without a record area of its own: 1 when a piece is kept, 0 when none,
// -1 when rec is not a line or memory is short.
int ClipLineCellsToPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, Cgyz* out);
int ClipCircleRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipArcRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipEllipseRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipEllipticArcRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipTextRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipImageRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipOleRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipSymbolRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipOverlayRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipPolylineRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipExtpolyRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int ClipPackageRecord(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);
int CopyRecordWhole(RecordClipView*, const Cgyz*, const double*, const double*, int, RecordArea*, int*);

// Crossings of a record with the polygon's edges, sorted by ascending
// parameter (along a line, or an angle in degrees along a curve); the lists
// need room for 2n values.  The number written.
int LineCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                             double* ot);
int CircleCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                               double* ot);
int ArcCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                            double* ot);
int EllipseCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox, double* oy,
                                double* ot);
int EllipticArcCrossingsWithPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, double* ox,
                                    double* oy, double* ot);

// 0 generated polyline with a link key; 1, 2, 3 package of kind 1, 3, 4
// with a link key; 5 hatched extended polygon; -1 otherwise.
int ClassifyLinkedRecord(const Cgyz* rec);
double* SwapDouble(double* a, double* b);
