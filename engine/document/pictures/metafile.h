// Metafile pictures of image records: enhanced metafiles (EMF) and Windows
// metafiles (WMF, with or without the 22-byte placeable header) loaded as
// one handle of our own, sized, and played by our own player onto a device
// context (pens, brushes, fonts, lines, polygons, rectangles, ellipses,
// arcs, chords, pies, texts, DIB stretches, save and restore, the window
// and viewport mapping and, for EMF, the world transform).  Unknown records
// are passed over by their size; a record that runs past the end of the
// picture ends the play, what was played staying drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class DeviceContext;
}

enum class MetafileKind { Emf, Wmf };

struct Metafile {
    MetafileKind kind = MetafileKind::Emf;
    std::vector<uint8_t> bits;  // the records (for a WMF from its own header on)
    // The picture frame in 0.01 mm (left, top, right, bottom) and the
    // bounds in device units of the reference device.
    int32_t frame[4] = {};
    int32_t bounds[4] = {};
    // The reference device: its size in pixels and in millimetres.
    int32_t devicePixels[2] = {};
    int32_t deviceMillimetres[2] = {};
    // WMF: the logical box of what it draws (its window when it sets one).
    double logical[4] = {};
};

// The picture of a file (stored path), or null when it is neither kind of
// metafile or cannot be read.  Released with DeleteMetafile.
Metafile* LoadMetafile(const char* path);
// The same from bytes in memory.
Metafile* LoadMetafileFromMemory(const uint8_t* data, std::size_t size);
void DeleteMetafile(Metafile* metafile);

// 1 with the width = frame width x 0.01 mm and the height = width x bounds
// height / bounds width (millimetres); 0 with both 0 when the bounds are
// empty; 0 with the outputs untouched for a null handle.
int GetMetafileSize(const Metafile* metafile, double* width, double* height);
// LoadMetafile, GetMetafileSize, and the handle deleted.
int GetMetafileFileSize(const char* path, double* width, double* height);
// The picture stretched into the rectangle: 1 for a null handle (nothing to
// draw) or a picture played to its end, 0 when damage ended the play.
int PlayMetafileInRect(platform::DeviceContext* dc, const Metafile* metafile, int left, int top, int right,
                       int bottom);
// The same turned on the device by degrees (anticlockwise as seen) about
// the pivot, for pictures of turned image records.
int PlayMetafileTurned(platform::DeviceContext* dc, const Metafile* metafile, int left, int top, int right, int bottom,
                       double degrees, double pivotX, double pivotY);

// The document's metafile hooks (engine_neighbours().load_metafile and
// delete_metafile) set to these; called when the engine starts.
void InstallMetafileHooks();
