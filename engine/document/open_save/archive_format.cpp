// The entries of the archive kinds.
#include "engine/document/open_save/archive_format.h"

void RegisterArchiveDrawingFormats(DrawingFormatTable& table)
{
    DrawingFormat gyz;
    gyz.kind = DrawingFileKind::Gyz;
    gyz.name = "Gyz";
    gyz.extensions = "GYZ";
    gyz.open = &OpenArchiveDrawing;
    gyz.save = &SaveArchiveDrawing;
    gyz.keepsStorage = true;
    table.Add(gyz);

    DrawingFormat gys = gyz;
    gys.kind = DrawingFileKind::Gys;
    gys.name = "Gys";
    gys.extensions = "GYS";
    table.Add(gys);

    DrawingFormat gyx = gyz;
    gyx.kind = DrawingFileKind::Gyx;
    gyx.name = "Gyx";
    gyx.extensions = "GYX";
    table.Add(gyx);
}
