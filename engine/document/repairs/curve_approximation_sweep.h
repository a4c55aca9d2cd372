// Generated curve polylines (the polylines approximating curves) taken out
// of packages in one compacting sweep: the records behind each one move down
// once, not once per polyline taken out.
#pragma once

class CTovwinDoc;

namespace repairs {

// Over the package at index: its generated polylines (in packages within it
// too) go, the counts of the packages follow, the rest of the array moves
// down and the used cells and visible count drop; curve polylines lose their
// key.  The cells taken out, or -1 (nothing done) where a record in it runs
// past its package or an end marker stands among its members.
int SweepCurveApproximationsInPackage(CTovwinDoc& doc, int index);

// Over the records from start: generated polylines outside packages are
// marked deleted, those in packages go as above.  False (nothing done) where
// a record runs past its package or the used cells, or an end marker stands
// before them.
bool SweepCurveApproximations(CTovwinDoc& doc, int start);

}  // namespace repairs
