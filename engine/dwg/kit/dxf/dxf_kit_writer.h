// A kit database as an ASCII DXF file: the sections HEADER, CLASSES,
// TABLES, BLOCKS, ENTITIES and, from R13, OBJECTS, each object with the
// groups it keeps; numbers to 16 significant digits.  Strings are UTF-8
// from AC1021 on, before it in the code page of $DWGCODEPAGE, a character
// the code page lacks as "\U+XXXX".
//
// For now a database is written in the version it holds, or in another of
// AC1015 to AC1021 when it holds one of those; other conversions (the
// degradation to R12 and to R13/R14, and databases made through the
// setters) are refused with eNotImplemented.
#pragma once

#include <string>

class OdDbDatabase;

// The file's bytes; throws OdError.
std::string kitWriteDxf(const OdDbDatabase& db, const char* header_code);
