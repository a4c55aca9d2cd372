// The kit dump: a database in a canonical text form, the same that the
// test oracle's script prints for its own reading of a DXF file.  One line
// per object: the header's version, each table record, each block record
// followed by its entities in file order (sub-entities indented), the
// layouts.  Entities give handle, layer, colour, line type and line weight,
// then their attributes by the DXF attribute names of the oracle; numbers
// to 12 significant digits, strings as UTF-8.
#pragma once

#include <string>

class OdDbDatabase;

std::string kitDump(const OdDbDatabase& db);
