// The kind of a drawing file by its extension, as the open and save
// dispatch chooses it: the extension (from the last dot of the file name,
// the dot included) upper-cased and tested for containing each key in a
// fixed order; the first hit decides.
#pragma once

#include <string>

enum class DrawingFileKind { None, Gyp, Gyw, Mdl, Dxf, Dwg, Jwc, Jww, Gyx, Sxf, Om3, Gyz, Gys };

// The upper-cased extension of a path, its dot included ("" without one).
std::string UpperExtensionOf(const char* path);
// The kind a file of that extension opens as; None for no known key.
DrawingFileKind OpenKindOfExtension(const std::string& upperExtension);
// The kind a file of that extension is saved as: keys GYP to JWW, then
// SFC/P21, then the archive kinds (GYX, GYS, GYZ); None otherwise.
DrawingFileKind SaveKindOfExtension(const std::string& upperExtension);
