// UTF-8 into the bytes of a code page other than CP932 (an iconv name such
// as "CP1252"), for writers of files in other code pages.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// False (bytes empty) when the code page is unknown or the text holds a
// character the code page lacks or invalid UTF-8; the caller then decides
// what to write instead.
bool utf8_to_code_page_exact(std::string_view utf8, const char* code_page, std::string& bytes);

}  // namespace platform
