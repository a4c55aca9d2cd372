// The engine's registry of drawing formats: one entry per kind of file, in
// the order of the table of drawing-file kinds
// (main/files/format/codec/drawing_file_kinds.h), each with its reader and
// writer from the room of its format and the switches the dispatch reads.
// A new format is one entry here: its kind (name and extension keys; a kind
// of that table when the program's file services should know it too), its
// reader and writer.
#include "engine/api/app/engine_formats.h"

#include "engine/dwg/holder/dwg_format.h"
#include "engine/formats/archive/archive_format.h"
#include "engine/formats/drawings/drawing_glue.h"
#include "engine/formats/jwc/jw_drawing_format.h"
#include "engine/formats/models/om3_drawing_format.h"
#include "engine/formats/sxf_import/sxf_drawing_format.h"

namespace kinds = drawing_file_kinds;

DrawingFormatTable EngineDrawingFormats()
{
    const DrawingFormat entries[] = {
        {.kind = kinds::kGyp, .open = &OpenGypDrawing, .save = &SaveGypDrawing, .left_out = &GypDrawingLeftOut},
        {.kind = kinds::kGyw, .open = &OpenGywDrawing, .save = &SaveGywDrawing, .left_out = &GywDrawingLeftOut},
        {.kind = kinds::kMdl, .open = &OpenMdlDrawing, .save = &SaveMdlDrawing},
        {.kind = kinds::kDxf, .open = &OpenDwgDrawing, .save = &SaveDwgDrawing, .purgeBlocksAfterOpen = true},
        {.kind = kinds::kDwg, .open = &OpenDwgDrawing, .save = &SaveDwgDrawing, .purgeBlocksAfterOpen = true},
        {.kind = kinds::kJwc, .open = &OpenJwcDrawing, .save = &SaveJwcDrawing, .left_out = &JwcDrawingLeftOut},
        {.kind = kinds::kJww, .open = &OpenJwwDrawing, .save = &SaveJwwDrawing, .left_out = &JwwDrawingLeftOut},
        {.kind = kinds::kGyx, .open = &OpenGyxDrawing, .save = &SaveGyxDrawing, .keepsStorage = true},
        {.kind = kinds::kSxf, .open = &SxfFormatOpen, .save = &SxfFormatSave, .left_out = &SxfFormatLeftOut},
        {.kind = kinds::kOm3, .open = &Om3FormatOpen},
        {.kind = kinds::kGyz, .open = &OpenGyzDrawing, .save = &SaveGyzDrawing, .keepsStorage = true},
        {.kind = kinds::kGys, .open = &OpenGysDrawing, .save = &SaveGysDrawing, .keepsStorage = true},
    };
    DrawingFormatTable table;
    for (const DrawingFormat& entry : entries) table.Add(entry);
    return table;
}
