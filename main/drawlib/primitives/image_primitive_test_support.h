// Tests: a pasted picture of a drawing (a kind-15 frame with the image
// marker 0xFFB0) as the picture commands write it.
#pragma once

#include <cstdint>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/codec/slot_words.h"

// The picture naming the file (its stored name, as the drawing keeps it),
// its frame from (x, y) over w by h stored units, on layer 1 in colour 2;
// the index of its first slot.
inline int add_image_primitive(ZumenRecord* z, const std::string& stored_name, int32_t x, int32_t y, int32_t w,
                               int32_t h)
{
    const int slots = 3 + static_cast<int>(stored_name.size()) / 12 + 1;
    const int i = xtov_yoyaku(z, 0, slots);
    int32_t* const* words = z->slot_array;
    for (int k = 0; k < slots; ++k)
        for (int word = 0; word < 7; ++word) words[word][i + k] = 0;
    words[0][i] = (KIND_MULTI << 8) | 1;
    words[1][i] = 1;
    words[2][i] = (2 << 8) | 1;
    words[3][i] = x;
    words[4][i] = y;
    words[0][i + 1] = SLOT_CONTINUATION;
    words[1][i + 1] = slots;
    words[4][i + 1] = 0xFFB0;
    words[5][i + 1] = w;
    words[6][i + 1] = h;
    words[0][i + 2] = SLOT_CONTINUATION;
    xtov_set_char_dat(z, i + 3, stored_name.c_str());
    return i;
}
