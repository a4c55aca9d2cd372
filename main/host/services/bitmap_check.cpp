/*
 * Both checks end in bmp_file_layout: the file form reads the whole file into memory and hands its
 * bytes to the byte form.
 */
#include "main/host/services/bitmap_check.h"

#include "main/base/dib_layout.h"
#include "platform/files/file_system.h"

bool host_bitmap_bytes_ok(const void* data, size_t size, int* width_out, int* height_out)
{
    DibLayout layout;
    size_t bits_at = 0;
    if (!bmp_file_layout(data, size, layout, bits_at)) return false;
    // Sizes are written only on success, so refused input leaves the caller's variables untouched.
    if (width_out) *width_out = layout.width;
    if (height_out) *height_out = layout.height;
    return true;
}

bool host_bitmap_file_ok(const std::string& posix_path, int* width_out, int* height_out)
{
    std::string bytes;
    if (!platform::read_file(posix_path, bytes)) return false;
    return host_bitmap_bytes_ok(bytes.data(), bytes.size(), width_out, height_out);
}
