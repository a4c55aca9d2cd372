/*
 * Expands and makes the compressed streams of R2007 files, in which runs of literal bytes
 * alternate with matches that copy earlier output. The last byte of a match carries in its low
 * three bits the count of literals that follow, 1 to 7; longer runs have a length opcode of their
 * own. Literals are stored in a shuffled order, and both directions use the same table for it, so
 * a change to the table or to an opcode form has to suit both classes.
 */
#include "engine/exchange/dwg/r2007/dwg2007_compress.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"

namespace {

// Where the bytes of a literal tail of k bytes (k < 32) go: output byte i
// is input byte kDwg2007LiteralOrder[k][i].  A full block of 32 bytes is its
// four 8-byte groups in reverse order.
const uint8_t kDwg2007LiteralOrder[32][32] = {
    {},
    {0},
    {1, 0},
    {2, 1, 0},
    {0, 1, 2, 3},
    {4, 0, 1, 2, 3},
    {5, 1, 2, 3, 4, 0},
    {6, 5, 1, 2, 3, 4, 0},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {8, 0, 1, 2, 3, 4, 5, 6, 7},
    {9, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {10, 9, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7},
    {12, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7},
    {13, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {14, 13, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {9, 10, 11, 12, 13, 14, 15, 16, 8, 0, 1, 2, 3, 4, 5, 6, 7},
    {17, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8, 0},
    {18, 17, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {21, 20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {22, 21, 20, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {25, 17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {26, 25, 17, 18, 19, 20, 21, 22, 23, 24, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {28, 24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {29, 28, 24, 25, 26, 27, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    {30, 26, 27, 28, 29, 18, 19, 20, 21, 22, 23, 24, 25, 10, 11, 12, 13, 14, 15, 16, 17, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0},
};

// Serves for one run, which moves the output away. Input is checked by need() before it is read,
// and output is checked against expected_ before it grows; a failed check ends in dwgFailDamaged.
class Dwg2007Inflater {
public:
    Dwg2007Inflater(const uint8_t* data, size_t size, size_t expected, const char* part)
        : p_(data), end_(data + size), expected_(expected), part_(part)
    {
        out_.reserve(expected);
    }

    std::string run()
    {
        size_t lit = 0;
        unsigned op = next();
        // A short opening: two bytes are skipped and the third gives the count of literals.
        // Otherwise op is already the length opcode of the first run.
        if ((op & 0xF0) == 0x20) {
            need(2);
            p_ += 2;
            lit = next() & 7;
        }
        while (p_ < end_) {
            // Zero means that no count came with the last match, so op holds the length opcode of
            // a longer run.
            if (lit == 0) lit = literalLength(op);
            literals(lit);
            lit = 0;
            if (p_ >= end_) break;
            op = next();
            size_t dist = 0, n = 0;
            unsigned op2 = match(op, &dist, &n);
            for (;;) {
                copy(dist, n);
                lit = op2 & 7;
                // Literals that ride on the match are copied by the outer loop, which then needs
                // no opcode.
                if (lit != 0 || p_ >= end_) break;
                op = next();
                // Right after a match without literals, a high nibble of 0 opens a literal run.
                // The match form of nibble 0 is therefore written here with nibble 15: 0xF3
                // becomes 0x03, a match of 0x13 + 3 = 22 bytes, or 38 when its last byte has the
                // 0x80 bit.
                if ((op >> 4) == 0) break;
                if ((op >> 4) == 0xF) op &= 0x0F;
                op2 = match(op, &dist, &n);
            }
        }
        if (out_.size() != expected_) fail("の展開した大きさが合いません");
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const char* what) const { dwgFailDamaged(part_, what); }
    void need(size_t n) const
    {
        if (static_cast<size_t>(end_ - p_) < n) fail("の圧縮データが途中で切れています");
    }
    unsigned next()
    {
        need(1);
        return *p_++;
    }
    // Opcodes 0 to 14 stand for 8 to 22 bytes. Opcode 15 means 23 plus a byte, and a byte of 0xFF
    // adds 16-bit words until one is not 0xFFFF. For 300 bytes the stream has 0F FF 16 00: 23 +
    // 255 + 22.
    size_t literalLength(unsigned op)
    {
        size_t n = op + 8;
        if (n == 0x17) {
            const unsigned b = next();
            n += b;
            if (b == 0xFF) {
                for (;;) {
                    need(2);
                    const unsigned w = p_[0] | (p_[1] << 8);
                    p_ += 2;
                    n += w;
                    if (w != 0xFFFF) break;
                }
            }
        }
        return n;
    }
    void literals(size_t n)
    {
        need(n);
        if (n > expected_ - out_.size()) fail("の展開した大きさが合いません");
        while (n >= 32) {
            for (int g = 3; g >= 0; --g) out_.append(reinterpret_cast<const char*>(p_) + g * 8, 8);
            p_ += 32;
            n -= 32;
        }
        // Fewer than 32 bytes remain, so n is a valid row; row 0 is empty and copies nothing.
        const uint8_t* order = kDwg2007LiteralOrder[n];
        for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<char>(p_[order[i]]));
        p_ += n;
    }
    // Sets the distance and length and returns the match's last byte, from which the caller takes
    // the literal count. The high nibble picks the form, and from 3 up it is the length itself: 5A
    // 0B gives length 5, distance 10 + 16 + 1 = 27 and 3 literals.
    unsigned match(unsigned op, size_t* dist, size_t* n)
    {
        const unsigned hi = op >> 4;
        if (hi == 0) {
            const unsigned b1 = next(), b2 = next();
            *n = (op & 0x0F) + 0x13 + ((b2 & 0x80) ? 0x10 : 0);
            *dist = b1 + ((b2 & 0x78) << 5) + 1;
            return b2;
        }
        if (hi == 1) {
            const unsigned b1 = next(), b2 = next();
            *n = (op & 0x0F) + 3;
            *dist = b1 + ((b2 & 0xF8) << 5) + 1;
            return b2;
        }
        if (hi == 2) {
            const unsigned b1 = next(), b2 = next(), b3 = next();
            // With bit 3 clear the distance is stored as it is, so a stored 0 is possible and
            // copy() refuses it. With the bit set, the distance is stored less one and lengths
            // start at 0x100.
            if (!(op & 8)) {
                *n = (op & 7) + (b3 & 0xF8);
                *dist = b1 + (b2 << 8);
                return b3;
            }
            const unsigned b4 = next();
            *n = (op & 7) + (b3 << 3) + ((b4 & 0xF8) << 8) + 0x100;
            *dist = b1 + (b2 << 8) + 1;
            return b4;
        }
        const unsigned b1 = next();
        *n = hi;
        *dist = (op & 0x0F) + ((b1 & 0xF8) << 1) + 1;
        return b1;
    }
    void copy(size_t dist, size_t n)
    {
        if (dist == 0 || dist > out_.size()) fail("の圧縮データが前にないデータを指しています");
        if (n > expected_ - out_.size()) fail("の展開した大きさが合いません");
        const size_t from = out_.size() - dist;
        // Goes byte by byte because source and target may overlap: distance 1 and length 5 repeat
        // the last byte five times. Indexes are used, as a pointer would not survive the string's
        // growth.
        for (size_t i = 0; i < n; ++i) out_.push_back(out_[from + i]);
    }

    // This pointer and the next go into the caller's buffer, which must outlive the object.
    const uint8_t* p_;
    const uint8_t* end_;
    size_t expected_;
    const char* part_;
    std::string out_;
};

// The compressed stream, written.
class Dwg2007Deflater {
public:
    explicit Dwg2007Deflater(const std::string& in) : in_(in) {}

    // Greedy search over hash chains: head gives the latest position for a hash of three bytes,
    // chain the one before it, and -1 ends a chain. Bytes without a match are left to gather from
    // lit_start and are written when the next match or the end is reached.
    std::string run()
    {
        const size_t size = in_.size();
        if (size == 0) return {};
        std::vector<int32_t> head(kHashSize, -1);
        std::vector<int32_t> chain(size, -1);
        size_t lit_start = 0, pos = 0;
        bool first = true;
        while (pos < size) {
            size_t best_len = 0, best_dist = 0;
            if (pos + 3 <= size) {
                const uint32_t h = hash(pos);
                int32_t cand = head[h];
                // Bounds the work on input with many equal hashes, at the price of sometimes
                // missing a longer match.
                int tries = 32;
                const size_t limit = std::min<size_t>(size - pos, kMaxMatch);
                while (cand >= 0 && tries-- > 0) {
                    const size_t dist = pos - static_cast<size_t>(cand);
                    // Chains lead to ever older positions, so once one is too far away the rest
                    // are too.
                    if (dist > kMaxDist) break;
                    // Equal hashes do not prove equal bytes, so the comparison starts at the first
                    // one. It may run past pos, as the inflater's copy allows overlap.
                    size_t len = 0;
                    while (len < limit && in_[cand + len] == in_[pos + len]) ++len;
                    // A tie keeps the earlier find, which is the nearer one and may fit a shorter
                    // form.
                    if (len > best_len) {
                        best_len = len;
                        best_dist = dist;
                    }
                    cand = chain[cand];
                }
                chain[pos] = head[h];
                head[h] = static_cast<int32_t>(pos);
            }
            // A stream opens with a literal run.
            if (best_len < 3 || pos == 0) {
                ++pos;
                continue;
            }
            // This also writes the match still pending from before, so it has to come before
            // pending_ is replaced.
            emitLiterals(lit_start, pos - lit_start, first);
            first = false;
            pending_ = {best_dist, best_len, true};
            // Positions inside the match are entered too, so that later matches can start there.
            // pos itself was entered during the search, hence the start at 1.
            for (size_t i = 1; i < best_len && pos + i + 3 <= size; ++i) {
                const uint32_t h = hash(pos + i);
                chain[pos + i] = head[h];
                head[h] = static_cast<int32_t>(pos + i);
            }
            pos += best_len;
            lit_start = pos;
        }
        // When the input ends with a match no literals are left, and that match is written with a
        // count of 0.
        emitLiterals(lit_start, size - lit_start, first);
        flushMatch(0);
        return std::move(out_);
    }

private:
    static constexpr size_t kHashSize = 1 << 15;
    static constexpr size_t kMaxDist = 0xFFFF;
    // Fits the longest form, whose length field reaches 0x100FF.
    static constexpr size_t kMaxMatch = 0xFFFF;

    // A match has to wait, because its last byte holds the number of literals after it and that is
    // not yet known when the match is found.
    struct Pending {
        size_t dist = 0, len = 0;
        bool open = false;
    };

    // Reads three bytes, so callers make sure that p + 3 does not pass the end.
    uint32_t hash(size_t p) const
    {
        const auto* s = reinterpret_cast<const uint8_t*>(in_.data()) + p;
        return ((s[0] << 10) ^ (s[1] << 5) ^ s[2]) & (kHashSize - 1);
    }
    void put(unsigned b) { out_.push_back(static_cast<char>(b)); }

    // The match before a literal run of lit bytes (1 to 7 ride in its
    // last byte; 0 when a longer run or another match follows).
    void flushMatch(size_t lit)
    {
        if (!pending_.open) return;
        pending_.open = false;
        const size_t n = pending_.len, d = pending_.dist;
        const unsigned l = static_cast<unsigned>(lit);
        // The old flag tells whether this match follows another directly, which changes its
        // opcode; the new one is for the next match. emitLiterals clears it again once literals
        // have been written.
        const bool after_match = after_match_;
        after_match_ = lit == 0;
        // After a match without literals an opcode of high nibble 15 is read
        // as the nibble-0 form, so the short form of length 15 waits for literals.
        if (n <= 15 && d <= 0x200 && !(n == 15 && after_match)) {
            // Length 5, distance 27 and 3 literals give 5A 0B. Lengths here are at least 3, which
            // keeps the nibble clear of the forms 0 to 2.
            put((n << 4) | ((d - 1) & 0x0F));
            put((((d - 1) >> 4) << 3) | l);
        } else if (n <= 18 && d <= 0x2000) {
            put(0x10 | (n - 3));
            put((d - 1) & 0xFF);
            put((((d - 1) >> 8) << 3) | l);
        } else if (n >= 0x13 && n <= 0x32 && d <= 0x1000) {
            // The 0x80 bit adds 16 to the length, so four bits cover 0x13 to 0x22 and, with it,
            // 0x23 to 0x32. Length 0x25 leaves a low nibble of 2.
            const bool big = n >= 0x23;
            const unsigned low = static_cast<unsigned>(n - 0x13 - (big ? 0x10 : 0));
            put(after_match ? (0xF0 | low) : low);
            put((d - 1) & 0xFF);
            put(((((d - 1) >> 8) & 0x0F) << 3) | (big ? 0x80 : 0) | l);
        } else if (n < 0x100) {
            put(0x20 | (n & 7));
            // This form stores the distance itself, while the others store it less one, just as
            // match() reads them.
            put(d & 0xFF);
            put(d >> 8);
            put((n & 0xF8) | l);
        } else {
            const size_t m = n - 0x100;
            put(0x28 | (m & 7));
            put((d - 1) & 0xFF);
            put((d - 1) >> 8);
            put((m >> 3) & 0xFF);
            put(((m >> 11) << 3) | l);
        }
    }

    void literalBytes(size_t start, size_t n)
    {
        const auto* s = reinterpret_cast<const uint8_t*>(in_.data()) + start;
        while (n >= 32) {
            for (int g = 3; g >= 0; --g) out_.append(reinterpret_cast<const char*>(s) + g * 8, 8);
            s += 32;
            n -= 32;
        }
        // The inverse of the inflater's step: input byte i goes to place order[i]. These places do
        // not come in rising order, so the room is made first.
        const size_t at = out_.size();
        out_.resize(at + n);
        const uint8_t* order = kDwg2007LiteralOrder[n];
        for (size_t i = 0; i < n; ++i) out_[at + order[i]] = static_cast<char>(s[i]);
    }

    // Writes the pending match together with the run after it. Runs of 1 to 7 ride in the match's
    // last byte; longer ones flush it with 0 and get a length opcode. The first run has no match
    // before it and so needs an opening of its own.
    void emitLiterals(size_t start, size_t n, bool first)
    {
        if (first) {
            if (n < 8) {
                // The short opening: two bytes skipped, the count in the third.
                put(0x20);
                put(0);
                put(0);
                put(static_cast<unsigned>(n));
            } else {
                literalLength(n);
            }
            literalBytes(start, n);
            after_match_ = false;
            return;
        }
        if (n == 0) {
            flushMatch(0);
            return;
        }
        if (n < 8) {
            flushMatch(n);
        } else {
            flushMatch(0);
            literalLength(n);
        }
        literalBytes(start, n);
        after_match_ = false;
    }

    void literalLength(size_t n)
    {
        if (n < 0x17) {
            put(static_cast<unsigned>(n - 8));
            return;
        }
        put(0x0F);
        size_t r = n - 0x17;
        // 0xFF is kept as the sign that words follow, so a rest of exactly 0xFF is written as FF
        // 00 00.
        if (r < 0xFF) {
            put(static_cast<unsigned>(r));
            return;
        }
        put(0xFF);
        r -= 0xFF;
        for (;;) {
            const unsigned w = r >= 0xFFFF ? 0xFFFF : static_cast<unsigned>(r);
            put(w & 0xFF);
            put(w >> 8);
            r -= w;
            // A word of 0xFFFF tells the reader to go on, so a rest of exactly 0xFFFF needs a zero
            // word after it.
            if (w != 0xFFFF) break;
        }
    }

    const std::string& in_;
    std::string out_;
    Pending pending_;
    bool after_match_ = false;
};

}  // namespace

std::string dwg2007Decompress(const uint8_t* data, size_t size, size_t expected, const char* part)
{
    // Mirrors dwg2007Compress, which turns empty input into an empty stream without an opcode; the
    // inflater itself would fail on its first read.
    if (size == 0) {
        if (expected != 0) dwgFailDamaged(part, "の圧縮データが途中で切れています");
        return {};
    }
    return Dwg2007Inflater(data, size, expected, part).run();
}

std::string dwg2007Compress(const std::string& plain) { return Dwg2007Deflater(plain).run(); }
