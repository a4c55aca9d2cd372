// The image formats of the export, the capture and image primitives, by the
// codes the image services use: 5 CMP (accepted, nothing is saved), 6 BMP,
// 10 JPEG, 29 TIFF, 50 PNG, 51 GIF.
#pragma once

#include <string>

#include "platform/imaging/kit_writers.h"

enum ImageFormatCode : int {
    IMAGE_CMP = 5,
    IMAGE_BMP = 6,
    IMAGE_JPEG = 10,
    IMAGE_TIFF = 29,
    IMAGE_PNG = 50,
    IMAGE_GIF = 51,
};

// The code of a path's extension (".cmp", ".bmp", ".jpg", ".tif", ".png",
// ".gif", without regard to case), or 0.
int image_format_of_path(const char* path);
// The depth the export forces for a format (JPEG 24, TIFF 1), or 0.
int image_forced_depth(int code);
// JPEG quality of a quality number: up to 9 gives 50, 10 to 19 gives 75, 20
// or more 100.
int image_jpeg_quality(int quality_number);
// Saves a kit image by format code to a stored path: true when a file was
// written (CMP and unknown codes write nothing and give false).
bool image_save_by_code(platform::MemHandle image, const char* stored_path, int code, int quality_number);
