// The engine's list of drawing formats: every format room's registration,
// run once when the table is first used (drawing_formats.h).  A format the
// engine gains is added here, after the rooms it builds on.
#include "engine/document/open_save/archive_format.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/dwg/holder/dwg_format.h"
#include "engine/formats/drawings/drawing_glue.h"
#include "engine/formats/jwc/jw_drawing_format.h"
#include "engine/formats/models/om3_drawing_format.h"
#include "engine/formats/sxf_import/sxf_drawing_format.h"

void RegisterEngineDrawingFormats(DrawingFormatTable& table)
{
    RegisterArchiveDrawingFormats(table);
    RegisterGywGypMdlDrawingFormats(table);
    RegisterDwgDrawingFormats(table);
    RegisterJwDrawingFormats(table);
    RegisterSxfDrawingFormats(table);
    RegisterOm3DrawingFormats(table);
}
