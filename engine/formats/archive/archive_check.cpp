// The check pass of the archive reader: the whole archive measured against
// the stream before the document takes anything from it.  All sizes come
// from the file, so they are computed in 64 bits and compared with what the
// stream holds; the runs of blocks, patterns, tagged items and embedded
// files are walked entry by entry.
#include <cstring>

#include "engine/records/cell_array.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/style_tables.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"

namespace gyz_archive {
namespace {

struct ArchiveCheckState {
    ArchiveStream& ar;
    uint64_t base;
    uint64_t available;  // bytes from the base to the end of the stream
};

// A section of count entries of size bytes at offset: inside the stream.
bool ArchiveCheckFixed(const ArchiveCheckState& s, int32_t offset, int64_t count, int64_t size)
{
    if (offset < 1 || count < 1) return true;  // not read
    const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * static_cast<uint64_t>(size);
    return end <= s.available;
}

int32_t ArchiveCheckI32At(ArchiveCheckState& s, uint64_t offset)
{
    uint8_t b[4];
    s.ar.Seek(s.base + offset);
    s.ar.Read(b, 4);
    int32_t v;
    std::memcpy(&v, b, 4);
    return v;
}

// Runs of (header + (cells + 1) cells): each header inside the stream, its
// cell count not negative and its run inside the stream.
bool ArchiveCheckRuns(ArchiveCheckState& s, int32_t offset, int64_t count, int headerBytes, int countField)
{
    if (offset < 1 || count < 1) return true;
    if (count > kMaxTableEntries) return false;
    uint64_t at = static_cast<uint64_t>(offset);
    for (int64_t i = 0; i < count; ++i) {
        if (at + static_cast<uint64_t>(headerBytes) > s.available) return false;
        const int32_t cells = ArchiveCheckI32At(s, at + static_cast<uint64_t>(countField));
        if (cells < 0 || cells > CellArray::kMaxCells - 2) return false;
        at += static_cast<uint64_t>(headerBytes) + (static_cast<uint64_t>(cells) + 1) * kCellBytes;
        if (at > s.available) return false;
    }
    return true;
}

// Tagged items: four int32 and size bytes each.
bool ArchiveCheckItems(ArchiveCheckState& s, int32_t offset, int64_t count)
{
    if (offset < 1 || count < 1) return true;
    if (count > kMaxLayerItems) return false;
    uint64_t at = static_cast<uint64_t>(offset);
    for (int64_t i = 0; i < count; ++i) {
        if (at + kTaggedItemHead > s.available) return false;
        const int32_t size = ArchiveCheckI32At(s, at + 12);
        if (size < 0) return false;
        at += kTaggedItemHead + static_cast<uint64_t>(size);
        if (at > s.available) return false;
    }
    return true;
}

// Embedded-file entries: a 260-byte path, an int32 size, the bytes.
bool ArchiveCheckFiles(ArchiveCheckState& s, int32_t offset, int64_t count)
{
    if (offset < 1 || count < 1) return true;
    if (count > kMaxTableEntries) return false;
    uint64_t at = static_cast<uint64_t>(offset);
    for (int64_t i = 0; i < count; ++i) {
        if (at + kEmbeddedPathBytes + 4 > s.available) return false;
        const int32_t size = ArchiveCheckI32At(s, at + kEmbeddedPathBytes);
        if (size < 0) return false;
        at += kEmbeddedPathBytes + 4 + static_cast<uint64_t>(size);
        if (at > s.available) return false;
    }
    return true;
}

bool ArchiveCheckSections(ArchiveCheckState& s, const GyzFileHeader& h, int platformKind, int applicationWord)
{
    const int version = h.version;
    const int64_t n = h.recordCount;
    if (n < 0) return false;
    // Room for 2n cells must be possible at all.
    if (2 * n + 2 > CellArray::kMaxCells) return false;
    if (platformKind == 1 && n >= ArchiveLoadLimit(applicationWord)) return false;
    if (n >= 1 && !ArchiveCheckFixed(s, h.recordsOffset, n + 1, kCellBytes)) return false;

    struct Fixed {
        int32_t offset, count;
        int cap, size;
    };
    const Fixed fixed[] = {
        {h.shortLayersOffset, h.shortLayerCount, kMaxShortLayers, kShortEntryBytes},
        {h.colorsOffset, h.colorCount, kMaxColors, kColorEntryBytes},
        {h.shortLineTypesOffset, h.shortLineTypeCount, kMaxLineTypes, kShortEntryBytes},
        {h.widthsOffset, h.widthCount, kMaxWidths, kWidthEntryBytes},
        {h.viewsOffset, h.viewCount, kMaxViews, kViewBytes},
        {h.textStylesOffset, h.textStyleCount, kMaxTextStyles, kTextStyleBytes},
        {h.shortNotesOffset, h.shortNoteCount, kMaxNotes, kShortNoteBytes},
    };
    for (const Fixed& f : fixed) {
        if (f.offset < 1 || f.count < 1) continue;
        if (f.count > f.cap || !ArchiveCheckFixed(s, f.offset, f.count, f.size)) return false;
    }
    if (!ArchiveCheckRuns(s, h.blocksOffset, h.blockCount, kBlockDefinitionBytes, block_def::kUsed)) return false;
    if (version >= 5) {
        if (h.revision >= 3) {
            if (!ArchiveCheckItems(s, h.layerTableOffset, h.layerTableItems)) return false;
        } else if (h.layerTableOffset >= 1 && h.layerTableItems >= 1) {
            const int64_t whole = h.layerTableItems < kMaxWholeLayers ? h.layerTableItems : kMaxWholeLayers;
            if (!ArchiveCheckFixed(s, h.layerTableOffset, whole, kLayerEntryBytes)) return false;
        }
        if (h.fullNotesOffset >= 1 && h.fullNoteCount >= 1) {
            const int64_t notes = h.fullNoteCount < kMaxNotes ? h.fullNoteCount : kMaxNotes;
            if (!ArchiveCheckFixed(s, h.fullNotesOffset, notes, kNoteEntryBytes)) return false;
        }
        if (!ArchiveCheckFiles(s, h.embeddedFilesOffset, h.embeddedFileCount)) return false;
        if (!ArchiveCheckRuns(s, h.hatchPatternsOffset, h.hatchPatternCount, kHatchPatternBytes,
                              hatch_pattern::kCount))
            return false;
    }
    if (version >= 6 && !ArchiveCheckFiles(s, h.materialFilesOffset, h.materialFileCount)) return false;
    if (h.endOffset != 0) {
        if (h.endOffset < static_cast<int32_t>(sizeof(GyzFileHeader))) return false;
        if (static_cast<uint64_t>(h.endOffset) > s.available) return false;
    }
    return true;
}

}  // namespace
}  // namespace gyz_archive

ArchiveCheck CheckGyzArchive(ArchiveStream& ar, GyzFileHeader& header, int platformKind, int applicationWord)
{
    const uint64_t base = ar.GetPosition();
    const uint64_t length = ar.GetLength();
    std::memset(&header, 0, sizeof header);
    if (length < base || length - base < sizeof(GyzFileHeader)) {
        // A stream too short for the header: its magic decides what it is.
        const uint64_t have = length > base ? length - base : 0;
        char magic[3] = {};
        if (have >= 3) {
            ar.Read(magic, 3);
            ar.Seek(base);
        }
        return have >= 3 && std::memcmp(magic, kGyzHeaderMagic, 3) == 0 ? ArchiveCheck::Damaged
                                                                          : ArchiveCheck::WrongMagic;
    }
    ar.Read(&header, sizeof header);
    ArchiveCheck result = ArchiveCheck::Ok;
    if (std::memcmp(header.magic, kGyzHeaderMagic, 3) != 0) {
        result = ArchiveCheck::WrongMagic;
    } else if (header.version == 0) {
        result = ArchiveCheck::VersionZero;
    } else {
        gyz_archive::ArchiveCheckState state{ar, base, length - base};
        if (!gyz_archive::ArchiveCheckSections(state, header, platformKind, applicationWord)) result = ArchiveCheck::Damaged;
    }
    ar.Seek(base);
    return result;
}
