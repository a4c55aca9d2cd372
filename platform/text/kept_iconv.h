// iconv descriptors kept per thread: opening one costs far more than a short
// conversion, and the readers convert every name and text of a drawing.
// Each thread keeps one descriptor per direction (a pair of code pages),
// closed when the thread ends; each use starts from the initial state, so
// no shift state or half a character of one string reaches the next.
#pragma once

#include <iconv.h>

#include <cstddef>

namespace platform {

// The calling thread's descriptor from `from` to `to` (iconv names) for the
// scope of one conversion, reset to its initial state.  False when iconv
// knows no such conversion.  While the thread is ending (its kept
// descriptors already closed) a descriptor of its own is opened and closed
// with the scope.  Hold one for one conversion: a thread that opens more
// than 16 other directions while holding it may close its descriptor.
class KeptIconv {
public:
    KeptIconv(const char* to, const char* from);
    ~KeptIconv();
    KeptIconv(const KeptIconv&) = delete;
    KeptIconv& operator=(const KeptIconv&) = delete;

    explicit operator bool() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd() const { return cd_; }
    // Every ASCII byte (0x00-0x7F) converts to itself with no shift bytes
    // before or after: a string of ASCII alone is its own conversion.
    bool ascii_same() const { return ascii_same_; }

private:
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
    bool ascii_same_ = false;
    bool own_ = false;  // opened for this scope alone
};

// True when the bytes hold no byte above 0x7F.
bool is_plain_ascii(const char* bytes, std::size_t size);

}  // namespace platform
