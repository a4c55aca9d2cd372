/*
 * Tests the R2004 container from its smallest parts upward: the checksums and header cipher, then
 * the compressed streams, then whole files. The container tests build a small set of sections,
 * write it to bytes and read it back, or damage those bytes and look at the refusal's text. To
 * damage a field behind a checksum, a test changes it in place and then has the checksum made
 * right again, so that the reader gets as far as the field itself. The last test reads sample
 * files from disk in place of built ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/r2004/r2004_checks.h"
#include "engine/exchange/dwg/r2004/r2004_compress.h"
#include "engine/exchange/dwg/r2004/r2004_container.h"
#include "engine/exchange/od_error.h"

namespace {

// The output limit is 1 MiB unless a test gives its own, which is how the limit itself is tested.
// The label is passed for the decompressor's messages.
std::string r2004_test_inflate(const std::string& in, size_t max_out = 1 << 20)
{
    std::string out;
    // Whatever the decompressor refuses comes out of here as an exception;
    // r2004_test_inflate_refusal turns it into text.
    r2004Decompress(reinterpret_cast<const uint8_t*>(in.data()), in.size(), max_out, out, "テスト");
    return out;
}

// The refusal's reason, or "" when the stream decompresses.
std::string r2004_test_inflate_refusal(const std::string& in, size_t max_out = 1 << 20)
{
    try {
        r2004_test_inflate(in, max_out);
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eBadDwgFile);
        return e.what();
    }
    return "";
}

// Takes ints so that opcodes above 0x7F and letters mix in one list without narrowing errors. Zero
// bytes are kept, which a plain string literal would cut off.
std::string r2004_test_bytes(std::initializer_list<int> v)
{
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

// Reads four bytes, lowest first: 3B 00 63 41 gives 0x4163003B. The cast to uint8_t keeps a byte
// of 0x80 or more from being sign-extended over the bytes already gathered. The caller sees to it
// that at + 3 is inside the string.
uint32_t r2004_test_rl(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[at + k]);
    return v;
}

// Overwrites four bytes in place, lowest first, so the string keeps its length and later offsets
// stay true.
void r2004_test_set_rl(std::string& b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k));
}

// The generator's seed is fixed, so every call gives the same sections and two files written from
// them can be compared. Tests use the order by index: 0 nameless and empty, 1 header, 2 classes, 3
// objects, 4 preview.
R2004Container r2004_test_container()
{
    R2004Container c;
    std::mt19937 rng(7);
    R2004Section empty;
    empty.max_page = 0x7400;
    c.sections.push_back(empty);
    const char* names[] = {"AcDb:Header", "AcDb:Classes", "AcDb:AcDbObjects"};
    // The objects take 59469 bytes, two full pages of 0x7400 and 77 bytes on a third. The tests
    // that change a second page entry need a section of more than one page.
    const size_t sizes[] = {300, 3, 0x7400 * 2 + 77};
    for (int k = 0; k < 3; ++k) {
        R2004Section s;
        s.name = names[k];
        s.id = static_cast<uint32_t>(k + 1);
        for (size_t i = 0; i < sizes[k]; ++i) s.data += static_cast<char>(rng() & 0xFF);
        c.sections.push_back(s);
    }
    R2004Section preview;
    preview.name = "AcDb:Preview";
    preview.id = 10;
    // The one section stored as it is, so a test can find its text at an offset in the file.
    preview.compressed = false;
    preview.max_page = 0x40;
    preview.data = "preview";
    c.sections.push_back(preview);
    return c;
}

// Gives "" when the file is accepted, so a test for a refusal checks that the text is not empty or
// holds a given phrase.
std::string r2004_test_refusal(const std::string& file)
{
    try {
        r2004ReadContainer(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    } catch (const OdError& e) {
        return e.what();
    }
    return "";
}

// The hidden header of a file, shown.
std::string r2004_test_hidden(const std::string& file)
{
    std::string h = file.substr(0x80, 0x6C);
    r2004HeaderCipher(reinterpret_cast<uint8_t*>(h.data()), h.size());
    return h;
}

// Takes the header in its shown form, by value, since it is sealed and hidden again here. Both
// copies in the file are replaced, so they go on agreeing.
void r2004_test_set_hidden(std::string& file, std::string h)
{
    // The CRC covers all 0x6C bytes, its own field among them, counted as zero. The field must be
    // cleared before the sum and filled before the cipher runs; another order gives a header that
    // fails its check.
    r2004_test_set_rl(h, 0x68, 0);
    r2004_test_set_rl(h, 0x68, r2004Crc32(h.data(), h.size()));
    // The same call hides and shows, because the cipher is an exclusive or with a key stream;
    // r2004_test_hidden uses it the other way.
    r2004HeaderCipher(reinterpret_cast<uint8_t*>(h.data()), h.size());
    file.replace(0x80, h.size(), h);
    file.replace(file.size() - h.size(), h.size(), h);  // and its copy at the end
}

// Makes a system page's checksum right again after its bytes changed.
void r2004_test_reseal(std::string& file, size_t at)
{
    std::string head = file.substr(at, 20);
    r2004_test_set_rl(head, 16, 0);
    // The sum runs over the 20-byte page header with its checksum field zero, and the result is
    // the start value for the bytes that follow. Their count is read from the file at offset 8, so
    // a test that changes that word also changes what is summed.
    const uint32_t sum = r2004PageChecksum(r2004PageChecksum(0, head.data(), 20), file.data() + at + 20,
                                           r2004_test_rl(file, at + 8));
    r2004_test_set_rl(file, at + 16, sum);
}

// A file that cannot be opened gives "", which the callers take as missing. Binary mode keeps
// line-end conversion from altering the bytes.
std::string r2004_test_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The expected values fix the algorithms themselves. A round trip alone would not notice an error
// made alike in writing and reading.
TEST(DwgR2004Checks, TheCheckValuesMatchTheirKnownVectors)
{
    EXPECT_EQ(r2004Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(r2004PageChecksum(1, "123456789", 9), 0x091E01DEu);
    EXPECT_EQ(r2004PageChecksum(0, "123456789", 9), 0x091501DDu);
    // Longer than one round of the sum (the remainders taken on the way).
    const std::string big(100000, '\xFF');
    // The plain form of the sum, with a remainder after every byte, is the measure for the faster
    // one.
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char b : big) {
        s1 = (s1 + b) % 0xFFF1;
        s2 = (s2 + s1) % 0xFFF1;
    }
    EXPECT_EQ(r2004PageChecksum(1, big.data(), big.size()), (s2 << 16) | s1);
    // A start value read from a file may hold halves of 0xFFF1 or more, and a
    // page may hold no bytes: the sum stays what it has always been.
    EXPECT_EQ(r2004PageChecksum(0xFFFFFFFFu, "\x01", 1), 0x001D000Fu);
    // The halves 0xFFF3 and 0xFFF5 reduce to 2 and 4. Adding 97, 98 and 99 takes the low half to
    // 99, 197, 296 and the high half to 103, 300, 596, which is 0x0254 and 0x0128.
    EXPECT_EQ(r2004PageChecksum(0xFFF5FFF3u, "abc", 3), 0x02540128u);
    EXPECT_EQ(r2004PageChecksum(0xFFFFFFFFu, std::string(40, 'x').data(), 40), 0x82AD12CEu);
    // With no bytes the start value comes back as it was, not reduced: 0xFFFFFFFF and not
    // 0x000E000E. A null pointer is allowed when the length is zero.
    EXPECT_EQ(r2004PageChecksum(0xFFFFFFFFu, nullptr, 0), 0xFFFFFFFFu);
    EXPECT_EQ(r2004Crc32(nullptr, 0), 0u);
    uint8_t key[16] = {};
    r2004HeaderCipher(key, sizeof key);
    const uint8_t first[16] = {0x29, 0x23, 0xBE, 0x84, 0xE1, 0x6C, 0xD6, 0xAE, 0x52, 0x90, 0x49, 0xF1, 0xF1, 0xBB, 0xE9, 0xEB};
    EXPECT_EQ(std::memcmp(key, first, 16), 0);
    uint8_t sig[12];
    // Eleven letters and the closing zero make the twelve bytes. The key stream starts afresh at
    // each call, which lets separate calls hide and show the same header.
    std::memcpy(sig, "AcFssFcAJMB", 12);
    r2004HeaderCipher(sig, sizeof sig);
    const uint8_t hidden[12] = {0x68, 0x40, 0xF8, 0xF7, 0x92, 0x2A, 0xB5, 0xEF, 0x18, 0xDD, 0x0B, 0xF1};
    EXPECT_EQ(std::memcmp(sig, hidden, 12), 0);
    // The mask depends on the page's offset in the file, so the same page header has other bytes
    // at another place.
    EXPECT_EQ(r2004PageMask(0x100), 0x4164536Bu ^ 0x100u);
}

TEST(DwgR2004Compression, EachOpcodeDecompressesAsItsFormSays)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The length 278 is what the bytes 00 00 05 say: 15 for the opcode, 255 for the zero, 5 for
    // the last byte, and 3 that every literal run adds.
    std::string long_run(278, 'q');
    // Byte 0x11 ends each stream. For a short match, 0x4C gives length 4 - 1 = 3 and, with the
    // next byte 0, distance 3 + 1 = 4; its low two bits count the literals that follow, one for
    // 0x4D. For a middle match, 0x22 gives length 2 + 2 = 4, and 0x04 shifted right by two gives
    // distance 1 + 1 = 2. The extended one has length 255 + 2 + 31 + 2 = 290 at distance 1, so it
    // repeats the D.
    const Case cases[] = {
        {"a literal run", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x11}), "ABCD"},
        {"a long literal run", r2004_test_bytes({0x00, 0x00, 0x05}) + long_run + "\x11", long_run},
        {"a short match", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x4C, 0x00, 0x11}), "ABCDABC"},
        {"a short match with one literal", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x4D, 0x00, 'X', 0x11}), "ABCDABCX"},
        {"an overlapping match", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x7C, 0x00, 0x11}), "ABCDABCDAB"},
        {"a match and a literal run", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x4C, 0x00, 0x02, 'V', 'W', 'X', 'Y', 'Z', 0x11}),
         "ABCDABCVWXYZ"},
        {"a middle match", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x22, 0x04, 0x00, 0x11}), "ABCDCDCD"},
        {"a middle match with three literals", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x22, 0x07, 0x00, 'x', 'y', 'z', 0x11}),
         "ABCDCDCDxyz"},
        {"a middle match of extended length", r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x20, 0x00, 0x02, 0x00, 0x00, 0x11}),
         "ABCD" + std::string(290, 'D')},
    };
    for (const Case& c : cases) {
        // Names the failing case in the report, as the streams themselves say little.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r2004_test_inflate(c.in), c.out);
    }
    // The far matches reach 0x4000 bytes and more back.
    std::string far;
    for (int k = 0; k < 0x4000; ++k) far += static_cast<char>('a' + k % 23);
    std::string lead = r2004_test_bytes({0x00});
    // A long run's opcode and its fixed part stand for 18 bytes; the rest is 16366 here. Each zero
    // byte adds 255, so 64 zeros and a last byte of 46 follow.
    size_t rest = far.size() - 18;
    // The test is > and not >=, so the last byte is never zero. A zero there would be taken as one
    // more step of 255, and the length would run on into the literals.
    while (rest > 0xFF) {
        lead += '\0';
        rest -= 0xFF;
    }
    lead += static_cast<char>(rest);
    // With distance bytes of zero the match reaches exactly 0x4000 back, to the first byte of the
    // output. Opcode 0x12 gives length 2 + 2 = 4.
    EXPECT_EQ(r2004_test_inflate(lead + far + r2004_test_bytes({0x12, 0x00, 0x00, 0x11})), far + far.substr(0, 4));
    // Opcode 0x10 has no length of its own and takes it from the next byte: 3 + 7 + 2 = 12.
    EXPECT_EQ(r2004_test_inflate(lead + far + r2004_test_bytes({0x10, 0x03, 0x00, 0x00, 0x11})), far + far.substr(0, 12));
    // Bit 3 of the opcode adds 0x8000 to the distance.
    std::string farther = far + far + far;
    std::string lead3 = r2004_test_bytes({0x00});
    rest = farther.size() - 18;
    while (rest > 0xFF) {
        lead3 += '\0';
        rest -= 0xFF;
    }
    lead3 += static_cast<char>(rest);
    EXPECT_EQ(r2004_test_inflate(lead3 + farther + r2004_test_bytes({0x1A, 0x00, 0x00, 0x11})),
              farther + farther.substr(farther.size() - 0x8000, 4));
}

TEST(DwgR2004Compression, BadStreamsAreRefusedCleanly)
{
    // A reference before the start.
    EXPECT_NE(r2004_test_inflate_refusal(r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x4C, 0x05, 0x11})).find("始まりより前"),
              std::string::npos);
    // Nothing has been written yet, so any distance at all is too far.
    EXPECT_NE(r2004_test_inflate_refusal(r2004_test_bytes({0x12, 0x00, 0x00, 0x11})).find("始まりより前"), std::string::npos);
    // Cut short, and without its end.
    EXPECT_NE(r2004_test_inflate_refusal(r2004_test_bytes({0x01, 'A', 'B'})).find("途中で切れています"), std::string::npos);
    // The literals are whole here, but the end byte 0x11 is not there, and input running out does
    // not count as an end.
    EXPECT_NE(r2004_test_inflate_refusal(r2004_test_bytes({0x01, 'A', 'B', 'C', 'D'})).find("途中で切れています"), std::string::npos);
    // The zeros go on extending the length and the input ends before a byte that closes it.
    EXPECT_FALSE(r2004_test_inflate_refusal(r2004_test_bytes({0x20, 0x00, 0x00, 0x00})).empty());
    // A match longer than the page: the output stops at the page's size.
    std::string huge = r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x20});
    // Three zeros and 0xFF make a length of 765 + 255 + 31 + 2 = 1053, which with the four
    // literals passes the limit of 1000.
    huge += std::string(3, '\0');
    huge += r2004_test_bytes({0xFF, 0x00, 0x00, 0x11});
    EXPECT_NE(r2004_test_inflate_refusal(huge, 1000).find("区画の大きさを超えています"), std::string::npos);
    // The limit holds for literal runs as well as for matches: four bytes do not fit in three.
    EXPECT_NE(r2004_test_inflate_refusal(r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x11}), 3).find("区画の大きさ"),
              std::string::npos);
    // A literal-run opcode where a match must come.
    EXPECT_FALSE(r2004_test_inflate_refusal(r2004_test_bytes({0x01, 'A', 'B', 'C', 'D', 0x4D, 0x00, 'X', 0x02, 0x11})).empty());
}

TEST(DwgR2004Compression, CompressedStreamsRoundTripAnyData)
{
    std::mt19937 rng(18);
    // Returns the packed size so that the callers can also check how well the data was compressed.
    auto check = [](const std::string& data) {
        const std::string packed = r2004Compress(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        std::string back = r2004_test_inflate(packed, 1 << 20);
        // The shortest literal run is four bytes, so shorter data comes back padded. Cutting the
        // padding off still leaves the real bytes to be compared.
        if (!data.empty() && data.size() < 4) back.resize(data.size());
        EXPECT_EQ(back, data) << data.size();
        return packed.size();
    };
    // Random bytes, runs of one byte, a repeated phrase, short repeats
    // near and far, at every length near the forms' limits.
    for (size_t n : {0u, 1u, 5u, 8u, 9u, 17u, 18u, 19u, 40u, 300u, 1025u, 0x4001u, 0x7400u}) {
        SCOPED_TRACE(n);
        std::string random, same(n, 'z'), phrase, mixed;
        for (size_t k = 0; k < n; ++k) random += static_cast<char>(rng() & 0xFF);
        for (size_t k = 0; k < n; ++k) phrase += "AcDbLayerTableRecord "[k % 21];
        // About one byte in three is new; the others are picked from random at steps of seven,
        // with the low bit turned at odd places. This gives broken, irregular repeats.
        for (size_t k = 0; k < n; ++k) mixed += static_cast<char>(rng() % 3 == 0 ? rng() & 0xFF : random[(k * 7) % n] ^ (k & 1));
        check(random);
        const size_t s = check(same);
        // Below 300 bytes the opcodes and first literals weigh too much for a fixed ratio to hold.
        if (n >= 300) { EXPECT_LT(s, n / 10); }
        const size_t p = check(phrase);
        if (n >= 300) { EXPECT_LT(p, n / 4); }
        check(mixed);
    }
    // Matches of every length up to well past the extension, every
    // distance class, and literal tails of zero to five bytes.
    for (size_t len = 3; len < 320; len += 7)
        for (size_t dist : {1u, 2u, 4u, 5u, 0x3FFu, 0x400u, 0x401u, 0x3FFFu, 0x4000u})
            for (size_t tail = 0; tail <= 5; ++tail) {
                std::string d;
                // The four bytes beyond dist let the match start after the shortest literal run
                // even at distance 1.
                for (size_t k = 0; k < dist + 4; ++k) d += static_cast<char>(rng() & 0xFF);
                const std::string copy = d.substr(d.size() - dist, std::min(len, dist));
                // Each byte is taken from the string as it grows, so when len is greater than dist
                // the copy overlaps itself: at distance 2 the last two bytes repeat in turn.
                for (size_t k = 0; k < len; ++k) d += d[d.size() - dist];
                for (size_t k = 0; k < tail; ++k) d += static_cast<char>(rng() & 0xFF);
                check(d);
            }
}

TEST(DwgR2004Compression, LiteralRunsRoundTripAnyData)
{
    std::mt19937 rng(2004);
    // The lengths lie on both sides of each step in the run's coding: 18 fits the short opcode, 19
    // needs a length byte, 273 = 18 + 255 is the most one such byte holds, and 274 and 529 each
    // need one zero more.
    for (size_t n : {0u, 1u, 3u, 4u, 18u, 19u, 272u, 273u, 274u, 529u, 0x7400u, 100000u}) {
        SCOPED_TRACE(n);
        std::string data;
        for (size_t k = 0; k < n; ++k) data += static_cast<char>(rng() & 0xFF);
        const std::string packed = r2004CompressLiterals(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        std::string back = r2004_test_inflate(packed, 1 << 20);
        // Fewer than four bytes are padded to the shortest run.
        if (n > 0 && n < 4) back.resize(n);
        EXPECT_EQ(back, data);
    }
}

TEST(DwgR2004Container, SectionsRoundTripThroughThePagedFile)
{
    const R2004Container c = r2004_test_container();
    const std::string file = r2004WriteContainer(c);
    ASSERT_EQ(file.substr(0, 6), "AC1018");
    const R2004Container back = r2004ReadContainer(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    // Stops the test here if the counts differ, as the loop indexes both lists by the same number.
    ASSERT_EQ(back.sections.size(), c.sections.size());
    for (size_t k = 0; k < c.sections.size(); ++k) {
        SCOPED_TRACE(c.sections[k].name);
        EXPECT_EQ(back.sections[k].name, c.sections[k].name);
        EXPECT_EQ(back.sections[k].id, c.sections[k].id);
        EXPECT_EQ(back.sections[k].data, c.sections[k].data);
        EXPECT_EQ(back.sections[k].compressed, c.sections[k].compressed);
    }
    // The trailing copy of the hidden header ends the file.
    EXPECT_EQ(file.substr(file.size() - 0x6C), file.substr(0x80, 0x6C));
    // The word at 0x34 of the hidden header is the offset of its second copy.
    EXPECT_EQ(r2004_test_rl(r2004_test_hidden(file), 0x34), file.size() - 0x6C);
    // The preview's offset points at its data.
    EXPECT_EQ(file.substr(r2004_test_rl(file, 0x0D), 7), "preview");
    // Writing what was read gives the same bytes, so reading must keep every setting that writing
    // uses, page sizes included.
    EXPECT_EQ(r2004WriteContainer(back), file);
}

TEST(DwgR2004Container, AFlippedBitInTheHeaderTheMapsOrADataPageIsRefused)
{
    const std::string file = r2004WriteContainer(r2004_test_container());
    const std::string h = r2004_test_hidden(file);
    // The page map's offset is counted from 0x100, where the pages begin, and not from the start
    // of the file.
    const size_t pm_at = r2004_test_rl(h, 0x54) + 0x100;
    // The length 4 is needed because the tag holds a zero byte; without it only the first byte
    // would be searched for.
    const size_t sm_at = file.find(std::string("\x3B\x00\x63\x41", 4));
    // Also catches a tag that was not found, since npos is greater than any offset.
    ASSERT_LT(sm_at, pm_at);
    struct Case {
        size_t at;
        const char* why;
    };
    // The places past a page's own header (20 bytes for a map, 32 for a data page) test the data's
    // checksum; 0x100 + 9 lies within the first data page's masked header. The first case changes
    // only the leading copy of the hidden header, and the good copy at the end does not save the
    // file.
    const Case cases[] = {
        {0x80 + 0x30, "ファイルヘッダー の検査値が合いません"},
        {0x80 + 0x02, "ファイルヘッダー の印がありません"},
        {pm_at + 30, "ページマップ の検査値が合いません"},
        {sm_at + 40, "セクションマップ の検査値が合いません"},
        {0x100 + 32 + 9, "AcDb:Header の検査値が合いません"},
        {0x100 + 9, "AcDb:Header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string bad = file;
        bad[c.at] = static_cast<char>(bad[c.at] ^ 0x04);
        EXPECT_NE(r2004_test_refusal(bad).find(c.why), std::string::npos) << r2004_test_refusal(bad);
    }
}

TEST(DwgR2004Container, BadMapsAndSizesAreRefusedCleanly)
{
    const std::string file = r2004WriteContainer(r2004_test_container());
    const std::string h = r2004_test_hidden(file);
    const size_t sm_at = file.find(std::string("\x3B\x00\x63\x41", 4));
    {
        // The page map outside the file.
        std::string bad = file;
        std::string hh = h;
        // With 0x100 added this is 0x80000000, far past the end of the file. The header is sealed
        // again, so the refusal comes from the offset and not from the CRC.
        r2004_test_set_rl(hh, 0x54, 0x7FFFFF00);
        r2004_test_set_hidden(bad, hh);
        EXPECT_NE(r2004_test_refusal(bad).find("ページマップ が途中で切れています"), std::string::npos) << r2004_test_refusal(bad);
    }
    {
        // The section map's page is the page map itself (a loop).
        std::string bad = file;
        std::string hh = h;
        // The page map's own number, from 0x50, is put where the section map's page number
        // belongs.
        r2004_test_set_rl(hh, 0x5C, r2004_test_rl(h, 0x50));
        r2004_test_set_hidden(bad, hh);
        EXPECT_FALSE(r2004_test_refusal(bad).empty());
    }
    // Entries of the section map: the name sits 32 bytes after the size.
    const size_t objects = file.find("AcDb:AcDbObjects", sm_at) - 32;
    {
        // 4 GB announced for a section of a few pages.
        std::string bad = file;
        // The entry starts with the section's size. Changing it in place works because the map's
        // entries stand in the file as literal bytes; if they were packed as matches, these
        // offsets would no longer hold.
        r2004_test_set_rl(bad, objects, 0xFFFFFFF0u);
        r2004_test_reseal(bad, sm_at);
        EXPECT_NE(r2004_test_refusal(bad).find("AcDb:AcDbObjects の大きさが正しくありません"), std::string::npos)
            << r2004_test_refusal(bad);
    }
    {
        // A page listed twice (the objects' second page is its first).
        std::string bad = file;
        // The page list starts 96 bytes into the entry, after 32 bytes of numbers and 64 of name.
        // Each page takes 16 bytes and begins with its page number, so the second one is at
        // first_page + 16.
        const size_t first_page = objects + 96;
        r2004_test_set_rl(bad, first_page + 16, r2004_test_rl(file, first_page));
        r2004_test_reseal(bad, sm_at);
        EXPECT_NE(r2004_test_refusal(bad).find("二度使われています"), std::string::npos) << r2004_test_refusal(bad);
    }
    {
        // A page the page map does not hold.
        std::string bad = file;
        r2004_test_set_rl(bad, objects + 96, 999);
        r2004_test_reseal(bad, sm_at);
        EXPECT_NE(r2004_test_refusal(bad).find("ページマップにありません"), std::string::npos) << r2004_test_refusal(bad);
    }
    {
        // The page map announcing 4 GB for its few bytes.
        std::string bad = file;
        const size_t pm_at = r2004_test_rl(h, 0x54) + 0x100;
        // The word at 4 is the decompressed size. The packed size at 8 stays as it was, so
        // resealing still sums the right bytes.
        r2004_test_set_rl(bad, pm_at + 4, 0xFFFFFFF0u);
        r2004_test_reseal(bad, pm_at);
        EXPECT_NE(r2004_test_refusal(bad).find("ページマップ の大きさが正しくありません"), std::string::npos) << r2004_test_refusal(bad);
    }
    {
        // A protected file: by its header's flags, its security section or
        // a section that says it is encrypted.
        std::string bad = file;
        // This byte is in the plain header, outside the hidden header's CRC, so nothing needs to
        // be sealed again.
        bad[0x18] = 1;
        EXPECT_NE(r2004_test_refusal(bad).find("パスワードで保護された DWG ファイルは開けません。"), std::string::npos);
        R2004Container c = r2004_test_container();
        // The name alone is enough for the refusal; the section's encrypted field is still 0.
        c.sections[1].name = "AcDb:Security";
        EXPECT_EQ(r2004_test_refusal(r2004WriteContainer(c)), "パスワードで保護された DWG ファイルは開けません。");
        c = r2004_test_container();
        c.sections[2].encrypted = 1;
        EXPECT_EQ(r2004_test_refusal(r2004WriteContainer(c)), "パスワードで保護された DWG ファイルは開けません。");
    }
    // Cut anywhere.
    for (size_t n = 0; n < file.size(); n += n < 0x200 ? 7 : 331) EXPECT_FALSE(r2004_test_refusal(file.substr(0, n)).empty()) << n;
}

// A section the drawing is not in that says it is encrypted (LibreDWG
// marks its file dependencies and application notes so) or that does not
// read (LibreDWG's preview on one page larger than any page may be) is
// passed over; the same in a section of the drawing is refused.
TEST(DwgR2004Container, ASectionOutsideTheDrawingThatDoesNotReadIsPassedOver)
{
    auto names = [](const R2004Container& c) {
        std::vector<std::string> out;
        for (const R2004Section& s : c.sections) out.push_back(s.name);
        return out;
    };
    // All sections but the preview, in their order: the rest must not be lost or moved when one is
    // passed over.
    const std::vector<std::string> drawing = {"", "AcDb:Header", "AcDb:Classes", "AcDb:AcDbObjects"};
    // Fault 0 marks the section as encrypted, fault 1 gives it a page size too large to be read.
    for (int fault = 0; fault < 2; ++fault) {
        SCOPED_TRACE(fault);
        R2004Container c = r2004_test_container();
        ASSERT_EQ(c.sections[4].name, "AcDb:Preview");
        if (fault == 0) c.sections[4].encrypted = 1;
        else c.sections[4].max_page = 0x200000;
        const std::string file = r2004WriteContainer(c);
        const R2004Container back = r2004ReadContainer(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        EXPECT_EQ(names(back), drawing);
        // Starts at 1 because section 0 is the empty one.
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(back.sections[k].data, c.sections[k].data) << k;
        // The same fault in the objects' section.
        c = r2004_test_container();
        if (fault == 0) c.sections[3].encrypted = 1;
        else c.sections[3].max_page = 0x200000;
        EXPECT_FALSE(r2004_test_refusal(r2004WriteContainer(c)).empty());
    }
    // A section listing the section map's page as its own (LibreDWG lists
    // its section map so, as a section without a name).
    const std::string file = r2004WriteContainer(r2004_test_container());
    const size_t sm_at = file.find(std::string("\x3B\x00\x63\x41", 4));
    const uint32_t section_map_page = r2004_test_rl(r2004_test_hidden(file), 0x5C);
    for (const char* name : {"AcDb:Preview", "AcDb:AcDbObjects"}) {
        SCOPED_TRACE(name);
        std::string odd = file;
        // The search starts at the section map so that it finds the entry's name. From there, 32
        // back and 96 on is the number of the section's first page.
        r2004_test_set_rl(odd, file.find(name, sm_at) - 32 + 96, section_map_page);
        r2004_test_reseal(odd, sm_at);
        if (std::string(name) == "AcDb:Preview") {
            const R2004Container back = r2004ReadContainer(reinterpret_cast<const uint8_t*>(odd.data()), odd.size());
            EXPECT_EQ(names(back), drawing);
        } else {
            EXPECT_FALSE(r2004_test_refusal(odd).empty());
        }
    }
}

TEST(DwgR2004Container, FilesOfAnotherProgramOpenWithEveryCheckMatching)
{
    // A folder counts as present when its SOURCES.txt is not empty. The loop does not stop at the
    // first one found, so if both are there the second is used.
    std::string folder;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"})
        if (!r2004_test_file(std::string(QV_SOURCE_DIR) + up + "/SOURCES.txt").empty()) folder = std::string(QV_SOURCE_DIR) + up;
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    for (const char* name : {"r2004_Line", "r2004_Leader"}) {
        SCOPED_TRACE(name);
        const std::string file = r2004_test_file(folder + "/" + name + ".dwg");
        if (file.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the shared samples lack " << name << ".dwg";
        const R2004Container c = r2004ReadContainer(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        const R2004Section* header = c.find("AcDb:Header");
        const R2004Section* objects = c.find("AcDb:AcDbObjects");
        // These pointers are used right below, and find gives null for a name that is not in the
        // file.
        ASSERT_TRUE(header && objects && c.find("AcDb:Classes") && c.find("AcDb:Handles"));
        EXPECT_EQ(header->data.substr(0, 4), std::string("\xCF\x7B\x1F\x23", 4));
        EXPECT_EQ(r2004_test_rl(objects->data, 0), 0x0DCAu);
        // Compressed again, each section decompresses to itself.
        for (const R2004Section& sec : c.sections) {
            const std::string packed = r2004Compress(reinterpret_cast<const uint8_t*>(sec.data.data()), sec.data.size());
            std::string back;
            // The limit allows four bytes more than the section, as very short data comes back
            // padded to the shortest run; the resize then cuts it to size.
            r2004Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), sec.data.size() + 4, back, "テスト");
            back.resize(sec.data.size());
            EXPECT_EQ(back, sec.data) << sec.name;
        }
        // Written again, the sections read back the same.
        const std::string again = r2004WriteContainer(c);
        const R2004Container back = r2004ReadContainer(reinterpret_cast<const uint8_t*>(again.data()), again.size());
        ASSERT_EQ(back.sections.size(), c.sections.size());
        for (size_t k = 0; k < c.sections.size(); ++k) EXPECT_EQ(back.sections[k].data, c.sections[k].data) << c.sections[k].name;
    }
}
