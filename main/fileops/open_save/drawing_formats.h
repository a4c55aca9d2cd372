// The drawing formats the program opens and saves, by extension, and the
// panel that asks for one when the extension is unknown.  An extension is a
// drawing format's when the table of drawing-file kinds that the engine's
// open and save read (main/files/format/codec/drawing_file_kinds.h) names
// its kind and the chooser offers that kind's extension.
#pragma once

// Index of the known extension (".gyp" 0, ".gyw" 1, ".gyz" 2, ".gyx" 3,
// ".dxf" 4, ".dwg" 5, ".jwc" 6, ".jww" 7, ".p21" 8, ".sfc" 9; case is
// ignored), or -1 (no kind, or a kind the chooser does not offer: MDL,
// OM3, Gys).
int drawing_format_index(const char* extension);
// The lower-case extension of a format index (null outside 0..9).
const char* drawing_format_extension(int index);
// 1 when the program reads and writes the format itself (Gyp, Gyw and DXF
// while dxf_extention_sw is 0), 0 when the converters do, -1 unknown.
int drawing_format_is_own(const char* extension);

// Slot-less service: an unknown extension opens the format panel (Gyw
// chosen first, with the check box "拡張" bound to dxf_extention_sw).  The
// extension buffer (at least 8 bytes) takes the chosen extension.  *own :=
// 1 for the program's own formats, 0 for the converters'.  1 / 0 / 200.
int file_choose_format(char* extension, int* own);
