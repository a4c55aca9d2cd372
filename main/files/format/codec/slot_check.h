// Checks of a slot list read from a drawing file before anything takes it:
// every primitive of a kind whose slot count is known must have all its
// continuation slots inside the list, marked as continuations; a text must
// have a character count a drawing can hold, and a kind-15 run a slot count
// that fits the list.
#pragma once

#include <cstdint>
#include <string>

#include "main/files/format/codec/slot_words.h"

// Where a list is broken and how (UTF-8, for the caller's message).
struct SlotProblem {
    int slot = -1;     // -1: the list is sound
    std::string what;
    explicit operator bool() const { return slot >= 0; }
};



// Checks slots 0 .. limit-1 (the slots before the end of the list); word(k,
// i) gives word k (0..6) of slot i.
template <class WordSource>
SlotProblem check_slot_list(const WordSource& word, int limit)
{
    using slot_words::type16;
    auto problem = [](int slot, std::string what) { return SlotProblem{slot, std::move(what)}; };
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
                if (n < 1 || bytes > slot_words::kMaxTextBytes)
                    return problem(i, "文字数が " + std::to_string(n) + " の文字列");
            }
            slots = 3 + (n - 1) / 6;
            break;
        }
        case KIND_MULTI: {
            if (i + 1 >= limit || (word(0, i + 1) & 0xFFFF) != SLOT_CONTINUATION)
                return problem(i, "続きのスロットがない枠");
            const int32_t n = word(1, i + 1);
            if (n < 2 || n > limit - i)
                return problem(i, "スロット数が " + std::to_string(n) + " の枠");
            slots = n;
            break;
        }
        default:
            break;
        }
        if (slots > limit - i)
            return problem(i, "種類 " + std::to_string(kind) + " の要素がデータの終わりを越えています");
        for (int k = 1; k < slots; ++k)
            if ((word(0, i + k) & 0xFFFF) != SLOT_CONTINUATION)
                return problem(i + k, "続きのスロットがありません");
        i += slots;
    }
    return {};
}
