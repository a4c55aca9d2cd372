// Symbol drawings go out as composite figures of their own, placed on the
// sheet; placements of one file get copies of it in the export's own
// folder, which is gone afterwards, and nothing is written beside the
// user's drawings.
#include <gtest/gtest.h>

#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace sxf_export_test {
namespace {

// The symbol and overlay drawings the tests loaded are closed again.
struct SxfSymCaches {
    // The caches belong to the one application object and would carry loaded drawings into the
    // next test. A destructor clears them even when an ASSERT leaves the test early; as the first
    // local of a test it runs last, after the documents and folders are gone.
    ~SxfSymCaches()
    {
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
    }
};

// The entries of a folder whose names begin with the prefix.
int SxfSymEntries(const std::string& folder, const std::string& prefix)
{
    std::string base = folder;
    // A trailing slash is taken off so that the pattern gets exactly one: "/tmp/" with "sxfsym"
    // gives "/tmp/sxfsym*".
    if (!base.empty() && base.back() == '/') base.pop_back();
    return static_cast<int>(platform::list_matching(base + "/" + prefix + "*").size());
}

// Three placements of one file have to give three figures and three placements, though a figure
// list by file would hold one. The numbers in parentheses belong to copies of one file; different
// files of one name get brackets instead.
TEST(SxfSymbols, PlacementsOfOneFileBecomeFiguresOfTheirOwnWithoutCopiesLeft)
{
    SxfSymCaches caches;
    Folder symbols, out;
    {
        // The inner block releases the symbol's document once it is saved, so the export has to
        // load the file itself.
        auto sym = Drawing();
        sym->AddLine(0, 0, 10, 0, 0, 0);
        ASSERT_EQ(sym->OnSaveDocument(symbols.File("plan.gyw").c_str()), 1);
    }
    auto doc = Drawing();
    const std::string stored = platform::to_stored_path(symbols.File("plan.gyw"));
    for (int k = 0; k < 3; ++k)
        ASSERT_GE(doc->AddSymbol("", stored.c_str(), 1, 0, 0, 100.0 * k, 50, 0, 1, 1, 1, 0, 0, 0), 0);
    const std::string temp = theApp.TempFolder();
    // Counted before the export and compared afterwards, so entries already in the shared
    // temporary folder do not matter.
    const int before = SxfSymEntries(temp, "sxfsym");
    // Zero keeps symbols as figures of their own. It holds only at scale 1, since WriteSxf sets
    // the value to 1 for a drawing at another scale.
    const ExportRun run = Export(*doc, out, "s.sfc", [](CStepDoc& s) { s.m_nSymbolConv = 0; });
    ASSERT_EQ(run.result, 1) << run.error;
    std::vector<std::string> figures;
    int placed = 0;
    for (const Item& i : run.written.items) {
        // Each symbol holds one line, so one LINE inside a composite figure stands for one figure
        // and the names come in the order written.
        if (i.assemblyType == 2 && i.kind == "LINE") {
            figures.push_back(i.assemblyName);
            EXPECT_EQ(i.figureFlag, 1);
        }
        if (i.assemblyType == 1 && i.kind == "SFIG_LOCATE") ++placed;
    }
    EXPECT_EQ(figures, (std::vector<std::string>{"plan", "plan(0)", "plan(1)"}));
    EXPECT_EQ(placed, 3);
    // Nothing beside the symbol drawing, and the export's folder is gone.
    EXPECT_EQ(SxfSymEntries(symbols.path, "plan"), 1);
    EXPECT_EQ(SxfSymEntries(temp, "sxfsym"), before);
}

TEST(SxfSymbols, AtAScaleSymbolsAreExpandedIntoTheDrawingsFigure)
{
    SxfSymCaches caches;
    Folder symbols, out;
    {
        auto sym = Drawing();
        sym->AddLine(0, 0, 10, 0, 0, 0);
        ASSERT_EQ(sym->OnSaveDocument(symbols.File("door.gyw").c_str()), 1);
    }
    auto doc = engine_test::NewDoc();
    // The scale alone brings about the expansion here: no setting is changed, and WriteSxf turns
    // the symbol conversion on for a scale other than 1.
    doc->m_dScale = 0.01;
    const std::string stored = platform::to_stored_path(symbols.File("door.gyw"));
    ASSERT_GE(doc->AddSymbol("", stored.c_str(), 1, 0, 0, 500, 500, 0, 1, 1, 1, 0, 0, 0), 0);
    const ExportRun run = Export(*doc, out, "s.sfc");
    ASSERT_EQ(run.result, 1) << run.error;
    int lines = 0;
    std::string figure;
    for (const Item& i : run.written.items)
        if (i.kind == "LINE") {
            ++lines;
            figure = i.assemblyName;
        }
    // One line in all shows that the symbol was not written a second time as a figure named
    // "door".
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(figure, platform::utf8_to_cp932("図面"));
    // The symbol record itself was replaced by its drawing's records.
    int symbolsLeft = 0;
    // The export works on the document itself, so its records can be examined afterwards. The step
    // is a whole record, which keeps continuation cells from being read as records; type 255 ends
    // the walk early.
    for (int i = 0; i < doc->m_nUsedCells && PrimType(doc->Records() + i) != 255; i += PrimCellCount(doc->Records() + i))
        symbolsLeft += PrimType(doc->Records() + i) == kPrimSymbol;
    EXPECT_EQ(symbolsLeft, 0);
}

TEST(SxfSymbols, FilesOfOneNameInTwoFoldersGetNumberedFigureNames)
{
    SxfSymCaches caches;
    Folder a, b, out;
    for (const Folder* f : {&a, &b}) {
        auto sym = Drawing();
        // Lengths 10 and 20 make the two files differ in content as well as in folder.
        sym->AddLine(0, 0, f == &a ? 10 : 20, 0, 0, 0);
        ASSERT_EQ(sym->OnSaveDocument(f->File("door.gyw").c_str()), 1);
    }
    auto doc = Drawing();
    ASSERT_GE(doc->AddSymbol("", platform::to_stored_path(a.File("door.gyw")).c_str(), 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    ASSERT_GE(doc->AddSymbol("", platform::to_stored_path(b.File("door.gyw")).c_str(), 1, 0, 0, 50, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    const ExportRun run = Export(*doc, out, "d.sfc", [](CStepDoc& s) { s.m_nSymbolConv = 0; });
    ASSERT_EQ(run.result, 1) << run.error;
    std::vector<std::string> figures;
    for (const Item& i : run.written.items)
        if (i.assemblyType == 2 && i.kind == "LINE") figures.push_back(i.assemblyName);
    // The file name without its folder is the figure name, so both ask for "door" and the second
    // is numbered.
    EXPECT_EQ(figures, (std::vector<std::string>{"door", "door[0]"}));
}

TEST(SxfSymbols, AnOverlayIsAFigureOnlyWithOverlaysSwitchedOn)
{
    SxfSymCaches caches;
    Folder a, out;
    {
        auto sym = Drawing();
        sym->AddLine(0, 0, 30, 0, 0, 0);
        ASSERT_EQ(sym->OnSaveDocument(a.File("base.gyw").c_str()), 1);
    }
    // A fresh document for each round, because an export changes the one it is given.
    for (int on = 0; on < 2; ++on) {
        auto doc = Drawing();
        // A record of the drawing's own, so that the round with overlays off still has something
        // to write and does not end with an error.
        doc->AddLine(0, 0, 1, 1, 0, 0);
        ASSERT_GE(doc->AddOverlay("", platform::to_stored_path(a.File("base.gyw")).c_str(), 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0,
                                  0, 0, 0, 100, 100),
                  0);
        const ExportRun run = Export(*doc, out, on ? "on.sfc" : "off.sfc", [on](CStepDoc& s) {
            s.m_nSymbolConv = 0;
            s.m_bOverlayConv = on;
        });
        ASSERT_EQ(run.result, 1) << run.error;
        int figureLines = 0, places = 0;
        for (const Item& i : run.written.items) {
            figureLines += i.assemblyType == 2 && i.assemblyName == "base" && i.kind == "LINE";
            places += i.assemblyType == 1 && i.kind == "SFIG_LOCATE";
        }
        // The switch doubles as the expected count: 0 gives no figure and no placement, 1 gives
        // one of each.
        EXPECT_EQ(figureLines, on) << on;
        EXPECT_EQ(places, on) << on;
    }
}

}  // namespace
}  // namespace sxf_export_test
