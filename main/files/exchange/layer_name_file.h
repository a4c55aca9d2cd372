// The layer-name companion file ".LAY": a drawing's 256 layer names in a
// small text file beside a Gyw work file, so that they travel with it to and
// from the conversion engine.
//
//   [Layer]
//   0="name of layer 0"
//   12="name of layer 12"
//
// Lines end with CR LF; layers with empty names get no line; a file that
// would hold no name is not left on disk.  Texts are CP932; the stored
// folder is mapped to the file system through platform/.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Writes drive + folder + name + ".LAY"; the number of names written.  With
// no name (or when the file cannot be written) the file is removed and the
// result is 0.
int layer_names_write_lay(ZumenRecord* z, const char* drive, const char* folder, const char* name);
// Reads drive + folder + name + ".LAY": 1 when the file was read, 0 when it
// is missing (nothing changes).  clear = 1 first empties every layer and
// layer-group name and sets `layer_color` and `layer_style` to -1.
int layer_names_read_lay(ZumenRecord* z, const char* drive, const char* folder, const char* name,
                         int clear);
// Every layer and layer-group name empty, `layer_color` and `layer_style` -1.
void layer_names_clear(ZumenRecord* z);
