// The file images of the two drawing formats, apart from any drawing:
//
//   Gyw: the 4096-byte header block (512 little-endian doubles) followed by
//        the seven slot arrays, N 32-bit little-endian words each (N slots,
//        the end marker last).  File size = 4096 + 28 x N.
//   Gyp: a 1024-byte header of MBF singles followed by the seven slot
//        arrays with 16-bit words.  File size = 1024 + 14 x N.
//
// A reader takes a file only when its size follows the rule, its slot list
// is whole (codec/slot_check.h) and, for Gyw, its last slot is the end
// marker or a free slot.  The list ends at the first slot whose type word
// has 0xFFFF in its low 16 bits (Gyw; -1 as a 16-bit value for Gyp), or at
// the last slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/codec/slot_check.h"
#include "main/files/format/codec/slot_words.h"

constexpr int GYW_HEADER_BYTES = 4096;
constexpr int GYW_SLOT_BYTES = 28;
constexpr int GYP_SLOT_BYTES = 14;


enum class ImageError {
    kNone,
    kTooShort,     // no room for the header and one slot
    kBadSize,      // the slots are not whole
    kTooLarge,     // more slots than the reader may take
    kNoEndMarker,  // Gyw: the last slot holds a primitive
    kBadSlot,      // the slot list is broken (see problem)
};

struct ImageCheck {
    ImageError error = ImageError::kNone;
    SlotProblem problem;
    std::size_t slots = 0;  // N
    int end = 0;            // index of the slot that ends the list
    explicit operator bool() const { return error == ImageError::kNone; }
};

// Word k of slot i of a Gyw file's bytes (the size already checked).
inline int32_t gyw_file_word(const uint8_t* data, std::size_t slots, int k, std::size_t i)
{
    const uint8_t* p = data + GYW_HEADER_BYTES + (static_cast<std::size_t>(k) * slots + i) * 4;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}
// Word k of slot i of a Gyp file's bytes, unsigned.
inline uint16_t gyp_file_word(const uint8_t* data, std::size_t slots, int k, std::size_t i)
{
    const uint8_t* p = data + GYP_HEADER_BYTES + (static_cast<std::size_t>(k) * slots + i) * 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// A Gyp word as the slot checks read it: the type word zero-extended, the
// others sign-extended.
inline int32_t gyp_widened_word(uint16_t v, int k)
{
    return k == 0 ? static_cast<int32_t>(v) : static_cast<int32_t>(static_cast<int16_t>(v));
}

// Checks a file's bytes; max_slots bounds N.
ImageCheck check_gyw_bytes(const uint8_t* data, std::size_t size, std::size_t max_slots);
ImageCheck check_gyp_bytes(const uint8_t* data, std::size_t size, std::size_t max_slots);

// A Gyw drawing held as its file holds it: the header block and the seven
// word arrays, N words each (array k at words[k * N]).
struct GywImage {
    double header[512] = {};
    std::vector<int32_t> words;
    std::size_t slots = 0;

    int32_t& at(int k, std::size_t i) { return words[static_cast<std::size_t>(k) * slots + i]; }
    int32_t at(int k, std::size_t i) const { return words[static_cast<std::size_t>(k) * slots + i]; }
    // Empty arrays of n slots, zero-filled.
    void resize(std::size_t n);
};

// A Gyp drawing as its file holds it: the 1024 header bytes and the seven
// arrays of 16-bit words.
struct GypImage {
    uint8_t header[GYP_HEADER_BYTES] = {};
    std::vector<uint16_t> words;
    std::size_t slots = 0;

    uint16_t& at(int k, std::size_t i) { return words[static_cast<std::size_t>(k) * slots + i]; }
    uint16_t at(int k, std::size_t i) const { return words[static_cast<std::size_t>(k) * slots + i]; }
    void resize(std::size_t n);
};

// Reads a file's bytes into an image after the checks above; the image is
// untouched when they fail.
ImageCheck read_gyw_image(const uint8_t* data, std::size_t size, GywImage& out,
                          std::size_t max_slots = 0x7FFFFFF0u);
ImageCheck read_gyp_image(const uint8_t* data, std::size_t size, GypImage& out,
                          std::size_t max_slots = 0x7FFFFFF0u);

// The same from a file's bytes held as 32-bit words (size bytes of them):
// after the checks the words become the image's arrays in place, so the
// drawing is never held twice.  The words are left as they were when the
// checks fail.
ImageCheck take_gyw_file_words(std::vector<int32_t>& file_words, std::size_t size, GywImage& out,
                               std::size_t max_slots = 0x7FFFFFF0u);

// The file bytes of an image.
std::string gyw_image_bytes(const GywImage& image);
std::string gyp_image_bytes(const GypImage& image);

// A short reason of a failed check (UTF-8), for tools and logs; the
// program words its own messages.
std::string image_error_text(const ImageCheck& check);
