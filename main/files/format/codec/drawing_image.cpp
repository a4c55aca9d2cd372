#include "main/files/format/codec/drawing_image.h"

#include "main/files/format/codec/le_bytes.h"

namespace {

ImageCheck failed(ImageError e)
{
    ImageCheck c;
    c.error = e;
    return c;
}

// Size rule shared by both formats.
ImageCheck check_size(std::size_t size, std::size_t header, std::size_t slot_bytes,
                      std::size_t max_slots)
{
    if (size < header + slot_bytes) return failed(ImageError::kTooShort);
    if ((size - header) % slot_bytes != 0) return failed(ImageError::kBadSize);
    ImageCheck c;
    c.slots = (size - header) / slot_bytes;
    if (c.slots > max_slots) return failed(ImageError::kTooLarge);
    return c;
}

}  // namespace

ImageCheck check_gyw_bytes(const uint8_t* data, std::size_t size, std::size_t max_slots)
{
    ImageCheck c = check_size(size, GYW_HEADER_BYTES, GYW_SLOT_BYTES, max_slots);
    if (!c) return c;
    const std::size_t n = c.slots;
    auto word = [&](int k, int i) { return gyw_file_word(data, n, k, static_cast<std::size_t>(i)); };
    // The last slot becomes the end marker: it must not hold a primitive.
    const int32_t last = word(0, static_cast<int>(n - 1));
    if (slot_words::type16(last) > 0 || slot_words::is_continuation(last))
        return failed(ImageError::kNoEndMarker);
    int limit = static_cast<int>(n - 1);
    for (int i = 0; i < static_cast<int>(n) - 1; ++i)
        if (slot_words::is_end(word(0, i))) {
            limit = i;
            break;
        }
    c.end = limit;
    c.problem = check_slot_list(word, limit);
    if (c.problem) c.error = ImageError::kBadSlot;
    return c;
}

ImageCheck check_gyp_bytes(const uint8_t* data, std::size_t size, std::size_t max_slots)
{
    ImageCheck c = check_size(size, GYP_HEADER_BYTES, GYP_SLOT_BYTES, max_slots);
    if (!c) return c;
    const std::size_t n = c.slots;
    auto word = [&](int k, int i) {
        return gyp_widened_word(gyp_file_word(data, n, k, static_cast<std::size_t>(i)), k);
    };
    int end = static_cast<int>(n);
    for (int i = 0; i < static_cast<int>(n); ++i)
        if (slot_words::type16(word(0, i)) == -1) {
            end = i;
            break;
        }
    c.end = end;
    c.problem = check_slot_list(word, end);
    if (c.problem) c.error = ImageError::kBadSlot;
    return c;
}

void GywImage::resize(std::size_t n)
{
    slots = n;
    words.assign(n * ZUMEN_SLOT_WORDS, 0);
}

void GypImage::resize(std::size_t n)
{
    slots = n;
    words.assign(n * ZUMEN_SLOT_WORDS, 0);
}

ImageCheck read_gyw_image(const uint8_t* data, std::size_t size, GywImage& out,
                          std::size_t max_slots)
{
    ImageCheck c = check_gyw_bytes(data, size, max_slots);
    if (!c) return c;
    std::vector<int32_t> words(c.slots * ZUMEN_SLOT_WORDS);
    const uint8_t* p = data + GYW_HEADER_BYTES;
    for (std::size_t j = 0; j < words.size(); ++j) words[j] = static_cast<int32_t>(le_get_u32(p + 4 * j));
    le_bytes_to_doubles(data, 512, out.header);
    out.words.swap(words);
    out.slots = c.slots;
    return c;
}

ImageCheck take_gyw_file_words(std::vector<int32_t>& file_words, std::size_t size, GywImage& out,
                               std::size_t max_slots)
{
    if (size > file_words.size() * 4) return failed(ImageError::kBadSize);
    const auto* data = reinterpret_cast<const uint8_t*>(file_words.data());
    ImageCheck c = check_gyw_bytes(data, size, max_slots);
    if (!c) return c;
    le_bytes_to_doubles(data, 512, out.header);
    constexpr std::size_t kHeaderWords = GYW_HEADER_BYTES / 4;
    const std::size_t n = c.slots * ZUMEN_SLOT_WORDS;
    for (std::size_t j = 0; j < n; ++j) {
        const auto* p = reinterpret_cast<const uint8_t*>(&file_words[kHeaderWords + j]);
        file_words[j] = static_cast<int32_t>(le_get_u32(p));
    }
    file_words.resize(n);
    out.words.swap(file_words);
    out.slots = c.slots;
    return c;
}

ImageCheck read_gyp_image(const uint8_t* data, std::size_t size, GypImage& out,
                          std::size_t max_slots)
{
    ImageCheck c = check_gyp_bytes(data, size, max_slots);
    if (!c) return c;
    std::vector<uint16_t> words(c.slots * ZUMEN_SLOT_WORDS);
    const uint8_t* p = data + GYP_HEADER_BYTES;
    for (std::size_t j = 0; j < words.size(); ++j) words[j] = le_get_u16(p + 2 * j);
    for (int b = 0; b < GYP_HEADER_BYTES; ++b) out.header[b] = data[b];
    out.words.swap(words);
    out.slots = c.slots;
    return c;
}

std::string gyw_image_bytes(const GywImage& image)
{
    std::string out(GYW_HEADER_BYTES + GYW_SLOT_BYTES * image.slots, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    le_doubles_to_bytes(image.header, 512, bytes);
    uint8_t* p = bytes + GYW_HEADER_BYTES;
    for (std::size_t j = 0; j < image.slots * ZUMEN_SLOT_WORDS; ++j)
        le_put_u32(p + 4 * j, static_cast<uint32_t>(image.words[j]));
    return out;
}

std::string gyp_image_bytes(const GypImage& image)
{
    std::string out(GYP_HEADER_BYTES + GYP_SLOT_BYTES * image.slots, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    for (int b = 0; b < GYP_HEADER_BYTES; ++b) bytes[b] = image.header[b];
    uint8_t* p = bytes + GYP_HEADER_BYTES;
    for (std::size_t j = 0; j < image.slots * ZUMEN_SLOT_WORDS; ++j) le_put_u16(p + 2 * j, image.words[j]);
    return out;
}

std::string image_error_text(const ImageCheck& check)
{
    switch (check.error) {
    case ImageError::kNone: return "";
    case ImageError::kTooShort: return "file too short for a header and one slot";
    case ImageError::kBadSize: return "file size does not end on a whole slot";
    case ImageError::kTooLarge: return "too many slots";
    case ImageError::kNoEndMarker: return "last slot is not an end marker";
    case ImageError::kBadSlot:
        return "broken slot " + std::to_string(check.problem.slot) + ": " + check.problem.what;
    }
    return "";
}
