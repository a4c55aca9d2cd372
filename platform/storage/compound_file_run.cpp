/*
 * Finds a stream's bytes as one stretch of a compound file's image. The head gives the sector size
 * and the list of allocation table sectors, which RunReadTable collects and checks first; the
 * directory is then scanned for a single matching entry, and its chain is followed through the
 * table to prove that the sectors are consecutive. RunImage holds the view and the table list for
 * these steps and copies none of the image. Whatever does not fit ends the search with false.
 */
#include "platform/storage/compound_file_run.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kRunEndOfChain = 0xFFFFFFFEu;
// Sector numbers from here up are markers, such as the end of a chain, and have no place in the
// image.
constexpr std::uint32_t kRunMaxSector = 0xFFFFFFFAu;

// Little-endian whatever the machine: the bytes 01 02 00 00 give 513. The cast to unsigned char
// keeps bytes from 80 up from being sign-extended. Neither loader checks at, so callers must have
// bounded it.
std::uint32_t RunLoad32(std::string_view b, std::uint64_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(at) + i]);
    return v;
}

std::uint16_t RunLoad16(std::string_view b, std::uint64_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[static_cast<std::size_t>(at)]) |
                                      (static_cast<unsigned char>(b[static_cast<std::size_t>(at) + 1]) << 8));
}

// The sectors and allocation table of one image, every read bounded.
struct RunImage {
    std::string_view image;
    std::uint64_t sectorBytes = 0;
    std::vector<std::uint32_t> fatSectors;

    bool SectorInside(std::uint32_t sector) const
    {
        // The head takes the place of one sector, so sector n ends at (n + 2) * sectorBytes:
        // sector 0 of 512 bytes needs an image of 1024. The sum is made in 64 bits because a large
        // sector number would wrap in 32.
        return sector < kRunMaxSector && (static_cast<std::uint64_t>(sector) + 2) * sectorBytes <= image.size();
    }
    std::uint64_t OffsetOf(std::uint32_t sector) const { return (static_cast<std::uint64_t>(sector) + 1) * sectorBytes; }
    // The table's entry for a sector; false when the table has none.
    bool Next(std::uint32_t sector, std::uint32_t* next) const
    {
        // With 512-byte sectors, sector 300 is entry 44 of the third table sector (300 / 128 = 2).
        // The read needs no check of its own, since RunReadTable admits only table sectors that
        // lie inside; the entry it returns is unchecked.
        const std::uint64_t perSector = sectorBytes / 4;
        const std::uint64_t which = sector / perSector;
        if (which >= fatSectors.size()) return false;
        *next = RunLoad32(image, OffsetOf(fatSectors[static_cast<std::size_t>(which)]) + 4 * (sector % perSector));
        return true;
    }
};

// Needs an image of at least 512 bytes: the last of the 109 slots in the head ends exactly there.
bool RunReadTable(RunImage& img)
{
    const std::string_view b = img.image;
    const std::uint16_t shift = RunLoad16(b, 30);
    if (shift != 9 && shift != 12) return false;
    img.sectorBytes = std::uint64_t{1} << shift;
    if (b.size() < img.sectorBytes) return false;
    const std::uint32_t fatCount = RunLoad32(b, 44);
    const std::uint64_t sectorsInImage = b.size() / img.sectorBytes;
    // More table sectors than the image has sectors cannot be real, and this also bounds the loops
    // and the list below.
    if (fatCount == 0 || fatCount > sectorsInImage) return false;
    for (std::uint32_t k = 0; k < 109 && img.fatSectors.size() < fatCount; ++k) {
        const std::uint32_t s = RunLoad32(b, 76 + 4 * k);
        if (!img.SectorInside(s)) return false;
        img.fatSectors.push_back(s);
    }
    std::uint32_t difat = RunLoad32(b, 68);
    // An extension sector gives all but its last entry to table sectors; the last one links to the
    // next extension. With 512-byte sectors and 130 table sectors, 109 come from the head and 21
    // from the first extension's 127 slots.
    const std::uint64_t slots = img.sectorBytes / 4 - 1;
    for (std::uint64_t steps = 0; img.fatSectors.size() < fatCount; ++steps) {
        if (steps > sectorsInImage || !img.SectorInside(difat)) return false;
        const std::uint64_t at = img.OffsetOf(difat);
        for (std::uint64_t k = 0; k < slots && img.fatSectors.size() < fatCount; ++k) {
            const std::uint32_t s = RunLoad32(b, at + 4 * k);
            if (!img.SectorInside(s)) return false;
            img.fatSectors.push_back(s);
        }
        difat = RunLoad32(b, at + 4 * slots);
    }
    return true;
}

bool RunNameIs(std::string_view entry, std::string_view name)
{
    // The stored length counts bytes and includes the terminator, so Extra has 12. The comparison
    // is case-sensitive.
    const std::uint16_t length = RunLoad16(entry, 64);
    if (length != 2 * (name.size() + 1) || name.size() > 31) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (RunLoad16(entry, 2 * i) != static_cast<unsigned char>(name[i])) return false;
    return RunLoad16(entry, 2 * name.size()) == 0;
}

}  // namespace

bool find_compound_stream_run(std::string_view image, std::string_view name, std::uint64_t size,
                              std::uint64_t* offset)
{
    if (image.size() < 512 || name.empty()) return false;
    // RunNameIs compares one byte with one UTF-16 unit, which is right only for ASCII.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    RunImage img;
    img.image = image;
    if (!RunReadTable(img)) return false;
    const std::uint32_t cutoff = RunLoad32(image, 56);
    // Streams under the cutoff lie in the mini stream, where the entry's start does not number a
    // sector of the file.
    if (size < cutoff || size == 0) return false;

    // The directory's entries, sector by sector along its chain.
    std::uint32_t found = kRunEndOfChain;
    int matches = 0;
    std::uint32_t dir = RunLoad32(image, 48);
    const std::uint64_t sectorsInImage = image.size() / img.sectorBytes;
    for (std::uint64_t steps = 0; dir != kRunEndOfChain; ++steps) {
        // The step limit ends a damaged chain that loops back on itself.
        if (steps > sectorsInImage || !img.SectorInside(dir)) return false;
        const std::uint64_t at = img.OffsetOf(dir);
        for (std::uint64_t e = 0; e + 128 <= img.sectorBytes; e += 128) {
            const std::string_view entry = image.substr(static_cast<std::size_t>(at + e), 128);
            if (entry[66] != 2 || !RunNameIs(entry, name)) continue;
            // With 512-byte sectors only the low half of the size counts; the high half is
            // ignored.
            const std::uint64_t entrySize = RunLoad32(entry, 120) | (img.sectorBytes == 512
                                                                         ? 0
                                                                         : static_cast<std::uint64_t>(RunLoad32(entry, 124)) << 32);
            if (entrySize != size) continue;
            found = RunLoad32(entry, 116);
            ++matches;
        }
        if (!img.Next(dir, &dir)) return false;
    }
    // The scan goes through the directory's sectors and not its tree, so two storages may each
    // hold such a stream; then it is unclear which one is meant.
    if (matches != 1) return false;

    // The chain: each sector followed by the next one, the last by the end.
    const std::uint64_t count = (size + img.sectorBytes - 1) / img.sectorBytes;
    // The last sector may be cut short by the end of the image as long as the stream's own bytes
    // are there.
    if (found >= kRunMaxSector || found + count > kRunMaxSector || !img.SectorInside(found) ||
        img.OffsetOf(found) + size > image.size())
        return false;
    for (std::uint64_t k = 0; k < count; ++k) {
        std::uint32_t next = 0;
        if (!img.Next(static_cast<std::uint32_t>(found + k), &next)) return false;
        // For 70000 bytes count is 137: the first 136 sectors must each name their successor and
        // the last must hold the end marker, so a longer chain is refused too.
        const std::uint32_t want = k + 1 < count ? static_cast<std::uint32_t>(found + k + 1) : kRunEndOfChain;
        if (next != want) return false;
    }
    *offset = img.OffsetOf(found);
    return true;
}

}  // namespace platform
