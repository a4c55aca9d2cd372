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
    kToSolids,           // a solid fill becomes SOLIDs that cover it; a pattern is left out and counted
    kToViewWithData,     // R12's VIEWPORT: its place and size, its view in the extended data of ACAD
                         // ("MVIEW"); left out of R10, which has no paper space viewports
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

// The quadrilaterals that cover a solid fill's area (its loops filled
// even-odd, so islands stay open), as SOLID corners in the hatch's plane:
// 10 and 11 on the lower edge, 12 and 13 on the upper one.  Arcs, bulges
// and ellipses of the loops are followed to within a small part of their
// size.  Empty for a hatch of a pattern, a loop of a form it cannot
// follow, or more edges than it takes on.
struct KitSolidQuad {
    OdGePoint3d corner[4];
};
class OdDbEntity;

// The parameters of an arc or an ellipse from t0 to t1 (radians), turned
// counter-clockwise: an end at or before the start raised by whole turns
// past it, and a range of more than one turn cut to one turn, so that the
// writer's steps stay few whatever a file gives (a start parameter of
// 1e300 is one turn from its reduced self).  False when either is not a
// finite number.
bool kitCounterClockwiseRange(double* t0, double* t1);

std::vector<KitSolidQuad> kitSolidFillQuads(const OdDbEntity& hatch);

// The lines of an MTEXT's contents without their formatting codes ("\P"
// ends a line).
std::vector<OdString> kitMTextPlainLines(const OdString& contents);
