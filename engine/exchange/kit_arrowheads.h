// The standard arrowhead blocks ("_CLOSED", "_OPEN90", "_OBLIQUE" ...):
// unit drawings with the tip at the origin, pointing to +x, the line they
// end leaving to -x, every entity on layer 0 by block, so that the
// arrowhead takes the look of the dimension or leader that shows it.
#pragma once

#include <string>

#include "engine/exchange/kit_database.h"

// 1 when the name is one of the standard arrowhead names (ASCII case
// ignored).
bool kitIsArrowheadName(const std::string& name);
// Appends the unit drawing of the name to the block (nothing for "_NONE"
// and for names without a drawing of their own).
void kitDrawArrowhead(OdDbDatabase& db, OdDbBlockTableRecord* block, const std::string& name);
// The block of a standard arrowhead name: the database's block of that
// name, else a new one drawn as above; null for any other name.
OdDbObjectId kitStandardArrowBlock(OdDbDatabase& db, const std::string& name);
