// Checks of the slot list read from a drawing file before it enters a
// drawing (the checks of codec/slot_check.h), with the reason of a refusal
// as the message for the user.
#pragma once

#include <cstdint>
#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/format/codec/slot_check.h"

namespace slot_validation_detail {
bool fail(std::string* error, int slot, const std::string& what);
using slot_words::type16;
}  // namespace slot_validation_detail

// Checks slots 0 .. limit-1 (the slots before the end of the list); word(k,
// i) gives word k (0..6) of slot i.  Returns true when they are sound,
// otherwise false with the reason for the user (CP932; the reasons are
// written here in UTF-8).
template <class WordSource>
bool validate_slot_list(const WordSource& word, int limit, std::string* error)
{
    const SlotProblem problem = check_slot_list(word, limit);
    if (problem) return slot_validation_detail::fail(error, problem.slot, problem.what);
    return true;
}
