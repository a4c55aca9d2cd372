#include "engine/exchange/dwg/r2007/dwg2007_container.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2007/dwg2007_checks.h"
#include "engine/exchange/dwg/r2007/dwg2007_compress.h"
#include "engine/exchange/dwg/r2007/dwg2007_reed_solomon.h"

namespace {

constexpr size_t kDwg2007CodedHeaderAt = 0x80;
[[maybe_unused]] constexpr size_t kDwg2007CodedHeaderSize = 0x3D8;
constexpr size_t kDwg2007PagesAt = 0x480;
constexpr size_t kDwg2007FileHeaderSize = 34 * 8;
// No section or system page of a drawing grows beyond this when
// decompressed; larger sizes are damage.
constexpr uint64_t kDwg2007MaxSection = 0x20000000;
// The most a compressed byte can grow to (a copy of 0x100FF bytes in 5).
constexpr uint64_t kDwg2007MaxGrowth = 0x4000;
// The largest page size of a section (other programs write 0x80 to 0xF800).
constexpr uint64_t kDwg2007LargestPage = 0x100000;
// What a file may decompress to in all: its size this many times, and a
// floor for small files.  Drawings compress to a fifth or a tenth; a file
// that claims more than this is damaged or made to exhaust memory.
constexpr uint64_t kDwg2007GrowthBudget = 128;
constexpr uint64_t kDwg2007BudgetFloor = 0x1000000;

uint64_t dwg2007Le(const uint8_t* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void dwg2007PutLe(std::string& out, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint64_t dwg2007Round(uint64_t v, uint64_t to) { return (v + to - 1) / to * to; }

// A cursor over the bytes of a system page or header, refusing reads past its end.
class Dwg2007Cursor {
public:
    Dwg2007Cursor(const std::string& bytes, const char* part) : s_(bytes), part_(part) {}
    bool atEnd() const { return pos_ >= s_.size(); }
    size_t left() const { return s_.size() - pos_; }
    uint64_t rll()
    {
        need(8);
        const uint64_t v = dwg2007Le(reinterpret_cast<const uint8_t*>(s_.data()) + pos_, 8);
        pos_ += 8;
        return v;
    }
    std::string bytes(uint64_t n)
    {
        need(n);
        std::string out = s_.substr(pos_, n);
        pos_ += n;
        return out;
    }

private:
    void need(uint64_t n) const
    {
        if (n > s_.size() - pos_) dwgFailDamaged(part_, "が途中で切れています");
    }
    const std::string& s_;
    size_t pos_ = 0;
    const char* part_;
};

// The bytes a page or header holds after decompressing: the first c bytes
// of the data, decompressed to u when c < u.
std::string dwg2007Unpack(const std::string& raw, uint64_t c, uint64_t u, const char* part)
{
    if (c > raw.size()) dwgFailDamaged(part, "の大きさがページを越えています");
    if (u > kDwg2007MaxSection || (c < u && u > c * kDwg2007MaxGrowth))
        dwgFailDamaged(part, "の展開した大きさが大きすぎます");
    if (c < u) return dwg2007Decompress(reinterpret_cast<const uint8_t*>(raw.data()), c, u, part);
    return raw.substr(0, u);
}

// A system page (page map, section map): the words of the 16-byte code,
// its data repeated factor times.
std::string dwg2007ReadSystemPage(const uint8_t* data, size_t size, uint64_t offset, uint64_t c, uint64_t u,
                                  uint64_t factor, const char* part)
{
    if (factor == 0 || factor > 0x100 || c > kDwg2007MaxSection) dwgFailDamaged(part, "の大きさが正しくありません");
    const uint64_t words = (dwg2007Round(c, 8) * factor + 238) / 239;
    if (offset > size || words * kDwg2007RsWord > size - offset) dwgFailDamaged(part, "がファイルの外にあります");
    const std::string raw = dwg2007RsDeinterleave(data + offset, words, 16, true, part);
    return dwg2007Unpack(raw, c, u, part);
}

uint64_t dwg2007SystemPageSize(uint64_t c, uint64_t factor)
{
    return dwg2007Round((dwg2007Round(c, 8) * factor + 238) / 239 * 255, 8);
}

struct Dwg2007PageSpot {
    uint64_t offset = 0, size = 0;
};

// One data page of a section as the section map lists it.
struct Dwg2007DataPage {
    uint64_t at = 0;        // where its bytes go in the section
    uint64_t id = 0;
    uint64_t unpacked = 0;  // its decompressed size
    uint64_t packed = 0;    // its compressed size
    Dwg2007PageSpot spot;   // where it lies in the file
};

std::u16string dwg2007Utf16(const std::string& bytes)
{
    std::u16string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

std::string dwg2007Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

struct Dwg2007KnownSection {
    const char* name;
    uint64_t hash;
    uint64_t encoding;
    uint64_t max_page;
};

const Dwg2007KnownSection kDwg2007KnownSections[] = {
    {"AcDb:Header", 0x32B803D9, 4, 0x800},
    {"AcDb:AuxHeader", 0x54F0050A, 4, 0x800},
    {"AcDb:Classes", 0x3F54045F, 4, 0xF800},
    {"AcDb:Handles", 0x3F6E0450, 4, 0xF800},
    {"AcDb:Template", 0x4A1404CE, 4, 0x400},
    {"AcDb:ObjFreeSpace", 0x77E2061F, 4, 0xF800},
    {"AcDb:AcDbObjects", 0x674C05A9, 4, 0xF800},
    {"AcDb:RevHistory", 0x60A205B3, 4, 0x1000},
    {"AcDb:SummaryInfo", 0x717A060F, 1, 0x80},
    {"AcDb:Preview", 0x40AA0473, 1, 0x6C00},
    {"AcDb:AppInfo", 0x3FA0043E, 1, 0x180},
    {"AcDb:AppInfoHistory", 0x96DE0737, 1, 0x700},
    {"AcDb:FileDepList", 0x6C4205CA, 1, 0x100},
};

}  // namespace

const Dwg2007Section* Dwg2007File::find(const char* name) const
{
    for (const Dwg2007Section& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

Dwg2007Section* Dwg2007File::find(const char* name)
{
    for (Dwg2007Section& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

bool dwg2007SectionDefaults(Dwg2007Section* s)
{
    for (const Dwg2007KnownSection& k : kDwg2007KnownSections) {
        if (s->name != k.name) continue;
        s->hash = k.hash;
        s->encoding = k.encoding;
        s->max_page = k.max_page;
        return true;
    }
    return false;
}

Dwg2007File dwg2007ReadContainer(const uint8_t* data, size_t size)
{
    Dwg2007File file;
    if (size < kDwg2007PagesAt || std::memcmp(data, "AC1021", 6) != 0)
        dwgFailDamaged("ファイルヘッダー", "が短すぎます");
    std::memcpy(file.plain, data, sizeof file.plain);

    // The file header: three words of the 16-byte code, interleaved.
    const std::string coded = dwg2007RsDeinterleave(data + kDwg2007CodedHeaderAt, 3, 16, true, "ファイルヘッダー");
    const uint8_t* c = reinterpret_cast<const uint8_t*>(coded.data());
    const int64_t packed = static_cast<int32_t>(dwg2007Le(c + 24, 4));
    std::string header;
    if (packed <= 0) {
        header = coded.substr(32, kDwg2007FileHeaderSize);
    } else {
        if (static_cast<uint64_t>(packed) > coded.size() - 32) dwgFailDamaged("ファイルヘッダー", "の大きさが正しくありません");
        header = dwg2007Decompress(c + 32, static_cast<size_t>(packed), kDwg2007FileHeaderSize, "ファイルヘッダー");
    }
    if (header.size() < kDwg2007FileHeaderSize) dwgFailDamaged("ファイルヘッダー", "が途中で切れています");
    for (int i = 0; i < 34; ++i) file.header[i] = dwg2007Le(reinterpret_cast<const uint8_t*>(header.data()) + 8 * i, 8);
    const uint64_t* h = file.header;
    // What the file may decompress to in all: far more than any drawing
    // needs, and no more memory than the file's size calls for.
    uint64_t budget = static_cast<uint64_t>(size) * kDwg2007GrowthBudget + kDwg2007BudgetFloor;
    const auto spend = [&](uint64_t n, const char* part) {
        if (n > budget) dwgFailDamaged(part, "の展開した大きさが大きすぎます");
        budget -= n;
    };
    spend(h[11], "ページマップ");

    // The page map: page i starts where the pages before it end.
    if (h[7] > size) dwgFailDamaged("ページマップ", "がファイルの外にあります");
    const std::string page_map = dwg2007ReadSystemPage(data, size, kDwg2007PagesAt + h[7], h[10], h[11], h[3], "ページマップ");
    std::map<int64_t, Dwg2007PageSpot> pages;
    {
        Dwg2007Cursor cur(page_map, "ページマップ");
        uint64_t at = kDwg2007PagesAt;
        while (cur.left() >= 16) {
            const uint64_t page_size = cur.rll();
            const int64_t id = static_cast<int64_t>(cur.rll());
            if (page_size > size || at > size) dwgFailDamaged("ページマップ", "のページがファイルの外にあります");
            pages[id] = {at, page_size};
            at += page_size;
        }
    }
    const auto spot = [&](uint64_t id, const char* part) {
        const auto it = pages.find(static_cast<int64_t>(id));
        if (it == pages.end()) dwgFailDamaged(part, "のページがページマップにありません");
        if (it->second.offset > size || it->second.size > size - it->second.offset)
            dwgFailDamaged(part, "のページがファイルの外にあります");
        return it->second;
    };

    // The section map.
    const Dwg2007PageSpot map_spot = spot(h[24], "セクションマップ");
    spend(h[25], "セクションマップ");
    const std::string section_map = dwg2007ReadSystemPage(data, size, map_spot.offset, h[22], h[25], h[27], "セクションマップ");
    Dwg2007Cursor cur(section_map, "セクションマップ");
    // Every page of the file serves one section once: a page listed twice
    // would decompress the same bytes again and again.
    std::set<int64_t> used = {static_cast<int64_t>(h[24])};
    while (cur.left() >= 64) {
        Dwg2007Section s;
        const uint64_t data_size = cur.rll();
        s.max_page = cur.rll();
        s.encrypted = cur.rll();
        s.hash = cur.rll();
        const uint64_t name_bytes = cur.rll();
        cur.rll();
        s.encoding = cur.rll();
        const uint64_t page_count = cur.rll();
        s.name = dwg2007Narrow(dwg2007Utf16(cur.bytes(name_bytes)));
        if (page_count > cur.left() / 56) dwgFailDamaged("セクションマップ", "のページ数が正しくありません");
        if (s.max_page > kDwg2007LargestPage || data_size > page_count * s.max_page)
            dwgFailDamaged("セクションマップ", "のセクションの大きさが正しくありません");
        const char* part = "セクション";
        // The pages are checked against the file and the section before
        // anything is allocated: together they must cover the section from
        // its start to its claimed size, each no larger than its stored
        // bytes can grow to (a page may pass the section's page size: other
        // programs write objects pages of 0x10B00 in sections of 0xF800).
        // So the section is never larger than what its pages in the file
        // can make, and the whole file stays within its budget.
        std::vector<Dwg2007DataPage> list(page_count);
        for (Dwg2007DataPage& page : list) {
            page.at = cur.rll();
            cur.rll();  // the page size again
            page.id = cur.rll();
            page.unpacked = cur.rll();
            page.packed = cur.rll();
            cur.rll();  // checksum
            cur.rll();  // CRC
            if (page.at > data_size || page.unpacked > data_size - page.at)
                dwgFailDamaged(part, "のページがセクションを越えています");
            if (!used.insert(static_cast<int64_t>(page.id)).second) dwgFailDamaged(part, "のページが二度使われています");
            page.spot = spot(page.id, part);
            if (s.encoding == 4) {
                if (page.packed > page.spot.size ||
                    (dwg2007Round(page.packed, 8) + 250) / 251 * kDwg2007RsWord > page.spot.size)
                    dwgFailDamaged(part, "のページの大きさが正しくありません");
            } else if (s.encoding == 1) {
                if (page.packed > page.spot.size) dwgFailDamaged(part, "のページの大きさが正しくありません");
            } else {
                dwgFailDamaged(part, "の符号化が正しくありません");
            }
            if (page.unpacked > page.packed * kDwg2007MaxGrowth)
                dwgFailDamaged(part, "の展開した大きさが大きすぎます");
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const Dwg2007DataPage& a, const Dwg2007DataPage& b) { return a.at < b.at; });
        uint64_t covered = 0;
        for (const Dwg2007DataPage& page : list) {
            if (page.at != covered) dwgFailDamaged(part, "のページの位置が正しくありません");
            covered += page.unpacked;
        }
        if (covered != data_size) dwgFailDamaged(part, "の大きさがページと合いません");
        spend(data_size, part);
        s.data.reserve(data_size);
        for (const Dwg2007DataPage& page : list) {
            std::string raw;
            if (s.encoding == 4) {
                const uint64_t words = (dwg2007Round(page.packed, 8) + 250) / 251;
                raw = dwg2007RsDeinterleave(data + page.spot.offset, words, 4, true, part);
            } else {
                raw.assign(reinterpret_cast<const char*>(data) + page.spot.offset, page.packed);
            }
            s.data += dwg2007Unpack(raw, page.packed, page.unpacked, part);
        }
        file.sections.push_back(std::move(s));
    }
    return file;
}

namespace {

struct Dwg2007OutPage {
    uint64_t id = 0;
    std::string bytes;  // as written, its size a multiple of 32 (data) or 8 (system)
};

std::string dwg2007Utf16Name(const std::string& name)
{
    std::string out;
    for (char ch : name) {
        out.push_back(ch);
        out.push_back('\0');
    }
    out.append(2, '\0');
    return out;
}

// A system page of the bytes: compressed when that is shorter, its data
// repeated factor times and coded in words of the 16-byte code.  *crc is
// the check of the bytes as stored (compressed or not).
std::string dwg2007SystemPage(const std::string& plain, uint64_t factor, uint64_t* packed_size, uint64_t* crc)
{
    std::string packed = dwg2007Compress(plain);
    if (packed.size() >= plain.size()) packed = plain;
    *packed_size = packed.size();
    *crc = dwg2007PageCrc(packed.data(), packed.size());
    std::string block = packed;
    block.resize(dwg2007Round(packed.size(), 8), '\0');
    std::string repeated;
    for (uint64_t i = 0; i < factor; ++i) repeated += block;
    std::string coded = dwg2007RsInterleave(repeated, 16);
    coded.resize(dwg2007SystemPageSize(packed.size(), factor), '\0');
    return coded;
}

// Readers decompress every page of a compressed section whatever sizes the
// map gives, so a page stored plainly there is misread.  The object map
// ends at its empty page: a last page of it that does not come out shorter
// is given zeros after its data until it does (they are never read).  The
// other sections keep their bytes as given; a full page of bytes that do
// not compress stays as it is.
// Whether the section needs them: then *padded is the section with them.
bool dwg2007PadToCompress(const Dwg2007Section& s, Dwg2007Section* padded)
{
    const uint64_t max_page = s.max_page ? s.max_page : 0xF800;
    if (s.encoding == 1 || s.data.empty() || s.name != "AcDb:Handles") return false;
    const uint64_t last = (s.data.size() - 1) / max_page * max_page;
    std::string piece = s.data.substr(last);
    if (dwg2007Compress(piece).size() < piece.size()) return false;
    while (piece.size() < max_page && dwg2007Compress(piece).size() >= piece.size())
        piece.resize(std::min<uint64_t>(piece.size() + 16, max_page), '\0');
    *padded = s;
    padded->data.resize(last + piece.size(), '\0');
    return true;
}

}  // namespace

std::string dwg2007WriteContainer(const Dwg2007File& file)
{
    return dwg2007WriteContainer(file, nullptr);
}

std::string dwg2007WriteContainer(const Dwg2007File& file, const std::function<void(std::string&)>& edit_section_map)
{
    constexpr uint64_t kFactor = 1;
    // Page ids: 1 the page map, 2 the section map, data pages from 3.
    std::vector<Dwg2007OutPage> data_pages;
    std::string section_map;
    uint64_t next_id = 3;
    for (const Dwg2007Section& given : file.sections) {
        Dwg2007Section padded;
        const Dwg2007Section& s = dwg2007PadToCompress(given, &padded) ? padded : given;
        const uint64_t max_page = s.max_page ? s.max_page : 0xF800;
        const uint64_t count = (s.data.size() + max_page - 1) / max_page;
        std::string entries;
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t at = i * max_page;
            const std::string piece = s.data.substr(at, max_page);
            std::string packed;
            Dwg2007OutPage page;
            page.id = next_id++;
            if (s.encoding == 1) {
                packed = piece;
                // A plain page takes the room of its largest size coded in
                // words of 251 data bytes, as AutoCAD sizes them.
                page.bytes = piece;
                page.bytes.resize(dwg2007Round((max_page * 255 + 250) / 251, 32), '\0');
            } else {
                packed = dwg2007Compress(piece);
                if (packed.size() >= piece.size()) packed = piece;
                std::string block = packed;
                block.resize(dwg2007Round(packed.size(), 8), '\0');
                page.bytes = dwg2007RsInterleave(block, 4);
                page.bytes.resize(dwg2007Round(page.bytes.size(), 32), '\0');
            }
            dwg2007PutLe(entries, at, 8);
            dwg2007PutLe(entries, max_page, 8);
            dwg2007PutLe(entries, page.id, 8);
            dwg2007PutLe(entries, piece.size(), 8);
            dwg2007PutLe(entries, packed.size(), 8);
            dwg2007PutLe(entries, dwg2007PageChecksum(piece.data(), piece.size()), 8);
            dwg2007PutLe(entries, dwg2007PageCrc(packed.data(), packed.size()), 8);
            data_pages.push_back(std::move(page));
        }
        const std::string name = dwg2007Utf16Name(s.name);
        dwg2007PutLe(section_map, s.data.size(), 8);
        dwg2007PutLe(section_map, max_page, 8);
        dwg2007PutLe(section_map, s.encrypted, 8);
        dwg2007PutLe(section_map, s.hash, 8);
        dwg2007PutLe(section_map, name.size(), 8);
        dwg2007PutLe(section_map, 0, 8);
        dwg2007PutLe(section_map, s.encoding, 8);
        dwg2007PutLe(section_map, count, 8);
        section_map += name;
        section_map += entries;
    }
    if (edit_section_map) edit_section_map(section_map);
    uint64_t map_packed = 0, map_crc = 0;
    const std::string map_page = dwg2007SystemPage(section_map, kFactor, &map_packed, &map_crc);

    // The page map lists itself first: its size settles in a few rounds.
    uint64_t self_size = 0;
    std::string page_map, page_map_page;
    uint64_t page_map_packed = 0, page_map_crc = 0;
    for (int round = 0; round < 16; ++round) {
        page_map.clear();
        dwg2007PutLe(page_map, self_size, 8);
        dwg2007PutLe(page_map, 1, 8);
        dwg2007PutLe(page_map, map_page.size(), 8);
        dwg2007PutLe(page_map, 2, 8);
        for (const Dwg2007OutPage& p : data_pages) {
            dwg2007PutLe(page_map, p.bytes.size(), 8);
            dwg2007PutLe(page_map, p.id, 8);
        }
        page_map_page = dwg2007SystemPage(page_map, kFactor, &page_map_packed, &page_map_crc);
        if (page_map_page.size() == self_size) break;
        self_size = page_map_page.size();
    }

    std::string body = page_map_page + map_page;
    for (const Dwg2007OutPage& p : data_pages) body += p.bytes;
    const uint64_t file_size = kDwg2007PagesAt + body.size();

    uint64_t h[34] = {};
    h[0] = 0x70;
    h[1] = file_size;
    h[2] = page_map_crc;
    h[3] = kFactor;
    h[5] = 0;                       // the second page map: none written
    h[6] = 0;
    h[7] = 0;                       // the page map at 0x480
    h[8] = 1;
    h[9] = 0;
    h[10] = page_map_packed;
    h[11] = page_map.size();
    h[12] = 2 + data_pages.size();
    h[13] = next_id - 1;
    h[14] = 0x20;
    h[15] = 0x40;
    h[16] = dwg2007PageCrc(page_map.data(), page_map.size());
    h[17] = 0xF800;
    h[18] = 4;
    h[19] = 1;
    h[20] = file.sections.size();
    h[21] = dwg2007PageCrc(section_map.data(), section_map.size());
    h[22] = map_packed;
    h[23] = 0;
    h[24] = 2;
    h[25] = section_map.size();
    h[26] = map_crc;
    h[27] = kFactor;
    // The seeds the header names for the maps' checks (fields 5 and 29),
    // the CRC seed and its encoded form (31, 32) stay 0: every check starts
    // from its message's length, whatever these hold.  So does the random
    // seed (33), whose making no description of the format gives.
    h[29] = 0x60100;
    std::string header;
    for (uint64_t v : h) dwg2007PutLe(header, v, 8);
    // The header's own check, over its values with this field still 0.
    const uint64_t header_crc = dwg2007HeaderCrc(header.data(), header.size());
    for (int i = 0; i < 8; ++i) header[33 * 8 + i] = static_cast<char>((header_crc >> (8 * i)) & 0xFF);
    std::string packed = dwg2007Compress(header);
    const bool header_packed = packed.size() < header.size() && packed.size() <= 3 * 239 - 32;
    const std::string& stored = header_packed ? packed : header;
    // The key of the check sequence is ours to choose: the sequence's CRC
    // certifies the key alone.
    constexpr uint64_t kKey = 0;
    std::string coded_data;
    dwg2007PutLe(coded_data, dwg2007SequenceCrc(kKey), 8);
    dwg2007PutLe(coded_data, kKey, 8);
    dwg2007PutLe(coded_data, dwg2007HeaderCrc(stored.data(), stored.size()), 8);
    if (header_packed) {
        dwg2007PutLe(coded_data, packed.size(), 4);
        dwg2007PutLe(coded_data, 0, 4);
        coded_data += packed;
    } else {
        dwg2007PutLe(coded_data, 0, 4);
        dwg2007PutLe(coded_data, 0, 4);
        coded_data += header;
    }
    coded_data.resize(3 * 239, '\0');
    std::string coded = dwg2007RsInterleave(coded_data, 16);
    coded.resize(kDwg2007PagesAt - kDwg2007CodedHeaderAt, '\0');
    // The check data that ends the block, of two words of our choosing.
    uint8_t check_data[40];
    dwg2007CheckData(0, 0, 0, check_data);
    coded.replace(coded.size() - sizeof check_data, sizeof check_data, reinterpret_cast<const char*>(check_data),
                  sizeof check_data);

    std::string out(reinterpret_cast<const char*>(file.plain), sizeof file.plain);
    std::memcpy(out.data(), "AC1021", 6);
    out[0x0C] = 3;
    for (int i = 0; i < 4; ++i) out[0x28 + i] = static_cast<char>((0x80 >> (8 * i)) & 0xFF);
    out += coded;
    out += body;
    return out;
}
