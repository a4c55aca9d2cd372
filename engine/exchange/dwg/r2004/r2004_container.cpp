#include "engine/exchange/dwg/r2004/r2004_container.h"

#include <cstring>
#include <map>
#include <set>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2004/r2004_checks.h"
#include "engine/exchange/dwg/r2004/r2004_compress.h"
#include "engine/exchange/od_error.h"

namespace {

constexpr uint32_t kR2004PageMapType = 0x41630E3B;
constexpr uint32_t kR2004SectionMapType = 0x4163003B;
constexpr uint32_t kR2004DataPageType = 0x4163043B;
constexpr size_t kR2004HiddenSize = 0x6C;
constexpr size_t kR2004FirstPage = 0x100;
// A compressed page never holds more than this decompressed (AutoCAD
// writes 0x7400).
constexpr uint32_t kR2004LargestPage = 0x100000;
// What a file's sections may decompress to in all: its size this many times
// and a floor for small files (drawings compress to a fifth or a tenth).
constexpr uint64_t kR2004GrowthBudget = 128;
constexpr uint64_t kR2004BudgetFloor = 0x1000000;

const char kR2004Signature[] = "AcFssFcAJMB";
const uint8_t kR2004AfterHidden[20] = {0xF8, 0x46, 0x6A, 0x04, 0x96, 0x73, 0x0E, 0xD9, 0x16, 0x2F,
                                       0x67, 0x68, 0xD4, 0xF7, 0x4A, 0x4A, 0xD0, 0x57, 0x68, 0x76};

const char* const kR2004PartHeader = "ファイルヘッダー";
const char* const kR2004PartPageMap = "ページマップ";
const char* const kR2004PartSectionMap = "セクションマップ";

uint32_t r2004_container_rl(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t r2004_container_rll(const uint8_t* p)
{
    return r2004_container_rl(p) | (static_cast<uint64_t>(r2004_container_rl(p + 4)) << 32);
}

void r2004_container_put_rl(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (8 * k));
}

void r2004_container_put_rll(std::string& out, uint64_t v)
{
    for (int k = 0; k < 8; ++k) out += static_cast<char>(v >> (8 * k));
}

void r2004_container_set_rl(std::string& out, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>(v >> (8 * k));
}

size_t r2004_container_round32(size_t v) { return (v + 0x1F) & ~static_cast<size_t>(0x1F); }

// A system page at offset: its 20-byte header checked, its data
// decompressed (never more than cap bytes).
std::string r2004_container_system_page(const uint8_t* d, size_t n, uint64_t offset, uint32_t type, size_t cap,
                                        const char* part)
{
    if (offset > n || n - offset < 20) dwgFailCut(part);
    const uint8_t* p = d + offset;
    if (r2004_container_rl(p) != type) dwgFailDamaged(part, "の種類が正しくありません");
    const uint32_t dsize = r2004_container_rl(p + 4);
    const uint32_t csize = r2004_container_rl(p + 8);
    if (r2004_container_rl(p + 12) != 2) dwgFailDamaged(part, "の圧縮の種類が正しくありません");
    if (csize > n - offset - 20) dwgFailCut(part);
    if (dsize > cap) dwgFailDamaged(part, "の大きさが正しくありません");
    uint8_t head[20];
    std::memcpy(head, p, 20);
    std::memset(head + 16, 0, 4);
    const uint32_t sum = r2004PageChecksum(r2004PageChecksum(0, head, 20), p + 20, csize);
    if (sum != r2004_container_rl(p + 16)) dwgFailCheck(part);
    std::string out;
    r2004Decompress(p + 20, csize, dsize, out, part);
    if (out.size() != dsize) dwgFailDamaged(part, "の大きさが正しくありません");
    return out;
}

std::string r2004_container_system_bytes(uint32_t type, const std::string& data)
{
    const std::string comp = r2004CompressLiterals(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    std::string page;
    r2004_container_put_rl(page, type);
    r2004_container_put_rl(page, static_cast<uint32_t>(data.size()));
    r2004_container_put_rl(page, static_cast<uint32_t>(comp.size()));
    r2004_container_put_rl(page, 2);
    r2004_container_put_rl(page, 0);
    const uint32_t sum = r2004PageChecksum(r2004PageChecksum(0, page.data(), 20), comp.data(), comp.size());
    r2004_container_set_rl(page, 16, sum);
    return page + comp;
}

// The sections the drawing is read from.
bool r2004_container_holds_drawing(const std::string& name)
{
    return name == "AcDb:Header" || name == "AcDb:Classes" || name == "AcDb:Handles" || name == "AcDb:AcDbObjects";
}

// Whether a section's page size is one a page may have and its pages can
// hold its size.  A section of no pages is empty whatever its size says
// (AutoCAD writes the template so).
bool r2004_container_sizes_hold(const R2004Section& sec, uint32_t pages, uint64_t size)
{
    return sec.max_page != 0 && sec.max_page <= kR2004LargestPage &&
           (pages == 0 || size <= static_cast<uint64_t>(pages) * sec.max_page);
}

// Whether a section's list of pages names the page map's or the section
// map's page.
bool r2004_container_lists_a_map(const uint8_t* list, uint32_t pages, uint32_t page_map_id, uint32_t section_map_id)
{
    for (uint32_t q = 0; q < pages; ++q, list += 16) {
        const uint32_t id = r2004_container_rl(list);
        if (id == page_map_id || id == section_map_id) return true;
    }
    return false;
}

// The pages of one section (its list in the section map at list) read
// into sec.data, each checked against the file and the page map.
void r2004_container_read_section(const uint8_t* d, size_t n, const uint8_t* list, uint32_t pages, uint64_t size,
                                  const std::string& part, const std::map<uint32_t, uint64_t>& page_at,
                                  const std::map<uint32_t, uint32_t>& page_size, std::set<uint32_t>& used,
                                  uint64_t& budget, R2004Section& sec)
{
    if (!r2004_container_sizes_hold(sec, pages, size)) dwgFailDamaged(part.c_str(), "の大きさが正しくありません");
    // The section grows page by page, never from its claimed size; a
    // claim beyond what is left of the file's budget is refused first.
    if (pages > 0 && size > budget) dwgFailDamaged(part.c_str(), "の展開した大きさが大きすぎます");
    for (uint32_t q = 0; q < pages; ++q, list += 16) {
        const uint32_t id = r2004_container_rl(list);
        const uint32_t data_size = r2004_container_rl(list + 4);
        const uint64_t in_section = r2004_container_rll(list + 8);
        const auto at_it = page_at.find(id);
        if (at_it == page_at.end()) dwgFailDamaged(part.c_str(), "のページがページマップにありません");
        if (!used.insert(id).second) dwgFailDamaged(part.c_str(), "のページが二度使われています");
        const uint64_t at = at_it->second;
        if (at > n || n - at < 32) dwgFailCut(part.c_str());
        uint32_t w[8];
        for (int i = 0; i < 8; ++i) w[i] = r2004_container_rl(d + at + 4 * i) ^ r2004PageMask(at);
        if (w[0] != kR2004DataPageType || w[1] != sec.id) dwgFailDamaged(part.c_str(), "のページの種類が正しくありません");
        if (w[2] > n - at - 32) dwgFailCut(part.c_str());
        // A page's data stays inside its page: pages never share bytes.
        const uint32_t room = page_size.at(id);
        if (w[2] > room || room - w[2] < 32) dwgFailDamaged(part.c_str(), "のページの大きさが正しくありません");
        if (w[2] != data_size || w[4] != in_section) dwgFailDamaged(part.c_str(), "のページがセクションマップと合いません");
        const uint8_t* data = d + at + 32;
        if (r2004PageChecksum(0, data, w[2]) != w[7]) dwgFailCheck(part.c_str());
        std::string plain;
        for (int i = 0; i < 8; ++i) r2004_container_put_rl(plain, i == 6 ? 0 : w[i]);
        if (r2004PageChecksum(w[7], plain.data(), plain.size()) != w[6]) dwgFailCheck(part.c_str());
        if (in_section != sec.data.size()) dwgFailDamaged(part.c_str(), "のページの位置が正しくありません");
        if (sec.compressed) {
            r2004Decompress(data, w[2], sec.max_page, sec.data, part.c_str());
        } else {
            if (w[2] > sec.max_page) dwgFailDamaged(part.c_str(), "の大きさが正しくありません");
            sec.data.append(reinterpret_cast<const char*>(data), w[2]);
        }
        const uint64_t made = sec.data.size() - in_section;
        if (made > budget) dwgFailDamaged(part.c_str(), "の展開した大きさが大きすぎます");
        budget -= made;
    }
    if (pages > 0) {
        if (sec.data.size() < size) dwgFailDamaged(part.c_str(), "の大きさが正しくありません");
        sec.data.resize(static_cast<size_t>(size));
    }
}

}  // namespace

const R2004Section* R2004Container::find(std::string_view name) const
{
    for (const R2004Section& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

void r2004FailProtected()
{
    throw OdError(eCantOpenFile, "パスワードで保護された DWG ファイルは開けません。");
}

R2004Container r2004ReadContainer(const uint8_t* d, size_t n)
{
    R2004Container c;
    if (n < kR2004FirstPage) dwgFailCut(kR2004PartHeader);
    c.code.assign(reinterpret_cast<const char*>(d), 6);
    c.maintenance = d[0x0B];
    c.app_version = d[0x11];
    c.app_maintenance = d[0x12];
    c.code_page = static_cast<uint16_t>(d[0x13] | (d[0x14] << 8));
    c.security = r2004_container_rl(d + 0x18);
    if (c.security & 3) r2004FailProtected();
    // The hidden header.
    uint8_t h[kR2004HiddenSize];
    std::memcpy(h, d + 0x80, sizeof h);
    r2004HeaderCipher(h, sizeof h);
    if (std::memcmp(h, kR2004Signature, 12) != 0) dwgFailDamaged(kR2004PartHeader, "の印がありません");
    const uint32_t crc = r2004_container_rl(h + 0x68);
    std::memset(h + 0x68, 0, 4);
    if (r2004Crc32(h, sizeof h) != crc) dwgFailCheck(kR2004PartHeader);
    // The copy near the end: a file cut short loses it.
    const uint64_t copy_at = r2004_container_rll(h + 0x34);
    if (copy_at > n || n - copy_at < kR2004HiddenSize) dwgFailCut(kR2004PartHeader);
    if (std::memcmp(d + copy_at, d + 0x80, kR2004HiddenSize) != 0) dwgFailDamaged(kR2004PartHeader, "の写しが合いません");
    const uint32_t page_map_id = r2004_container_rl(h + 0x50);
    const uint64_t page_map_at = r2004_container_rll(h + 0x54) + kR2004FirstPage;
    const uint32_t section_map_id = r2004_container_rl(h + 0x5C);
    if (page_map_at < kR2004FirstPage || page_map_at >= n) dwgFailCut(kR2004PartPageMap);
    // The page map: each page follows the one before it.
    const std::string pm = r2004_container_system_page(d, n, page_map_at, kR2004PageMapType, n, kR2004PartPageMap);
    std::map<uint32_t, uint64_t> page_at;
    std::map<uint32_t, uint32_t> page_size;
    {
        uint64_t at = kR2004FirstPage;
        size_t p = 0;
        const auto* b = reinterpret_cast<const uint8_t*>(pm.data());
        while (pm.size() - p >= 8) {
            const auto id = static_cast<int32_t>(r2004_container_rl(b + p));
            const uint32_t size = r2004_container_rl(b + p + 4);
            p += 8;
            if (size == 0) dwgFailDamaged(kR2004PartPageMap, "のページの大きさが正しくありません");
            if (id < 0) {
                // A gap: its place in the tree of free pages.
                if (pm.size() - p < 16) dwgFailCut(kR2004PartPageMap);
                p += 16;
            } else if (!page_at.emplace(static_cast<uint32_t>(id), at).second) {
                dwgFailDamaged(kR2004PartPageMap, "に同じページが二つあります");
            } else {
                page_size[static_cast<uint32_t>(id)] = size;
            }
            at += size;
        }
    }
    {
        const auto it = page_at.find(page_map_id);
        if (it == page_at.end() || it->second != page_map_at) dwgFailDamaged(kR2004PartPageMap, "の位置が正しくありません");
    }
    const auto sm_it = page_at.find(section_map_id);
    if (sm_it == page_at.end() || section_map_id == page_map_id) dwgFailDamaged(kR2004PartSectionMap, "のページがページマップにありません");
    const std::string sm = r2004_container_system_page(d, n, sm_it->second, kR2004SectionMapType, n, kR2004PartSectionMap);
    const auto* s = reinterpret_cast<const uint8_t*>(sm.data());
    if (sm.size() < 20) dwgFailCut(kR2004PartSectionMap);
    const uint32_t count = r2004_container_rl(s);
    size_t p = 20;
    if (count > (sm.size() - p) / 96) dwgFailDamaged(kR2004PartSectionMap, "の数が正しくありません");
    std::set<uint32_t> used = {page_map_id, section_map_id};
    uint64_t budget = static_cast<uint64_t>(n) * kR2004GrowthBudget + kR2004BudgetFloor;
    for (uint32_t k = 0; k < count; ++k) {
        if (sm.size() - p < 96) dwgFailCut(kR2004PartSectionMap);
        R2004Section sec;
        const uint64_t size = r2004_container_rll(s + p);
        const uint32_t pages = r2004_container_rl(s + p + 8);
        sec.max_page = r2004_container_rl(s + p + 12);
        const uint32_t compressed = r2004_container_rl(s + p + 20);
        sec.id = r2004_container_rl(s + p + 24);
        sec.encrypted = r2004_container_rl(s + p + 28);
        const char* name = reinterpret_cast<const char*>(s + p + 32);
        sec.name.assign(name, strnlen(name, 64));
        sec.compressed = compressed == 2;
        p += 96;
        if (sec.name == "AcDb:Security") r2004FailProtected();
        if (pages > (sm.size() - p) / 16) dwgFailDamaged(kR2004PartSectionMap, "の数が正しくありません");
        // A section said to be encrypted: refused when the drawing is in
        // it; one the reader does not use is passed over (LibreDWG marks
        // its file dependencies so, which AutoCAD marks 2, "unknown").
        if (sec.encrypted == 1) {
            if (r2004_container_holds_drawing(sec.name)) r2004FailProtected();
            p += static_cast<size_t>(pages) * 16;
            continue;
        }
        const std::string part = sec.name.empty() ? std::string(kR2004PartSectionMap) : sec.name;
        const size_t pages_at = p;
        p += static_cast<size_t>(pages) * 16;
        // A section the drawing is not in (preview, application notes ...)
        // whose map entry gives pages larger than any page may be, or lists
        // a page of the maps, is passed over with its pages: LibreDWG writes
        // its preview so and lists its section map as a section without a
        // name.  Damage in the pages themselves is refused wherever it lies.
        if (!r2004_container_holds_drawing(sec.name) &&
            (!r2004_container_sizes_hold(sec, pages, size) ||
             r2004_container_lists_a_map(s + pages_at, pages, page_map_id, section_map_id)))
            continue;
        r2004_container_read_section(d, n, s + pages_at, pages, size, part, page_at, page_size, used, budget, sec);
        c.sections.push_back(std::move(sec));
    }
    return c;
}

std::string r2004WriteContainer(const R2004Container& c)
{
    std::string file(kR2004FirstPage, '\0');
    std::vector<std::pair<uint32_t, uint32_t>> pages;  // id, size
    std::string section_map;
    std::string pages_of;  // per section, its page list (written into the map)
    uint32_t next_id = 1;
    uint64_t preview_at = 0;
    r2004_container_put_rl(section_map, static_cast<uint32_t>(c.sections.size()));
    r2004_container_put_rl(section_map, 2);
    r2004_container_put_rl(section_map, 0x7400);
    r2004_container_put_rl(section_map, 0);
    r2004_container_put_rl(section_map, static_cast<uint32_t>(c.sections.size()));
    for (const R2004Section& sec : c.sections) {
        std::string list;
        uint32_t count = 0;
        const size_t max = sec.max_page ? sec.max_page : 0x7400;
        for (size_t from = 0; from < sec.data.size(); from += max, ++count) {
            const size_t len = std::min(max, sec.data.size() - from);
            const auto* chunk = reinterpret_cast<const uint8_t*>(sec.data.data() + from);
            std::string data;
            if (sec.compressed) {
                data = r2004Compress(chunk, len);
            } else {
                data.assign(reinterpret_cast<const char*>(chunk), len);
                data.resize(max, '\0');  // a stored page is full
            }
            const uint64_t at = file.size();
            const uint32_t id = next_id++;
            const auto page_size = static_cast<uint32_t>(r2004_container_round32(32 + data.size()));
            uint32_t w[8] = {kR2004DataPageType, sec.id, static_cast<uint32_t>(data.size()), page_size,
                             static_cast<uint32_t>(from), 0, 0, 0};
            w[7] = r2004PageChecksum(0, data.data(), data.size());
            std::string plain;
            for (uint32_t v : w) r2004_container_put_rl(plain, v);
            w[6] = r2004PageChecksum(w[7], plain.data(), plain.size());
            for (uint32_t v : w) r2004_container_put_rl(file, v ^ r2004PageMask(at));
            file += data;
            file.resize(at + page_size, '\0');
            pages.emplace_back(id, page_size);
            if (sec.name == "AcDb:Preview" && from == 0) preview_at = at + 32;
            r2004_container_put_rl(list, id);
            r2004_container_put_rl(list, static_cast<uint32_t>(data.size()));
            r2004_container_put_rll(list, from);
        }
        r2004_container_put_rll(section_map, sec.data.size());
        r2004_container_put_rl(section_map, count);
        r2004_container_put_rl(section_map, static_cast<uint32_t>(max));
        r2004_container_put_rl(section_map, 1);
        r2004_container_put_rl(section_map, sec.compressed ? 2 : 1);
        r2004_container_put_rl(section_map, sec.id);
        r2004_container_put_rl(section_map, sec.encrypted);
        std::string name = sec.name;
        name.resize(64, '\0');
        section_map += name;
        section_map += list;
    }
    // The section map, then the page map (which lists itself) with the
    // copy of the hidden header in its page.
    const uint64_t sm_at = file.size();
    const uint32_t sm_id = next_id++;
    const std::string sm_page = r2004_container_system_bytes(kR2004SectionMapType, section_map);
    const auto sm_size = static_cast<uint32_t>(r2004_container_round32(sm_page.size()));
    file += sm_page;
    file.resize(sm_at + sm_size, '\0');
    pages.emplace_back(sm_id, sm_size);
    const uint64_t pm_at = file.size();
    const uint32_t pm_id = next_id++;
    // The page map's size does not depend on the page sizes it holds.
    const size_t pm_bytes = r2004_container_system_bytes(kR2004PageMapType, std::string(8 * (pages.size() + 1), '\0')).size();
    const auto pm_size = static_cast<uint32_t>(r2004_container_round32(pm_bytes + 20 + kR2004HiddenSize));
    pages.emplace_back(pm_id, pm_size);
    std::string page_map;
    for (const auto& [id, size] : pages) {
        r2004_container_put_rl(page_map, id);
        r2004_container_put_rl(page_map, size);
    }
    file += r2004_container_system_bytes(kR2004PageMapType, page_map);
    // The hidden header.
    std::string h(kR2004Signature, 12);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, kR2004HiddenSize);
    r2004_container_put_rl(h, 4);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, 1);
    r2004_container_put_rl(h, pm_id);
    r2004_container_put_rll(h, pm_at + pm_size - kR2004FirstPage);
    const uint64_t trailer_at = file.size() + 20;
    r2004_container_put_rll(h, trailer_at);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, static_cast<uint32_t>(pages.size()));
    r2004_container_put_rl(h, 0x20);
    r2004_container_put_rl(h, 0x80);
    r2004_container_put_rl(h, 0x40);
    r2004_container_put_rl(h, pm_id);
    r2004_container_put_rll(h, pm_at - kR2004FirstPage);
    r2004_container_put_rl(h, sm_id);
    r2004_container_put_rl(h, pm_id);
    r2004_container_put_rl(h, 0);
    r2004_container_put_rl(h, 0);
    r2004_container_set_rl(h, 0x68, r2004Crc32(h.data(), h.size()));
    r2004HeaderCipher(reinterpret_cast<uint8_t*>(h.data()), h.size());
    // The trailing copy, behind a header like the page map's.
    r2004_container_put_rl(file, kR2004PageMapType);
    r2004_container_put_rl(file, 0);
    r2004_container_put_rl(file, 0);
    r2004_container_put_rl(file, 2);
    r2004_container_put_rl(file, 0);
    file += h;
    // The plain header.
    std::string head = c.code.substr(0, 6);
    head.resize(6, '0');
    head.append(5, '\0');
    head += static_cast<char>(c.maintenance);
    head += '\x03';
    r2004_container_put_rl(head, static_cast<uint32_t>(preview_at));
    head += static_cast<char>(c.app_version);
    head += static_cast<char>(c.app_maintenance);
    head += static_cast<char>(c.code_page & 0xFF);
    head += static_cast<char>(c.code_page >> 8);
    head += '\0';
    head += static_cast<char>(c.app_version);
    head += static_cast<char>(c.app_maintenance);
    r2004_container_put_rl(head, 0);  // not protected
    r2004_container_put_rl(head, 0);
    r2004_container_put_rl(head, 0);  // no summary information
    r2004_container_put_rl(head, 0);  // no macros
    r2004_container_put_rl(head, 0x80);
    // The words other writers leave here.
    r2004_container_put_rl(head, 0x6DE0);
    r2004_container_put_rl(head, 0x6F80);
    r2004_container_put_rl(head, 2);
    head.resize(0x80, '\0');
    head += h;
    head.append(reinterpret_cast<const char*>(kR2004AfterHidden), sizeof kR2004AfterHidden);
    file.replace(0, head.size(), head);
    return file;
}
