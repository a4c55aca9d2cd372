// MDL files and their SYM files read and written, and MDL libraries opened
// and saved through the dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/drawings/mdl_library.h"
#include "platform/system/test_support.h"

namespace mdl_files_test {

using Bytes = std::vector<uint8_t>;
using platform::test::ScratchFolder;

void PutEntry(Bytes& b, const MdlElement& e) { b.insert(b.end(), e.bytes.begin(), e.bytes.end()); }

// The offset must lie within bytes already in the buffer, as these two overwrite and do not
// extend.
void PutI16(Bytes& b, size_t at, int v) { StoreI16LE(b.data() + at, static_cast<int16_t>(v)); }
void PutI32(Bytes& b, size_t at, int v) { StoreI32LE(b.data() + at, v); }

MdlElement Named(const char* name)
{
    MdlElement e;
    // At most eight bytes are copied, so an eight-letter name fills the field and has no closing
    // zero.
    std::memcpy(e.bytes.data() + 8, name, std::min<size_t>(8, std::strlen(name)));
    return e;
}

// An open polyline of two vertices and a reference to each named symbol.
std::vector<MdlElement> Entries(const std::vector<std::string>& symbols)
{
    std::vector<MdlElement> e;
    // The third argument is the number of entries that belong to the head, here the two vertices.
    e.push_back(MdlElement::Head(kMdlKindOpen, 0, 2, 3, 4));
    e.push_back(MdlElement::Vertex(0, 0, 0));
    e.push_back(MdlElement::Vertex(5, 6, 7));
    for (const std::string& s : symbols) {
        // Four entries follow this head, the name and three vertices, so each symbol reference
        // takes five entries in all.
        e.push_back(MdlElement::Head(kMdlKindSymbol, 0, 4, 6, 0));
        e.push_back(Named(s.c_str()));
        e.push_back(MdlElement::Vertex(10, 20, 30));
        e.push_back(MdlElement::Vertex(1, 1, 1));
        e.push_back(MdlElement::Vertex(0, 0, 0));
    }
    return e;
}

struct DirectoryItem {
    std::string name;  // up to 8 bytes
    std::string path;  // the stored path text
    // Zero is a value of its own, an item without path text, which is why the default is negative.
    int units = -1;    // -1: just enough for the path
};

// A format -3 file: the entries and the end entry, then the directory.
Bytes Mdl3(const std::vector<MdlElement>& entries, const std::vector<DirectoryItem>& dir)
{
    Bytes b(256, 0);
    PutI16(b, 0, -3);
    PutI32(b, 4, 256);
    // The count leaves out the end entry written below, the same convention as in WriteMdl.
    PutI32(b, 32, static_cast<int>(entries.size()));
    for (const MdlElement& e : entries) PutEntry(b, e);
    MdlElement end;
    end.bytes[0] = kMdlKindEnd;
    PutEntry(b, end);
    if (!dir.empty()) {
        // The directory offset is taken before any item is added, while the size still points just
        // behind the end entry.
        PutI32(b, 8, static_cast<int>(b.size()));
        PutI16(b, 36, static_cast<int>(dir.size()));
        for (const DirectoryItem& d : dir) {
            MdlElement item;
            item.bytes[0] = 100;
            // The added unit leaves room for a closing zero: a path of exactly 16 bytes gets two
            // units.
            const int units = d.units >= 0 ? d.units : static_cast<int>(d.path.size() / 16 + 1);
            StoreI16LE(item.bytes.data() + 2, static_cast<int16_t>(units));
            std::memcpy(item.bytes.data() + 8, d.name.data(), std::min<size_t>(8, d.name.size()));
            PutEntry(b, item);
            Bytes text(static_cast<size_t>(units) * 16, 0);
            // With an explicit unit count the path is cut to the space given, and a shorter one is
            // padded with zeros.
            if (!text.empty()) std::memcpy(text.data(), d.path.data(), std::min(text.size(), d.path.size()));
            b.insert(b.end(), text.begin(), text.end());
        }
    }
    return b;
}

// A SYM file of one closed triangle.
Bytes Sym()
{
    Bytes b(256, 0);
    // Four entries, the head and its three vertices. No format number is set, because the symbol
    // reader looks only at this count.
    PutI32(b, 4, 4);
    StoreF32LE(b.data() + 8, -1);
    StoreF32LE(b.data() + 12, 1);
    PutEntry(b, MdlElement::Head(kMdlKindClosed, 0, 3, 1, 2));
    for (int k = 0; k < 3; ++k) PutEntry(b, MdlElement::Vertex(k, k * 2, 0));
    return b;
}

void Write(const std::string& path, const Bytes& b)
{
    platform::test::write_text(path, std::string(b.begin(), b.end()));
}

Bytes Read(const std::string& path)
{
    const std::string s = platform::test::read_text(path);
    return Bytes(s.begin(), s.end());
}

TEST(MdlFiles, FormatMinusTwoReadsEntriesButNeverSymbolsOrViews)
{
    ScratchFolder dir;
    Bytes b(256, 0);
    PutI16(b, 0, -2);
    PutI32(b, 4, 3);
    // Fills the places where format -3 keeps its directory and view table with nonzero bytes. A
    // reader that followed them for format -2 would run into offsets and counts that mean nothing.
    for (int k = 8; k <= 40; ++k) b[static_cast<size_t>(k)] = 0x11;
    for (const MdlElement& e : Entries({})) PutEntry(b, e);
    Write(dir / "old.mdl", b);
    Write(dir / "x.sym", Sym());
    CMdlDoc mdl;
    ASSERT_EQ(mdl.ReadMdl((dir / "old.mdl").c_str()), 0);
    EXPECT_EQ(mdl.elements.size(), 3u);
    EXPECT_TRUE(mdl.symbols.empty());
    EXPECT_FALSE(mdl.hasCurrentView);
    EXPECT_TRUE(mdl.firstViews.empty() && mdl.secondViews.empty());
}

TEST(MdlFiles, RefusedFilesGiveTheirNumbers)
{
    ScratchFolder dir;
    Bytes b(300, 0);
    // Only -2 and -3 are accepted. The file is longer than a header, so it is refused for its
    // format alone.
    PutI16(b, 0, -4);
    Write(dir / "bad.mdl", b);
    std::filesystem::create_directory(dir / "folder.mdl");
    CMdlDoc mdl;
    EXPECT_EQ(mdl.ReadMdl((dir / "bad.mdl").c_str()), 0x10014);
    EXPECT_EQ(mdl.ReadMdl((dir / "missing.mdl").c_str()), 0x10005);
    // A folder does exist, so it passes the check for a missing file and fails at opening, with a
    // different number.
    EXPECT_EQ(mdl.ReadMdl((dir / "folder.mdl").c_str()), 0x10008);
    EXPECT_EQ(mdl.ReadMdl(nullptr), 0x10005);
}

TEST(MdlFiles, HugeCountsReadOnlyWhatTheFileHolds)
{
    ScratchFolder dir;
    for (int format : {-2, -3}) {
        Bytes b(300, 0);
        PutI16(b, 0, format);
        // The count is put where the format at hand keeps it, byte 4 or byte 32, so both paths
        // through the limit are tested.
        PutI32(b, format == -2 ? 4 : 32, 0x7FFFFFFF);
        Write(dir / "huge.mdl", b);
        CMdlDoc mdl;
        ASSERT_EQ(mdl.ReadMdl((dir / "huge.mdl").c_str()), 0);
        EXPECT_EQ(mdl.elements.size(), 2u);  // (300 - 256) / 16
        PutI32(b, format == -2 ? 4 : 32, -5);
        Write(dir / "huge.mdl", b);
        // The same document is read again, so the two entries from the first read must be gone
        // when a negative count gives none.
        ASSERT_EQ(mdl.ReadMdl((dir / "huge.mdl").c_str()), 0);
        EXPECT_TRUE(mdl.elements.empty());
    }
}

// Where a symbol's SYM file is found, in order.
TEST(MdlFiles, SymbolFilesAreFoundInOrder)
{
    struct Case {
        const char* what;
        bool atStoredPath, besideMdl, inSymbolFolder, relativeStoredPath;
        bool found;
    };
    const Case cases[] = {
        {"the stored path", true, false, false, false, true},
        {"a relative stored path, from the MDL file's folder", true, false, false, true, true},
        {"name.SYM beside the MDL file", false, true, false, false, true},
        {"name.SYM in SymbolPath", false, false, true, false, true},
        {"none", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        ScopedEngineSettings settings;
        std::filesystem::create_directories(dir / "lib/sub");
        std::filesystem::create_directories(dir / "shared");
        std::filesystem::create_directories(dir / "stored");
        engineSettings.m_strMdlSymbolPath = dir / "shared";
        // The relative path uses a backslash and both stored paths use small letters, so the
        // separator has to be converted on the way to the file.
        std::string stored = c.relativeStoredPath ? "sub\\chair.sym" : (dir / "stored/chair.sym");
        // In the cases without this file the stored path still names one, so the search has to get
        // past a path that leads nowhere.
        if (c.atStoredPath) Write(c.relativeStoredPath ? dir / "lib/sub/chair.sym" : dir / "stored/chair.sym", Sym());
        if (c.besideMdl) Write(dir / "lib/CHAIR.SYM", Sym());
        if (c.inSymbolFolder) Write(dir / "shared/CHAIR.SYM", Sym());
        Write(dir / "lib/plan.mdl", Mdl3(Entries({"CHAIR"}), {{"CHAIR", stored}}));

        auto doc = engine_test::NewDoc();
        ASSERT_EQ(doc->OnOpenDocument((dir / "lib/plan.mdl").c_str()), 1);
        ASSERT_EQ(doc->m_nBlocks, c.found ? 1 : 0);
        int references = 0;
        // Records differ in length, so the walk steps by each record's own cell count.
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
            references += PrimType(doc->Records() + i) == kPrimBlock;
        // A reference whose symbol has no file leaves no block record behind, yet the document
        // opens with success.
        EXPECT_EQ(references, c.found ? 1 : 0);

        // The file is read once more without the document, to see whether the symbol was lost by
        // the reader or by the conversion.
        CMdlDoc mdl;
        ASSERT_EQ(mdl.ReadMdl((dir / "lib/plan.mdl").c_str()), 0);
        ASSERT_EQ(mdl.symbols.size(), c.found ? 1u : 0u);
        if (!c.found) {
            auto bare = engine_test::NewDoc();
            int missing = 0;
            // A missing symbol is counted but does not make the conversion fail.
            ASSERT_EQ(MdlToRecords(*bare, mdl, &missing), 1);
            EXPECT_EQ(missing, 1);
        }
    }
}

TEST(MdlFiles, SymbolNamesAndPathsThatDoNotFit)
{
    ScratchFolder dir;
    ScopedEngineSettings settings;
    Write(dir / "ABCDEFGH.SYM", Sym());
    Write(dir / "LONG.SYM", Sym());
    // In the folder above lib, where "../UP" would lead if the name were joined to the MDL file's
    // folder.
    Write(dir / "UP.SYM", Sym());
    std::filesystem::create_directories(dir / "lib");
    const std::string longPath(300, 'x');
    Write(dir / "lib/plan.mdl", Mdl3(Entries({}), {{"ABCDEFGH", "gone.sym"},
                                                   {"LONG", longPath, 19},
                                                   {"../UP", "gone.sym"},
                                                   {"NOFILE", "", 0}}));
    Write(dir / "lib/ABCDEFGH.SYM", Sym());
    // This file is beside the MDL file and would be found by name, so LONG being absent proves
    // that a path too long ends the search for that symbol altogether.
    Write(dir / "lib/LONG.SYM", Sym());
    CMdlDoc mdl;
    ASSERT_EQ(mdl.ReadMdl((dir / "lib/plan.mdl").c_str()), 0);
    // The unterminated 8-byte name is read whole; the path of 19 units
    // leaves LONG without a file, "../UP" is not joined to a folder, and
    // an item without units names no file.
    ASSERT_EQ(mdl.symbols.size(), 1u);
    EXPECT_EQ(mdl.symbols[0].name, "ABCDEFGH");
    EXPECT_EQ(mdl.symbols[0].elements.size(), 4u);
}

TEST(MdlFiles, ViewsAreKeptInTheirLists)
{
    ScratchFolder dir;
    Bytes b = Mdl3(Entries({}), {});
    // The table starts at the present end of the file, so the offset must be stored before the
    // views are added.
    PutI32(b, 16, static_cast<int>(b.size()));
    std::vector<std::pair<int, int>> views = {{7, 6}, {16, 6}, {3, 3}, {16, 10}};  // kind, units
    // With 25 views of one kind the second list has to overflow its 20 places.
    for (int k = 0; k < 25; ++k) views.push_back({9, 4});
    PutI16(b, 40, static_cast<int>(views.size()));
    for (size_t v = 0; v < views.size(); ++v) {
        MdlElement item;
        StoreI16LE(item.bytes.data() + 2, static_cast<int16_t>(views[v].second));
        StoreU16LE(item.bytes.data() + 8, static_cast<uint16_t>(views[v].first));
        // Each view carries its index in the table as its value, so the checks can tell which
        // items were kept.
        StoreU16LE(item.bytes.data() + 10, static_cast<uint16_t>(v));
        PutEntry(b, item);
        for (int u = 0; u < views[v].second; ++u) {
            MdlElement unit;
            // Each unit holds numbers that name its view and unit: view 4, unit 3 gives the float
            // 403 at byte 4, and view 1, unit 5 gives the integer 1005 at byte 0.
            StoreF32LE(unit.bytes.data() + 4, static_cast<float>(100 * v + u));
            StoreI32LE(unit.bytes.data() + 0, static_cast<int>(1000 * v + u));
            PutEntry(b, unit);
        }
    }
    Write(dir / "views.mdl", b);
    CMdlDoc mdl;
    ASSERT_EQ(mdl.ReadMdl((dir / "views.mdl").c_str()), 0);
    ASSERT_TRUE(mdl.hasCurrentView);
    EXPECT_EQ(mdl.currentView.kind, 7);
    // The second triple starts in unit 1, so view 0 gives 100 * 0 + 1 = 1.
    EXPECT_FLOAT_EQ(mdl.currentView.second[0], 1.0f);
    // Kind 16 with six units keeps the ints of its fifth and sixth units;
    // the item of ten units keeps its first eight and the next item still
    // starts where it should; the item of three units is skipped.
    ASSERT_EQ(mdl.firstViews.size(), 2u);
    EXPECT_EQ(mdl.firstViews[0].fifth[0], 1004);
    EXPECT_EQ(mdl.firstViews[0].sixth, 1005);
    // Index 3 is the item of ten units. Its sixth value below stays 0 because the integers are
    // read only when the stored count is exactly six.
    EXPECT_EQ(mdl.firstViews[1].value, 3);
    EXPECT_EQ(mdl.firstViews[1].sixth, 0);
    ASSERT_EQ(mdl.secondViews.size(), 20u);
    // Index 2 has three units and was dropped, so the first view of the other kinds is index 4.
    EXPECT_EQ(mdl.secondViews[0].value, 4);
    EXPECT_FLOAT_EQ(mdl.secondViews[0].fourth[1], 403.0f);
}

TEST(MdlFiles, TheTableForSavingGrowsBy2000)
{
    auto doc = engine_test::NewDoc(20000);
    for (int k = 0; k < 200; ++k) doc->AddLine3D(k, 0, 0, k, 1, 1);
    CMdlDoc mdl;
    ASSERT_EQ(mdl.Init(100), 1);
    EXPECT_EQ(mdl.capacity, 100);
    RecordsToMdl(*doc, mdl);
    // Each line gives a head and two vertices, so 200 lines make 600 entries.
    EXPECT_EQ(mdl.elements.size(), 600u);
    // The room for 100 was too small and one step of 2000 was enough for all 600.
    EXPECT_EQ(mdl.capacity, 2100);
    CMdlDoc big;
    ASSERT_EQ(big.Init(2 * doc->m_nUsedCells + 3000), 1);
    RecordsToMdl(*doc, big);
    // The 200 lines use 200 cells, so the room asked for is 2 * 200 + 3000 = 3400. It holds the
    // 600 entries and does not grow.
    EXPECT_EQ(big.capacity, 3400);
}

TEST(MdlFiles, SaveAndOpenRoundTrip)
{
    ScratchFolder dir;
    auto doc = engine_test::NewDoc();
    const double xs[] = {0, 10, 10}, ys[] = {0, 0, 5}, zs[] = {1, 2, 3};
    doc->AddPolyline3D(3, xs, ys, zs, 0);
    doc->AddLine3D(-4, -5, -6, 7, 8, 9);
    ASSERT_EQ(doc->OnSaveDocument((dir / "out.mdl").c_str()), 1);
    const Bytes b = Read(dir / "out.mdl");
    ASSERT_GE(b.size(), 256u);
    EXPECT_EQ(LoadI16LE(b.data()), -3);
    EXPECT_EQ(LoadI32LE(b.data() + 4), 256);
    const int n = LoadI32LE(b.data() + 32);
    EXPECT_EQ(n, 7);  // 3 + 1 head, 2 + 1 head
    EXPECT_EQ(LoadU16LE(b.data() + 36), 0);  // no symbols
    // The header, seven entries and the end entry: 256 + 16 * 8 = 384 bytes, with nothing behind
    // them because there is no directory.
    ASSERT_EQ(b.size(), 256u + 16u * static_cast<size_t>(n + 1));
    EXPECT_EQ(b[256 + 16 * static_cast<size_t>(n)], kMdlKindEnd);
    // The extents as floats from byte 48 (largest first, as the writer puts them).
    EXPECT_FLOAT_EQ(LoadF32LE(b.data() + 48), 10.0f);
    EXPECT_FLOAT_EQ(LoadF32LE(b.data() + 52), -4.0f);

    auto back = engine_test::NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "out.mdl").c_str()), 1);
    int polylines = 0;
    for (int i = 0; i < back->m_nUsedCells; i += PrimCellCount(back->Records() + i))
        polylines += PrimType(back->Records() + i) == kPrimPolyline3D;
    // The line comes back as a polyline of two vertices, so both objects are counted here.
    EXPECT_EQ(polylines, 2);
}

TEST(MdlFiles, AFailedWriteKeepsTheOldFile)
{
    ScratchFolder dir;
    Write(dir / "keep.mdl", Bytes(10, 7));
    CMdlDoc mdl;
    mdl.Init(10);
    std::filesystem::create_directory(dir / "folder.mdl");
    // A folder in the target's place and a parent folder that does not exist both end in the same
    // number.
    EXPECT_EQ(mdl.WriteMdl((dir / "folder.mdl").c_str()), 0x20008);
    EXPECT_EQ(mdl.WriteMdl((dir / "nofolder/x.mdl").c_str()), 0x20008);
    EXPECT_EQ(Read(dir / "keep.mdl"), Bytes(10, 7));
}

}  // namespace mdl_files_test
