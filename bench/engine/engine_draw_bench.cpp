// The engine view's document pass on an image device of 2000 x 1500
// pixels: 100,000 and 1,000,000 short lines drawn by DrawDocument against
// the same device lines drawn in a plain move_to / line_to loop on the same
// device (the pass's own cost: layer walk, dispatch, clipping, pens) and
// against the window system's painter drawing them with drawLines on an
// image; and 100,000 mixed records (lines, circles, arcs, ellipses,
// polylines, points).  Reported per record.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <memory>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"

namespace {

// Every benchmark here builds a DrawBenchDocument from a fixed random seed and then times only the
// drawing. The constructor fills a vector of cells through DrawBenchLine and DrawBenchConic and
// appends them to the document in one call. For plain lines it also keeps the device coordinates
// that the view's own mapping gives. The document benchmarks draw through the view, while the two
// twins draw the kept device lines, so the three line benchmarks cover the same geometry. The
// mixed case keeps no device lines and has no twin.
constexpr int kDrawBenchWidth = 2000;
constexpr int kDrawBenchHeight = 1500;

// The record is a single cell with its start point at bytes 16 and 24 and its end point at 32 and
// 40. It carries no child flag of its own; the polyline case adds that afterwards.
Cgyz DrawBenchLine(double x1, double y1, double x2, double y2)
{
    Cgyz c = {};
    SetCellU8(&c, kCellType, kPrimLine);
    PrimSetCellCount(&c, 1);
    PrimSetColor(1, &c);
    PrimSetLineType(1, &c);
    PrimSetLineWidth(1, &c);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

// The meaning of a, b, s and e depends on the type. An ellipse stores a, b and s at 32, 40 and 80
// and ignores e; the other types store a, s and e at 80, 88 and 96 and ignore b. A circle called
// with 10, 0, 0, 360 therefore holds 10, 0 and 360 from byte 80 on.
void DrawBenchConic(std::vector<Cgyz>& out, uint8_t type, double x, double y, double a, double b, double s, double e)
{
    Cgyz head = {}, tail = {};
    SetCellU8(&head, kCellType, type);
    PrimSetCellCount(&head, 2);
    PrimSetColor(2, &head);
    PrimSetLineType(1, &head);
    PrimSetLineWidth(1, &head);
    SetCellU8(&tail, kCellType, kKindContinue);
    out.push_back(head);
    out.push_back(tail);
    // The pointer is taken after both pushes, because a push may reallocate the vector and move
    // the cells. Offsets count from the head, with the tail lying directly behind it.
    Cgyz* r = &out[out.size() - 2];
    SetCellF64(r, 16, x);
    SetCellF64(r, 24, y);
    if (type == kPrimEllipse) {
        SetCellF64(r, 32, a);
        SetCellF64(r, 40, b);
        SetCellF64(r, 80, s);
    } else {
        SetCellF64(r, 80, a);
        SetCellF64(r, 88, s);
        SetCellF64(r, 96, e);
    }
}

// A document of n short lines (or mixed records) over the window, with its
// view set to one drawing unit a pixel.
struct DrawBenchDocument {
    // Members are destroyed in reverse order, so being declared before doc keeps the hooks in
    // place for the document's whole life.
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    std::vector<QLine> device;  // the lines' device coordinates
    DrawBenchDocument(int n, bool mixed)
    {
        // The view is installed before the document is created, and the lines below use the
        // document's m_pView at once, so keep this order.
        InstallEngineView();
        doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(3000);
        CTovwinView* v = doc->m_pView;
        v->SetViewPort(0, 0, kDrawBenchWidth, kDrawBenchHeight);
        v->ComputeWindow(0, 0, kDrawBenchWidth, kDrawBenchHeight, 0);
        std::mt19937 rng(16201);
        // Starting points fall inside the window, but offsets of up to 25 either way can carry an
        // end over the edge, so some lines need clipping. No line is longer than about 35 units.
        std::uniform_real_distribution<double> ux(0, kDrawBenchWidth), uy(0, kDrawBenchHeight), d(-25, 25);
        std::vector<Cgyz> cells;
        // Six mixed records take 1 + 2 + 2 + 2 + 5 + 1 = 13 cells, a little over two a record, so
        // room for three a record means no push reallocates.
        cells.reserve(static_cast<std::size_t>(n) * (mixed ? 3 : 1));
        for (int i = 0; i < n; ++i) {
            const double x = ux(rng), y = uy(rng);
            switch (mixed ? i % 6 : 0) {
            case 0: cells.push_back(DrawBenchLine(x, y, x + d(rng), y + d(rng))); break;
            case 1: DrawBenchConic(cells, kPrimCircle, x, y, 10, 0, 0, 360); break;
            case 2: DrawBenchConic(cells, kPrimArc, x, y, 12, 0, 30, 200); break;
            case 3: DrawBenchConic(cells, kPrimEllipse, x, y, 15, 6, 30, 0); break;
            case 4: {
                Cgyz head = {};
                SetCellU8(&head, kCellType, kPrimPolyline);
                // The count takes in the head itself and its four member lines, which must follow
                // it directly.
                PrimSetCellCount(&head, 5);
                PrimSetColor(3, &head);
                PrimSetLineType(1, &head);
                PrimSetLineWidth(1, &head);
                cells.push_back(head);
                double px = x, py = y;
                for (int k = 0; k < 4; ++k) {
                    const double qx = px + d(rng), qy = py + d(rng);
                    Cgyz m = DrawBenchLine(px, py, qx, qy);
                    // A member is an ordinary line cell marked as a child, and it starts where the
                    // one before it ended.
                    SetCellU8(&m, kCellFlag, kFlagChild);
                    cells.push_back(m);
                    px = qx, py = qy;
                }
                break;
            }
            default: {
                Cgyz p = {};
                SetCellU8(&p, kCellType, kPrimPoint);
                PrimSetCellCount(&p, 1);
                PrimSetColor(4, &p);
                SetCellF64(&p, 16, x);
                SetCellF64(&p, 24, y);
                SetCellU8(&p, 32, 2);
                SetCellF64(&p, 56, 1);
                cells.push_back(p);
                break;
            }
            }
        }
        doc->AppendRecords(static_cast<int>(cells.size()), cells.data());
        if (!mixed) {
            device.reserve(cells.size());
            for (const Cgyz& c : cells) {
                int a, b, e, f;
                v->DrawingToScreen(CellF64(&c, 16), CellF64(&c, 24), &a, &b, 0);
                v->DrawingToScreen(CellF64(&c, 32), CellF64(&c, 40), &e, &f, 0);
                // A line whose ends map to the same pixel is made one pixel long in x, so that no
                // device line is empty: (7, 9)-(7, 9) becomes (7, 9)-(8, 9).
                if (a == e && b == f) ++e;
                device.emplace_back(a, b, e, f);
            }
        }
    }
};

void BM_EngineDrawDocumentLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DrawBenchDocument d(n, false);
    platform::ImageDC dc(kDrawBenchWidth, kDrawBenchHeight);
    for (auto _ : state) d.doc->m_pView->DrawDocument(&dc, 0);
    // Called after the loop, so that deleting the pens is not timed.
    DeleteColorPens();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineDrawDocumentLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EngineDrawDocumentLinesDeviceTwin(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DrawBenchDocument d(n, false);
    platform::ImageDC dc(kDrawBenchWidth, kDrawBenchHeight);
    platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 0, platform::rgb(255, 0, 0));
    // One pen serves the whole loop, so the twin's time holds no pen changes.
    dc.select_pen(pen);
    for (auto _ : state)
        for (const QLine& l : d.device) {
            dc.move_to(l.x1(), l.y1());
            dc.line_to(l.x2(), l.y2());
        }
    // The stock pen is selected first, so that the device no longer uses the pen when it is
    // deleted.
    dc.select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::BlackPen)));
    platform::delete_object(pen);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineDrawDocumentLinesDeviceTwin)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EngineDrawDocumentLinesPainterTwin(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DrawBenchDocument d(n, false);
    QImage image(kDrawBenchWidth, kDrawBenchHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The copy is made ahead of the loop, which then times a single drawLines call over all the
    // lines.
    QVector<QLine> lines(d.device.begin(), d.device.end());
    // Declared after the image and so destroyed before it; a painter must not outlive the image it
    // draws on.
    QPainter painter(&image);
    // A Qt pen of width 0 is cosmetic, one pixel wide under any transformation.
    painter.setPen(QPen(Qt::red, 0));
    for (auto _ : state) painter.drawLines(lines);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineDrawDocumentLinesPainterTwin)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EngineDrawDocumentMixed(benchmark::State& state)
{
    DrawBenchDocument d(100000, true);
    platform::ImageDC dc(kDrawBenchWidth, kDrawBenchHeight);
    for (auto _ : state) d.doc->m_pView->DrawDocument(&dc, 0);
    DeleteColorPens();
    // The items are records, not cells: these 100,000 records fill 216,665 cells.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EngineDrawDocumentMixed)->Unit(benchmark::kMillisecond);

}  // namespace
