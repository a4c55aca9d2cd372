// Symbols and overlays drawn from drawings saved to files, checked by the
// pixels and calls they leave and by the host's tables afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"
#include "platform/system/test_support.h"

namespace {

using SymbolKind = platform::RecordedPrimitive::Kind;
constexpr platform::ColorRef kSymRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kSymGreen = platform::rgb(0, 255, 0);
constexpr platform::ColorRef kSymGrey = platform::rgb(100, 100, 100);
constexpr platform::ColorRef kSymWhite = platform::rgb(255, 255, 255);

// Both forms of the entry are written: the display colour carries 0x02000000 in its high byte, the
// own colour is plain. Green, 0x00FF00, is stored as 0x0200FF00 and 0x0000FF00.
void SymbolSetColour(CTovwinDoc& doc, int index, platform::ColorRef c)
{
    StoreI32LE(doc.ColorEntry(index) + color_entry::kDisplay, static_cast<int32_t>(0x02000000u | c));
    StoreI32LE(doc.ColorEntry(index) + color_entry::kOwn, static_cast<int32_t>(c));
}

// A host drawing on a white 200 x 200 image, drawing units one to one,
// and drawings saved in a scratch folder for its symbols and overlays.
struct SymbolHost {
    // Members are destroyed in reverse order, so the document goes before the scratch folder, and
    // the engine's settings and hooks are put back last.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    platform::test::ScratchFolder dir;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::ImageDC dc{200, 200};
    SymbolHost()
    {
        InstallEngineView();
        g_ViewDrawRecordHook = nullptr;
        g_ViewDrawDocumentHook = nullptr;
        g_ViewPaintScreenHook = nullptr;
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 200, 200);
        v->ComputeWindow(0, 0, 200, 200, 0);
        engineSettings.m_nDrawOrder = 0;
    }
    ~SymbolHost()
    {
        // The caches belong to the application and outlive this host; emptying them keeps one
        // test's drawings from being found by the next.
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
    }
    // Colour 1 is red before fill runs, so a plain Line shows red and fill may still add other
    // colours. The returned path is in the stored form that Symbol and Overlay pass on.
    std::string Save(const std::string& name, const std::function<void(CTovwinDoc&)>& fill)
    {
        auto d = engine_test::NewDoc();
        d->m_bEmbedFiles = 0;
        SymbolSetColour(*d, 1, kSymRed);
        fill(*d);
        const std::string path = dir.path() + name;
        EXPECT_EQ(d->OnSaveDocument(path.c_str()), 1) << name;
        return platform::to_stored_path(path);
    }
    static void Line(CTovwinDoc& d, int layer, double x1, double y1, double x2, double y2)
    {
        d.m_CurAttr.layer = static_cast<uint16_t>(layer);
        d.m_CurAttr.color = 1;
        ASSERT_GE(d.AddLine(x1, y1, x2, y2, 0, 0), 0);
    }
    // Inserts at the origin without rotation and returns the record's index. The layer goes in
    // through the current attributes, and decides whether records keep their own layers (0) or
    // take the symbol's.
    int Symbol(const std::string& file, int layerMode, int layer, double sx = 1, double sy = 1, int flags = 0)
    {
        doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
        return doc->AddSymbol(nullptr, file.c_str(), 0, flags, layerMode, 0, 0, 0, sx, sy, 1, 0, 0, 0);
    }
    // The last four values are the clip range, which counts only when flags holds 0x20.
    int Overlay(const std::string& file, int flags, int layerMode, double x1 = 0, double y1 = 0, double x2 = 0,
                double y2 = 0)
    {
        return doc->AddOverlay(nullptr, file.c_str(), 0, flags, layerMode, 0, 0, 0, 1, 1, 1, 0, 0, 0, x1, y1, x2, y2);
    }
    const Cgyz* At(int i) const { return doc->Records() + i; }
    // Goes through the view's own mapping, so tests can name drawing coordinates whichever way the
    // screen's y runs. The mask drops the high byte before colours are compared.
    platform::ColorRef Pixel(platform::ImageDC& d, double x, double y)
    {
        int px, py;
        v->DrawingToScreen(x, y, &px, &py, 0);
        return d.get_pixel(px, py) & 0xFFFFFFu;
    }
};

TEST(ViewSymbols, FramedSymbolShowsItsBoxOnScreenAndItsRecordsOnPaper)
{
    SymbolHost f;
    const std::string file = f.Save("box.gyz", [](CTovwinDoc& d) { SymbolHost::Line(d, 1, 10, 10, 60, 40); });
    // Flag 0x01 asks for the frame.
    const int s = f.Symbol(file, 0, 0, 1, 1, 0x01);
    ASSERT_GE(s, 0);
    platform::RecordingDC screen(200, 200);
    f.v->DrawNestedRecord(&screen, f.At(s), 1, 1, 1, 0, 0, 0);
    // Four low edges, four high ones and four uprights make 12 lines; each of the 8 corners gets a
    // mark.
    EXPECT_EQ(screen.count(SymbolKind::Line), 12) << screen.dump();
    EXPECT_EQ(screen.count(SymbolKind::Ellipse), 8);
    platform::ImageDC page(200, 200);
    // A page device counts as printing, so the records appear instead of the box: (35, 25) is the
    // middle of the line from (10, 10) to (60, 40).
    page.set_page(true);
    f.v->DrawNestedRecord(&page, f.At(s), 1, 1, 1, 0, 0, 0);
    EXPECT_NE(f.Pixel(page, 35, 25), kSymWhite);
}

TEST(ViewSymbols, SymbolLayerTakesEveryRecordZeroKeepsLayersAndDims)
{
    SymbolHost f;
    const std::string file = f.Save("layers.gyz", [](CTovwinDoc& d) {
        SymbolHost::Line(d, 5, 10, 50, 190, 50);
        SymbolHost::Line(d, 6, 10, 150, 190, 150);
    });
    f.doc->LayerEntry(5)[layer_entry::kFlags] |= kLayerHidden;
    f.doc->LayerEntry(6)[layer_entry::kFlags] |= kLayerLocked;  // shown dimmed
    ASSERT_TRUE(f.doc->IsLayerDimmed(6));
    engineSettings.m_clrOption1 = kSymGrey;
    // The same file is inserted twice: on layer 3, whose records all take that layer, and on layer
    // 0, whose records keep layers 5 and 6.
    const int onLayer = f.Symbol(file, 0, 3);
    const int ownLayers = f.Symbol(file, 0, 0);
    platform::ImageDC a(200, 200), b(200, 200);
    f.v->DrawSymbol(&a, f.At(onLayer), 1, 1, 1, 0, 0, 0);
    // The line from hidden layer 5 shows, since the host's visibility is asked only for symbols on
    // layer 0.
    EXPECT_EQ(f.Pixel(a, 100, 50), kSymRed);
    EXPECT_EQ(f.Pixel(a, 100, 150), kSymRed);
    f.v->DrawSymbol(&b, f.At(ownLayers), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Pixel(b, 100, 50), kSymWhite);
    // Layer 6 is dimmed in the host, so DrawSymbol uses mode 7, which draws in the grey set above.
    EXPECT_EQ(f.Pixel(b, 100, 150), kSymGrey);
    // On paper nothing is dimmed.
    platform::ImageDC page(200, 200);
    page.set_page(true);
    f.doc->m_nPrintMode = 2;
    f.v->DrawSymbol(&page, f.At(ownLayers), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Pixel(page, 100, 150), kSymRed);
}

TEST(ViewSymbols, UnequalScalesStraightenArcs)
{
    SymbolHost f;
    const std::string file = f.Save("arc.gyz", [](CTovwinDoc& d) {
        // A line from (30, 50) to (70, 50) and a half circle back over it.
        std::vector<Cgyz> poly = {engine_test::Cell(kPrimPolyline, 4), engine_test::Cell(kPrimLine, 1),
                                  engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
        SetCellF64(&poly[1], 16, 30);
        SetCellF64(&poly[1], 24, 50);
        SetCellF64(&poly[1], 32, 70);
        SetCellF64(&poly[1], 40, 50);
        // The half circle of radius 20 about (50, 50) runs from (70, 50) to (30, 50), closing on
        // the line's two ends.
        d.MakeArc(&poly[2], 50, 50, 20, 0, 180, 0, 0);
        // Three cells only: the fourth is the second half of the arc record and holds no
        // attributes of its own.
        for (int k = 0; k < 3; ++k) {
            PrimStoreColor(1, &poly[k]);
            PrimStoreLayer(1, &poly[k]);
        }
        ASSERT_GE(engine_test::Append(d, poly), 0);
    });
    engineSettings.m_bArcPolygonScreen = 0;  // arcs as the device's own arcs
    const int equal = f.Symbol(file, 0, 0, 1, 1);
    // Only the y scale differs, which is enough to make DrawSymbol straighten the arc.
    const int unequal = f.Symbol(file, 0, 0, 1, 2);
    platform::RecordingDC a(200, 200), b(200, 200);
    f.v->DrawSymbol(&a, f.At(equal), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(a.count(SymbolKind::Arc), 1) << a.dump();
    f.v->DrawSymbol(&b, f.At(unequal), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(b.count(SymbolKind::Arc), 0) << b.dump();
    // The line and the half circle at 36 pieces a full turn.
    EXPECT_EQ(b.count(SymbolKind::Line), 1 + 18) << b.dump();
}

TEST(ViewSymbols, TheSameSymbolTwiceGivesTheSamePicture)
{
    SymbolHost f;
    const std::string file = f.Save("twice.gyz", [](CTovwinDoc& d) { SymbolHost::Line(d, 1, 0, 0, 50, 30); });
    f.doc->m_CurAttr.layer = 1;
    // Insertion at (40, 40) with scale 2 takes the line from (0, 0)-(50, 30) to (40, 40)-(140,
    // 100).
    const int s = f.doc->AddSymbol(nullptr, file.c_str(), 0, 0, 0, 40, 40, 0, 2, 2, 1, 0, 0, 0);
    platform::ImageDC a(200, 200), b(200, 200);
    f.v->DrawSymbol(&a, f.At(s), 1, 1, 1, 0, 0, 0);
    // Drawing works on the drawing's own cells, so a placement carried over from the first time
    // would shift this second picture.
    f.v->DrawSymbol(&b, f.At(s), 1, 1, 1, 0, 0, 0);
    int differ = 0, inked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            differ += a.get_pixel(x, y) != b.get_pixel(x, y) ? 1 : 0;
            inked += (a.get_pixel(x, y) & 0xFFFFFFu) != kSymWhite ? 1 : 0;
        }
    EXPECT_EQ(differ, 0);
    // Two blank images would be equal as well, so some ink is required.
    EXPECT_GT(inked, 50);
    EXPECT_EQ(f.Pixel(a, 90, 70), kSymRed);
}

TEST(ViewSymbols, NestedAndSelfReferringSymbolsEndAndPutTheHostBack)
{
    SymbolHost f;
    // s5 draws a line; s4 holds s5, ..., s1 holds s2: five levels.  The
    // self drawing holds a symbol of itself.
    std::string inner = f.Save("s5.gyz", [](CTovwinDoc& d) { SymbolHost::Line(d, 1, 0, 0, 100, 100); });
    // Built from the inside out, because each drawing needs the path of the one it holds.
    for (int k = 4; k >= 1; --k) {
        const std::string child = inner;
        inner = f.Save("s" + std::to_string(k) + ".gyz", [&](CTovwinDoc& d) {
            // Each level has a different blue, 40 down to 10, as colour 2, so a table left behind
            // by one of them would differ from the host's copy.
            SymbolSetColour(d, 2, platform::rgb(0, 0, 10 * k));
            d.m_CurAttr.layer = 1;
            d.AddSymbol(nullptr, child.c_str(), 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0);
        });
    }
    // The path is worked out before the file exists, since the drawing has to name itself.
    const std::string selfPath = platform::to_stored_path(f.dir.path() + "self.gyz");
    f.Save("self.gyz", [&](CTovwinDoc& d) {
        SymbolHost::Line(d, 1, 0, 10, 100, 10);
        d.m_CurAttr.layer = 1;
        d.AddSymbol(nullptr, selfPath.c_str(), 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0);
    });
    const int outer = f.Symbol(inner, 0, 0);
    const int self = f.Symbol(selfPath, 0, 0);
    ASSERT_GE(outer, 0);
    ASSERT_GE(self, 0);
    std::vector<uint8_t> colours(&f.doc->m_Colors[0][0], &f.doc->m_Colors[0][0] + sizeof f.doc->m_Colors);
    std::vector<uint8_t> widths(&f.doc->m_Widths[0][0], &f.doc->m_Widths[0][0] + sizeof f.doc->m_Widths);
    platform::ImageDC a(200, 200);
    // With s1 to s4 open the limit of four is reached and s5 is refused, which exercises the way
    // back from a refused drawing.
    f.v->DrawSymbol(&a, f.At(outer), 1, 1, 1, 0, 0, 0);
    f.v->DrawSymbol(&a, f.At(self), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(std::memcmp(colours.data(), &f.doc->m_Colors[0][0], colours.size()), 0);
    EXPECT_EQ(std::memcmp(widths.data(), &f.doc->m_Widths[0][0], widths.size()), 0);
    // Each push of the settings has been matched by a pop, and the drawing flag is back at 0.
    EXPECT_EQ(f.doc->AttributeStackDepth(), 0);
    EXPECT_EQ(f.v->m_bDrawing, 0);
    // The self drawing's own line is drawn once.
    EXPECT_EQ(f.Pixel(a, 50, 10), kSymRed);
}

TEST(ViewOverlays, ThePassDrawsOverlaysTheRecordWalkDoesNot)
{
    SymbolHost f;
    const std::string file = f.Save("ov.gyz", [](CTovwinDoc& d) { SymbolHost::Line(d, 1, 10, 100, 190, 100); });
    // Layer mode 1 shows every layer of an overlay, so the layers cannot be what hides the line in
    // the first picture.
    ASSERT_GE(f.Overlay(file, 0, 1), 0);
    platform::ImageDC walk(200, 200), pass(200, 200);
    DrawDocumentFallback(*f.v, &walk);
    EXPECT_EQ(f.Pixel(walk, 100, 100), kSymWhite);
    f.v->DrawOverlayPass(&pass, 0);
    EXPECT_EQ(f.Pixel(pass, 100, 100), kSymRed);
}

TEST(ViewOverlays, ClipColoursAndPrintOverrides)
{
    SymbolHost f;
    const std::string file = f.Save("ov2.gyz", [](CTovwinDoc& d) { SymbolHost::Line(d, 1, 10, 100, 190, 100); });
    // A clipped overlay of no width draws nothing; one clipped to the left
    // half shows only there.
    const int none = f.Overlay(file, 0x20, 1, 50, 0, 50, 200);
    platform::ImageDC a(200, 200);
    f.v->DrawOverlay(&a, f.At(none), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Pixel(a, 50, 100), kSymWhite);
    EXPECT_EQ(f.Pixel(a, 150, 100), kSymWhite);
    const int half = f.Overlay(file, 0x20, 1, 0, 0, 100, 200);
    f.v->DrawOverlay(&a, f.At(half), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Pixel(a, 50, 100), kSymRed);
    EXPECT_EQ(f.Pixel(a, 150, 100), kSymWhite);
    // The clip to the left half was taken off the device again.
    EXPECT_FALSE(a.has_clip());
}

TEST(ViewOverlays, PassColoursOnScreenAndPrintOverridesOnPaper)
{
    SymbolHost f;
    const std::string file = f.Save("ov3.gyz", [](CTovwinDoc& d) {
        // The host's colour 2 is not set here, so green on paper can come only from the drawing's
        // table lent to the host.
        SymbolSetColour(d, 2, kSymGreen);
        SymbolHost::Line(d, 1, 10, 100, 190, 100);
    });
    // Flag 0x04 makes the pass use display mode 8, which draws in the option colour set below
    // instead of the line's red.
    const int i = f.Overlay(file, 0x04, 1);
    ASSERT_GE(i, 0);
    engineSettings.m_clrOption2 = kSymGrey;
    platform::ImageDC screen(200, 200);
    f.v->DrawOverlayPass(&screen, 0);
    EXPECT_EQ(f.Pixel(screen, 150, 100), kSymGrey);
    // Printed with bit 1 of the print byte: every record takes colour 2.
    SetCellU8(f.doc->Records() + i, 19, 0x02);
    SetCellU8(f.doc->Records() + i, 26, 2);
    f.doc->m_nPrintMode = 2;
    platform::ImageDC page(200, 200);
    page.set_page(true);
    f.v->DrawOverlayPass(&page, 0);
    EXPECT_EQ(f.Pixel(page, 150, 100), kSymGreen);
    // Not printed with bit 1 of its flags.
    SetCellU8(f.doc->Records() + i, 17, 0x06);
    platform::ImageDC blank(200, 200);
    blank.set_page(true);
    f.v->DrawOverlayPass(&blank, 0);
    EXPECT_EQ(f.Pixel(blank, 150, 100), kSymWhite);
}

TEST(ViewOverlays, LayerModeThreeShowsWhatTheHostShows)
{
    SymbolHost f;
    const std::string file = f.Save("ov4.gyz", [](CTovwinDoc& d) {
        SymbolHost::Line(d, 4, 10, 50, 190, 50);
        SymbolHost::Line(d, 7, 10, 150, 190, 150);
    });
    // Hidden in the host only; the saved drawing still shows layer 7, so the missing line proves
    // that mode 3 asks the host.
    f.doc->LayerEntry(7)[layer_entry::kFlags] |= kLayerHidden;
    const int i = f.Overlay(file, 0, 3);
    platform::ImageDC a(200, 200);
    f.v->DrawOverlay(&a, f.At(i), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Pixel(a, 100, 50), kSymRed);
    EXPECT_EQ(f.Pixel(a, 100, 150), kSymWhite);
}

}  // namespace
