// A canonical text form of a record array: one line per live record with its
// kind, its header fields under the names the engine's property text uses
// ("flag", "layer", "color", "ltype", "width", "material", "group", "dim"),
// its geometry and its texts as UTF-8.  The children of polylines, packages,
// extended polygons, 3D faces, dimensions and leaders follow their head,
// indented.  Deleted records are left out.  Tests compare these dumps.
//
// Numbers are written in their shortest exact form in the C locale.  Reads
// never leave the given cells, whatever the cells hold.
#pragma once

#include <string>

#include "engine/records/record_cell.h"

class CTovwinDoc;

struct RecordDumpOptions {
    bool with_index = false;  // prefix each line with the cell index
};

// The records of count cells (an end marker ends them earlier).
std::string record_dump(const Cgyz* cells, int count, const RecordDumpOptions& options = {});
// The document's main array, then each block definition's records.
std::string record_dump(const CTovwinDoc& doc, const RecordDumpOptions& options = {});
