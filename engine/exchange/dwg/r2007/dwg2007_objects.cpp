/*
 * Reads and writes the two parts through which an object is reached: the object map, which gives
 * an offset for a handle, and the framed record at that offset. A caller reads the map first,
 * passes an offset to dwg2007ReadObjectRecord and takes the three streams from the result. Sizes
 * are checked before the bytes they cover are touched, and the check value before the content is
 * decoded. The map stores its page sizes and check values high byte first, while records store
 * theirs low byte first.
 */
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"

#include "engine/exchange/dwg/dwg_checks.h"

namespace {

// A modular char of the object map (an unsigned handle delta or a signed
// offset delta), refusing one that runs past the page.
int64_t dwg2007MapMc(const uint8_t* p, size_t end, size_t* at, bool is_signed)
{
    // Seven bits per byte, lowest first, as long as the top bit is set. In a signed value the last
    // byte gives six bits and its 0x40 is the sign: 0xC8 0x41 is 72 + 128 with the sign set, so
    // -200.
    uint64_t v = 0;
    int shift = 0;
    for (;;) {
        // Nine bytes at most, at shifts 0 to 56, which makes 63 bits; a tenth would shift past
        // what an int64_t can hold.
        if (*at >= end || shift > 56) dwgFailDamaged("オブジェクトマップ", "が途中で切れています");
        const uint8_t b = p[(*at)++];
        if (b & 0x80) {
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            shift += 7;
            continue;
        }
        if (is_signed) {
            v |= static_cast<uint64_t>(b & 0x3F) << shift;
            return (b & 0x40) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
        }
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        return static_cast<int64_t>(v);
    }
}

void dwg2007PutMc(std::string& out, int64_t value)
{
    DwgBitWriter w;
    w.mc(value);
    out += w.data();
}

}  // namespace

std::vector<std::pair<uint64_t, uint64_t>> dwg2007ReadObjectMap(const std::string& section)
{
    const char* part = "オブジェクトマップ";
    const auto* d = reinterpret_cast<const uint8_t*>(section.data());
    std::vector<std::pair<uint64_t, uint64_t>> out;
    size_t at = 0;
    for (;;) {
        // A page needs at least two size bytes and two check bytes. The subtraction cannot wrap,
        // because the next test keeps at within the section. A map that stops without its end page
        // also fails here.
        if (section.size() - at < 4) dwgFailCut(part);
        const size_t page = (static_cast<size_t>(d[at]) << 8) | d[at + 1];
        // The page size counts its own two bytes but not the check value behind it.
        if (page < 2 || page > section.size() - at - 2) dwgFailCut(part);
        const uint16_t stored = static_cast<uint16_t>((d[at + page] << 8) | d[at + page + 1]);
        if (dwgCrc16(d + at, page, kDwgCrcSeed) != stored) dwgFailCheck(part);
        // A page of size 2 holds no pairs and ends the map; its check value has been verified like
        // that of the others.
        if (page == 2) break;
        const size_t end = at + page;
        size_t p = at + 2;
        // Both sums start again from zero on each page, so the first pair of a page holds full
        // values and the rest hold differences.
        uint64_t handle = 0;
        int64_t offset = 0;
        while (p < end) {
            handle += static_cast<uint64_t>(dwg2007MapMc(d, end, &p, false));
            offset += dwg2007MapMc(d, end, &p, true);
            if (offset < 0) dwgFailDamaged(part, "のオフセットが正しくありません");
            out.emplace_back(handle, static_cast<uint64_t>(offset));
        }
        at = end + 2;
    }
    return out;
}

// The pairs must be sorted by handle, since the reader takes handle differences as unsigned;
// offsets may go down as well as up.
std::string dwg2007WriteObjectMap(const std::vector<std::pair<uint64_t, uint64_t>>& pairs)
{
    std::string out;
    size_t k = 0;
    const auto close_page = [&](std::string& page) {
        // The size has to be in place before the check value is computed, as it is covered by it,
        // and it is taken before the two check bytes are added.
        page[0] = static_cast<char>(page.size() >> 8);
        page[1] = static_cast<char>(page.size() & 0xFF);
        const uint16_t crc = dwgCrc16(page.data(), page.size(), kDwgCrcSeed);
        page.push_back(static_cast<char>(crc >> 8));
        page.push_back(static_cast<char>(crc & 0xFF));
        out += page;
    };
    while (k < pairs.size()) {
        std::string page(2, '\0');
        uint64_t handle = 0;
        int64_t offset = 0;
        // The limit is tested before a pair is added, so a page can pass 2020 bytes by part of one
        // pair.
        while (k < pairs.size() && page.size() < 2020) {
            dwg2007PutMc(page, static_cast<int64_t>(pairs[k].first - handle));
            dwg2007PutMc(page, static_cast<int64_t>(pairs[k].second) - offset);
            handle = pairs[k].first;
            offset = static_cast<int64_t>(pairs[k].second);
            ++k;
        }
        close_page(page);
    }
    // The end page the reader stops at; without pairs it is the whole map, four bytes long.
    std::string last(2, '\0');
    close_page(last);
    return out;
}

Dwg2007RecordReader Dwg2007ObjectRecord::streams() const
{
    // The reader is given a pointer into bytes, so keep the record alive and unchanged while
    // reading from it.
    return Dwg2007RecordReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), data_begin, bitsize,
                               "オブジェクト");
}

Dwg2007ObjectRecord dwg2007ReadObjectRecord(const std::string& objects, uint64_t offset)
{
    const char* part = "オブジェクト";
    if (offset >= objects.size()) dwgFailDamaged(part, "の位置がファイルの外にあります");
    const auto* d = reinterpret_cast<const uint8_t*>(objects.data());
    // The MS size: 16-bit words, the top bit saying another follows.
    size_t at = offset;
    uint64_t size = 0;
    int shift = 0;
    for (;;) {
        // Four words at most, at shifts 0, 15, 30 and 45.
        if (objects.size() - at < 2 || shift > 45) dwgFailCut(part);
        const unsigned w = d[at] | (d[at + 1] << 8);
        at += 2;
        size |= static_cast<uint64_t>(w & 0x7FFF) << shift;
        shift += 15;
        if (!(w & 0x8000)) break;
    }
    // The order matters: the last subtraction cannot wrap once size is known to fit. The final 2
    // is the room for the check value.
    if (size < 6 || size > objects.size() - at || objects.size() - at - size < 2) dwgFailCut(part);
    const uint16_t stored = static_cast<uint16_t>(d[at + size] | (d[at + size + 1] << 8));
    // The check value covers the size words too, hence the start at offset and not at at.
    if (dwgCrc16(d + offset, at - offset + size, kDwgCrcSeed) != stored) dwgFailCheck(part);
    Dwg2007ObjectRecord rec;
    rec.bytes = objects.substr(at, size);
    DwgBitReader r(reinterpret_cast<const uint8_t*>(rec.bytes.data()), rec.bytes.size(), part);
    rec.type = r.bs();
    rec.bitsize = r.rl();
    // Depends on how many bits the type took: type 51 takes 10 bits, and with the 32 of the bit
    // size the data begins at bit 42.
    rec.data_begin = r.bitPos();
    // Refuses a bit size or string stream outside the record.
    dwg2007LocateStreams(reinterpret_cast<const uint8_t*>(rec.bytes.data()), rec.bytes.size(), rec.data_begin,
                         rec.bitsize, part);
    return rec;
}

std::string dwg2007WriteObjectRecord(int type, const Dwg2007RecordWriter& record)
{
    DwgBitWriter body;
    body.bs(type);
    const size_t bitsize_at = body.bitPos();
    // Holds the place of the bit size, which is known only after the streams have been joined.
    body.rl(0);
    size_t bits = 0;
    record.joinInto(body, &bits);
    // The bit size counts from the type field; patch the RL written above
    // (it may start inside a byte, so it is rewritten bit by bit).
    const size_t bitsize = bitsize_at + 32 + bits;
    std::string bytes = body.take();
    for (int i = 0; i < 32; ++i) {
        const size_t bit = bitsize_at + static_cast<size_t>(i);
        // Raw longs are little-endian bytes, each taken from its high bit.
        const int byte_index = i / 8, bit_in_byte = 7 - (i % 8);
        // For a bit size of 300 (0x12C) the first eight bits written are 0x2C and the next eight
        // 0x01. With the field starting at bit 10, the first of them goes to byte 1 under mask
        // 0x20.
        const int v = (bitsize >> (8 * byte_index + bit_in_byte)) & 1;
        char& c = bytes[bit >> 3];
        const int mask = 0x80 >> (bit & 7);
        c = static_cast<char>(v ? (c | mask) : (c & ~mask));
    }
    std::string out;
    uint64_t size = bytes.size();
    // Low 15 bits first: a size of 40000 becomes the words 0x9C40 and 0x0001. The loop runs at
    // least once, so there is always a size word.
    do {
        unsigned w = size & 0x7FFF;
        size >>= 15;
        if (size) w |= 0x8000;
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
    } while (size);
    out += bytes;
    const uint16_t crc = dwgCrc16(out.data(), out.size(), kDwgCrcSeed);
    out.push_back(static_cast<char>(crc & 0xFF));
    out.push_back(static_cast<char>(crc >> 8));
    return out;
}
