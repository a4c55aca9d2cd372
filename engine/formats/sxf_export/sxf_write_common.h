// Small helpers the SXF writers share: record walks by cell counts, the
// checked read of a record's double fields, angles brought into 0..360 (a
// value next to 360 written as 0) and the tolerances of the export.
#pragma once

#include <cmath>

#include "engine/records/layouts/record_field.h"
#include "engine/records/record_cell.h"
#include "engine/geometry/plane/angles.h"

namespace sxf_write {

constexpr double kLengthTolerance = 1e-5;
constexpr double kAngleTolerance = 1e-11;

// A record's cells; 1 when its count is 0 or it is a continuation cell.
inline int Cells(const Cgyz* rec) { return PrimCellCount(rec); }

// The angle in 0..360, an angle within 1.05 times the angle tolerance of
// 360 given as 0.
inline double Angle(double a)
{
    NormalizeAngleDeg(&a);
    if (std::fabs(a - 360.0) <= 1.05 * kAngleTolerance) a = 0.0;
    return a;
}

// A double field of a record by its name, read only inside the record's
// own cells (zero past them); a bare offset does not compile.
inline double D(const Cgyz* rec, RecordField<double> field) { return RecordView(rec)[field]; }
double D(const Cgyz* rec, int offset) = delete;

}  // namespace sxf_write

class CStepDoc;
struct SxfTextBlock;

namespace sxf_write {

// The text block of a dimension, label or balloon from its text record
// (null: none); shown is where the shown flag starts.  A text that is not
// shown gets font 1, sizes 1.0, base point 1 and direction 1.
void BuildTextBlock(CStepDoc& s, const Cgyz* text, bool shown, double ox, double oy, SxfTextBlock& out);
// The hidden text block's defaults.
void HideTextBlock(SxfTextBlock& out);
// SXF arrow code of an engine arrow shape 0..15.
int ArrowCode(int shape);

}  // namespace sxf_write
