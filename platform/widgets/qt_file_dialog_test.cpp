// Qt's file dialog as the backend of file_dialog.h, driven from a timer
// inside its own event loop: the modes, the translated filter, and an open
// dialog confirmed on a name that does not exist (how a folder is chosen).
#include "platform/widgets/qt_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

// Runs `act` on the file dialog once it is the active modal window.
void when_shown(std::function<void(QFileDialog*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start(10);
}

struct Seen {
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    QFileDialog::FileMode file = QFileDialog::AnyFile;
    bool native = true;
    QStringList filters;
    QString suffix;
};

TEST(QtFileDialog, ModesFilterAndAPlaceholderNameThatDoesNotExist)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) GTEST_SKIP() << "no widgets";
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "a.gyw", "x");
    auto backend = platform::make_qt_file_dialog(nullptr);
    struct Case {
        platform::FileDialogMode mode;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode file;
    } cases[] = {
        {platform::FileDialogMode::Open, QFileDialog::AcceptOpen, QFileDialog::AnyFile},
        {platform::FileDialogMode::OpenMultiple, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles},
        {platform::FileDialogMode::Save, QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    for (const Case& c : cases) {
        platform::FileDialogRequest r;
        r.mode = c.mode;
        r.title = "T";
        r.folder = dir.path();
        r.name = "xxxxxxxx";
        r.filter = platform::utf8_to_cp932("図面(gyw)|*.gyw;*.gyp|All|*.*||");
        r.default_extension = ".gyw";
        Seen seen;
        when_shown([&seen](QFileDialog* d) {
            seen.accept = d->acceptMode();
            seen.file = d->fileMode();
            seen.native = !d->testOption(QFileDialog::DontUseNativeDialog);
            seen.filters = d->nameFilters();
            seen.suffix = d->defaultSuffix();
            d->reject();
        });
        std::vector<std::string> chosen;
        EXPECT_FALSE(backend->show(r, chosen));
        EXPECT_EQ(seen.accept, c.accept);
        EXPECT_EQ(seen.file, c.file);
        EXPECT_FALSE(seen.native);
        EXPECT_EQ(seen.filters, (QStringList{QStringLiteral("図面(gyw) (*.gyw *.gyp)"), QStringLiteral("All (*.*)")}));
        EXPECT_EQ(seen.suffix, QStringLiteral("gyw"));
    }
    // Open: the placeholder is taken although no such file exists.
    platform::FileDialogRequest r;
    r.mode = platform::FileDialogMode::Open;
    r.folder = dir.path();
    r.name = "xxxxxxxx";
    when_shown([](QFileDialog* d) {
        QMetaObject::invokeMethod(d, "accept");
        // A dialog that refused the name would wait for ever: closed later.
        QTimer::singleShot(2000, d, [d] { d->reject(); });
    });
    std::vector<std::string> chosen;
    ASSERT_TRUE(backend->show(r, chosen));
    EXPECT_EQ(chosen, std::vector<std::string>{dir / "xxxxxxxx"});
}

}  // namespace
