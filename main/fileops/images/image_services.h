// Image export and bitmap files, the slots plug-ins use: a drawing (or part
// of it) rendered into an image and saved as BMP, JPEG, TIFF, PNG or GIF;
// the pictures of image primitives made again from the drawing; a capture
// image plug-ins draw into themselves; image files drawn into a device
// context; BMP files loaded into and saved from off-screen bitmaps.  Every
// service does nothing (0) while the host's imaging flag is off.
#pragma once

#include "main/host/table/xval.h"

// Slot 599: renders the drawing from its render origin (header_values 0 and
// 1) at the resolution into a width x height image of the depth (0 = 24;
// JPEG always 24, TIFF 1) on the background colour, and saves it in the
// format the path's extension names.  With warn 1 an image of more than
// 32,000,000 bytes asks first.  1 when a file was written, else 0 (also for
// ".cmp", which writes nothing).
int image_export_drawing(ZumenRecord* z, const char* path, double dpi, int width, int height,
                         int bits_per_pixel, int back_color, int quality, int warn);
// 1 when the image file `target` (a stored path) may be written for a
// drawing in `folder` (its drive and folder): inside that folder or below
// it once links are followed, and an ordinary file or absent.
int image_target_in_drawing_folder(const char* folder, const char* target);
// Slot 579: makes the picture file of the image primitive at the index
// again from the drawing under it; 0 unless it is an image marked for that
// whose file lies in the drawing's folder.
int image_regenerate_for_primitive(ZumenRecord* z, int index);

// Slots 585-590: the capture image.
int image_begin_capture(int width, int height, int bits_per_pixel, int back_color);
HostDC image_capture_dc(int unused);
int image_release_capture_dc(int unused);
// Saves the capture (a path without extension gets the format's); 1 when a
// file was written.
int image_save_capture(int unused1, const char* path, int format, int unused2, int quality, int unused3,
                       int unused4);
int image_end_capture(int unused);
int image_noop();

// Slot 569: draws the source rectangle of an image file into the
// destination rectangle (copied, or ORed when the context's mix mode is
// merge-pen); the picture's size goes to width and height (600 x 600 when
// it cannot be loaded).  0 when the file does not exist or cannot be
// loaded; with no device context 1 once the size is known.
int image_draw_file(HostDC dc, double left, double top, double right, double bottom, double source_left,
                    double source_top, double source_right, double source_bottom, const char* path,
                    int* width, int* height);

// Slot 365: the BMP file in the bitmap (made or remade at its size), or null
// when it cannot be read (the bitmap is then left alone).
OffscreenBitmap* bitmap_load_bmp_file(OffscreenBitmap* bitmap, const char* path);
// Slot 364: the rectangle of the bitmap as a BMP file; a negative width
// means 24 bits with width -width, else 8 bits with the fixed palette; the
// height's sign is dropped.  1 when written, 0 when the file cannot be made.
int bitmap_save_bmp_file(const char* path, OffscreenBitmap* bitmap, int x, int y, int width, int height);
