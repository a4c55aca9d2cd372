#include "platform/widgets/qt_printing.h"

#include <QAbstractPrintDialog>
#include <QEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/gfx/image_dc.h"
#include "platform/gfx/image_files.h"
#include "platform/gfx/qt_font_engine.h"
#include "platform/text/cp932.h"

namespace platform {

// Named, not anonymous: the backend's Impl, a type of the header, holds
// a PrinterPageDC.
namespace qt_printing_detail {

QColor printer_colour(ColorRef c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

// What is drawn on a printer page besides the drawing (the plug-ins' page
// texts and figures): the device context over the page's painter, in the
// printable area's coordinates.  Raster operations other than copy draw as
// copy; pixels cannot be read and surfaces cannot be flood-filled.
class PrinterPageDC final : public DeviceContext {
public:
    void attach(QPainter* painter, const PrintPageGeometry& g)
    {
        painter_ = painter;
        geometry_ = g;
    }
    void detach() { painter_ = nullptr; }

    bool line_to(int x, int y) override
    {
        const Point from = position_;
        position_ = {x, y};
        if (!begin(false)) return false;
        painter_->drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(x + 0.5, y + 0.5));
        end();
        return true;
    }
    bool polygon(const Point* points, int count) override
    {
        if (points == nullptr || count < 2 || !begin(true)) return false;
        QPolygonF poly;
        for (int i = 0; i < count; ++i) poly << QPointF(points[i].x + 0.5, points[i].y + 0.5);
        painter_->drawPolygon(poly, poly_fill_mode() == FILL_WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        end();
        return true;
    }
    bool poly_polygon(const Point* points, const int* counts, int rings) override
    {
        if (points == nullptr || counts == nullptr || rings <= 0 || !begin(true)) return false;
        QPainterPath path;
        path.setFillRule(poly_fill_mode() == FILL_WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        long long at = 0;
        for (int i = 0; i < rings; ++i) {
            if (counts[i] < 0) break;
            QPolygonF poly;
            for (int k = 0; k < counts[i]; ++k) poly << QPointF(points[at + k].x + 0.5, points[at + k].y + 0.5);
            at += counts[i];
            if (poly.size() < 2) continue;
            path.addPolygon(poly);
            path.closeSubpath();
        }
        painter_->drawPath(path);
        end();
        return true;
    }
    bool rectangle(int left, int top, int right, int bottom) override
    {
        if (!begin(true)) return false;
        painter_->drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
        end();
        return true;
    }
    bool ellipse(int left, int top, int right, int bottom) override
    {
        if (!begin(true)) return false;
        painter_->drawEllipse(QRectF(left, top, right - left, bottom - top));
        end();
        return true;
    }
    bool arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override
    {
        return curve(false, left, top, right, bottom, x1, y1, x2, y2);
    }
    bool pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override
    {
        return curve(true, left, top, right, bottom, x1, y1, x2, y2);
    }
    bool flood_fill_surface(int, int, ColorRef) override { return false; }
    ColorRef get_pixel(int, int) const override { return 0xFFFFFFFFu; }
    ColorRef set_pixel(int x, int y, ColorRef color) override
    {
        if (!begin(false)) return 0xFFFFFFFFu;
        painter_->fillRect(QRectF(x, y, 1, 1), printer_colour(color));
        end();
        return color;
    }
    bool text_out(int x, int y, const char* text, int length) override
    {
        if (text == nullptr || length <= 0 || font() == nullptr || !begin(false)) return false;
        const FontResolved& f = resolve_font(*font());
        draw_text(*painter_, f, font()->log_font(), x, y, split_cp932(text, length), text_color(),
                  bk_mode() == BK_OPAQUE, bk_color());
        end();
        return true;
    }
    bool text_extent(const char* text, int length, Size* size) override
    {
        if (size == nullptr || font() == nullptr) return false;
        const FontResolved& f = resolve_font(*font());
        size->cx = static_cast<int>(std::lround(text_width(f, split_cp932(text, length < 0 ? 0 : length))));
        size->cy = static_cast<int>(std::lround(f.cell));
        return true;
    }
    bool text_out_utf16(int x, int y, const char16_t* text, int length) override
    {
        if (text == nullptr || length <= 0 || font() == nullptr || !begin(false)) return false;
        const FontResolved& f = resolve_font(*font());
        draw_text(*painter_, f, font()->log_font(), x, y, split_utf16(text, length), text_color(),
                  bk_mode() == BK_OPAQUE, bk_color());
        end();
        return true;
    }
    bool text_extent_utf16(const char16_t* text, int length, Size* size) override
    {
        if (size == nullptr || font() == nullptr) return false;
        const FontResolved& f = resolve_font(*font());
        size->cx = static_cast<int>(std::lround(text_width(f, split_utf16(text, length < 0 ? 0 : length))));
        size->cy = static_cast<int>(std::lround(f.cell));
        return true;
    }
    bool bit_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy,
                 std::uint32_t operation) override
    {
        return stretch_blt(x, y, width, height, source, sx, sy, width, height, operation);
    }
    bool stretch_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy,
                     int swidth, int sheight, std::uint32_t operation) override
    {
        if (!begin(false)) return false;
        const QRectF target(x, y, width, height);
        if (operation == BLT_BLACKNESS || operation == BLT_WHITENESS) {
            painter_->fillRect(target, operation == BLT_BLACKNESS ? Qt::black : Qt::white);
            end();
            return true;
        }
        auto* image_dc = dynamic_cast<ImageDC*>(source);
        if (image_dc == nullptr) {
            end();
            return false;
        }
        painter_->drawImage(target, image_dc->image(), QRectF(sx, sy, swidth, sheight));
        end();
        return true;
    }
    bool stretch_image(int x, int y, int width, int height, const RasterImage& image, int sx, int sy,
                       int swidth, int sheight, std::uint32_t) override
    {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() < static_cast<std::size_t>(image.width) * image.height || !begin(false))
            return false;
        const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                          image.width * 4, QImage::Format_RGB32);
        painter_->drawImage(QRectF(x, y, width, height), view, QRectF(sx, sy, swidth, sheight));
        end();
        return true;
    }
    int dpi_x() const override { return geometry_.dpi; }
    int dpi_y() const override { return geometry_.dpi; }
    int width() const override { return geometry_.printable_width; }
    int height() const override { return geometry_.printable_height; }
    std::unique_ptr<DeviceContext> create_compatible() const override
    {
        return std::make_unique<ImageDC>(ImageDC::MemoryDevice{}, geometry_.dpi > 0 ? geometry_.dpi : 96);
    }

private:
    // The painter set for one figure: moved to the printable area, clipped,
    // with the pen (and the brush when filled).
    bool begin(bool filled)
    {
        if (painter_ == nullptr) return false;
        painter_->save();
        painter_->translate(geometry_.offset_x, geometry_.offset_y);
        if (has_clip_)
            painter_->setClipRect(QRect(clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top));
        const Pen* p = pen();
        if (p == nullptr || p->style() == PEN_NULL) {
            painter_->setPen(Qt::NoPen);
        } else {
            QPen qp(printer_colour(p->color()));
            qp.setWidthF(p->width() <= 1 ? 1.0 : p->width());
            switch (p->style()) {
            case PEN_DASH: qp.setStyle(Qt::DashLine); break;
            case PEN_DOT: qp.setStyle(Qt::DotLine); break;
            case PEN_DASHDOT: qp.setStyle(Qt::DashDotLine); break;
            case PEN_DASHDOTDOT: qp.setStyle(Qt::DashDotDotLine); break;
            default: qp.setStyle(Qt::SolidLine); break;
            }
            qp.setCapStyle(p->end_cap() == PEN_ENDCAP_SQUARE ? Qt::SquareCap
                           : p->end_cap() == PEN_ENDCAP_FLAT ? Qt::FlatCap
                                                             : Qt::RoundCap);
            qp.setJoinStyle(p->join() == PEN_JOIN_MITER ? Qt::MiterJoin
                            : p->join() == PEN_JOIN_BEVEL ? Qt::BevelJoin
                                                          : Qt::RoundJoin);
            painter_->setPen(qp);
        }
        const Brush* b = brush();
        if (filled && b != nullptr && !b->hollow())
            painter_->setBrush(printer_colour(b->color()));
        else
            painter_->setBrush(Qt::NoBrush);
        return true;
    }
    void end() { painter_->restore(); }

    bool curve(bool pie_shape, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
    {
        const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
        const double from = std::atan2(-(y1 - cy), x1 - cx) * 180.0 / M_PI;
        const double to = std::atan2(-(y2 - cy), x2 - cx) * 180.0 / M_PI;
        double span = to - from;
        while (span <= 0) span += 360.0;
        if (!begin(pie_shape)) return false;
        const QRectF box(left, top, right - left, bottom - top);
        QPainterPath path;
        if (pie_shape) {
            path.moveTo(box.center());
            path.arcTo(box, from, span);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, from);
            path.arcTo(box, from, span);
        }
        painter_->drawPath(path);
        end();
        return true;
    }

    QPainter* painter_ = nullptr;
    PrintPageGeometry geometry_;
};

// The resolution at which the preview shows a page one to one: its zoom
// (1 is the paper's real size) times the screen's dots per inch, within
// 10..300 (beyond, the preview enlarges, which loses nothing).
double qt_preview_wanted_dpi(const QPrintPreviewWidget* view)
{
    const double dpi = view->zoomFactor() * view->logicalDpiY();
    if (!(dpi > 10.0)) return 10.0;
    return dpi > 300.0 ? 300.0 : dpi;
}

// Whether the pages, drawn at `current` dots per inch, must be drawn again:
// when the preview would shrink them (shrinking drops pixels) or enlarge
// them by more than a dot and 3 % (some dots would show doubled).  Between,
// they stay, so that the small changes of a fitted zoom do not redraw them
// over and over.
bool qt_preview_needs_redraw(int current, double wanted)
{
    return current > wanted + 0.01 || current < wanted - std::max(1.0, wanted * 0.03);
}

// Calls its action before each paint of the widgets it watches.
class QtPreviewPaintWatch : public QObject {
public:
    explicit QtPreviewPaintWatch(std::function<void()> before_paint) : before_paint_(std::move(before_paint)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && before_paint_) before_paint_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> before_paint_;
};

}  // namespace qt_printing_detail

struct QtPrintBackend::Impl {
    QWidget* parent = nullptr;
    QPrinter printer{QPrinter::HighResolution};
    QPrinter* target = &printer;  // the preview's printer while it repaints
    QPainter painter;
    qt_printing_detail::PrinterPageDC overlay;
    bool in_document = false;
};

QtPrintBackend::QtPrintBackend(QWidget* parent) : impl_(std::make_unique<Impl>())
{
    impl_->parent = parent;
    impl_->printer.setFullPage(true);
}

QtPrintBackend::~QtPrintBackend()
{
    if (impl_->in_document) end_document();
}

QPrinter& QtPrintBackend::printer() { return impl_->printer; }

void QtPrintBackend::print_to_pdf_file(const std::string& path, double width_mm, double height_mm, double margin_mm,
                                       int dpi)
{
    QPrinter& p = impl_->printer;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(path));
    p.setResolution(dpi);
    p.setPageSize(QPageSize(QSizeF(width_mm, height_mm), QPageSize::Millimeter));
    p.setPageMargins(QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm), QPageLayout::Millimeter);
    p.setFullPage(true);
}

bool QtPrintBackend::choose_printer(bool show_dialog)
{
    if (impl_->target != &impl_->printer) return true;  // the preview's printer
    if (!show_dialog) return true;
    QPrintDialog dialog(&impl_->printer, impl_->parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    const bool ok = dialog.exec() == QDialog::Accepted;
    impl_->printer.setFullPage(true);
    // Printing to a file makes a PDF of the raster bands: at the printer's
    // high resolution (1200 dots per inch) one page is some 130 million
    // pixels, megabytes for a single line; a file takes the resolution the
    // program's own PDF output prints at by default.
    if (ok && impl_->printer.outputFormat() == QPrinter::PdfFormat && impl_->printer.resolution() > kQtPrintFileDpi)
        impl_->printer.setResolution(kQtPrintFileDpi);
    return ok;
}

bool QtPrintBackend::begin_document(const std::string& name)
{
    if (impl_->in_document) return false;
    QPrinter& p = *impl_->target;
    p.setFullPage(true);
    p.setDocName(QString::fromStdString(cp932_to_utf8(name)));
    if (!impl_->painter.begin(&p)) return false;
    impl_->in_document = true;
    impl_->overlay.attach(&impl_->painter, geometry());
    return true;
}

PrintPageGeometry QtPrintBackend::geometry() const
{
    const QPrinter& p = *impl_->target;
    PrintPageGeometry g;
    g.dpi = p.resolution();
    const QPageLayout layout = p.pageLayout();
    // Full-page mode paints from the paper's corner; the printable area is
    // the paper less the printer's margins.
    const QRect full = layout.fullRectPixels(g.dpi);
    const QMargins margins = layout.marginsPixels(g.dpi);
    g.paper_width = full.width();
    g.paper_height = full.height();
    g.offset_x = margins.left();
    g.offset_y = margins.top();
    g.printable_width = full.width() - margins.left() - margins.right();
    g.printable_height = full.height() - margins.top() - margins.bottom();
    return g;
}

DeviceContext* QtPrintBackend::overlay() { return impl_->in_document ? &impl_->overlay : nullptr; }

bool QtPrintBackend::put_band(const std::uint32_t* pixels, int width, int height, int x, int y)
{
    if (!impl_->in_document || pixels == nullptr || width <= 0 || height <= 0) return false;
    // A copy: the preview keeps what is painted until it shows it, and the
    // caller reuses its band.
    const QImage band =
        QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32).copy();
    impl_->painter.drawImage(QPoint(x, y), band);
    return true;
}

bool QtPrintBackend::new_page()
{
    if (!impl_->in_document) return false;
    return impl_->target->newPage();
}

void QtPrintBackend::end_document()
{
    if (!impl_->in_document) return;
    impl_->overlay.detach();
    impl_->painter.end();
    impl_->in_document = false;
}

void QtPrintBackend::propose_output_file(const std::string& path)
{
    // Only without printers: a file name would turn a real printer's job
    // into a file.
    if (!QPrinterInfo::availablePrinterNames().isEmpty() || path.empty()) return;
    impl_->printer.setOutputFileName(QString::fromStdString(path));
}

bool QtPrintBackend::page_setup()
{
    QPageSetupDialog dialog(&impl_->printer, impl_->parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    impl_->printer.setFullPage(true);
    // Printing to a file makes a PDF of the raster bands: at the printer's
    // high resolution (1200 dots per inch) one page is some 130 million
    // pixels, megabytes for a single line; a file takes the resolution the
    // program's own PDF output prints at by default.
    if (ok && impl_->printer.outputFormat() == QPrinter::PdfFormat && impl_->printer.resolution() > kQtPrintFileDpi)
        impl_->printer.setResolution(kQtPrintFileDpi);
    return ok;
}

bool QtPrintBackend::preview(const std::function<void()>& print_pages)
{
    if (!print_pages) return false;
    // The preview keeps every page image and shows it at its zoom: the pages
    // are drawn at the resolution the screen shows them at (drawn larger and
    // shrunk, a thin line would lose pixels and look dashed), and drawn again
    // when the zoom changes.
    const int kept_resolution = impl_->printer.resolution();
    impl_->printer.setResolution(150);  // until the dialog knows its zoom
    QPrintPreviewDialog dialog(&impl_->printer, impl_->parent);
    QPrintPreviewWidget* view = dialog.findChild<QPrintPreviewWidget*>();
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this, &print_pages](QPrinter* shown) {
        impl_->target = shown;
        shown->setFullPage(true);
        print_pages();
        if (impl_->in_document) end_document();
        impl_->target = &impl_->printer;
    });
    // Every zoom repaints the view (the zoom buttons change it without a
    // signal): before a paint, pages drawn at a resolution the zoom no longer
    // suits are drawn again; not from inside the widget's own paint or
    // layout, and with the zoom set again, since the view's scale depends on
    // the resolution.
    qt_printing_detail::QtPreviewPaintWatch watch([this, view] {
        const double wanted = qt_printing_detail::qt_preview_wanted_dpi(view);
        if (!qt_printing_detail::qt_preview_needs_redraw(impl_->printer.resolution(), wanted)) return;
        QMetaObject::invokeMethod(
            view,
            [this, view] {
                const QPrintPreviewWidget::ZoomMode mode = view->zoomMode();
                const qreal factor = view->zoomFactor();
                const double wanted = qt_printing_detail::qt_preview_wanted_dpi(view);
                if (!qt_printing_detail::qt_preview_needs_redraw(impl_->printer.resolution(), wanted)) return;
                impl_->printer.setResolution(static_cast<int>(wanted));
                view->updatePreview();
                if (mode == QPrintPreviewWidget::CustomZoom)
                    view->setZoomFactor(factor);
                else
                    view->setZoomMode(mode);
            },
            Qt::QueuedConnection);
    });
    if (view != nullptr) {
        if (auto* area = view->findChild<QGraphicsView*>()) area->viewport()->installEventFilter(&watch);
    }
    dialog.exec();
    impl_->printer.setResolution(kept_resolution);
    return true;
}

std::unique_ptr<QtPrintBackend> make_qt_print_backend(QWidget* parent)
{
    return std::make_unique<QtPrintBackend>(parent);
}

}  // namespace platform
