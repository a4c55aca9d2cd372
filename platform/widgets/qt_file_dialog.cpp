/*
 * Turns a file dialog request into a QFileDialog and runs it modally until the user confirms or
 * cancels. Title, filter, name and extension arrive as CP932 and are converted, while the folder
 * and the chosen paths are UTF-8. show() applies mode, filters, suffix and proposed name before
 * exec() blocks; between calls the backend keeps nothing but its parent.
 */
#include "platform/widgets/qt_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include "platform/text/cp932.h"

namespace platform {

namespace {

QString from_cp932(const std::string& text) { return QString::fromStdString(cp932_to_utf8(text)); }

// "label|*.gyp;*.gyw|label|*.*||" -> "label (*.gyp *.gyw);;label (*.*)".
QStringList qt_filters(const std::string& filter_cp932)
{
    QStringList out;
    for (const FileDialogFilter& f : split_file_dialog_filter(filter_cp932)) {
        QStringList patterns;
        for (const std::string& p : f.patterns) patterns << from_cp932(p);
        out << from_cp932(f.label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out;
}

class QtFileDialog final : public FileDialogBackend {
public:
    explicit QtFileDialog(QWidget* parent) : parent_(parent) {}
    bool show(const FileDialogRequest& request, std::vector<std::string>& chosen) override
    {
        // Widgets need a QApplication. Without one show() returns false, the same answer as for a
        // cancelled dialog.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
        // The parent may have been destroyed since construction; the QPointer is then null and the
        // active window takes its place.
        QWidget* parent = parent_ != nullptr ? parent_.data() : QApplication::activeWindow();
        QFileDialog dialog(parent, from_cp932(request.title), QString::fromStdString(request.folder));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setOption(QFileDialog::ReadOnly, false);
        switch (request.mode) {
        case FileDialogMode::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
            break;
        case FileDialogMode::OpenMultiple:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFiles);
            break;
        case FileDialogMode::Open:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::AnyFile);  // a placeholder name confirms a folder
            break;
        }
        const QStringList filters = qt_filters(request.filter);
        // An empty filter leaves Qt's own default filter in place.
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        std::string suffix = request.default_extension;
        // One leading dot is dropped, so ".gyw" and "gyw" both give the suffix "gyw".
        if (!suffix.empty() && suffix[0] == '.') suffix.erase(0, 1);
        if (!suffix.empty()) dialog.setDefaultSuffix(from_cp932(suffix));
        if (!request.name.empty()) dialog.selectFile(from_cp932(request.name));
        if (dialog.exec() != QDialog::Accepted) return false;
        // Paths go in behind whatever chosen already holds; it is not cleared first.
        for (const QString& f : dialog.selectedFiles()) chosen.push_back(f.toStdString());
        return !chosen.empty();
    }

private:
    QPointer<QWidget> parent_;
};

}  // namespace

std::unique_ptr<FileDialogBackend> make_qt_file_dialog(QWidget* parent)
{
    return std::make_unique<QtFileDialog>(parent);
}

}  // namespace platform
