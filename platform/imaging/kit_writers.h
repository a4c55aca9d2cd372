// Saving kit images (packed DIBs, kit_image.h) as image files: BMP, JPEG
// (libjpeg), TIFF (libtiff), PNG (libpng) and GIF (giflib).  The codecs are
// built into the program, so the imaging kit is always present.  A file that
// cannot be written whole is removed again.
#pragma once

#include <string>

#include "platform/files/memory_blocks.h"

namespace platform {

enum class KitFormat { Bmp, Jpeg, Tiff, Png, Gif };

// Saves the image; quality 1..100 is used by JPEG only.  Palette images are
// written with their palette (JPEG: as 24 bits; TIFF of 1 bit: black and
// white); 24-bit images as RGB (GIF: reduced to 256 colours); 16-bit images
// as 16-bit BMP files, and as 24 bits in the other formats.  False when
// the image is not a kit image or the file cannot be written.
bool kit_save_image(MemHandle image, const std::string& posix_path, KitFormat format, int quality = 75);

// True: the codecs are built in.
bool imaging_kit_present();

}  // namespace platform
