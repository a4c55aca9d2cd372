/*
 * Pins the bit stream's reader and writer to known bytes, round trips and refusals, and the 16-bit
 * check and section markers to independent rules. Small helpers build a byte vector from bits and
 * wrap it in a reader. Most stream tests fill a writer, then read its bytes back in exactly the
 * order written, since the stream holds no tags and one misread length shifts whatever follows.
 * Further tests cut streams short and expect an OdError. The check value is compared with a plain
 * loop that handles one bit at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/od_error.h"

namespace {

// The bits of a string of '0' and '1' as bytes (padded with zeros).
std::vector<uint8_t> dwg_bits_test_bytes(const std::string& bits, const std::vector<uint8_t>& then = {})
{
    // The bytes follow straight after the bits, unaligned: "01" then 0x31 is 01 00110001, stored
    // as 0x4C 0x40.
    DwgBitWriter w;
    for (char c : bits) w.b(c == '1');
    for (uint8_t b : then) w.rc(b);
    const std::string& d = w.data();
    return std::vector<uint8_t>(d.begin(), d.end());
}

// The reader only points into v, so callers keep the vector in a named variable for as long as
// they read.
DwgBitReader dwg_bits_test_reader(const std::vector<uint8_t>& v)
{
    return DwgBitReader(v.data(), v.size(), "テスト");
}

std::vector<uint8_t> dwg_bits_test_of(const DwgBitWriter& w)
{
    return std::vector<uint8_t>(w.data().begin(), w.data().end());
}

}  // namespace

TEST(DwgBits, WorkedExamplesOfTheFormatNotes)
{
    struct BsCase { const char* bits; std::vector<uint8_t> then; int value; };
    // The two leading bits choose the form: 10 is 0 and 11 is 256 with nothing after, 01 takes one
    // byte, 00 a little-endian short (0x2C, 0x01 is 0x012C, 300).
    const BsCase bs[] = {{"10", {}, 0}, {"01", {0x31}, 49}, {"11", {}, 256}, {"00", {0x2C, 0x01}, 300}};
    for (const BsCase& c : bs) {
        const auto bytes = dwg_bits_test_bytes(c.bits, c.then);
        auto r = dwg_bits_test_reader(bytes);
        EXPECT_EQ(r.bs(), c.value) << c.bits;
        // The writer picks the same code.
        DwgBitWriter w;
        w.bs(c.value);
        EXPECT_EQ(dwg_bits_test_of(w), bytes) << c.value;
    }
    {
        const auto bytes = dwg_bits_test_bytes("01");
        auto r = dwg_bits_test_reader(bytes);
        EXPECT_EQ(r.bd(), 1.0);
    }
    struct McCase { std::vector<uint8_t> bytes; int64_t value; };
    // Seven bits a byte, lowest group first, with 0x80 for more to come: 0x82 0x01 is 2 + (1 << 7)
    // = 130. In the last byte 0x40 is the sign, so 0x45 is -5, and 64 needs a second byte to keep
    // its own top bit from reading as a minus.
    const McCase mc[] = {{{0x05}, 5}, {{0x45}, -5}, {{0x82, 0x01}, 130}, {{0xE9, 0x97, 0xE6, 0x00}, 1674217}, {{0xC0, 0x00}, 64}};
    for (const McCase& c : mc) {
        auto r = dwg_bits_test_reader(c.bytes);
        EXPECT_EQ(r.mc(), c.value);
        DwgBitWriter w;
        w.mc(c.value);
        EXPECT_EQ(dwg_bits_test_of(w), c.bytes) << c.value;
    }
    struct MsCase { std::vector<uint8_t> bytes; uint32_t value; };
    // The same scheme in little-endian 16-bit words of 15 value bits: 0x8001 then 0x0001 is 1 + (1
    // << 15) = 32769.
    const MsCase ms[] = {{{0x31, 0x00}, 49}, {{0x01, 0x80, 0x01, 0x00}, 32769}};
    for (const MsCase& c : ms) {
        auto r = dwg_bits_test_reader(c.bytes);
        EXPECT_EQ(r.ms(), c.value);
        DwgBitWriter w;
        w.ms(c.value);
        EXPECT_EQ(dwg_bits_test_of(w), c.bytes) << c.value;
    }
    // Handles: code 5 of 0x1F, a null soft pointer.
    DwgBitWriter w;
    // The first byte holds the code in its upper half and the count of value bytes in its lower:
    // 0x51 is code 5 with one byte, 0x40 code 4 with none.
    w.h(5, 0x1F);
    w.h(4, 0);
    EXPECT_EQ(dwg_bits_test_of(w), (std::vector<uint8_t>{0x51, 0x1F, 0x40}));
}

TEST(DwgBits, EveryTypeRoundTripsOverItsEdges)
{
    // 0 and 256 have codes without data, 255 is the last value of one byte and 257 needs the full
    // short; the negatives must come back with their sign extended from 16 bits.
    const int shorts[] = {0, 1, 255, 256, 257, 300, 32767, -1, -2, -32768};
    const int32_t longs[] = {0, 1, 255, 256, 65536, std::numeric_limits<int32_t>::max(), -1,
                             std::numeric_limits<int32_t>::min()};
    const double doubles[] = {0.0, 1.0, -1.0, 0.5, 1e300, -0.0, 412148564080.0, 3.141592653589793};
    const uint64_t longlongs[] = {0, 1, 255, 256, 0x123456789ABCull, 0x00FFFFFFFFFFFFFFull};
    // 63 is the largest that fits one byte beside the sign and 64 the first that does not; -8191
    // fills the 7 + 6 bits of two bytes.
    const int64_t mcs[] = {0, 63, 64, -64, 127, 128, -8191, 1ll << 40, -(1ll << 40)};
    // 0x7FFF fills one word, 0x8000 starts a second, 0x3FFFFFFF fills two and 0xFFFFFFFF needs a
    // third.
    const uint32_t mss[] = {0, 0x7FFF, 0x8000, 0x3FFFFFFF, 0xFFFFFFFF};
    // 1.0000001 differs from 1.0 by less than 2^-20, the lowest bit of the upper half, so only the
    // lower half has to be stored.
    const std::pair<double, double> dds[] = {{1.0, 1.0}, {2.0, 1.0}, {1.0000001, 1.0}, {-7.25, 100.0}, {0.0, 5.0},
                                             {123.456, 123.456000001}};
    const DwgHandleRef handles[] = {{0, 0}, {2, 0x1F}, {3, 0x1234}, {4, 0}, {5, 0xFFFFFFFFFFull},
                                    {6, 0}, {8, 0}, {0xA, 3}, {0xC, 0x100}};
    // Each set of values written after an odd number of bits, so raw values
    // straddle the bytes.
    DwgBitWriter w;
    w.b(1);
    for (int v : shorts) w.bs(v);
    for (int32_t v : longs) w.bl(v);
    for (double v : doubles) w.bd(v);
    for (double v : doubles) w.rd(v);
    for (uint64_t v : longlongs) w.bll(v);
    for (int64_t v : mcs) w.mc(v);
    // umc has no sign, so negatives are left out; the reading loop must skip the same ones or the
    // stream falls out of step.
    for (int64_t v : mcs)
        if (v >= 0) w.umc(static_cast<uint64_t>(v));
    for (uint32_t v : mss) w.ms(v);
    for (const auto& [v, d] : dds) w.dd(v, d);
    for (const DwgHandleRef& h : handles) w.h(h);
    // The code stops at its first 0 bit or after three bits, so 0, 10, 110 and 111 are its only
    // forms: 0, 2, 6 and 7.
    for (int v : {0, 2, 6, 7}) w.threeB(v);
    // 0x1F0 + 255 is 751, the highest type one byte added to 0x1F0 can give; 1000 lies past it.
    for (int t : {0, 255, 498, 499, 500, 0x1F0 + 255, 1000}) w.ot(t);
    // Without a text stream the bytes pass through undecoded, so this two-byte character must
    // return exactly as given.
    w.tv("Layer \x83\x65");
    // The layout of these two depends on the version, so both are read back with the version they
    // were written for.
    for (DwgVersion ver : {DwgVersion::kR14, DwgVersion::kR2000}) {
        w.bt(0.0, ver);
        w.bt(2.5, ver);
        w.be({0, 0, 1}, ver);
        w.be({0, 0.6, 0.8}, ver);
    }
    w.rs(0xBEEF);
    w.rl(0xDEADBEEF);
    w.rll(0x0123456789ABCDEFull);

    const auto bytes = dwg_bits_test_of(w);
    auto r = dwg_bits_test_reader(bytes);
    EXPECT_EQ(r.b(), 1);
    for (int v : shorts) EXPECT_EQ(r.bs(), v);
    for (int32_t v : longs) EXPECT_EQ(r.bl(), v);
    for (double v : doubles) {
        const double got = r.bd();
        EXPECT_EQ(got, v);
        // -0.0 equals 0.0 in a comparison, so the sign is checked on its own.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
    }
    for (double v : doubles) EXPECT_EQ(r.rd(), v);
    for (uint64_t v : longlongs) EXPECT_EQ(r.bll(), v);
    for (int64_t v : mcs) EXPECT_EQ(r.mc(), v);
    for (int64_t v : mcs)
        if (v >= 0) {
            EXPECT_EQ(r.umc(), static_cast<uint64_t>(v));
        }
    for (uint32_t v : mss) EXPECT_EQ(r.ms(), v);
    for (const auto& [v, d] : dds) EXPECT_EQ(r.dd(d), v);
    for (const DwgHandleRef& h : handles) EXPECT_EQ(r.h(), h);
    for (int v : {0, 2, 6, 7}) EXPECT_EQ(r.threeB(), v);
    for (int t : {0, 255, 498, 499, 500, 0x1F0 + 255, 1000}) EXPECT_EQ(r.ot(), t);
    EXPECT_EQ(r.tv(), "Layer \x83\x65");
    for (DwgVersion ver : {DwgVersion::kR14, DwgVersion::kR2000}) {
        EXPECT_EQ(r.bt(ver), 0.0);
        EXPECT_EQ(r.bt(ver), 2.5);
        EXPECT_EQ(r.be(ver), (DwgPoint3{0, 0, 1}));
        EXPECT_EQ(r.be(ver), (DwgPoint3{0, 0.6, 0.8}));
    }
    EXPECT_EQ(r.rs(), 0xBEEF);
    EXPECT_EQ(r.rl(), 0xDEADBEEFu);
    EXPECT_EQ(r.rll(), 0x0123456789ABCDEFull);
    // Only the padding of the last byte may remain; more would mean a value was read too short.
    EXPECT_LT(r.bitsLeft(), 8u);
}

// Raw values and appended runs at every bit offset: laid out as their
// bytes one by one, lowest first (raw values) or in order (runs), and read
// back so from any offset.
TEST(DwgBits, RawValuesAndRunsAtEveryOffsetAreTheirBytesInOrder)
{
    const uint64_t value = 0x0123456789ABCDEFull;
    std::string run;
    // The products wrap to a byte (k = 2 gives 0x141, kept as 0x41), so neighbours differ and a
    // swapped or shifted byte shows.
    for (int k = 0; k < 23; ++k) run += static_cast<char>(0x9D * k + 7);
    for (int offset = 0; offset < 8; ++offset) {
        // ref is built only from single bits and bytes, the plain layout that the wider writes of
        // w must match.
        DwgBitWriter w, ref;
        for (int k = 0; k < offset; ++k) {
            w.b(k & 1);
            ref.b(k & 1);
        }
        w.rs(static_cast<uint16_t>(value));
        w.rl(static_cast<uint32_t>(value));
        w.rll(value);
        for (int k = 0; k < 2; ++k) ref.rc(static_cast<uint8_t>(value >> (8 * k)));
        for (int k = 0; k < 4; ++k) ref.rc(static_cast<uint8_t>(value >> (8 * k)));
        for (int k = 0; k < 8; ++k) ref.rc(static_cast<uint8_t>(value >> (8 * k)));
        // A run of bytes and a few bits more.
        const size_t run_bits = run.size() * 8 - 3;
        w.appendBits(run, run_bits);
        for (size_t k = 0; k < run_bits; ++k) ref.b((static_cast<uint8_t>(run[k / 8]) >> (7 - k % 8)) & 1);
        ASSERT_EQ(w.bitPos(), ref.bitPos()) << offset;
        EXPECT_EQ(w.data(), ref.data()) << offset;
        DwgBitReader r(reinterpret_cast<const uint8_t*>(w.data().data()), w.data().size(), "オブジェクト");
        r.seekBit(static_cast<size_t>(offset));
        EXPECT_EQ(r.rs(), static_cast<uint16_t>(value));
        EXPECT_EQ(r.rl(), static_cast<uint32_t>(value));
        EXPECT_EQ(r.rll(), value);
        for (size_t k = 0; k < run.size() - 1; ++k) EXPECT_EQ(r.rc(), static_cast<uint8_t>(run[k])) << offset << " " << k;
        // The five bits that were appended of the last byte, hence the shift by 3.
        EXPECT_EQ(r.bits(5), static_cast<uint8_t>(run.back()) >> 3);
        // What is left is padding: at offset 0 the 293 bits written fill 37 bytes with 3 to spare,
        // at offset 3 they fill them exactly.
        EXPECT_EQ(r.bitsLeft(), w.data().size() * 8 - w.bitPos());
    }
}

TEST(DwgBits, DefaultDoubleUsesTheShortCodes)
{
    // Equal to the default: two bits; the same upper half: 2 + 32 bits.
    DwgBitWriter same;
    same.dd(10.0, 10.0);
    EXPECT_EQ(same.bitPos(), 2u);
    DwgBitWriter near;
    double a = 10.0, b;
    uint64_t u;
    std::memcpy(&u, &a, 8);
    // Flipping this bit leaves the upper 32 bits equal to the default's, which is what allows the
    // 34-bit form.
    u ^= 1;  // the lowest mantissa bit
    std::memcpy(&b, &u, 8);
    near.dd(b, a);
    EXPECT_EQ(near.bitPos(), 34u);
    DwgBitWriter far;
    // The signs differ, so the topmost byte does too and the whole double follows the code: 2 + 64
    // bits.
    far.dd(-3.0, 10.0);
    EXPECT_EQ(far.bitPos(), 66u);
}

TEST(DwgBits, RelativeHandlesCountFromTheirObject)
{
    // Codes 6 and 8 mean the next and the previous handle and need no value; 0xA and 0xC add and
    // subtract theirs, and code 4 ignores the object's own handle.
    EXPECT_EQ((DwgHandleRef{6, 0}).absolute(0x40), 0x41u);
    EXPECT_EQ((DwgHandleRef{8, 0}).absolute(0x40), 0x3Fu);
    EXPECT_EQ((DwgHandleRef{0xA, 5}).absolute(0x40), 0x45u);
    EXPECT_EQ((DwgHandleRef{0xC, 5}).absolute(0x40), 0x3Bu);
    EXPECT_EQ((DwgHandleRef{4, 0x99}).absolute(0x40), 0x99u);
}

TEST(DwgBits, AValueCutByTheEndIsRefusedWithItsPart)
{
    const std::vector<uint8_t> cases[] = {
        {0x00},                    // BS with its RS missing
        {0x80 | 0x7F},             // MC whose continuation is missing
        {0x58, 0x01},              // handle of eight bytes, one there
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        DwgBitReader r(cases[i].data(), cases[i].size(), "ヘッダー変数");
        try {
            if (i == 0) r.bs();
            if (i == 1) r.mc();
            if (i == 2) r.h();
            // Reached only if the read returned instead of throwing.
            ADD_FAILURE() << i;
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eBadDwgFile);
            EXPECT_NE(std::string(e.what()).find("ヘッダー変数"), std::string::npos) << e.what();
        }
    }
    // A text longer than what is left.
    DwgBitWriter w;
    // The count takes 2 + 8 bits and the letter 8 more, so the text claims 200 characters with 14
    // bits left in the three bytes.
    w.bs(200);
    w.rc('a');
    DwgBitReader r(reinterpret_cast<const uint8_t*>(w.data().data()), w.data().size(), "クラス");
    EXPECT_THROW(r.tv(), OdError);
    // A limit inside the bytes stops reads there.
    const std::vector<uint8_t> bytes = {0xFF, 0xFF};
    DwgBitReader lim(bytes.data(), bytes.size(), "オブジェクト");
    // The limit falls inside the second byte: rc and one bit use up the nine bits, and the next
    // bit is refused although the buffer still holds seven.
    lim.limitBits(9);
    EXPECT_EQ(lim.rc(), 0xFF);
    EXPECT_EQ(lim.b(), 1);
    EXPECT_THROW(lim.b(), OdError);
}

// The check value taken eight bytes a step is the one of the bit-by-bit
// rule for every length (the tail under eight bytes too), every start and
// seed, and a value carried from one piece into the next.
TEST(DwgChecks, CheckValueOfLongRunsIsTheBitwiseOne)
{
    // The reference: each byte enters at the low end and is shifted out to the right one bit at a
    // time.
    auto bitwise = [](const uint8_t* p, size_t n, uint16_t seed) {
        unsigned crc = seed;
        for (size_t i = 0; i < n; ++i) {
            crc ^= p[i];
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        return static_cast<uint16_t>(crc);
    };
    std::vector<uint8_t> bytes(300);
    // A fixed start makes the same bytes on each run; they are taken from the higher bits because
    // the low bits of such a generator repeat after few steps.
    uint32_t x = 0x12345678;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 23);
    }
    // Nine starts cover each alignment to eight bytes. Lengths go one by one up to 40, then by 37,
    // which is odd and so keeps changing the tail's length; length 0 must give back the seed.
    for (const uint16_t seed : {uint16_t{0}, kDwgCrcSeed, uint16_t{0xFFFF}})
        for (size_t start = 0; start < 9; ++start)
            for (size_t n = 0; start + n <= bytes.size(); n += (n < 40 ? 1 : 37))
                ASSERT_EQ(dwgCrc16(bytes.data() + start, n, seed), bitwise(bytes.data() + start, n, seed))
                    << "start " << start << " length " << n << " seed " << seed;
    const uint16_t whole = dwgCrc16(bytes.data(), bytes.size(), kDwgCrcSeed);
    // 13 is no multiple of eight, so the first piece ends in a tail before its value seeds the
    // second.
    EXPECT_EQ(dwgCrc16(bytes.data() + 13, bytes.size() - 13, dwgCrc16(bytes.data(), 13, kDwgCrcSeed)), whole);
}

TEST(DwgChecks, CheckValuesOfTheFormatNotes)
{
    EXPECT_EQ(dwgCrc16("123456789", 9, 0), 0xBB3D);
    EXPECT_EQ(dwgCrc16("123456789", 9, 0xC0C1), 0x7E6C);
    const uint8_t empty_page[] = {0x00, 0x02};
    EXPECT_EQ(dwgCrc16(empty_page, 2, kDwgCrcSeed), 0x01D0);
    // Each end marker is the complement of its start.
    const std::pair<DwgSentinel, DwgSentinel> pairs[] = {{DwgSentinel::kPreviewBegin, DwgSentinel::kPreviewEnd},
                                                         {DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd},
                                                         {DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd},
                                                         {DwgSentinel::kSecondHeaderBegin, DwgSentinel::kSecondHeaderEnd}};
    for (const auto& [b, e] : pairs)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<uint8_t>(~dwgSentinel(b)[i]), dwgSentinel(e)[i]);
}

TEST(DwgBits, ValuesReadTheSameFarFromTheEndAsAtIt)
{
    // Each value at each of the eight bit offsets: read from the stream cut
    // right after it (byte by byte at the end) and from the same stream
    // with room after it (whole words at once).
    for (int offset = 0; offset < 8; ++offset) {
        DwgBitWriter w;
        for (int k = 0; k < offset; ++k) w.b(k & 1);
        // Ten bits move the following values two bits on from the offset.
        w.bits(0x2D5u, 10);
        w.rs(0xBEEF);
        w.rl(0x89ABCDEFu);
        w.rll(0x0123456789ABCDEFull);
        // Neither 0 nor 1, so the short codes do not apply and the raw eight bytes are read.
        w.bd(-1234.5678);
        w.bits(0x7FFFFFFFu, 31);
        w.rc(0xA5);
        const std::vector<uint8_t> cut = dwg_bits_test_of(w);
        std::vector<uint8_t> roomy = cut;
        // The room is filled with ones, so a bit taken from beyond a value would change the
        // result.
        roomy.resize(cut.size() + 16, 0xFF);
        // The cast gives both pointers one type, which the braced list needs.
        for (const std::vector<uint8_t>* bytes : {&cut, static_cast<const std::vector<uint8_t>*>(&roomy)}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << (bytes == &cut ? " cut" : " roomy"));
            DwgBitReader r = dwg_bits_test_reader(*bytes);
            for (int k = 0; k < offset; ++k) EXPECT_EQ(r.b(), k & 1);
            EXPECT_EQ(r.bits(10), 0x2D5);
            EXPECT_EQ(r.rs(), 0xBEEF);
            EXPECT_EQ(r.rl(), 0x89ABCDEFu);
            EXPECT_EQ(r.rll(), 0x0123456789ABCDEFull);
            EXPECT_EQ(r.bd(), -1234.5678);
            EXPECT_EQ(r.bits(31), 0x7FFFFFFF);
            EXPECT_EQ(r.rc(), 0xA5);
            if (bytes == &cut) {
                // Fewer than eight padding bits remain, so one more than that is still a valid
                // count and only the end can refuse it; the roomy stream would supply it.
                EXPECT_THROW(r.bits(static_cast<int>(r.bitsLeft()) + 1), OdError);
            }
        }
    }
}
