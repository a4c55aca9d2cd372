/*
 * Expands a stream of literal runs and back references, and writes the simplest stream that the
 * same decoder accepts. Decompression reads one opcode at a time, copies earlier output, then
 * takes the literals that follow, until opcode 0x11 ends the stream. Input and output limits are
 * checked before bytes are copied, so damaged data ends in a failure call. The writing side never
 * searches for matches: it emits one literal run and the end opcode.
 */
#include "engine/dwg/kit/dwg/r2004/r2004_compress.h"

#include "engine/dwg/kit/dwg/dwg_bits.h"
#include "engine/dwg/kit/dwg/dwg_checks.h"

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
    // Both limits are compared by subtraction, which can't wrap because at never passes n and the
    // output never passes max_out.
    if (n > in.n - in.at) dwgFailCut(in.part);
    if (n > max_out - (out.size() - start)) dwgFailDamaged(in.part, "の展開した大きさが区画の大きさを超えています");
    out.append(reinterpret_cast<const char*>(in.p + in.at), n);
    in.at += n;
}

// The length of the literal run of opcode op (below 0x10).
size_t r2004_compress_run(R2004CompressInput& in, uint8_t op)
{
    // Op 5 gives 8 bytes. Op 0 followed by bytes 0 and 10 gives 15 + 255 + 10 + 3 = 283.
    return in.count(op & 0x0F, 0x0F) + 3;
}

}  // namespace

void r2004Decompress(const uint8_t* data, size_t size, size_t max_out, std::string& out, const char* part)
{
    R2004CompressInput in{data, size, 0, part};
    const size_t start = out.size();
    uint8_t op = in.next();
    if (op < 0x10) {
        r2004_compress_literals(in, r2004_compress_run(in, op), max_out, out, start);
        op = in.next();
    }
    while (op != 0x11) {
        size_t n = 0, dist = 0, lit = 0;
        if (op >= 0x40) {
            // Op 0x4D with b = 2 copies 3 bytes from 12 back, then takes 1 literal.
            n = (op >> 4) - 1;
            const uint8_t b = in.next();
            dist = (((op >> 2) & 3) | (static_cast<size_t>(b) << 2)) + 1;
            lit = op & 3;
        } else if (op >= 0x20) {
            n = in.count(op & 0x1F, 0x1F) + 2;
            const uint8_t b1 = in.next(), b2 = in.next();
            // Six low bits from b1 and eight high bits from b2 reach distances 1 to 0x4000; the
            // two low bits of b1 are the literal count.
            dist = ((b1 >> 2) | (static_cast<size_t>(b2) << 6)) + 1;
            lit = b1 & 3;
        } else if (op >= 0x10) {
            n = in.count(op & 7, 7) + 2;
            const uint8_t b1 = in.next(), b2 = in.next();
            // Bit 3 of the opcode adds another 0x4000, so this form covers 0x4000 to 0xBFFF.
            dist = ((static_cast<size_t>(op & 8) << 11) | (b1 >> 2) | (static_cast<size_t>(b2) << 6)) + 0x4000;
            lit = b1 & 3;
        } else {
            // A literal run where a match must come.
            dwgFailDamaged(part, "の圧縮データが正しくありません");
        }
        const size_t made = out.size() - start;
        // Measured from start, so a match can't reach bytes that were in out before this call.
        if (dist > made) dwgFailDamaged(part, "の圧縮データが始まりより前を指しています");
        if (n > max_out - made) dwgFailDamaged(part, "の展開した大きさが区画の大きさを超えています");
        // Byte by byte: the copy may overlap what it makes.
        size_t from = out.size() - dist;
        // Indexing stays valid when push_back reallocates. With dist 1 and n 4 the last byte is
        // repeated four times.
        for (size_t k = 0; k < n; ++k) out.push_back(out[from++]);
        if (lit == 0) {
            // No literals in the match means the next opcode may start a longer run. After that
            // run a match or the end must follow; a second run is refused above.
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

std::string r2004CompressLiterals(const uint8_t* data, size_t size)
{
    std::string out;
    if (size == 0) {
        out += '\x11';
        return out;
    }
    std::string padded;
    // The shortest run that can open a stream is 4 bytes, since a low nibble of 0 announces a
    // longer count. Shorter data is filled with zeros and expands to 4 bytes, so the reader's
    // max_out must allow for them.
    if (size < 4) {
        padded.assign(reinterpret_cast<const char*>(data), size);
        padded.resize(4, '\0');
        data = reinterpret_cast<const uint8_t*>(padded.data());
        size = 4;
    }
    if (size <= 18) {
        out += static_cast<char>(size - 3);
    } else {
        out += '\0';
        // For 300 bytes rest is 282: one zero byte, then 27, read back as 15 + 255 + 27 + 3.
        // Stopping at 0xFF or less keeps the last byte non-zero, as the decoder needs to end the
        // count.
        size_t rest = size - 18;
        while (rest > 0xFF) {
            out += '\0';
            rest -= 0xFF;
        }
        out += static_cast<char>(rest);
    }
    out.append(reinterpret_cast<const char*>(data), size);
    out += '\x11';
    return out;
}
