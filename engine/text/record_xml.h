// The property text of records: one element per record, one child element
// per property, each line indented by tabs and ended by CR LF (the layer
// bits alone end without one, so the next tag follows on their line).
// Callers parse exactly this text: values are inserted as they are (no
// markup is escaped) and attribute values are not quoted.
#pragma once

#include <string>

#include "engine/records/record_cell.h"

// Appends the element of the record (at most `available` cells are read)
// at the nesting level: nonzero when written, 0 for a type without an
// element (nothing appended then).
int WriteRecordXml(std::string& out, const Cgyz* rec, int available, int level);

// A double as the property text writes it: trailing zeros and a trailing
// point removed (12.50 gives 12.5, 100.0 gives 100).
std::string RecordXmlNumber(double value);
