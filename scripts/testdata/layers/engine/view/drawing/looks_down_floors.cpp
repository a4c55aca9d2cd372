// A view file that includes the floors below it: allowed.
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/record_cell.h"
#include "engine/support/engine_memory.h"
#include "engine/text/text_fonts.h"
