// Handling of secrets (passwords, keys): memory that is wiped before it is
// given back, comparison whose time does not depend on where two secrets
// differ, and random bytes from the system's strong source.  Secrets are
// never logged, shown or written in the clear.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Overwrites n bytes with zeros in a way the compiler cannot leave out.
void wipe_memory(void* p, std::size_t n);
// True when the n bytes are equal; the time taken depends only on n.
bool equal_in_constant_time(const void* a, const void* b, std::size_t n);
// Fills out with bytes of the system's cryptographically strong random
// source; false when it cannot.
bool random_bytes(unsigned char* out, std::size_t n);

// An owned secret: its bytes are wiped whenever they are let go (reset,
// reassignment, destruction).  Not copyable.
class SecretBytes {
public:
    SecretBytes() = default;
    SecretBytes(const void* data, std::size_t n) { assign(data, n); }
    explicit SecretBytes(std::string_view text) { assign(text.data(), text.size()); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    SecretBytes(SecretBytes&& o) noexcept : bytes_(std::move(o.bytes_)) { o.bytes_.clear(); }
    SecretBytes& operator=(SecretBytes&& o) noexcept
    {
        if (this != &o) {
            reset();
            bytes_ = std::move(o.bytes_);
            o.bytes_.clear();
        }
        return *this;
    }
    ~SecretBytes() { reset(); }

    void assign(const void* data, std::size_t n);
    // Wipes the bytes and empties the secret.
    void reset();
    // n zero bytes (wiping what was held).
    void resize_zeroed(std::size_t n);

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace platform
