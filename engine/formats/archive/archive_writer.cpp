// Writing the Gyz archive: the header filled from the document, written
// once, the sections in their order each starting where the previous one
// ended, then the header written again with every offset and count.  The
// offsets are relative to the stream position at which writing began (the
// base), so an archive can follow other data.
#include <cstring>
#include <vector>

#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/support/mbcs_strings.h"

namespace {

// A 31-byte short name (whole characters) from a 256-byte name field.
void ArchiveShortName(const uint8_t* field, uint8_t* out)
{
    char name[layer_entry::kNameBytes + 1] = {};
    std::memcpy(name, field, layer_entry::kNameBytes);
    char cut[33] = {};
    CopyMbcsString(cut, name, 31);
    std::memcpy(out, cut, 32);
}

int32_t ArchiveOffset(ArchiveStream& ar, uint64_t base)
{
    ar.Flush();
    return static_cast<int32_t>(ar.GetPosition() - base);
}

void ArchiveWriteEndCell(ArchiveStream& ar)
{
    Cgyz end{};
    end.bytes[kCellType] = kPrimEnd;
    ar.Write(&end, sizeof end);
}

// A block definition's or hatch pattern's run: its count cells (a count
// below the array's capacity) and the end cell; one end cell alone when it
// has no record area.
void ArchiveWriteRun(ArchiveStream& ar, const CellArray& cells, int count)
{
    if (!cells.empty() && count > 0) ar.Write(cells.data(), static_cast<std::size_t>(count) * sizeof(Cgyz));
    ArchiveWriteEndCell(ar);
}

void ArchiveWriteItem(ArchiveStream& ar, int kind, int index, int part, const void* data, int size)
{
    ar.WriteI32(kind);
    ar.WriteI32(index);
    ar.WriteI32(part);
    ar.WriteI32(size);
    ar.Write(data, static_cast<std::size_t>(size));
}

bool ArchiveLongName(const uint8_t* entry)
{
    return FixedText(entry + layer_entry::kName, layer_entry::kNameBytes).size() > 31;
}

}  // namespace

void GyzShortLayerEntry(const uint8_t* entry, uint8_t* out)
{
    std::memset(out, 0, gyz_archive::kShortEntryBytes);
    std::memcpy(out, entry, 32);  // bytes 0, 1, five words, the int32, two doubles
    ArchiveShortName(entry + layer_entry::kName, out + 32);
}

void GyzShortLineTypeEntry(const uint8_t* entry, uint8_t* out)
{
    std::memset(out, 0, gyz_archive::kShortEntryBytes);
    std::memcpy(out, entry, 30);  // bytes 0, 1, a word, six int32, a word
    ArchiveShortName(entry + line_type_entry::kName, out + 32);
}

int GyzWriteArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag)
{
    using namespace gyz_archive;
    if (!doc.FillFileHeader()) throw std::bad_alloc();
    GyzFileHeader h;
    std::memcpy(&h, doc.m_Header.data(), sizeof h);
    const int version = h.version;
    ar.Flush();
    const uint64_t base = ar.GetPosition();
    ar.Write(&h, sizeof h);
    GyzFileBudget files;  // what the two file sections take

    // Records: the cells in use and the end cell.
    h.recordsOffset = ArchiveOffset(ar, base);
    const int n = doc.m_Records.empty() ? 0 : doc.m_nUsedCells;
    h.recordCount = n;
    if (n > 0) ar.Write(doc.Records(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    ArchiveWriteEndCell(ar);

    // Short layers 1..255 and short line types 1..32, built in zeroed
    // buffers; colours 1..255 and widths 1..16 as held.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(255) * kShortEntryBytes);
    h.shortLayersOffset = ArchiveOffset(ar, base);
    h.shortLayerCount = 255;
    for (int i = 1; i <= 255; ++i)
        GyzShortLayerEntry(doc.LayerEntry(i), buffer.data() + static_cast<std::size_t>(i - 1) * kShortEntryBytes);
    ar.Write(buffer.data(), buffer.size());

    h.colorsOffset = ArchiveOffset(ar, base);
    h.colorCount = 255;
    ar.Write(doc.ColorEntry(1), static_cast<std::size_t>(255) * kColorEntryBytes);

    h.shortLineTypesOffset = ArchiveOffset(ar, base);
    h.shortLineTypeCount = 32;
    for (int i = 1; i <= 32; ++i)
        GyzShortLineTypeEntry(doc.LineTypeEntry(i), buffer.data() + static_cast<std::size_t>(i - 1) * kShortEntryBytes);
    ar.Write(buffer.data(), static_cast<std::size_t>(32) * kShortEntryBytes);

    h.widthsOffset = ArchiveOffset(ar, base);
    h.widthCount = 16;
    ar.Write(doc.WidthEntry(1), static_cast<std::size_t>(16) * kWidthEntryBytes);

    // Saved views: both tables from version 6, else one record of the two
    // for each place.
    h.viewsOffset = ArchiveOffset(ar, base);
    if (version >= 6) {
        ar.Write(doc.m_ViewsA, 9 * sizeof(ViewStateRec));
        ar.Write(doc.m_ViewsB, 9 * sizeof(ViewStateRec));
        h.viewCount = 18;
    } else {
        for (int i = 0; i < 9; ++i) {
            const ViewStateRec& a = doc.m_ViewsA[i];
            const ViewStateRec& b = doc.m_ViewsB[i];
            const bool aEmpty = a.windowLeft == a.windowRight;
            const bool bEmpty = b.windowLeft == b.windowRight;
            ar.Write(aEmpty && !bEmpty ? &b : &a, sizeof(ViewStateRec));
        }
        h.viewCount = 9;
    }

    h.textStylesOffset = ArchiveOffset(ar, base);
    h.textStyleCount = 32;
    ar.Write(doc.m_TextStyles, sizeof doc.m_TextStyles);

    // Short notes: entry 0, then the entries that follow while their key
    // is not 0, at most 32.
    h.shortNotesOffset = ArchiveOffset(ar, base);
    h.shortNoteCount = 0;
    for (int i = 0; i < 32; ++i) {
        const uint8_t* note = doc.m_NoteTable[i];
        if (i > 0 && LoadI32LE(note) == 0) break;
        uint8_t item[kShortNoteBytes] = {};
        std::memcpy(item, note, 4);
        std::memcpy(item + 8, note + 8, kShortNoteLongText);
        const std::string_view shortText = FixedText(note + kNoteShortTextField, 32);
        std::memcpy(item + kShortNoteShortText, shortText.data(), shortText.size() < 31 ? shortText.size() : 31);
        ar.Write(item, sizeof item);
        ++h.shortNoteCount;
    }

    // Block definitions: each stored header (its pointer slot 0) and run.
    h.blockCount = doc.m_nBlocks;
    h.blocksOffset = 0;
    if (doc.m_nBlocks > 0) {
        h.blocksOffset = ArchiveOffset(ar, base);
        for (int i = 0; i < doc.m_nBlocks; ++i) {
            const BlockDefinition& block = doc.m_Blocks[i];
            uint8_t header[kBlockDefinitionBytes];
            std::memcpy(header, block.header, sizeof header);
            StoreI32LE(header + block_def::kRecords, 0);
            int used = block.Used();
            if (block.cells.empty() || used < 0) used = 0;
            if (used >= block.cells.capacity() && used > 0) used = block.cells.capacity() - 1;
            StoreI32LE(header + block_def::kUsed, used);
            ar.Write(header, sizeof header);
            ArchiveWriteRun(ar, block.cells, used);
        }
    }

    if (version >= 5) {
        // Layer table: tagged items.
        h.layerTableOffset = ArchiveOffset(ar, base);
        h.layerTableItems = 0;
        ArchiveWriteItem(ar, kItemColor, 256, 0, doc.ColorEntry(256), kColorEntryBytes);
        ArchiveWriteItem(ar, kItemLayer, 0, 0, doc.LayerEntry(0), kLayerEntryBytes);
        ArchiveWriteItem(ar, kItemLayer, 256, 0, doc.LayerEntry(256), kLayerEntryBytes);
        h.layerTableItems = 3;
        for (int i = 0; i <= 256; ++i)
            if (ArchiveLongName(doc.LayerEntry(i))) {
                ArchiveWriteItem(ar, kItemLayer, i, 1, doc.LayerEntry(i) + layer_entry::kName, layer_entry::kNameBytes);
                ++h.layerTableItems;
            }
        // A line type of figures drawn at a scale of their own (a DXF or
        // DWG figure's line-type scale, line_type_entry::kFigureScale) goes
        // whole: the short entry has no room for the scale.
        for (int i = 1; i <= 32; ++i) {
            const double scale = LoadF64LE(doc.LineTypeEntry(i) + line_type_entry::kFigureScale);
            if (scale > 0 && scale != 1) {
                ArchiveWriteItem(ar, kItemLineType, i, 0, doc.LineTypeEntry(i), kLineTypeEntryBytes);
                ++h.layerTableItems;
            }
        }
        for (int i = 0; i <= 32; ++i)
            if (ArchiveLongName(doc.LineTypeEntry(i))) {
                ArchiveWriteItem(ar, kItemLineType, i, 1, doc.LineTypeEntry(i) + line_type_entry::kName, 256);
                ++h.layerTableItems;
            }

        // Full notes: entry 0 and the following while their key is not 0.
        h.fullNotesOffset = ArchiveOffset(ar, base);
        h.fullNoteCount = 0;
        for (int i = 0; i < kMaxNotes; ++i) {
            if (i > 0 && LoadI32LE(doc.m_NoteTable[i]) == 0) break;
            ar.Write(doc.m_NoteTable[i], kNoteEntryBytes);
            ++h.fullNoteCount;
        }

        // Embedded files (when the document embeds them).
        h.embeddedFilesOffset = 0;
        h.embeddedFileCount = 0;
        if (h.embedFiles) {
            const int32_t at = ArchiveOffset(ar, base);
            h.embeddedFileCount = GyzWriteEmbeddedFiles(doc, ar, files);
            if (h.embeddedFileCount > 0) h.embeddedFilesOffset = at;
        }

        // Hatch patterns.
        h.hatchPatternsOffset = 0;
        h.hatchPatternCount = doc.m_nHatchPatterns;
        if (doc.m_nHatchPatterns > 0) {
            h.hatchPatternsOffset = ArchiveOffset(ar, base);
            for (int i = 0; i < doc.m_nHatchPatterns; ++i) {
                const HatchPatternEntry& pattern = doc.m_HatchPatterns[i];
                uint8_t header[kHatchPatternBytes];
                std::memcpy(header, pattern.header, sizeof header);
                StoreI32LE(header + hatch_pattern::kRecords, 0);
                int count = pattern.Count();
                if (pattern.cells.empty() || count < 0) count = 0;
                if (count >= pattern.cells.capacity() && count > 0) count = pattern.cells.capacity() - 1;
                StoreI32LE(header + hatch_pattern::kCount, count);
                ar.Write(header, sizeof header);
                ArchiveWriteRun(ar, pattern.cells, count);
            }
        } else {
            h.hatchPatternCount = 0;
        }
    } else {
        h.layerTableOffset = h.fullNotesOffset = h.embeddedFilesOffset = h.hatchPatternsOffset = 0;
        h.layerTableItems = h.fullNoteCount = h.embeddedFileCount = h.hatchPatternCount = 0;
    }
    // The material-file section (the ".mml" companion and the pictures its
    // materials name), when the document keeps its extension data inside.
    h.materialFilesOffset = 0;
    h.materialFileCount = 0;
    if (version >= 6 && h.embedExtData) {
        const int32_t at = ArchiveOffset(ar, base);
        h.materialFileCount = GyzWriteMaterialFiles(doc, ar, files);
        if (h.materialFileCount > 0) h.materialFilesOffset = at;
    }
    // Files the drawing names that could not go inside: the save says so.
    if (files.leftOut > 0) doc.m_nSaveNotice |= kSaveNoticeFilesLeftOut;

    ar.Flush();
    const uint64_t end = ar.GetPosition();
    h.endOffset = endFlag ? static_cast<int32_t>(end - base) : 0;
    std::memcpy(doc.m_Header.data(), &h, sizeof h);
    ar.Seek(base);
    ar.Write(&h, sizeof h);
    ar.Flush();
    ar.Seek(end);
    return 1;
}
