// A kit database as an ASCII DXF file of a version from AC1006 to AC1021:
// the sections HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and, from R13,
// OBJECTS, each object with the groups it keeps; numbers to 16 significant
// digits.  Strings are UTF-8 from AC1021 on, before it in the code page of
// $DWGCODEPAGE, a character the code page lacks as "\U+XXXX".
//
// A database of the full form (read from an R2000 or later file, or made
// by kitCreateDatabase) is written in any version: what an older version
// cannot hold follows the degradation table (dxf_kit_degrade.h).  AC1012
// and AC1014 have no line weights, true colours, layout objects or further
// paper spaces; AC1009 and AC1006 (written in the R12 form with their own
// version code) have no objects, block records or classes, and turn the
// newer entities into the R12 ones.  A database read from an R12 file is
// written as R12 (AC1009 or AC1006) only: anything else raises
// eNotImplemented.
#pragma once

#include <string>

class OdDbDatabase;

struct KitWriteReport {
    // Entities the version has no form for, left out.
    int omitted = 0;
};

// The file's bytes; throws OdError.  exact_numbers: a number that 16
// digits do not give back gets 17 (for a caller that reads the text on,
// as the R12 DWG writer does).
std::string kitWriteDxf(const OdDbDatabase& db, const char* header_code, KitWriteReport* report = nullptr,
                        bool exact_numbers = false);
