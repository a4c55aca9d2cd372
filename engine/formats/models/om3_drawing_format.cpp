// The OM3 entry's reader: the model read over the default template.
#include "engine/formats/models/om3_drawing_format.h"

#include "engine/document/tovwin_doc.h"
#include "engine/formats/models/om3_read.h"

int Om3FormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    doc.LoadDefaultTemplate();
    return OpenOm3Model(doc, path);
}
