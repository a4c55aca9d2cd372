// The engine view's strokes on an image device of 2000 x 2000 pixels, each
// against its twin drawn straight with the window system's painter on an
// image of the same size, on the same device coordinates: random lines
// clipped and drawn solid, the same lines dashed {300, 100}, circles of
// which one in a hundred meets the window, closed polylines filled opaque
// and blended by a transparency.  Reported per primitive.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/image_dc.h"

namespace {

// Side of the image in pixels and also of the visible square in drawing units, which keeps the
// scale at one to one.
constexpr int kViewBenchSize = 2000;
constexpr int kViewBenchLines = 20000;
constexpr int kViewBenchCircles = 100000;

struct ViewBenchLine {
    double x1, y1, x2, y2;
};

// Lines in drawing units 0..2000 (one unit a pixel) reaching a third past
// every edge.
const std::vector<ViewBenchLine>& ViewBenchLines()
{
    // Made once from a fixed seed, so the engine's runs and the painter twins draw identical
    // lines, and the making can be kept apart from the drawing.
    static const std::vector<ViewBenchLine> lines = [] {
        std::mt19937 rng(16113);
        std::uniform_real_distribution<double> u(-700, kViewBenchSize + 700);
        std::vector<ViewBenchLine> out(kViewBenchLines);
        for (auto& l : out) l = {u(rng), u(rng), u(rng), u(rng)};
        return out;
    }();
    return lines;
}

// A view showing drawing units 0..2000 on the whole image, plot scale 1
// (a paper millimetre is one unit, so {300, 100} is 3 on, 1 off).
struct ViewBenchView {
    // Declared before the view, so it is destroyed after it: the view keeps a bare pointer to this
    // document.
    std::unique_ptr<CTovwinDoc> doc = CTovwinDoc::CreateObject();
    CTovwinView view;
    ViewBenchView()
    {
        doc->m_dScale = 1;
        view.m_pDocument = doc.get();
        // Viewport and window cover the same 0..2000 square, so one drawing unit maps to one pixel
        // and the twins can use the coordinates directly, apart from turning y over.
        view.SetViewPort(0, 0, kViewBenchSize, kViewBenchSize);
        view.ComputeWindow(0, 0, kViewBenchSize, kViewBenchSize, 0);
    }
};

void BM_EngineViewLinesSolid(benchmark::State& state)
{
    ViewBenchView v;
    platform::ImageDC dc(kViewBenchSize, kViewBenchSize);
    for (auto _ : state)
        for (const auto& l : ViewBenchLines()) {
            // ClipLine2D works through pointers, so it gets copies and the shared lines stay as
            // they were for the next pass.
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            // A result of 0 means nothing of the line is left to draw. Such lines still count as
            // processed items, so the figure is a mean over drawn and rejected lines. No pattern
            // means a solid line.
            if (v.view.ClipLine2D(&x1, &y1, &x2, &y2) != 0) v.view.DrawPatternLine(&dc, x1, y1, x2, y2, nullptr);
        }
    state.SetItemsProcessed(state.iterations() * kViewBenchLines);
}
BENCHMARK(BM_EngineViewLinesSolid)->Unit(benchmark::kMillisecond);

void BM_EngineViewLinesSolidPainterTwin(benchmark::State& state)
{
    QImage image(kViewBenchSize, kViewBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In Qt a pen of width 0 is cosmetic: one pixel wide whatever the transformation.
    painter.setPen(QPen(Qt::black, 0));
    // Drawing y points up and image y down, hence the subtraction: y 300 is drawn on row 1700.
    // Lines are passed unclipped, so the painter's own clipping is part of its time.
    for (auto _ : state)
        for (const auto& l : ViewBenchLines())
            painter.drawLine(QLineF(l.x1, kViewBenchSize - l.y1, l.x2, kViewBenchSize - l.y2));
    state.SetItemsProcessed(state.iterations() * kViewBenchLines);
}
BENCHMARK(BM_EngineViewLinesSolidPainterTwin)->Unit(benchmark::kMillisecond);

void BM_EngineViewLinesDashed(benchmark::State& state)
{
    ViewBenchView v;
    platform::ImageDC dc(kViewBenchSize, kViewBenchSize);
    // No length is passed along with the pattern, so the trailing 0 marks its end.
    const uint16_t dash[] = {300, 100, 0};
    // Unlike the solid run, no ClipLine2D comes first: the end points, up to 700 units outside the
    // window, go straight to DrawPatternLine.
    for (auto _ : state)
        for (const auto& l : ViewBenchLines()) v.view.DrawPatternLine(&dc, l.x1, l.y1, l.x2, l.y2, dash);
    state.SetItemsProcessed(state.iterations() * kViewBenchLines);
}
BENCHMARK(BM_EngineViewLinesDashed)->Unit(benchmark::kMillisecond);

void BM_EngineViewLinesDashedPainterTwin(benchmark::State& state)
{
    QImage image(kViewBenchSize, kViewBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Qt measures dashes in pen widths, so width 1 makes {3, 1} three pixels on and one off; width
    // 2 would stretch it to six and two.
    QPen pen(Qt::black, 1);
    pen.setDashPattern(QVector<qreal>{3, 1});
    painter.setPen(pen);
    for (auto _ : state)
        for (const auto& l : ViewBenchLines())
            painter.drawLine(QLineF(l.x1, kViewBenchSize - l.y1, l.x2, kViewBenchSize - l.y2));
    state.SetItemsProcessed(state.iterations() * kViewBenchLines);
}
BENCHMARK(BM_EngineViewLinesDashedPainterTwin)->Unit(benchmark::kMillisecond);

// Circles of radius 20 spread over a field a hundred times the window's
// area: about one in a hundred meets it.
struct ViewBenchCircle {
    double x, y;
};
const std::vector<ViewBenchCircle>& ViewBenchCircles()
{
    static const std::vector<ViewBenchCircle> circles = [] {
        std::mt19937 rng(16104);
        // The range -9000..11000 is ten windows wide. A circle of radius 20 can meet the window
        // when its centre lies in a square of about 2040 units, and (2040 / 20000) squared is
        // about 1.04 percent, or some 1,040 of the 100,000 circles.
        std::uniform_real_distribution<double> u(-4.5 * kViewBenchSize, 5.5 * kViewBenchSize);
        std::vector<ViewBenchCircle> out(kViewBenchCircles);
        for (auto& c : out) c = {u(rng), u(rng)};
        return out;
    }();
    return circles;
}

void BM_EngineViewCirclesCulled(benchmark::State& state)
{
    ViewBenchView v;
    platform::ImageDC dc(kViewBenchSize, kViewBenchSize);
    for (auto _ : state)
        for (const auto& c : ViewBenchCircles()) v.view.DrawCircle2D(&dc, c.x, c.y, 20);
    // Rejected circles are counted too, so the time per item is mainly the cost of finding out
    // that a circle lies outside.
    state.SetItemsProcessed(state.iterations() * kViewBenchCircles);
}
BENCHMARK(BM_EngineViewCirclesCulled)->Unit(benchmark::kMillisecond);

void BM_EngineViewCirclesPainterTwin(benchmark::State& state)
{
    QImage image(kViewBenchSize, kViewBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    // Without a brush just the outline is drawn.
    painter.setBrush(Qt::NoBrush);
    for (auto _ : state)
        for (const auto& c : ViewBenchCircles())
            painter.drawEllipse(QPointF(c.x, kViewBenchSize - c.y), 20.0, 20.0);
    state.SetItemsProcessed(state.iterations() * kViewBenchCircles);
}
BENCHMARK(BM_EngineViewCirclesPainterTwin)->Unit(benchmark::kMillisecond);

// Closed polylines of eight vertices about random centres in the window,
// radius up to 40 pixels: filled opaque, and blended at transparency 128.
constexpr int kViewBenchFills = 100000;
// A tenth of the opaque count. Each benchmark must report the constant that belongs to the set it
// draws, or its time per item is off by ten.
constexpr int kViewBenchBlends = 10000;

struct ViewBenchPolygon {
    std::vector<Cgyz> cells;           // the polyline record, filled in blue
    std::vector<QPointF> devicePoints; // the same vertices on the device
};

const std::vector<ViewBenchPolygon>& ViewBenchPolygons(int transparency)
{
    // One cache for transparency 0 and one for the rest. The transparency is written into the
    // records when a set is built, so the second cache keeps the value of the first nonzero call;
    // the callers here pass 0 and 128.
    static std::vector<ViewBenchPolygon> opaque, blended;
    std::vector<ViewBenchPolygon>& out = transparency == 0 ? opaque : blended;
    if (!out.empty()) return out;
    // The generator starts from the same seed for both sets, so the blended polygons have the
    // shapes of the first 10,000 opaque ones.
    std::mt19937 rng(16121);
    std::uniform_real_distribution<double> centre(0, kViewBenchSize), radius(5, 40), turn(0, 6.283185307179586);
    const int count = transparency == 0 ? kViewBenchFills : kViewBenchBlends;
    out.resize(static_cast<std::size_t>(count));
    for (ViewBenchPolygon& p : out) {
        const double cx = centre(rng), cy = centre(rng);
        double xs[8], ys[8];
        for (int k = 0; k < 8; ++k) {
            // The angles are random and not sorted, so the edges may cross one another. That is
            // why the twins name a fill rule explicitly.
            const double a = turn(rng), r = radius(rng);
            xs[k] = cx + r * std::cos(a), ys[k] = cy + r * std::sin(a);
        }
        // One head cell and eight edge cells; the count set in the head must match.
        p.cells.assign(9, Cgyz{});
        SetCellU8(p.cells.data(), 0, kPrimPolyline);
        PrimSetCellCount(p.cells.data(), 9);
        SetCellU8(p.cells.data(), 17, kFillOn | kFillRgb | kPolyClosed);
        SetCellI32(p.cells.data(), 24, static_cast<int32_t>(platform::rgb(0, 0, 255)));
        // Stored in one byte, so the range is 0 to 255.
        SetCellU8(p.cells.data(), 22, static_cast<uint8_t>(transparency));
        for (int k = 0; k < 8; ++k) {
            Cgyz* c = p.cells.data() + 1 + k;
            SetCellU8(c, 0, kPrimLine);
            PrimSetCellCount(c, 1);
            SetCellF64(c, 16, xs[k]), SetCellF64(c, 24, ys[k]);
            // Each cell holds a whole edge, from vertex k to the next. The remainder brings edge 7
            // back to vertex 0, so the outline is closed in the cells as well as by the flag.
            SetCellF64(c, 32, xs[(k + 1) % 8]), SetCellF64(c, 40, ys[(k + 1) % 8]);
            // Eight points are enough here, since drawPolygon joins the last to the first by
            // itself.
            p.devicePoints.emplace_back(xs[k], kViewBenchSize - ys[k]);
        }
    }
    return out;
}

void BM_EngineViewPolygonFill(benchmark::State& state)
{
    ViewBenchView v;
    platform::ImageDC dc(kViewBenchSize, kViewBenchSize);
    // Fetched before the timed loop, so that building the set on first use is not measured.
    const auto& polygons = ViewBenchPolygons(0);
    for (auto _ : state)
        for (const auto& p : polygons) v.view.FillPolyline(&dc, p.cells.data(), 1, 1, 1, 0, 0, 0);
    state.SetItemsProcessed(state.iterations() * kViewBenchFills);
}
BENCHMARK(BM_EngineViewPolygonFill)->Unit(benchmark::kMillisecond);

void BM_EngineViewPolygonFillPainterTwin(benchmark::State& state)
{
    QImage image(kViewBenchSize, kViewBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // No outline, so the twin's time is that of the fill alone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    const auto& polygons = ViewBenchPolygons(0);
    for (auto _ : state)
        for (const auto& p : polygons)
            painter.drawPolygon(p.devicePoints.data(), static_cast<int>(p.devicePoints.size()), Qt::OddEvenFill);
    state.SetItemsProcessed(state.iterations() * kViewBenchFills);
}
BENCHMARK(BM_EngineViewPolygonFillPainterTwin)->Unit(benchmark::kMillisecond);

void BM_EngineViewTransparentFill(benchmark::State& state)
{
    ViewBenchView v;
    platform::ImageDC dc(kViewBenchSize, kViewBenchSize);
    const auto& polygons = ViewBenchPolygons(128);
    for (auto _ : state)
        for (const auto& p : polygons) v.view.FillPolyline(&dc, p.cells.data(), 1, 1, 1, 0, 0, 0);
    state.SetItemsProcessed(state.iterations() * kViewBenchBlends);
}
BENCHMARK(BM_EngineViewTransparentFill)->Unit(benchmark::kMillisecond);

void BM_EngineViewTransparentFillPainterTwin(benchmark::State& state)
{
    QImage image(kViewBenchSize, kViewBenchSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    // Opacity runs opposite to transparency: 128 of 255 becomes about 0.498.
    painter.setOpacity(1 - 128 / 255.0);
    // The argument must be the one used in the engine's run, so that both draw the same cached
    // set.
    const auto& polygons = ViewBenchPolygons(128);
    for (auto _ : state)
        for (const auto& p : polygons)
            painter.drawPolygon(p.devicePoints.data(), static_cast<int>(p.devicePoints.size()), Qt::OddEvenFill);
    state.SetItemsProcessed(state.iterations() * kViewBenchBlends);
}
BENCHMARK(BM_EngineViewTransparentFillPainterTwin)->Unit(benchmark::kMillisecond);

}  // namespace
