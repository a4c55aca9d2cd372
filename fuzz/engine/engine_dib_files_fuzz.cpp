// Picture files of image records come from drawings and folders: any bytes
// as a BMP, PNG, TIFF or JPEG file through the raster image's readers.  A
// failed read leaves the bitmap empty; a read one has whole rows, and small
// ones are written again in the four formats (every depth a reader makes
// can be written as BMP and JPEG, all but 16 bits as PNG and TIFF) and read
// back with their size.
//
// Input: byte 0 chooses the format (0 BMP, 1 PNG, 2 TIFF, 3 JPEG), then the
// file's bytes.
#include <cstdint>
#include <string>

#include "engine/support/codecs/dib_bitmap.h"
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
        if (static_cast<long long>(bitmap.Width()) * bitmap.Height() <= 4096) {
            static const char* const kOut[] = {"out.bmp", "out.png", "out.tif", "out.jpg"};
            for (int k = 0; k < 4; ++k) {
                const std::string out = folder + kOut[k];
                const int written = bitmap.WriteFile(out);
                const bool writable = (k != 1 && k != 2) || bitmap.BitCount() != 16;
                FUZZ_CHECK(written == (writable ? 1 : 0));
                if (!written) continue;
                CDIBitmap back;
                FUZZ_CHECK(back.ReadFile(&EngineDibDevice(), out) == 1);
                FUZZ_CHECK(back.Width() == bitmap.Width() && back.Height() == bitmap.Height());
            }
        }
    }
    return 0;
}
