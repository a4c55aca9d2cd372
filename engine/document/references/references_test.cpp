/*
 * Saves small drawings into a scratch folder, places them in other documents as symbols, overlays
 * or images, and checks which file a path resolves to and what the placed records become. Files
 * are written under POSIX paths but handed to the records in stored form, through Stored. The
 * symbol and overlay caches belong to the application and outlive a single test, so the fixture
 * empties both when a test ends. The tests at the end need no fixture: they build records in
 * memory and check when the references' pass hands over its census and when the layouts' pass may
 * stay idle.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/record_census.h"
#include "engine/document/record_test_support.h"
#include "engine/records/reference_paths.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

std::string Stored(const std::string& posix) { return platform::to_stored_path(posix); }

struct RefPaths {
    std::string absolutePath, relativePath;
};

RefPaths PathsOf(const Cgyz* rec)
{
    // Both buffers start zeroed, so one that is left unwritten reads as an empty path.
    char a[kPathBufferBytes] = {}, r[kPathBufferBytes] = {};
    GetReferencePaths(rec, a, r);
    return {a, r};
}

class References : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this a drawing loaded by one test could still be served to the next one and
        // disturb its load counts.
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
    }
    std::string Path(const std::string& name) const { return dir_.path() + name; }
    // Saves a drawing made by fill at the scratch path.
    void Save(const std::string& name, const std::function<void(CTovwinDoc&)>& fill)
    {
        // Names may carry folders, as in "a/sym/part.gyz", and these have to exist before the
        // save.
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        auto doc = NewDoc();
        // A fatal assertion leaves this helper only; the calling test runs on, so its later checks
        // may fail as a consequence.
        ASSERT_TRUE(doc);
        doc->m_bEmbedFiles = 0;
        fill(*doc);
        ASSERT_EQ(doc->OnSaveDocument(Path(name).c_str()), 1) << name;
    }
    static void Line(CTovwinDoc& doc, int layer, double x1, double y1, double x2, double y2)
    {
        // AddLine takes no layer argument; the new line gets the layer from the current
        // attributes, so this has to come first.
        doc.m_CurAttr.layer = static_cast<uint16_t>(layer);
        ASSERT_GE(doc.AddLine(x1, y1, x2, y2, 0, 0), 0);
    }
    static int Symbol(CTovwinDoc& doc, const std::string& file, int layerMode, double sx = 1, double sy = 1)
    {
        // The result is the index of the record's first cell, to be added to Records(), and is
        // negative on failure. The base is null, so relative paths are formed against the
        // document's own path.
        return doc.AddSymbol(nullptr, Stored(file).c_str(), 0, 0, layerMode, 0, 0, 0, sx, sy, 1, 0, 0, 0);
    }
    static int Overlay(CTovwinDoc& doc, const std::string& file, int flags, int layerMode, double x1 = 0,
                       double y1 = 0, double x2 = 0, double y2 = 0)
    {
        // The rectangle is passed on even when flags does not ask for clipping; the flag 0x20
        // decides whether it is used.
        const int i = doc.AddOverlay(nullptr, Stored(file).c_str(), 0, flags, layerMode, 0, 0, 0, 1, 1, 1, 0, 0, 0,
                                     x1, y1, x2, y2);
        return i;
    }
    static std::vector<uint8_t> Types(const RecordArea& area)
    {
        std::vector<uint8_t> types;
        // Steps from record to record by cell count, so the children of a polyline or package are
        // passed over and only top-level types are listed. A count of zero would keep the loop
        // from ending.
        for (int i = 0; i < area.count(); i += PrimCellCount(area.data() + i)) types.push_back(PrimType(area.data() + i));
        return types;
    }
    platform::test::ScratchFolder dir_;
};

TEST_F(References, ADrawingMovedWithItsFilesFindsThemAndTheNextSaveRewritesTheAbsoluteFolders)
{
    Save("a/sym/part.gyz", [](CTovwinDoc& d) { Line(d, 1, 0, 0, 10, 0); });
    Save("a/plan.gyz", [&](CTovwinDoc& d) {
        // The drawing needs its path before the symbol is added: with a null base there is nothing
        // else to form ".\sym\part.gyz" against.
        d.SetPathName(Stored(Path("a/plan.gyz")).c_str(), 0);
        ASSERT_GE(Symbol(d, Path("a/sym/part.gyz"), 0), 0);
        EXPECT_EQ(PathsOf(d.Records()).relativePath, ".\\sym\\part.gyz");
    });
    // Renaming the whole folder leaves the stored absolute path pointing nowhere, while the
    // relative path still holds.
    std::filesystem::rename(Path("a"), Path("b"));

    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(Path("b/plan.gyz").c_str()), 1);
    ASSERT_EQ(PrimType(doc->Records()), kPrimSymbol);
    // Opening re-based the symbol on the drawing's new place and loaded it.
    EXPECT_EQ(PathsOf(doc->Records()).absolutePath, Stored(Path("b/sym/part.gyz")));
    EXPECT_EQ(PathsOf(doc->Records()).relativePath, ".\\sym\\part.gyz");
    // Looked up under the new path: the cache must know the file by the place it was found in, not
    // by the one saved in the drawing.
    EXPECT_NE(theApp.SymbolCache().FindEntry(Stored(Path("b/sym/part.gyz")).c_str()), nullptr);
    RecordArea placed = doc->ExpandSymbol(doc->Records(), 1);
    EXPECT_EQ(Types(placed), (std::vector<uint8_t>{kPrimLine}));

    // Saved next to a copy of the symbol folder: the paths follow the save.
    std::filesystem::create_directories(Path("c/sym"));
    std::filesystem::copy_file(Path("b/sym/part.gyz"), Path("c/sym/part.gyz"));
    ASSERT_EQ(doc->OnSaveDocument(Path("c/plan.gyz").c_str()), 1);
    EXPECT_EQ(PathsOf(doc->Records()).absolutePath, Stored(Path("c/sym/part.gyz")));
}

TEST_F(References, AFileFoundOnlyBesideTheBaseServesOverlaysAloneAndSymbolsLookInTheSymbolFolder)
{
    ScopedEngineSettings settings;
    Save("here/x.gyz", [](CTovwinDoc& d) { Line(d, 1, 0, 0, 1, 0); });
    auto doc = NewDoc();
    const std::string gone = Stored(Path("elsewhere/x.gyz"));
    const std::string base = Stored(Path("here/plan.gyz"));
    char out[kPathBufferBytes];
    // There is no relative path and nothing exists at elsewhere/x.gyz, so the name x.gyz is tried
    // in the folder of the base, here/, and found there.
    EXPECT_EQ(doc->ResolveReferencePath(base.c_str(), gone.c_str(), "", out), 3);
    EXPECT_EQ(doc->ResolveOverlayPath(base.c_str(), gone.c_str(), "", out), 1);
    EXPECT_EQ(std::string(out), Stored(Path("here/x.gyz")));
    // The same file is refused for an image and for a symbol, since neither accepts a result of 3.
    EXPECT_EQ(doc->ResolveImagePath(base.c_str(), gone.c_str(), "", out), 0);
    EXPECT_EQ(doc->ResolveSymbolPath(base.c_str(), gone.c_str(), "", out), 0);
    engineSettings.m_strSymbolFolder = Stored(Path("here"));
    // The identical call now succeeds, so the symbol folder alone makes the difference.
    EXPECT_EQ(doc->ResolveSymbolPath(base.c_str(), gone.c_str(), "", out), 1);
    EXPECT_EQ(std::string(out), Stored(Path("here/x.gyz")));
    // Names are found ignoring case.
    EXPECT_EQ(doc->ResolveReferencePath(nullptr, Stored(Path("HERE/X.GYZ")).c_str(), "", out), 2);
}

TEST_F(References, FoldersDevicesPipesNetworkPathsAndTheCurrentFolderNameNothing)
{
    Save("f/real.gyz", [](CTovwinDoc& d) { Line(d, 1, 0, 0, 1, 0); });
    // The pipe and the folder carry the drawing extension, so only the kind of file can rule them
    // out.
    ASSERT_EQ(::mkfifo(Path("f/pipe.gyz").c_str(), 0600), 0);
    std::filesystem::create_directories(Path("f/folder.gyz"));
    auto doc = NewDoc();
    char out[kPathBufferBytes];
    for (const std::string& path : {Stored(Path("f/pipe.gyz")), Stored(Path("f/folder.gyz")), std::string("Z:\\dev\\null"),
                                    std::string("\\\\server\\share\\real.gyz"), std::string("real.gyz"),
                                    std::string(".\\real.gyz")}) {
        // The last two paths in the list are relative and fail before the disk is asked; the
        // others are absolute in form and fail because of what they name.
        EXPECT_EQ(doc->ResolveReferencePath(nullptr, path.c_str(), "", out), 0) << path;
        EXPECT_EQ(doc->ResolveSymbolPath(nullptr, path.c_str(), "", out), 0) << path;
    }
    // With an empty symbol folder a file of that name in the current folder
    // is not looked for.
    const auto cwd = std::filesystem::current_path();
    // The current folder now holds a real.gyz, so a lookup of the bare name would succeed and show
    // up as a 1 below.
    std::filesystem::current_path(Path("f"));
    EXPECT_EQ(doc->ResolveSymbolPath(nullptr, "Z:\\nowhere\\real.gyz", "", out), 0);
    // The current folder is shared by the whole process, so it is put back before anything else
    // runs.
    std::filesystem::current_path(cwd);
    // A relative path against a base climbs no higher than the drive.
    EXPECT_EQ(doc->ResolveReferencePath(Stored(Path("f/plan.gyz")).c_str(), "", ".\\real.gyz", out), 1);
    EXPECT_EQ(doc->ResolveReferencePath(Stored(Path("f/plan.gyz")).c_str(), "", "..\\..\\..\\..\\..\\..\\..\\real.gyz",
                                        out),
              0);
}

TEST_F(References, LayerModesFilterSymbolsAndOverlaysTheOppositeWay)
{
    Save("layers.gyz", [](CTovwinDoc& d) {
        Line(d, 1, 0, 0, 1, 0);
        Line(d, 2, 0, 1, 1, 1);
        Line(d, 3, 0, 2, 1, 2);
        // Layer 2 is hidden in the referenced drawing itself, not in the one that places it.
        d.LayerEntry(2)[layer_entry::kFlags] |= kLayerHidden;
    });
    auto doc = NewDoc();
    struct Case {
        bool symbol;
        int mode;
        int lines;
    };
    // Of the three lines, mode 0 keeps all for a symbol and drops the hidden one for an overlay;
    // mode 1 does the reverse. Mode 2 leaves two for both kinds, with the hidden layer 2 still
    // among them.
    for (const Case c : {Case{true, 0, 3}, Case{true, 1, 2}, Case{false, 0, 2}, Case{false, 1, 3}, Case{true, 2, 2},
                         Case{false, 2, 2}}) {
        // Starts each case from an empty document, so no earlier reference is left beside the one
        // under test.
        doc->DeleteContents();
        const int i = c.symbol ? Symbol(*doc, Path("layers.gyz"), c.mode) : Overlay(*doc, Path("layers.gyz"), 0, c.mode);
        ASSERT_GE(i, 0);
        // Mode 2 leaves out the masked layer 3; the other modes do not look
        // at the mask.
        SetMaskBit(CellBytes(doc->Records() + i + 3) + 16, 3, 0);
        RecordArea area = c.symbol ? doc->ExpandSymbol(doc->Records() + i, 1) : doc->ExpandOverlay(doc->Records() + i, 1);
        EXPECT_EQ(static_cast<int>(Types(area).size()), c.lines) << c.symbol << " mode " << c.mode;
        // With 0 as the second argument no layer is filtered, so all three lines come back
        // whatever the mode or the mask.
        RecordArea all = c.symbol ? doc->ExpandSymbol(doc->Records() + i, 0) : doc->ExpandOverlay(doc->Records() + i, 0);
        EXPECT_EQ(Types(all).size(), 3u);
    }
}

TEST_F(References, NestedReferencesStayOutAndCyclesDoNotRecurse)
{
    // At this point b.gyz does not exist yet, so adding a reference must succeed for a missing
    // file.
    Save("a.gyz", [&](CTovwinDoc& d) {
        Line(d, 1, 0, 0, 1, 0);
        ASSERT_GE(Symbol(d, Path("b.gyz"), 0), 0);
        ASSERT_GE(Overlay(d, Path("b.gyz"), 0, 1), 0);
    });
    Save("b.gyz", [&](CTovwinDoc& d) {
        Line(d, 1, 0, 0, 2, 0);
        ASSERT_GE(Symbol(d, Path("a.gyz"), 0), 0);
        ASSERT_GE(Overlay(d, Path("a.gyz"), 0, 1), 0);
    });
    // The load counters keep running from test to test, so differences are compared, not totals.
    const int symbolLoads = theApp.SymbolCache().Loads(), overlayLoads = theApp.OverlayCache().Loads();
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(Path("a.gyz").c_str()), 1);
    // The line takes one cell, which puts the symbol at 1; the overlay follows after as many cells
    // as the symbol has.
    const int symbol = 1, overlay = 1 + PrimCellCount(doc->Records() + 1);
    ASSERT_EQ(PrimType(doc->Records() + symbol), kPrimSymbol);
    ASSERT_EQ(PrimType(doc->Records() + overlay), kPrimOverlay);
    // A nested reference of the same kind is dropped and one of the other kind stays as an
    // unexpanded record. The symbol therefore yields the line and the overlay, and the overlay
    // yields the line and the symbol. This is what stops the circle between a.gyz and b.gyz.
    EXPECT_EQ(Types(doc->ExpandSymbol(doc->Records() + symbol, 1)), (std::vector<uint8_t>{kPrimLine, kPrimOverlay}));
    EXPECT_EQ(Types(doc->ExpandOverlay(doc->Records() + overlay, 1)), (std::vector<uint8_t>{kPrimLine, kPrimSymbol}));
    // Each file was loaded at most once into each cache, however often the
    // drawings name each other.
    EXPECT_LE(theApp.SymbolCache().Loads() - symbolLoads, 2);
    EXPECT_LE(theApp.OverlayCache().Loads() - overlayLoads, 2);
    // Expanding a second time has to be served from the cache, so the same limits still hold
    // afterwards.
    EXPECT_EQ(Types(doc->ExpandSymbol(doc->Records() + symbol, 1)), (std::vector<uint8_t>{kPrimLine, kPrimOverlay}));
    EXPECT_LE(theApp.SymbolCache().Loads() - symbolLoads, 2);
    EXPECT_LE(theApp.OverlayCache().Loads() - overlayLoads, 2);
}

TEST_F(References, UnequalScalesBreakArcsOfPolylinesIntoLines)
{
    Save("arcs.gyz", [](CTovwinDoc& d) {
        // The counts have to add up: one header cell, an arc of two cells and a line of one make
        // the polyline's 4. A wrong count would send a walk over the records into the middle of
        // one.
        std::vector<Cgyz> poly = {Cell(kPrimPolyline, 4), Cell(kPrimArc, 2), Cell(kKindContinue), Cell(kPrimLine)};
        SetCellU8(&poly[0], kCellLineType, 1);
        SetCellU8(&poly[0], kCellWidth, 1);
        SetCellU16(&poly[0], kCellLayerWord, 1);
        SetCellU8(&poly[1], kCellFlag, kFlagChild);
        SetCellF64(&poly[1], 80, 10);
        SetCellF64(&poly[1], 88, 0);
        SetCellF64(&poly[1], 96, 90);
        SetCellU8(&poly[3], kCellFlag, kFlagChild);
        SetCellF64(&poly[3], 16, 0);
        SetCellF64(&poly[3], 24, 10);
        SetCellF64(&poly[3], 32, -10);
        SetCellF64(&poly[3], 40, 10);
        Append(d, poly);
    });
    auto doc = NewDoc();
    auto arcsOf = [](const RecordArea& a) {
        int arcs = 0;
        // Starts at 1 to pass the polyline's own header, then steps from child to child by their
        // cell counts.
        for (int i = 1; i < PrimCellCount(a.data()); i += PrimCellCount(a.data() + i)) arcs += PrimType(a.data() + i) == kPrimArc;
        return arcs;
    };
    // Scaled by 2 both ways an arc stays circular, so it can remain an arc.
    const int equal = Symbol(*doc, Path("arcs.gyz"), 0, 2, 2);
    RecordArea same = doc->ExpandSymbol(doc->Records() + equal, 1);
    ASSERT_EQ(Types(same), (std::vector<uint8_t>{kPrimPolyline}));
    EXPECT_EQ(arcsOf(same), 1);
    // Scaled by 2 and 1 the arc would become part of an ellipse, which an arc record cannot hold.
    const int unequal = Symbol(*doc, Path("arcs.gyz"), 0, 2, 1);
    RecordArea stretched = doc->ExpandSymbol(doc->Records() + unequal, 1);
    ASSERT_EQ(Types(stretched), (std::vector<uint8_t>{kPrimPolyline}));
    EXPECT_EQ(arcsOf(stretched), 0);
    // The header, the original line and a single chord would make 3 cells; more than 3 shows that
    // the arc was broken into several lines.
    EXPECT_GT(PrimCellCount(stretched.data()), 3);
}

TEST_F(References, AClippedOverlayKeepsOnlyWhatLiesInItsRectangle)
{
    Save("site.gyz", [](CTovwinDoc& d) {
        // Against the rectangle from (-1, -1) to (20, 20) the first line lies inside, the second
        // outside, and the third enters from the left at x = -5.
        Line(d, 1, 0, 0, 10, 0);
        Line(d, 1, 100, 100, 110, 100);
        Line(d, 1, -5, 5, 5, 5);
    });
    auto doc = NewDoc();
    // 0x20 turns the clipping on.
    const int o = Overlay(*doc, Path("site.gyz"), 0x20, 1, -1, -1, 20, 20);
    RecordArea area = doc->ExpandOverlay(doc->Records() + o, 1);
    ASSERT_EQ(Types(area), (std::vector<uint8_t>{kPrimLine, kPrimLine}));
    // The crossing line is cut at the rectangle.
    EXPECT_DOUBLE_EQ(CellF64(area.data() + 1, 16), -1.0);
    // The same rectangle without 0x20 has no effect, and all three lines stay.
    const int whole = Overlay(*doc, Path("site.gyz"), 0, 1, -1, -1, 20, 20);
    EXPECT_EQ(Types(doc->ExpandOverlay(doc->Records() + whole, 1)).size(), 3u);
}

TEST_F(References, EveryFetchStartsFromTheSnapshot)
{
    Save("snap.gyz", [](CTovwinDoc& d) { Line(d, 1, 0, 0, 5, 0); });
    auto doc = NewDoc();
    const int s = Symbol(*doc, Path("snap.gyz"), 0);
    CTovwinDoc* ref = doc->GetSymbolDocument(doc->Records() + s, 0);
    ASSERT_NE(ref, nullptr);
    // The count is taken before the cached drawing is spoilt on purpose: one line is added and the
    // first line's end moves from x = 5 to 99.
    const int used = ref->m_nUsedCells;
    ref->AddLine(1, 1, 2, 2, 0, 0);
    SetCellF64(ref->Records(), 32, 99);
    // A fetch returns the same object with its records put back, so nothing written into a fetched
    // drawing may be expected to last. The end is spoilt again with 77 in the loop, so that the
    // second fetch has something to undo as well.
    for (int round = 0; round < 2; ++round) {
        CTovwinDoc* again = doc->GetSymbolDocument(doc->Records() + s, round);
        ASSERT_EQ(again, ref);
        EXPECT_EQ(again->m_nUsedCells, used);
        EXPECT_EQ(CellF64(again->Records(), 32), 5.0);
        SetCellF64(again->Records(), 32, 77);
    }
    // A symbol drawing resolves no symbols, and only a user's drawing
    // resolves overlays.
    ref->m_nAuxKind = 1;
    EXPECT_EQ(ref->GetSymbolDocument(doc->Records() + s, 0), nullptr);
    doc->m_nAuxKind = 2;
    // The lookup by path still answers for a document of kind 2, while the lookup by record below
    // gives null.
    EXPECT_EQ(doc->GetOverlayDocumentByPath(Stored(Path("snap.gyz")).c_str(), "", 0, 0) != nullptr, true);
    EXPECT_EQ(doc->GetOverlayDocument(doc->Records() + s, 0, 0), nullptr);
}

TEST_F(References, ImagesInPackagesAreRebasedAndTheirPackagesFollow)
{
    // A one-pixel-row BMP with no resolution in its header.
    const std::string bmp = Path("pics/p.bmp");
    std::filesystem::create_directories(Path("pics"));
    {
        const int w = 4, h = 2, row = w * 3;
        // A file header of 14 bytes and an info header of 40 come before the pixels. A row is 4 *
        // 3 = 12 bytes, already a multiple of four as BMP requires, so no padding is needed and
        // the file has 54 + 24 = 78 bytes.
        std::vector<uint8_t> f(54 + row * h, 0);
        f[0] = 'B', f[1] = 'M';
        StoreU32LE(f.data() + 2, static_cast<uint32_t>(f.size()));
        StoreU32LE(f.data() + 10, 54);
        StoreU32LE(f.data() + 14, 40);
        StoreI32LE(f.data() + 18, w);
        StoreI32LE(f.data() + 22, h);
        StoreU16LE(f.data() + 26, 1);
        StoreU16LE(f.data() + 28, 24);
        std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
    }
    auto doc = NewDoc();
    doc->m_dScale = 0.5;
    const int i = doc->AddImage(Stored(Path("pics/plan.gyz")).c_str(), Stored(bmp).c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0);
    ASSERT_GE(i, 0);
    // 4 pixels at 2834.645669291339 per metre, factor 1, plot scale 0.5.
    const double natural = 4 / 2834.645669291339 * 1000;
    EXPECT_NEAR(CellF64(doc->Records() + i, 144), natural / 0.5, 1e-9);
    // A width set by hand must survive both updates and not fall back to the natural 2.822.
    SetCellF64(doc->Records() + i, 144, 3.0);
    ASSERT_EQ(doc->UpdateImageSize(doc->Records() + i), 1);
    ASSERT_EQ(doc->UpdateImageExtent(doc->Records() + i), 1);
    EXPECT_NEAR(CellF64(doc->Records() + i, 144), 3.0, 1e-9);

    // Cutting half away from both sides leaves nothing, which is reported as -1 with the target
    // untouched.
    SetCellF32(doc->Records() + i, 168, 0.5f);
    SetCellF32(doc->Records() + i, 172, 0.5f);
    CachedBitmap target;
    EXPECT_EQ(doc->CropImageBitmap(doc->Records() + i, target), -1);
    EXPECT_TRUE(target.dib.empty());
    SetCellF32(doc->Records() + i, 172, 0.0f);
    ASSERT_EQ(doc->CropImageBitmap(doc->Records() + i, target), 1);
    // Byte 4 of a DIB header is the width: 4 pixels less one half are 2.
    EXPECT_EQ(LoadI32LE(target.dib.data() + 4), 2);

    // The image inside a package, its path cells growing on a re-base.
    std::vector<Cgyz> image(doc->Records() + i, doc->Records() + i + PrimCellCount(doc->Records() + i));
    // The image's cells were copied first, because emptying the document drops the records they
    // came from.
    doc->DeleteContents();
    // A package counts its own header cell along with everything inside it, hence the 1 added to
    // the image's size.
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 1 + static_cast<int>(image.size()))};
    pkg.insert(pkg.end(), image.begin(), image.end());
    Append(*doc, pkg);
    const int before = PrimCellCount(doc->Records());
    // The folder is this long so that the new path cannot fit in the cells the old one used.
    const std::string deep = Path("pics/a/very/long/folder/name/that/needs/more/path/cells/than/before/here");
    std::filesystem::create_directories(deep);
    std::filesystem::copy_file(bmp, deep + "/p.bmp");
    std::filesystem::remove(bmp);
    const std::string base = Stored(deep + "/plan.gyz");
    // The stored absolute path names nothing now; the relative path, taken
    // against a drawing in the deep folder, finds the copy there.
    EXPECT_EQ(PathsOf(doc->Records() + 1).relativePath, ".\\p.bmp");
    const int change = doc->RebaseImagesInPackage(base.c_str(), 0);
    EXPECT_GT(change, 0);
    // The returned change, the package's own count and the document's used cells must agree; a
    // stale package count would end a walk inside the image.
    EXPECT_EQ(PrimCellCount(doc->Records()), before + change);
    EXPECT_EQ(PathsOf(doc->Records() + 1).absolutePath, Stored(deep + "/p.bmp"));
    EXPECT_EQ(doc->m_nUsedCells, PrimCellCount(doc->Records()));
}


TEST_F(References, ReferencesTakeTheBoxAndTheRasterCountOfTheirDrawings)
{
    Save("box.gyz", [](CTovwinDoc& d) {
        Line(d, 1, 0, 0, 10, 5);
        // The triangle stays within 4 by 4, so the line alone sets the drawing's box of 10 by 5.
        // At scale 2 from (100, 200) that reaches (120, 210).
        const double xs[4] = {0, 4, 4, 0}, ys[4] = {0, 0, 4, 0};
        const int poly = d.AddPolyline(4, xs, ys, 0, 0x05, 3, 0, 0);
        ASSERT_GE(poly, 0);
        SetCellU8(d.Records() + poly, 22, 128);  // a transparent fill
    });
    auto doc = NewDoc();
    const int s = doc->AddSymbol(nullptr, Stored(Path("box.gyz")).c_str(), 0, 0, 0, 100, 200, 0, 2, 2, 1, 0, 0, 0);
    ASSERT_GE(s, 0);
    double x0, y0, z0, x1, y1, z1;
    doc->GetRecordExtents(doc->Records() + s, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(x0, 100);
    EXPECT_DOUBLE_EQ(y0, 200);
    EXPECT_DOUBLE_EQ(x1, 120);
    EXPECT_DOUBLE_EQ(y1, 210);
    Overlay(*doc, Path("box.gyz"), 0, 1);
    // The symbol and the overlay each contribute the one transparent fill of their drawing.
    EXPECT_EQ(doc->CountTransparentRecords(0, 0, 0), 2);
}

// A reference's box is its drawing's extent box placed: all eight corners
// through the insertion, so a turned symbol's box is that of the turned
// box, not of the turned records.
TEST_F(References, AReferencesBoxIsItsDrawingsExtentBoxPlaced)
{
    // One diagonal: the records reach two corners of the box only.
    Save("box.gyz", [](CTovwinDoc& d) { Line(d, 1, 0, 0, 10, 5); });
    auto doc = NewDoc();
    const double r = std::sqrt(0.5);
    // Scale 2, turned 45 degrees about z, at (100, 200): the corners (0, 0),
    // (20, 0), (0, 10) and (20, 10) turned.
    const int s = doc->AddSymbol(nullptr, Stored(Path("box.gyz")).c_str(), 0, 0, 0, 100, 200, 0, 2, 2, 1, 0, 0, 45);
    ASSERT_GE(s, 0);
    double x0, y0, z0, x1, y1, z1;
    doc->GetRecordExtents(doc->Records() + s, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // With r about 0.7071 the corner (0, 10) turns to x = -7.07 and (20, 0) to x = 14.14, so x
    // runs from 92.93 to 114.14. The line's own ends would give only 100 to 107.07. The top comes
    // from (20, 10), at y = 200 + 21.21.
    EXPECT_NEAR(x0, 100 - 10 * r, 1e-9);
    EXPECT_NEAR(x1, 100 + 20 * r, 1e-9);
    EXPECT_NEAR(y0, 200, 1e-9);
    EXPECT_NEAR(y1, 200 + 30 * r, 1e-9);

    // A symbol whose drawing is missing: its base point with the option,
    // else nothing.
    const int gone = doc->AddSymbol(nullptr, Stored(Path("gone.gyz")).c_str(), 0, 0, 0, 7, 8, 9, 1, 1, 1, 0, 0, 0);
    ASSERT_GE(gone, 0);
    doc->GetRecordExtents(doc->Records() + gone, &x0, &y0, &z0, &x1, &y1, &z1, 0, 1, 0);
    EXPECT_EQ(std::vector<double>({x0, y0, z0, x1, y1, z1}), std::vector<double>({7, 8, 9, 7, 8, 9}));
    doc->GetRecordExtents(doc->Records() + gone, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // A minimum above the maximum marks an empty box, so callers have to test for that before
    // using the numbers.
    EXPECT_GT(x0, x1);

    // An overlay cut to its rectangle has the rectangle's x and y and no z.
    const int cut = Overlay(*doc, Path("box.gyz"), 0x20, 0, 8, 4, 2, 1);
    ASSERT_GE(cut, 0);
    doc->GetRecordExtents(doc->Records() + cut, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    EXPECT_EQ(std::vector<double>({x0, y0, x1, y1}), std::vector<double>({2, 1, 8, 4}));
    // Here just the z range is empty, although x and y are valid.
    EXPECT_GT(z0, z1);
}

}  // namespace

namespace {

// The cells of one open's records: lines between deleted runs, with the
// reference record of the kind given (none for 0).
std::unique_ptr<CTovwinDoc> RefreshCensusDoc(uint8_t reference)
{
    auto doc = NewDoc();
    // Deleted runs stand both in the middle and at the end, one of them two cells long. Without a
    // reference, packing has to bring these five cells down to two, the line and the circle.
    std::vector<Cgyz> cells = {Cell(kPrimLine), Cell(kPrimDeleted, 2), Cell(kKindContinue), Cell(kPrimCircle)};
    if (reference) cells.push_back(Cell(reference));
    cells.push_back(Cell(kPrimDeleted));
    Append(*doc, cells);
    return doc;
}

}  // namespace

// The references' pass leaves the census of the records it packed, as they
// stand afterwards, only to a pass that asked for it and only when it found
// nothing to re-base.
TEST(ReferenceRefresh, LeavesTheCensusOfWhatItPackedOnlyWhenAskedAndNothingWasRebased)
{
    struct Case {
        const char* name;
        uint8_t reference;
        bool asked, left;
    };
    const Case cases[] = {
        {"asked, no references", 0, true, true},
        {"not asked", 0, false, false},
        {"asked, an image", kPrimImage, true, false},
        {"asked, a symbol", kPrimSymbol, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = RefreshCensusDoc(c.reference);
        // The request has to come before the pass, which looks for it while it runs.
        if (c.asked) doc->AskForCensus();
        doc->RefreshReferences("");
        RecordCensus census;
        // One image or symbol record is enough for the census to be withheld, even when it was
        // asked for.
        ASSERT_EQ(doc->TakeHandedCensus(census), c.left);
        if (!c.left) continue;
        // Counted afresh from the packed records, as the reference for what was handed over.
        const RecordCensus after = TakeRecordCensus(doc->Records(), doc->m_nUsedCells);
        EXPECT_EQ(census.types, after.types);
        EXPECT_FALSE(census.Holds(kPrimDeleted));
        // Compact as counted: a compaction changes nothing.
        const std::vector<Cgyz> before(doc->Records(), doc->Records() + doc->m_nUsedCells + 1);
        doc->CompactRecords();
        ASSERT_EQ(doc->m_nUsedCells + 1, static_cast<int>(before.size()));
        EXPECT_EQ(std::memcmp(doc->Records(), before.data(), before.size() * sizeof(Cgyz)), 0);
    }
    // An ask nobody answered is withdrawn by the next take.
    auto doc = RefreshCensusDoc(0);
    doc->AskForCensus();
    RecordCensus none;
    // Taking before a pass has run returns nothing and also cancels the request, so the pass that
    // follows leaves no census either.
    EXPECT_FALSE(doc->TakeHandedCensus(none));
    doc->RefreshReferences("");
    EXPECT_FALSE(doc->TakeHandedCensus(none));
}

// The layouts' pass leaves the main records alone only when no layout holds
// records and none is entered.
TEST(ReferenceRefresh, LayoutsAreIdleWithoutALayoutHoldingRecords)
{
    auto doc = NewDoc();
    EXPECT_TRUE(doc->NormalizeLayoutsIdle());
    ASSERT_TRUE(doc->m_LayoutCells[3].cells.Allocate(16));
    EXPECT_TRUE(doc->NormalizeLayoutsIdle());  // room, no records
    // The used count decides, not the allocated room: the same 16 cells were idle a moment ago.
    doc->m_LayoutCells[3].usedCells = 2;
    EXPECT_FALSE(doc->NormalizeLayoutsIdle());
}
