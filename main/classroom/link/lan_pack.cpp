#include "main/classroom/link/lan_pack.h"

#include <cmath>
#include <new>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/codec/slot_words.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"

bool lan_pack_drawing(ZumenRecord* z, std::string& out)
{
    if (z == nullptr) return false;
    const int end = xtov_find_end(z, 0);
    if (end < 0) return false;
    drawing_context_to_header(z);
    try {
        if (!gyw_write_bytes(z, 0, false, out)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    le_put_f64(reinterpret_cast<uint8_t*>(out.data()) + kLanPackCountByte, static_cast<double>(end + 1));
    return true;
}

LanUnpackError lan_unpack_drawing(ZumenRecord* z, const uint8_t* data, size_t size, uint64_t largest)
{
    if (z == nullptr || data == nullptr || size < GYW_HEADER_BYTES + GYW_SLOT_BYTES) return LanUnpackError::kTooShort;
    if ((size - GYW_HEADER_BYTES) % GYW_SLOT_BYTES != 0) return LanUnpackError::kBadSize;
    if (size > largest) return LanUnpackError::kTooLarge;
    const size_t words = (size - GYW_HEADER_BYTES) / GYW_SLOT_BYTES;
    const double count = le_get_f64(data + kLanPackCountByte);
    if (!std::isfinite(count) || count != static_cast<double>(words)) return LanUnpackError::kCountDiffers;
    // The sender packs the slots up to and with the end marker: a block
    // whose first end marker comes earlier (with slots behind it that no
    // check would see) or that has none is not one it made.
    const uint8_t* types = data + GYW_HEADER_BYTES;
    for (size_t i = 0; i < words; ++i)
        if (slot_words::is_end(static_cast<int32_t>(le_get_u32(types + 4 * i))) != (i + 1 == words))
            return LanUnpackError::kEndMisplaced;
    try {
        if (gyw_read_bytes(z, data, size, 0) != 1) return LanUnpackError::kRefused;
    } catch (const std::bad_alloc&) {
        return LanUnpackError::kRefused;
    }
    drawing_header_to_context(z);
    return LanUnpackError::kNone;
}
