#include "engine/exchange/dwg/r2007/dwg2007_reed_solomon.h"

#include <cstring>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"

namespace {

// Logarithms and powers of GF(256) with the field's polynomial: 0x169
// for the code of 16 check bytes, 0x11D for the data pages' code of 4.
struct Dwg2007Gf {
    uint8_t exp[512];
    int log[256];
    int parity;
    // The generator, coefficient of x^0 first: the product of (x - 2^k)
    // over the code's roots.
    uint8_t gen[17];
    Dwg2007Gf(int polynomial, int check_bytes) : parity(check_bytes)
    {
        int v = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<uint8_t>(v);
            log[v] = i;
            v <<= 1;
            if (v & 0x100) v ^= polynomial;
        }
        for (int i = 255; i < 512; ++i) exp[i] = exp[i - 255];
        log[0] = -1;
        makeGenerator(gen, parity);
    }
    uint8_t mul(uint8_t a, uint8_t b) const
    {
        if (a == 0 || b == 0) return 0;
        return exp[log[a] + log[b]];
    }
    uint8_t div(uint8_t a, uint8_t b) const
    {
        if (a == 0) return 0;
        return exp[(log[a] - log[b] + 255) % 255];
    }
    uint8_t pow2(int k) const { return exp[((k % 255) + 255) % 255]; }
    // The roots of the code in the message order (first byte highest
    // degree) are 2^(255-k) for k = 1 .. parity, that is 2^(255-parity) .. 2^254.
    void makeGenerator(uint8_t* g, int parity)
    {
        std::memset(g, 0, static_cast<size_t>(parity) + 1);
        g[0] = 1;
        for (int k = 255 - parity; k <= 254; ++k) {
            const uint8_t root = pow2(k);
            for (int i = parity; i >= 0; --i) {
                const uint8_t lower = i > 0 ? g[i - 1] : 0;
                g[i] = static_cast<uint8_t>(lower ^ mul(g[i], root));
            }
        }
    }
};

const Dwg2007Gf& dwg2007Gf(int parity)
{
    static const Dwg2007Gf gf16(0x169, 16);
    static const Dwg2007Gf gf4(0x11D, 4);
    return parity == 16 ? gf16 : gf4;
}

}  // namespace

void dwg2007RsEncodeWord(uint8_t* word, int parity)
{
    const Dwg2007Gf& gf = dwg2007Gf(parity);
    const uint8_t* g = gf.gen;
    const int k = kDwg2007RsWord - parity;
    // The remainder of message * x^parity by g, the message's first byte
    // the highest coefficient (a shift register, highest degree first).
    uint8_t rem[16] = {};
    for (int i = 0; i < k; ++i) {
        const uint8_t feedback = static_cast<uint8_t>(word[i] ^ rem[0]);
        for (int j = 0; j < parity - 1; ++j) rem[j] = static_cast<uint8_t>(rem[j + 1] ^ gf.mul(feedback, g[parity - 1 - j]));
        rem[parity - 1] = gf.mul(feedback, g[0]);
    }
    std::memcpy(word + k, rem, static_cast<size_t>(parity));
}

int dwg2007RsDecodeWord(uint8_t* word, int parity)
{
    const Dwg2007Gf& gf = dwg2007Gf(parity);
    const int kT2 = parity;
    // Syndromes S_k = c(2^k), byte j the coefficient of x^j.
    uint8_t s[16];
    bool whole = true;
    for (int k = 1; k <= kT2; ++k) {
        uint8_t v = 0;
        for (int j = kDwg2007RsWord - 1; j >= 0; --j) v = static_cast<uint8_t>(gf.mul(v, gf.pow2(k)) ^ word[j]);
        s[k - 1] = v;
        if (v) whole = false;
    }
    if (whole) return 0;
    // Berlekamp-Massey: the error locator lambda (coefficient of x^0 first).
    uint8_t lambda[17] = {1};
    uint8_t prev[17] = {1};
    int len = 0, shift = 1;
    uint8_t prev_d = 1;
    for (int n = 0; n < kT2; ++n) {
        uint8_t d = s[n];
        for (int i = 1; i <= len; ++i) d ^= gf.mul(lambda[i], s[n - i]);
        if (d == 0) {
            ++shift;
            continue;
        }
        uint8_t t[17];
        std::memcpy(t, lambda, sizeof t);
        const uint8_t coef = gf.div(d, prev_d);
        for (int i = 0; i + shift <= kT2; ++i) lambda[i + shift] ^= gf.mul(coef, prev[i]);
        if (2 * len <= n) {
            len = n + 1 - len;
            std::memcpy(prev, t, sizeof prev);
            prev_d = d;
            shift = 1;
        } else {
            ++shift;
        }
    }
    if (len > kT2 / 2) return -1;
    int degree = kT2;
    while (degree > 0 && lambda[degree] == 0) --degree;
    if (degree != len) return -1;
    // Omega = S * lambda mod x^16.
    uint8_t omega[16] = {};
    for (int i = 0; i < kT2; ++i)
        for (int j = 0; j <= len && j <= i; ++j) omega[i] ^= gf.mul(lambda[j], s[i - j]);
    // Chien search over the positions, Forney for the values.
    int positions[8];
    uint8_t values[8];
    int found = 0;
    for (int pos = 0; pos < kDwg2007RsWord; ++pos) {
        const uint8_t xinv = gf.pow2(-pos);
        uint8_t v = 0;
        for (int i = len; i >= 0; --i) v = static_cast<uint8_t>(gf.mul(v, xinv) ^ lambda[i]);
        if (v != 0) continue;
        if (found == len) return -1;
        uint8_t num = 0;
        for (int i = kT2 - 1; i >= 0; --i) num = static_cast<uint8_t>(gf.mul(num, xinv) ^ omega[i]);
        // The formal derivative keeps the odd terms.
        uint8_t den = 0;
        for (int i = len - (len % 2 == 0 ? 1 : 0); i >= 1; i -= 2) {
            uint8_t term = lambda[i];
            for (int p = 1; p < i; ++p) term = gf.mul(term, xinv);
            den ^= term;
        }
        if (den == 0) return -1;
        positions[found] = pos;
        values[found] = gf.div(num, den);
        ++found;
    }
    if (found != len) return -1;
    uint8_t mended[kDwg2007RsWord];
    std::memcpy(mended, word, sizeof mended);
    for (int i = 0; i < found; ++i) mended[positions[i]] ^= values[i];
    // The mended word must be a code word (else more errors than the code mends).
    for (int k = 1; k <= kT2; ++k) {
        uint8_t v = 0;
        for (int j = kDwg2007RsWord - 1; j >= 0; --j) v = static_cast<uint8_t>(gf.mul(v, gf.pow2(k)) ^ mended[j]);
        if (v) return -1;
    }
    std::memcpy(word, mended, sizeof mended);
    return found;
}

std::string dwg2007RsDeinterleave(const uint8_t* data, size_t words, int parity, bool mend, const char* part)
{
    const size_t k = static_cast<size_t>(kDwg2007RsWord - parity);
    std::string out;
    out.resize(words * k);
    uint8_t word[kDwg2007RsWord];
    for (size_t i = 0; i < words; ++i) {
        for (size_t j = 0; j < kDwg2007RsWord; ++j) word[j] = data[i + words * j];
        if (mend && dwg2007RsDecodeWord(word, parity) < 0)
            dwgFailDamaged(part, "の誤り訂正符号で直せない誤りがあります");
        std::memcpy(out.data() + i * k, word, k);
    }
    return out;
}

std::string dwg2007RsInterleave(const std::string& data, int parity, size_t* words_out)
{
    const size_t k = static_cast<size_t>(kDwg2007RsWord - parity);
    const size_t words = data.empty() ? 0 : (data.size() + k - 1) / k;
    std::string out(words * kDwg2007RsWord, '\0');
    uint8_t word[kDwg2007RsWord];
    for (size_t i = 0; i < words; ++i) {
        std::memset(word, 0, sizeof word);
        const size_t n = std::min(k, data.size() - i * k);
        std::memcpy(word, data.data() + i * k, n);
        dwg2007RsEncodeWord(word, parity);
        for (size_t j = 0; j < kDwg2007RsWord; ++j) out[i + words * j] = static_cast<char>(word[j]);
    }
    if (words_out) *words_out = words;
    return out;
}
