/*
 * Shows a Win32-style message box through Qt and answers with a Win32 button id. The low four bits
 * of the flags choose an ordered list of ids, and that list drives the rest: which buttons are
 * added, which is the default, which answers a closed box, and how the clicked button is turned
 * back into an id. The next four bits choose the icon.
 */
#include "platform/widgets/qt_message_box.h"

#include <algorithm>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/text/cp932.h"

namespace platform {

// Never returns an empty list: an unknown value gives OK alone. The caller takes the first element
// without checking.
std::vector<int> message_box_buttons(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_OK_CANCEL: return {ID_OK, ID_CANCEL};
    case MB_ABORT_RETRY_IGNORE: return {ID_ABORT, ID_RETRY, ID_IGNORE};
    case MB_YES_NO_CANCEL: return {ID_YES, ID_NO, ID_CANCEL};
    case MB_YES_NO: return {ID_YES, ID_NO};
    case MB_RETRY_CANCEL: return {ID_RETRY, ID_CANCEL};
    default: return {ID_OK};
    }
}

namespace {

QString qt_message_box_from_cp932(const std::string& text)
{
    return QString::fromStdString(cp932_to_utf8(text));
}

// Each id listed here has a Qt button of its own, which lets the answer be found again by looking
// the buttons up.
QMessageBox::StandardButton standard_button(int id)
{
    switch (id) {
    case ID_OK: return QMessageBox::Ok;
    case ID_CANCEL: return QMessageBox::Cancel;
    case ID_ABORT: return QMessageBox::Abort;
    case ID_RETRY: return QMessageBox::Retry;
    case ID_IGNORE: return QMessageBox::Ignore;
    case ID_YES: return QMessageBox::Yes;
    case ID_NO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// Japanese captions of the buttons, as the system the program was written
// for shows them.
QString button_text(int id)
{
    switch (id) {
    case ID_OK: return QStringLiteral("OK");
    case ID_CANCEL: return QStringLiteral("キャンセル");
    case ID_ABORT: return QStringLiteral("中止(&A)");
    case ID_RETRY: return QStringLiteral("再試行(&R)");
    case ID_IGNORE: return QStringLiteral("無視(&I)");
    case ID_YES: return QStringLiteral("はい(&Y)");
    case ID_NO: return QStringLiteral("いいえ(&N)");
    default: return QStringLiteral("OK");
    }
}

}  // namespace

int QtMessageBox::show(const std::string& text_cp932, const std::string& caption_cp932,
                       unsigned flags)
{
    const std::vector<int> ids = message_box_buttons(flags);
    // A widget cannot exist without the application object, so the default button's id is returned
    // and nothing is shown.
    if (QApplication::instance() == nullptr) return ids.front();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(qt_message_box_from_cp932(caption_cp932));
    box.setText(qt_message_box_from_cp932(text_cp932));
    switch (flags & 0xF0) {
    case MB_ICON_ERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICON_QUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICON_WARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICON_INFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    for (int id : ids) {
        QPushButton* b = box.addButton(standard_button(id));
        // Only the caption changes; the box still finds the button by its standard kind.
        b->setText(button_text(id));
        if (id == ids.front()) box.setDefaultButton(b);
    }
    // Closing the box with its title-bar button answers Cancel where there
    // is one, else the only button.
    const int cancel = ids.size() == 1 ? ids.front()
                       : std::find(ids.begin(), ids.end(), ID_CANCEL) != ids.end() ? ID_CANCEL
                                                                                   : ids.back();
    // Without Cancel the last button answers: No for Yes/No, Ignore for Abort/Retry/Ignore. Escape
    // gives the same answer.
    box.setEscapeButton(box.button(standard_button(cancel)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Compares the clicked button with the box's own; when none matches, the closing answer
    // stands.
    for (int id : ids)
        if (clicked != nullptr && clicked == box.button(standard_button(id))) return id;
    return cancel;
}

}  // namespace platform
