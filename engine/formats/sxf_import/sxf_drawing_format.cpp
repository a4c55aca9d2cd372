// The SXF entry of the drawing formats: the extension tells the P21 form
// from the SFC one.
#include "engine/formats/sxf_import/sxf_drawing_format.h"

#include "engine/document/tovwin_doc.h"

namespace {

bool SxfFormatIsP21(const DrawingFileRequest& request) { return request.extension.find("P21") != std::string::npos; }

int SxfFormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    doc.LoadDefaultTemplate();
    return OpenSxfDrawing(doc, path, SxfFormatIsP21(request) ? 1 : 0);
}

int SxfFormatSave(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    return SaveSxfDrawing(doc, path, SxfFormatIsP21(request) ? 1 : 0);
}

}  // namespace

void RegisterSxfDrawingFormats(DrawingFormatTable& table)
{
    DrawingFormat sxf;
    sxf.kind = DrawingFileKind::Sxf;
    sxf.name = "SXF";
    sxf.extensions = "SFC P21";
    sxf.open = &SxfFormatOpen;
    sxf.save = &SxfFormatSave;
    table.Add(sxf);
}
