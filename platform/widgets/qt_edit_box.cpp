/*
 * Puts a one-line Qt text box over a parent widget and shows the Qt colour dialog, both behind
 * toolkit-neutral interfaces. The box does not report its end by a signal: LineEdit records the
 * ending key, and the caller reads it through end_key and either destroys the box or calls
 * keep_typing. Text crosses the interface as CP932, except in typed_utf8. Widgets are held by
 * QPointer, so the methods still give an answer after Qt has destroyed the window.
 */
#include "platform/widgets/qt_edit_box.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/text/cp932.h"

namespace platform {

namespace {

// Red sits in the low byte: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor qcolor(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Enter and Esc end the typing and never reach the text.
class LineEdit final : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent) : QLineEdit(parent) {}
    // 0 while typing goes on, 1 after Enter, 2 after Esc.
    int end_key = 0;

protected:
    // The window's shortcuts never take Enter and Esc from the box.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // Accepting the override makes Qt send the key on as an ordinary press, which
                // keyPressEvent then records.
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            end_key = 1;
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            end_key = 2;
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

class QtEditBox final : public EditBox {
public:
    // focus_before_ must be read before setFocus below, or it would name the new box itself.
    QtEditBox(QWidget* parent, int x, int y, int w, int h, const EditBoxLook& look)
        : edit_(new LineEdit(parent)), focus_before_(QApplication::focusWidget()), parent_(parent)
    {
        edit_->setGeometry(x, y, w, h);
        edit_->setFrame(false);
        edit_->setStyleSheet(QString("QLineEdit { color: %1; background: %2; }")
                                 .arg(qcolor(look.text_color).name(), qcolor(look.back_color).name()));
        QFont font;
        // Without a face name the look's height and boldness are ignored too, and the box uses 16
        // pixels, bold.
        const bool no_face = look.face.empty();
        if (!no_face) font.setFamily(QString::fromStdString(cp932_to_utf8(look.face)));
        font.setPixelSize(no_face ? 16 : (look.height > 0 ? look.height : 16));
        font.setBold(no_face ? true : look.bold);
        edit_->setFont(font);
        // Closing the input method disables it on the box; opening cannot be
        // forced, so it is left enabled.
        edit_->setAttribute(Qt::WA_InputMethodEnabled, look.ime_mode != 1 && !look.secret);
        // NoEcho hides the typing only; text() still returns it.
        if (look.secret) edit_->setEchoMode(QLineEdit::NoEcho);
        edit_->show();
        edit_->raise();
        edit_->setFocus();
    }
    // Gone at once: the caller runs inside the event loop's own dispatch,
    // where a deferred deletion would wait until the program ends.
    ~QtEditBox() override
    {
        // The parent owns the box as its Qt child and may already have deleted it.
        if (edit_ == nullptr) return;
        // The keys go back where they went before the box took them (the
        // drawing view), not to whatever widget comes next in the window.
        const bool had_focus = edit_->hasFocus() || QApplication::focusWidget() == nullptr;
        QWidget* back = focus_before_ != nullptr && focus_before_.data() != edit_.data() ? focus_before_.data() : parent_.data();
        if (had_focus && back != nullptr) back->setFocus(Qt::OtherFocusReason);
        edit_->hide();
        delete edit_.data();
        // Hiding and deleting may have passed the focus to another widget, so it is set once more
        // if needed.
        if (had_focus && back != nullptr && QApplication::focusWidget() != back) back->setFocus(Qt::OtherFocusReason);
    }
    void set_text(const std::string& text) override
    {
        if (edit_ == nullptr) return;
        edit_->setText(QString::fromStdString(cp932_to_utf8(text)));
        // With everything selected, the first typed character replaces the old text.
        edit_->selectAll();
    }
    std::string text() const override
    {
        return edit_ != nullptr ? utf8_to_cp932(edit_->text().toStdString()) : std::string();
    }
    std::string typed_utf8() const override { return edit_ != nullptr ? edit_->text().toStdString() : std::string(); }
    void keep_typing() override
    {
        if (edit_ == nullptr) return;
        // Cleared so that the key that ended the last round is not reported again.
        edit_->end_key = 0;
        edit_->setFocus(Qt::OtherFocusReason);
    }
    // A box that is gone reads as ended by Esc, so a caller waiting for an end key gets one.
    int end_key() const override { return edit_ != nullptr ? edit_->end_key : 2; }
    int ime_state() const override
    {
        // 2 means input method enabled, 1 disabled or no box left.
        return edit_ != nullptr && edit_->testAttribute(Qt::WA_InputMethodEnabled) ? 2 : 1;
    }
    void close_ime() override
    {
        if (edit_ != nullptr) edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

private:
    QPointer<LineEdit> edit_;
    QPointer<QWidget> focus_before_;
    QPointer<QWidget> parent_;
};

class QtEditBoxes final : public EditBoxBackend {
public:
    explicit QtEditBoxes(QWidget* parent) : parent_(parent) {}
    std::unique_ptr<EditBox> create(int x, int y, int w, int h, const EditBoxLook& look) override
    {
        if (parent_ == nullptr) return nullptr;
        return std::make_unique<QtEditBox>(parent_, x, y, w, h, look);
    }

private:
    QPointer<QWidget> parent_;
};

class QtColorDialog final : public ColorDialogBackend {
public:
    explicit QtColorDialog(QWidget* parent) : parent_(parent) {}
    bool choose(unsigned start, const unsigned* custom, unsigned& chosen) override
    {
        if (custom != nullptr)
            for (int i = 0; i < kCustomColourCount && i < QColorDialog::customCount(); ++i)
                QColorDialog::setCustomColor(i, qcolor(custom[i]));
        const QColor c = QColorDialog::getColor(qcolor(start), parent_);
        // An invalid colour means the user cancelled; chosen is then left untouched.
        if (!c.isValid()) return false;
        // Packs the bytes in the order qcolor unpacks them.
        chosen = static_cast<unsigned>(c.red()) | (static_cast<unsigned>(c.green()) << 8) |
                 (static_cast<unsigned>(c.blue()) << 16);
        return true;
    }

private:
    QPointer<QWidget> parent_;
};

}  // namespace

std::unique_ptr<EditBoxBackend> make_qt_edit_boxes(QWidget* parent)
{
    return std::make_unique<QtEditBoxes>(parent);
}

std::unique_ptr<ColorDialogBackend> make_qt_color_dialog(QWidget* parent)
{
    return std::make_unique<QtColorDialog>(parent);
}

}  // namespace platform
