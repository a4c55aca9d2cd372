// The verifier digest of protected drawings.  It is the SHA-256 round
// function (FIPS 180-4: initial values, round constants, the rotations of
// the schedule and the rounds), computed the way the stored verifiers were
// made, which differs from SHA-256 in five points:
//  1. padding: the message, 0x80, zeros up to 8 bytes before the end of a
//     whole number of 64-byte blocks (ceil((length + 9) / 64) blocks), then
//     two 32-bit words: length >> 5, then length x 8 (both modulo 2^32);
//  2. message words, and the two length words, are little-endian;
//  3. the schedule computes words 16 to 62 only; word 63 is 0;
//  4. every addition (each schedule word, the two temporaries of a round,
//     the new a and e, and the chaining values after a block) is the exact
//     sum when that is below 2^32, otherwise the sum divided by 2^32 (the
//     carry count);
//  5. the result is the chaining values after every block, each
//     little-endian: 32 bytes per block.
#include "engine/support/codecs/buffer_codec.h"

#include <cstddef>
#include <cstring>

#include "engine/support/engine_memory.h"

namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};
constexpr uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The sum when it fits in 32 bits, else its carry count.
template <typename... T>
constexpr uint32_t Add(T... terms)
{
    const uint64_t sum = (uint64_t{0} + ... + uint64_t{terms});
    return sum < (uint64_t{1} << 32) ? static_cast<uint32_t>(sum) : static_cast<uint32_t>(sum >> 32);
}

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Block(uint32_t h[8], const uint8_t* block)
{
    uint32_t w[64] = {};
    for (int t = 0; t < 16; ++t) w[t] = Le32(block + 4 * t);
    for (int t = 16; t < 63; ++t) {
        const uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = Add(s1, w[t - 7], s0, w[t - 16]);
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int t = 0; t < 64; ++t) {
        const uint32_t sum1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const uint32_t choose = (e & f) ^ (~e & g);
        const uint32_t t1 = Add(k, sum1, choose, kRound[t], w[t]);
        const uint32_t sum0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = Add(sum0, majority);
        k = g;
        g = f;
        f = e;
        e = Add(d, t1);
        d = c;
        c = b;
        b = a;
        a = Add(t1, t2);
    }
    const uint32_t working[8] = {a, b, c, d, e, f, g, k};
    for (int i = 0; i < 8; ++i) h[i] = Add(h[i], working[i]);
}

}  // namespace

int BufferDigest(const uint8_t* input, int length, uint8_t** output, int* outputLength)
{
    if (output != nullptr) *output = nullptr;
    if (outputLength != nullptr) *outputLength = 0;
    if (output == nullptr || outputLength == nullptr || length < 0 || (input == nullptr && length > 0)) return -1;
    const auto n = static_cast<std::size_t>(length);
    const std::size_t blocks = (n + 9 + 63) / 64;
    if (blocks * 32 > 0x7FFFFFFF) return -3;
    auto* out = static_cast<uint8_t*>(engine::AllocZeroed(blocks * 32));
    if (out == nullptr) return -3;
    uint32_t h[8];
    std::memcpy(h, kInitial, sizeof h);
    uint8_t block[64];
    for (std::size_t k = 0; k < blocks; ++k) {
        // Block k of the padded message, made as it is needed.
        std::memset(block, 0, sizeof block);
        const std::size_t start = k * 64;
        if (start < n) std::memcpy(block, input + start, n - start < 64 ? n - start : 64);
        if (n >= start && n < start + 64) block[n - start] = 0x80;
        if (k == blocks - 1) {
            PutLe32(block + 56, static_cast<uint32_t>(n >> 5));
            PutLe32(block + 60, static_cast<uint32_t>(n * 8));
        }
        Block(h, block);
        for (int i = 0; i < 8; ++i) PutLe32(out + 32 * k + 4 * i, h[i]);
    }
    *output = out;
    *outputLength = static_cast<int>(blocks * 32);
    return 0;
}
