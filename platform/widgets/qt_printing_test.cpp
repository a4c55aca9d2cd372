// The window-system printer: its print dialog (options, Japanese texts,
// cancel), the geometry of Qt's PDF output in full-page mode, and pages
// written through it.
#include "platform/widgets/qt_printing.h"

#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "cmake/test_needs.h"
#include "platform/gfx/device_context.h"
#include "platform/system/test_support.h"

namespace {

void when_print_dialog_shown(std::function<void(QPrintDialog*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start(10);
}

TEST(QtPrinting, TheDialogHasNoSelectionNorPageRangesAndItsCancelChoosesNothing)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) GTEST_SKIP() << "no widgets";
    platform::QtPrintBackend printer(nullptr);
    bool selection = true, ranges = true, to_file = false;
    QString title;
    when_print_dialog_shown([&](QPrintDialog* d) {
        selection = d->testOption(QAbstractPrintDialog::PrintSelection);
        ranges = d->testOption(QAbstractPrintDialog::PrintPageRange);
        to_file = d->testOption(QAbstractPrintDialog::PrintToFile);
        title = d->windowTitle();
        d->reject();
    });
    EXPECT_FALSE(printer.choose_printer(true));
    EXPECT_FALSE(selection);
    EXPECT_FALSE(ranges);
    EXPECT_TRUE(to_file);  // Qt's PDF output stays: without printers it is the only page
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFile::exists(catalogue)) QV_TEST_MISSING(QvTestNeed::package) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(title.toStdString(), "印刷");
}

// Printing to a file from the dialog: the file's pages are raster bands, so
// they take the program's PDF resolution, not the printer's 1200 dots per
// inch (a one-line drawing gave a 2 MB file).
TEST(QtPrinting, APrintToAFileTakesThePdfResolution)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) GTEST_SKIP() << "no widgets";
    platform::test::ScratchFolder dir;
    platform::QtPrintBackend printer(nullptr);
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString(dir / "chosen.pdf"));
    ASSERT_GT(printer.printer().resolution(), platform::kQtPrintFileDpi);
    when_print_dialog_shown([&](QPrintDialog* d) { d->accept(); });
    ASSERT_TRUE(printer.choose_printer(true));
    if (printer.printer().outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "the dialog chose a printer";
    EXPECT_EQ(printer.geometry().dpi, platform::kQtPrintFileDpi);
}

TEST(QtPrinting, PagesIntoQtsPdfOutputFromThePapersCorner)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) GTEST_SKIP() << "no widgets";
    platform::test::ScratchFolder dir;
    platform::QtPrintBackend printer(nullptr);
    const std::string file = dir / "two.pdf";
    printer.print_to_pdf_file(file, 210, 297, 10, 100);
    ASSERT_TRUE(printer.choose_printer(false));
    const platform::PrintPageGeometry g = printer.geometry();
    EXPECT_EQ(g.dpi, 100);
    EXPECT_NEAR(g.paper_width, 827, 1);
    EXPECT_NEAR(g.offset_x, 39, 1);
    EXPECT_NEAR(g.printable_width, g.paper_width - 2 * g.offset_x, 1);
    EXPECT_EQ(printer.overlay(), nullptr);
    ASSERT_TRUE(printer.begin_document("two"));
    EXPECT_FALSE(printer.begin_document("again"));
    ASSERT_NE(printer.overlay(), nullptr);
    EXPECT_EQ(printer.overlay()->width(), g.printable_width);
    std::vector<std::uint32_t> band(100 * 10, 0x000000);
    EXPECT_TRUE(printer.put_band(band.data(), 100, 10, g.offset_x, g.offset_y));
    EXPECT_TRUE(printer.new_page());
    EXPECT_TRUE(printer.put_band(band.data(), 100, 10, g.offset_x, g.offset_y));
    printer.end_document();
    EXPECT_EQ(printer.overlay(), nullptr);
    QFile out(QString::fromStdString(file));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    EXPECT_EQ(std::system(("pdfinfo '" + file + "' | grep -q '^Pages: *2$'").c_str()), 0) << "two pages";
}

// The preview shows the page at its zoom: a thin shallow diagonal drawn on
// the page stays a line at the small zooms, without gaps (drawn at a higher
// resolution and shrunk, it would lose pixels and look dashed).
TEST(QtPrinting, ThePreviewShowsAThinDiagonalWithoutGaps)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) GTEST_SKIP() << "no widgets";
    platform::QtPrintBackend printer(nullptr);
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.printer().setPageOrientation(QPageLayout::Portrait);
    const std::vector<double> zooms = {0.38, 0.45, 0.52};
    std::vector<QImage> shown;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &shown, &zooms] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        if (view != nullptr) {
            dialog->resize(1300, 1600);  // room for the whole page at every zoom
            for (double zoom : zooms) {
                if (zoom == zooms.back()) {
                    // Down from a larger zoom the zoom button's way: no
                    // signal, only a repaint.
                    view->setZoomFactor(0.9);
                    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
                    view->zoomOut(0.9 / zoom);
                } else {
                    view->setZoomFactor(zoom);
                }
                for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
                shown.push_back(view->grab().toImage());
            }
        }
        dialog->reject();
    });
    timer->start(10);
    EXPECT_TRUE(printer.preview([&] {
        ASSERT_TRUE(printer.choose_printer(false));
        ASSERT_TRUE(printer.begin_document("diagonal"));
        // One pixel a column, at the page's own resolution.
        const platform::PrintPageGeometry g = printer.geometry();
        const int side = g.printable_width * 8 / 10;
        std::vector<std::uint32_t> band(static_cast<size_t>(side) * side, 0xFFFFFFFFu);
        for (int i = 0; i < side; ++i) band[static_cast<size_t>(i * 37 / 100) * side + i] = 0xFF000000u;
        EXPECT_TRUE(printer.put_band(band.data(), side, side, g.offset_x, g.offset_y));
        printer.end_document();
    }));
    ASSERT_EQ(shown.size(), zooms.size());
    for (size_t k = 0; k < zooms.size(); ++k) {
        const QImage& page = shown[k];
        // The page is the white part of the view; the darkest pixel of each
        // column inside its frame must be clearly darker than paper along
        // the whole line.
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_LT(left + 8, right) << "zoom " << zooms[k];
        left += 3, top += 3, right -= 3, bottom -= 3;
        std::vector<int> darkest(static_cast<size_t>(page.width()), 255);
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                darkest[static_cast<size_t>(x)] = std::min(darkest[static_cast<size_t>(x)], qGray(page.pixel(x, y)));
        int first = -1, last = -1;
        for (int x = left; x <= right; ++x)
            if (darkest[static_cast<size_t>(x)] < 200) {
                if (first < 0) first = x;
                last = x;
            }
        // 80 % of the page's width at this zoom.
        EXPECT_GT(last - first, (right - left) * 7 / 10) << "zoom " << zooms[k] << " " << first << ".." << last << " page " << left << ".." << right;
        int gaps = 0;
        for (int x = first; x <= last; ++x) gaps += darkest[static_cast<size_t>(x)] < 200 ? 0 : 1;
        EXPECT_EQ(gaps, 0) << "zoom " << zooms[k] << ": columns " << first << ".." << last;
    }
}

}  // namespace
