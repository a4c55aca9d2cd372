// The numbers of a drawing's header block checked before a drawing takes
// them from a file: the unit, the origins, the mesh, the window, the print
// scale and the saved views must be finite and within the range the
// drawing can work with (a unit of 0, NaN or 1e308 would make every
// coordinate 0 or infinite).  Values the drawing only carries are not
// looked at.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/format/codec/header_ranges.h"

// Checks the 512 doubles of a header block as the reader of the format
// would take them (the window, print scale and third origin from format 4,
// the views from format 5).  False with the message for the user (CP932)
// when a value is out of its range.
bool drawing_header_check(const double header[ZUMEN_HEADER_DOUBLES], std::string* error);

// The unit and origin of a live drawing, which every coordinate written to
// a file passes through.
bool drawing_unit_and_origin_check(const ZumenRecord* z, std::string* error);
