/*
 * Replaces relative picture names inside a Gyw work file with whole paths. It reads the file into
 * an image and copies the slots into a new list, swapping the name slots of a picture whose name
 * is relative for as many slots as the resolved path needs. The list can therefore differ in
 * length from the image, which is why the slot counts are adjusted along the way and at the end.
 * The file is written only when a name was replaced.
 */
#include "main/fileops/converters/work_file_pictures.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/slot_words.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int32_t kWorkPictureMarker = 0xFFB0;
constexpr int kWorkPictureNameSlot = 3;
constexpr int kWorkPictureBytesPerSlot = 12;
constexpr std::uint64_t kWorkFileLimit = 1ull << 31;

// One slot's seven words.
using WorkSlot = std::array<int32_t, 7>;

bool work_is_continuation(int32_t w0) { return (w0 & 0xFFFF) == SLOT_CONTINUATION; }

// The name of the pasted picture whose run is slots [i, i + n).
std::string work_picture_name(const GywImage& image, std::size_t i, std::size_t n)
{
    std::string name;
    for (std::size_t s = i + kWorkPictureNameSlot; s < i + n; ++s)
        for (int w = 1; w <= 6; ++w)
            for (int b = 0; b < 2; ++b) {
                // Each word holds two characters, low byte first, so words 1 to 6 of a slot give
                // 12.
                const char c = static_cast<char>((image.at(w, s) >> (8 * b)) & 0xFF);
                if (c == '\0') return name;
                name += c;
            }
    return name;
}

}  // namespace

bool name_work_file_pictures_whole(const std::string& work_stored, const std::string& drawing_folder_stored)
{
    if (drawing_folder_stored.empty()) return true;
    const std::string posix = platform::resolve_stored_path(work_stored);
    std::string bytes;
    if (platform::read_regular_file(posix, kWorkFileLimit, bytes) != platform::FileReadStatus::kOk) return false;
    GywImage image;
    if (!read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) return false;

    std::vector<WorkSlot> slots;
    slots.reserve(image.slots);
    bool changed = false;
    auto copy = [&](std::size_t i) {
        WorkSlot s;
        for (int k = 0; k < 7; ++k) s[k] = image.at(k, i);
        slots.push_back(s);
    };
    for (std::size_t i = 0; i < image.slots;) {
        const int32_t w0 = image.at(0, i);
        // A run's length stands in word 1 of its second slot, and is read only when a KIND_MULTI
        // head is followed by a continuation slot; otherwise n is 0 and the slot is copied alone.
        const std::size_t n = i + 2 < image.slots && !work_is_continuation(w0) &&
                                      ((w0 >> 8) & 0xFF) == KIND_MULTI && work_is_continuation(image.at(0, i + 1))
                                  ? static_cast<std::size_t>(image.at(1, i + 1))
                                  : 0;
        const bool picture = n > kWorkPictureNameSlot && i + n <= image.slots &&
                             (image.at(4, i + 1) & 0xFFFF) == kWorkPictureMarker;
        const std::string name = picture ? work_picture_name(image, i, n) : std::string();
        if (name.empty() || host_path_is_absolute(name.c_str())) {
            const std::size_t run = picture ? n : 1;
            for (std::size_t k = 0; k < run; ++k) copy(i + k);
            i += run;
            continue;
        }
        char whole[1024] = {};
        host_resolve_path_into(drawing_folder_stored.c_str(), name.c_str(), whole);
        const std::string path = whole;
        // The three leading slots are kept; the old name slots are left out by the i += n below.
        for (std::size_t k = 0; k < kWorkPictureNameSlot; ++k) copy(i + k);
        // The extra slot leaves room for the terminating zero that work_picture_name stops at: 11
        // characters take 1 slot, 12 take 2.
        const std::size_t nameSlots = path.size() / kWorkPictureBytesPerSlot + 1;
        // The second of the three slots just copied gets the new run length: a path of 30
        // characters needs 3 name slots, so 6.
        slots[slots.size() - kWorkPictureNameSlot + 1][1] = static_cast<int32_t>(kWorkPictureNameSlot + nameSlots);
        for (std::size_t s = 0; s < nameSlots; ++s) {
            WorkSlot slot{};
            slot[0] = SLOT_CONTINUATION;
            for (int c = 0; c < kWorkPictureBytesPerSlot; ++c) {
                const std::size_t at = s * kWorkPictureBytesPerSlot + static_cast<std::size_t>(c);
                // Going through uint8_t keeps a byte of 0x80 or more from sign-extending into the
                // rest of the word; places past the end stay zero.
                if (at < path.size())
                    slot[1 + c / 2] |= static_cast<int32_t>(static_cast<uint8_t>(path[at])) << (8 * (c % 2));
            }
            slots.push_back(slot);
        }
        changed = true;
        i += n;
    }
    if (!changed) return true;
    GywImage out;
    std::copy(std::begin(image.header), std::end(image.header), std::begin(out.header));
    out.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int k = 0; k < 7; ++k) out.at(k, i) = slots[i][k];
    // The header counts the slots.
    if (static_cast<std::size_t>(out.header[143]) == image.slots) out.header[143] = static_cast<double>(out.slots);
    return platform::write_file_atomic(posix, gyw_image_bytes(out));
}
