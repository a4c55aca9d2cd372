// The characters typed into the edit box that a drawing text cannot hold:
// texts are CP932, and a character without a CP932 form (𠮷, 𩸽, emoji
// ...) would otherwise be stored as "?" without a word.
#pragma once

#include <string>

// The message that refuses the typing (CP932), naming the first such
// character by its code and marking every one in the typed text with "〓";
// "" when every character has a CP932 form.  A secret (a password) is not
// shown.
std::string typed_characters_refusal(const std::string& typed_utf8, bool secret);
