// Checks of the slot list read from a drawing file before it enters a
// drawing: every primitive of a kind whose slot count is known must have
// all its continuation slots inside the list, marked as continuations, and
// a text must have a character count the drawing library can hold.
#pragma once

#include <cstdint>
#include <string>

#include "main/drawlib/store/zumen_record.h"

namespace slot_validation_detail {
bool fail(std::string* error, int slot, const std::string& what);
inline int type16(int32_t w) { return static_cast<int16_t>(static_cast<uint16_t>(w & 0xFFFF)); }
constexpr int kMaxTextBytes = 1023;
}  // namespace slot_validation_detail

// Checks slots 0 .. limit-1 (the slots before the end of the list); word(k,
// i) gives word k (0..6) of slot i.  Returns true when they are sound,
// otherwise false with the reason for the user (CP932; the reasons are
// written here in UTF-8).
template <class WordSource>
bool validate_slot_list(const WordSource& word, int limit, std::string* error)
{
    using namespace slot_validation_detail;
    for (int i = 0; i < limit;) {
        const int32_t head = word(0, i);
        if (type16(head) <= 0) {
            ++i;
            continue;
        }
        const int kind = (head >> 8) & 0xFF;
        int slots = 1;
        switch (kind) {
        case KIND_LINE:
            break;
        case KIND_ARC:
            slots = 2;
            break;
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
        case KIND_TEXT_LIKE: {
            const int n = word(5, i) & 0xFFFF;
            if (kind != KIND_TEXT_LIKE) {
                const int bytes = kind == KIND_TEXT_DB ? 2 * n : n;
                if (n < 1 || bytes > kMaxTextBytes)
                    return fail(error, i, "文字数が " + std::to_string(n) + " の文字列");
            }
            slots = 3 + (n - 1) / 6;
            break;
        }
        case KIND_MULTI: {
            if (i + 1 >= limit || (word(0, i + 1) & 0xFFFF) != SLOT_CONTINUATION)
                return fail(error, i, "続きのスロットがない枠");
            const int32_t n = word(1, i + 1);
            if (n < 2 || n > limit - i)
                return fail(error, i, "スロット数が " + std::to_string(n) + " の枠");
            slots = n;
            break;
        }
        default:
            break;
        }
        if (slots > limit - i)
            return fail(error, i,
                        "種類 " + std::to_string(kind) + " の要素がデータの終わりを越えています");
        for (int k = 1; k < slots; ++k)
            if ((word(0, i + k) & 0xFFFF) != SLOT_CONTINUATION)
                return fail(error, i + k, "続きのスロットがありません");
        i += slots;
    }
    return true;
}
