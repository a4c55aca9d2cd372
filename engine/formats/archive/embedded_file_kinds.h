// What a file named by a drawing's record must be for an archive to carry
// it: its bytes parse as the kind the record names.  A drawing received from
// elsewhere can name any local file (a key, a mail folder, a document), so a
// save embeds a file only when it is plainly of its kind:
//
// - a picture by its format's header and sizes (BMP, PNG, JPEG, GIF, TIFF,
//   EMF, WMF, DDS, PSD, Radiance, OpenEXR, JPEG 2000, WebP; a Targa file,
//   which has no signature, by its header when its name says Targa);
// - a drawing by the format its name gives, by that format's own signature
//   and first records: a Gyz or Gyx archive whose header checks out (flat,
//   or the "Contents" of a compound file), a Gys compound file with its
//   protected stream, a Gyw or Gyp file whose slot list is whole, a DXF
//   file's first section, a DWG file's version, a jww or jwc signature, an
//   SXF file's exchange structure; a compound file of any other kind (a
//   document, a sheet, a mail) is no drawing;
// - a companion by its own form: ".mml" its blocks of lights, materials,
//   settings and path sets, ".LAY" its layer lines, ".DIM" its blocks of
//   "key = value" lines.
#pragma once

#include <string>

// The extension of a stored or POSIX path, in upper case ("" without one).
std::string EmbeddedFileExtension(const std::string& path);

bool EmbeddedPictureBytes(const std::string& bytes, const std::string& path);
// posix: the file's path on this machine, for a compound file's streams.
bool EmbeddedDrawingBytes(const std::string& bytes, const std::string& path, const std::string& posix);
bool EmbeddedCompanionBytes(const std::string& bytes, const std::string& path);
