// The census of a record array: one pass over the cells, each read by its
// type byte (and a package's or polyline's kind byte).
#include "engine/document/record_census.h"

#include "engine/records/layouts/record_layouts.h"

RecordCensus TakeRecordCensus(const Cgyz* cells, int used)
{
    RecordCensus c;
    if (cells) AddCellsToCensus(c, cells, 0, used);
    return c;
}

void AddCellsToCensus(RecordCensus& c, const Cgyz* cells, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const Cgyz* cell = cells + i;
        const uint8_t type = PrimType(cell);
        ++c.types[type];
        if (type == kPrimPackage) {
            ++c.packageKinds[CellU8(cell, package_record::kKind)];
        } else if (type == kPrimPolyline) {
            const uint8_t kind = CellU8(cell, polyline_record::kKind);
            if (kind == kPolyGenerated || (kind >= kPolyQuadSpline && kind <= kPolyBezier)) ++c.curvePolylines;
        }
    }
}
