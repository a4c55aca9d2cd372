/*
 * Reads and writes the bit-packed values of DWG data, where a value may start at any bit and the
 * highest bit of a byte comes first. The reader moves a cursor towards an end limit and checks the
 * room before it touches the data; a run that is too short ends in an eBadDwgFile error. The coded
 * values are a short prefix that selects how many bits follow, and are built on the raw ones. The
 * writer's methods of the same names choose the prefix from the value, so the two sides of a pair
 * must change together. Strings may live in a second bit stream, to which tv() turns on both
 * sides.
 */
#include "engine/exchange/dwg/dwg_bits.h"

#include <cstring>
#include <utility>

#include "engine/exchange/kit_values.h"
#include "engine/exchange/od_error.h"

const char* dwgVersionCode(DwgVersion v)
{
    switch (v) {
    case DwgVersion::kR13: return "AC1012";
    case DwgVersion::kR14: return "AC1014";
    case DwgVersion::kR2000: return "AC1015";
    case DwgVersion::kR2004: return "AC1018";
    case DwgVersion::kR2007: return "AC1021";
    }
    // Reached only by a value outside the enumerators; it gets the R2000 code.
    return "AC1015";
}

// Codes 6, 8, 0xA and 0xC are relative to own, the handle of the object that holds the reference;
// with any other code the value is the handle itself. With own 0x30, code 0xC and value 2 give
// 0x2E.
uint64_t DwgHandleRef::absolute(uint64_t own) const
{
    switch (code) {
    case 6: return own + 1;
    case 8: return own - 1;
    case 0xA: return own + value;
    case 0xC: return own - value;
    default: return value;
    }
}

void dwgFailCut(const char* part)
{
    throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part + " が途中で切れています）。");
}

// --- reader ---

void DwgBitReader::need(size_t n) const
{
    // Written as a subtraction because pos_ + n could wrap for a huge n. It relies on pos_ <=
    // end_, which seekBit() and limitBits() keep.
    if (n > end_ - pos_) dwgFailCut(part_);
}

void DwgBitReader::seekBit(size_t bit)
{
    // A seek to the end itself is allowed; the next read of a bit or more then fails in need().
    if (bit > end_) dwgFailCut(part_);
    pos_ = bit;
}

// The limit can only shrink. A cursor already past the new end is pulled back to it, since
// otherwise the subtraction in need() would wrap and let reads through.
void DwgBitReader::limitBits(size_t end)
{
    if (end > end_) dwgFailCut(part_);
    end_ = end;
    if (pos_ > end_) pos_ = end_;
}

int DwgBitReader::b()
{
    need(1);
    const int v = (data_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1;
    ++pos_;
    return v;
}

namespace {

// Eight bytes from p, the first highest.
uint64_t dwg_bits_load_be(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    // The swap assumes a little-endian host, as do the byte indexes in dd().
    return __builtin_bswap64(w);
}

}  // namespace

int DwgBitReader::bits(int n)
{
    need(static_cast<size_t>(n));
    const size_t byte = pos_ >> 3;
    // The load may run past end_ but not past the buffer's bytes_, so the last few bytes go
    // through the loop below. A zero n must stay out too: the shift by 64 - n would be undefined.
    if (n > 0 && byte + 8 <= bytes_) {
        // One load: the 57 bits at least from the cursor hold the n (at
        // most 32) wanted.
        const uint64_t w = dwg_bits_load_be(data_ + byte) << (pos_ & 7);
        pos_ += static_cast<size_t>(n);
        return static_cast<int>(static_cast<uint32_t>(w >> (64 - n)));
    }
    uint32_t v = 0;
    while (n > 0) {
        // The bits of this byte, at most the n wanted.
        const int free = 8 - static_cast<int>(pos_ & 7);
        const int take = free < n ? free : n;
        const uint32_t byte = data_[pos_ >> 3];
        // With the cursor at bit 6 and n = 5, the first round takes the low 2 bits of this byte,
        // the second the top 3 bits of the next (free 8, take 3, shift 5).
        v = (v << take) | ((byte >> (free - take)) & ((1u << take) - 1));
        pos_ += static_cast<size_t>(take);
        n -= take;
    }
    return static_cast<int>(v);
}

// Reads n bytes, at most 8, lowest byte first, from any bit position: the bytes 34 12 give 0x1234
// for n = 2.
uint64_t DwgBitReader::raw_le(int n)
{
    need(static_cast<size_t>(n) * 8);
    const uint8_t* p = data_ + (pos_ >> 3);
    const unsigned shift = pos_ & 7;
    // Nine bytes, not eight: off a byte boundary an eight-byte run ends in a ninth.
    if (n > 0 && (pos_ >> 3) + 9 <= bytes_) {
        // The eight bytes from the cursor in the stream's order, then turned
        // about: the first byte lowest.
        uint64_t w = dwg_bits_load_be(p);
        // With shift 3 the left shift drops the 3 bits already read and leaves 3 free at the
        // bottom, filled by the top 3 bits of p[8].
        if (shift) w = (w << shift) | (p[8] >> (8 - shift));
        w = __builtin_bswap64(w);
        pos_ += static_cast<size_t>(n) * 8;
        // Eight bytes need no mask, and building one would shift by 64, which is undefined.
        return n >= 8 ? w : w & ((uint64_t{1} << (8 * n)) - 1);
    }
    uint64_t v = 0;
    // Near the buffer's end the bytes are joined one at a time. On a boundary p[i + 1] is left
    // alone, as it may lie past the data; off it, the last wanted bits are in that byte, so need()
    // has covered it.
    if (shift == 0) {
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    } else {
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>((p[i] << shift) | (p[i + 1] >> (8 - shift)))) << (8 * i);
    }
    pos_ += static_cast<size_t>(n) * 8;
    return v;
}

int DwgBitReader::bb() { return bits(2); }

// A prefix code whose result is its own bits read as a number: 0 gives 0, 10 gives 2, 110 gives 6
// and 111 gives 7.
int DwgBitReader::threeB()
{
    if (!b()) return 0;
    if (!b()) return 2;
    if (!b()) return 6;
    return 7;
}

uint8_t DwgBitReader::rc()
{
    need(8);
    const size_t byte = pos_ >> 3;
    const unsigned shift = pos_ & 7;
    uint8_t v;
    if (shift == 0) v = data_[byte];
    else v = static_cast<uint8_t>((data_[byte] << shift) | (data_[byte + 1] >> (8 - shift)));
    pos_ += 8;
    return v;
}

uint16_t DwgBitReader::rs() { return static_cast<uint16_t>(raw_le(2)); }

uint32_t DwgBitReader::rl() { return static_cast<uint32_t>(raw_le(4)); }

uint64_t DwgBitReader::rll() { return raw_le(8); }

double DwgBitReader::rd()
{
    const uint64_t u = rll();
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

DwgPoint2 DwgBitReader::rd2()
{
    DwgPoint2 p;
    p.x = rd();
    p.y = rd();
    return p;
}

DwgPoint3 DwgBitReader::rd3()
{
    DwgPoint3 p;
    p.x = rd();
    p.y = rd();
    p.z = rd();
    return p;
}

// The 16-bit form is sign-extended, so 0xFFFF gives -1, while the one-byte form is unsigned, 0 to
// 255. Lengths read through here are cast back to uint16_t by tv() and tu().
int DwgBitReader::bs()
{
    switch (bb()) {
    case 0: return static_cast<int16_t>(rs());
    case 1: return rc();
    case 2: return 0;
    default: return 256;
    }
}

// Unlike bs(), prefix 3 has no meaning here and is taken as a damaged file; bd() does the same.
int32_t DwgBitReader::bl()
{
    switch (bb()) {
    case 0: return static_cast<int32_t>(rl());
    case 1: return rc();
    case 2: return 0;
    default: throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の値の符号が正しくありません）。");
    }
}

// Three bits give the count of bytes, 0 to 7, which follow lowest first.
uint64_t DwgBitReader::bll()
{
    const int n = bits(3);
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(rc()) << (8 * i);
    return v;
}

double DwgBitReader::bd()
{
    switch (bb()) {
    case 0: return rd();
    case 1: return 1.0;
    case 2: return 0.0;
    default: throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の値の符号が正しくありません）。");
    }
}

DwgPoint2 DwgBitReader::bd2()
{
    DwgPoint2 p;
    p.x = bd();
    p.y = bd();
    return p;
}

DwgPoint3 DwgBitReader::bd3()
{
    DwgPoint3 p;
    p.x = bd();
    p.y = bd();
    p.z = bd();
    return p;
}

// Patches the bytes of the default: prefix 0 keeps it whole, 1 replaces the low four bytes, 2 the
// low six, 3 reads a full double. The default must be the one the value was written against, or
// the kept high bytes are wrong.
double DwgBitReader::dd(double def)
{
    uint8_t img[8];
    std::memcpy(img, &def, 8);
    switch (bb()) {
    case 0: break;
    case 1:
        for (int i = 0; i < 4; ++i) img[i] = rc();
        break;
    case 2:
        // Bytes 4 and 5 come before bytes 0 to 3 in the stream; the writer's dd() uses the same
        // order.
        img[4] = rc();
        img[5] = rc();
        for (int i = 0; i < 4; ++i) img[i] = rc();
        break;
    default: return rd();
    }
    double v;
    std::memcpy(&v, img, 8);
    return v;
}

// Seven bits a byte, lowest first, bit 0x80 meaning that more follow. The last byte gives only
// six, as its 0x40 is the sign: 0x45 is -5, and E4 00 is 100.
int64_t DwgBitReader::mc()
{
    uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
        const uint8_t c = rc();
        if (c & 0x80) {
            v |= static_cast<uint64_t>(c & 0x7F) << (7 * i);
            continue;
        }
        v |= static_cast<uint64_t>(c & 0x3F) << (7 * i);
        const auto s = static_cast<int64_t>(v);
        return (c & 0x40) ? -s : s;
    }
    // Ten bytes are enough for 64 bits; a tenth that still asks for more is refused instead of
    // shifting further.
    throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の値が長すぎます）。");
}

uint64_t DwgBitReader::umc()
{
    uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
        const uint8_t c = rc();
        v |= static_cast<uint64_t>(c & 0x7F) << (7 * i);
        if (!(c & 0x80)) return v;
    }
    throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の値が長すぎます）。");
}

// Words of 15 bits, lowest first, bit 0x8000 meaning that more follow: A345 0002 gives 0x12345.
// Three words can hold 45 bits, so a result beyond 32 is refused.
uint32_t DwgBitReader::ms()
{
    uint64_t v = 0;
    for (int i = 0; i < 3; ++i) {
        const uint16_t w = rs();
        v |= static_cast<uint64_t>(w & 0x7FFF) << (15 * i);
        if (!(w & 0x8000)) {
            if (v > 0xFFFFFFFFu) break;
            return static_cast<uint32_t>(v);
        }
    }
    throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の値が長すぎます）。");
}

// The head byte holds the code in its high half and the byte count in its low half. The value
// bytes come highest first, unlike those of bll(): 51 1F is code 5 with value 0x1F.
DwgHandleRef DwgBitReader::h()
{
    const uint8_t head = rc();
    DwgHandleRef r;
    r.code = head >> 4;
    const int n = head & 15;
    if (n > 8) throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + part_ + " の参照が長すぎます）。");
    for (int i = 0; i < n; ++i) r.value = (r.value << 8) | rc();
    return r;
}

std::string DwgBitReader::tv()
{
    // With a text stream set, the string comes from there and this reader's cursor does not move.
    if (texts_) return texts_->tu();
    const auto n = static_cast<uint16_t>(bs());
    need(static_cast<size_t>(n) * 8);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(rc());
    // Newer writers count a closing NUL; any run of them ends the text.
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::string DwgBitReader::tu()
{
    const auto n = static_cast<uint16_t>(bs());
    need(static_cast<size_t>(n) * 16);
    OdString s;
    s.reserve(n);
    bool ascii = true;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = static_cast<char16_t>(rs());
        ascii = ascii && c < 0x80;
        s.push_back(c);
    }
    while (!s.empty() && s.back() == 0) s.pop_back();
    // ASCII code units are already their own UTF-8 bytes, so the conversion is skipped.
    if (ascii) return std::string(s.begin(), s.end());
    return kitUtf8(s);
}

double DwgBitReader::bt(DwgVersion v)
{
    // From R2000 on a single set bit stands for zero; a clear one is followed by the ordinary
    // bd(). be() does the same for the direction (0, 0, 1).
    if (v >= DwgVersion::kR2000 && b()) return 0.0;
    return bd();
}

DwgPoint3 DwgBitReader::be(DwgVersion v)
{
    if (v >= DwgVersion::kR2000 && b()) return {0, 0, 1};
    return bd3();
}

int DwgBitReader::ot()
{
    switch (bb()) {
    case 0: return rc();
    // The second one-byte form covers 0x1F0 to 0x2EF: type 500 is prefix 1 and byte 4.
    case 1: return rc() + 0x1F0;
    default: return rs();
    }
}

void DwgBitReader::bytes(uint8_t* out, size_t n)
{
    need(n * 8);
    for (size_t i = 0; i < n; ++i) out[i] = rc();
}

// --- writer ---

void DwgBitWriter::bits(uint32_t v, int n)
{
    if (n <= 0) return;
    // Stray high bits would be ORed into bits already written. At n = 32 there is nothing to cut,
    // and the shift would be undefined.
    if (n < 32) v &= (1u << n) - 1;
    const size_t at = pos_ >> 3;
    const int off = static_cast<int>(pos_ & 7);
    const size_t need = (pos_ + static_cast<size_t>(n) + 7) >> 3;
    // New bytes must be zero, because the value is only ORed in.
    if (bytes_.size() < need) bytes_.append(need - bytes_.size(), '\0');
    // The value placed in a 64-bit window from the current byte on (at
    // most 7 + 32 bits), ORed in byte by byte.
    const uint64_t w = static_cast<uint64_t>(v) << (64 - off - n);
    char* p = &bytes_[at];
    // The three bits 101 at offset 6 touch two bytes: the first gains 00000010, the second
    // 10000000.
    const int count = (off + n + 7) >> 3;
    for (int k = 0; k < count; ++k) p[k] = static_cast<char>(static_cast<uint8_t>(p[k]) | static_cast<uint8_t>(w >> (56 - 8 * k)));
    pos_ += static_cast<size_t>(n);
}

void DwgBitWriter::appendBits(std::string_view bytes, size_t n)
{
    const size_t full = n >> 3;
    if ((pos_ & 7) == 0) {
        // Cuts the buffer to the cursor, so that the append lands exactly there.
        bytes_.resize(pos_ >> 3);
        bytes_.append(bytes, 0, full);
        pos_ += full * 8;
    } else if (full > 0) {
        // Each byte split over two: its high bits end the byte being
        // written, its low bits start the next (room made once, zeros).
        const int off = static_cast<int>(pos_ & 7);
        const size_t at = pos_ >> 3;
        const size_t need = at + full + 1;
        if (bytes_.size() < need) bytes_.append(need - bytes_.size(), '\0');
        auto* p = reinterpret_cast<uint8_t*>(&bytes_[at]);
        const auto* q = reinterpret_cast<const uint8_t*>(bytes.data());
        for (size_t k = 0; k < full; ++k) {
            p[k] = static_cast<uint8_t>(p[k] | (q[k] >> off));
            p[k + 1] = static_cast<uint8_t>(p[k + 1] | (q[k] << (8 - off)));
        }
        pos_ += full * 8;
    }
    const int rest = static_cast<int>(n & 7);
    // The leftover bits are the top ones of the next source byte: for n = 11, one whole byte and
    // then the high 3 bits of the second, shifted down by 5.
    if (rest) bits(static_cast<uint8_t>(bytes[full]) >> (8 - rest), rest);
}

void DwgBitWriter::b(int v) { bits(v ? 1 : 0, 1); }
void DwgBitWriter::bb(int v) { bits(static_cast<uint32_t>(v & 3), 2); }

void DwgBitWriter::threeB(int v)
{
    if (v == 0) bits(0, 1);
    else if (v == 2) bits(2, 2);
    else if (v == 6) bits(6, 3);
    else bits(7, 3);
}

// Raw values go lowest byte first: as one run of bits, the bytes reversed.
void DwgBitWriter::rs(uint16_t v) { bits(static_cast<uint32_t>(((v & 0xFF) << 8) | (v >> 8)), 16); }

void DwgBitWriter::rl(uint32_t v)
{
    bits(((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | (v >> 24), 32);
}

void DwgBitWriter::rll(uint64_t v)
{
    // Low half first, so that the eight bytes run lowest first as raw_le() expects.
    rl(static_cast<uint32_t>(v));
    rl(static_cast<uint32_t>(v >> 32));
}

void DwgBitWriter::rd(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    rll(u);
}

void DwgBitWriter::rd2(const DwgPoint2& p)
{
    rd(p.x);
    rd(p.y);
}

void DwgBitWriter::rd3(const DwgPoint3& p)
{
    rd(p.x);
    rd(p.y);
    rd(p.z);
}

void DwgBitWriter::bs(int v)
{
    if (v == 0) {
        bb(2);
    } else if (v == 256) {
        bb(3);
    } else if (v > 0 && v < 256) {
        bb(1);
        rc(static_cast<uint8_t>(v));
    } else {
        // Negative values take this form, and the reader's sign extension restores them.
        bb(0);
        rs(static_cast<uint16_t>(v));
    }
}

void DwgBitWriter::bl(int32_t v)
{
    if (v == 0) {
        bb(2);
    } else if (v > 0 && v < 256) {
        bb(1);
        rc(static_cast<uint8_t>(v));
    } else {
        bb(0);
        rl(static_cast<uint32_t>(v));
    }
}

void DwgBitWriter::bll(uint64_t v)
{
    int n = 0;
    while (n < 8 && (v >> (8 * n)) != 0) ++n;
    if (n > 7) n = 7;  // three bits hold at most seven bytes
    bits(static_cast<uint32_t>(n), 3);
    for (int i = 0; i < n; ++i) rc(static_cast<uint8_t>(v >> (8 * i)));
}

void DwgBitWriter::bd(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    // Zero is tested by its bits, not by ==, so -0.0 is written in full and keeps its sign.
    if (u == 0) {
        bb(2);
    } else if (v == 1.0) {
        bb(1);
    } else {
        bb(0);
        rd(v);
    }
}

void DwgBitWriter::bd2(const DwgPoint2& p)
{
    bd(p.x);
    bd(p.y);
}

void DwgBitWriter::bd3(const DwgPoint3& p)
{
    bd(p.x);
    bd(p.y);
    bd(p.z);
}

// Takes the shortest form whose kept high bytes equal the default's. For 1001.0 against 1000.0 the
// top two bytes agree (40 8F) and the next differs, so prefix 2 and six bytes go out, 50 bits in
// place of 66.
void DwgBitWriter::dd(double v, double def)
{
    uint8_t a[8], d[8];
    std::memcpy(a, &v, 8);
    std::memcpy(d, &def, 8);
    if (std::memcmp(a, d, 8) == 0) {
        bb(0);
    } else if (std::memcmp(a + 4, d + 4, 4) == 0) {
        bb(1);
        for (int i = 0; i < 4; ++i) rc(a[i]);
    } else if (std::memcmp(a + 6, d + 6, 2) == 0) {
        bb(2);
        rc(a[4]);
        rc(a[5]);
        for (int i = 0; i < 4; ++i) rc(a[i]);
    } else {
        bb(3);
        rd(v);
    }
}

void DwgBitWriter::mc(int64_t v)
{
    const bool negative = v < 0;
    // Negated as unsigned, since -v would overflow for the lowest int64_t.
    uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // The limit is 0x40, not 0x80: the last byte must keep its 0x40 bit free for the sign, so 100
    // takes two bytes.
    while (u >= 0x40) {
        rc(static_cast<uint8_t>(0x80 | (u & 0x7F)));
        u >>= 7;
    }
    rc(static_cast<uint8_t>(u | (negative ? 0x40 : 0)));
}

void DwgBitWriter::umc(uint64_t v)
{
    while (v >= 0x80) {
        rc(static_cast<uint8_t>(0x80 | (v & 0x7F)));
        v >>= 7;
    }
    rc(static_cast<uint8_t>(v));
}

void DwgBitWriter::ms(uint32_t v)
{
    while (v >= 0x8000) {
        rs(static_cast<uint16_t>(0x8000 | (v & 0x7FFF)));
        v >>= 15;
    }
    rs(static_cast<uint16_t>(v));
}

void DwgBitWriter::h(const DwgHandleRef& ref)
{
    int n = 0;
    // Codes 6 and 8 mean the next and the previous handle, and absolute() ignores their value, so
    // no value bytes are written.
    if (ref.code != 6 && ref.code != 8)
        while (n < 8 && (ref.value >> (8 * n)) != 0) ++n;
    rc(static_cast<uint8_t>((ref.code << 4) | n));
    for (int i = n - 1; i >= 0; --i) rc(static_cast<uint8_t>(ref.value >> (8 * i)));
}

void DwgBitWriter::tv(std::string_view raw)
{
    // The text stream's buffer and position change places with the main ones while tu() runs, and
    // must be swapped back before anything else is written. In this mode raw has to be UTF-8, as
    // tu() takes it so; otherwise its bytes go out as they are.
    if (texts_on_) {
        // Written by this writer's code into the text stream's bits.
        std::swap(bytes_, text_bytes_);
        std::swap(pos_, text_pos_);
        tu(raw);
        std::swap(bytes_, text_bytes_);
        std::swap(pos_, text_pos_);
        return;
    }
    // Longer strings are cut at 0x7FFF, the largest length that stays positive in the signed 16
    // bits of bs().
    const size_t n = raw.size() > 0x7FFF ? 0x7FFF : raw.size();
    bs(static_cast<int>(n));
    bytes(raw.data(), n);
}

void DwgBitWriter::tu(std::string_view utf8)
{
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    const OdString s = ascii ? OdString(utf8.begin(), utf8.end()) : kitUtf16(utf8);
    const size_t n = s.size() > 0x7FFF ? 0x7FFF : s.size();
    bs(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) rs(static_cast<uint16_t>(s[i]));
}

void DwgBitWriter::bt(double v, DwgVersion ver)
{
    if (ver >= DwgVersion::kR2000) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        b(u == 0);
        if (u == 0) return;
    }
    bd(v);
}

void DwgBitWriter::be(const DwgPoint3& n, DwgVersion ver)
{
    if (ver >= DwgVersion::kR2000) {
        // Compared by value, unlike bt(): a -0.0 in x or y also counts as the default direction
        // and reads back as 0.
        const bool z = n.x == 0 && n.y == 0 && n.z == 1;
        b(z);
        if (z) return;
    }
    bd3(n);
}

void DwgBitWriter::ot(int type)
{
    if (type < 256) {
        bb(0);
        rc(static_cast<uint8_t>(type));
    } else if (type >= 0x1F0 && type < 0x1F0 + 256) {
        bb(1);
        rc(static_cast<uint8_t>(type - 0x1F0));
    } else {
        bb(2);
        rs(static_cast<uint16_t>(type));
    }
}

void DwgBitWriter::bytes(const void* p, size_t n)
{
    appendBits(std::string_view(static_cast<const char*>(p), n), n * 8);
}
