// The expansion of a reference as the package stored in its document:
// hatch cells follow the placed family lines and hatches take the lowest
// free hatch keys of the document (nested references count on from the
// highest).  An empty area as ExpandBlockReference gives one.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"

RecordArea ExpandBlockForDocument(CTovwinDoc& doc, const Cgyz* ref);
