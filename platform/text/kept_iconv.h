// iconv descriptors kept per thread: opening one costs far more than a short
// conversion, and the readers convert every name and text of a drawing.
// Each thread keeps one descriptor per direction (a pair of code pages),
// closed when the thread ends; a caller resets it before each use, so no
// shift state or half a character of one string reaches the next.
#pragma once

#include <iconv.h>

#include <cstddef>

namespace platform {

struct KeptIconv {
    iconv_t cd;
    // Every ASCII byte (0x00-0x7F) converts to itself with no shift bytes
    // before or after: a string of ASCII alone is its own conversion.
    bool ascii_same;
};

// The calling thread's descriptor from `from` to `to` (iconv names), reset
// to its initial state; nullptr when iconv knows no such conversion.  Valid
// until the thread's next call of this function.
KeptIconv* kept_iconv(const char* to, const char* from);

// True when the bytes hold no byte above 0x7F.
bool is_plain_ascii(const char* bytes, std::size_t size);

}  // namespace platform
