// The record walk of the jwc export: every record of the main array in
// order, packages entered (the head is visited, then its cells) except the
// hatch packages whose polygon's hatch is of kind 2, which are passed over
// whole.  Polylines, polygons and 3D polylines are visited as one record;
// their cells are the visitor's to read.
#pragma once

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"

// Whether an extended polygon (type 12) is exported: without a link, or
// when the hatch found by its key is of kind 2.
inline bool JwcPolygonExported(const CTovwinDoc& doc, const Cgyz* poly)
{
    if (CellU16(poly, 20) == 0) return true;
    const int hatch = doc.FindHatchByKey(CellU16(poly, 28), 0);
    return hatch >= 0 && CellU8(doc.Records() + hatch, 16) == 2;
}

// Whether a package is the hatch package of a polygon with a kind-2 hatch.
inline bool JwcSkippedPackage(const CTovwinDoc& doc, const Cgyz* package)
{
    if (CellU8(package, 16) != 5) return false;
    const int poly = doc.FindExtPolyByKey(CellU16(package, 20), 0);
    if (poly < 0) return false;
    const int hatch = doc.FindHatchByKey(CellU16(doc.Records() + poly, 28), 0);
    return hatch >= 0 && CellU8(doc.Records() + hatch, 16) == 2;
}

inline int JwcCellStep(const Cgyz* rec)
{
    const int type = CellU8(rec, kCellType);
    const int count = CellU16(rec, kCellCount);
    return type >= 64 || count == 0 ? 1 : count;
}

template <class Visit>
void WalkJwcRecords(const CTovwinDoc& doc, Visit visit)
{
    const Cgyz* a = doc.Records();
    if (!a) return;
    for (auto& r : WalkRecords(a, doc.m_nUsedCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        if (CellU8(rec, kCellType) == kPrimPackage) {
            if (JwcSkippedPackage(doc, rec)) continue;
            visit(rec, r.at);
            r.StepIn();
            continue;
        }
        visit(rec, r.at);
    }
}
