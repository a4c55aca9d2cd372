/*
 * Computes every byte of a compound file except those of its first stream: the head goes before
 * that stream and the tail after it. All sector positions are settled first, because the
 * allocation table, the directory and the head refer to them by number; then the tail is allocated
 * once and filled region by region. The small Frame helpers write little-endian numbers, convert
 * and order names, and fill directory entries.
 */
#include "platform/storage/compound_file_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kFrameSector = 512;
constexpr std::uint32_t kFrameMiniSector = 64;
// Each table entry is a four-byte sector number, so a sector holds 128.
constexpr std::uint32_t kFrameEntriesPerFat = kFrameSector / 4;
constexpr std::uint32_t kFrameHeadFatSlots = 109;
constexpr std::uint32_t kFrameDifatSlots = kFrameEntriesPerFat - 1;  // the last one chains
constexpr std::uint32_t kFrameFree = 0xFFFFFFFFu;
constexpr std::uint32_t kFrameEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFrameFatSector = 0xFFFFFFFDu;
constexpr std::uint32_t kFrameDifatSector = 0xFFFFFFFCu;
constexpr std::uint32_t kFrameNoEntry = 0xFFFFFFFFu;
constexpr std::uint32_t kFrameMaxSector = 0xFFFFFFFAu;
constexpr std::size_t kFrameEntryBytes = 128;

void FramePut16(std::string& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

void FramePut32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rounds up: 513 bytes take two 512-byte sectors, and 0 bytes take none.
std::uint64_t FrameSectorsOf(std::uint64_t bytes, std::uint64_t unit) { return (bytes + unit - 1) / unit; }

// UTF-8 to UTF-16 code units; false for malformed text.
bool FrameUtf16(std::string_view text, std::u16string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0) cp = c & 0x07, extra = 3;
        else return false;
        // The last continuation byte is at i + extra and must lie inside the text, so a sequence
        // cut off at the end is refused.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The least value for each length refuses overlong forms: the bytes C0 80 decode to 0,
        // below the 0x80 that two bytes must reach.
        static constexpr std::uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Above 0xFFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

char16_t FrameUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The format's order of names within one storage.
bool FrameNameBefore(const std::u16string& a, const std::u16string& b)
{
    // Length decides before any letter does, so "Z" comes before "AA".
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = FrameUpper(a[i]), y = FrameUpper(b[i]);
        if (x != y) return x < y;
    }
    return false;
}

struct FrameStream {
    std::u16string name;
    const std::string* bytes = nullptr;  // null: the first stream
    std::uint64_t size = 0;
    // Counted in 512-byte sectors for a large stream but in 64-byte units of the mini stream for a
    // small one; size decides which.
    std::uint32_t start = kFrameEndOfChain;
    // A directory entry number. Number 0 is the root, so entries[i] has number i + 1.
    std::uint32_t right = kFrameNoEntry;
};

// The buffer must come in zeroed, as the fields not set here are left alone. The name length is in
// bytes and counts the closing zero: "Root Entry" has 10 units and gives 22.
void FrameEntry(std::string& dir, std::size_t at, const std::u16string& name, std::uint8_t type,
                std::uint32_t right, std::uint32_t child, std::uint32_t start, std::uint64_t size)
{
    for (std::size_t i = 0; i < name.size(); ++i) FramePut16(dir, at + 2 * i, static_cast<std::uint16_t>(name[i]));
    FramePut16(dir, at + 64, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
    dir[at + 66] = static_cast<char>(type);
    dir[at + 67] = 1;  // black
    FramePut32(dir, at + 68, kFrameNoEntry);
    FramePut32(dir, at + 72, right);
    FramePut32(dir, at + 76, child);
    FramePut32(dir, at + 116, start);
    FramePut32(dir, at + 120, static_cast<std::uint32_t>(size));
    FramePut32(dir, at + 124, static_cast<std::uint32_t>(size >> 32));
}

}  // namespace

// The caller's file is head, first stream and tail, in that order. Names that are malformed,
// empty, too long or equal to the first stream's are refused, as are sizes outside the range.
// Every refusal comes before frame is touched.
bool make_compound_file_frame(std::string_view first_name, std::uint64_t first_size,
                              const std::map<std::string, std::string>& others, CompoundFileFrame& frame)
{
    // The lower limit keeps the first stream out of the mini stream; the upper one keeps sizes
    // within 32 bits even when rounded up to a sector.
    if (first_size < kCompoundInPlaceMinimum || first_size > 0xFFFFFFFFull - kFrameSector) return false;
    // The entries in the order of their names as given (the first stream
    // where its name falls among them): the order a whole-file encoder
    // writes them in.
    std::vector<FrameStream> entries;
    entries.reserve(others.size() + 1);
    // others.size() means not placed yet. A place found in the loop lies before some other name,
    // so its index is always smaller.
    std::size_t firstIndex = others.size();
    for (const auto& [name, bytes] : others) {
        if (name == first_name) return false;
        if (firstIndex == others.size() && first_name < std::string_view(name)) {
            firstIndex = entries.size();
            // The placeholder's null bytes pointer marks the first stream in all the loops below.
            entries.emplace_back();
        }
        FrameStream s;
        if (!FrameUtf16(name, s.name)) return false;
        s.bytes = &bytes;
        s.size = bytes.size();
        if (s.size > 0xFFFFFFFFull - kFrameSector) return false;
        entries.push_back(std::move(s));
    }
    if (firstIndex == others.size()) entries.emplace_back();
    FrameStream& firstEntry = entries[firstIndex];
    if (!FrameUtf16(first_name, firstEntry.name)) return false;
    firstEntry.size = first_size;
    // 31 units and the closing zero fill the entry's 64-byte name field.
    for (const FrameStream& e : entries)
        if (e.name.empty() || e.name.size() > 31) return false;

    // Sectors: the first stream, the other large streams, the mini stream,
    // the mini allocation table, the directory, then the allocation table
    // and its extension, which must count themselves.
    std::uint64_t next = FrameSectorsOf(first_size, kFrameSector);
    firstEntry.start = 0;
    std::uint64_t miniBytes = 0;
    for (FrameStream& e : entries) {
        if (e.bytes == nullptr) continue;
        if (e.size >= kCompoundInPlaceMinimum) {
            e.start = static_cast<std::uint32_t>(next);
            next += FrameSectorsOf(e.size, kFrameSector);
        } else if (e.size > 0) {
            // Small streams are packed in 64-byte units: one of 100 bytes takes units 0 and 1, so
            // the next starts at 2.
            e.start = static_cast<std::uint32_t>(miniBytes / kFrameMiniSector);
            miniBytes += FrameSectorsOf(e.size, kFrameMiniSector) * kFrameMiniSector;
        }
        if (next > kFrameMaxSector) return false;
    }
    const std::uint64_t miniStart = next;
    const std::uint64_t miniSectors = FrameSectorsOf(miniBytes, kFrameSector);
    next += miniSectors;
    const std::uint64_t miniCount = miniBytes / kFrameMiniSector;
    const std::uint64_t miniFatStart = next;
    const std::uint64_t miniFatSectors = FrameSectorsOf(miniCount * 4, kFrameSector);
    next += miniFatSectors;
    const std::uint64_t dirStart = next;
    // Four entries fit a sector and the root takes one, so four streams need two sectors.
    const std::uint64_t dirSectors = FrameSectorsOf(entries.size() + 1, kFrameSector / kFrameEntryBytes);
    next += dirSectors;
    std::uint64_t fatSectors = 0, difatSectors = 0;
    // Adding table sectors can call for more table, so this repeats until the counts hold. With
    // next at 128, the first pass gives 1 sector, the second counts 129 and gives 2, and the third
    // counts 130 and stays at 2. The counts never shrink, so the loop ends.
    for (;;) {
        const std::uint64_t total = next + fatSectors + difatSectors;
        const std::uint64_t fat = FrameSectorsOf(total, kFrameEntriesPerFat);
        const std::uint64_t difat =
            fat > kFrameHeadFatSlots ? FrameSectorsOf(fat - kFrameHeadFatSlots, kFrameDifatSlots) : 0;
        if (fat == fatSectors && difat == difatSectors) break;
        fatSectors = fat;
        difatSectors = difat;
    }
    const std::uint64_t fatStart = next;
    const std::uint64_t difatStart = fatStart + fatSectors;
    const std::uint64_t totalSectors = difatStart + difatSectors;
    if (totalSectors > kFrameMaxSector) return false;

    // The tail: padding of the first stream, the other streams' bytes.
    std::string& tail = frame.tail;
    const std::uint64_t tailStart = kCompoundFirstStreamAt + first_size;
    tail.assign(static_cast<std::size_t>(kFrameSector * (totalSectors + 1) - tailStart), '\0');
    // Turns a sector number into an index in the tail. If the first stream starts at byte 512 and
    // has 5000 bytes, the tail starts at 5512; sector 10 is at 5632, index 120, and the 120 bytes
    // before it are zero padding.
    auto sectorAt = [&](std::uint64_t sector) {
        return static_cast<std::size_t>(kFrameSector * (sector + 1) - tailStart);
    };
    for (const FrameStream& e : entries) {
        if (e.bytes == nullptr || e.size == 0) continue;
        const std::size_t at = e.size >= kCompoundInPlaceMinimum
                                   ? sectorAt(e.start)
                                   : sectorAt(miniStart) + static_cast<std::size_t>(e.start) * kFrameMiniSector;
        std::memcpy(&tail[at], e.bytes->data(), e.bytes->size());
    }

    // The mini allocation table: one chain per small stream.
    if (miniFatSectors > 0) {
        const std::size_t base = sectorAt(miniFatStart);
        // 0xFF bytes read as kFrameFree, so slots past the last chain count as unused.
        std::memset(&tail[base], 0xFF, static_cast<std::size_t>(miniFatSectors * kFrameSector));
        for (const FrameStream& e : entries) {
            if (e.bytes == nullptr || e.size == 0 || e.size >= kCompoundInPlaceMinimum) continue;
            const std::uint64_t n = FrameSectorsOf(e.size, kFrameMiniSector);
            // Each slot names the next unit: a stream of three units from 5 gives 5 to 6, 6 to 7,
            // and 7 the end mark.
            for (std::uint64_t k = 0; k < n; ++k)
                FramePut32(tail, base + 4 * (e.start + k),
                           k + 1 < n ? static_cast<std::uint32_t>(e.start + k + 1) : kFrameEndOfChain);
        }
    }

    // The directory: the root entry (holding the mini stream), then the
    // streams, linked from the root's child in the format's order of names
    // through their right siblings, all black (the shape libgsf writes).
    std::vector<std::uint32_t> sorted;
    for (std::uint32_t i = 1; i <= entries.size(); ++i) sorted.push_back(i);
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        return FrameNameBefore(entries[a - 1].name, entries[b - 1].name);
    });
    // For the order 2, 1, 3 entry 2 points to 1 and 1 to 3; the last keeps kFrameNoEntry.
    for (std::size_t k = 0; k + 1 < sorted.size(); ++k) entries[sorted[k] - 1].right = sorted[k + 1];
    {
        const std::size_t base = sectorAt(dirStart);
        std::string dir(static_cast<std::size_t>(dirSectors * kFrameSector), '\0');
        // The root's start and size describe the mini stream, through which small streams are
        // found.
        FrameEntry(dir, 0, u"Root Entry", 5, kFrameNoEntry, sorted.front(),
                   miniBytes > 0 ? static_cast<std::uint32_t>(miniStart) : kFrameEndOfChain, miniBytes);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const FrameStream& e = entries[i];
            FrameEntry(dir, (i + 1) * kFrameEntryBytes, e.name, 2, e.right, kFrameNoEntry,
                       e.size > 0 ? e.start : kFrameEndOfChain, e.size);
        }
        std::memcpy(&tail[base], dir.data(), dir.size());
    }

    // The allocation table: each run chained to its end.
    const std::size_t fatBase = sectorAt(fatStart);
    std::memset(&tail[fatBase], 0xFF, static_cast<std::size_t>(fatSectors * kFrameSector));
    auto fatSet = [&](std::uint64_t sector, std::uint32_t value) {
        FramePut32(tail, fatBase + static_cast<std::size_t>(4 * sector), value);
    };
    // A count of 0 writes nothing, so an absent mini stream or mini table needs no special case.
    auto chain = [&](std::uint64_t start, std::uint64_t count) {
        for (std::uint64_t k = 0; k < count; ++k)
            fatSet(start + k, k + 1 < count ? static_cast<std::uint32_t>(start + k + 1) : kFrameEndOfChain);
    };
    // Small streams have no chain here, since their start is not a sector number; the mini
    // stream's chain covers them.
    for (const FrameStream& e : entries)
        if (e.bytes == nullptr || e.size >= kCompoundInPlaceMinimum) chain(e.start, FrameSectorsOf(e.size, kFrameSector));
    chain(miniStart, miniSectors);
    chain(miniFatStart, miniFatSectors);
    chain(dirStart, dirSectors);
    for (std::uint64_t k = 0; k < fatSectors; ++k) fatSet(fatStart + k, kFrameFatSector);
    for (std::uint64_t k = 0; k < difatSectors; ++k) fatSet(difatStart + k, kFrameDifatSector);

    // The head, with the first 109 allocation-table sectors; the rest in
    // the extension's sectors, chained.
    std::string& head = frame.head;
    head.assign(kFrameSector, '\0');
    static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(head.data(), kSignature, sizeof kSignature);
    FramePut16(head, 24, 0x003E);
    FramePut16(head, 26, 0x0003);
    FramePut16(head, 28, 0xFFFE);
    // Sector sizes as powers of two: 1 << 9 is 512 and 1 << 6 is 64, which must agree with
    // kFrameSector and kFrameMiniSector.
    FramePut16(head, 30, 9);
    FramePut16(head, 32, 6);
    FramePut32(head, 44, static_cast<std::uint32_t>(fatSectors));
    FramePut32(head, 48, static_cast<std::uint32_t>(dirStart));
    // This must be the limit used above to sort streams into large and small, or a reader would
    // look for a stream in the wrong table.
    FramePut32(head, 56, static_cast<std::uint32_t>(kCompoundInPlaceMinimum));
    FramePut32(head, 60, miniFatSectors > 0 ? static_cast<std::uint32_t>(miniFatStart) : kFrameEndOfChain);
    FramePut32(head, 64, static_cast<std::uint32_t>(miniFatSectors));
    FramePut32(head, 68, difatSectors > 0 ? static_cast<std::uint32_t>(difatStart) : kFrameEndOfChain);
    FramePut32(head, 72, static_cast<std::uint32_t>(difatSectors));
    // 109 slots of four bytes from offset 76 end exactly at 512.
    for (std::uint32_t k = 0; k < kFrameHeadFatSlots; ++k)
        FramePut32(head, 76 + 4 * k, k < fatSectors ? static_cast<std::uint32_t>(fatStart + k) : kFrameFree);
    // For 240 table sectors the head lists 109 and 131 remain: the first extension sector takes
    // 127 and the second the last 4, numbers 236 to 239.
    for (std::uint64_t d = 0; d < difatSectors; ++d) {
        const std::size_t base = sectorAt(difatStart + d);
        std::memset(&tail[base], 0xFF, kFrameSector);
        for (std::uint32_t k = 0; k < kFrameDifatSlots; ++k) {
            const std::uint64_t fat = kFrameHeadFatSlots + d * kFrameDifatSlots + k;
            if (fat < fatSectors) FramePut32(tail, base + 4 * k, static_cast<std::uint32_t>(fatStart + fat));
        }
        FramePut32(tail, base + 4 * kFrameDifatSlots,
                   d + 1 < difatSectors ? static_cast<std::uint32_t>(difatStart + d + 1) : kFrameEndOfChain);
    }
    return true;
}

}  // namespace platform
