// Whole engine drawings painted, pictures reduced and pages printed in
// bands, each against its twin in the same run:
//  - a 1,000,000-record drawing (lines, arcs, polylines, texts, 10,000
//    block references expanded through their packages, 1,000 filled
//    closed polygons) painted into a 2000 x 2000 image device, against
//    the window system's painter drawing the same expanded lines, arcs
//    and polygons from device coordinates worked out beforehand (aim: at
//    most 3 times the painter);
//  - a 4000 x 3000 picture reduced to 1000 x 750 by the engine's averaging
//    sampler, against QImage::scaled with smooth transformation (aim: at
//    most 2 times);
//  - an A3 page at 300 dots per inch with 100 transparent fills printed in
//    tiled bands, against the same page rendered into one page-sized band
//    (aim: at most 1.3 times).
// Counters: ratio_to_twin.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/block_table.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"

namespace {

// One number serves as the image side, the upper limit of the random coordinates, the mirror line
// for y and the window side. The engine therefore draws at one unit a pixel, and the twin's
// coordinates fit without scaling. Changing it in only one of these places would make the two
// sides draw different pictures.
constexpr int kPaintBenchSize = 2000;
constexpr int kPaintBenchRecords = 1000000;
constexpr int kPaintBenchBlocks = 10000;
constexpr int kPaintBenchPolygons = 1000;

// The steady clock is not moved by changes to the system time, so the difference cannot jump or go
// negative.
double PaintBenchMillis(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The drawing in units 0..2000 (one a pixel) and the device coordinates
// of everything it draws, for the twin.
struct PaintBenchDrawing {
    // Declared before doc, so it is constructed first and destroyed last: the document lives
    // wholly within its lifetime.
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    std::vector<QLineF> lines;
    struct Arc {
        QRectF box;
        // QPainter::drawArc takes angles in sixteenths of a degree, so the quarter circle here is
        // 90 * 16 = 1440.
        int start16, span16;
    };
    std::vector<Arc> arcs;
    std::vector<QPolygonF> polygons;

    // Every shape added to the document, except the texts, is also stored in device coordinates at
    // the same moment, so both sides draw the same geometry. The view must be installed before the
    // document is created, since the end of the constructor uses the document's view.
    PaintBenchDrawing()
    {
        InstallEngineView();
        doc = CTovwinDoc::CreateObject();
        // Room is asked for at four per record plus 1000, that is 4,001,000, because a polyline
        // takes several cells and not one.
        doc->ResetDocument(kPaintBenchRecords * 4 + 1000);
        // The fixed seed gives the same drawing on every run. Declarators and braced lists are
        // evaluated from left to right, so the order of the draws is settled too; moving them into
        // function arguments would lose that.
        std::mt19937 rng(16111);
        std::uniform_real_distribution<double> u(0, kPaintBenchSize), d(-20, 20);
        // Drawing y grows upwards and image y downwards: y = 0 becomes 2000 and y = 1990 becomes
        // 10.
        auto flip = [](double y) { return kPaintBenchSize - y; };
        // A block of ten short lines.
        std::vector<Cgyz> block;
        for (int k = 0; k < 10; ++k) {
            Cgyz c = {};
            SetCellU8(&c, kCellType, kPrimLine);
            PrimSetCellCount(&c, 1);
            // Offsets 16 to 40 hold start x, start y, end x and end y. Line k is an upright stroke
            // from (k, 0) to (k, 8), which the twin's lines for the references must match.
            SetCellF64(&c, 16, k);
            SetCellF64(&c, 24, 0);
            SetCellF64(&c, 32, k);
            SetCellF64(&c, 40, 8);
            PrimStoreColor(1, &c);
            block.push_back(c);
        }
        BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
        doc->SetLongName(kLongNameBlock, def.header, "B");
        // One cell more than the ten lines, for the end mark written behind them. SetUsed is given
        // ten, so the mark is not counted as a record.
        def.cells.Allocate(static_cast<int>(block.size()) + 1);
        for (std::size_t k = 0; k < block.size(); ++k) def.cells.data()[k] = block[k];
        SetCellU8(def.cells.data() + block.size(), kCellType, kPrimEnd);
        def.SetUsed(static_cast<int>(block.size()));
        def.SyncCapacity();
        // 1,000,000 less 10,000 references and 1,000 polygons leaves 989,000 records for the mixed
        // loop.
        const int plain = kPaintBenchRecords - kPaintBenchBlocks - kPaintBenchPolygons;
        for (int i = 0; i < plain; ++i) {
            const double x = u(rng), y = u(rng);
            // Of every 25 records one is a text, five are arcs, four are polylines and fifteen are
            // lines. With two segments per polyline and ten per block reference, the twin gets
            // 593,400 + 316,480 + 100,000 = 1,009,880 lines.
            switch (i % 25) {
            // Texts go into the document alone, so their cost falls on the engine's side of the
            // ratio.
            case 0: doc->AddText("ABC", x, y, 0, 0, 0, 0, 0); break;
            case 1: case 2: case 3: case 4: case 5: {
                doc->AddArc(x, y, 10, 0, 90, 0, 0);
                // The box is given by its top left corner, so the radius is taken off after y is
                // mirrored: centre (50, 1900) gives a box from (40, 90) to (60, 110).
                arcs.push_back({QRectF(x - 10, flip(y) - 10, 20, 20), 0, 90 * 16});
                break;
            }
            case 6: case 7: case 8: case 9: {
                // Both later vertices are offset from the first one, not from each other, so the
                // polyline stays within 20 units of (x, y).
                const double xs[3] = {x, x + d(rng), x + d(rng)}, ys[3] = {y, y + d(rng), y + d(rng)};
                doc->AddPolyline(3, xs, ys, 0, 0, 0, 0, 0);
                lines.emplace_back(xs[0], flip(ys[0]), xs[1], flip(ys[1]));
                lines.emplace_back(xs[1], flip(ys[1]), xs[2], flip(ys[2]));
                break;
            }
            default: {
                const double x2 = x + d(rng), y2 = y + d(rng);
                doc->AddLine(x, y, x2, y2, 0, 0);
                lines.emplace_back(x, flip(y), x2, flip(y2));
            }
            }
        }
        for (int i = 0; i < kPaintBenchBlocks; ++i) {
            const double x = u(rng), y = u(rng);
            doc->AddBlockReference("B", x, y, 0, 1, 1, 0);
            // The reference is expanded by hand: scale 1 and no rotation leave the block's strokes
            // merely shifted by (x, y).
            for (int k = 0; k < 10; ++k) lines.emplace_back(x + k, flip(y), x + k, flip(y + 8));
        }
        for (int i = 0; i < kPaintBenchPolygons; ++i) {
            const double x = u(rng), y = u(rng);
            const double xs[5] = {x, x + 30, x + 30, x, x}, ys[5] = {y, y, y + 30, y + 30, y};
            const int at = doc->AddPolyline(5, xs, ys, 0, 1, 0, 0, 0);
            // AddPolyline gives the index of the new record, and a negative one means there is no
            // record to change. The closed flag is or-ed in so that the other bits of byte 17
            // survive.
            if (at >= 0) {
                Cgyz* r = doc->Records() + at;
                SetCellU8(r, 17, static_cast<uint8_t>(CellU8(r, 17) | kPolyClosed));
                PrimSetFillColor(r, 2, 0);
            }
            QPolygonF p;
            // The repeated fifth point is left out, because drawPolygon joins the last corner to
            // the first itself.
            for (int k = 0; k < 4; ++k) p << QPointF(xs[k], flip(ys[k]));
            polygons.push_back(p);
        }
        CTovwinView& v = *doc->m_pView;
        v.SetViewPort(0, 0, kPaintBenchSize, kPaintBenchSize);
        v.ComputeWindow(0, 0, kPaintBenchSize, kPaintBenchSize, 0);
    }
};

// Built on the first call and kept until the program ends, so repeated runs share one drawing and
// its building stays outside the timed loop.
PaintBenchDrawing& PaintBenchTheDrawing()
{
    static std::unique_ptr<PaintBenchDrawing> drawing = std::make_unique<PaintBenchDrawing>();
    return *drawing;
}

void BM_EnginePaintMillionRecords(benchmark::State& state)
{
    PaintBenchDrawing& d = PaintBenchTheDrawing();
    platform::ImageDC dc(kPaintBenchSize, kPaintBenchSize);
    double paint = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ViewPaintScreen(*d.doc->m_pView, &dc, 0);
        // Asked for before the clock is read, so any painting still pending counts towards the
        // engine's time.
        dc.image();  // painting finished
        paint += PaintBenchMillis(t0);
    }
    QImage image(kPaintBenchSize, kPaintBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto t1 = std::chrono::steady_clock::now();
    {
        // The inner scope ends the painter before the twin's clock is read, so its closing work is
        // measured too.
        QPainter painter(&image);
        // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the transformation.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLines(d.lines.data(), static_cast<int>(d.lines.size()));
        for (const auto& a : d.arcs) painter.drawArc(a.box, a.start16, a.span16);
        painter.setBrush(Qt::blue);
        for (const auto& p : d.polygons) painter.drawPolygon(p);
    }
    const double twin = PaintBenchMillis(t1);
    // The engine's time is a mean over the iterations, while the twin is painted once.
    const double per = paint / static_cast<double>(state.iterations());
    state.counters["paint_ms"] = per;
    state.counters["twin_ms"] = twin;
    state.counters["ratio_to_twin"] = twin > 0 ? per / twin : 0;
}
BENCHMARK(BM_EnginePaintMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EngineReduceAveraging(benchmark::State& state)
{
    CDIBitmap source, target;
    source.CreateBlank(&platform::measuring_dc(), 4000, 3000, 24, 0, 0, 0, 0, CDIBitmap::kOwned);
    std::mt19937 rng(16112);
    // Noise fills the whole buffer, row padding included. At 12,000 bytes a row the product is
    // 36,000,000, well within an int.
    for (int i = 0; i < source.Stride() * source.Height(); ++i) source.Bits()[i] = static_cast<uint8_t>(rng());
    target.CreateBlank(&platform::measuring_dc(), 1000, 750, 24, 0, 0, 0, 0, CDIBitmap::kOwned);
    QImage image(4000, 3000, QImage::Format_RGB888);
    // Rows are copied one at a time because the two strides need not agree; 4000 pixels of 3 bytes
    // make the 12,000. The channels are not reordered, as only times are compared and not colours.
    for (int y = 0; y < 3000; ++y) std::memcpy(image.scanLine(y), source.Bits() + static_cast<std::size_t>(y) * source.Stride(), 12000);
    double engine = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each target pixel stands for 4 x 4 = 16 source pixels. The target already exists here,
        // whereas the twin's time includes allocating its result.
        CTovwinView::StretchAverage(target, 0, 0, 1000, 750, source, 0, 0, 4000, 3000);
        engine += PaintBenchMillis(t0);
    }
    const auto t1 = std::chrono::steady_clock::now();
    QImage scaled = image.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.bits());
    const double twin = PaintBenchMillis(t1);
    const double per = engine / static_cast<double>(state.iterations());
    state.counters["reduce_ms"] = per;
    state.counters["twin_ms"] = twin;
    state.counters["ratio_to_twin"] = twin > 0 ? per / twin : 0;
}
BENCHMARK(BM_EngineReduceAveraging)->Unit(benchmark::kMillisecond);

// An A3 page (297 x 420 mm) of a drawing with 100 transparent fills.
struct PaintBenchPage {
    ScopedEngineNeighbours hooks;
    // Alive before the constructor and PaintBenchPrint write to the global engineSettings, and
    // destroyed only after the document.
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    PaintBenchPage()
    {
        InstallEngineView();
        doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(20000);
        doc->m_dScale = 1;
        doc->m_dPaperWidth = 297;
        doc->m_dPaperHeight = 420;
        doc->m_dPaperLeft = 0;
        doc->m_dPaperTop = 420;
        std::mt19937 rng(16106);
        std::uniform_real_distribution<double> u(0, 260);
        for (int i = 0; i < 100; ++i) {
            // Corners reach up to (260, 390) and the squares are 40 wide, so a few may run
            // slightly past the paper's right or top edge.
            const double x = u(rng), y = u(rng) * 1.5;
            const double xs[5] = {x, x + 40, x + 40, x, x}, ys[5] = {y, y, y + 40, y + 40, y};
            const int at = doc->AddPolyline(5, xs, ys, 0, 1, 0, 0, 0);
            if (at < 0) continue;
            Cgyz* r = doc->Records() + at;
            SetCellU8(r, 17, static_cast<uint8_t>(CellU8(r, 17) | kPolyClosed));
            PrimSetFillColor(r, 3, 0);
            SetCellU8(r, 22, 128);
        }
        doc->m_pView->SetViewPort(0, 0, 800, 600);
        doc->m_pView->SetWindow(0, 0, 297, 420, 0);
        engineSettings.m_nPrintRasMaxResolution = 0;
    }
};

// Prints the page once and gives the milliseconds. The settings are global and stay as the last
// call left them, so both are written on each call. Every print gets a fresh device, made before
// the clock starts.
double PaintBenchPrint(PaintBenchPage& p, bool tiled)
{
    engineSettings.m_bPrintRasTiled = tiled ? 1 : 0;
    engineSettings.m_nPrintRasTileWidth = engineSettings.m_nPrintRasTileHeight = 1024;
    // 297 mm at 300 dots per inch is 3507.9 dots and 420 mm is 4960.6, rounded to 3508 and 4961.
    // Tiles of 1024 need at least 4 across and 5 down to cover that.
    platform::ImageDC page(3508, 4961, 300);
    page.set_page(true);
    const auto t0 = std::chrono::steady_clock::now();
    p.doc->m_pView->PaintForPrint(&page, 0);
    page.image();
    return PaintBenchMillis(t0);
}

void BM_EnginePrintBandedA3(benchmark::State& state)
{
    PaintBenchPage p;
    double banded = 0;
    // The sum holds only the spans measured inside PaintBenchPrint. The library's own time for the
    // loop also includes creating the page devices.
    for (auto _ : state) banded += PaintBenchPrint(p, true);
    const double whole = PaintBenchPrint(p, false);
    const double per = banded / static_cast<double>(state.iterations());
    state.counters["banded_ms"] = per;
    state.counters["one_band_ms"] = whole;
    state.counters["ratio_to_twin"] = whole > 0 ? per / whole : 0;
}
BENCHMARK(BM_EnginePrintBandedA3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
