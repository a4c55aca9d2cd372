// What a DXF version cannot hold, in one table: each row names a thing,
// the first version that holds it and what the writer does with it before
// that version.  The writer (dxf_kit_writer.cpp) consults only this table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/exchange/kit_values.h"

enum class KitDegrade {
    kKeep,               // the version holds it
    kNearestColorIndex,  // a true colour becomes its nearest colour index
    kDrop,               // the value is left out (nothing is drawn otherwise)
    kToPolyline,         // becomes a 2D (or 3D) POLYLINE of vertices
    kToTexts,            // becomes one TEXT per line
    kToLinesAndSolid,    // becomes its lines and a SOLID arrowhead
    kLeaveOut,           // left out and counted for the save's note
};

struct KitDegradeRow {
    const char* what;           // a DXF type name, or a value ("true colour" ...)
    const char* firstVersion;   // the first version that holds it
    KitDegrade before;          // what happens in older versions
};

const std::vector<KitDegradeRow>& kitDegradeTable();
// The row's action for a DXF type name or value in the version; kKeep
// when the version holds it.  A type the table does not name is kept from
// R13 on and left out of R12 unless R12 has it.
KitDegrade kitDegradeFor(std::string_view what, std::string_view version);

// The lines of an MTEXT's contents without their formatting codes ("\P"
// ends a line).
std::vector<OdString> kitMTextPlainLines(const OdString& contents);
