/*
 * Packs bytes into literal runs and back-references and unpacks them again. The decompressor reads
 * one opcode at a time, copies the match it names from the output, then takes the literals that
 * follow, until the end opcode. The compressor first collects all matches in one greedy pass and
 * then writes them with the literals between them. Both sides share the same count extension and
 * the rule that a literal run of its own holds at least four bytes, so the put functions and the
 * decoder have to change together.
 */
#include "engine/exchange/dwg/r2004/r2004_compress.h"

#include <vector>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"

namespace {

// The input of one stream; running out of it refuses the file.
struct R2004CompressInput {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    const char* part;
    uint8_t next()
    {
        if (at >= n) dwgFailCut(part);
        return p[at++];
    }
    // A count with its extension: x itself, or (for 0) base plus 255 for
    // each zero byte that follows plus the first non-zero byte.
    size_t count(size_t x, size_t base)
    {
        // For x 0, base 0x1F and the bytes 00 05 the count is 31 + 255 + 5 = 291.
        if (x != 0) return x;
        size_t v = base;
        for (;;) {
            const uint8_t b = next();
            if (b != 0) return v + b;
            v += 0xFF;
        }
    }
};

void r2004_compress_literals(R2004CompressInput& in, size_t n, size_t max_out, std::string& out, size_t start)
{
    // Neither subtraction can wrap: at never passes n, and the output made since start never
    // passes max_out.
    if (n > in.n - in.at) dwgFailCut(in.part);
    if (n > max_out - (out.size() - start)) dwgFailDamaged(in.part, "の展開した大きさが区画の大きさを超えています");
    out.append(reinterpret_cast<const char*>(in.p + in.at), n);
    in.at += n;
}

// The length of the literal run of opcode op (below 0x10).
size_t r2004_compress_run(R2004CompressInput& in, uint8_t op)
{
    return in.count(op & 0x0F, 0x0F) + 3;
}

}  // namespace

void r2004Decompress(const uint8_t* data, size_t size, size_t max_out, std::string& out, const char* part)
{
    R2004CompressInput in{data, size, 0, part};
    // The output may already hold earlier data; distances and the size limit count from here, so a
    // match cannot reach into it.
    const size_t start = out.size();
    uint8_t op = in.next();
    if (op < 0x10) {
        r2004_compress_literals(in, r2004_compress_run(in, op), max_out, out, start);
        op = in.next();
    }
    // The end opcode lies inside the range of the far matches, so it is tested before the forms
    // are told apart.
    while (op != 0x11) {
        size_t n = 0, dist = 0, lit = 0;
        // Length and part of the distance share the opcode: 54 02 means 4 bytes from 10 back, with
        // no literals after.
        if (op >= 0x40) {
            n = (op >> 4) - 1;
            const uint8_t b = in.next();
            dist = (((op >> 2) & 3) | (static_cast<size_t>(b) << 2)) + 1;
            lit = op & 3;
        } else if (op >= 0x20) {
            n = in.count(op & 0x1F, 0x1F) + 2;
            const uint8_t b1 = in.next(), b2 = in.next();
            dist = ((b1 >> 2) | (static_cast<size_t>(b2) << 6)) + 1;
            lit = b1 & 3;
        } else if (op >= 0x10) {
            // The far form starts where the middle one ends: its distances run from 0x4000 to
            // 0xBFFF.
            n = in.count(op & 7, 7) + 2;
            const uint8_t b1 = in.next(), b2 = in.next();
            dist = ((static_cast<size_t>(op & 8) << 11) | (b1 >> 2) | (static_cast<size_t>(b2) << 6)) + 0x4000;
            lit = b1 & 3;
        } else {
            // A literal run where a match must come.
            dwgFailDamaged(part, "の圧縮データが正しくありません");
        }
        const size_t made = out.size() - start;
        if (dist > made) dwgFailDamaged(part, "の圧縮データが始まりより前を指しています");
        if (n > max_out - made) dwgFailDamaged(part, "の展開した大きさが区画の大きさを超えています");
        // Byte by byte: the copy may overlap what it makes.
        size_t from = out.size() - dist;
        // Distance 1 and length 5 repeat the last byte five times. Indexes stay valid when
        // push_back moves the buffer, where a pointer would not.
        for (size_t k = 0; k < n; ++k) out.push_back(out[from++]);
        // Only a match without trailing literals may be followed by a run opcode; after 1 to 3
        // literals the next opcode has to be a match or the end.
        if (lit == 0) {
            op = in.next();
            if (op < 0x10) {
                r2004_compress_literals(in, r2004_compress_run(in, op), max_out, out, start);
                op = in.next();
            }
        } else {
            r2004_compress_literals(in, lit, max_out, out, start);
            op = in.next();
        }
    }
}

namespace {

// A literal run's opcode and length bytes (n >= 4).
void r2004_compress_put_run(std::string& out, size_t n)
{
    // A length of 3 would give opcode 0, which announces extension bytes. 18 gives 0x0F; 300 gives
    // 00 00 1B, as 18 + 255 + 27.
    if (n <= 18) {
        out += static_cast<char>(n - 3);
        return;
    }
    out += '\0';
    size_t rest = n - 18;
    while (rest > 0xFF) {
        out += '\0';
        rest -= 0xFF;
    }
    out += static_cast<char>(rest);
}

// A match of n bytes dist back (3 <= n, dist <= 0x4000), with lit (0..3)
// literals after it.
void r2004_compress_put_match(std::string& out, size_t n, size_t dist, size_t lit)
{
    const size_t d = dist - 1;
    // The short form has 10 bits for the distance, and 14 is the longest length whose n + 1 still
    // fits the high four bits.
    if (d < 0x400 && n <= 14) {
        out += static_cast<char>(((n + 1) << 4) | ((d & 3) << 2) | lit);
        out += static_cast<char>(d >> 2);
        return;
    }
    const size_t c = n - 2;
    if (c <= 0x1F) {
        out += static_cast<char>(0x20 | c);
    } else {
        out += '\x20';
        size_t rest = c - 0x1F;
        // Stopping at 0xFF or less leaves a last byte of 1 to 255, never the zero that would read
        // as a further extension.
        while (rest > 0xFF) {
            out += '\0';
            rest -= 0xFF;
        }
        out += static_cast<char>(rest);
    }
    out += static_cast<char>(((d & 0x3F) << 2) | lit);
    out += static_cast<char>(d >> 6);
}

struct R2004CompressMatch {
    size_t at, len, dist;
};

// Reads three bytes, so the caller keeps p at least that far from the end. Different triples may
// share a value; the compressor compares the bytes before it trusts a candidate.
uint32_t r2004_compress_hash(const uint8_t* p)
{
    const uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> 18;  // 14 bits
}

}  // namespace

std::string r2004Compress(const uint8_t* data, size_t size)
{
    if (size < 8) return r2004CompressLiterals(data, size);
    // The matches: the last place each three bytes were seen, no further
    // back than the nearer forms reach.  The first four bytes are literals
    // (a stream starts with a run of at least four).
    std::vector<int64_t> last(1u << 14, -1);
    std::vector<R2004CompressMatch> matches;
    for (size_t k = 0; k < 4; ++k) last[r2004_compress_hash(data + k)] = static_cast<int64_t>(k);
    size_t i = 4;
    while (i + 3 <= size) {
        const uint32_t hv = r2004_compress_hash(data + i);
        const int64_t cand = last[hv];
        last[hv] = static_cast<int64_t>(i);
        if (cand >= 0 && i - static_cast<size_t>(cand) <= 0x4000) {
            const size_t from = static_cast<size_t>(cand);
            // The comparison may run past i into the bytes being matched, which the decoder's
            // bytewise copy reproduces.
            size_t len = 0;
            while (i + len < size && data[from + len] == data[i + len]) ++len;
            if (len >= 3) {
                matches.push_back({i, len, i - from});
                // Places inside the match are entered too, so that later repeats can start from
                // them.
                for (size_t k = i + 1; k < i + len && k + 3 <= size; ++k) last[r2004_compress_hash(data + k)] = static_cast<int64_t>(k);
                i += len;
                continue;
            }
        }
        ++i;
    }
    std::string out;
    // Matching starts at 4, so this first run is long enough for its opcode.
    const size_t first = matches.empty() ? size : matches.front().at;
    r2004_compress_put_run(out, first);
    out.append(reinterpret_cast<const char*>(data), first);
    for (size_t j = 0; j < matches.size(); ++j) {
        const R2004CompressMatch& m = matches[j];
        const size_t lit_at = m.at + m.len;
        const size_t lits = (j + 1 < matches.size() ? matches[j + 1].at : size) - lit_at;
        // Up to three literals are counted in the match's low two bits; more get a run opcode of
        // their own, and the match then says 0.
        r2004_compress_put_match(out, m.len, m.dist, lits <= 3 ? lits : 0);
        if (lits > 3) r2004_compress_put_run(out, lits);
        out.append(reinterpret_cast<const char*>(data + lit_at), lits);
    }
    out += '\x11';
    return out;
}

std::string r2004CompressLiterals(const uint8_t* data, size_t size)
{
    std::string out;
    if (size == 0) {
        out += '\x11';
        return out;
    }
    std::string padded;
    if (size < 4) {
        // The padded copy lives until the append below, since data points into it. Such a stream
        // unpacks to four bytes, so the true size has to be kept elsewhere.
        padded.assign(reinterpret_cast<const char*>(data), size);
        padded.resize(4, '\0');
        data = reinterpret_cast<const uint8_t*>(padded.data());
        size = 4;
    }
    r2004_compress_put_run(out, size);
    out.append(reinterpret_cast<const char*>(data), size);
    out += '\x11';
    return out;
}
