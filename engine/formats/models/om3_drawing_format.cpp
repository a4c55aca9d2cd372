// The OM3 entry of the drawing formats: the model read over the default
// template.
#include "engine/formats/models/om3_drawing_format.h"

#include "engine/document/tovwin_doc.h"
#include "engine/formats/models/om3_read.h"

namespace {

int Om3FormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    doc.LoadDefaultTemplate();
    return OpenOm3Model(doc, path);
}

}  // namespace

void RegisterOm3DrawingFormats(DrawingFormatTable& table)
{
    DrawingFormat om3;
    om3.kind = DrawingFileKind::Om3;
    om3.name = "OM3";
    om3.extensions = "OM3";
    om3.open = &Om3FormatOpen;
    table.Add(om3);
}
