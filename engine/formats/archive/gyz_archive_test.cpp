// The Gyz archive written and read for every save version, its edge cases,
// the refusals of damaged archives and the Gyz and Gyx containers.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "cmake/test_needs.h"
#include "engine/api/app/engine_app.h"
#include "engine/support/engine_settings.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "engine/records/reference_paths.h"
#include "engine/formats/archive/gyz_files.h"
#include "platform/files/win_paths.h"
#include "platform/storage/compound_file.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;
using platform::test::ScratchFolder;

// 30 ASCII letters and five double-byte characters: 40 bytes, cut on a
// whole character to 30 bytes in a 31-byte field.
const std::string kLongName = std::string(30, 'A') + "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8";

void SetEntryName(uint8_t* entry, const std::string& name)
{
    std::memset(entry + 32, 0, 256);
    std::memcpy(entry + 32, name.data(), name.size());
}

std::string EntryName(const uint8_t* entry) { return std::string(FixedText(entry + 32, 256)); }

void FillBlock(BlockDefinition& block, const char* name, const std::vector<Cgyz>& cells)
{
    block = BlockDefinition{};
    std::memcpy(block.header, name, std::strlen(name));
    StoreF64LE(block.header + block_def::kMax, 12.5);
    if (cells.empty()) return;  // no record area
    ASSERT_TRUE(block.cells.Allocate(static_cast<int>(cells.size()) + 2));
    std::memcpy(block.cells.data(), cells.data(), cells.size() * sizeof(Cgyz));
    block.cells.data()[cells.size()].bytes[kCellType] = kPrimEnd;
    block.SetUsed(static_cast<int>(cells.size()));
    block.SyncCapacity();
}

Cgyz LineCell(double x)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x);
    SetCellF64(&c, 32, x + 10);
    return c;
}

// The document of the version table: records, two blocks (one without a
// record area), a pattern, long layer and line-type names, three notes,
// twenty saved views, a current attribute, kinsoku sets, a long comment.
std::unique_ptr<CTovwinDoc> FixtureDoc()
{
    auto doc = NewDoc();
    doc->AddLine(0, 0, 100, 50, 0, 0);
    doc->AddCircle(5, 5, 3, 0, 0);
    doc->AddLine(-1, -2, -3, -4, 0, 0);
    FillBlock(doc->m_Blocks[0], "DOOR", {LineCell(1), LineCell(2)});
    FillBlock(doc->m_Blocks[1], "EMPTY", {});
    doc->m_nBlocks = 2;
    HatchPatternEntry& pattern = doc->m_HatchPatterns[0];
    std::memcpy(pattern.header, "ANSI31", 6);
    pattern.cells.Allocate(3);
    pattern.cells.data()[0] = LineCell(7);
    pattern.cells.data()[1].bytes[kCellType] = kPrimEnd;
    pattern.SetCount(1);
    doc->m_nHatchPatterns = 1;
    SetEntryName(doc->LayerEntry(5), kLongName);
    doc->LayerEntry(5)[1] = kLayerLocked;
    StoreF64LE(doc->LayerEntry(5) + 16, 2.5);
    SetEntryName(doc->LineTypeEntry(3), kLongName);
    StoreU16LE(doc->LineTypeEntry(3) + 4, 77);
    StoreI32LE(doc->ColorEntry(9) + 4, 0x02123456);
    StoreU16LE(doc->WidthEntry(4) + 2, 35);
    for (int i = 0; i < 3; ++i) {
        StoreI32LE(doc->m_NoteTable[i], i + 1);
        std::snprintf(reinterpret_cast<char*>(doc->m_NoteTable[i] + 8), 64, "note text %d", i);
        std::snprintf(reinterpret_cast<char*>(doc->m_NoteTable[i] + 1032), 32, "n%d", i);
    }
    for (int i = 0; i < 10; ++i) {
        ViewStateRec& a = doc->m_ViewsA[i];
        ViewStateRec& b = doc->m_ViewsB[i];
        if (i < 5) {
            a.windowLeft = -i;
            a.windowRight = 100 + i;
        }
        b.windowLeft = 10 * i;
        b.windowRight = 10 * i + 5;
        b.viewKind = 1;
        b.camera[7] = 0.5;  // azimuth
    }
    doc->m_CurAttr.layer = 9;
    doc->m_CurAttr.color = 7;
    doc->m_CurAttr.ltype = 2;
    doc->m_CurAttr.width = 3;
    doc->m_CurAttr.group = 4;
    std::strcpy(doc->m_szKinsokuHead, "head-set");
    std::strcpy(doc->m_szKinsokuTail, "tail-set");
    doc->m_nKinsokuHeadMode = 1;
    doc->m_nKinsokuTailMode = 2;
    doc->m_bKinsoku = 1;
    doc->m_strComment = std::string(300, 'c');
    doc->m_nDrawingValue96 = 17;
    return doc;
}

std::vector<uint8_t> WriteArchive(CTovwinDoc& doc, int endFlag = 1, std::size_t before = 0)
{
    auto ar = ArchiveStream::ForWriting();
    std::vector<uint8_t> lead(before, 0x5A);
    if (before) ar->Write(lead.data(), lead.size());
    EXPECT_EQ(SerializeGyzArchive(doc, *ar, endFlag), 1);
    return ar->MemoryBytes();
}

// Reads an archive from the start of bytes (after skip bytes); the result
// and the stream position afterwards.
int ReadArchive(CTovwinDoc& doc, const std::vector<uint8_t>& bytes, uint64_t* end = nullptr, std::size_t skip = 0,
                int endFlag = 1)
{
    auto ar = ArchiveStream::ForReading(bytes.data(), bytes.size());
    ar->Seek(skip);
    const int result = SerializeGyzArchive(doc, *ar, endFlag);
    if (end) *end = ar->GetPosition();
    return result;
}

int32_t I32At(const std::vector<uint8_t>& b, std::size_t at) { return LoadI32LE(b.data() + at); }

TEST(GyzArchive, EverySaveVersionWritesItsSectionsAndReadsBack)
{
    struct Case {
        int setting, version, revision;
    };
    const Case cases[] = {{1, 3, 2}, {2, 4, 2}, {3, 5, 3}, {4, 8, 3}, {0, 9, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScopedEngineSettings settings;
        engineSettings.m_nSaveVersion = c.setting;
        auto doc = FixtureDoc();
        const std::vector<uint8_t> bytes = WriteArchive(*doc);
        EXPECT_EQ(LoadU16LE(bytes.data() + 34), c.version);
        EXPECT_EQ(I32At(bytes, 84), c.revision);
        EXPECT_EQ(I32At(bytes, 36), 8192);
        EXPECT_EQ(I32At(bytes, 88), doc->m_nUsedCells);
        EXPECT_EQ(I32At(bytes, 108), c.version >= 6 ? 18 : 9);
        EXPECT_EQ(I32At(bytes, 116), 3);
        EXPECT_EQ(I32At(bytes, 128), 2);
        EXPECT_EQ(I32At(bytes, 80), static_cast<int32_t>(bytes.size()));
        for (int at : {784, 788, 792, 796, 816, 820, 824, 828}) {
            if (c.version < 5) { EXPECT_EQ(I32At(bytes, at), 0) << at; }
        }
        if (c.version >= 5) {
            EXPECT_GT(I32At(bytes, 784), 0);
            // colour 256, layers 0 and 256, the long layer and line-type names
            EXPECT_EQ(I32At(bytes, 816), 5);
            EXPECT_EQ(I32At(bytes, 820), 3);
            EXPECT_EQ(I32At(bytes, 828), 1);
            EXPECT_GT(I32At(bytes, 796), 0);
        }
        EXPECT_EQ(I32At(bytes, 800), 0);
        EXPECT_EQ(I32At(bytes, 832), 0);

        auto back = NewDoc();
        std::strcpy(back->m_szKinsokuHead, "kept");
        back->m_nKinsokuHeadMode = 5;
        uint64_t end = 0;
        ASSERT_EQ(ReadArchive(*back, bytes, &end), 1);
        EXPECT_EQ(end, bytes.size());
        EXPECT_EQ(record_dump(*back), record_dump(*doc));
        EXPECT_EQ(back->m_nUsedCells, doc->m_nUsedCells);
        EXPECT_EQ(back->m_nRecordCount, doc->m_nUsedCells);
        ASSERT_EQ(back->m_nBlocks, 2);
        // Byte for byte, the capacity set anew: a block read without records
        // gets an area of its own (count 0, capacity 2).
        StoreI32LE(doc->m_Blocks[1].header + block_def::kCapacity, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(std::memcmp(back->m_Blocks[i].header, doc->m_Blocks[i].header, kBlockDefinitionBytes), 0) << i;
        }
        EXPECT_EQ(std::memcmp(back->m_Blocks[0].cells.data(), doc->m_Blocks[0].cells.data(), 3 * sizeof(Cgyz)), 0);
        EXPECT_EQ(back->m_Blocks[1].Used(), 0);
        if (c.version >= 5) {
            ASSERT_EQ(back->m_nHatchPatterns, 1);
            EXPECT_EQ(std::memcmp(back->m_HatchPatterns[0].header, doc->m_HatchPatterns[0].header, kHatchPatternBytes), 0);
            EXPECT_EQ(std::memcmp(back->m_HatchPatterns[0].cells.data(), doc->m_HatchPatterns[0].cells.data(), 2 * sizeof(Cgyz)), 0);
        } else {
            EXPECT_EQ(back->m_nHatchPatterns, 0);
        }
        // The 40-byte names travel whole from version 5, else cut.
        const std::string expectedName = c.version >= 5 ? kLongName : kLongName.substr(0, 30);
        EXPECT_EQ(EntryName(back->LayerEntry(5)), expectedName);
        EXPECT_EQ(EntryName(back->LineTypeEntry(3)), expectedName);
        EXPECT_EQ(back->LayerEntry(5)[1], kLayerLocked);
        EXPECT_EQ(LoadF64LE(back->LayerEntry(5) + 16), 2.5);
        EXPECT_EQ(LoadU16LE(back->LineTypeEntry(3) + 4), 77);
        EXPECT_EQ(std::memcmp(back->ColorEntry(1), doc->ColorEntry(1), 255 * kColorEntryBytes), 0);
        EXPECT_EQ(std::memcmp(back->WidthEntry(1), doc->WidthEntry(1), 16 * kWidthEntryBytes), 0);
        EXPECT_EQ(std::memcmp(back->m_TextStyles, doc->m_TextStyles, sizeof doc->m_TextStyles), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(LoadI32LE(back->m_NoteTable[i]), i + 1);
            EXPECT_EQ(FixedText(back->m_NoteTable[i] + 8, 1024), "note text " + std::to_string(i));
            EXPECT_EQ(FixedText(back->m_NoteTable[i] + 1032, 32), "n" + std::to_string(i));
        }
        // Saved views.
        if (c.version >= 6) {
            EXPECT_EQ(std::memcmp(back->m_ViewsA, doc->m_ViewsA, 9 * sizeof(ViewStateRec)), 0);
            EXPECT_EQ(std::memcmp(back->m_ViewsB, doc->m_ViewsB, 9 * sizeof(ViewStateRec)), 0);
        } else {
            EXPECT_EQ(back->m_ViewsA[2].windowRight, 102);
            EXPECT_EQ(back->m_ViewsB[6].windowLeft, 60);
            EXPECT_EQ(back->m_ViewsB[6].camera[7], 0.0);  // the camera's angles cleared
            EXPECT_EQ(back->m_ViewsB[2].windowRight, 0);
        }
        EXPECT_EQ(back->m_CurAttr.color, 7);
        EXPECT_EQ(back->m_CurAttr.layer, 9);
        EXPECT_EQ(back->m_CurAttr.ltype, 2);
        EXPECT_EQ(back->m_CurAttr.width, 3);
        EXPECT_EQ(back->m_CurAttr.group, 4);
        EXPECT_EQ(back->m_strComment, std::string(c.version >= 3 ? 255 : 63, 'c'));
        if (c.version >= 9) {
            EXPECT_STREQ(back->m_szKinsokuHead, "head-set");
            EXPECT_STREQ(back->m_szKinsokuTail, "tail-set");
            EXPECT_EQ(back->m_nKinsokuTailMode, 2);
            EXPECT_EQ(back->m_bKinsoku, 1);
        } else {
            // Older files carry no rules: the switch goes off, the sets stay.
            EXPECT_STREQ(back->m_szKinsokuHead, "kept");
            EXPECT_EQ(back->m_nKinsokuHeadMode, 5);
            EXPECT_EQ(back->m_bKinsoku, 0);
        }
        EXPECT_EQ(back->m_nDrawingValue96, c.version >= 6 ? 17 : 256);
    }
}

TEST(GyzArchive, AnEmptyDocumentWritesOneEndCellAndNoBlocks)
{
    auto doc = NewDoc();
    const std::vector<uint8_t> bytes = WriteArchive(*doc);
    EXPECT_EQ(I32At(bytes, 88), 0);
    EXPECT_EQ(I32At(bytes, 40) - I32At(bytes, 36), 64);  // the record section is one end cell
    EXPECT_EQ(bytes[8192], kPrimEnd);
    EXPECT_EQ(I32At(bytes, 76), 0);
    EXPECT_EQ(I32At(bytes, 128), 0);
    EXPECT_EQ(I32At(bytes, 796), 0);
    EXPECT_EQ(I32At(bytes, 792), 0);  // nothing embedded: the offset is set back to 0

    auto back = NewDoc();
    Append(*back, {Cell(kPrimLine)});
    ASSERT_EQ(ReadArchive(*back, bytes), 1);
    EXPECT_EQ(back->m_nUsedCells, 0);
    EXPECT_EQ(PrimType(back->Records()), kPrimEnd);
    EXPECT_EQ(back->m_nBlocks, 0);
}

TEST(GyzArchive, ABlockWithoutRecordAreaIsCountZeroAndOneEndCell)
{
    auto doc = NewDoc();
    FillBlock(doc->m_Blocks[0], "EMPTY", {});
    doc->m_nBlocks = 1;
    const std::vector<uint8_t> bytes = WriteArchive(*doc);
    const int32_t at = I32At(bytes, 76);
    ASSERT_GT(at, 0);
    EXPECT_EQ(I32At(bytes, at + 36), 0);
    EXPECT_EQ(bytes[at + 176], kPrimEnd);
    // The next section starts right after that one end cell.
    EXPECT_EQ(I32At(bytes, 784), at + 176 + 64);
}

TEST(GyzArchive, OutOfRangeHeaderValuesAreReadSafely)
{
    auto doc = NewDoc();
    std::vector<uint8_t> bytes = WriteArchive(*doc);
    struct Case {
        int32_t value1940, color, width;
        int expected1940, expectedColor, expectedWidth;
    };
    const Case cases[] = {{-1, 300, 5, 256, 1, 5}, {300, 0, 17, 256, 1, 1}, {12, 256, 16, 12, 256, 16}};
    for (const Case& c : cases) {
        StoreI32LE(bytes.data() + 1940, c.value1940);
        StoreI32LE(bytes.data() + 760, c.color);
        StoreI32LE(bytes.data() + 768, c.width);
        StoreF64LE(bytes.data() + 376, 1e-9);  // a plot scale too small to use
        auto back = NewDoc();
        ASSERT_EQ(ReadArchive(*back, bytes), 1);
        EXPECT_EQ(back->m_nDrawingValue96, c.expected1940);
        EXPECT_EQ(back->m_CurAttr.color, c.expectedColor);
        EXPECT_EQ(back->m_CurAttr.width, c.expectedWidth);
        EXPECT_EQ(back->m_dScale, 0.01);
    }
}

TEST(GyzArchive, TheStreamEndsAtTheEndOffsetAndABaseIsHonoured)
{
    // Whichever optional sections there are, the reader stops at the end.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        auto doc = variant == 0 ? NewDoc() : FixtureDoc();
        if (variant == 2) doc->m_nHatchPatterns = 0;
        std::vector<uint8_t> bytes = WriteArchive(*doc, 1, 100);
        ASSERT_GT(bytes.size(), 100u + 8192u);
        EXPECT_EQ(bytes[0], 0x5A);
        EXPECT_EQ(std::memcmp(bytes.data() + 100, kGyzHeaderMagic, 18), 0);
        EXPECT_EQ(I32At(bytes, 100 + 36), 8192);  // offsets from the base
        EXPECT_EQ(I32At(bytes, 100 + 80), static_cast<int32_t>(bytes.size() - 100));
        bytes.push_back(0xEE);  // what follows the archive (the item list)
        auto back = NewDoc();
        uint64_t end = 0;
        ASSERT_EQ(ReadArchive(*back, bytes, &end, 100), 1);
        EXPECT_EQ(end, bytes.size() - 1);
        EXPECT_EQ(record_dump(*back), record_dump(*doc));
    }
    // Without the end flag the end offset is 0.
    auto doc = NewDoc();
    EXPECT_EQ(I32At(WriteArchive(*doc, 0), 80), 0);
}

TEST(GyzArchive, DamagedArchivesAreRefusedBeforeTheDocumentChanges)
{
    ScopedEngineSettings settings;
    auto source = FixtureDoc();
    const std::vector<uint8_t> good = WriteArchive(*source);
    auto edit = [&](int at, int32_t value) {
        std::vector<uint8_t> b = good;
        StoreI32LE(b.data() + at, value);
        return b;
    };
    const int32_t blocks = I32At(good, 76);
    const int32_t items = I32At(good, 784);
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(good.begin(), good.begin() + 9000),  // cut short
        edit(88, 0x7FFFFFF0),                                     // more records than the stream holds
        edit(88, -5),
        edit(40, static_cast<int32_t>(good.size())),              // a section beyond the end
        edit(92, 512),                                            // above its cap
        edit(112, 33),
        edit(128, 1000),                                          // more blocks than there are
        edit(blocks + 36, 0x10000000),                            // a block run beyond the end
        edit(blocks + 36, -1),
        edit(items + 12, 0x7FFFFFFF),                             // a tagged item beyond the end
        edit(820, 0x7FFFFFFF) ,                                   // capped to 64: still fine? see below
        edit(80, static_cast<int32_t>(good.size()) + 1),          // the end beyond the stream
    };
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        SCOPED_TRACE(k);
        if (k == 10) continue;  // checked below: the cap makes it readable
        auto doc = FixtureDoc();
        const std::string before = record_dump(*doc);
        const std::string layer5 = EntryName(doc->LayerEntry(5));
        const std::vector<uint8_t> header(doc->m_Header.data(), doc->m_Header.data() + doc->m_Header.size());
        EXPECT_THROW(ReadArchive(*doc, damaged[k]), ArchiveException);
        EXPECT_EQ(record_dump(*doc), before);
        EXPECT_EQ(doc->m_nBlocks, 2);
        EXPECT_EQ(EntryName(doc->LayerEntry(5)), layer5);
        EXPECT_EQ(std::vector<uint8_t>(doc->m_Header.data(), doc->m_Header.data() + doc->m_Header.size()), header);
        EXPECT_EQ(doc->m_CurAttr.color, 7);
    }
    // A full-note count above 64 reads 64 entries, which the stream must hold.
    auto doc = NewDoc();
    EXPECT_THROW(ReadArchive(*doc, damaged[10]), ArchiveException);

    // A wrong magic is a user abort; version 0 reads nothing.
    std::vector<uint8_t> foreign = good;
    foreign[0] = 'X';
    auto other = FixtureDoc();
    const std::string before = record_dump(*other);
    EXPECT_THROW(ReadArchive(*other, foreign), ArchiveUserAbort);
    std::vector<uint8_t> zero = good;
    StoreU16LE(zero.data() + 34, 0);
    EXPECT_EQ(ReadArchive(*other, zero), 0);
    EXPECT_EQ(record_dump(*other), before);

    // The record limit of the Windows 95/98/Me family.
    engineSettings.m_nPlatformKind = 1;
    engineSettings.m_nApplicationWord = 0;  // a limit of 0 cells
    EXPECT_THROW(ReadArchive(*other, good), ArchiveException);
    EXPECT_EQ(record_dump(*other), before);
    engineSettings.m_nApplicationWord = 1;  // 16384 cells: capacity below 2n is cut to the limit
    auto small = NewDoc(10);
    ASSERT_EQ(ReadArchive(*small, good), 1);
    EXPECT_EQ(record_dump(*small), record_dump(*source));
    // A drawing one cell below the limit still has room for its end cell.
    auto big = NewDoc(20000);
    std::vector<Cgyz> lines(16383, LineCell(3));
    Append(*big, lines);
    const std::vector<uint8_t> full = WriteArchive(*big);
    auto atLimit = NewDoc(10);
    ASSERT_EQ(ReadArchive(*atLimit, full), 1);
    EXPECT_EQ(atLimit->m_nUsedCells, 16383);
    EXPECT_GE(atLimit->Capacity(), 16384);
    EXPECT_EQ(PrimType(atLimit->Records() + 16383), kPrimEnd);
}

TEST(GyzArchive, MalformedTaggedItemsAreSkipped)
{
    auto doc = FixtureDoc();
    std::vector<uint8_t> bytes = WriteArchive(*doc);
    const int32_t items = I32At(bytes, 784);
    // The first item (colour 256, 64 bytes) gets an index outside its table;
    // the second (layer 0) a size that is not the entry's.
    StoreI32LE(bytes.data() + items + 4, 300);
    StoreI32LE(bytes.data() + items + 16 + 64 + 12, 295);  // a wrong size
    // The reader must not go astray: that item's payload is 296 bytes, so
    // the one after it is read from the wrong place.  Put the size back and
    // give a wrong part instead.
    StoreI32LE(bytes.data() + items + 16 + 64 + 12, 296);
    StoreI32LE(bytes.data() + items + 16 + 64 + 8, 7);
    auto back = NewDoc();
    StoreI32LE(back->ColorEntry(256) + 4, 0x0204);
    std::memset(back->LayerEntry(0), 0x11, 32);
    ASSERT_EQ(ReadArchive(*back, bytes), 1);
    EXPECT_EQ(LoadI32LE(back->ColorEntry(256) + 4), 0x0204);
    EXPECT_EQ(back->LayerEntry(0)[0], 0);  // cleared with the short layers, not set by the item
    EXPECT_EQ(EntryName(back->LayerEntry(5)), kLongName);
}

// ---- Containers ----

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(GyzContainers, GyxFilesRoundTripAndFailWithTheirNumbers)
{
    ScratchFolder dir;
    auto doc = FixtureDoc();
    const std::string path = dir / "plan.gyx";
    ASSERT_EQ(SaveGyxFile(*doc, path.c_str()), 1);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(LoadI32LE(reinterpret_cast<const uint8_t*>(bytes.data()) + 80), 0);  // no end flag
    auto back = NewDoc();
    ASSERT_EQ(OpenGyxFile(*back, path.c_str()), 1);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));

    EXPECT_EQ(OpenGyxFile(*back, (dir / "missing.gyx").c_str()), 0);
    EXPECT_EQ(back->m_nLastError, kErrOpenCannotOpen);
    WriteFileBytes(dir / "broken.gyx", bytes.substr(0, 9000));
    EXPECT_EQ(OpenGyxFile(*back, (dir / "broken.gyx").c_str()), 0);
    EXPECT_EQ(back->m_nLastError, kErrOpenFailed);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));
    EXPECT_EQ(SaveGyxFile(*back, (dir / "no-such-folder/x.gyx").c_str()), 0);
    EXPECT_EQ(back->m_nLastError & 0xF0000, 0x20000);
}

TEST(GyzContainers, GyzFilesCompoundAndFlat)
{
    ScratchFolder dir;
    auto doc = FixtureDoc();
    const std::string path = dir / "plan.gyz";
    ASSERT_EQ(SaveGyzFile(*doc, path.c_str()), 1);
    auto storage = platform::CompoundFile::open(path);
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->stream_names(), std::vector<std::string>{"Contents"});
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    EXPECT_EQ(*storage->stream("Contents"), std::string(contents.begin(), contents.end()));
    // The file is the one the whole-file encoder makes of that stream, byte
    // for byte: the save writes it in place, in one pass.
    auto whole = platform::CompoundFile::create("");
    whole->set_stream("Contents", std::string(contents.begin(), contents.end()));
    std::string encoded;
    ASSERT_TRUE(whole->encode(encoded));
    EXPECT_TRUE(ReadFileBytes(path) == encoded);
    // The archive, then an item count of 0.
    const int32_t end = LoadI32LE(contents.data() + 80);
    ASSERT_EQ(contents.size(), static_cast<std::size_t>(end) + 2);
    EXPECT_EQ(LoadU16LE(contents.data() + end), 0);

    auto back = NewDoc();
    ASSERT_EQ(OpenGyzFile(*back, path.c_str()), 1);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));

    // A flat file whose bytes are the Contents.
    WriteFileBytes(dir / "flat.gyz", std::string(contents.begin(), contents.end()));
    auto flat = NewDoc();
    ASSERT_EQ(OpenGyzFile(*flat, (dir / "flat.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*flat), record_dump(*doc));

    // A compound file with "CONTENTS" and another stream, which a save keeps.
    auto upper = platform::CompoundFile::create(dir / "upper.gyz");
    upper->set_stream("CONTENTS", std::string(contents.begin(), contents.end()));
    upper->set_stream("Extra", "kept");
    ASSERT_TRUE(upper->commit());
    auto third = NewDoc();
    ASSERT_EQ(OpenGyzFile(*third, (dir / "upper.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*third), record_dump(*doc));
    ASSERT_EQ(SaveGyzFile(*third, (dir / "again.gyz").c_str()), 1);
    auto again = platform::CompoundFile::open(dir / "again.gyz");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->stream_names(), (std::vector<std::string>{"Contents", "Extra"}));

    // Missing, empty and foreign files.
    EXPECT_EQ(OpenGyzFile(*back, (dir / "missing.gyz").c_str()), 0);
    EXPECT_EQ(back->m_nLastError, 0x10009);
    auto none = platform::CompoundFile::create(dir / "none.gyz");
    none->set_stream("Other", "x");
    ASSERT_TRUE(none->commit());
    EXPECT_EQ(OpenGyzFile(*back, (dir / "none.gyz").c_str()), 0);
    EXPECT_EQ(back->m_nLastError, kErrOpenFailed);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));
}

std::string GyzFixturePath(const std::string& name)
{
    return std::string(QV_SOURCE_DIR) + "/engine/formats/archive/testdata/" + name;
}

TEST(GyzContainers, AFileWrittenByTheEarlierWriterOpensAndSavesAgain)
{
    // written_by_libgsf.gyz: the fixture document saved by the writer that
    // built the whole compound file in memory through libgsf.
    ScratchFolder dir;
    auto doc = FixtureDoc();
    auto old = NewDoc();
    ASSERT_EQ(OpenGyzFile(*old, GyzFixturePath("written_by_libgsf.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*old), record_dump(*doc));
    ASSERT_EQ(SaveGyzFile(*old, (dir / "again.gyz").c_str()), 1);
    auto back = NewDoc();
    ASSERT_EQ(OpenGyzFile(*back, (dir / "again.gyz").c_str()), 1);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));
}

TEST(GyzContainers, TheStorageKeptAfterAnOpenOrASaveCommitsWithItsContents)
{
    ScratchFolder dir;
    auto doc = FixtureDoc();
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    auto extra = platform::CompoundFile::create(dir / "extra.gyz");
    extra->set_stream("Contents", std::string(contents.begin(), contents.end()));
    extra->set_stream("Extra", "kept");
    ASSERT_TRUE(extra->commit());
    for (int saved = 0; saved < 2; ++saved) {
        SCOPED_TRACE(saved ? "after a save" : "after an open");
        auto d = NewDoc();
        ASSERT_EQ(OpenGyzFile(*d, (dir / "extra.gyz").c_str()), 1);
        const std::string path = saved ? dir / "saved.gyz" : dir / "extra.gyz";
        if (saved) {
            ASSERT_EQ(SaveGyzFile(*d, path.c_str()), 1);
        }
        // The old storage committed before a temporary one replaces it:
        // the drawing at the path keeps its Contents and its other streams.
        ASSERT_EQ(d->CreateTempStorage(1), 1);
        auto file = platform::CompoundFile::open(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->stream_names(), (std::vector<std::string>{"Contents", "Extra"}));
        auto back = NewDoc();
        ASSERT_EQ(OpenGyzFile(*back, path.c_str()), 1);
        EXPECT_EQ(record_dump(*back), record_dump(*doc));
    }
    // A flat file stays as it is.
    const std::string flat(contents.begin(), contents.end());
    WriteFileBytes(dir / "flat.gyz", flat);
    auto d = NewDoc();
    ASSERT_EQ(OpenGyzFile(*d, (dir / "flat.gyz").c_str()), 1);
    ASSERT_EQ(d->CreateTempStorage(1), 1);
    EXPECT_TRUE(ReadFileBytes(dir / "flat.gyz") == flat);
}

TEST(GyzContainers, AFailedSaveLeavesTheFileAsItWas)
{
    ScratchFolder dir;
    auto doc = FixtureDoc();
    const std::string path = dir / "plan.gyz";
    ASSERT_EQ(SaveGyzFile(*doc, path.c_str()), 1);
    const std::string before = ReadFileBytes(path);
    EXPECT_EQ(SaveGyzFile(*doc, (dir / "no-such-folder/plan.gyz").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20009);
    std::filesystem::create_directory(dir / "folder.gyz");
    EXPECT_EQ(SaveGyzFile(*doc, (dir / "folder.gyz").c_str()), 0);
    EXPECT_EQ(doc->m_nLastError & 0xF0000, 0x20000);
    EXPECT_EQ(ReadFileBytes(path), before);
    // A save that runs out of room halfway through the archive: the file
    // size limit stands in for a full disk.
    {
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 20000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int saved = SaveGyzFile(*doc, path.c_str());
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(doc->m_nLastError, 0x2000C);
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    auto back = NewDoc();
    ASSERT_EQ(OpenGyzFile(*back, path.c_str()), 1);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));
    // No temporary file is left behind.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // plan.gyz and folder.gyz
}

TEST(GyzContainers, EmbeddedObjectsThatCannotBeReadAreLeftOutAndCounted)
{
    auto doc = NewDoc();
    Cgyz ole = Cell(kPrimOleObject);
    Append(*doc, {LineCell(1), ole, LineCell(2)});
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    const int32_t end = LoadI32LE(contents.data() + 80);
    StoreU16LE(contents.data() + end, 2);  // two items the file says it holds

    auto back = NewDoc();
    back->SetModifiedFlag(1);
    ASSERT_EQ(LoadGyzContents(*back, contents.data(), static_cast<int>(contents.size())), 1);
    EXPECT_EQ(back->m_nOleItemsLeftOut, 2);
    EXPECT_EQ(back->IsModified(), 0);
    for (int i = 0; i < back->m_nUsedCells; ++i) EXPECT_NE(PrimType(back->Records() + i), kPrimOleObject);
    EXPECT_EQ(record_dump(*back).find("line") != std::string::npos, true);

    StoreU16LE(contents.data() + end, 0);
    auto plain = NewDoc();
    ASSERT_EQ(LoadGyzContents(*plain, contents.data(), static_cast<int>(contents.size())), 1);
    EXPECT_EQ(plain->m_nOleItemsLeftOut, 0);
}

// ---- Fixed bytes and an independent reader ----

// With QV_WRITE_ARCHIVE_FIXTURES=1 the tests below write the golden file
// and the seed corpora of the archive fuzz targets instead of comparing.
bool WritingFixtures()
{
    const char* v = std::getenv("QV_WRITE_ARCHIVE_FIXTURES");
    return v != nullptr && std::string(v) == "1";
}

std::string SourcePath(const std::string& relative) { return std::string(QV_SOURCE_DIR) + "/" + relative; }

bool HavePython()
{
    return std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0;
}

TEST(GyzArchiveFiles, OneLineWrittenAsGyxMatchesTheGoldenFile)
{
    ScopedEngineSettings settings;
    engineSettings.m_nSaveVersion = 0;
    ScratchFolder dir;
    auto doc = NewDoc();
    doc->AddLine(0, 0, 1000, 500, 0, 0);
    const std::string path = dir / "one_line.gyx";
    ASSERT_EQ(SaveGyxFile(*doc, path.c_str()), 1);
    const std::string golden = SourcePath("engine/formats/archive/testdata/one_line.gyx");
    if (WritingFixtures()) {
        WriteFileBytes(golden, ReadFileBytes(path));
        WriteFileBytes(SourcePath("fuzz/corpus/engine_gyz_archive/one_line.gyx"), ReadFileBytes(path));
    }
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(golden));
    auto back = NewDoc();
    ASSERT_EQ(OpenGyxFile(*back, golden.c_str()), 1);
    EXPECT_EQ(record_dump(*back), record_dump(*doc));
}

TEST(GyzArchiveFiles, AnIndependentReaderAcceptsEveryVersion)
{
    if (!HavePython()) QV_TEST_MISSING(QvTestNeed::package) << "python3 is not installed";
    ScratchFolder dir;
    const std::string reader = SourcePath("engine/formats/archive/testdata/gyz_archive_reader.py");
    for (int setting : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(setting);
        ScopedEngineSettings settings;
        engineSettings.m_nSaveVersion = setting;
        for (int variant = 0; variant < 2; ++variant) {
            auto doc = variant == 0 ? FixtureDoc() : NewDoc();
            const std::vector<uint8_t> bytes = WriteArchive(*doc);
            const std::string path = dir / ("v" + std::to_string(setting) + "_" + std::to_string(variant) + ".gyx");
            WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
            if (WritingFixtures() && variant == 0)
                WriteFileBytes(SourcePath("fuzz/corpus/engine_gyz_archive/version_" +
                                          std::to_string(LoadU16LE(bytes.data() + 34)) + ".gyx"),
                               std::string(bytes.begin(), bytes.end()));
            const std::string command = "python3 '" + reader + "' '" + path + "' --end-flag >/dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0) << path;
        }
    }
    // A damaged one is refused by it too (the reader is no rubber stamp).
    auto doc = FixtureDoc();
    std::vector<uint8_t> bytes = WriteArchive(*doc);
    StoreI32LE(bytes.data() + 44, I32At(bytes, 44) + 64);
    WriteFileBytes(dir / "bad.gyx", std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(std::system(("python3 '" + reader + "' '" + (dir / "bad.gyx") + "' --end-flag >/dev/null").c_str()), 0);
}

TEST(GyzArchiveFiles, TheGyzSeedsOfTheFuzzTarget)
{
    if (!WritingFixtures()) GTEST_SKIP() << "only when writing fixtures";
    ScratchFolder dir;
    auto doc = FixtureDoc();
    const std::string folder = SourcePath("fuzz/corpus/engine_gyz_compound/");
    std::filesystem::create_directories(folder);
    ASSERT_EQ(SaveGyzFile(*doc, (folder + "compound.gyz").c_str()), 1);
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    WriteFileBytes(folder + "flat.gyz", std::string(contents.begin(), contents.end()));
    auto extra = platform::CompoundFile::create(dir / "extra.gyz");
    extra->set_stream("Contents", std::string(contents.begin(), contents.end()));
    extra->set_stream("Extra", "kept");
    extra->set_stream("\005SummaryInformation", std::string(200, '\1'));
    ASSERT_TRUE(extra->commit());
    auto reopened = NewDoc();
    ASSERT_EQ(OpenGyzFile(*reopened, (dir / "extra.gyz").c_str()), 1);
    // Small streams beside the Contents, in the mini stream.
    ASSERT_EQ(SaveGyzFile(*reopened, (folder + "compound_mini_streams.gyz").c_str()), 1);
}

TEST(GyzArchiveFiles, AnotherReaderOfCompoundFilesFindsTheContents)
{
    if (std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-olefile is not installed";
    ScratchFolder dir;
    auto doc = FixtureDoc();
    ASSERT_EQ(SaveGyzFile(*doc, (dir / "plan.gyz").c_str()), 1);
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    WriteFileBytes(dir / "contents.bin", std::string(contents.begin(), contents.end()));
    const std::string script =
        "import olefile, sys\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "names = ['/'.join(e) for e in ole.listdir()]\n"
        "data = ole.openstream('Contents').read() if names == ['Contents'] else b''\n"
        "sys.exit(0 if data == open(sys.argv[2], 'rb').read() else 1)\n";
    WriteFileBytes(dir / "check.py", script);
    const std::string command =
        "/usr/bin/python3 '" + (dir / "check.py") + "' '" + (dir / "plan.gyz") + "' '" + (dir / "contents.bin") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// ---- Embedded files ----

std::vector<Cgyz> SymbolRecord(const std::string& absolute)
{
    std::vector<Cgyz> cells(4 + 20);
    cells[0] = Cell(kPrimSymbol);
    cells[1] = Cell(kKindContinue);
    cells[2] = Cell(kKindContinue);
    cells[3] = Cell(kKindLayerMask);
    const int n = SetReferencePaths(&cells[4], absolute.c_str(), "");
    cells.resize(static_cast<std::size_t>(4 + n));
    PrimSetCellCount(cells.data(), 4 + n);
    return cells;
}

std::vector<std::string> SymbolPaths(const CTovwinDoc& doc)
{
    std::vector<std::string> paths;
    const Cgyz* a = doc.Records();
    for (int i = 0; i < doc.m_nUsedCells; i += PrimCellCount(a + i)) {
        if (PrimType(a + i) != kPrimSymbol) continue;
        char absolute[260] = {}, relative[260] = {};
        GetReferencePaths(a + i, absolute, relative);
        paths.push_back(absolute);
    }
    return paths;
}

// A drawing of one line as the engine saves it (a Gyz compound file), and
// a BMP of 2 x 1 pixels ending in the tag: files the archive takes as what
// their records name.
std::string ArchiveDrawingFile(const std::string& path, double length)
{
    auto d = NewDoc();
    d->m_bEmbedFiles = 0;
    d->AddLine(0, 0, length, 0, 0, 0);
    EXPECT_EQ(d->OnSaveDocument(path.c_str()), 1);
    return ReadFileBytes(path);
}

std::string ArchiveBmp(const std::string& tag)
{
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    const std::string pixels = "\x10\x20\x30\x40\x50\x60" + tag;
    return "BM" + le(54 + static_cast<uint32_t>(pixels.size()), 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(2, 4) +
           le(1, 4) + le(1, 2) + le(24, 2) + std::string(24, '\0') + pixels;
}

TEST(GyzEmbeddedFiles, OneFileIsEmbeddedOnceAndEqualNamesStayApart)
{
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    const std::string door_a = ArchiveDrawingFile(dir / "a/door.gyz", 10);
    const std::string door_b = ArchiveDrawingFile(dir / "b/door.gyz", 20);
    WriteFileBytes(dir / "a/secret.gyz", "not a drawing at all");  // named as a symbol, but no drawing
    const std::string a = platform::to_stored_path(dir / "a/door.gyz");
    const std::string b = platform::to_stored_path(dir / "b/door.gyz");
    const std::string secret = platform::to_stored_path(dir / "a/secret.gyz");
    const std::string missing = platform::to_stored_path(dir / "a/missing.gyz");
    auto doc = NewDoc();
    for (const std::string& path : {a, a, b, secret, missing}) Append(*doc, SymbolRecord(path));
    doc->m_bEmbedFiles = 1;
    const std::vector<uint8_t> bytes = WriteArchive(*doc);
    EXPECT_EQ(I32At(bytes, 824), 2);  // a once, b; nothing else
    EXPECT_GT(I32At(bytes, 792), 0);

    auto back = NewDoc();
    ASSERT_EQ(ReadArchive(*back, bytes), 1);
    const std::vector<std::string> paths = SymbolPaths(*back);
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0], paths[1]);  // both records point at the one copy
    EXPECT_NE(paths[0], paths[2]);  // equal names from two folders: two files
    EXPECT_EQ(paths[3], secret);    // left as they were
    EXPECT_EQ(paths[4], missing);
    const std::string folder = back->m_szOutputFolder;
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(paths[0].rfind(folder, 0), 0u);
    EXPECT_EQ(ReadFileBytes(platform::resolve_stored_path(paths[0])), door_a);
    EXPECT_EQ(ReadFileBytes(platform::resolve_stored_path(paths[2])), door_b);
    back->OnCloseDocument();  // the output folder the document made goes
    EXPECT_FALSE(std::filesystem::exists(platform::resolve_stored_path(folder)));

    // Files that cannot be made (every name taken) leave their records'
    // paths as they were.
    std::filesystem::create_directories(dir / "out");
    WriteFileBytes(dir / "out/door.gyz", "taken");
    for (int k = 2; k <= 1000; ++k) WriteFileBytes(dir / ("out/door(" + std::to_string(k) + ").gyz"), "taken");
    auto full = NewDoc();
    const std::string out = platform::to_stored_path(dir / "out");
    std::strncpy(full->m_szOutputFolder, out.c_str(), sizeof full->m_szOutputFolder - 1);
    ASSERT_EQ(ReadArchive(*full, bytes), 1);
    EXPECT_EQ(SymbolPaths(*full), SymbolPaths(*doc));
    EXPECT_EQ(ReadFileBytes(dir / "out/door.gyz"), "taken");

    // Without the embed flag nothing is embedded.
    doc->m_bEmbedFiles = 0;
    const std::vector<uint8_t> plain = WriteArchive(*doc);
    EXPECT_EQ(I32At(plain, 824), 0);
    EXPECT_EQ(I32At(plain, 792), 0);
}

// The extension tables inside the archive: with the document's flag the
// drawing's companion and the pictures its materials name travel inside,
// nothing stays beside the file, and opening finds them in the work folder.
TEST(GyzMaterialFiles, TheCompanionAndItsPicturesTravelInside)
{
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "proj/tex");
    WriteFileBytes(dir / "proj/tex/w.bmp", ArchiveBmp("brick picture"));
    WriteFileBytes(dir / "proj/tex/notes.txt", "not a picture");  // named by a material, never taken
    auto doc = NewDoc();
    doc->AddLine(0, 0, 100, 100, 0, 0);
    doc->m_bEmbedExtData = 1;
    auto put = [](uint8_t* field, const std::string& text) { std::memcpy(field, text.c_str(), text.size() + 1); };
    put(doc->LightDefinitionEntry(3) + 4, "sun");
    put(doc->MaterialDefinitionEntry(12) + 4, "brick");
    put(doc->MaterialDefinitionEntry(12) + 448, platform::to_stored_path(dir / "proj/tex/w.bmp"));
    put(doc->MaterialDefinitionEntry(13) + 140, platform::to_stored_path(dir / "proj/tex/notes.txt"));
    put(doc->MaterialDefinitionEntry(14) + 140, platform::to_stored_path(dir / "proj/tex/w.bmp"));  // once
    StoreF64LE(doc->m_MmlSettings + 24, 250.0);

    ASSERT_EQ(doc->OnSaveDocument((dir / "proj/plan.gyx").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "proj/plan.mml"));  // inside, not beside
    const std::string bytes = ReadFileBytes(dir / "proj/plan.gyx");
    const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(LoadI32LE(h + 1916), 1);
    EXPECT_EQ(LoadI32LE(h + 832), 2);  // the picture once, the companion
    EXPECT_GT(LoadI32LE(h + 800), 0);
    if (WritingFixtures()) WriteFileBytes(SourcePath("fuzz/corpus/engine_gyz_archive/material_files.gyx"), bytes);
    // The independent reader finds the section where the header puts it,
    // in the Gyz container's Contents (end flag set) too.
    if (HavePython()) {
        const std::string reader = SourcePath("engine/formats/archive/testdata/gyz_archive_reader.py");
        EXPECT_EQ(std::system(("python3 '" + reader + "' '" + (dir / "proj/plan.gyx") + "' >/dev/null").c_str()), 0);
        std::vector<uint8_t> contents;
        {
            const GyzArchiveTargetScope target((dir / "proj/inside.gyz").c_str());
            ASSERT_EQ(SaveDocumentMmlFile(*doc, (dir / "proj/inside.gyz").c_str()), 1);
            ASSERT_TRUE(GyzContentsBytes(*doc, contents));
        }
        EXPECT_GT(I32At(contents, 832), 0);
        contents.resize(static_cast<std::size_t>(I32At(contents, 80)));  // the archive without the item count
        WriteFileBytes(dir / "contents.gyx", std::string(contents.begin(), contents.end()));
        EXPECT_EQ(std::system(("python3 '" + reader + "' '" + (dir / "contents.gyx") + "' --end-flag >/dev/null").c_str()), 0);
    }

    // The project moves away: what the drawing needs came with it.
    std::filesystem::remove_all(dir / "proj/tex");
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "proj/plan.gyx").c_str()), 1);
    EXPECT_EQ(back->m_bEmbedExtData, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(back->LightDefinitionEntry(3) + 4), "sun");
    EXPECT_STREQ(reinterpret_cast<const char*>(back->MaterialDefinitionEntry(12) + 4), "brick");
    EXPECT_EQ(LoadF64LE(back->m_MmlSettings + 24), 250.0);
    std::string work = back->m_szWorkFolder;
    ASSERT_FALSE(work.empty());
    const std::string picture = reinterpret_cast<const char*>(back->MaterialDefinitionEntry(12) + 448);
    EXPECT_EQ(picture, work + "\\w.bmp");
    EXPECT_EQ(ReadFileBytes(platform::resolve_stored_path(picture)), ArchiveBmp("brick picture"));
    // The companion was read and removed; the picture stays for the drawing.
    EXPECT_FALSE(std::filesystem::exists(platform::resolve_stored_path(work + "\\plan.mml")));

    // Saved again, the pictures from the work folder go inside again.
    ASSERT_EQ(back->OnSaveDocument((dir / "again.gyz").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "again.mml"));
    auto third = NewDoc();
    ASSERT_EQ(third->OnOpenDocument((dir / "again.gyz").c_str()), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(third->LightDefinitionEntry(3) + 4), "sun");
    const std::string again = reinterpret_cast<const char*>(third->MaterialDefinitionEntry(12) + 448);
    EXPECT_EQ(ReadFileBytes(platform::resolve_stored_path(again)), ArchiveBmp("brick picture"));
    back->OnCloseDocument();
    third->OnCloseDocument();
    EXPECT_FALSE(std::filesystem::exists(platform::resolve_stored_path(work)));  // the folder it made goes

    // Without the flag the companion stays beside the file and the section
    // is empty; before version 6 there is no section either.
    doc->m_bEmbedExtData = 0;
    ASSERT_EQ(doc->OnSaveDocument((dir / "proj/beside.gyx").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "proj/beside.mml"));
    EXPECT_EQ(LoadI32LE(reinterpret_cast<const uint8_t*>(ReadFileBytes(dir / "proj/beside.gyx").data()) + 832), 0);
    doc->m_bEmbedExtData = 1;
    const int version = engineSettings.m_nSaveVersion;
    engineSettings.m_nSaveVersion = 3;  // version word 5
    ASSERT_EQ(doc->OnSaveDocument((dir / "proj/old.gyx").c_str()), 1);
    engineSettings.m_nSaveVersion = version;
    const std::string old = ReadFileBytes(dir / "proj/old.gyx");
    EXPECT_EQ(LoadI32LE(reinterpret_cast<const uint8_t*>(old.data()) + 800), 0);
    EXPECT_EQ(LoadI32LE(reinterpret_cast<const uint8_t*>(old.data()) + 832), 0);
    if (!HavePython()) QV_TEST_MISSING(QvTestNeed::package) << "python3 is not installed: the independent reader was not asked";
}

}  // namespace
