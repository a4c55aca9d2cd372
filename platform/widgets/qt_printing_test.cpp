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
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <vector>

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
    if (!QFile::exists(catalogue)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    EXPECT_EQ(title.toStdString(), "印刷");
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
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils missing";
    EXPECT_EQ(std::system(("pdfinfo '" + file + "' | grep -q '^Pages: *2$'").c_str()), 0) << "two pages";
}

}  // namespace
