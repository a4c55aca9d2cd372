// The five standard line types of the engine (1 continuous, 2 dashed, 3
// dotted, 4 dash-dot, 5 dash-dot-dot) and the DXF and DWG names of each
// family ("DASHED", "HIDDEN2" ...): the import gives a figure of such a name
// its family's number, and the export writes a standard line type by the
// family name the drawing came with.
#pragma once

#include <string>

// The standard line type (1..5) of a name, -1 for none.
int DwgStandardLineTypeOf(const std::string& name);
