// The check values of R2007 DWG files: every value an AutoCAD-written file
// holds (file header, the two maps, each page's checksum and CRC, the
// check data) computed again from its bytes, and the same for the files
// the kit writes.
#include "engine/exchange/dwg/r2007/dwg2007_checks.h"
#include "cmake/test_needs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/exchange/dwg/r2007/dwg2007_compress.h"
#include "engine/exchange/dwg/r2007/dwg2007_reed_solomon.h"
#include "engine/exchange/dwg/testing/dwg_tables_drawing.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"

namespace {

// Reads n bytes with the lowest first, going from the highest down: bytes 01 02 with n = 2 give
// 0x0201.
uint64_t dwg2007ChecksLe(const std::string& s, size_t at, int n = 8)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Rounds v up to a multiple of to: 13 and 8 give 20 / 8 * 8 = 16.
uint64_t dwg2007ChecksRound(uint64_t v, uint64_t to) { return (v + to - 1) / to * to; }

// One check value: where it is, what the file holds, what its bytes give.
struct Dwg2007Check {
    std::string what;
    uint64_t stored = 0, computed = 0;
};

// Every check value of an R2007 file, taken apart independently of the
// kit's reader (which does not test them).
std::vector<Dwg2007Check> dwg2007ChecksOf(const std::string& file)
{
    std::vector<Dwg2007Check> checks;
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    // The decoded block holds the sequence CRC at 0, the key at 8, the compressed header's CRC at
    // 16, its packed length in four bytes at 24, and the packed header from 32.
    const std::string coded = dwg2007RsDeinterleave(bytes + 0x80, 3, 16, false, "test");
    const uint64_t key = dwg2007ChecksLe(coded, 8);
    const size_t packed = dwg2007ChecksLe(coded, 24, 4);
    checks.push_back({"check sequence", dwg2007ChecksLe(coded, 0), dwg2007SequenceCrc(key)});
    checks.push_back({"compressed header", dwg2007ChecksLe(coded, 16), dwg2007HeaderCrc(coded.data() + 32, packed)});
    const std::string header = dwg2007Decompress(reinterpret_cast<const uint8_t*>(coded.data()) + 32, packed, 34 * 8, "test");
    std::vector<uint64_t> h(34);
    for (int i = 0; i < 34; ++i) h[i] = dwg2007ChecksLe(header, 8 * i);
    // The header's CRC is its own last value, at byte 264, and was taken with that field zero, so
    // it is cleared in a copy while h keeps the stored value.
    std::string zeroed = header;
    std::memset(zeroed.data() + 33 * 8, 0, 8);
    checks.push_back({"file header", h[33], dwg2007HeaderCrc(zeroed.data(), zeroed.size())});
    uint8_t data[40];
    // The two words and the seed are read from the file itself, so only the two CRCs before them,
    // at 0x458 and 0x460, are really tested.
    dwg2007CheckData(dwg2007ChecksLe(file, 0x468), dwg2007ChecksLe(file, 0x470), dwg2007ChecksLe(file, 0x478), data);
    checks.push_back({"check data, first", dwg2007ChecksLe(file, 0x458), dwg2007ChecksLe(std::string(data, data + 40), 0)});
    checks.push_back({"check data, second", dwg2007ChecksLe(file, 0x460), dwg2007ChecksLe(std::string(data, data + 40), 8)});

    // A system page: the bytes as stored and decompressed, with their checks.
    const auto system_page = [&](uint64_t offset, uint64_t c, uint64_t u, uint64_t factor, const char* name,
                                 uint64_t stored_crc, uint64_t plain_crc) {
        // Counts the 239-byte blocks that hold the page. With c = 100 and factor 3, 100 rounds up
        // to 104, 104 * 3 is 312, and (312 + 238) / 239 gives 2 blocks.
        const uint64_t words = (dwg2007ChecksRound(c, 8) * factor + 238) / 239;
        const std::string raw = dwg2007RsDeinterleave(bytes + offset, words, 16, false, "test");
        const std::string plain =
            c < u ? dwg2007Decompress(reinterpret_cast<const uint8_t*>(raw.data()), c, u, "test") : raw.substr(0, u);
        // The CRC covers just the c packed bytes, not the padding that the block count above
        // includes.
        checks.push_back({std::string(name) + " as stored", stored_crc, dwg2007PageCrc(raw.data(), c)});
        checks.push_back({std::string(name) + " decompressed", plain_crc, dwg2007PageCrc(plain.data(), plain.size())});
        return plain;
    };
    // The page map has to come first: the section map is found by page id, and only the page map
    // tells where a page lies.
    const std::string page_map = system_page(0x480 + h[7], h[10], h[11], h[3], "page map", h[2], h[16]);
    std::vector<std::pair<uint64_t, uint64_t>> spots;  // by page id: offset, size
    // The page map stores sizes, not offsets. Pages follow one another from 0x480, so sizes 0x400
    // and 0x800 put the first three pages at 0x480, 0x880 and 0x1080.
    uint64_t at = 0x480;
    for (size_t i = 0; i + 16 <= page_map.size(); i += 16) {
        const uint64_t size = dwg2007ChecksLe(page_map, i), id = dwg2007ChecksLe(page_map, i + 8);
        // Ids are read unsigned, so a negative one would look huge and blow up the table. Such a
        // page is left out of spots, but its size still moves at forward.
        if (id < 0x10000) {
            if (spots.size() <= id) spots.resize(id + 1);
            spots[id] = {at, size};
        }
        at += size;
    }
    const std::string map = system_page(spots.at(h[24]).first, h[22], h[25], h[27], "section map", h[26], h[21]);
    // An entry is a head of 64 bytes, the name, then 56 bytes for each page. p is moved inside the
    // body, so the field offsets in the inner loop count from the page's own record.
    for (size_t p = 0; p + 64 <= map.size();) {
        const uint64_t name_bytes = dwg2007ChecksLe(map, p + 32), encoding = dwg2007ChecksLe(map, p + 48);
        const uint64_t pages = dwg2007ChecksLe(map, p + 56);
        std::string name;
        // Keeps the low byte of each 16-bit character and drops zeros, which is enough for a label
        // in a failure message.
        for (uint64_t k = 0; k + 1 < name_bytes; k += 2)
            if (map[p + 64 + k]) name += map[p + 64 + k];
        p += 64 + name_bytes;
        for (uint64_t n = 0; n < pages; ++n, p += 56) {
            const uint64_t id = dwg2007ChecksLe(map, p + 16), plain_size = dwg2007ChecksLe(map, p + 24);
            const uint64_t packed_size = dwg2007ChecksLe(map, p + 32);
            const uint8_t* page = bytes + spots.at(id).first;
            const std::string raw =
                encoding == 4
                    ? dwg2007RsDeinterleave(page, (dwg2007ChecksRound(packed_size, 8) + 250) / 251, 4, false, "test")
                    : std::string(reinterpret_cast<const char*>(page), packed_size);
            // A packed size below the plain size marks a compressed page; otherwise the bytes are
            // taken as they are, without padding.
            const std::string plain =
                packed_size < plain_size
                    ? dwg2007Decompress(reinterpret_cast<const uint8_t*>(raw.data()), packed_size, plain_size, "test")
                    : raw.substr(0, plain_size);
            const std::string what = name + " page " + std::to_string(n);
            // The checksum is taken over the decompressed bytes, the CRC over the packed ones, so
            // a failure of just one points to the stage at fault.
            checks.push_back({what + " checksum", dwg2007ChecksLe(map, p + 40),
                              dwg2007PageChecksum(plain.data(), plain.size())});
            checks.push_back({what + " CRC", dwg2007ChecksLe(map, p + 48), dwg2007PageCrc(raw.data(), packed_size)});
        }
    }
    return checks;
}

// at_least catches a walk that ends early and would otherwise pass with few values compared. A
// stored zero fails too, so a field left unfilled is noticed.
void dwg2007ExpectChecksHold(const std::string& file, size_t at_least)
{
    const std::vector<Dwg2007Check> checks = dwg2007ChecksOf(file);
    EXPECT_GE(checks.size(), at_least);
    for (const Dwg2007Check& c : checks) {
        EXPECT_EQ(c.stored, c.computed) << c.what;
        EXPECT_NE(c.stored, 0u) << c.what;
    }
}

TEST(DwgR2007Checks, AnotherProgramsFileHoldsTheValuesItsBytesGive)
{
    const std::string folder = DwgTestSamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const std::string dwg = DwgTestFileBytes(folder + "/r2007_Line.dwg");
    if (dwg.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no R2007 sample";
    // The sample's 15 sections have 16 pages.
    dwg2007ExpectChecksHold(dwg, 9 + 2 * 16);
}

TEST(DwgR2007Checks, TheKitsFilesHoldTheValuesTheirBytesGive)
{
    dwg2007ExpectChecksHold(kitWriteDwg(*DwgTablesTestDrawing(true), "AC1021"), 9 + 2 * 4);
}

}  // namespace
