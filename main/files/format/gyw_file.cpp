/*
 * Turns a drawing into a flat byte image and back, and wraps both directions in file access.
 * Reading checks the slots and then the header numbers before it changes the drawing; only then
 * does it grow the list, copy the header and decode the seven arrays, which lie one after another
 * in the image. Writing looks for the end marker first, because the slot count fixes the image
 * size and every array offset. The header block is moved as it stands in both directions, so its
 * exchange with the live settings is left to the caller.
 */
#include "main/files/format/gyw_file.h"

#include <climits>
#include <cstring>
#include <new>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/format/file_errors.h"
#include "main/files/format/header_check.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/slot_validation.h"

// Offsets in the image use the byte constants while the loops below use the record's counts; both
// must describe 512 doubles and seven 32-bit words per slot.
static_assert(GYW_HEADER_BYTES == ZUMEN_HEADER_DOUBLES * 8);
static_assert(GYW_SLOT_BYTES == ZUMEN_SLOT_WORDS * 4);

namespace {

// Room the list gets after the slots read.
constexpr int kGywFileGrowthAfterRead = 5000;

}  // namespace

int gyw_read_bytes(ZumenRecord* z, const uint8_t* data, size_t size, int start,
                   std::string* error)
{
    const int s = start < 0 ? 0 : start;
    // The start index and the spare room are taken off beforehand, so that the sums of indexes
    // below stay within an int.
    const size_t max_slots = static_cast<size_t>(INT_MAX - ZUMEN_ARRAY_EXTRA - kGywFileGrowthAfterRead - s);
    const ImageCheck check = check_gyw_bytes(data, size, max_slots);
    switch (check.error) {
    case ImageError::kNone:
        break;
    case ImageError::kTooShort:
        return file_refuse(error, "Gyw図面ファイルが短すぎます（ヘッダーと終わりの印がありません）。"
                                  "ファイルが途中で切れているか、壊れています。");
    case ImageError::kBadSize:
        return file_refuse(error, "Gyw図面ファイルの大きさがデータの区切りに合いません。"
                                  "ファイルが途中で切れているか、壊れています。");
    case ImageError::kTooLarge:
        return file_refuse(error, "Gyw図面ファイルが大きすぎて読み込めません。");
    case ImageError::kNoEndMarker:
        return file_refuse(error, "Gyw図面ファイルが終わりの印で終わっていません。"
                                  "ファイルが途中で切れているか、壊れています。");
    case ImageError::kBadSlot:
        return slot_validation_detail::fail(error, check.problem.slot, check.problem.what);
    }
    const size_t slots = check.slots;
    const int n = static_cast<int>(slots);
    const uint8_t* arrays = data + GYW_HEADER_BYTES;
    // Decoded into a local copy first, so that a value out of range leaves the drawing's own
    // header block alone.
    double header[ZUMEN_HEADER_DOUBLES];
    le_bytes_to_doubles(data, ZUMEN_HEADER_DOUBLES, header);
    if (!drawing_header_check(header, error)) return 0;

    // Two slots read at index 1 ask for an end of 1 + 2 + 5000 = 5003.
    if (!xtov_set_end(z, s + n + kGywFileGrowthAfterRead))
        return file_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    std::memcpy(z->header, header, sizeof header);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) {
        int32_t* dst = z->slot_array[k] + s;
        const uint8_t* src = arrays + static_cast<size_t>(k) * slots * 4;
        for (int i = 0; i < n; ++i) dst[i] = static_cast<int32_t>(le_get_u32(src + 4 * i));
    }
    // A free slot is accepted as the last one too, so the end marker is set here; last_end must
    // point at a real marker.
    z->slot_array[0][s + n - 1] = SLOT_END;
    z->last_end = s + n - 1;
    return 1;
}

// Running out of memory while decoding becomes an ordinary 0. No error string is passed on, so the
// reason of a refusal is lost here.
int gyw_read(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    if (!drawing_file_read(path, bytes)) return 0;
    try {
        return gyw_read_bytes(z, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                              start);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

bool gyw_write_bytes(ZumenRecord* z, int start, bool full_circles, std::string& out)
{
    const int s = start < 0 ? 0 : start;
    const int e = xtov_find_end(z, s);
    if (e < 0) return false;
    // The end marker counts as a slot: an empty drawing has n = 1 and gives 4096 + 28 = 4124
    // bytes.
    const size_t n = static_cast<size_t>(e - s + 1);
    out.assign(GYW_HEADER_BYTES + GYW_SLOT_BYTES * n, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    le_doubles_to_bytes(z->header, ZUMEN_HEADER_DOUBLES, bytes);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) {
        uint8_t* dst = bytes + GYW_HEADER_BYTES + static_cast<size_t>(k) * n * 4;
        const int32_t* src = z->slot_array[k] + s;
        for (size_t i = 0; i < n; ++i) {
            const int32_t word = k == 0 ? zumen_type_word_for_file(src[i]) : src[i];
            le_put_u32(dst + 4 * i, static_cast<uint32_t>(word));
        }
    }
    if (full_circles) {
        // Arcs of zero sweep go to the file as full circles.
        for (int i = s; i + 1 < e; ++i) {
            // An arc keeps its angles in its second slot, i + 1, and the loop bound keeps that
            // slot in front of the end marker.
            if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != KIND_ARC) continue;
            if (z->slot_array[5][i + 1] != z->slot_array[6][i + 1]) continue;
            // Image slots count from the start index: with s = 10, an arc at 12 has its angles in
            // image slot 3. Only the image is patched, to 0 and 360 degrees in millionths.
            const size_t slot = static_cast<size_t>(i + 1 - s);
            le_put_u32(bytes + GYW_HEADER_BYTES + (5 * n + slot) * 4, 0);
            le_put_u32(bytes + GYW_HEADER_BYTES + (6 * n + slot) * 4, 360000000u);
        }
    }
    return true;
}

// The image is complete before the file is written, so a missing end marker cannot cost the old
// file. Zero-sweep arcs are written unchanged by this route.
int gyw_write(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    try {
        if (!gyw_write_bytes(z, start, false, bytes)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return drawing_file_write(path, bytes) ? 1 : 0;
}
