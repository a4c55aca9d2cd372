// Reading the Gyz archive.  The check pass (archive_check.cpp) has measured
// every section against the stream before the document changes, so the
// reads below cannot run past the data; what can still fail is memory.
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/support/mbcs_strings.h"

namespace {

// Whether a section is read: both its count and its offset at least 1.
bool ArchiveReadsSection(int32_t offset, int32_t count) { return offset >= 1 && count >= 1; }

// A run of (cells + 1) cells into a fresh area of cells + 2; false (and
// the run skipped) when the area cannot be had.
bool ArchiveReadRun(ArchiveStream& ar, CellArray& cells, int count)
{
    // The stored run holds its end cell too, so a count of 3 reads 4 cells into an area of 5. The
    // widening comes before the addition, so the sum cannot overflow an int.
    const uint64_t bytes = (static_cast<uint64_t>(count) + 1) * sizeof(Cgyz);
    if (!cells.Allocate(count + 2)) {
        // The stream has to move past the run even without memory, because the next header in the
        // table is read from the current position.
        ar.Seek(ar.GetPosition() + bytes);
        return false;
    }
    ar.Read(cells.data(), static_cast<std::size_t>(bytes));
    // The run ends at its end cell whatever the file held there.
    cells.data()[count] = Cgyz{};
    cells.data()[count].bytes[kCellType] = kPrimEnd;
    return true;
}

// The tagged items of the layer-table section: whole entries and long
// names; an item outside the rules is skipped.
void ArchiveReadLayerItems(CTovwinDoc& doc, ArchiveStream& ar, int count)
{
    using namespace gyz_archive;
    std::vector<uint8_t> payload;
    for (int i = 0; i < count; ++i) {
        const int32_t kind = ar.ReadI32();
        const int32_t index = ar.ReadI32();
        const int32_t part = ar.ReadI32();
        const int32_t size = ar.ReadI32();
        uint8_t* entry = nullptr;
        int entryBytes = 0, nameLimit = 0;
        switch (kind) {
        case kItemLayer:
            // An index out of range leaves entry null, which sends the item to the skip below; the
            // other kinds work the same way.
            if (index >= 0 && index < kLayerTableEntries) entry = doc.LayerEntry(index);
            entryBytes = kLayerEntryBytes;
            nameLimit = 256;
            break;
        case kItemColor:
            if (index >= 0 && index <= 256) entry = doc.ColorEntry(index);
            entryBytes = kColorEntryBytes;
            nameLimit = 31;
            break;
        case kItemLineType:
            if (index >= 0 && index <= 32) entry = doc.LineTypeEntry(index);
            entryBytes = kLineTypeEntryBytes;
            nameLimit = 256;
            break;
        case kItemWidth:
            if (index >= 0 && index <= 16) entry = doc.WidthEntry(index);
            entryBytes = kWidthEntryBytes;
            nameLimit = 31;
            break;
        // An unknown kind also keeps entry null, so its size field alone carries the reader to the
        // next item.
        default: break;
        }
        // Part 0 replaces a whole entry and must have exactly that entry's size. Part 1 carries a
        // name of any length up to the limit.
        const bool whole = part == 0 && size == entryBytes;
        const bool name = part == 1 && size >= 0 && size <= nameLimit;
        if (entry == nullptr || (!whole && !name)) {
            ar.Seek(ar.GetPosition() + static_cast<uint64_t>(size));
            continue;
        }
        payload.resize(static_cast<std::size_t>(size));
        if (!payload.empty()) ar.Read(payload.data(), payload.size());
        if (whole) {
            std::memcpy(entry, payload.data(), payload.size());
        } else {
            // The name field (256 or 32 bytes) keeps a closing zero; an
            // empty name item clears the name.
            const int field = nameLimit == 256 ? 256 : 32;
            // One byte of the field is kept back for the zero: a 256-byte layer name keeps 255
            // bytes, while a 31-byte colour name fits its 32-byte field whole.
            const std::size_t kept = payload.size() < static_cast<std::size_t>(field - 1)
                                         ? payload.size()
                                         : static_cast<std::size_t>(field - 1);
            // In all four tables the name starts at byte 32 of the entry. Clearing the field first
            // keeps the tail of a longer old name from showing behind a shorter one.
            std::memset(entry + 32, 0, static_cast<std::size_t>(field));
            if (kept > 0) std::memcpy(entry + 32, payload.data(), kept);
        }
    }
}

}  // namespace

// Rebuilds the front of a full entry: 32 bytes of properties at the same place, then the name cut
// to 31 bytes by the multibyte copy. The bytes behind the name are not touched, so GyzReadArchive
// zeroes the table before its calls.
void GyzEntryFromShort(const uint8_t* shortEntry, uint8_t* entry)
{
    std::memcpy(entry, shortEntry, 32);
    // One byte longer than the stored name, so the copy is terminated even when all 32 bytes are
    // filled.
    char name[33] = {};
    std::memcpy(name, shortEntry + 32, 32);
    CopyMbcsString(reinterpret_cast<char*>(entry + 32), name, 31);
}

// Loads in a fixed order: check, room for records, header, records, short tables, blocks, then the
// sections that depend on the version. Returns 1, or 0 for an archive of version zero; a wrong
// magic, damage or lack of memory for the records or header throws. Blocks or hatch patterns that
// find no memory are dropped or left empty, and the load still returns 1.
int GyzReadArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag)
{
    using namespace gyz_archive;
    ar.Flush();
    // Every section offset in the header counts from here, not from the start of the stream, so an
    // archive may sit behind other data.
    const uint64_t base = ar.GetPosition();
    GyzFileHeader h;
    switch (CheckGyzArchive(ar, h, engineSettings.m_nPlatformKind, engineSettings.m_nApplicationWord)) {
    case ArchiveCheck::WrongMagic: throw ArchiveUserAbort();
    case ArchiveCheck::VersionZero: return 0;
    case ArchiveCheck::Damaged: throw ArchiveException(StorageCause::Generic);
    case ArchiveCheck::Ok: break;
    }
    const int version = h.version;
    const int n = h.recordCount;

    // Room for the records first, so that a document that cannot hold them
    // is left as it was.
    int64_t wanted = 2 * static_cast<int64_t>(n);
    // For example, 1000 records ask for 2000 cells, leaving room to grow. On this platform kind
    // the request stays below the load limit, and the step after it raises the result again if it
    // no longer holds the records.
    if (engineSettings.m_nPlatformKind == 1) {
        const int64_t limit = ArchiveLoadLimit(engineSettings.m_nApplicationWord);
        if (wanted >= limit) wanted = limit - 1;
    }
    // The records and their end cell always fit.
    if (wanted < static_cast<int64_t>(n) + 1) wanted = static_cast<int64_t>(n) + 1;
    if (doc.m_Records.empty() || doc.Capacity() < wanted) {
        // A fresh array: the records read replace all that were held, so
        // the old ones are not copied over and the room past them stays
        // untouched until it is used.
        CellArray fresh;
        // Allocated before the old array is given up, so a failure here leaves the document's
        // records in place.
        if (!fresh.Allocate(static_cast<int>(wanted))) throw std::bad_alloc();
        doc.m_Records = std::move(fresh);
    }
    if (doc.m_Header.size() < sizeof h && !doc.AllocHeaderBuffer()) throw std::bad_alloc();

    std::memcpy(doc.m_Header.data(), &h, sizeof h);
    doc.ApplyFileHeader();

    // Records.
    doc.m_nRecordCount = n;
    // The count leaves out the end cell, which sits at index n.
    doc.m_nUsedCells = n;
    doc.m_nSelected = 0;
    if (n >= 1 && h.recordsOffset >= 1) {
        ar.Seek(base + static_cast<uint64_t>(h.recordsOffset));
        // One cell more than the count, since the writer puts an end cell behind the records.
        ar.Read(doc.Records(), (static_cast<std::size_t>(n) + 1) * sizeof(Cgyz));
    }
    // Written whatever was read, so an archive with no records still gets a terminated array: with
    // n = 0 the end cell is cell 0.
    doc.Records()[n] = Cgyz{};
    doc.Records()[n].bytes[kCellType] = kPrimEnd;

    uint8_t shortEntry[kShortEntryBytes];
    if (ArchiveReadsSection(h.shortLayersOffset, h.shortLayerCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.shortLayersOffset));
        // Clears entry 0 and the entries past the stored count as well, which the loop from 1 does
        // not reach.
        std::memset(doc.m_Layers, 0, sizeof doc.m_Layers);
        for (int i = 1; i <= h.shortLayerCount; ++i) {
            ar.Read(shortEntry, sizeof shortEntry);
            GyzEntryFromShort(shortEntry, doc.LayerEntry(i));
        }
    }
    if (ArchiveReadsSection(h.colorsOffset, h.colorCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.colorsOffset));
        // Colours are stored as full entries from 1 on and go straight into the table; entry 0 and
        // those past the count keep what they held.
        ar.Read(doc.ColorEntry(1), static_cast<std::size_t>(h.colorCount) * kColorEntryBytes);
    }
    if (ArchiveReadsSection(h.shortLineTypesOffset, h.shortLineTypeCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.shortLineTypesOffset));
        std::memset(doc.m_LineTypes, 0, sizeof doc.m_LineTypes);
        for (int i = 1; i <= h.shortLineTypeCount; ++i) {
            ar.Read(shortEntry, sizeof shortEntry);
            GyzEntryFromShort(shortEntry, doc.LineTypeEntry(i));
        }
    }
    if (ArchiveReadsSection(h.widthsOffset, h.widthCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.widthsOffset));
        ar.Read(doc.WidthEntry(1), static_cast<std::size_t>(h.widthCount) * kWidthEntryBytes);
    }
    if (ArchiveReadsSection(h.viewsOffset, h.viewCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.viewsOffset));
        // This is the layout the writer uses from version 6: nine views of the first table, then
        // nine of the second. Anything else is a single list, sorted into the tables by each
        // view's kind.
        if (version >= 6 && h.viewCount == 18) {
            ar.Read(doc.m_ViewsA, 9 * sizeof(ViewStateRec));
            ar.Read(doc.m_ViewsB, 9 * sizeof(ViewStateRec));
        } else {
            for (int i = 0; i < h.viewCount; ++i) {
                ViewStateRec view;
                ar.Read(&view, sizeof view);
                // The index is the view's place in either table, so views past the last place are
                // read and dropped.
                if (i >= kSavedViewCount) continue;
                view.camera[7] = view.camera[8] = view.camera[9] = 0.0;
                (view.viewKind != 0 ? doc.m_ViewsB : doc.m_ViewsA)[i] = view;
            }
        }
    }
    if (ArchiveReadsSection(h.textStylesOffset, h.textStyleCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.textStylesOffset));
        ar.Read(doc.m_TextStyles, static_cast<std::size_t>(h.textStyleCount) * sizeof(TEXT_STYLE));
    }
    if (ArchiveReadsSection(h.shortNotesOffset, h.shortNoteCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.shortNotesOffset));
        std::memset(doc.m_NoteTable, 0, sizeof doc.m_NoteTable);
        // Archives below version 4 give just 201 bytes of long text; the rest of the field stays
        // zero from the clearing above.
        const int longText = version < 4 ? 201 : kShortNoteLongText;
        for (int i = 0; i < h.shortNoteCount; ++i) {
            uint8_t item[kShortNoteBytes];
            ar.Read(item, sizeof item);
            uint8_t* note = doc.m_NoteTable[i];
            std::memcpy(note, item, 4);
            std::memcpy(note + 8, item + 8, static_cast<std::size_t>(longText));
            const std::string_view shortText = FixedText(item + kShortNoteShortText, 32);
            // At most 31 bytes are copied, so the cleared table supplies the closing zero of the
            // 32-byte field.
            std::memcpy(note + kNoteShortTextField, shortText.data(), shortText.size() < 31 ? shortText.size() : 31);
        }
    }

    // Block definitions: the table emptied, grown when needed, each entry
    // with a record area of its own.
    for (int i = 0; i < doc.m_nBlocks && i < doc.m_Blocks.capacity(); ++i) doc.m_Blocks[i] = BlockDefinition{};
    doc.m_nBlocks = 0;
    if (ArchiveReadsSection(h.blocksOffset, h.blockCount)) {
        const int count = h.blockCount;
        // A table with 10 places or fewer to spare is grown: 100 blocks need a capacity above 110,
        // or it is resized to 150. If that fails the section is passed over, and later ones still
        // load because each seeks to its own offset.
        bool room = count + 10 < doc.m_Blocks.capacity() || doc.ResizeBlockTable(count + 50);
        if (room) {
            ar.Seek(base + static_cast<uint64_t>(h.blocksOffset));
            for (int i = 0; i < count; ++i) {
                BlockDefinition& block = doc.m_Blocks[i];
                block = BlockDefinition{};
                ar.Read(block.header, kBlockDefinitionBytes);
                // The slot for the record pointer has no meaning from a file; the cells are held
                // by block.cells.
                StoreI32LE(block.header + block_def::kRecords, 0);
                const int cells = block.Used();
                if (ArchiveReadRun(ar, block.cells, cells)) {
                    block.SyncCapacity();
                } else {
                    // The definition stays in the table with no cells, so the blocks after it keep
                    // their index.
                    block.SetUsed(0);
                    StoreI32LE(block.header + block_def::kCapacity, 0);
                }
            }
            // Set after the loop, so the count covers entries that have been filled.
            doc.m_nBlocks = count;
        }
    }

    // Emptied before the version test, so patterns of the previous drawing do not survive the load
    // of an archive older than version 5.
    for (int i = 0; i < doc.m_nHatchPatterns && i < doc.m_HatchPatterns.capacity(); ++i)
        doc.m_HatchPatterns[i] = HatchPatternEntry{};
    doc.m_nHatchPatterns = 0;
    if (version >= 5) {
        // Has to follow the short layers and line types: these items overwrite the cut names and
        // add entries such as layers 0 and 256, which the clearing and short entries above would
        // otherwise wipe out.
        if (ArchiveReadsSection(h.layerTableOffset, h.layerTableItems)) {
            ar.Seek(base + static_cast<uint64_t>(h.layerTableOffset));
            if (h.revision >= 3) {
                ArchiveReadLayerItems(doc, ar, h.layerTableItems);
            } else {
                // Before revision 3 the section is a plain run of whole layer entries from entry
                // 0; those past the limit are left unread.
                const int whole = h.layerTableItems < kMaxWholeLayers ? h.layerTableItems : kMaxWholeLayers;
                ar.Read(doc.m_Layers, static_cast<std::size_t>(whole) * kLayerEntryBytes);
            }
        }
        if (ArchiveReadsSection(h.fullNotesOffset, h.fullNoteCount)) {
            ar.Seek(base + static_cast<uint64_t>(h.fullNotesOffset));
            const int notes = h.fullNoteCount < kMaxNotes ? h.fullNoteCount : kMaxNotes;
            // Full notes replace the short ones from entry 0, so this must come after the
            // short-note section.
            ar.Read(doc.m_NoteTable, static_cast<std::size_t>(notes) * kNoteEntryBytes);
        }
        if (ArchiveReadsSection(h.embeddedFilesOffset, h.embeddedFileCount)) {
            ar.Seek(base + static_cast<uint64_t>(h.embeddedFilesOffset));
            GyzReadEmbeddedFiles(doc, ar, h.embeddedFileCount);
        }
        if (ArchiveReadsSection(h.hatchPatternsOffset, h.hatchPatternCount)) {
            const int count = h.hatchPatternCount;
            bool room = count + 10 < doc.m_HatchPatterns.capacity() || doc.ResizeHatchPatternTable(count + 50);
            if (room) {
                ar.Seek(base + static_cast<uint64_t>(h.hatchPatternsOffset));
                for (int i = 0; i < count; ++i) {
                    HatchPatternEntry& pattern = doc.m_HatchPatterns[i];
                    pattern = HatchPatternEntry{};
                    ar.Read(pattern.header, kHatchPatternBytes);
                    StoreI32LE(pattern.header + hatch_pattern::kRecords, 0);
                    // As with blocks, a pattern whose cells find no memory stays in its place with
                    // a count of 0.
                    if (!ArchiveReadRun(ar, pattern.cells, pattern.Count())) pattern.SetCount(0);
                }
                doc.m_nHatchPatterns = count;
            }
        }
    }
    // Version 6 and later: the material files, the companion among them.
    if (version >= 6 && ArchiveReadsSection(h.materialFilesOffset, h.materialFileCount)) {
        ar.Seek(base + static_cast<uint64_t>(h.materialFilesOffset));
        GyzReadMaterialFiles(doc, ar, h.materialFileCount);
    }

    // The writer stores 0 here when it was not asked for an end mark; the stream then stays where
    // the last read or seek left it. Otherwise it is placed just past the archive, ready for what
    // follows.
    if (endFlag && h.endOffset > 0) ar.Seek(base + static_cast<uint64_t>(h.endOffset));
    return 1;
}

int SerializeGyzArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag)
{
    // The stream's own direction picks the half, so one call serves both save and load.
    return ar.IsStoring() ? GyzWriteArchive(doc, ar, endFlag) : GyzReadArchive(doc, ar, endFlag);
}
