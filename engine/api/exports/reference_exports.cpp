// The exports that make symbol, overlay and image records: each forwards to
// the document's adder.
#include "engine/api/exports/export_guard.h"

extern "C" {

// Resolves a document handle and runs one CTovwinDoc adder inside GyzGuarded, whose lambda result
// becomes the export's answer. A null document answers -1 before an adder is reached. Paths, flags
// and coordinates pass on unchanged, so what they may hold is settled in AddSymbol, AddOverlay and
// AddImage.
int32_t GyzInsertSymbol(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t flags,
                        int32_t layerMode, double x, double y, double z, double sx, double sy, double sz,
                        double angleX, double angleY, double angleZ)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        return d->AddSymbol(basePath, filePath, kind, flags, layerMode, x, y, z, sx, sy, sz, angleX, angleY, angleZ);
    });
}

// Takes the GyzInsertSymbol arguments in the same order, then two more points. Keep the order in
// step with AddOverlay: the neighbours are all doubles, so a swapped pair would still compile.
int32_t GyzInsertOverlay(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t flags,
                         int32_t layerMode, double x, double y, double z, double sx, double sy, double sz,
                         double angleX, double angleY, double angleZ, double x1, double y1, double x2, double y2)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        return d->AddOverlay(basePath, filePath, kind, flags, layerMode, x, y, z, sx, sy, sz, angleX, angleY, angleZ,
                             x1, y1, x2, y2);
    });
}

// Differs from the other two in having two size factors, one angle and float crops.
int32_t GyzInsertImage(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t options,
                       int32_t transparency, int32_t colorKey, double x, double y, double z, double widthFactor,
                       double heightFactor, double angle, float cropLeft, float cropRight, float cropTop,
                       float cropBottom)
{
    return GyzGuarded<int32_t>(-1, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        return d->AddImage(basePath, filePath, kind, options, transparency, colorKey, x, y, z, widthFactor,
                           heightFactor, angle, cropLeft, cropRight, cropTop, cropBottom);
    });
}

}  // extern "C"
