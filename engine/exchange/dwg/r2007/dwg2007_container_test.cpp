#include "engine/exchange/dwg/r2007/dwg2007_container.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2007/dwg2007_compress.h"
#include "engine/exchange/dwg/r2007/dwg2007_reed_solomon.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/od_error.h"

namespace {

// The R2007 drawing written by another CAD program, or "" without the samples.
std::string dwg2007_test_sample(const char* name)
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/dwg/", "/../../shared/samples/dwg/"}) {
        std::string bytes = DwgTestFileBytes(root + up + name);
        if (!bytes.empty()) return bytes;
    }
    return "";
}

// A code word of random data with its check bytes.
void dwg2007_test_word(uint8_t* word, std::mt19937& rng)
{
    for (int i = 0; i < 239; ++i) word[i] = static_cast<uint8_t>(rng());
    dwg2007RsEncodeWord(word, 16);
}

// Value of the word at 2^k, byte j the coefficient of x^j.
uint8_t dwg2007_test_eval(const uint8_t* word, int k)
{
    auto mul = [](unsigned a, unsigned b) {
        unsigned r = 0;
        while (b) {
            if (b & 1) r ^= a;
            a <<= 1;
            if (a & 0x100) a ^= 0x169;
            b >>= 1;
        }
        return r;
    };
    unsigned x = 1;
    for (int i = 0; i < k; ++i) x = mul(x, 2);
    unsigned v = 0;
    for (int j = 254; j >= 0; --j) v = mul(v, x) ^ word[j];
    return static_cast<uint8_t>(v);
}

}  // namespace

TEST(Dwg2007ReedSolomon, CodeWordsVanishAtTheSixteenRootsAndMatchTheGenerator)
{
    // The message x^0 alone: its check bytes are the generator's low terms.
    uint8_t word[255] = {};
    word[238] = 1;
    dwg2007RsEncodeWord(word, 16);
    const uint8_t generator[17] = {0x13, 0xE3, 0x23, 0xE5, 0x3B, 0x28, 0x53, 0xAB, 0x6C,
                                   0x41, 0xB1, 0xFE, 0xBB, 0xB8, 0x8A, 0x90, 0x01};
    // x^16 mod g = g - x^16, written highest degree first.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(word[239 + i], generator[15 - i]) << i;
    std::mt19937 rng(7);
    dwg2007_test_word(word, rng);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(dwg2007_test_eval(word, k), 0) << k;
    EXPECT_EQ(dwg2007RsDecodeWord(word), 0);
}

TEST(Dwg2007ReedSolomon, MendsUpToEightWrongBytesAndRefusesNine)
{
    std::mt19937 rng(2007);
    for (int errors = 1; errors <= 9; ++errors) {
        for (int trial = 0; trial < 40; ++trial) {
            uint8_t word[255];
            dwg2007_test_word(word, rng);
            uint8_t damaged[255];
            std::memcpy(damaged, word, sizeof word);
            std::vector<int> spots(255);
            for (int i = 0; i < 255; ++i) spots[i] = i;
            std::shuffle(spots.begin(), spots.end(), rng);
            for (int e = 0; e < errors; ++e) damaged[spots[e]] ^= static_cast<uint8_t>(1 + rng() % 255);
            uint8_t before[255];
            std::memcpy(before, damaged, sizeof damaged);
            const int mended = dwg2007RsDecodeWord(damaged);
            if (errors <= 8) {
                EXPECT_EQ(mended, errors);
                EXPECT_EQ(std::memcmp(damaged, word, sizeof word), 0);
            } else {
                EXPECT_EQ(mended, -1) << "trial " << trial;
                EXPECT_EQ(std::memcmp(damaged, before, sizeof word), 0);
            }
        }
    }
}

TEST(Dwg2007ReedSolomon, TheDataPageCodeMendsTwoWrongBytesAndRefusesThree)
{
    std::mt19937 rng(251);
    int refused_three = 0;
    for (int errors = 1; errors <= 3; ++errors) {
        for (int trial = 0; trial < 200; ++trial) {
            uint8_t word[255];
            for (int i = 0; i < 251; ++i) word[i] = static_cast<uint8_t>(rng());
            dwg2007RsEncodeWord(word, 4);
            uint8_t damaged[255];
            std::memcpy(damaged, word, sizeof word);
            for (int e = 0; e < errors; ++e) damaged[(trial * 7 + e * 85) % 255] ^= static_cast<uint8_t>(1 + e);
            const int mended = dwg2007RsDecodeWord(damaged, 4);
            if (errors <= 2) {
                ASSERT_EQ(mended, errors);
                ASSERT_EQ(std::memcmp(damaged, word, sizeof word), 0);
            } else {
                // Three errors are beyond the code: refused, or (rarely, as
                // for any such code) taken for another word; never the original.
                EXPECT_NE(std::memcmp(damaged, word, sizeof word), 0);
                refused_three += mended < 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(refused_three, 150);
}

TEST(Dwg2007ReedSolomon, InterleavedBlocksSpreadAndMendABurst)
{
    std::string data(3 * 239, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + 3);
    size_t words = 0;
    std::string block = dwg2007RsInterleave(data, 16, &words);
    ASSERT_EQ(words, 3u);
    ASSERT_EQ(block.size(), 3u * 255);
    // Byte j of word i sits at i + 3j.
    EXPECT_EQ(block[1 + 3 * 5], data[239 + 5]);
    // A burst of 24 bytes is 8 errors in each word: mended.
    for (int i = 100; i < 124; ++i) block[i] = static_cast<char>(~block[i]);
    EXPECT_EQ(dwg2007RsDeinterleave(reinterpret_cast<const uint8_t*>(block.data()), 3, 16, true, "test"), data);
    // One more byte wrong in a word: refused.
    block[124] = static_cast<char>(~block[124]);
    EXPECT_THROW(dwg2007RsDeinterleave(reinterpret_cast<const uint8_t*>(block.data()), 3, 16, true, "test"), OdError);
    // Without mending the data is taken as it stands.
    EXPECT_NE(dwg2007RsDeinterleave(reinterpret_cast<const uint8_t*>(block.data()), 3, 16, false, "test"), data);
}

TEST(Dwg2007Compress, RoundTripsTextsRunsAndNoise)
{
    std::mt19937 rng(21);
    std::vector<std::string> cases = {"", "a", "abcdefg", "abcdefgh", std::string(17, 'x'), std::string(100000, '\0')};
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "LINE " + std::to_string(i % 97) + " 壁 ";
    cases.push_back(text);
    std::string noise(70000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    cases.push_back(noise);
    std::string mixed;
    for (int i = 0; i < 2000; ++i) {
        // Runs and copies of every length and distance the codes carry.
        const size_t len = 1 + rng() % 300;
        if (mixed.size() > 10 && rng() % 2) {
            const size_t from = rng() % mixed.size();
            for (size_t k = 0; k < len; ++k) mixed.push_back(mixed[from + k]);
        } else {
            for (size_t k = 0; k < len; ++k) mixed.push_back(static_cast<char>(rng() % 4));
        }
    }
    cases.push_back(mixed);
    for (int n = 1; n <= 70; ++n) cases.push_back(noise.substr(0, n) + std::string(n, 'q') + noise.substr(0, n));
    for (const std::string& plain : cases) {
        const std::string packed = dwg2007Compress(plain);
        const std::string back = dwg2007Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(),
                                                   plain.size(), "test");
        ASSERT_EQ(back, plain) << plain.size();
    }
    EXPECT_LT(dwg2007Compress(text).size(), text.size() / 5);
    EXPECT_LT(dwg2007Compress(cases[5]).size(), 100u);
}

TEST(Dwg2007Compress, HandMadeStreamsDecodeAsTheLayoutSays)
{
    struct Case {
        std::string stream;
        std::string plain;
    };
    const Case cases[] = {
        // A literal run of 8 (opcode 0): the bytes as they stand.
        {std::string("\x00" "ABCDEFGH", 9), "ABCDEFGH"},
        // The short opening with 3 literals: the tail order is 2, 1, 0.
        {std::string("\x20\x00\x00\x03" "cba", 7), "abc"},
        // 8 literals, then a copy of 6 from 4 back (high nibble 6), no literals after.
        {std::string("\x00" "ABCDEFGH" "\x63\x00", 11), "ABCDEFGHEFGHEF"},
        // The same copy with two literals riding in its last byte (order 1, 0).
        {std::string("\x00" "ABCDEFGH" "\x63\x02" "yx", 13), "ABCDEFGHEFGHEFxy"},
        // A copy of 4 at distance 1 (nibble 1), then a copy of 3 at distance 6.
        {std::string("\x00" "ABCDEFGH" "\x11\x00\x00" "\x35\x00", 14), "ABCDEFGHHHHHGHH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dwg2007Decompress(reinterpret_cast<const uint8_t*>(c.stream.data()), c.stream.size(),
                                    c.plain.size(), "test"),
                  c.plain);
}

TEST(Dwg2007Compress, RefusesStreamsThatReachOutside)
{
    const std::string bad[] = {
        std::string("\x00" "ABCD", 5),                    // a run cut short
        std::string("\x00" "ABCDEFGH" "\x6F\xF8", 11),    // a copy from before the start
        std::string("\x00" "ABCDEFGH" "\x11", 10),        // a match cut short
    };
    for (const std::string& s : bad)
        EXPECT_THROW(dwg2007Decompress(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 64, "test"), OdError);
    // More than the page announces.
    const std::string packed = dwg2007Compress(std::string(500, 'z'));
    EXPECT_THROW(dwg2007Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), 499, "test"), OdError);
    EXPECT_THROW(dwg2007Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), 501, "test"), OdError);
}

namespace {

Dwg2007File dwg2007_test_file()
{
    Dwg2007File f;
    std::memcpy(f.plain, "AC1021", 6);
    f.plain[0x0B] = 0x32;
    f.plain[0x13] = 30;
    const char* names[] = {"AcDb:Header", "AcDb:Classes", "AcDb:AcDbObjects", "AcDb:AppInfo"};
    const size_t sizes[] = {100, 3000, 150000, 300};
    int k = 0;
    for (const char* name : names) {
        const size_t n = sizes[k++];
        Dwg2007Section s;
        s.name = name;
        EXPECT_TRUE(dwg2007SectionDefaults(&s));
        for (size_t i = 0; i < n; ++i) s.data.push_back(static_cast<char>((i * i) % 251));
        f.sections.push_back(std::move(s));
    }
    return f;
}

}  // namespace

TEST(Dwg2007Container, WrittenSectionsReadBack)
{
    const Dwg2007File f = dwg2007_test_file();
    const std::string bytes = dwg2007WriteContainer(f);
    const Dwg2007File back = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(back.sections.size(), f.sections.size());
    for (size_t i = 0; i < f.sections.size(); ++i) {
        EXPECT_EQ(back.sections[i].name, f.sections[i].name);
        EXPECT_EQ(back.sections[i].data, f.sections[i].data);
        EXPECT_EQ(back.sections[i].hash, f.sections[i].hash);
        EXPECT_EQ(back.sections[i].encoding, f.sections[i].encoding);
    }
    EXPECT_EQ(back.header[1], bytes.size());
    EXPECT_EQ(back.plain[0x13], 30);
    // The objects span several pages of 0xF800.
    ASSERT_NE(back.find("AcDb:AcDbObjects"), nullptr);
    EXPECT_GT(back.find("AcDb:AcDbObjects")->data.size(), 0xF800u);
}

TEST(Dwg2007Container, DamageIsMendedOrRefused)
{
    const std::string bytes = dwg2007WriteContainer(dwg2007_test_file());
    const auto read = [](const std::string& b) {
        return dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    // Eight wrong bytes in each word of the file header (24 in a row): mended.
    std::string burst = bytes;
    for (int i = 0x100; i < 0x118; ++i) burst[i] = static_cast<char>(burst[i] ^ 0x5A);
    EXPECT_EQ(read(burst).sections.size(), 4u);
    // Nine in one word: refused.
    for (int j = 0; j < 9; ++j) burst[0x200 + 3 * j] = static_cast<char>(burst[0x200 + 3 * j] ^ 0x33);
    EXPECT_THROW(read(burst), OdError);
    // Cut files and files with a header that points outside.
    for (size_t cut : {size_t{0}, size_t{0x100}, size_t{0x47F}, size_t{0x480}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(read(bytes.substr(0, cut)), OdError) << cut;
}

TEST(Dwg2007Container, TheDrawingOfAnotherProgramOpens)
{
    // Every word of its system pages and data pages is checked (and would
    // be mended) by the codes.
    const std::string bytes = dwg2007_test_sample("r2007_Line.dwg");
    if (bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(f.header[0], 0x70u);
    EXPECT_EQ(f.header[1], bytes.size());
    const Dwg2007Section* header = f.find("AcDb:Header");
    ASSERT_NE(header, nullptr);
    ASSERT_GE(header->data.size(), 16u);
    EXPECT_TRUE(dwgIsSentinel(reinterpret_cast<const uint8_t*>(header->data.data()), DwgSentinel::kHeaderBegin));
    const Dwg2007Section* classes = f.find("AcDb:Classes");
    ASSERT_NE(classes, nullptr);
    EXPECT_TRUE(dwgIsSentinel(reinterpret_cast<const uint8_t*>(classes->data.data()), DwgSentinel::kClassesBegin));
    const Dwg2007Section* objects = f.find("AcDb:AcDbObjects");
    ASSERT_NE(objects, nullptr);
    ASSERT_GE(objects->data.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(objects->data[0]), 0xCA);
    EXPECT_EQ(static_cast<uint8_t>(objects->data[1]), 0x0D);
    for (const Dwg2007Section& s : f.sections) {
        Dwg2007Section known = s;
        if (dwg2007SectionDefaults(&known)) {
            EXPECT_EQ(known.hash, s.hash) << s.name;
        }
    }
    // Written again, the same sections come back.
    const std::string again = dwg2007WriteContainer(f);
    const Dwg2007File back = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(again.data()), again.size());
    ASSERT_EQ(back.sections.size(), f.sections.size());
    for (size_t i = 0; i < f.sections.size(); ++i) EXPECT_EQ(back.sections[i].data, f.sections[i].data) << f.sections[i].name;
}

namespace {

uint64_t dwg2007_test_le(const std::string& s, size_t at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

void dwg2007_test_put(std::string& s, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Calls visit(entry, first page entry, page count) for every section of a
// section map, with the offsets of the section's entry and of its pages.
template <class Visit>
void dwg2007_test_sections(std::string& map, Visit visit)
{
    size_t p = 0;
    while (p + 64 <= map.size()) {
        const uint64_t name_bytes = dwg2007_test_le(map, p + 32);
        const uint64_t count = dwg2007_test_le(map, p + 56);
        const size_t pages = p + 64 + name_bytes;
        visit(p, pages, count);
        p = pages + count * 56;
    }
}

}  // namespace

TEST(Dwg2007Container, ClaimsBeyondWhatThePagesHoldAreRefused)
{
    // Each edit makes a section claim more than its pages in the file can
    // make; every one is refused before the claim is allocated (a claim of
    // 512 MB would otherwise be zero-filled for each section).
    constexpr uint64_t kHuge = 0x20000000;
    const Dwg2007File f = dwg2007_test_file();
    struct Case {
        const char* what;
        std::function<void(std::string&, size_t entry, size_t pages, uint64_t count)> edit;
    };
    const Case cases[] = {
        {"a section's size beyond its pages",
         [&](std::string& m, size_t e, size_t, uint64_t) { dwg2007_test_put(m, e, kHuge); }},
        {"a page size beyond any page, with the size to match",
         [&](std::string& m, size_t e, size_t, uint64_t) {
             dwg2007_test_put(m, e + 8, uint64_t{1} << 40);
             dwg2007_test_put(m, e, kHuge);
         }},
        {"a page that decompresses to more than the page size",
         [&](std::string& m, size_t e, size_t pages, uint64_t count) {
             const size_t last = pages + (count - 1) * 56;
             dwg2007_test_put(m, last + 24, kHuge - dwg2007_test_le(m, last));
             dwg2007_test_put(m, e, kHuge);
         }},
        {"a page listed twice",
         [&](std::string& m, size_t, size_t pages, uint64_t count) {
             if (count >= 2) dwg2007_test_put(m, pages + 56 + 16, dwg2007_test_le(m, pages + 16));
         }},
        {"a gap before the last page",
         [&](std::string& m, size_t e, size_t pages, uint64_t count) {
             const size_t last = pages + (count - 1) * 56;
             dwg2007_test_put(m, last, dwg2007_test_le(m, last) + 8);
             dwg2007_test_put(m, e, dwg2007_test_le(m, e) + 8);
         }},
    };
    for (const Case& c : cases) {
        // The edit on the objects section alone, and on every section.
        for (bool every : {false, true}) {
            const std::string bytes = dwg2007WriteContainer(f, [&](std::string& map) {
                size_t k = 0;
                dwg2007_test_sections(map, [&](size_t e, size_t pages, uint64_t count) {
                    if ((every || k == 2) && count > 0) c.edit(map, e, pages, count);
                    ++k;
                });
            });
            EXPECT_THROW(dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), OdError)
                << c.what << (every ? " (every section)" : "");
        }
    }
    // The edit that changes nothing reads.
    const std::string same = dwg2007WriteContainer(f, [](std::string&) {});
    EXPECT_EQ(dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(same.data()), same.size()).sections.size(), 4u);
}

TEST(Dwg2007Container, DISABLED_WritesTheHostileSeeds)
{
    // The kit's own R2007 drawing with sections that claim 512 MB: the seeds
    // of the container and file targets.  With QV_DWG2007_LARGE_SEEDS set to
    // a folder, the same claims in files of 600 KB and 4 MB (a stored
    // preview of noise) go there, for measuring by hand.
    const std::string root = QV_SOURCE_DIR;
    const std::string kit = DwgTestFileBytes(root + "/fuzz/corpus/engine_dwg2007_container/kit_r2007.dwg");
    ASSERT_FALSE(kit.empty());
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(kit.data()), kit.size());
    const auto claiming = [](const Dwg2007File& file, bool every) {
        return dwg2007WriteContainer(file, [&](std::string& map) {
            dwg2007_test_sections(map, [&](size_t e, size_t, uint64_t count) {
                std::string name;
                for (size_t i = e + 64; i < e + 64 + dwg2007_test_le(map, e + 32); i += 2) name.push_back(map[i]);
                if (count > 0 && (every || name.rfind("AcDb:AcDbObjects", 0) == 0)) dwg2007_test_put(map, e, 0x20000000);
            });
        });
    };
    for (const char* dir : {"/fuzz/corpus/engine_dwg2007_container/", "/fuzz/corpus/engine_dwg_file/"})
        std::ofstream(root + dir + "r2007_objects_claim_512mb.dwg", std::ios::binary) << claiming(f, false);
    std::ofstream(root + "/fuzz/corpus/engine_dwg2007_container/r2007_every_section_claims_512mb.dwg",
                  std::ios::binary)
        << claiming(f, true);
    const char* large = std::getenv("QV_DWG2007_LARGE_SEEDS");
    if (large == nullptr) return;
    std::mt19937 rng(600);
    for (const size_t size : {size_t{600} << 10, size_t{4} << 20}) {
        Dwg2007File padded = f;
        Dwg2007Section preview;
        preview.name = "AcDb:Preview";
        ASSERT_TRUE(dwg2007SectionDefaults(&preview));
        preview.data.resize(size);
        for (char& c : preview.data) c = static_cast<char>(rng());
        preview.max_page = preview.data.size();
        padded.sections.push_back(std::move(preview));
        const std::string stem = std::string(large) + "/r2007_" + std::to_string(size >> 10) + "k_";
        std::ofstream(stem + "objects_claim_512mb.dwg", std::ios::binary) << claiming(padded, false);
        std::ofstream(stem + "every_section_claims_512mb.dwg", std::ios::binary) << claiming(padded, true);
        std::ofstream(stem + "whole.dwg", std::ios::binary) << dwg2007WriteContainer(padded);
    }
}

// Readers decompress every page of a compressed section: a page of bytes
// that do not compress (the object map of a small drawing) is still
// stored shorter than it is, with zeros after its data, and reads back.
TEST(Dwg2007Container, APageThatDoesNotCompressIsPaddedUntilItDoes)
{
    std::mt19937 rng(143);
    for (size_t size : {size_t{1}, size_t{116}, size_t{3000}}) {
        Dwg2007File f;
        std::memcpy(f.plain, "AC1021", 6);
        Dwg2007Section s;
        s.name = "AcDb:Handles";
        ASSERT_TRUE(dwg2007SectionDefaults(&s));
        for (size_t i = 0; i < size; ++i) s.data += static_cast<char>(rng());
        const std::string original = s.data;
        f.sections.push_back(std::move(s));
        std::string map;
        const std::string bytes = dwg2007WriteContainer(f, [&](std::string& m) { map = m; });
        // The section's entry: 8 values, its name, then 7 values a page.
        auto value = [&](size_t at) {
            uint64_t v = 0;
            for (int k = 7; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(map.at(at + k));
            return v;
        };
        ASSERT_EQ(value(8 * 7), 1u) << size;  // one page
        const size_t page = 8 * 8 + value(8 * 4);
        const uint64_t raw = value(page + 8 * 3), packed = value(page + 8 * 4);
        EXPECT_LT(packed, raw) << size;
        EXPECT_GE(raw, original.size()) << size;
        const Dwg2007File back = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_NE(back.find("AcDb:Handles"), nullptr);
        const std::string& data = back.find("AcDb:Handles")->data;
        ASSERT_EQ(data.size(), raw) << size;
        EXPECT_EQ(data.substr(0, original.size()), original) << size;
        EXPECT_EQ(data.find_first_not_of('\0', original.size()), std::string::npos) << size;
    }
}
