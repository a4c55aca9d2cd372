// Picture files of image records come from drawings and folders: any bytes
// as a BMP, PNG, TIFF or JPEG file through the raster image's readers.  A
// failed read leaves the bitmap empty; a read one has whole rows.
//
// Input: byte 0 chooses the format (0 BMP, 1 PNG, 2 TIFF, 3 JPEG), then the
// file's bytes.
#include <cstdint>
#include <string>

#include "engine/api/image/dib_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "platform/files/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const char* const kNames[] = {"fuzz.bmp", "fuzz.png", "fuzz.tif", "fuzz.jpg"};
    static const std::string folder = platform::private_temp_folder();
    const std::string path = folder + kNames[data[0] & 3];
    CDIBitmap bitmap;
    int read = 0;
    if ((data[0] & 3) == 0) {
        read = bitmap.ReadBmpBytes(&EngineDibDevice(), data + 1, size - 1);
    } else {
        if (!platform::write_file_atomic(path, std::string(reinterpret_cast<const char*>(data + 1), size - 1)))
            return 0;
        read = bitmap.ReadFile(&EngineDibDevice(), path);
    }
    FUZZ_CHECK(read == (bitmap.Empty() ? 0 : 1));
    if (read) {
        int r = 0, g = 0, b = 0, a = 0;
        bitmap.GetPixel(bitmap.Width() - 1, 0, &r, &g, &b, &a);
        bitmap.GetPixel(0, bitmap.Height() - 1, &r, &g, &b, &a);
        FUZZ_CHECK(bitmap.Stride() == RowStride(bitmap.Width(), bitmap.BitCount()));
    }
    return 0;
}
